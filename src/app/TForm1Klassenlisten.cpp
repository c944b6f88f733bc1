// The main window's part of the class lists: "Optionen / Klassenlisten..."
// and the names the name dialog offers; and "Anzeige / Große Schrift und
// hoher Kontrast", which a run in progress takes at once.

#include "app/TForm1.h"
#include "exercise/TKlassenlistenForm.h"
#include "exercise/TNameEingabeForm.h"
#include "exercise/TUebungPan.h"

#include <QAction>

namespace kalumo {

void TForm1::klassenlistenVerbinden()
{
    connect(Aktion(QStringLiteral("Klassenlisten1")), &QAction::triggered, this, &TForm1::Klassenlisten1Click);
    // the name dialog of an individual run and of a series offers the chosen class's names
    m_nameForm->Vorschlaege = [this] { return m_sitzung.GewaehlteKlasse().Namen(); };
    connect(Aktion(QStringLiteral("GrosseSchrift1")), &QAction::toggled, this, [this](bool an) {
        m_sitzung.Uebungsobjekt().Optionen.GrosseSchrift = an;
        if (m_uebungsFlaeche)
            m_uebungsFlaeche->update();
    });
}

void TForm1::Klassenlisten1Click()
{
    TKlassenlistenForm::Ausfuehren(this, m_sitzung.Klassenlisten(), m_sitzung.Einstellungen().Klassenliste,
                                   *m_meldungen, *m_dialoge, KlassenlistenFahrer);
}

} // namespace kalumo

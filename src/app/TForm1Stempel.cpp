// The main window's part of the stamps: "Konfig." of the stamp menu shows
// "Stempelsymbole konfigurieren"; after "OK" the settings hold the new
// characters and fonts, the icons are drawn again and the stamp tool prints
// them.

#include "app/TForm1.h"

#include "app/TStempelKonfigForm.h"
#include "app/TWerkzeugleiste.h"

#include <QAction>

namespace kalumo {

void TForm1::stempelVerbinden()
{
    connect(m_werkzeugleiste, &TWerkzeugleiste::StempelKonfigurieren, this, &TForm1::StempelKonfigurieren);
}

TStempelKonfigForm *TForm1::StempelKonfigForm()
{
    if (!m_stempelKonfigForm)
        m_stempelKonfigForm = new TStempelKonfigForm(this);
    return m_stempelKonfigForm;
}

void TForm1::StempelSymboleZeichnen()
{
    // the icons of the stamp menu and button, and the stamps the tool prints
    m_werkzeugleiste->StempelSetzen(m_sitzung.Einstellungen().Symbolstempel);
}

void TForm1::StempelKonfigurieren()
{
    SymbolstempelTyp stempel = m_sitzung.Einstellungen().Symbolstempel;
    if (!StempelKonfigForm()->Ausfuehren(stempel))
        return;
    m_sitzung.Einstellungen().Symbolstempel = stempel;
    StempelSymboleZeichnen();
    // the current stamp is chosen again: the stamp tool prints the new
    // symbol at once and its button shows the new icon (while the object
    // editor is open no drawing tool can be chosen)
    if (m_sitzung.Ansicht().Autorenmodus())
        m_werkzeugleiste->ZustandAnzeigen();
    else
        m_werkzeugleiste->StempelWaehlen(m_sitzung.Lerninteraktion().StempelNr());
}

} // namespace kalumo

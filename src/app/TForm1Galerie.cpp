// The main window's part of the image gallery: "Bilder&galerie..."
// (Ctrl+Shift+B) and the editors' "Bildergalerie..." buttons show the one
// gallery window, made on first use and kept for the whole run.

#include "app/TForm1.h"

#include "peripheral/TGalerieForm.h"

#include <QAction>

namespace kalumo {

void TForm1::galerieVerbinden()
{
    connect(Aktion(QStringLiteral("Bildergalerie1")), &QAction::triggered, this, &TForm1::GalerieZeigen);
}

void TForm1::GalerieZeigen()
{
    if (!m_galerie)
        m_galerie = new TGalerieForm(this);
    // the services as they are now (tests replace them after the window is made)
    m_galerie->MeldungenSetzen(m_meldungen);
    m_galerie->DateioeffnerSetzen(m_oeffner);
    m_galerie->FarbwahlSetzen(m_farbwahl);
    m_galerie->Zeigen(m_sitzung.Einstellungen().Ordner.BilderGalerie);
}

} // namespace kalumo

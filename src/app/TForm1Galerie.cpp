// The main window's part of the image gallery: "Bilder&galerie..."
// (Ctrl+Shift+B) and the editors' "Bildergalerie..." buttons show the one
// gallery window, made on first use and kept for the whole run.

#include "app/TForm1.h"

#include "peripheral/TGalerieForm.h"

#include <QAction>
#include <QApplication>

namespace kalumo {

void TForm1::galerieVerbinden()
{
    connect(Aktion(QStringLiteral("Bildergalerie1")), &QAction::triggered, this, &TForm1::GalerieZeigen);
    // the editors' "Bildergalerie..." buttons show the same window
    BildergalerieSetzen([this] { GalerieZeigen(); });
}

void TForm1::GalerieZeigen()
{
    if (!m_galerie)
        m_galerie = new TGalerieForm(this);
    // Shown from a modal editor, the gallery belongs to that editor: a window
    // outside the modal one would take no clicks. The editors live as long as
    // the main window, so the gallery never outlives its owner.
    QWidget *besitzer = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
    if (m_galerie->parentWidget() != besitzer) {
        m_galerie->hide();
        m_galerie->setParent(besitzer, m_galerie->windowFlags());
    }
    // the services as they are now (tests replace them after the window is made)
    m_galerie->MeldungenSetzen(m_meldungen);
    m_galerie->DateioeffnerSetzen(m_oeffner);
    m_galerie->FarbwahlSetzen(m_farbwahl);
    m_galerie->Zeigen(m_sitzung.Einstellungen().Ordner.BilderGalerie);
}

} // namespace kalumo

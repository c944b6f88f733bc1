// The main window's part of the notes box: the menu entry "Noti&zbox...",
// the window's services, and Ctrl+C, which belongs to the note while its
// text field has the focus.

#include "app/TForm1.h"

#include "app/Hauptmenue.h"
#include "peripheral/TNotizboxForm.h"

#include <QAction>

namespace kalumo {

void TForm1::notizboxVerbinden()
{
    connect(Aktion(QStringLiteral("Notizbox1")), &QAction::triggered, this, &TForm1::NotizboxZeigen);
}

void TForm1::NotizboxZeigen()
{
    if (!m_notizbox) {
        m_notizbox = new TNotizboxForm(this);
        m_notizbox->Schriftart = [this] { return m_sitzung.Schriftart(); };
        m_notizbox->TextfeldFokus = [this](bool anNotiz) { notizKopiertaste(anNotiz); };
    }
    // the services as they are now (tests replace them after the window is made)
    m_notizbox->MeldungenSetzen(m_meldungen);
    m_notizbox->DateidialogeSetzen(m_dialoge);
    m_notizbox->DruckerSetzen(m_drucker);
    m_notizbox->Zeigen();
}

void TForm1::notizKopiertaste(bool anNotiz)
{
    const QString name = QStringLiteral("InZwischenablageKopieren1");
    QAction *kopieren = Aktion(name);
    const MenuePunkt *punkt = MenuePunktSuchen(name);
    if (!kopieren || !punkt)
        return;
    kopieren->setShortcut(anNotiz ? QKeySequence() : QKeySequence(punkt->Kurzwahl));
}

} // namespace kalumo

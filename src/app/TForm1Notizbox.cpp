// The main window's part of the notes box: the menu entry "Noti&zbox...",
// the window's services, its place below the menu bar, and Ctrl+C, which belongs to the note while its
// text field has the focus.

#include "app/TForm1.h"

#include "app/Hauptmenue.h"
#include "peripheral/TNotizboxForm.h"

#include <QAction>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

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
    const bool neuOeffnen = !m_notizbox->isVisible();
    m_notizbox->Zeigen();
    if (neuOeffnen) {
        // it opens below the menu bar at the window's left edge, on the screen
        const QPoint unterMenue = menuBar()->mapToGlobal(QPoint(0, menuBar()->height()));
        const QRect bildschirm = screen()->availableGeometry();
        const int breite = m_notizbox->frameGeometry().width();
        m_notizbox->move(std::max(bildschirm.left(), std::min(unterMenue.x(), bildschirm.right() + 1 - breite)),
                         unterMenue.y());
    }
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

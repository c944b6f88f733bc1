#include "platform/QtFokusrueckgabe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace kalumo {

QtFokusrueckgabe::QtFokusrueckgabe(QWidget *hauptfenster) : QObject(hauptfenster), m_hauptfenster(hauptfenster)
{
    qApp->installEventFilter(this);
}

bool QtFokusrueckgabe::eventFilter(QObject *objekt, QEvent *ereignis)
{
    const QEvent::Type art = ereignis->type();
    if ((art == QEvent::Hide || art == QEvent::WindowDeactivate) && objekt->isWidgetType()) {
        auto *w = static_cast<QWidget *>(objekt);
        const Qt::WindowType fensterart = w->windowType();
        // dialogs (message boxes and file dialogs among them) and tool windows, never menus or tips
        const bool fenster = w->isWindow() && w != m_hauptfenster
                             && (fensterart == Qt::Dialog || fensterart == Qt::Tool);
        // the window that goes had the activation: it loses it while it is
        // hidden (on some systems first, on others only afterwards); a
        // window the user merely leaves for another program is not hidden
        const bool hatteSie = art == QEvent::Hide ? QApplication::activeWindow() == w : w->isHidden();
        if (fenster && hatteSie)
            // once the dialog's own loop has ended and the caller's code has run
            QTimer::singleShot(0, this, &QtFokusrueckgabe::zurueckgeben);
    }
    return QObject::eventFilter(objekt, ereignis);
}

void QtFokusrueckgabe::zurueckgeben()
{
    if (!m_hauptfenster->isVisible() || m_hauptfenster->isMinimized() || QApplication::activePopupWidget())
        return;
    QWidget *ziel = QApplication::activeModalWidget();
    if (!ziel)
        ziel = m_hauptfenster;
    // another window of the program has been activated meanwhile
    if (QApplication::activeWindow() && QApplication::activeWindow() != ziel)
        return;
    ziel->activateWindow();
}

} // namespace kalumo

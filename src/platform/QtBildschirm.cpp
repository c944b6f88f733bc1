/*
 * Keeps top-level windows inside the free area of their screen. AufDenBildschirm first shrinks the
 * window to fit the area left after its frame, but never below its minimum size. It then moves the
 * frame back inside the area, and a window that is still too large is pinned to the left and top
 * edges. Bildschirmwache watches every object of the application and applies this to dialogs,
 * sheets and tool windows as they are shown. FensterAufDemBildschirmHalten installs that watch.
 */
#include "platform/QtBildschirm.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kalumo {

void AufDenBildschirm(QWidget &fenster)
{
    const QScreen *schirm = fenster.screen();
    // A window not yet on any screen is left as it is.
    if (!schirm)
        return;
    const QRect frei = schirm->availableGeometry();
    const QRect rahmen = fenster.frameGeometry();
    const QRect innen = fenster.geometry();
    // The frame's thickness on each side, taken off the free area so that the frame also fits, not
    // just the client area.
    const QMargins rand(innen.left() - rahmen.left(), innen.top() - rahmen.top(), rahmen.right() - innen.right(),
                        rahmen.bottom() - innen.bottom());
    // The minimum size is applied last and wins, so a layout larger than the screen keeps the
    // window over the edge.
    const QSize groesse =
        fenster.size().boundedTo(frei.size().shrunkBy(rand)).expandedTo(fenster.minimumSize());
    if (groesse != fenster.size())
        fenster.resize(groesse);
    const QRect r = fenster.frameGeometry();
    // Example: free area 0…1023 and frame width 800 at left 500 give a highest left of 224, so x =
    // 224; a frame 1100 wide gives max(0, -76) = 0.
    const int x = std::clamp(r.left(), frei.left(), std::max(frei.left(), frei.right() + 1 - r.width()));
    const int y = std::clamp(r.top(), frei.top(), std::max(frei.top(), frei.bottom() + 1 - r.height()));
    if (QPoint(x, y) != r.topLeft())
        fenster.move(x, y);
}

namespace {

class Bildschirmwache : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *objekt, QEvent *e) override
    {
        // The filter never consumes an event; returning false lets every Show proceed normally.
        if (e->type() != QEvent::Show || !objekt->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(objekt);
        if (!w->isWindow())
            return false;
        switch (w->windowType()) {
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Tool:
            AufDenBildschirm(*w);
            break;
        default: // the main window sizes itself; menus, hints and the like place themselves
            break;
        }
        return false;
    }
};

} // namespace

void FensterAufDemBildschirmHalten(QObject *eltern)
{
    // The filter is a child of eltern, so it is destroyed with eltern and its watch ends then.
    QCoreApplication::instance()->installEventFilter(new Bildschirmwache(eltern));
}

} // namespace kalumo

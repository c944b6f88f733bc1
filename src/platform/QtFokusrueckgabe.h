#pragma once
// Gives the activation back when a dialog or tool window of the program
// closes. Some window systems (a display without a window manager, as in a
// classroom kiosk or under Xvfb) leave no window active when a dialog goes:
// the keyboard reaches nobody, and the main window's shortcuts do nothing
// until a click. Watching every window of the application, this hands the
// activation on to the dialog still open below (a modal one) or else to the
// main window, but only when the window that closed had it: a program the
// user has switched to keeps its focus.

#include <QObject>

class QWidget;

namespace kalumo {

class QtFokusrueckgabe : public QObject
{
public:
    // Lives as long as the main window (its parent); watches the whole application.
    explicit QtFokusrueckgabe(QWidget *hauptfenster);

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void zurueckgeben();

    QWidget *m_hauptfenster;
};

} // namespace kalumo

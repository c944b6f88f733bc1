#pragma once
// Helpers of the tests of the pupils' page over real sockets.

#include <QCoreApplication>
#include <QElapsedTimer>

namespace kalumo::test {

// Runs the event loop until bedingung holds or ms have passed; whether it holds.
template <typename F>
bool warten(F bedingung, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!bedingung() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return bedingung();
}

} // namespace kalumo::test

// Reading and writing documents off the window's thread: the part of a read
// or write that touches only the file and a document of its own runs in a
// worker thread, while this thread goes on handling events (painting, the
// clock, the menus, which refuse what would change the document).

#include "app/Sitzung.h"
#include "app/Netzsteuerung.h"
#include "app/Serienanbindung.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <thread>

namespace kalumo {

bool Sitzung::DateiVorgang(const QString &text, const std::function<bool()> &arbeit)
{
    // Only the learning view hands its work to a thread: a run, a series or a
    // network exercise goes on from the event it is in, and must not meet its
    // own clock or messages in between. A read or write within another one, or
    // without an application (and so without events to handle), simply runs too.
    QCoreApplication *app = QCoreApplication::instance();
    if (m_dateivorgang || !app || QThread::currentThread() != app->thread() || m_lauf || m_serien->Laeuft()
        || m_netz->NimmtTeil() || m_netz->LehrerAktiv())
        return arbeit();

    m_dateivorgang = true;
    if (m_anzeige)
        m_anzeige->DateivorgangGeaendert();

    QEventLoop schleife;
    std::atomic<bool> fertig{false};
    bool ergebnis = false;
    std::exception_ptr fehler;
    std::thread faden([&] {
        try {
            if (m_dateivorgangBremse)
                m_dateivorgangBremse();
            ergebnis = arbeit();
        } catch (...) {
            fehler = std::current_exception();
        }
        fertig = true;
        QMetaObject::invokeMethod(&schleife, &QEventLoop::quit, Qt::QueuedConnection);
    });

    QTimer anzeigen;
    anzeigen.setSingleShot(true);
    bool angezeigt = false;
    QObject::connect(&anzeigen, &QTimer::timeout, [&] {
        angezeigt = true;
        if (m_anzeige)
            m_anzeige->FortschrittAnzeigen(text);
    });
    anzeigen.start(kFortschrittNachMs);
    while (!fertig)
        schleife.exec();
    faden.join();
    anzeigen.stop();

    m_dateivorgang = false;
    if (m_anzeige) {
        if (angezeigt)
            m_anzeige->FortschrittAnzeigen(QString());
        m_anzeige->DateivorgangGeaendert();
    }
    if (fehler)
        std::rethrow_exception(fehler);
    return ergebnis;
}

} // namespace kalumo

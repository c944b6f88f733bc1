/*
 * Runs a fixed set of worker threads over two queues guarded by one mutex and condition variable.
 * Starten launches the threads and blocks until each has tried to open its connection. Auftrag
 * queues work and wakes one thread. Beenden, also run by the destructor, drops queued work, wakes
 * all threads and joins them.
 */
#include "exchange/server/Arbeiterpool.h"

#include "exchange/server/Tauschdatenbank.h"

namespace kalumo::tausch {

Arbeiterpool::~Arbeiterpool()
{
    Beenden();
}

void Arbeiterpool::Beenden()
{
    {
        std::lock_guard halten(m_sperre);
        m_ende = true;
        // Queued work is dropped, not run; a thread inside a job finishes it before it sees
        // m_ende.
        m_leicht.clear();
        m_schwer.clear();
    }
    m_signal.notify_all();
    for (std::thread &t : m_threads)
        t.join();
    m_threads.clear();
}

bool Arbeiterpool::Starten(int anzahl, const Oeffner &oeffnen, const Tauschboerse::Einstellungen &einstellungen,
                           std::shared_ptr<Wachposten> wache, QString *fehler)
{
    struct Start
    {
        std::mutex Sperre;
        std::condition_variable Signal;
        int Offen = 0;
        QString Fehler;
    };
    auto start = std::make_shared<Start>();
    start->Offen = anzahl;
    // Heavy cap: 5 threads give 3, 2 give 1 and 1 gives 1, so a single thread still takes heavy
    // work.
    m_schwerHoechstens = anzahl > kFreiFuerLeichtes ? anzahl - kFreiFuerLeichtes : std::max(1, anzahl - 1);
    for (int i = 0; i < anzahl; ++i) {
        m_threads.emplace_back([this, start, oeffnen, einstellungen, wache] {
            Tauschdatenbank db;
            QString f;
            const bool offen = oeffnen(db, &f);
            {
                std::lock_guard halten(start->Sperre);
                // Only the first failure's text is kept. Every thread counts itself down, failed
                // or not, so the wait in Starten ends once all have tried.
                if (!offen && start->Fehler.isEmpty())
                    start->Fehler = f;
                --start->Offen;
            }
            start->Signal.notify_all();
            if (!offen)
                return;
            Tauschboerse logik(db, einstellungen, wache);
            for (;;) {
                std::function<void(Tauschboerse &)> arbeit;
                bool schwer = false;
                {
                    std::unique_lock warten(m_sperre);
                    // Light work wakes any thread; heavy work does so only while fewer than
                    // m_schwerHoechstens heavy jobs run.
                    m_signal.wait(warten, [this] {
                        return m_ende || !m_leicht.empty() ||
                               (!m_schwer.empty() && m_schwerInArbeit < m_schwerHoechstens);
                    });
                    if (m_ende)
                        return;
                    schwer = m_leicht.empty();
                    auto &schlange = schwer ? m_schwer : m_leicht;
                    arbeit = std::move(schlange.front());
                    schlange.pop_front();
                    if (schwer)
                        ++m_schwerInArbeit;
                }
                // The job runs outside the lock, so other threads can take work meanwhile.
                arbeit(logik);
                if (schwer) {
                    {
                        std::lock_guard halten(m_sperre);
                        --m_schwerInArbeit;
                    }
                    // a thread waiting only for a heavy slot may go on now
                    m_signal.notify_one();
                }
            }
        });
    }
    std::unique_lock warten(start->Sperre);
    start->Signal.wait(warten, [&] { return start->Offen == 0; });
    if (start->Fehler.isEmpty())
        return true;
    if (fehler)
        *fehler = start->Fehler;
    warten.unlock();
    // Threads that did open are stopped and joined, so a failed start leaves no threads running.
    Beenden();
    return false;
}

void Arbeiterpool::Auftrag(std::function<void(Tauschboerse &)> arbeit, bool schwer)
{
    {
        std::lock_guard halten(m_sperre);
        (schwer ? m_schwer : m_leicht).push_back(std::move(arbeit));
    }
    m_signal.notify_one();
}

} // namespace kalumo::tausch

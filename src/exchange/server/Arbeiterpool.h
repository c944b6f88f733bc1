#pragma once
// The threads that answer the exchange's requests: each one with its own
// database connection and its own Tauschboerse over it, all sharing one
// Wachposten. Work is taken in the order it came, light work before heavy
// work (documents to read, passwords to hash), and heavy work never takes
// the last kFreiFuerLeichtes threads: a wave of uploads leaves threads for
// the lists beside it. The listening thread only hands work over and is
// never held by hashing, parsing or the database.

#include "exchange/server/Tauschboerse.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kalumo::tausch {

class Tauschdatenbank;

class Arbeiterpool
{
public:
    // Opens one connection (called on the thread that will use it).
    using Oeffner = std::function<bool(Tauschdatenbank &, QString *fehler)>;

    Arbeiterpool() = default;
    ~Arbeiterpool();
    Arbeiterpool(const Arbeiterpool &) = delete;
    Arbeiterpool &operator=(const Arbeiterpool &) = delete;

    // Starts anzahl threads and waits until each has opened its
    // connection; false with the first fault when one could not.
    bool Starten(int anzahl, const Oeffner &oeffnen, const Tauschboerse::Einstellungen &einstellungen,
                 std::shared_ptr<Wachposten> wache, QString *fehler);

    // Runs arbeit on the next free thread (schwer: heavy work).
    void Auftrag(std::function<void(Tauschboerse &)> arbeit, bool schwer = false);

    int Anzahl() const { return int(m_threads.size()); }

    // threads heavy work leaves free (of a pool of at least three)
    static constexpr int kFreiFuerLeichtes = 2;

private:
    void Beenden();

    std::mutex m_sperre;
    std::condition_variable m_signal;
    std::deque<std::function<void(Tauschboerse &)>> m_leicht;
    std::deque<std::function<void(Tauschboerse &)>> m_schwer;
    int m_schwerInArbeit = 0;
    int m_schwerHoechstens = 1;
    bool m_ende = false;
    std::vector<std::thread> m_threads;
};

} // namespace kalumo::tausch

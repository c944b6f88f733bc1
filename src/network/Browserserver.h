#pragma once
// The pupils' page on the school network: Qt HTTP Server serves the page's
// files (compiled into the program from src/network/browser/) and each
// pupil's picture, and takes the page's WebSocket on "/ws". Every
// connection's frames go to Browserteilnahme, whose answers go back; a
// 100 ms timer drives its clock. Nothing is loaded from outside.
//
// Limits of the transport: frames and messages above kBrowserSocketBytes
// are refused by the socket (counted as "Nachricht zu groß"), at most
// kBrowserVerbindungenJeAdresse connections per device address and
// kBrowserVerbindungenHoechstens in all; a connection that is not a
// WebSocket on "/ws" is closed.

#include "network/Browserteilnahme.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <memory>

namespace kalumo {

inline constexpr int kBrowserSocketBytes = 64 * 1024;
inline constexpr int kBrowserVerbindungenJeAdresse = 16;
inline constexpr int kBrowserVerbindungenHoechstens = 4000;

namespace browsergrund {
inline constexpr char ZuVieleVerbindungen[] = "zu viele Verbindungen eines Geräts";
inline constexpr char FalscherPfad[] = "WebSocket an falscher Adresse";
} // namespace browsergrund

// The addresses a pupil types, "http://" + address + ":" + port + "/":
// this computer's IPv4 addresses on the network (not the loopback), the
// loopback only when there is no other.
QStringList BrowserAdressen(quint16 port);

class Browserserver
{
public:
    explicit Browserserver(Browserteilnahme &teilnahme);
    ~Browserserver();
    Browserserver(const Browserserver &) = delete;
    Browserserver &operator=(const Browserserver &) = delete;

    // Listens on port (0: a free one); false with a German message in
    // fehler when the port cannot be had.
    bool Starten(quint16 port, QString &fehler, const QHostAddress &adresse = QHostAddress::Any);
    quint16 Port() const { return m_port; }

private:
    struct Innen;
    std::unique_ptr<Innen> m_innen;
    quint16 m_port = 0;
};

} // namespace kalumo

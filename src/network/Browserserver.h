#pragma once
// The pupils' page on the school network: Qt HTTP Server serves the page's
// files (compiled into the program from src/network/browser/) and each
// pupil's picture, and takes the page's WebSocket on "/ws". Every
// connection's frames go to Browserteilnahme, whose answers go back; a
// 100 ms timer drives its clock. Nothing is loaded from outside.
//
// Frames are handed on in order of arrival, in portions of
// kBrowserPortionMs, so that the clock and the other sockets get their turn
// when a whole class sends at once (at most kBrowserWarteBytes wait; more is
// refused as "zu viele Nachrichten"). The frames of pupils at work go first:
// those of connections without a run yet (a join starts a run, which takes
// a few milliseconds; a return) wait behind them, so a class joining at once
// does not hold up the answers of those who have begun. A connection's own
// frames keep their order.
//
// Limits of the transport (BrowserserverGrenzen): frames and messages above
// kBrowserSocketBytes are refused by the socket (counted as "Nachricht zu
// groß"), so many connections per device address and in all; a connection
// that is not a WebSocket on "/ws" is closed. Every TCP connection passes a
// check before Qt HTTP Server reads it (which would read a request body
// whole): the request line and headers at most kBrowserKopfBytes, a body at
// most kBrowserKoerperBytes (the page sends none), no chunked body; a
// request must be complete within AnfrageFristMs. A WebSocket is pinged
// every PingMs; one that has been silent (no pong, no frame) for StilleMs,
// or that leaves more than kBrowserSchreibstauBytes unread, is closed and
// its pupil shown "getrennt" before the operating system would notice.

#include "network/Browserteilnahme.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <memory>

namespace kalumo {

inline constexpr int kBrowserSocketBytes = 64 * 1024;
inline constexpr int kBrowserVerbindungenJeAdresse = 16;
inline constexpr int kBrowserVerbindungenHoechstens = 4000;
inline constexpr int kBrowserKopfBytes = 8 * 1024;        // request line and headers of one HTTP request
inline constexpr int kBrowserKoerperBytes = 1024;         // the body of one HTTP request
inline constexpr int kBrowserSchreibstauBytes = 1024 * 1024; // unread by the device before it is closed
inline constexpr int kBrowserWarteBytes = 16 * 1024 * 1024;  // frames waiting for their turn, in all
inline constexpr int kBrowserPortionMs = 10;                 // frames handed on before the event loop's turn

// The transport's limits; a test or a load trial may change them before
// Starten.
struct BrowserserverGrenzen
{
    int VerbindungenJeAdresse = kBrowserVerbindungenJeAdresse;  // WebSockets
    int HttpJeAdresse = 2 * kBrowserVerbindungenJeAdresse;      // connections not (yet) a WebSocket
    int VerbindungenHoechstens = kBrowserVerbindungenHoechstens;
    int AnfrageFristMs = 10'000;
    int PingMs = 5'000;
    int StilleMs = 15'000;
};

namespace browsergrund {
inline constexpr char ZuVieleVerbindungen[] = "zu viele Verbindungen eines Geräts";
inline constexpr char FalscherPfad[] = "WebSocket an falscher Adresse";
inline constexpr char HttpZuGross[] = "HTTP-Anfrage zu groß";
inline constexpr char HttpZuLangsam[] = "HTTP-Anfrage zu langsam";
inline constexpr char GeraetStumm[] = "Gerät antwortet nicht";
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

    BrowserserverGrenzen Grenzen;

    // Listens on port (0: a free one); false with a German message in
    // fehler when the port cannot be had.
    bool Starten(quint16 port, QString &fehler, const QHostAddress &adresse = QHostAddress::Any);
    quint16 Port() const { return m_port; }
    // Open TCP connections that are not (yet) a WebSocket.
    int HttpVerbindungen() const;

    struct Innen;   // of the .cpp

private:
    std::unique_ptr<Innen> m_innen;
    quint16 m_port = 0;
};

} // namespace kalumo

#pragma once
// What the teacher shows the class so that pupils find the page: the
// address of this computer on the school network, the link with the join
// code, and a QR code of it (libqrencode), without a window.
//
// The address is chosen among the network interfaces: up and running, not
// the loopback; IPv4 only (what a pupil can type); physical interfaces
// before virtual ones (container and VM bridges, tunnels); private
// addresses (10/8, 172.16/12, 192.168/16) before others; link-local
// addresses (169.254/16) last.

#include <QByteArray>
#include <QHostAddress>
#include <QImage>
#include <QString>

#include <vector>

namespace kalumo {

struct NetzSchnittstelle
{
    QString Name;
    bool Aktiv = false;       // up
    bool Laeuft = false;      // running
    bool Loopback = false;
    bool Virtuell = false;    // the system says so, or its name is a bridge's or a tunnel's
    std::vector<QHostAddress> Adressen;
};

// This computer's interfaces (QNetworkInterface).
std::vector<NetzSchnittstelle> NetzSchnittstellenLesen();
// The address to show; "127.0.0.1" when there is no other.
QString BrowserAdresseWaehlen(const std::vector<NetzSchnittstelle> &schnittstellen);
// "http://192.168.1.20:8780/#K7M2XP" (the page fills the code in).
QString BrowserLink(const QString &adresse, quint16 port, const QString &code);

// A QR code's modules, row by row (true: dark), without the quiet zone.
struct QrMatrix
{
    int Version = 0;     // 1 … 40; 0 when the text could not be encoded
    int Breite = 0;      // modules per side: 17 + 4 × Version
    std::vector<bool> Module;

    bool Dunkel(int x, int y) const { return Module[size_t(y) * size_t(Breite) + size_t(x)]; }
    int DunkleModule() const;
};

// The modules around a code that must stay light for a scanner.
inline constexpr int kQrRuhezone = 4;

// Byte mode, error correction level M (15 %), the smallest version that holds the text.
QrMatrix QrErzeugen(const QByteArray &text);
// The code as a picture: modulPixel × modulPixel per module, ruhezone
// light modules on every side, black on white, no smoothing.
QImage QrBild(const QrMatrix &m, int modulPixel, int ruhezone = kQrRuhezone);

} // namespace kalumo

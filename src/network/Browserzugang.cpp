/*
 * Reads the machine's network interfaces into plain records, picks from them the IPv4 address to
 * show pupils, builds the join link from address, port and code, and turns that link into a QR
 * module matrix and then an image. NetzSchnittstellenLesen feeds BrowserAdresseWaehlen, whose
 * result goes into BrowserLink; the link's bytes go to QrErzeugen and its matrix to QrBild.
 * Selection and drawing work on plain data, so they can run without real interfaces.
 */
#include "network/Browserzugang.h"

#include <QNetworkInterface>
#include <QPainter>

#include <qrencode.h>

#include <algorithm>
#include <tuple>

namespace kalumo {

namespace {

bool virtuellerName(const QString &name)
{
    // Matched as name prefixes, so "wg0", "tun1" or "br-3f2a" count as virtual even when the
    // system reports them as ordinary interfaces.
    static const char *const vorsilben[] = {"docker", "veth", "br-", "virbr", "vmnet", "vboxnet", "lxc", "lxd",
                                            "tun", "tap", "wg", "zt", "podman", "cni", "flannel", "kube"};
    return std::any_of(std::begin(vorsilben), std::end(vorsilben),
                       [&name](const char *v) { return name.startsWith(QLatin1String(v)); });
}

bool privat(const QHostAddress &a)
{
    // The three private IPv4 blocks; only IPv4 addresses reach this test, because the caller
    // filters by protocol first.
    return a.isInSubnet(QHostAddress(QStringLiteral("10.0.0.0")), 8)
           || a.isInSubnet(QHostAddress(QStringLiteral("172.16.0.0")), 12)
           || a.isInSubnet(QHostAddress(QStringLiteral("192.168.0.0")), 16);
}

} // namespace

std::vector<NetzSchnittstelle> NetzSchnittstellenLesen()
{
    std::vector<NetzSchnittstelle> l;
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        NetzSchnittstelle s;
        s.Name = i.name();
        s.Aktiv = i.flags().testFlag(QNetworkInterface::IsUp);
        s.Laeuft = i.flags().testFlag(QNetworkInterface::IsRunning);
        s.Loopback = i.flags().testFlag(QNetworkInterface::IsLoopBack);
        s.Virtuell = i.type() == QNetworkInterface::Virtual;
        // Every address is kept, IPv6 included; the protocol is filtered only when an address is
        // chosen.
        for (const QNetworkAddressEntry &e : i.addressEntries())
            s.Adressen.push_back(e.ip());
        l.push_back(std::move(s));
    }
    return l;
}

QString BrowserAdresseWaehlen(const std::vector<NetzSchnittstelle> &schnittstellen)
{
    QString beste;
    // Starts at the worst possible rank, and the isEmpty test below lets the first usable address
    // win regardless.
    std::tuple<bool, bool, bool> besterRang{true, true, true};
    for (const NetzSchnittstelle &s : schnittstellen) {
        if (!s.Aktiv || !s.Laeuft || s.Loopback)
            continue;
        const bool virtuell = s.Virtuell || virtuellerName(s.Name);
        for (const QHostAddress &a : s.Adressen) {
            if (a.protocol() != QAbstractSocket::IPv4Protocol || a.isLoopback())
                continue;
            // smaller is better: physical, then private, then not link-local
            const std::tuple<bool, bool, bool> rang{virtuell, !privat(a), a.isLinkLocal()};
            if (beste.isEmpty() || rang < besterRang) {
                beste = a.toString();
                besterRang = rang;
            }
        }
    }
    return beste.isEmpty() ? QStringLiteral("127.0.0.1") : beste;
}

QString BrowserLink(const QString &adresse, quint16 port, const QString &code)
{
    return QStringLiteral("http://%1:%2/#%3").arg(adresse).arg(port).arg(code);
}

int QrMatrix::DunkleModule() const
{
    return int(std::count(Module.begin(), Module.end(), true));
}

QrMatrix QrErzeugen(const QByteArray &text)
{
    QrMatrix m;
    // libqrencode takes a C string: a text with NUL is no link
    if (text.isEmpty() || text.contains('\0'))
        return m;
    // Version 0 lets the library choose the smallest version that fits.
    QRcode *code = QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_M);
    if (!code)
        return m;
    m.Version = code->version;
    m.Breite = code->width;
    m.Module.resize(size_t(code->width) * size_t(code->width));
    for (size_t i = 0; i < m.Module.size(); ++i)
        m.Module[i] = code->data[i] & 1;   // bit 0: dark
    QRcode_free(code);
    return m;
}

QImage QrBild(const QrMatrix &m, int modulPixel, int ruhezone)
{
    modulPixel = std::max(1, modulPixel);
    ruhezone = std::max(0, ruhezone);
    // Example: a 25-module code with 4 pixels per module and the default quiet zone of 4 gives (25
    // + 8) × 4 = 132 pixels per side.
    const int seite = (m.Breite + 2 * ruhezone) * modulPixel;
    if (m.Breite <= 0)
        return {};
    QImage bild(seite, seite, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    for (int y = 0; y < m.Breite; ++y)
        for (int x = 0; x < m.Breite; ++x)
            if (m.Dunkel(x, y))
                p.fillRect((ruhezone + x) * modulPixel, (ruhezone + y) * modulPixel, modulPixel, modulPixel, Qt::black);
    return bild;
}

} // namespace kalumo

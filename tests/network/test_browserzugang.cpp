// What the teacher shows the class for the pupils' page: the address of
// this computer among its interfaces, the link with the join code, and the
// QR code of it (compared with the qrencode program's output for the same
// text: qrencode -l M -8 -m 0 -t ASCII "http://192.168.1.20:8780/#K7M2XP").

#include "network/Browserzugang.h"

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

NetzSchnittstelle schnittstelle(const char *name, std::initializer_list<const char *> adressen, bool aktiv = true,
                                bool loopback = false, bool virtuell = false)
{
    NetzSchnittstelle s;
    s.Name = QString::fromLatin1(name);
    s.Aktiv = s.Laeuft = aktiv;
    s.Loopback = loopback;
    s.Virtuell = virtuell;
    for (const char *a : adressen)
        s.Adressen.emplace_back(QString::fromLatin1(a));
    return s;
}

} // namespace

TEST(Browserzugang, AdresseImSchulnetz)
{
    const NetzSchnittstelle lo = schnittstelle("lo", {"127.0.0.1", "::1"}, true, true);
    const NetzSchnittstelle wlan = schnittstelle("wlp2s0", {"fe80::1", "192.168.1.20"});
    const NetzSchnittstelle docker = schnittstelle("docker0", {"172.17.0.1"});
    const NetzSchnittstelle vm = schnittstelle("enp0s8", {"10.1.2.3"}, true, false, true);
    const NetzSchnittstelle oeffentlich = schnittstelle("eth1", {"141.20.5.9"});
    const NetzSchnittstelle aus = schnittstelle("eth2", {"10.9.9.9"}, false);
    const NetzSchnittstelle linklokal = schnittstelle("eth3", {"169.254.7.7"});
    const NetzSchnittstelle nurV6 = schnittstelle("eth4", {"2001:db8::5"});
    const struct
    {
        const char *fall;
        std::vector<NetzSchnittstelle> liste;
        const char *adresse;
    } faelle[] = {
        {"WLAN vor Loopback und Docker", {lo, docker, wlan}, "192.168.1.20"},
        {"privat vor öffentlich", {oeffentlich, wlan}, "192.168.1.20"},
        {"öffentlich vor virtuell", {vm, docker, oeffentlich}, "141.20.5.9"},
        {"virtuell privat, wenn sonst nichts", {lo, vm}, "10.1.2.3"},
        {"nicht aktive übergangen", {aus, linklokal}, "169.254.7.7"},
        {"nur Loopback und IPv6", {lo, nurV6}, "127.0.0.1"},
        {"keine", {}, "127.0.0.1"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(BrowserAdresseWaehlen(f.liste), f.adresse) << f.fall;
    EXPECT_EQ(BrowserLink(QStringLiteral("192.168.1.20"), 8780, QStringLiteral("K7M2XP")),
              "http://192.168.1.20:8780/#K7M2XP");
    // this computer's own list gives an address to type, never an empty one
    EXPECT_FALSE(BrowserAdresseWaehlen(NetzSchnittstellenLesen()).isEmpty());
}

TEST(Browserzugang, QrCodeWieQrencode)
{
    const QrMatrix m = QrErzeugen("http://192.168.1.20:8780/#K7M2XP");
    ASSERT_EQ(m.Version, 3);
    ASSERT_EQ(m.Breite, 29);
    EXPECT_EQ(m.DunkleModule(), 425);
    auto zeile = [&m](int y) {
        QString z;
        for (int x = 0; x < m.Breite; ++x)
            z += m.Dunkel(x, y) ? u'1' : u'0';
        return z;
    };
    EXPECT_EQ(zeile(0), "11111110011101110101001111111");
    EXPECT_EQ(zeile(14), "11011011011110000110011000100");
    EXPECT_EQ(zeile(28), "11111110100000011110000001100");
    EXPECT_EQ(QrErzeugen(QByteArray()).Breite, 0);
    EXPECT_EQ(QrErzeugen(QByteArray("a\0b", 3)).Breite, 0);

    // the picture: whole pixels per module, the quiet zone light, crisp modules
    const QImage bild = QrBild(m, 5);
    ASSERT_EQ(bild.width(), (29 + 2 * kQrRuhezone) * 5);
    ASSERT_EQ(bild.height(), bild.width());
    for (int i = 0; i < kQrRuhezone * 5; ++i) {
        EXPECT_EQ(bild.pixel(i, bild.height() / 2), qRgb(255, 255, 255));
        EXPECT_EQ(bild.pixel(bild.width() / 2, bild.height() - 1 - i), qRgb(255, 255, 255));
    }
    int dunkel = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << x << "," << y;
            dunkel += p == qRgb(0, 0, 0);
        }
    EXPECT_EQ(dunkel, 425 * 25);
}

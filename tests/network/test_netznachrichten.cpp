// The four messages and the envelope: building, reading back, refusing.

#include "network/NetzNachrichten.h"
#include "network/NetzTeilnehmer.h"

#include "document/Bytestrom.h"
#include "platform/Netzweg.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

// A participant id of 30 capital letters, long enough to be realistic and accepted by the reader;
// the refusal cases show that 65 characters are already too many.
const QString kKennung = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCD");

// Joins the given lines with CRLF after each one, the last included, so the refusal cases below
// can be written directly as message text without going through NachrichtText.
QString Zeilen(std::initializer_list<const char *> z)
{
    QString t;
    for (const char *s : z)
        t += QString::fromUtf8(s) + QStringLiteral("\r\n");
    return t;
}

} // namespace

TEST(NetzNachrichten, JedeNachrichtHinUndZurueck)
{
    const TnInitTyp init{kKennung, QStringLiteral("Jörg"), QStringLiteral("08:15:00"), QString()};
    // With an empty secret TN-INIT has exactly four lines: the header, id, name and start time,
    // and no empty fifth line.
    EXPECT_EQ(TnInitZeilen(init), (QStringList{"TN-INIT", kKennung, QStringLiteral("Jörg"), "08:15:00"}));
    const auto i = NachrichtLesen(NachrichtText(TnInitZeilen(init)));
    ASSERT_TRUE(i && std::holds_alternative<TnInitTyp>(*i));
    EXPECT_EQ(std::get<TnInitTyp>(*i), init);

    TnAktionWerte w;
    w.TeilnehmerKennung = kKennung;
    w.Objekt = 7;
    // Abgedeckt may be negative here, while an object index of -2 is refused among the invalid
    // messages below.
    w.Abgedeckt = -2;
    w.Fehlversuche = 2;
    w.EndeGrund = endeLaeuft;
    w.StartZeit = QStringLiteral("08:15:00");
    w.AnzAbfragen = 12;
    w.Richtig = 3;
    w.Falsch = 1;
    w.OffenePositionen = 6;
    w.Uhr = QStringLiteral("02:10");
    // The fractions are written as percentages with one decimal, 0.75 as "75.0" and 0.3 as "30.0".
    // They are read back as the fractions, and QuoteText keeps the written form.
    w.Erfolgsquote = 0.75;
    w.Gesamtleistung = 0.3;
    w.Note = 5;
    const QStringList z = TnAktionZeilen(w);
    // EndeGrund endeLaeuft is written as "0", the value that EndeGrundStatus shows as "aktiv".
    EXPECT_EQ(z, (QStringList{"TN-AKTION", kKennung, "7", "-2", "2", "0", "08:15:00", "12", "3", "1", "6", "02:10",
                              "75.0", "30.0", "5"}));
    const auto a = NachrichtLesen(NachrichtText(z));
    ASSERT_TRUE(a && std::holds_alternative<TnAktionTyp>(*a));
    const TnAktionTyp &m = std::get<TnAktionTyp>(*a);
    EXPECT_EQ(m.Objekt, 7);
    EXPECT_EQ(m.Abgedeckt, -2);
    EXPECT_EQ(m.Fehlversuche, 2);
    EXPECT_DOUBLE_EQ(m.Erfolgsquote, 0.75);
    EXPECT_DOUBLE_EQ(m.Gesamtleistung, 0.3);
    EXPECT_EQ(m.QuoteText, "75.0");
    EXPECT_EQ(m.Note, 5);

    // multiple choice: two decimals; no reported object: index -1 and zeros
    w.MultipleChoice = true;
    // In multiple choice mode the counts are fractional and written with two decimals, so 1/3
    // becomes "0.33" and 2/3 rounds to "0.67".
    w.Richtig = 1.0 / 3.0;
    w.Falsch = 2.0 / 3.0;
    // With no reported object, the index is written as -1 and Abgedeckt and Fehlversuche as "0",
    // although w still holds -2 and 2.
    w.Objekt = -1;
    const QStringList mc = TnAktionZeilen(w);
    EXPECT_EQ(mc[2], "-1");
    EXPECT_EQ(mc[3], "0");
    EXPECT_EQ(mc[4], "0");
    EXPECT_EQ(mc[8], "0.33");
    EXPECT_EQ(mc[9], "0.67");
    const auto amc = NachrichtLesen(NachrichtText(mc));
    ASSERT_TRUE(amc);
    EXPECT_EQ(std::get<TnAktionTyp>(*amc).RichtigText, "0.33");

    const TnFertigTyp fertig{kKennung, endeZeitlimit, QStringLiteral("00:00"), QString()};
    const auto f = NachrichtLesen(NachrichtText(TnFertigZeilen(fertig)));
    ASSERT_TRUE(f);
    EXPECT_EQ(std::get<TnFertigTyp>(*f), fertig);

    // the best-list report in both decimal separators
    const TnBestlistTyp best{kKennung, QStringLiteral("Jörg"), QStringLiteral("PC-07"), 45321.3456789, 61234, 0.85, QString()};
    for (const QChar trenner : {QLatin1Char('.'), QLatin1Char(',')}) {
        const QStringList bz = TnBestlistZeilen(best, trenner);
        EXPECT_TRUE(bz[4].contains(trenner)) << bz[4].toStdString();
        const auto b = NachrichtLesen(NachrichtText(bz));
        ASSERT_TRUE(b) << bz.join('|').toStdString();
        const TnBestlistTyp &r = std::get<TnBestlistTyp>(*b);
        EXPECT_NEAR(r.StartZeit, best.StartZeit, 1e-9);
        EXPECT_EQ(r.DauerMs, best.DauerMs);
        EXPECT_DOUBLE_EQ(r.Gesamtleistung, 0.85);
        EXPECT_EQ(r.Rechner, "PC-07");
    }
}

// Each case must be refused, and the reason written to the out parameter must match the expected
// text exactly.
TEST(NetzNachrichten, UngueltigeNachrichtenMitGrund)
{
    const QString k = kKennung;
    struct Fall
    {
        QString Text;
        // A UTF-8 literal, converted with fromUtf8 at the comparison because several reasons
        // contain umlauts.
        const char *Grund;
    };
    // The header is matched case-sensitively ("tn-init" is unknown). Ids over 64 and names over
    // 100 characters are refused, as is a tab in a name. An object index of -2, a non-number or an
    // int overflow is invalid. Fehlversuche 1000, Endegrund 4 or 9, "nan" and "inf", a quota of
    // 150, grade 16 and a negative duration are all refused.
    const Fall faelle[] = {
        {QString(), "leere Nachricht"},
        {Zeilen({"TN-WAS"}), "unbekannte Nachricht"},
        {Zeilen({"tn-init", "ABC", "x", "1"}), "unbekannte Nachricht"},
        {Zeilen({"TN-INIT", "ABC", "Anna"}), "zu wenige Zeilen"},
        {Zeilen({"TN-INIT", "", "Anna", "08:00"}), "Teilnehmerkennung ungültig"},
        {Zeilen({"TN-INIT", "AB/C", "Anna", "08:00"}), "Teilnehmerkennung ungültig"},
        {Zeilen({"TN-INIT", "ABC", "An\tna", "08:00"}), "Teilnehmername ungültig"},
        {"TN-INIT\r\n" + QString(65, 'A') + "\r\nAnna\r\n08:00\r\n", "Teilnehmerkennung ungültig"},
        {"TN-INIT\r\nABC\r\n" + QString(101, 'x') + "\r\n08:00\r\n", "Teilnehmername ungültig"},
        {Zeilen({"TN-AKTION", "ABC", "-2", "0", "0", "0", "08:00", "3", "1", "0", "2", "00:10", "50.0", "25.0", "4"}),
         "Objektindex ungültig"},
        {Zeilen({"TN-AKTION", "ABC", "x1", "0", "0", "0", "08:00", "3", "1", "0", "2", "00:10", "50.0", "25.0", "4"}),
         "Objektindex ungültig"},
        {Zeilen({"TN-AKTION", "ABC", "99999999999", "0", "0", "0", "08:00", "3", "1", "0", "2", "00:10", "50.0", "25.0",
                 "4"}),
         "Objektindex ungültig"},
        {Zeilen({"TN-AKTION", "ABC", "1", "0", "1000", "0", "08:00", "3", "1", "0", "2", "00:10", "50.0", "25.0", "4"}),
         "Fehlversuche ungültig"},
        {Zeilen({"TN-AKTION", "ABC", "1", "0", "0", "4", "08:00", "3", "1", "0", "2", "00:10", "50.0", "25.0", "4"}),
         "Endegrund ungültig"},
        {Zeilen({"TN-AKTION", "ABC", "1", "0", "0", "0", "08:00", "3", "nan", "0", "2", "00:10", "50.0", "25.0", "4"}),
         "Richtig ungültig"},
        {Zeilen({"TN-AKTION", "ABC", "1", "0", "0", "0", "08:00", "3", "1", "-1", "2", "00:10", "50.0", "25.0", "4"}),
         "Falsch ungültig"},
        {Zeilen({"TN-AKTION", "ABC", "1", "0", "0", "0", "08:00", "3", "1", "0", "2", "00:10", "150.0", "25.0", "4"}),
         "Erfolgsquote ungültig"},
        {Zeilen({"TN-AKTION", "ABC", "1", "0", "0", "0", "08:00", "3", "1", "0", "2", "00:10", "50.0", "inf", "4"}),
         "Gesamtleistung ungültig"},
        {Zeilen({"TN-AKTION", "ABC", "1", "0", "0", "0", "08:00", "3", "1", "0", "2", "00:10", "50.0", "25.0", "16"}),
         "Note ungültig"},
        {Zeilen({"TN-FERTIG", "ABC", "9", "00:10"}), "Endegrund ungültig"},
        {Zeilen({"TN-BESTLIST", "ABC", "Anna", "PC", "45000.5", "-1", "0.5"}), "Dauer ungültig"},
        {Zeilen({"TN-BESTLIST", "ABC", "Anna", "PC", "45000.5", "1000", "1.5"}), "Gesamtleistung ungültig"},
        {Zeilen({"TN-BESTLIST", "ABC", "Anna", "PC", "1e300", "1000", "0.5"}), "Startzeit ungültig"},
    };
    for (const Fall &f : faelle) {
        QString grund;
        // An empty optional means refusal, with the reason in grund.
        EXPECT_FALSE(NachrichtLesen(f.Text, &grund)) << f.Text.toStdString();
        EXPECT_EQ(grund, QString::fromUtf8(f.Grund)) << f.Text.toStdString();
    }
    // extra lines after the known ones are tolerated, a lone LF as well
    EXPECT_TRUE(NachrichtLesen(QStringLiteral("TN-FERTIG\nABC\n1\n00:10\nmehr\n")));
}

TEST(NetzUmschlag, DatagrammUndDateiHinUndZurueck)
{
    const NetzUmschlag u{QStringLiteral("schüler"), QStringLiteral("PC-07"),
                         NachrichtText(TnFertigZeilen({kKennung, endeFertig, QStringLiteral("01:02"), QString()}))};
    const QByteArray d = UmschlagAlsDatagramm(u);
    // The datagram is plain text: the "Message" header, user name, computer name, then the message
    // lines. The user name is one byte per character, with ü as 0xFC.
    EXPECT_TRUE(d.startsWith("Message\r\nsch\xfcler\r\nPC-07\r\nTN-FERTIG\r\n"));
    const auto ud = DatagrammLesen(d);
    ASSERT_TRUE(ud);
    EXPECT_EQ(*ud, u);

    // The file form differs from the datagram: as the refusal test below shows, it starts with a
    // 32-bit little-endian length before "Message".
    const QByteArray datei = UmschlagAlsDatei(u);
    const auto uf = NachrichtendateiLesen(datei);
    ASSERT_TRUE(uf);
    EXPECT_EQ(*uf, u);

    // every cut of the file is refused, never read past its end
    for (int n = 0; n < datei.size(); ++n) {
        QString grund;
        EXPECT_FALSE(NachrichtendateiLesen(datei.left(n), &grund)) << n;
        EXPECT_FALSE(grund.isEmpty());
    }
    QString grund;
    // One trailing byte is enough to refuse the file, so the reader requires the data to end
    // exactly with the envelope.
    EXPECT_FALSE(NachrichtendateiLesen(datei + "x", &grund));
    EXPECT_EQ(grund, "Nachrichtendatei beschädigt");
}

TEST(NetzUmschlag, FremdeBytesWerdenAbgelehnt)
{
    struct Fall
    {
        QByteArray Daten;
        const char *Grund;
    };
    // The cases cover a missing or misspelled header, an envelope cut after the user name, an
    // empty computer name, a control byte in the user name, and one byte over the datagram size
    // limit.
    const Fall datagramme[] = {
        {"", "kein Umschlag"},
        {"Message\r\nbenutzer\r\n", "kein Umschlag"},
        {"Massage\r\nb\r\nPC\r\nTN-INIT\r\n", "kein Umschlag"},
        {"Message\r\nb\r\n\r\nTN-INIT\r\n", "Rechnername ungültig"},
        {"Message\r\nb\x01\r\nPC\r\nTN-INIT\r\n", "Benutzername ungültig"},
        {QByteArray(int(kNetzDatagrammHoechstgroesse) + 1, 'M'), "Datagramm zu groß"},
    };
    for (const Fall &f : datagramme) {
        QString grund;
        EXPECT_FALSE(DatagrammLesen(f.Daten, &grund)) << f.Daten.left(40).toStdString();
        EXPECT_EQ(grund, QString::fromUtf8(f.Grund));
    }

    // a length that claims more than the file holds
    QByteArray luege("\x07\x00\x00\x00Message\xff\xff\xff\x7f", 15);
    // Length 7 covers "Message", but the next length is 0x7fffffff, far beyond the 4 bytes left,
    // so the file is refused as damaged.
    QString grund;
    EXPECT_FALSE(NachrichtendateiLesen(luege, &grund));
    EXPECT_EQ(grund, "Nachrichtendatei beschädigt");
    // The length 4 is honest, but "Mess" is not the header, so the reason is "kein Umschlag"
    // rather than damage.
    EXPECT_FALSE(NachrichtendateiLesen(QByteArray("\x04\x00\x00\x00Mess", 8), &grund));
    EXPECT_EQ(grund, "kein Umschlag");
}

TEST(NetzNachrichten, Statuswoerter)
{
    // End reasons 0 to 3 map to status words, and anything else, such as 4, gives an empty string.
    EXPECT_EQ(EndeGrundStatus(0), "aktiv");
    EXPECT_EQ(EndeGrundStatus(1), "fertig");
    EXPECT_EQ(EndeGrundStatus(2), "abgebr.");
    EXPECT_EQ(EndeGrundStatus(3), "timeout");
    EXPECT_EQ(EndeGrundStatus(4), "");
}

// The run secret is the last line of each message when the participant
// sends one; without it the message reads as before.
TEST(NetzNachrichten, LaufgeheimnisAlsLetzteZeile)
{
    // A fixed seed makes the secret repeatable, and the second draw from the same generator must
    // still differ.
    QRandomGenerator zufall(7);
    const QString g = NetzGeheimnisErzeugen(zufall);
    ASSERT_EQ(g.size(), kNetzGeheimnisLaenge);
    EXPECT_EQ(QRegularExpression("^[0-9a-f]{32}$").match(g).hasMatch(), true) << g.toStdString();
    EXPECT_NE(NetzGeheimnisErzeugen(zufall), g);

    const TnInitTyp init{kKennung, QStringLiteral("Anna"), QStringLiteral("08:15:00"), g};
    const QStringList z = TnInitZeilen(init);
    // A secret adds one last line: five for TN-INIT, and 16 instead of 15 for TN-AKTION below.
    ASSERT_EQ(z.size(), 5);
    EXPECT_EQ(z.back(), g);
    EXPECT_EQ(std::get<TnInitTyp>(*NachrichtLesen(NachrichtText(z))), init);

    TnAktionWerte w;
    w.TeilnehmerKennung = kKennung;
    w.Uhr = QStringLiteral("00:10");
    w.StartZeit = QStringLiteral("08:15:00");
    w.Geheimnis = g;
    EXPECT_EQ(TnAktionZeilen(w).size(), 16);
    EXPECT_EQ(std::get<TnAktionTyp>(*NachrichtLesen(NachrichtText(TnAktionZeilen(w)))).Geheimnis, g);
    const TnFertigTyp fertig{kKennung, endeFertig, QStringLiteral("01:00"), g};
    EXPECT_EQ(std::get<TnFertigTyp>(*NachrichtLesen(NachrichtText(TnFertigZeilen(fertig)))), fertig);
    const TnBestlistTyp best{kKennung, QStringLiteral("Anna"), QStringLiteral("PC-01"), 45000.5, 1000, 0.5, g};
    EXPECT_EQ(std::get<TnBestlistTyp>(*NachrichtLesen(NachrichtText(TnBestlistZeilen(best, QLatin1Char('.'))))),
              best);

    // read in lower case; anything but 32 hex digits in its place is no
    // secret (the message reads as one without; a run with a secret refuses it)
    EXPECT_EQ(std::get<TnFertigTyp>(*NachrichtLesen(Zeilen({"TN-FERTIG", "ABC", "1", "00:10",
                                                               "00112233445566778899AABBCCDDEEFF"})))
                  .Geheimnis,
              "00112233445566778899aabbccddeeff");
    // Too short, 34 digits, a non-hex 'g' and a blank: each is read as a message with an empty
    // secret.
    for (const char *falsch : {"0011", "00112233445566778899aabbccddeeffaa", "00112233445566778899aabbccddeefg", " "}) {
        const auto n = NachrichtLesen(Zeilen({"TN-FERTIG", "ABC", "1", "00:10", falsch}));
        ASSERT_TRUE(n) << falsch;
        EXPECT_TRUE(std::get<TnFertigTyp>(*n).Geheimnis.isEmpty()) << falsch;
    }
}

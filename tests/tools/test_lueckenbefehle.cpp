// kalumo-tool gaps and ctest: the generated text byte for byte from a file
// and from standard input, and the refusals of values outside their lists.

#include "Werkzeuglauf.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kalumo::test;

// Each case runs twice: first with the input on standard input, then with the same bytes in a file
// whose path is added as the last argument. Both runs must print exactly erwartet. The cases also
// fix the defaults: plain gaps on "a b c d e" marks words 1 and 4, and --start 2 --every 3 moves
// that pattern to b, e and h.
TEST(LueckenWerkzeug, TextBytegenau)
{
    // argumente never holds an input path, and eingabe serves as both the standard input and the
    // file content. erwartet is compared byte for byte, so line ends and the byte order mark
    // count.
    const struct
    {
        QStringList argumente;
        QByteArray eingabe, erwartet;
    } faelle[] = {
        {{"ctest"}, "Die Sonne geht im Osten auf. Sie geht im Westen unter.",
         "Die Sonne geht im Osten auf. Sie ge<<ht>> im Wes<<ten>> unter."},
        // CR, LF, runs of blanks and the missing final line break survive
        {{"gaps", "--every", "1"}, "eins  zwei\r\ndrei\r\r\n\tvier", "<<eins>>  <<zwei>>\r\n<<drei>>\r\r\n<<\tvier>>"},
        {{"gaps"}, "a b c d e\n", "<<a>> b c <<d>> e\n"},
        {{"gaps", "--start", "2", "--every", "3"}, "a b c d e f g h", "a <<b>> c d <<e>> f g <<h>>"},
        {{"gaps", "--part", "last:3", "--every", "1"}, "im, Häuser", "<<im>>, Häu<<ser>>"},
        {{"gaps", "--part", "first:2", "--every", "1"}, "Häuser", "<<Hä>>user"},
        {{"gaps", "--part", "whole", "--every", "1", "--punct", "-"}, "-ab. cd", "-<<ab.>> <<cd>>"},
        {{"ctest", "--max", "1"}, "Satz. eins zwei drei vier", "Satz. eins zw<<ei>> drei vier"},
        {{"ctest", "--max", "60"}, "Kein Punkt hier drin", "Kein Pu<<nkt>> hier dr<<in>>"},
        // a byte order mark stays where it was
        {{"ctest"}, "\xef\xbb\xbf" "A. aa bb", "\xef\xbb\xbf" "A. aa b<<b>>"},
        {{"ctest"}, "", ""},
    };
    QTemporaryDir tmp;
    // n gives each case its own file, t0.txt, t1.txt and so on, in the one temporary folder.
    int n = 0;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.argumente.join(' ').toStdString() + " / " + f.eingabe.toStdString());
        const Lauf ein = werkzeug(f.argumente, f.eingabe);
        EXPECT_EQ(ein.code, 0) << ein.fehler.constData();
        EXPECT_EQ(ein.aus, f.erwartet);
        EXPECT_TRUE(ein.fehler.isEmpty());
        // the same from a file
        const QString pfad = tmp.filePath(QStringLiteral("t%1.txt").arg(n++));
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(f.eingabe);
        d.close();
        const Lauf datei = werkzeug(f.argumente + QStringList{pfad});
        // For the file run only the exit code and the output are compared; its error stream is not
        // checked.
        EXPECT_EQ(datei.code, 0);
        EXPECT_EQ(datei.aus, f.erwartet);
    }
}

// Every list must be refused with exit 2, nothing on standard output and a message on standard
// error. --start and --every refuse 0 and 21, and --max refuses 51 and 55, although the first test
// accepts --max 1 and 60.
TEST(LueckenWerkzeug, WerteAusserhalbDerListe)
{
    const QList<QStringList> faelle = {
        {"gaps", "--start", "0"},      {"gaps", "--start", "21"},       {"gaps", "--start", "x"},
        {"gaps", "--every", "0"},      {"gaps", "--every", "21"},       {"gaps", "--part", "first:0"},
        {"gaps", "--part", "last:21"}, {"gaps", "--part", "half"},      {"gaps", "--part", "first:"},
        {"ctest", "--max", "0"},       {"ctest", "--max", "51"},        {"ctest", "--max", "55"},
        {"ctest", "--max", "410"},     {"ctest", "--max", "-10"},       {"ctest", "--max"},
        {"gaps", "--gibtsnicht", "1"}, {"ctest", "a.txt", "b.txt"},
    };
    for (const QStringList &a : faelle) {
        SCOPED_TRACE(a.join(' ').toStdString());
        const Lauf l = werkzeug(a, QByteArray("Ein Satz. Noch ein Satz."));
        EXPECT_EQ(l.code, 2);
        EXPECT_TRUE(l.aus.isEmpty());
        EXPECT_FALSE(l.fehler.isEmpty());
    }
    // the message is German and names the allowed values
    const Lauf l = werkzeug({"ctest", "--max", "55"}, QByteArray("x"));
    EXPECT_TRUE(QString::fromUtf8(l.fehler).contains(QStringLiteral("Ungültiger Wert \"55\" für --max")));
}

// Input that cannot be read exits with 1, unlike the 2 of a wrong call, and prints nothing. Both a
// missing file and standard input that is not valid UTF-8 count as unreadable.
TEST(LueckenWerkzeug, UnlesbareEingabe)
{
    const Lauf fehlt = werkzeug({"gaps", "/gibt/es/nicht.txt"});
    EXPECT_EQ(fehlt.code, 1);
    EXPECT_TRUE(fehlt.aus.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(fehlt.fehler).contains(QStringLiteral("konnte nicht gelesen werden")));
    const Lauf kaputt = werkzeug({"ctest"}, QByteArray("A. \xff\xfe kaputt"));
    EXPECT_EQ(kaputt.code, 1);
    EXPECT_TRUE(kaputt.aus.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(kaputt.fehler).contains(QStringLiteral("UTF-8")));
}

// The multipart/form-data reader: what a client writes comes back part by
// part, and bodies that are cut or malformed are refused without a crash.

#include "exchange/server/Formulardaten.h"

#include <gtest/gtest.h>

namespace kalumo::tausch {
namespace {

TEST(Formulardaten, FieldsAndFilesComeBackAsWritten)
{
    // binary data that nearly looks like a boundary and holds CR LF
    QByteArray binaer("\x00\x01\r\n--KalumoGrenze\r\n\xff", 20);
    FormularSchreiber s;
    s.Feld(QStringLiteral("aktion"), QStringLiteral("kalhochladen"))
        .Feld(QStringLiteral("titel"), QStringLiteral("Größen ä ö ü\r\nzweite Zeile"))
        .Feld(QStringLiteral("leer"), QString())
        .Datei(QStringLiteral("kaldatei"), QStringLiteral("C:\\Lehrer\\Blatt \"1\".kal"), binaer)
        .Feld(QStringLiteral("aktion"), QStringLiteral("zweites Mal"));
    Formular f;
    QString fehler;
    ASSERT_TRUE(FormularLesen(s.Inhaltstyp(), s.Koerper(), f, &fehler)) << qPrintable(fehler);
    ASSERT_EQ(f.Teile.size(), 5);
    EXPECT_EQ(f.Text(QStringLiteral("aktion")), QStringLiteral("kalhochladen")); // the first counts
    EXPECT_EQ(f.Text(QStringLiteral("titel")), QStringLiteral("Größen ä ö ü\r\nzweite Zeile"));
    EXPECT_TRUE(f.Hat(QStringLiteral("leer")));
    EXPECT_EQ(f.Text(QStringLiteral("leer")), QString());
    const Formularteil *datei = f.Teil(QStringLiteral("kaldatei"));
    ASSERT_NE(datei, nullptr);
    EXPECT_TRUE(datei->IstDatei);
    EXPECT_EQ(datei->Dateiname, QStringLiteral("C:\\Lehrer\\Blatt \"1\".kal"));
    EXPECT_EQ(datei->Daten, binaer);
    EXPECT_FALSE(f.Hat(QStringLiteral("fehlt")));
}

TEST(Formulardaten, QuotedBoundaryAndPreambleAsBrowsersAndQtSendThem)
{
    const QByteArray koerper = "Vorspann\r\n--abc\r\ncontent-disposition: form-data; name=\"a\"\r\n"
                               "Content-Type: text/plain\r\n\r\n1\r\n--abc--\r\n";
    Formular f;
    ASSERT_TRUE(FormularLesen("Multipart/Form-Data; charset=utf-8; boundary=\"abc\"", koerper, f));
    EXPECT_EQ(f.Text(QStringLiteral("a")), QStringLiteral("1"));
}

TEST(Formulardaten, MalformedBodiesAreRefused)
{
    const QByteArray typ = "multipart/form-data; boundary=G";
    const QByteArray gut = "--G\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nwert\r\n--G--\r\n";
    QByteArray vieleTeile;
    for (int i = 0; i <= kHoechstensTeile; ++i)
        vieleTeile += "--G\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\n1\r\n";
    vieleTeile += "--G--\r\n";
    struct Fall { QByteArray typ; QByteArray koerper; };
    const Fall faelle[] = {
        {"application/x-www-form-urlencoded", "a=1"},
        {"multipart/form-data", gut},                                   // no boundary
        {"multipart/form-data; boundary=" + QByteArray(71, 'x'), gut},  // boundary too long
        {typ, QByteArray()},
        {typ, "--G"},
        {typ, "--G\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nwert"},   // cut in the data
        {typ, "--G\r\nContent-Disposition: form-data; name=\"a\""},               // cut in the header
        {typ, "--G\r\nContent-Disposition: form-data\r\n\r\nwert\r\n--G--\r\n"}, // no name
        {typ, "--Gx\r\n"},
        {typ, vieleTeile},
    };
    for (const Fall &f : faelle) {
        Formular formular;
        QString fehler;
        EXPECT_FALSE(FormularLesen(f.typ, f.koerper, formular, &fehler)) << f.koerper.left(60).constData();
        EXPECT_FALSE(fehler.isEmpty());
    }
    // every cut of a good body is either read or refused, never more than it holds
    for (qsizetype n = 0; n < gut.size(); ++n) {
        Formular formular;
        if (FormularLesen(typ, gut.left(n), formular))
            for (const Formularteil &t : formular.Teile)
                EXPECT_LE(t.Daten.size(), n);
    }
}

} // namespace
} // namespace kalumo::tausch

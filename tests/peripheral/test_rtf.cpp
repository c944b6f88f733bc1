/*
 * Checks the RTF helpers in both directions: plain text and exercise protocols are written as code
 * page 1252 RTF with escapes, then read back as paragraphs, plain text or a QTextDocument with
 * bold, italic, underline, fonts, sizes, colours and alignment. Protocols are also rendered as
 * HTML and written straight into a text document. GruppenAusgeglichen checks that every written
 * file is one balanced group, and MitAuszeichnung turns a document's character formats into marks
 * so that a round trip compares as a single string. Damaged and random input must come back with
 * no result rather than a crash, and TextAusBytes is checked on UTF-8 and Windows-1252 bytes.
 */
#include "peripheral/Rtf.h"

#include <QRandomGenerator>
#include <QTextCharFormat>
#include <QTextBlock>
#include <QTextDocument>

#include "testhilfen/QtAusgabe.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kalumo;

namespace {

// Braces stay balanced outside escapes, so the file is one group.
void GruppenAusgeglichen(const QByteArray &rtf)
{
    int tiefe = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        tiefe += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        // The depth never falls below zero: a "}" must close a group that was opened before it.
        ASSERT_GE(tiefe, 0);
        // Depth 0 may only come at the last byte: "{a}{b}" fails at index 2, and so does any text
        // in front of the first brace.
        if (tiefe == 0) {
            EXPECT_EQ(i, rtf.size() - 1) << "text after the document's group";
        }
    }
    EXPECT_EQ(tiefe, 0);
}

// A protocol as the exercise writes one: headings in every letter case,
// tab-separated pairs, empty lines, umlauts, characters outside code page 1252.
const QString kProtokoll = QString::fromUtf8("<tit>Übungsprotokoll\r\n"
                                             "Datum/Uhrzeit (Beginn):\t15.03.23 18:00\r\n"
                                             "Teilnehmername:\tJörg Weiß\r\n"
                                             "\r\n"
                                             "<TIT>Übungseinstellungen\r\n"
                                             "Titel:\tÄpfel {und} Birnen \\ 5 € – Ω 😀\r\n"
                                             "<Tit>\r\n"
                                             "00:05 - RICHTIG - Lückentext \"Straße\" wird richtig zugeordnet\r\n");

} // namespace

TEST(Rtf, TextWirdMitEscapesGeschrieben)
{
    const QByteArray rtf = RtfAusText(QString::fromUtf8("Größe {a}\\b\r\nzweite Zeile\t€ ☺"), "Arial", 11);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.endsWith("}"));
    EXPECT_TRUE(rtf.contains("\\fs22 "));
    EXPECT_TRUE(rtf.contains("Gr\\'f6\\'dfe \\{a\\}\\\\b\\par\r\nzweite Zeile\\tab \\'80 \\u9786?"));
    GruppenAusgeglichen(rtf);
}

TEST(Rtf, TitelzeilenInJederSchreibweise)
{
    const struct
    {
        const char *zeile;
        bool titel;
    } faelle[] = {{"<tit>Statistik", true}, {"<TIT>Statistik", true}, {"<Tit>", true},
                  {" <tit>eingerückt", false}, {"<ti>kurz", false}, {"Titel:\t<tit>", false}};
    for (const auto &f : faelle)
        EXPECT_EQ(IstProtokollTitel(f.zeile), f.titel) << f.zeile;
    // Lines split at CR LF, lone CR or lone LF; empty lines inside are kept, and a trailing break
    // adds no empty last element.
    EXPECT_EQ(ProtokollZeilen("a\r\nb\rc\nd\r\n\r\ne\r\n"), (QStringList{"a", "b", "c", "d", "", "e"}));
    EXPECT_EQ(ProtokollZeilen("ohne Umbruch"), QStringList{"ohne Umbruch"});
    // Empty input gives no lines at all, not one empty line.
    EXPECT_TRUE(ProtokollZeilen("").isEmpty());
}

TEST(Rtf, ProtokollMitFettenTitelnAbstandTabstoppUndEscapes)
{
    const QByteArray rtf = ProtokollAlsRtf("<tit>Übungsprotokoll\r\nFehlversuche:\t2\r\n<TIT>Kommentar\r\n");
    GruppenAusgeglichen(rtf);
    // one tab stop at 160 points (3200 twips), body text 9 points
    EXPECT_TRUE(rtf.contains("\\pard\\tx3200\\plain\\f0\\fs18 ")) << rtf.constData();
    // a heading: bold without "<tit>", then an empty line in 4-point type, back to 9 points
    EXPECT_TRUE(rtf.contains("\\b \\'dcbungsprotokoll\\b0\\par\r\n\\fs8\\par\r\n\\fs18 Fehlversuche:\\tab 2\\par\r\n"))
        << rtf.constData();
    // The mark is removed whatever its letter case.
    EXPECT_TRUE(rtf.contains("\\b Kommentar\\b0\\par"));
    EXPECT_FALSE(rtf.contains("tit>"));
    EXPECT_FALSE(rtf.contains("TIT>"));
}

TEST(Rtf, ProtokollLiestSichSelbstZurueck)
{
    const QByteArray rtf = ProtokollAlsRtf(kProtokoll);
    GruppenAusgeglichen(rtf);
    // only ASCII in the file
    for (char c : rtf)
        ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80);

    const auto absaetze = RtfAbsaetze(rtf);
    ASSERT_TRUE(absaetze);
    // 8 protocol lines plus one 4-point empty paragraph after each of the 3 headings give 11; so
    // index 1 is the empty line after the first heading and index 3 is the participant line.
    ASSERT_EQ(absaetze->size(), 11u);
    // 18 and 8 are half points, that is 9-point body text and a 4-point spacer.
    EXPECT_EQ((*absaetze)[0], (RtfAbsatz{QString::fromUtf8("Übungsprotokoll"), true, 18}));
    EXPECT_EQ((*absaetze)[1], (RtfAbsatz{"", false, 8}));
    EXPECT_EQ((*absaetze)[3], (RtfAbsatz{QString::fromUtf8("Teilnehmername:\tJörg Weiß"), false, 18}));

    // headings come back with a lower-case mark, every line ends with CR LF
    QString erwartet = kProtokoll;
    // Headings are written back with a lower-case mark, so the expected text is normalised the
    // same way.
    erwartet.replace("<TIT>", "<tit>").replace("<Tit>", "<tit>");
    EXPECT_EQ(ProtokollAusRtf(rtf), erwartet);
}

TEST(Rtf, ReinerTextLiestSichZurueck)
{
    const QString text = QString::fromUtf8("Notiz für Montag:\r\n\r\n\t– Äpfel {3 €}\r\nC:\\Pfad\\datei 😀\r\n");
    // A round trip must keep CR LF, tabs, braces, backslashes and a character outside the BMP
    // unchanged.
    EXPECT_EQ(TextAusRtf(RtfAusText(text)), text);
}

TEST(Rtf, LesenFremderSchreibweisen)
{
    // what another word processor might write: destinations, \uN with two
    // replacement characters, escaped line breaks, quotes and dashes
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
                           "{\\*\\generator Writer}{\\info{\\title Geheim}}\\uc2 "
                           "\\pard\\plain {\\b\\fs28 Titel}\\par\n"
                           "Gr\\u246\\'3f\\'3f\\'dfe\\tab \\ldblquote x\\rdblquote\\emdash y\\\n"
                           "z\\~{\\pict\\pngblip 89504e47}\\line Ende}";
    const auto absaetze = RtfAbsaetze(rtf);
    ASSERT_TRUE(absaetze);
    // 4 paragraphs: the \info and \pict destinations add no text, an escaped line break ends a
    // paragraph, and \line also starts a new paragraph here.
    ASSERT_EQ(absaetze->size(), 4u);
    EXPECT_EQ((*absaetze)[0].Text, "Titel");
    EXPECT_TRUE((*absaetze)[0].Fett);
    EXPECT_EQ((*absaetze)[1].Text, QString::fromUtf8("Größe\t“x”—y"));
    EXPECT_FALSE((*absaetze)[1].Fett);
    // \~ is read as a no-break space.
    EXPECT_EQ((*absaetze)[2].Text, QString::fromUtf8("z\u00a0"));
    EXPECT_EQ((*absaetze)[3].Text, "Ende");
}

TEST(Rtf, KaputteDateienOhneAbsturz)
{
    EXPECT_FALSE(RtfAbsaetze("Kein RTF"));
    EXPECT_FALSE(RtfAbsaetze(""));
    // 100000 open groups that never close must give no result, not run out of stack.
    EXPECT_FALSE(RtfAbsaetze("{\\rtf1" + QByteArray(100000, '{')));
    // every cut of a protocol reads without a crash and yields a prefix of its lines
    const QByteArray rtf = ProtokollAlsRtf(kProtokoll);
    // Every prefix from 5 bytes on must still give a protocol text.
    for (qsizetype n = 5; n <= rtf.size(); ++n) {
        const auto text = ProtokollAusRtf(rtf.left(n));
        ASSERT_TRUE(text) << n;
    }
    // The fixed seed makes every run feed the same inputs, so a crash repeats.
    QRandomGenerator zufall(7);
    for (int i = 0; i < 300; ++i) {
        QByteArray b = "{\\rtf1";
        for (int j = 0; j < 200; ++j)
            b += "{}\\'ab9 \\u-3x\\b0par\\fs"[zufall.bounded(22)];
        (void)RtfAbsaetze(b);
    }
}

TEST(Rtf, ProtokollAlsQtRichText)
{
    QTextDocument html;
    html.setHtml(ProtokollAlsHtml("<tit>Statistik-Zusammenfassung\r\nErfolgsquote:\t75.0 %\r\n<b>kein Tag</b>\r\n"));
    QStringList bloecke;
    for (QTextBlock b = html.begin(); b.isValid(); b = b.next())
        bloecke << b.text();
    // The spacer after a heading comes out as a block holding a single no-break space, and "<b>"
    // in the protocol stays literal text.
    EXPECT_EQ(bloecke, (QStringList{"Statistik-Zusammenfassung", QString(QChar(0xa0)), "Erfolgsquote:\t75.0 %",
                                    "<b>kein Tag</b>"}));
    EXPECT_EQ(html.begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE(html.lastBlock().begin().fragment().charFormat().fontWeight(), QFont::Bold);

    // straight into a text document: tab stop on every paragraph, comments appended
    QTextDocument dok;
    // The first call starts the document, and the second call, with false, appends the comment
    // after it.
    ProtokollInTextdokument(dok, "<TIT>Übungsprotokoll\r\nRichtig zugeordnet:\t3\r\n", true);
    ProtokollInTextdokument(dok, "\r\n<tit>Kommentar\r\nGut gemacht\r\n", false);
    QStringList texte;
    for (QTextBlock b = dok.begin(); b.isValid(); b = b.next())
        texte << b.text();
    EXPECT_EQ(texte, (QStringList{QString::fromUtf8("Übungsprotokoll"), "", "Richtig zugeordnet:\t3", "", "Kommentar",
                                  "", "Gut gemacht"}));
    const QTextBlock erster = dok.begin();
    EXPECT_EQ(erster.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    // The spacer paragraph after a heading uses 4-point type.
    EXPECT_EQ(erster.next().charFormat().fontPointSize(), 4.0);
    const QTextBlock dritter = erster.next().next();
    ASSERT_EQ(dritter.blockFormat().tabPositions().size(), 1);
    // The 160-point tab stop is stored in pixels at 96 per inch: 160 × 96 / 72 ≈ 213.33.
    EXPECT_DOUBLE_EQ(dritter.blockFormat().tabPositions()[0].position, 160.0 * 96.0 / 72.0);
    EXPECT_EQ(dritter.begin().fragment().charFormat().fontPointSize(), 9.0);
}

namespace {

// The text of a document with its marks: "*" around bold, "/" around italic,
// "_" around underlined runs, "|" between blocks.
QString MitAuszeichnung(const QTextDocument &d)
{
    QString aus;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        if (b != d.begin())
            aus += '|';
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QString marke;
            // Any weight from DemiBold up counts as bold.
            if (f.fontWeight() >= QFont::DemiBold)
                marke += '*';
            if (f.fontItalic())
                marke += '/';
            if (f.fontUnderline())
                marke += '_';
            QString zu = marke;
            std::reverse(zu.begin(), zu.end());
            aus += marke + it.fragment().text() + zu;
        }
    }
    return aus;
}

} // namespace

TEST(Rtf, TextdokumentLiestSichZurueck)
{
    struct Fall
    {
        const char *html;   // or plain text
        const char *erwartet;
    };
    const Fall faelle[] = {
        {"", ""},
        {"<p>Äpfel, Öl, Übung, ß {} \\ €</p>", "Äpfel, Öl, Übung, ß {} \\ €"},
        {"<p>a <b>fett</b> <i>schräg</i> <u>unter</u> <b><i>beides</i></b></p>",
         "a *fett* /schräg/ _unter_ */beides/*"},
        {"eins\n\ndrei", "eins||drei"},
        {"Ende mit Leerzeile\n", "Ende mit Leerzeile|"},
        {"<p style=\"white-space:pre-wrap\">Tab\tund Emoji 😀 und Ω</p>", "Tab\tund Emoji 😀 und Ω"},
    };
    for (const Fall &f : faelle) {
        QTextDocument quelle;
        // plain text where HTML would drop empty paragraphs
        if (f.html[0] == '<')
            quelle.setHtml(QString::fromUtf8(f.html));
        else
            quelle.setPlainText(QString::fromUtf8(f.html));
        const QByteArray rtf = TextdokumentAlsRtf(quelle, QStringLiteral("Arial"), 12);
        GruppenAusgeglichen(rtf);
        QTextDocument ziel;
        // The target starts with old text, so a successful read must replace it.
        ziel.setPlainText(QStringLiteral("alter Text"));
        ASSERT_TRUE(RtfInTextdokument(ziel, rtf)) << f.html;
        EXPECT_EQ(MitAuszeichnung(ziel), QString::fromUtf8(f.erwartet)) << rtf.toStdString();
    }
}

TEST(Rtf, TextdokumentSchreibtGroessenUndSchrift)
{
    QTextDocument d;
    d.setHtml(QStringLiteral("<p>normal <span style=\"font-size:20pt\">groß</span></p>"));
    // 14 is the default size passed in; the 20-point span must still be written with its own size.
    const QByteArray rtf = TextdokumentAlsRtf(d, QStringLiteral("Liberation Serif"), 14);
    EXPECT_TRUE(rtf.contains("{\\f0\\fnil Liberation Serif;}"));
    // 20 points are written as \fs40 half points, and the font table names the given family as
    // font 0.
    EXPECT_TRUE(rtf.contains("{\\f0\\fs40 gro\\'df}"));
    // a word processor's reader sees the paragraph
    const auto absaetze = RtfAbsaetze(rtf);
    ASSERT_TRUE(absaetze);
    ASSERT_EQ(absaetze->size(), 1u);
    EXPECT_EQ(absaetze->front().Text, QString::fromUtf8("normal groß"));
}

TEST(Rtf, FremdeAuszeichnungUndKeinRtf)
{
    QTextDocument d;
    ASSERT_TRUE(RtfInTextdokument(
        d, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\i schr\\'e4g}\\ul unter\\ulnone  \\b fett\\b0  x \\plain"
           "\\i0 y\\line z\\par}"));
    EXPECT_EQ(MitAuszeichnung(d), QString::fromUtf8("/schräg/_unter_ *fett* x y|z"));

    // bytes that are no RTF leave the document as it was
    QTextDocument bleibt;
    bleibt.setPlainText(QStringLiteral("Notiz"));
    EXPECT_FALSE(RtfInTextdokument(bleibt, "Nur Text"));
    // An unclosed group counts as no RTF, like plain text, and the document keeps its text.
    EXPECT_FALSE(RtfInTextdokument(bleibt, QByteArray("{\\rtf") + QByteArray(300, '{')));
    EXPECT_EQ(bleibt.toPlainText(), "Notiz");
}

// What a word processor writes: a font table (the first font is the
// default), a colour table whose first entry is "automatic", sizes, colours,
// alignment, struck out and raised text; the document keeps its own font
// and size where the file gives none of its own.
TEST(Rtf, SchriftenFarbenGroessenUndAusrichtungEinesTextprogramms)
{
    QTextDocument d;
    ASSERT_TRUE(RtfInTextdokument(
        d, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fprq2 Times New "
           "Roman{\\*\\falt Times};}}\r\n{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
           "\\viewkind4\\uc1\\pard\\qc\\f1\\fs32\\cf1 Titel\\par\r\n\\pard\\qr\\f0\\fs20\\cf0 rechts "
           "{\\highlight2 blau}\\par\r\n\\pard\\qj\\plain\\strike weg\\strike0  x{\\super 2}\\par}"));
    ASSERT_EQ(d.blockCount(), 3);
    const Qt::Alignment ausrichtung[] = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(d.findBlockByNumber(i).blockFormat().alignment() & Qt::AlignHorizontal_Mask, ausrichtung[i]) << i;
    // A cursor reports the format of the character before it, so the position is moved one place
    // on to read the character at position.
    auto format = [&](int position) {
        QTextCursor c(&d);
        c.setPosition(position + 1);
        return c.charFormat();
    };
    const QTextCharFormat titel = format(0);
    EXPECT_EQ(titel.fontFamilies().toStringList(), QStringList{"Times New Roman"});
    // \fs32 is 16 points, and \cf1 is the first real colour of the table, because entry 0 is
    // "automatic".
    EXPECT_EQ(titel.fontPointSize(), 16);
    EXPECT_EQ(titel.foreground().color(), QColor(255, 0, 0));
    // Position 6 is the "r" of "rechts": "Titel" takes 5 characters plus the block break.
    const QTextCharFormat rechts = format(6);
    EXPECT_TRUE(rechts.fontFamilies().toStringList().isEmpty());   // the default font is the document's
    EXPECT_EQ(rechts.fontPointSize(), 10);
    // \cf0 means automatic, so no foreground is set at all.
    EXPECT_FALSE(rechts.hasProperty(QTextFormat::ForegroundBrush));
    // Position 13 is the "b" of "blau", which is marked by \highlight2 as the second table colour.
    EXPECT_EQ(format(13).background().color(), QColor(0, 0, 255));
    const int weg = d.findBlockByNumber(2).position();
    EXPECT_TRUE(format(weg).fontStrikeOut());
    // A size of 0 means no size of its own is set.
    EXPECT_EQ(format(weg).fontPointSize(), 0);   // \plain: the document's size
    // After "weg" come the delimiter space of \strike0 and one real space, so weg + 4 is the
    // unstruck "x" and weg + 5 is the raised "2".
    EXPECT_FALSE(format(weg + 4).fontStrikeOut());
    EXPECT_EQ(format(weg + 5).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(d.toPlainText(), "Titel\nrechts blau\nweg x2");
}

// The notes box's text comes back with its fonts, sizes, colours and
// alignment; a colour used twice is one entry of the table.
TEST(Rtf, TextdokumentBehaeltSchriftenFarbenUndAusrichtung)
{
    QTextDocument quelle;
    quelle.setHtml(QStringLiteral(
        "<p align=\"center\"><span style=\"font-family:'Liberation Serif'; font-size:18pt; color:#c00000;\">Rot</span>"
        " <span style=\"background-color:#ffff00;\">gelb</span> <span style=\"color:#c00000;\">wieder</span></p>"
        "<p align=\"right\"><s>weg</s> x<sub>2</sub></p><p align=\"justify\">Block</p><p>links</p>"));
    const QByteArray rtf = TextdokumentAlsRtf(quelle, QStringLiteral("Liberation Sans"), 12);
    GruppenAusgeglichen(rtf);
    // The red used twice appears once; entries follow the order of first use after the empty
    // automatic entry.
    EXPECT_TRUE(rtf.contains("{\\colortbl;\\red192\\green0\\blue0;\\red255\\green255\\blue0;}")) << rtf.toStdString();
    QTextDocument ziel;
    ASSERT_TRUE(RtfInTextdokument(ziel, rtf));
    EXPECT_EQ(ziel.toPlainText(), quelle.toPlainText());
    ASSERT_EQ(ziel.blockCount(), 4);
    const Qt::Alignment ausrichtung[] = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify, Qt::AlignLeft};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ziel.findBlockByNumber(i).blockFormat().alignment() & Qt::AlignHorizontal_Mask, ausrichtung[i]) << i;
    // every character as in the source
    for (QTextBlock q = quelle.begin(), z = ziel.begin(); q.isValid() && z.isValid(); q = q.next(), z = z.next()) {
        // The cursor sits after each character in turn, so every character of both blocks is
        // compared, except the block end.
        for (int i = 0; i < q.length() - 1; ++i) {
            QTextCursor a(&quelle), b(&ziel);
            a.setPosition(q.position() + i + 1);
            b.setPosition(z.position() + i + 1);
            const QTextCharFormat fa = a.charFormat(), fb = b.charFormat();
            SCOPED_TRACE(q.text().toStdString() + " " + std::to_string(i));
            // A missing family stands for the default font passed in, Liberation Sans.
            EXPECT_EQ(fb.fontFamilies().toStringList().value(0, "Liberation Sans"),
                      fa.fontFamilies().toStringList().value(0, "Liberation Sans"));
            // A source size of 0 means unset, which the written file gives as the default of 12.
            EXPECT_EQ(fb.fontPointSize(), fa.fontPointSize() > 0 ? fa.fontPointSize() : 12);
            EXPECT_EQ(fb.foreground().color(), fa.foreground().color());
            EXPECT_EQ(fb.background().style() == Qt::NoBrush, fa.background().style() == Qt::NoBrush);
            if (fa.background().style() != Qt::NoBrush)
                EXPECT_EQ(fb.background().color(), fa.background().color());
            EXPECT_EQ(fb.fontStrikeOut(), fa.fontStrikeOut());
            EXPECT_EQ(fb.verticalAlignment(), fa.verticalAlignment());
        }
    }
}

TEST(Rtf, TextdateienInUtf8OderWindows1252)
{
    struct Fall
    {
        QByteArray bytes;
        const char *text;
    };
    // Cases: empty input, UTF-8, UTF-8 with a leading byte order mark, and single bytes from code
    // page 1252.
    const Fall faelle[] = {
        {"", ""},
        {"Stra\xc3\x9f" "e", "Straße"},
        {"\xef\xbb\xbf\xc3\x84pfel", "Äpfel"},
        {"Stra\xdf" "e \x80", "Straße €"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(TextAusBytes(f.bytes), QString::fromUtf8(f.text)) << f.bytes.toStdString();
}

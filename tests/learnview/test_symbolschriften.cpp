// The symbol fonts of Windows documents and stamp settings: the tables,
// the character codes, and stamps drawn with the stand-ins.

#include "learnview/Symbolschriften.h"
#include "learnview/Werkzeuge.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

// Counts dark pixels, those with a gray value below 128 on the 0–255 scale, so two images drawn
// alike give equal counts; an all-white image gives 0.
int tinte(const QImage &b)
{
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += qGray(b.pixel(x, y)) < 128;
    return n;
}

QImage gestempelt(QChar zeichen, const QString &schrift)
{
    // A 120×120 white canvas on which ZeichenStempeln draws the character at 64 pixels in black,
    // at the point (60, 60).
    QImage b(120, 120, QImage::Format_ARGB32_Premultiplied);
    b.fill(Qt::white);
    ZeichenStempeln(b, zeichen, schrift, 64, Qt::black, QPoint(60, 60));
    return b;
}

QImage geschrieben(const QString &text, const QString &schrift)
{
    QImage b(120, 120, QImage::Format_ARGB32_Premultiplied);
    b.fill(Qt::white);
    QFont f(schrift);
    f.setPixelSize(64);
    const QFontMetrics fm(f);
    QPainter p(&b);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(f);
    p.setPen(Qt::black);
    // The text is drawn straight with QPainter at the same size, as a reference for the stamp; x
    // starts half the advance left of 60 (an advance of 40 gives x = 40), and the baseline lies so
    // that the font's line height is centred on y = 60.
    const int breite = fm.horizontalAdvance(text);
    p.drawText(QPoint(60 - breite / 2, 60 - fm.height() / 2 + fm.ascent()), text);
    return b;
}

} // namespace

TEST(Symbolschriften, TabellenStehenFuerDieSymbole)
{
    // Each case pairs a code of a symbol font with the one Unicode character SymbolZeichen must
    // return; a digit in Symbol and any code with Keine come back unchanged.
    struct Fall { Symbolschrift schrift; int code; char32_t symbol; };
    const Fall faelle[] = {
        {Symbolschrift::Wingdings, 0xFC, 0x2714},  {Symbolschrift::Wingdings, 0xFB, 0x2716},
        {Symbolschrift::Wingdings, 'J', 0x263A},   {Symbolschrift::Wingdings, 'K', 0x1F610},
        {Symbolschrift::Wingdings, 0xAB, 0x2605},  {Symbolschrift::Wingdings, 0x81, 0x2460},
        {Symbolschrift::Wingdings, 0x22, 0x2702},  {Symbolschrift::Webdings, 0x61, 0x2714},
        {Symbolschrift::Webdings, 0xFF, 0x1F54A},  {Symbolschrift::Symbol, 'a', 0x3B1},
        {Symbolschrift::Symbol, 'p', 0x3C0},       {Symbolschrift::Symbol, 0xB3, 0x2265},
        {Symbolschrift::Symbol, '1', '1'},         {Symbolschrift::Keine, 'J', 'J'},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(SymbolZeichen(f.schrift, f.code), QString::fromUcs4(&f.symbol, 1)) << f.code;
    // Per these checks the lookup ignores case and surrounding spaces, and an unknown font name
    // gives Keine.
    EXPECT_EQ(SymbolschriftVon(" wingdings "), Symbolschrift::Wingdings);
    EXPECT_EQ(SymbolschriftVon("WEBDINGS"), Symbolschrift::Webdings);
    EXPECT_EQ(SymbolschriftVon("Symbol"), Symbolschrift::Symbol);
    EXPECT_EQ(SymbolschriftVon("Arial"), Symbolschrift::Keine);
}

TEST(Symbolschriften, ZeichencodesGehenHinUndZurueck)
{
    // Every code of the range must come back the same after ZeichenAusCode followed by
    // ZeichenCode.
    for (int code = kZeichenCodeMin; code <= kZeichenCodeMax; ++code)
        EXPECT_EQ(ZeichenCode(ZeichenAusCode(code)), code) << code;
    EXPECT_EQ(ZeichenAusCode(0x80), QChar(0x20AC));   // the code page's euro sign
    EXPECT_EQ(ZeichenCode(QChar(0xFC)), 0xFC);
}

TEST(Symbolschriften, FehlendeSymbolschriftZeigtIhreSymbole)
{
    // The substitution is only tested without the real fonts, so the test is skipped once any one
    // of the three is installed.
    for (const char *name : {"Wingdings", "Webdings", "Symbol"})
        if (SchriftVorhanden(QString::fromLatin1(name)))
            GTEST_SKIP() << name << " is installed here";
    EXPECT_TRUE(SymbolschriftErsetzen("Wingdings"));
    EXPECT_FALSE(SymbolschriftErsetzen("DejaVu Sans"));
    // Line breaks pass through unchanged while the other characters are mapped; a font that is not
    // a symbol font leaves the text as it is.
    EXPECT_EQ(SymboltextUmsetzen(QString::fromUtf8("JL\r\nü"), "Wingdings"),
              QString::fromUtf8("☺☹\r\n✔"));
    EXPECT_EQ(SymboltextUmsetzen("JL", "Arial"), "JL");

    // the stamp of "p" in "Symbol" is a pi in DejaVu Sans, not the letter
    const QImage pi = gestempelt(QChar(u'p'), "Symbol");
    // More than 100 dark pixels shows something was drawn; the same count as a pi in DejaVu Sans,
    // and a different one from a plain "p", show the code was mapped before drawing.
    EXPECT_GT(tinte(pi), 100);
    EXPECT_EQ(tinte(pi), tinte(geschrieben(QString(QChar(0x3C0)), "DejaVu Sans")));
    EXPECT_NE(tinte(pi), tinte(gestempelt(QChar(u'p'), "DejaVu Sans")));
    // In Webdings, "a" stands for the check mark, as in the table of the first test.
    const QImage haken = gestempelt(QChar(u'a'), "Webdings");
    EXPECT_EQ(tinte(haken), tinte(geschrieben(QString(QChar(0x2714)), "DejaVu Sans")));
}

#include "peripheral/Rtf.h"

#include "platform/Windows1252.h"

#include <QBrush>
#include <QHash>
#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextOption>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextFragment>

#include <algorithm>
#include <cctype>

namespace kalumo {

namespace {

void zeichenAnhaengen(QByteArray &aus, QChar c)
{
    const char16_t u = c.unicode();
    if (u == u'\\' || u == u'{' || u == u'}') {
        aus += '\\';
        aus += char(u);
        return;
    }
    if (u == u'\t') {
        aus += "\\tab ";
        return;
    }
    if (u >= 0x20 && u < 0x80) {
        aus += char(u);
        return;
    }
    const QByteArray b = NachWindows1252(QString(c));
    // A real '?' is ASCII and was already written above, so here a lone '?' or an empty result
    // only means the code page has no byte for the unit.
    if (!b.isEmpty() && b != "?") {
        // a character of the code page as its byte
        aus += QByteArray("\\'") + QByteArray::number(static_cast<unsigned char>(b[0]), 16).rightJustified(2, '0');
        return;
    }
    // anything else as a Unicode escape with '?' for readers that do not know it
    aus += "\\u" + QByteArray::number(qint16(u)) + '?';
}

void textAnhaengen(QByteArray &aus, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            zeichenAnhaengen(aus, c);
            zeichenAnhaengen(aus, text.at(++i));
        } else {
            zeichenAnhaengen(aus, c);
        }
    }
}

QByteArray rtfKopf(const QString &schrift)
{
    QByteArray aus = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss ";
    textAnhaengen(aus, schrift);
    aus += ";}}\\uc1";
    return aus;
}

QString htmlText(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

// Writes plain text in one font. The size is given in half points: punkt is clamped to 1..1000 and
// doubled, so 11 gives \fs22 and 0 gives \fs2. CR LF, a lone CR and a lone LF each end one
// paragraph, so "a\r\n\r\nb" gives two \par.
QByteArray RtfAusText(const QString &text, const QString &schrift, int punkt)
{
    QByteArray aus = rtfKopf(schrift) + "\\f0\\fs" + QByteArray::number(qBound(1, punkt, 1000) * 2) + ' ';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            aus += "\\par\r\n";
        } else if (c == u'\n') {
            aus += "\\par\r\n";
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            zeichenAnhaengen(aus, c);
            zeichenAnhaengen(aus, text.at(++i));
        } else {
            zeichenAnhaengen(aus, c);
        }
    }
    // Closes the group that rtfKopf opened.
    aus += "}";
    return aus;
}

// --- notes ---------------------------------------------------------------

namespace {

// The font of a piece of text, empty for the document's own.
QString schriftVon(const QTextCharFormat &f)
{
    // Only the first family is used; an empty list gives an empty name, which Tabellen::Schrift
    // maps to font 0.
    return f.fontFamilies().toStringList().value(0);
}

// Gives a colour only when the property is set and its brush has a style, so characters with the
// default colour get no \cf or \highlight.
std::optional<QColor> farbeVon(const QTextCharFormat &f, QTextFormat::Property eigenschaft)
{
    if (!f.hasProperty(eigenschaft))
        return std::nullopt;
    const QBrush pinsel = f.brushProperty(eigenschaft);
    if (pinsel.style() == Qt::NoBrush)
        return std::nullopt;
    return pinsel.color();
}

// Vertical flags are masked off. Centre is tested before justify and right, and any other value,
// including no alignment at all, is written as \ql.
QByteArray ausrichtungVon(const QTextBlockFormat &absatz)
{
    const Qt::Alignment a = absatz.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        return "\\qc";
    if (a & Qt::AlignJustify)
        return "\\qj";
    if (a & (Qt::AlignRight | Qt::AlignTrailing))
        return "\\qr";
    return "\\ql";
}

// The font and colour tables of a text document: every font and colour
// its characters use, in the order they first appear.
struct Tabellen
{
    QStringList Schriften;   // \f0 is the document's own font
    QList<QRgb> Farben;      // \cf1 is the first (\cf0 stands for "automatic")

    // Returns the font's index and adds the name on first use. An empty name, or the document font
    // that TextdokumentAlsRtf puts at index 0, maps to \f0.
    int Schrift(const QString &name)
    {
        if (name.isEmpty())
            return 0;
        const qsizetype i = Schriften.indexOf(name);
        if (i >= 0)
            return int(i);
        Schriften << name;
        return int(Schriften.size() - 1);
    }
    // Alpha is forced opaque, so colours that differ only in transparency share one entry. Indices
    // start at 1 because \cf0 means automatic: red gives 1, blue gives 2, red again gives 1.
    int Farbe(const QColor &farbe)
    {
        const QRgb rgb = farbe.rgb() | 0xff000000u;
        const qsizetype i = Farben.indexOf(rgb);
        if (i >= 0)
            return int(i + 1);
        Farben << rgb;
        return int(Farben.size());
    }
};

} // namespace

// The body is built first because the font and colour tables are complete only after every
// fragment has been seen; the header is assembled afterwards. Each block starts with \pard, and
// each fragment is its own group, so its formatting ends with it.
QByteArray TextdokumentAlsRtf(const QTextDocument &dokument, const QString &schrift, int punkt)
{
    const int standard = qBound(1, punkt, 1000);
    Tabellen tabellen;
    tabellen.Schriften << schrift;
    QByteArray koerper;
    for (QTextBlock block = dokument.begin(); block.isValid(); block = block.next()) {
        koerper += "\\pard" + ausrichtungVon(block.blockFormat()) + ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment stueck = it.fragment();
            if (!stueck.isValid())
                continue;
            const QTextCharFormat f = stueck.charFormat();
            const double groesse = f.fontPointSize();
            // The fragment's own size, rounded, is used when set; otherwise the default. The value
            // is clamped and doubled, so 10.6 pt gives \fs22.
            koerper += "{\\f" + QByteArray::number(tabellen.Schrift(schriftVon(f))) + "\\fs"
                + QByteArray::number(qBound(1, groesse > 0 ? qRound(groesse) : standard, 1000) * 2);
            if (const auto farbe = farbeVon(f, QTextFormat::ForegroundBrush))
                koerper += "\\cf" + QByteArray::number(tabellen.Farbe(*farbe));
            if (const auto hinten = farbeVon(f, QTextFormat::BackgroundBrush))
                koerper += "\\highlight" + QByteArray::number(tabellen.Farbe(*hinten));
            // Weights from DemiBold up count as bold.
            if (f.fontWeight() >= QFont::DemiBold)
                koerper += "\\b";
            if (f.fontItalic())
                koerper += "\\i";
            if (f.fontUnderline())
                koerper += "\\ul";
            if (f.fontStrikeOut())
                koerper += "\\strike";
            if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                koerper += "\\super";
            else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
                koerper += "\\sub";
            koerper += ' ';
            const QString text = stueck.text();
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar c = text.at(i);
                // A line separator inside a block becomes \line, a break within the paragraph.
                if (c == QChar::LineSeparator) {
                    koerper += "\\line ";
                } else if (c == QChar::ObjectReplacementCharacter) {
                    // a picture pasted into the text is not written
                } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                    zeichenAnhaengen(koerper, c);
                    zeichenAnhaengen(koerper, text.at(++i));
                } else {
                    zeichenAnhaengen(koerper, c);
                }
            }
            koerper += '}';
        }
        // Every block, the last one included, ends with \par, so reading the result back gives one
        // paragraph per block.
        koerper += "\\par\r\n";
    }

    // The header is built only after the body, and the table lists the fonts in the order they
    // were given indices.
    QByteArray aus = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (qsizetype i = 0; i < tabellen.Schriften.size(); ++i) {
        aus += "{\\f" + QByteArray::number(i) + "\\fnil ";
        textAnhaengen(aus, tabellen.Schriften[i]);
        aus += ";}";
    }
    // The ';' right after \colortbl makes entry 0 the automatic colour, which matches the 1-based
    // indices that Farbe hands out.
    aus += "}\r\n{\\colortbl;";
    for (const QRgb farbe : tabellen.Farben)
        aus += "\\red" + QByteArray::number(qRed(farbe)) + "\\green" + QByteArray::number(qGreen(farbe)) + "\\blue"
            + QByteArray::number(qBlue(farbe)) + ';';
    // \plain\f0 with the default size comes before the body, so a fragment without its own font or
    // size falls back to these.
    aus += "}\\uc1\r\n\\plain\\f0\\fs" + QByteArray::number(standard * 2) + "\r\n" + koerper + "}";
    return aus;
}

bool IstRtf(const QByteArray &bytes)
{
    // Checks only the prefix, and case-sensitively; leading whitespace or a byte order mark makes
    // the test fail.
    return bytes.startsWith("{\\rtf");
}

// Decodes the whole buffer as UTF-8. Any invalid sequence makes the whole buffer be read as
// Windows-1252 instead. A byte order mark is removed only in the UTF-8 case.
QString TextAusBytes(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text.startsWith(QChar(0xfeff)) ? text.mid(1) : text;
    return AusWindows1252(bytes);
}

// --- protocols -----------------------------------------------------------

bool IstProtokollTitel(const QString &zeile)
{
    // The title marker is matched as a prefix, ignoring case.
    return zeile.startsWith(QLatin1String(kTitelMarke), Qt::CaseInsensitive);
}

// CR, LF and CR LF each end a line. Empty lines between breaks are kept, a final break adds no
// empty line, and text with no final break still gives its last line: "a\r\n\r\nb\n" gives "a", ""
// and "b", and "" gives none.
QStringList ProtokollZeilen(const QString &text)
{
    QStringList zeilen;
    QString zeile;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            zeilen << zeile;
            zeile.clear();
        } else {
            zeile += c;
        }
    }
    if (!zeile.isEmpty())
        zeilen << zeile;
    return zeilen;
}

// Writes one paragraph per line, with a left tab stop given in twips (points times 20). A title
// loses its marker, is written bold, and is followed by an empty paragraph in the spacer size;
// then the body size is set again. ProtokollAusRtf looks for that spacer.
QByteArray ProtokollAlsRtf(const QString &protokoll, const QString &schrift)
{
    // This is only the body-size control word, reused after each spacer paragraph.
    const QByteArray koerper = "\\fs" + QByteArray::number(kProtokollPunkt * 2);
    QByteArray aus = rtfKopf(schrift) + "\r\n\\pard\\tx" + QByteArray::number(kProtokollTabPunkt * 20) + "\\plain\\f0"
        + koerper + ' ';
    const int marke = int(qstrlen(kTitelMarke));
    for (const QString &zeile : ProtokollZeilen(protokoll)) {
        if (IstProtokollTitel(zeile)) {
            aus += "\\b ";
            textAnhaengen(aus, zeile.mid(marke));
            aus += "\\b0\\par\r\n\\fs" + QByteArray::number(kProtokollAbstandPunkt * 2) + "\\par\r\n" + koerper + ' ';
        } else {
            textAnhaengen(aus, zeile);
            aus += "\\par\r\n";
        }
    }
    aus += "}";
    return aus;
}

// A point is 1/72 inch, so a stop of 36 points is 48 pixels at 96 dpi.
double ProtokollTabstoppPixel(double dpi)
{
    return kProtokollTabPunkt * dpi / 72.0;
}

// The HTML form mirrors ProtokollAlsRtf. Each line is a zero-margin paragraph with pre-wrap, so
// tabs and runs of spaces survive. A title is bold and is followed by a &nbsp; paragraph in the
// spacer size. The font name is escaped too, because it sits inside the style attribute.
QString ProtokollAlsHtml(const QString &protokoll, const QString &schrift)
{
    const int marke = int(qstrlen(kTitelMarke));
    const QString absatz = QStringLiteral("<p style=\"margin:0px; white-space:pre-wrap;\">");
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body style=\"font-family:'")
        + htmlText(schrift) + QStringLiteral("'; font-size:") + QString::number(kProtokollPunkt)
        + QStringLiteral("pt;\">");
    for (const QString &zeile : ProtokollZeilen(protokoll)) {
        if (IstProtokollTitel(zeile)) {
            html += absatz + QStringLiteral("<b>") + htmlText(zeile.mid(marke)) + QStringLiteral("</b></p>");
            html += QStringLiteral("<p style=\"margin:0px; font-size:") + QString::number(kProtokollAbstandPunkt)
                + QStringLiteral("pt;\">&nbsp;</p>");
        } else {
            html += absatz + htmlText(zeile) + QStringLiteral("</p>");
        }
    }
    html += QStringLiteral("</body></html>");
    return html;
}

// Appends the protocol at the end of the document, or replaces its content when leeren is set. The
// tab stop is converted to pixels with dpi. Titles, spacers and lines use three character formats
// that differ only in weight or size.
void ProtokollInTextdokument(QTextDocument &dokument, const QString &protokoll, bool leeren, const QString &schrift,
                             double dpi)
{
    if (leeren)
        dokument.clear();
    QTextBlockFormat absatz;
    absatz.setTabPositions({QTextOption::Tab(ProtokollTabstoppPixel(dpi), QTextOption::LeftTab)});
    absatz.setTopMargin(0);
    absatz.setBottomMargin(0);
    QTextCharFormat text;
    text.setFontFamilies({schrift});
    text.setFontPointSize(kProtokollPunkt);
    text.setFontWeight(QFont::Normal);
    QTextCharFormat titel = text;
    titel.setFontWeight(QFont::Bold);
    QTextCharFormat abstand = text;
    abstand.setFontPointSize(kProtokollAbstandPunkt);

    QTextCursor cursor(&dokument);
    cursor.movePosition(QTextCursor::End);
    // the first line goes into the empty first block of a cleared document
    bool ersterBlock = dokument.isEmpty();
    auto block = [&](const QTextCharFormat &format) {
        if (ersterBlock) {
            cursor.setBlockFormat(absatz);
            cursor.setBlockCharFormat(format);
            ersterBlock = false;
        } else {
            cursor.insertBlock(absatz, format);
        }
    };
    const int marke = int(qstrlen(kTitelMarke));
    for (const QString &zeile : ProtokollZeilen(protokoll)) {
        if (IstProtokollTitel(zeile)) {
            block(titel);
            cursor.insertText(zeile.mid(marke), titel);
            // The spacer is an empty block in the smaller size; the next line's block follows it.
            block(abstand);
        } else {
            block(text);
            cursor.insertText(zeile, text);
        }
    }
}

// --- reading ---------------------------------------------------------------

namespace {

// A file with more than 200 open groups makes lesen fail.
constexpr int kHoechsteTiefe = 200;

// Entries beyond this limit are dropped, not reported.
constexpr int kHoechsteTabelle = 1000;      // fonts or colours of one document
constexpr int kHoechsterSchriftname = 256;

// Where the characters of a group go.
enum class Tabelle { Keine, Schriften, Farben };

struct Zustand
{
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    bool durchgestrichen = false;
    int hochTief = 0;              // 1 superscript, -1 subscript
    // 24 half points is 12 points.
    int halbPunkte = 24;
    bool groesseGesetzt = false;   // \fs was given
    int schrift = -1;              // \f, -1: the document's own
    int farbe = 0;                 // \cf, 0: automatic
    int hintergrund = 0;           // \highlight, \cb, \chcbpat; 0: none
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    int uc = 1;
    bool ueberspringen = false;    // inside a destination that holds no text
    Tabelle tabelle = Tabelle::Keine;

    // \plain: the character formatting back to the document's
    void Zeichenformat()
    {
        fett = kursiv = unterstrichen = durchgestrichen = false;
        hochTief = 0;
        halbPunkte = 24;
        groesseGesetzt = false;
        schrift = -1;
        farbe = hintergrund = 0;
    }
};

// Destinations whose content is no text of the document.
bool istZielOhneText(const QByteArray &wort)
{
    // Words are matched exactly and case-sensitively. A match sets skipping for the rest of the
    // group, so for "field" the visible result inside that group is skipped as well.
    static const char *const ziele[] = {"stylesheet", "info", "pict", "header", "footer",
                                        "headerl", "headerr", "headerf", "footerl", "footerr", "footerf", "footnote",
                                        "object", "generator", "listtable", "listoverridetable", "rsidtbl",
                                        "xmlnstbl", "themedata", "colorschememapping", "latentstyles",
                                        "datastore", "revtbl", "filetbl", "mmathPr", "pgdsctbl", "nonshppict",
                                        "fldinst", "bkmkstart", "bkmkend", "field"};
    for (const char *z : ziele)
        if (wort == z)
            return true;
    return false;
}

// Makes a single pass over the bytes: m_pos is the read position and m_z the current group's
// state, and the paragraphs collect in m_absaetze.
class RtfLeser
{
public:
    // With a cursor the text also goes into its document, with the fonts,
    // sizes, colours and styles of its characters and the alignment of its
    // paragraphs.
    explicit RtfLeser(const QByteArray &rtf, QTextCursor *cursor = nullptr) : m_rtf(rtf), m_cursor(cursor) {}

    // The outer '{' is pushed too, so reading stops once the outermost group closes, and bytes
    // after it are ignored. Raw line breaks are skipped, because only control words end
    // paragraphs. Other bytes are decoded one by one as Windows-1252.
    std::optional<std::vector<RtfAbsatz>> lesen()
    {
        if (!m_rtf.startsWith("{\\rtf"))
            return std::nullopt;
        std::vector<Zustand> stapel;
        while (m_pos < m_rtf.size()) {
            const char c = m_rtf[m_pos];
            if (c == '{') {
                ++m_pos;
                stapel.push_back(m_z);
                if (stapel.size() > kHoechsteTiefe)
                    return std::nullopt;
            } else if (c == '}') {
                ++m_pos;
                if (stapel.empty())
                    break;   // the end of the document
                m_z = stapel.back();
                stapel.pop_back();
                if (stapel.empty())
                    break;
            } else if (c == '\\') {
                steuerung();
            } else if (c == '\r' || c == '\n') {
                ++m_pos;
            } else {
                ++m_pos;
                zeichen(AusWindows1252(&c, 1));
            }
        }
        // Text after the last paragraph end, with no \par, still becomes a paragraph.
        if (!m_absatz.Text.isEmpty())
            absatzEnde();
        // the end of the last paragraph makes no empty block after it
        if (m_cursor)
            for (; m_offeneAbsaetze > 1; --m_offeneAbsaetze)
                m_cursor->insertBlock();
        return std::move(m_absaetze);
    }

private:
    // Drops text in skipped groups and sends table text to tabellenzeichen. Pending paragraph ends
    // are inserted as blocks only now, so the last end adds no block. m_nurFett ignores
    // whitespace, so a bold title followed by a plain space still counts as bold.
    void zeichen(const QString &text)
    {
        if (m_z.ueberspringen || text.isEmpty())
            return;
        if (m_z.tabelle != Tabelle::Keine) {
            tabellenzeichen(text);
            return;
        }
        m_absatz.Text += text;
        if (m_cursor) {
            // a paragraph's end becomes a new block once text follows it
            for (; m_offeneAbsaetze > 0; --m_offeneAbsaetze)
                m_cursor->insertBlock();
            m_cursor->insertText(text, zeichenformat());
        }
        if (!text.trimmed().isEmpty())
            m_nurFett = m_nurFett && m_z.fett;
    }

    // Weight, italic, underline and strike-out are always set, so they override whatever the
    // cursor had before. The size is set only after \fs. A colour index beyond the table, or one
    // whose entry is automatic, gives an invalid colour, and no colour is set then.
    QTextCharFormat zeichenformat() const
    {
        QTextCharFormat f;
        f.setFontWeight(m_z.fett ? QFont::Bold : QFont::Normal);
        f.setFontItalic(m_z.kursiv);
        f.setFontUnderline(m_z.unterstrichen);
        f.setFontStrikeOut(m_z.durchgestrichen);
        if (m_z.hochTief != 0)
            f.setVerticalAlignment(m_z.hochTief > 0 ? QTextCharFormat::AlignSuperScript
                                                    : QTextCharFormat::AlignSubScript);
        if (m_z.groesseGesetzt)
            f.setFontPointSize(m_z.halbPunkte / 2.0);
        // the default font of the file is the document's own
        if (m_z.schrift >= 0 && m_z.schrift != m_standardschrift) {
            const QString name = m_schriften.value(m_z.schrift);
            if (!name.isEmpty())
                f.setFontFamilies({name});
        }
        if (const QColor farbe = m_farben.value(m_z.farbe); m_z.farbe > 0 && farbe.isValid())
            f.setForeground(farbe);
        if (const QColor hinten = m_farben.value(m_z.hintergrund); m_z.hintergrund > 0 && hinten.isValid())
            f.setBackground(hinten);
        return f;
    }

    // A character of the font or colour table: a font's name ends with ';',
    // so does a colour (one without components is "automatic").
    void tabellenzeichen(const QString &text)
    {
        for (const QChar c : text) {
            if (m_z.tabelle == Tabelle::Schriften) {
                if (c == u';') {
                    if (m_schriftEintrag >= 0 && m_schriften.size() < kHoechsteTabelle)
                        m_schriften.insert(m_schriftEintrag, m_schriftname.trimmed());
                    m_schriftname.clear();
                } else if (m_schriftname.size() < kHoechsterSchriftname) {
                    m_schriftname += c;
                }
            } else if (c == u';') {
                if (m_farben.size() < kHoechsteTabelle)
                    m_farben << (m_farbteil ? QColor(m_rot, m_gruen, m_blau) : QColor());
                m_rot = m_gruen = m_blau = 0;
                m_farbteil = false;
            }
        }
    }

    // Ignored in skipped groups and in tables. The alignment goes onto the cursor's block only
    // when no ends are pending, because only then is that block this paragraph's. HalbPunkte is
    // the size in effect at the paragraph's end.
    void absatzEnde()
    {
        if (m_z.ueberspringen || m_z.tabelle != Tabelle::Keine)
            return;
        // the paragraph's alignment, once its block is the cursor's
        if (m_cursor && m_offeneAbsaetze == 0) {
            QTextBlockFormat absatz = m_cursor->blockFormat();
            absatz.setAlignment(m_z.ausrichtung);
            m_cursor->setBlockFormat(absatz);
        }
        m_absatz.Fett = m_nurFett && !m_absatz.Text.trimmed().isEmpty();
        m_absatz.HalbPunkte = m_z.halbPunkte;
        ++m_offeneAbsaetze;
        m_absaetze.push_back(m_absatz);
        m_absatz = {};
        m_nurFett = true;
    }

    // The characters a \uN is followed by for readers without Unicode.
    void ersatzUeberspringen()
    {
        for (int n = 0; n < m_z.uc && m_pos < m_rtf.size(); ++n) {
            const char c = m_rtf[m_pos];
            if (c == '{' || c == '}')
                return;
            if (c == '\\') {
                if (m_pos + 1 < m_rtf.size() && m_rtf[m_pos + 1] == '\'')
                    m_pos += 4;
                else
                    return;
            } else {
                ++m_pos;
            }
        }
        // A \'hh cut off at the end of the buffer can push m_pos past it.
        m_pos = std::min(m_pos, m_rtf.size());
    }

    // A backslash followed by a non-letter is a control symbol. Otherwise the word takes up to 32
    // letters and an optional '-' with digits, and one space after it is consumed: "\fs24 x" gives
    // fs and 24 and leaves "x". Unknown words are ignored.
    void steuerung()
    {
        ++m_pos;   // the backslash
        if (m_pos >= m_rtf.size())
            return;
        const char c = m_rtf[m_pos];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            switch (c) {
            case '\\':
            case '{':
            case '}': zeichen(QString(QChar(char16_t(c)))); break;
            case '~': zeichen(QString(QChar(0xa0))); break;
            case '_': zeichen(QStringLiteral("-")); break;
            // \* skips the rest of the group, even when the word that follows is known.
            case '*': m_z.ueberspringen = true; break;
            case '\r':
            // A backslash before a raw line break ends the paragraph like \par.
            case '\n': absatzEnde(); break;
            case '\'': {
                bool ok = false;
                // If the two characters are not hex, no character is produced, but both are still
                // consumed.
                const int wert = m_rtf.mid(m_pos, 2).toInt(&ok, 16);
                m_pos = std::min(m_pos + 2, m_rtf.size());
                if (ok) {
                    const char b = char(wert);
                    zeichen(AusWindows1252(&b, 1));
                }
                break;
            }
            default: break;
            }
            return;
        }
        const qsizetype anfang = m_pos;
        while (m_pos < m_rtf.size() && std::isalpha(static_cast<unsigned char>(m_rtf[m_pos])) && m_pos - anfang < 32)
            ++m_pos;
        const QByteArray wort = m_rtf.mid(anfang, m_pos - anfang);
        bool hatZahl = false;
        long long zahl = 0;
        const qsizetype zahlAnfang = m_pos;
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == '-')
            ++m_pos;
        // At most 11 characters, sign included, so the value fits in a long long; the checks below
        // reject anything out of range.
        while (m_pos < m_rtf.size() && std::isdigit(static_cast<unsigned char>(m_rtf[m_pos])) && m_pos - zahlAnfang < 11)
            ++m_pos;
        if (m_pos > zahlAnfang) {
            zahl = m_rtf.mid(zahlAnfang, m_pos - zahlAnfang).toLongLong(&hatZahl);
        }
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == ' ')
            ++m_pos;

        // \line, \sect and \page all end a paragraph here, although the writer uses \line only
        // within a block.
        if (wort == "par" || wort == "line" || wort == "sect" || wort == "page") {
            absatzEnde();
        } else if (wort == "tab") {
            zeichen(QStringLiteral("\t"));
        } else if (wort == "b") {
            // "\b" and "\b1" turn bold on, and "\b0" turns it off.
            m_z.fett = !hatZahl || zahl != 0;
        } else if (wort == "i") {
            m_z.kursiv = !hatZahl || zahl != 0;
        } else if (wort == "ul") {
            m_z.unterstrichen = !hatZahl || zahl != 0;
        } else if (wort == "ulnone") {
            m_z.unterstrichen = false;
        } else if (wort == "strike") {
            m_z.durchgestrichen = !hatZahl || zahl != 0;
        } else if (wort == "super") {
            m_z.hochTief = 1;
        } else if (wort == "sub") {
            m_z.hochTief = -1;
        } else if (wort == "nosupersub") {
            m_z.hochTief = 0;
        } else if (wort == "plain") {
            m_z.Zeichenformat();
        } else if (wort == "pard") {
            m_z.ausrichtung = Qt::AlignLeft;
        } else if (wort == "ql" || wort == "qc" || wort == "qr" || wort == "qj") {
            m_z.ausrichtung = wort == "qc" ? Qt::AlignHCenter
                              : wort == "qr" ? Qt::AlignRight
                              : wort == "qj" ? Qt::AlignJustify
                                             : Qt::AlignLeft;
        } else if (wort == "fs") {
            if (hatZahl && zahl > 0 && zahl < 10000) {
                m_z.halbPunkte = int(zahl);
                m_z.groesseGesetzt = true;
            }
        } else if (wort == "fonttbl") {
            m_z.tabelle = Tabelle::Schriften;
        } else if (wort == "colortbl") {
            m_z.tabelle = Tabelle::Farben;
        } else if (wort == "f") {
            // Inside the font table, \f starts a new entry; anywhere else it selects the font.
            if (hatZahl && zahl >= 0 && zahl < 100000) {
                if (m_z.tabelle == Tabelle::Schriften) {
                    m_schriftEintrag = int(zahl);
                    m_schriftname.clear();
                } else {
                    m_z.schrift = int(zahl);
                }
            }
        } else if (wort == "deff") {
            if (hatZahl && zahl >= 0 && zahl < 100000)
                m_standardschrift = int(zahl);
        } else if (wort == "red" || wort == "green" || wort == "blue") {
            if (m_z.tabelle == Tabelle::Farben && hatZahl) {
                const int wert = int(std::clamp<long long>(zahl, 0, 255));
                (wort == "red" ? m_rot : wort == "green" ? m_gruen : m_blau) = wert;
                m_farbteil = true;
            }
        } else if (wort == "cf") {
            if (hatZahl && zahl >= 0 && zahl < kHoechsteTabelle)
                m_z.farbe = int(zahl);
        } else if (wort == "highlight" || wort == "cb" || wort == "chcbpat") {
            if (hatZahl && zahl >= 0 && zahl < kHoechsteTabelle)
                m_z.hintergrund = int(zahl);
        } else if (wort == "uc") {
            if (hatZahl && zahl >= 0 && zahl < 10)
                m_z.uc = int(zahl);
        } else if (wort == "u") {
            if (hatZahl) {
                // A negative N is taken modulo 65536: -10179 gives 0xD83D, undoing the writer's
                // signed form. Each half of a surrogate pair arrives separately, and the halves
                // join up in the text.
                const int wert = int(zahl < 0 ? zahl + 65536 : zahl);
                if (wert >= 0 && wert <= 0xffff)
                    zeichen(QString(QChar(char16_t(wert))));
                ersatzUeberspringen();
            }
        } else if (wort == "emdash") {
            zeichen(QString(QChar(0x2014)));
        } else if (wort == "endash") {
            zeichen(QString(QChar(0x2013)));
        } else if (wort == "lquote") {
            zeichen(QString(QChar(0x2018)));
        } else if (wort == "rquote") {
            zeichen(QString(QChar(0x2019)));
        } else if (wort == "ldblquote") {
            zeichen(QString(QChar(0x201c)));
        } else if (wort == "rdblquote") {
            zeichen(QString(QChar(0x201d)));
        } else if (wort == "bullet") {
            zeichen(QString(QChar(0x2022)));
        } else if (istZielOhneText(wort)) {
            m_z.ueberspringen = true;
        }
    }

    // A reference: the bytes must outlive the reader, which each caller in this file uses only
    // within its own call.
    const QByteArray &m_rtf;
    QTextCursor *m_cursor = nullptr;
    // Paragraph ends already read but not yet inserted as blocks into the cursor's document.
    int m_offeneAbsaetze = 0;
    qsizetype m_pos = 0;
    Zustand m_z;
    QHash<int, QString> m_schriften;   // the font table
    int m_standardschrift = 0;         // \deff
    // Is -1 until a \f appears in the table; names before that are not stored.
    int m_schriftEintrag = -1;
    QString m_schriftname;
    QList<QColor> m_farben;            // the colour table; its first entry is "automatic"
    int m_rot = 0, m_gruen = 0, m_blau = 0;
    bool m_farbteil = false;
    RtfAbsatz m_absatz;
    bool m_nurFett = true;
    std::vector<RtfAbsatz> m_absaetze;
};

} // namespace

// Gives the paragraphs only, with no document, or nullopt when the data does not start with
// "{\rtf" or is nested too deeply.
std::optional<std::vector<RtfAbsatz>> RtfAbsaetze(const QByteArray &rtf)
{
    return RtfLeser(rtf).lesen();
}

// The data is parsed into a scratch document first, so a failed parse leaves the target untouched.
// The replacement happens in one edit block, so undo takes back the whole change at once.
bool RtfInTextdokument(QTextDocument &dokument, const QByteArray &rtf)
{
    if (!IstRtf(rtf))
        return false;
    QTextDocument neu;
    QTextCursor cursor(&neu);
    if (!RtfLeser(rtf, &cursor).lesen())
        return false;
    // the document keeps its default font and settings; only the text is new
    QTextCursor ziel(&dokument);
    ziel.select(QTextCursor::Document);
    ziel.beginEditBlock();
    ziel.removeSelectedText();
    ziel.insertFragment(QTextDocumentFragment(&neu));
    ziel.endEditBlock();
    return true;
}

// Every paragraph, the last one included, is followed by CR LF.
std::optional<QString> TextAusRtf(const QByteArray &rtf)
{
    const auto absaetze = RtfAbsaetze(rtf);
    if (!absaetze)
        return std::nullopt;
    QString text;
    for (const RtfAbsatz &a : *absaetze)
        text += a.Text + QStringLiteral("\r\n");
    return text;
}

// Reverses ProtokollAlsRtf. A paragraph is a title when the next paragraph is an empty spacer no
// larger than the spacer size, which is then consumed, or when all of its text is bold. Paragraphs
// bold "Kopf", small "" and "Zeile" give the marker plus "Kopf", then "Zeile".
std::optional<QString> ProtokollAusRtf(const QByteArray &rtf)
{
    const auto absaetze = RtfAbsaetze(rtf);
    if (!absaetze)
        return std::nullopt;
    const std::vector<RtfAbsatz> &a = *absaetze;
    auto abstand = [&](size_t i) {
        return i < a.size() && a[i].Text.isEmpty() && a[i].HalbPunkte <= kProtokollAbstandPunkt * 2;
    };
    QString text;
    for (size_t i = 0; i < a.size(); ++i) {
        if (abstand(i + 1) || a[i].Fett) {
            text += QLatin1String(kTitelMarke) + a[i].Text + QStringLiteral("\r\n");
            if (abstand(i + 1))
                ++i;
        } else {
            text += a[i].Text + QStringLiteral("\r\n");
        }
    }
    return text;
}

} // namespace kalumo

/*
 * Lays out one paragraph of the document's marked-up text and may also draw it. Words wrap at the
 * right edge, and tags switch bold, italic and underline, draw a rule, jump to a tab position or
 * right-align a field. TextFlow builds one Satz per call, and it scans the paragraph once,
 * measuring with widths that the TextFlowUmgebung caches per font. In fmCloze and fmFindWords,
 * gaps "<<…>>" and tokens "[[…]]" create or move their document objects; printed pages show them
 * as lines and red answers. The returned y is where the next paragraph starts.
 */
#include "learnview/TextFlow.h"

#include "learnview/Zeichenhilfen.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kalumo {

Zeichenmasse::Zeichenmasse(const QFont &schrift)
    : m_schrift(schrift)
{
    // A width of -1 in the Latin-1 array means "not measured yet". The line height and ascent are
    // whole pixels from QFontMetrics.
    std::fill(std::begin(m_latin), std::end(m_latin), -1.0);
    // the height of a line of text, as the renderer measures card text
    const QFontMetrics fm(m_schrift);
    m_hoehe = fm.height();
    m_oberlaenge = fm.ascent();
}

double Zeichenmasse::Breite(QChar c)
{
    // Each character is measured once per font. QFontMetricsF keeps the widths fractional, and a
    // text's width is the sum of its characters' widths.
    const char16_t u = c.unicode();
    if (u < 256) {
        double &w = m_latin[u];
        if (w < 0)
            w = QFontMetricsF(m_schrift).horizontalAdvance(c);
        return w;
    }
    auto it = m_rest.find(u);
    if (it == m_rest.end())
        it = m_rest.emplace(u, QFontMetricsF(m_schrift).horizontalAdvance(c)).first;
    return it->second;
}

double Zeichenmasse::Breite(QStringView text)
{
    double w = 0;
    for (QChar c : text)
        w += Breite(c);
    return w;
}

TextFlowUmgebung::TextFlowUmgebung() = default;
TextFlowUmgebung::~TextFlowUmgebung() = default;

Zeichenmasse &TextFlowUmgebung::Masse(const QFont &schrift)
{
    // The key mixes pixel size, point size, the three style bits and the family's hash. Different
    // fonts can share a key, so the stored font is compared and an entry that does not match is
    // rebuilt for the new font.
    const std::uint64_t schluessel = (std::uint64_t(std::max(0, schrift.pixelSize())) << 24)
                                     ^ (std::uint64_t(std::max(0, schrift.pointSize())) << 8)
                                     ^ (schrift.bold() ? 1u : 0u) ^ (schrift.italic() ? 2u : 0u)
                                     ^ (schrift.underline() ? 4u : 0u)
                                     ^ (std::uint64_t(qHash(schrift.family())) << 40);
    auto &eintrag = m_masse[schluessel];
    if (!eintrag || eintrag->Schrift() != schrift)
        eintrag = std::make_unique<Zeichenmasse>(schrift);
    return *eintrag;
}

namespace {

bool Beginnt(const QString &t, qsizetype pos, QLatin1String tag)
{
    return pos + tag.size() <= t.size() && QStringView(t).mid(pos, tag.size()).compare(tag, Qt::CaseInsensitive) == 0;
}

bool IstHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool IstZiffer(QChar c) { return c >= u'0' && c <= u'9'; }

enum class Tag {
    Keiner,
    FettAn, FettAus, KursivAn, KursivAus, UnterAn, UnterAus,
    LueckeAuf, TokenAuf, LueckeZu, TokenZu,
    Farbe, FarbeAus, Linie, Tab, Feld,
};

struct Treffer
{
    Tag Art = Tag::Keiner;
    int Laenge = 0;
    int Zahl = 0;
};

// The tags of the grammar in their order of checks.
Treffer TagBei(const QString &t, qsizetype pos, int modus)
{
    // Every tag begins with one of these four characters, so any other character is text at once.
    // A parameter tag must have its exact length: "<@POSX=25%>" gives Tab with length 11 and Zahl
    // 25, "<@REB=05>" gives Feld with Zahl 5, and "<@POSX=5%>" stays text.
    if (t[pos] != u'<' && t[pos] != u'>' && t[pos] != u'[' && t[pos] != u']')
        return {};
    static const struct { const char *text; Tag art; } stil[] = {
        {"<b>", Tag::FettAn}, {"</b>", Tag::FettAus}, {"<i>", Tag::KursivAn},
        {"</i>", Tag::KursivAus}, {"<u>", Tag::UnterAn}, {"</u>", Tag::UnterAus},
    };
    for (const auto &s : stil)
        if (Beginnt(t, pos, QLatin1String(s.text)))
            return {s.art, int(std::strlen(s.text)), 0};
    if (modus != fmPlain && Beginnt(t, pos, QLatin1String("<<")))
        return {Tag::LueckeAuf, 2, 0};
    if (modus == fmFindWords && Beginnt(t, pos, QLatin1String("[[")))
        return {Tag::TokenAuf, 2, 0};
    if (modus != fmPlain && Beginnt(t, pos, QLatin1String(">>")))
        return {Tag::LueckeZu, 2, 0};
    if (modus == fmFindWords && Beginnt(t, pos, QLatin1String("]]")))
        return {Tag::TokenZu, 2, 0};
    // The six characters after "<@COL=" must be hex digits and the thirteenth a '>'. The colour
    // value itself is not kept in the Treffer.
    if (Beginnt(t, pos, QLatin1String("<@COL=")) && pos + 13 <= t.size() && t[pos + 12] == u'>') {
        bool hex = true;
        for (int i = 6; i < 12; ++i)
            hex = hex && IstHex(t[pos + i]);
        if (hex)
            return {Tag::Farbe, 13, 0};
    }
    if (Beginnt(t, pos, QLatin1String("</@COL>")))
        return {Tag::FarbeAus, 7, 0};
    if (Beginnt(t, pos, QLatin1String("<@LINIE>")))
        return {Tag::Linie, 8, 0};
    if (Beginnt(t, pos, QLatin1String("<@POSX=")) && pos + 11 <= t.size() && IstZiffer(t[pos + 7])
        && IstZiffer(t[pos + 8]) && t[pos + 9] == u'%' && t[pos + 10] == u'>')
        return {Tag::Tab, 11, (t[pos + 7].unicode() - u'0') * 10 + (t[pos + 8].unicode() - u'0')};
    if (Beginnt(t, pos, QLatin1String("<@REB=")) && pos + 9 <= t.size() && IstZiffer(t[pos + 6])
        && IstZiffer(t[pos + 7]) && t[pos + 8] == u'>')
        return {Tag::Feld, 9, (t[pos + 6].unicode() - u'0') * 10 + (t[pos + 7].unicode() - u'0')};
    return {};
}

// Tags that change only how the text looks, not where it goes.
bool IstStilOderFarbe(Tag t)
{
    switch (t) {
    case Tag::FettAn: case Tag::FettAus: case Tag::KursivAn: case Tag::KursivAus:
    case Tag::UnterAn: case Tag::UnterAus: case Tag::Farbe: case Tag::FarbeAus:
        return true;
    default:
        return false;
    }
}

// One paragraph being set.
class Satz
{
public:
    // When only measuring, the canvas is dropped, so every painting path checks m_canvas or
    // Sichtbar(). m_rechts is the raw page width minus the right margin.
    Satz(TextFlowUmgebung &form, QPainter *canvas, int seitenBreite, int rechterRand, bool nurMessen,
         const QColor &farbe, bool erzeugen, int modus, int schriftHoehe, int schriftGroesse, int links,
         int seitenHoehe)
        : m_form(form), m_canvas(nurMessen ? nullptr : canvas), m_seitenBreite(std::max(1, seitenBreite)),
          m_seitenHoehe(std::max(1, seitenHoehe)), m_rechts(seitenBreite - rechterRand), m_farbe(farbe),
          m_erzeugen(erzeugen), m_modus(modus), m_links(links), m_x(links)
    {
        m_grund = QFont(form.Schriftart.isEmpty() ? QStringLiteral("Arial") : form.Schriftart);
        // With kerning off, the sum of single-character widths that wrapping uses matches the
        // width drawText covers.
        m_grund.setKerning(false);
        // points at 96 dpi, so that measuring and drawing agree on every device
        if (schriftGroesse != 0)
            m_grund.setPixelSize(Runden(std::clamp(std::abs(schriftGroesse), 1, 1000) * 96.0 / 72.0));
        // A pixel height, when given, overrides the point size. schriftGroesse 14 alone gives
        // Runden(14 · 96 / 72) = Runden(18.67), that is 19 pixels.
        if (schriftHoehe != 0)
            m_grund.setPixelSize(std::clamp(std::abs(schriftHoehe), 1, 2000));
        const int h0 = Masse().Hoehe();
        // The line is 1.25 font heights, and 1.1 times that outside fmPlain: h0 = 22 gives 28,
        // then 31. The lead above the paragraph is h0 · 1.25 · 0.02 / 0.055, which is 10 pixels
        // for h0 = 22.
        m_zeilenhoehe = Runden(h0 * 1.25);
        if (modus != fmPlain)
            m_zeilenhoehe = Runden(m_zeilenhoehe * 1.1);
        m_zeilenhoehe = std::max(1, m_zeilenhoehe);
        m_vorlauf = form.OhneVorlauf ? 0 : Runden(h0 * 1.25 * 0.02 / 0.055);
        m_h0 = h0;
        // Text is painted on plain, worksheet and solution pages, and on answer pages only during
        // an exercise. In the other modes it is painted only with Ebene1Check or an exercise, and
        // never without a canvas. Gap and token marks do not depend on this flag.
        switch (modus) {
        case fmPlain: case fmWorksheet: case fmSolution: m_textZeichnen = true; break;
        case fmAnswers: m_textZeichnen = form.UebungLaeuft; break;
        default: m_textZeichnen = form.Ebene1Check || form.UebungLaeuft; break;
        }
        m_textZeichnen = m_textZeichnen && m_canvas;
        // Style bits are 1 bold, 2 italic and 4 underline. Each paragraph starts from Grundstil
        // again, because a Satz lives for one call only.
        m_stil = form.Grundstil & 7;
        m_woerterFinden = form.Dok && form.Dok->Kopf.DokTyp == dokWoerterFinden;
        // A painter without a device gets a huge raster height, so no line is cut off for
        // visibility.
        if (m_canvas)
            m_rasterHoehe = m_canvas->device() ? m_canvas->device()->height() : 1 << 24;
        // GroessteX is reset for each paragraph and afterwards holds the rightmost x this
        // paragraph reached.
        form.GroessteX = links;
    }

    int Setzen(const QString &absatz, int y)
    {
        m_y = y + m_vorlauf;
        // The added blank gives the last word a break point. letztes marks the last real
        // character, so blanks that overflow at the end stop the scan instead of wrapping.
        m_text = absatz + QLatin1Char(' ');
        const qsizetype n = m_text.size();
        qsizetype letztes = n - 1;
        while (letztes >= 0 && m_text[letztes] == u' ')
            --letztes;
        // start … pos is the pending segment not yet drawn, and segment is its width. kandidat is
        // the last blank in it, the preferred break point.
        qsizetype pos = 0, start = 0, kandidat = -1;
        double segment = 0;
        // the pending segment starts right behind a blank with only style or
        // colour tags between: that blank is its break point (" <b>Wort")
        bool hinterBlank = false;
        while (pos < n) {
            const bool drinnen = m_luecke || m_token;
            Treffer tag = TagBei(m_text, pos, m_modus);
            // a closing marker without its opening one is text
            if (!drinnen && (tag.Art == Tag::LueckeZu || tag.Art == Tag::TokenZu))
                tag = {};
            // Inside a gap or token only its own closer counts; all other tags and characters are
            // skipped without being measured.
            if (tag.Art != Tag::Keiner && (!drinnen || tag.Art == m_schliesser)) {
                if (tag.Art == Tag::LueckeAuf || tag.Art == Tag::TokenAuf) {
                    Oeffnen(tag, start, pos, kandidat);
                    pos += tag.Laenge;
                    start = pos;
                    segment = 0;
                    kandidat = -1;
                    hinterBlank = false;
                    continue;
                }
                if (tag.Art == Tag::LueckeZu || tag.Art == Tag::TokenZu) {
                    pos = Schliessen(start, pos, pos + tag.Laenge);
                    start = pos;
                    segment = 0;
                    kandidat = -1;
                    hinterBlank = false;
                    continue;
                }
                // Tells whether a blank stands right before this tag. It looks back into the
                // pending text, or, when that is empty, through the style tags already passed.
                const bool blankDavor = pos > start ? m_text[pos - 1] == u' ' : hinterBlank;
                Zeichnen(start, pos);
                pos += tag.Laenge;
                pos = Anwenden(tag, pos);
                start = pos;
                segment = 0;
                hinterBlank = blankDavor && IstStilOderFarbe(tag.Art);
                continue;
            }
            if (drinnen) {
                ++pos;
                continue;
            }
            // ordinary and unrecognised text
            const QChar c = m_text[pos];
            const double breite = Masse().Breite(c);
            if (m_x + segment + breite <= m_rechts - m_form.Reserve) {
                segment += breite;
                if (c == u' ')
                    kandidat = pos;
                ++pos;
                continue;
            }
            if (pos > letztes) // only the closing blanks are left
                break;
            // Breaks at the segment's last blank: the text before it is drawn and the scan resumes
            // at the blank, which is dropped on the new line.
            if (kandidat >= start && kandidat < pos) {
                Zeichnen(start, kandidat);
                pos = kandidat;
            } else if (((kandidat == start - 1 && kandidat >= 0) || hinterBlank) && m_x > m_links) {
                // the word began behind a blank that is already drawn: it wraps whole
                pos = start;
            } else if (pos == start && m_x <= m_links) {
                // not even one character fits: it stands alone
                segment += breite;
                ++pos;
                continue;
            } else {
                // A word longer than the line, with no blank before it, is cut where the line
                // ends.
                Zeichnen(start, pos);
            }
            NeueZeile();
            while (pos < n && m_text[pos] == u' ')
                ++pos;
            start = pos;
            segment = 0;
            kandidat = -1;
            hinterBlank = false;
        }
        // Draws what is left and closes the last line: y = 0 with a lead of 10 and one line of 31
        // returns 41.
        Zeichnen(start, std::min(n, m_text.size()));
        NeueZeile();
        return m_y;
    }

private:
    Zeichenmasse &Masse()
    {
        // The font and its cached measures are fetched again only when the style bits have changed
        // since the last call.
        if (!m_masse || m_masseStil != m_stil) {
            QFont f = m_grund;
            f.setBold(m_stil & 1);
            f.setItalic(m_stil & 2);
            f.setUnderline(m_stil & 4);
            m_masse = &m_form.Masse(f);
            m_masseStil = m_stil;
        }
        return *m_masse;
    }

    void NeueZeile()
    {
        m_form.GroessteX = std::max(m_form.GroessteX, m_x);
        m_x = m_links;
        m_y += m_zeilenhoehe;
    }

    // Only lines that overlap the raster's rows are painted. Lines outside still move x and y, so
    // the layout is the same whether drawn or not.
    bool Sichtbar() const { return m_textZeichnen && m_y < m_rasterHoehe && m_y + m_zeilenhoehe > 0; }

    void Text(const QString &text, const QColor &farbe)
    {
        m_canvas->setFont(Masse().Schrift());
        m_canvas->setPen(farbe);
        m_canvas->drawText(QPointF(m_x, m_y + Masse().Oberlaenge()), text);
    }

    // Draws the pending text [von, bis) at x and moves x on.
    void Zeichnen(qsizetype von, qsizetype bis)
    {
        if (bis <= von)
            return;
        const QStringView teil = QStringView(m_text).mid(von, bis - von);
        // Measured with the same cached widths as the fit test, and x moves on even when nothing
        // is painted.
        const double breite = Masse().Breite(teil);
        if (Sichtbar())
            Text(teil.toString(), m_farbe);
        m_x += breite;
        m_form.GroessteX = std::max(m_form.GroessteX, m_x);
    }

    bool AlsToken(Tag oeffner) const
    {
        // "[[" is always a token. "<<" counts as one in fmFindWords and in documents of type
        // dokWoerterFinden, and as a gap otherwise.
        return oeffner == Tag::TokenAuf || m_modus == fmFindWords || m_woerterFinden;
    }

    // "<<" or "[[": the pending text before the word is drawn, the word wraps
    // as a whole when its display text does not fit, then its prefix is drawn.
    void Oeffnen(const Treffer &tag, qsizetype start, qsizetype pos, qsizetype)
    {
        // The characters glued before the marker since the last blank, such as "(" in "(<<Haus>>",
        // stay with the word and move to the next line with it.
        qsizetype wort = pos;
        while (wort > start && m_text[wort - 1] != u' ')
            --wort;
        Zeichnen(start, wort);
        const QLatin1String zu(tag.Art == Tag::TokenAuf ? "]]" : ">>");
        m_token = AlsToken(tag.Art);
        m_luecke = !m_token;
        m_tokenArt = tag.Art == Tag::TokenAuf ? objWortsucheFalle : objWortsucheWort;
        m_schliesser = tag.Art == Tag::TokenAuf ? Tag::TokenZu : Tag::LueckeZu;
        // The width for the wrap check comes from looking ahead to the closer: for a token, a
        // blank plus its text; for a gap, LueckenBreite. Without a closer no wrap check is made.
        const qsizetype ende = m_text.indexOf(zu, pos + 2, Qt::CaseInsensitive);
        if (ende >= 0) {
            const QString inhalt = m_text.mid(pos + 2, ende - pos - 2);
            const double breite = m_token ? Masse().Breite(QLatin1Char(' ') + inhalt) : LueckenBreite(inhalt);
            if (m_x + breite > m_rechts && m_x > m_links)
                NeueZeile();
        }
        Zeichnen(wort, pos);
    }

    double LueckenBreite(const QString &inhalt)
    {
        // Without a document the minimum gap is 3. A gap is a blank plus the widest of its first
        // alternative, two X and the minimum count of X. With a blank of 5, an X of 12 and minimum
        // 3, "ja" (width 14) gives max(19, 29, 41) = 41.
        const int minLuecke = m_form.Dok ? std::clamp(m_form.Dok->Kopf.MinLuecke, 0, kMinLueckeMax) : 3;
        Zeichenmasse &m = Masse();
        const double blank = m.Breite(u' '), x = m.Breite(u'X');
        return std::max({blank + m.Breite(FirstAlternative(inhalt)), blank + 2 * x, blank + minLuecke * x});
    }

    // ">>" or "]]" at pos: the gap or token ends; returns where the scan goes on.
    qsizetype Schliessen(qsizetype start, qsizetype pos, qsizetype weiter)
    {
        // start lies just behind the opener here, so inhalt is the raw gap or token text with all
        // its alternatives.
        const QString inhalt = m_text.mid(start, pos - start);
        const bool token = m_token;
        m_luecke = m_token = false;
        m_schliesser = Tag::Keiner;
        // Only fmCloze and fmFindWords place document objects. The other modes paint the printed
        // form: tokens are underlined in red on answer and solution pages and written in black on
        // worksheets and solutions.
        const bool bildschirm = m_modus == fmCloze || m_modus == fmFindWords;
        double w = 0;
        if (token) {
            w = Masse().Breite(inhalt);
            if (bildschirm) {
                ObjektSetzen(m_tokenArt, inhalt, QString(), w, 4.0 * m_seitenHoehe / 1100.0);
            } else if (m_canvas) {
                if (m_modus == fmAnswers || m_modus == fmSolution) {
                    m_canvas->save();
                    m_canvas->setPen(QPen(QColor(255, 0, 0), 2));
                    m_canvas->drawLine(QPointF(m_x, m_y + m_h0), QPointF(m_x + w, m_y + m_h0));
                    m_canvas->restore();
                }
                if (m_modus == fmWorksheet || m_modus == fmSolution)
                    Text(inhalt, Qt::black);
            }
        } else {
            w = LueckenBreite(inhalt);
            if (bildschirm) {
                ObjektSetzen(objAbfrageLuecke, FirstAlternative(inhalt),
                             QLatin1Char('|') + inhalt + QLatin1Char('|'), w, 4.0);
            } else {
                // Printed gaps are scaled by Kastengroesse percent, clamped to 30 … 200. A width
                // of 41 at 150 % grows by Runden(20.5).
                const int p = std::clamp(m_form.Kastengroesse, 30, 200);
                w += Runden(w * (p - 100) / 100.0);
                if (m_canvas) {
                    if (m_modus == fmWorksheet || m_modus == fmSolution) {
                        m_canvas->save();
                        m_canvas->setPen(QPen(Qt::black, 1));
                        m_canvas->drawLine(QPointF(m_x, m_y + m_h0), QPointF(m_x + w, m_y + m_h0));
                        m_canvas->restore();
                    }
                    if (m_modus == fmAnswers || m_modus == fmSolution)
                        Text(QLatin1Char(' ') + FirstAlternative(inhalt), QColor(255, 0, 0));
                }
            }
        }
        m_x += w;
        m_form.GroessteX = std::max(m_form.GroessteX, m_x);
        // punctuation glued to the gap stays on its line
        qsizetype q = weiter;
        // No fit test is made for these characters, and the scan goes on behind the last one.
        while (q < m_text.size() && m_text[q] != u' ' && TagBei(m_text, q, m_modus).Art == Tag::Keiner)
            ++q;
        Zeichnen(weiter, q);
        return q;
    }

    void ObjektSetzen(int typ, const QString &cap, const QString &kennung, double w, double abstand)
    {
        if (!m_form.Dok)
            return;
        Dokument &dok = *m_form.Dok;
        // The anchor is the gap's centre and a point below the line (line top + font height +
        // abstand), both as fractions of the page. For a token, abstand is 4/1100 of the page
        // height.
        const double kx = (m_x + w / 2.0) / m_seitenBreite;
        const double ky = (m_y + m_h0 + abstand) / m_seitenHoehe;
        if (m_erzeugen) {
            // Generating appends a new object on the texts-and-images layer, and a gap's BildKenn
            // keeps "|all alternatives|".
            const int i = ObjektHinzufuegen(dok, typ, ebeneTexteUndBilder, cap, 0, 2, kx, ky, 0);
            ObjDataTyp &o = dok.Objekte[size_t(i)];
            o.BildKenn = kennung;
            o.TAusr = typ == objAbfrageLuecke ? 0 : 1;
            o.Sline = 0;
            o.ZIndex = 0;
            o.Generiert = true;
            return;
        }
        // Otherwise existing objects are matched by order. From form.Objektindex, the next gap (or
        // any IstWortsucheElement kind for a token) is moved and the index steps past it, so the
        // n-th marker moves the n-th matching object. When none is left, the index stops at the
        // object count.
        auto passt = [typ](int t) { return typ == objAbfrageLuecke ? t == objAbfrageLuecke : IstWortsucheElement(t); };
        const int anzahl = int(dok.Objekte.size());
        int i = std::max(0, m_form.Objektindex);
        while (i < anzahl && !passt(dok.Objekte[size_t(i)].Typ))
            ++i;
        if (i >= anzahl) {
            m_form.Objektindex = anzahl;
            return;
        }
        ObjDataTyp &o = dok.Objekte[size_t(i)];
        o.Kx = o.Sx = kx;
        o.Ky = o.Sy = ky;
        m_form.Objektindex = i + 1;
    }

    // Applies a tag other than a gap or token; returns where the scan goes on.
    qsizetype Anwenden(const Treffer &tag, qsizetype pos)
    {
        switch (tag.Art) {
        case Tag::FettAn: m_stil |= 1; break;
        case Tag::FettAus: m_stil &= ~1; break;
        case Tag::KursivAn: m_stil |= 2; break;
        case Tag::KursivAus: m_stil &= ~2; break;
        case Tag::UnterAn: m_stil |= 4; break;
        case Tag::UnterAus: m_stil &= ~4; break;
        // The rule runs from x to the page's right edge at mid-line height. x jumps to that edge,
        // so the next character fails the fit test and starts a new line.
        case Tag::Linie: {
            if (Sichtbar()) {
                const int ly = m_y + m_zeilenhoehe / 2 - 1;
                m_canvas->save();
                m_canvas->setRenderHint(QPainter::Antialiasing, false);
                m_canvas->setPen(QPen(m_farbe, 1));
                m_canvas->drawLine(QPointF(m_x, ly), QPointF(m_seitenBreite, ly));
                m_canvas->restore();
            }
            m_x = m_seitenBreite;
            break;
        }
        case Tag::Tab:
            // Sets x to a percentage of the page width: 25 % of 800 gives 200. This may also lie
            // left of the current x.
            m_x = Runden(tag.Zahl / 100.0 * m_seitenBreite);
            break;
        case Tag::Feld: {
            // Takes the next Zahl characters, whatever they are, and right-aligns them in Zahl
            // widths of '0'. For "<@REB=04>12.5", with digits of 10 and '.' of 5, x moves on by 40
            // − 35 = 5 before drawing.
            const qsizetype bis = std::min(m_text.size(), pos + tag.Zahl);
            const double f = Masse().Breite(QStringView(m_text).mid(pos, bis - pos));
            m_x += tag.Zahl * Masse().Breite(u'0') - f;
            Zeichnen(pos, bis);
            return bis;
        }
        // Colour tags end up here: they are consumed and change neither colour, style nor
        // position.
        default:
            break;
        }
        return pos;
    }

    TextFlowUmgebung &m_form;
    QPainter *m_canvas;
    int m_seitenBreite, m_seitenHoehe, m_rechts;
    QColor m_farbe;
    bool m_erzeugen;
    int m_modus;
    int m_links;
    double m_x;
    int m_y = 0;
    QString m_text;
    QFont m_grund;
    int m_stil = 0;
    Zeichenmasse *m_masse = nullptr;
    int m_masseStil = -1;
    int m_zeilenhoehe = 1, m_vorlauf = 0, m_h0 = 1;
    bool m_textZeichnen = false;
    bool m_woerterFinden = false;
    int m_rasterHoehe = 0;
    bool m_luecke = false, m_token = false;
    int m_tokenArt = objWortsucheWort;
    Tag m_schliesser = Tag::Keiner;
};

} // namespace

int TextFlow(TextFlowUmgebung &form, QPainter *canvas, int seitenBreite, int rechterRand, bool nurMessen,
             const QColor &farbe, bool erzeugen, int flowMode, int schriftHoehe, int schriftGroesse,
             const QString &absatz, int y, int links, int seitenHoehe)
{
    // One Satz per call, so gap and token state and the style bits never carry over into the next
    // paragraph.
    Satz satz(form, canvas, seitenBreite, rechterRand, nurMessen, farbe, erzeugen, flowMode, schriftHoehe,
              schriftGroesse, links, seitenHoehe);
    return satz.Setzen(absatz, y);
}

QString StripStyleTags(const QString &text)
{
    QString ergebnis;
    ergebnis.reserve(text.size());
    static const QLatin1String tags[] = {QLatin1String("<b>"), QLatin1String("</b>"), QLatin1String("<i>"),
                                         QLatin1String("</i>"), QLatin1String("<u>"), QLatin1String("</u>")};
    // Removes only the bold, italic and underline tags, in any letter case; all other markup
    // stays.
    for (qsizetype i = 0; i < text.size();) {
        bool weg = false;
        for (const QLatin1String &t : tags)
            if (Beginnt(text, i, t)) {
                i += t.size();
                weg = true;
                break;
            }
        if (!weg)
            ergebnis += text[i++];
    }
    return ergebnis;
}

QString FirstAlternative(const QString &lueckentext)
{
    // "Haus|Heim" gives "Haus"; text without '|' is returned whole.
    const qsizetype bar = lueckentext.indexOf(QLatin1Char('|'));
    return bar < 0 ? lueckentext : lueckentext.left(bar);
}

int InfotextSetzen(QImage &raster, const QString &text, const QString &schriftart)
{
    TextFlowUmgebung form;
    form.Schriftart = schriftart;
    QPainter p;
    // A null raster, or a painter that cannot begin, makes the call measure only. The painter ends
    // when it is destroyed.
    const bool zeichnen = !raster.isNull() && p.begin(&raster);
    if (zeichnen)
        p.setRenderHint(QPainter::TextAntialiasing, true);
    const int breite = std::max(1, raster.width()), hoehe = std::max(1, raster.height());
    int y = 0;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Each line is one plain paragraph in black at 14 points (19 pixels), set where the last one
    // ended; the total height is returned.
    for (const QString &zeile : t.split(QLatin1Char('\n')))
        y = TextFlow(form, zeichnen ? &p : nullptr, breite, 0, !zeichnen, Qt::black, false, fmPlain, 0, 14, zeile, y,
                     0, hoehe);
    return y;
}

int AuszeichnungBei(const QString &text, qsizetype pos)
{
    // Returns the length of the plain-mode tag at pos, or 0, so a caller can step over a whole
    // tag.
    if (pos < 0 || pos >= text.size())
        return 0;
    return TagBei(text, pos, fmPlain).Laenge;
}

bool HatAuszeichnung(const QString &text)
{
    // Every plain-mode tag begins with '<', so only those places are tested.
    for (qsizetype i = text.indexOf(QLatin1Char('<')); i >= 0; i = text.indexOf(QLatin1Char('<'), i + 1)) {
        const Treffer t = TagBei(text, i, fmPlain);
        if (t.Art != Tag::Keiner)
            return true;
    }
    return false;
}

} // namespace kalumo

#include "authoring/Lueckengeneratoren.h"

#include "authoring/Auszeichnung.h"
#include "learnview/TextFlow.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace kalumo {

namespace {

// The characters of a text as the reader sees them.
std::vector<QStringView> Zeichen(const QString &text)
{
    std::vector<QStringView> z;
    if (text.isEmpty())
        return z;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
    qsizetype von = 0;
    for (qsizetype bis = f.toNextBoundary(); bis > 0; bis = f.toNextBoundary()) {
        z.push_back(QStringView(text).mid(von, bis - von));
        von = bis;
    }
    if (von < text.size()) // never for a valid text; keeps every unit all the same
        z.push_back(QStringView(text).mid(von));
    return z;
}

bool Trenner(QStringView z)
{
    return std::all_of(z.begin(), z.end(), [](QChar c) { return c == u' ' || c == u'\r' || c == u'\n'; });
}

// The punctuation set as characters.
class Satzzeichen
{
public:
    explicit Satzzeichen(const QString &menge) : m_menge(menge)
    {
        for (QStringView z : Zeichen(m_menge))
            m_zeichen.push_back(z);
    }
    bool Enthaelt(QStringView z) const
    {
        return std::find(m_zeichen.begin(), m_zeichen.end(), z) != m_zeichen.end();
    }

private:
    QString m_menge;
    std::vector<QStringView> m_zeichen;
};

// One word split into punctuation before, core and punctuation after.
struct Wort
{
    QString Vorne, Kern, Hinten;
    int Laenge = 0; // characters of the core
    std::vector<QStringView> KernZeichen;
};

Wort Zerlegen(const std::vector<QStringView> &z, size_t von, size_t bis, const Satzzeichen &satz)
{
    Wort w;
    size_t a = von, e = bis;
    while (a < e && satz.Enthaelt(z[a]))
        w.Vorne += z[a++];
    size_t h = e;
    while (h > a && satz.Enthaelt(z[h - 1]))
        --h;
    for (size_t i = h; i < e; ++i)
        w.Hinten += z[i];
    for (size_t i = a; i < h; ++i) {
        w.Kern += z[i];
        w.KernZeichen.push_back(z[i]);
    }
    w.Laenge = int(h - a);
    return w;
}

QString Verbinden(const std::vector<QStringView> &z, size_t von, size_t bis)
{
    QString s;
    for (size_t i = von; i < bis; ++i)
        s += z[i];
    return s;
}

// Walks the words of text: separators go to the output unchanged, each word
// to wort(output, word).
template<typename F>
QString WoerterDurchlaufen(const QString &text, const QString &satzzeichen, F wort)
{
    const std::vector<QStringView> z = Zeichen(text);
    const Satzzeichen satz(satzzeichen);
    QString aus;
    aus.reserve(text.size() + text.size() / 4);
    size_t i = 0;
    while (i < z.size()) {
        if (Trenner(z[i])) {
            aus += z[i++];
            continue;
        }
        size_t e = i;
        while (e < z.size() && !Trenner(z[e]))
            ++e;
        const Wort w = Zerlegen(z, i, e, satz);
        if (w.Laenge == 0)
            aus += w.Vorne + w.Hinten;
        else
            wort(aus, w);
        i = e;
    }
    return aus;
}

// One word between separators that may hold tags of the label markup
// ("<b>Tiere", "<@LINIE>"): the tags stay as they are, never part of a
// spot, and each stretch of text between them becomes one spot.
QString WortMitAuszeichnung(const QString &wort, const Satzzeichen &satz)
{
    QString aus;
    auto stueck = [&](const QString &t) {
        if (t.isEmpty())
            return;
        const std::vector<QStringView> z = Zeichen(t);
        const Wort w = Zerlegen(z, 0, z.size(), satz);
        if (w.Laenge == 0)
            aus += t;
        else
            aus += w.Vorne + QLatin1String(kTokenAuf) + w.Kern + QLatin1String(kTokenZu) + w.Hinten;
    };
    qsizetype von = 0, i = 0;
    while (i < wort.size()) {
        const int tag = AuszeichnungBei(wort, i);
        if (tag == 0) {
            ++i;
            continue;
        }
        stueck(wort.mid(von, i - von));
        aus += wort.mid(i, tag);
        i += tag;
        von = i;
    }
    stueck(wort.mid(von));
    return aus;
}

QString Luecke(const QString &innen)
{
    return QLatin1String(kLueckeAuf) + innen + QLatin1String(kLueckeZu);
}

// A gap with alternative spellings that was dissolved: where its first
// spelling stands in the text without marks, and its whole inner text.
struct Alternativen
{
    qsizetype Von, Bis;
    QString Innen;
};

// The text without the marks auf and zu. With alternativenVerwerfen (gaps of
// a cloze text) a gap leaves only its first spelling; the gaps that had
// alternatives go to alternativen when it is given.
QString MarkenOhne(const QString &text, const QString &auf, const QString &zu, bool alternativenVerwerfen,
                   std::vector<Alternativen> *alternativen = nullptr)
{
    QString aus;
    aus.reserve(text.size());
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (QStringView(text).mid(i).startsWith(auf)) {
            i += auf.size();
            const qsizetype ende = text.indexOf(zu, i);
            if (alternativenVerwerfen && ende >= 0) {
                // the gap's first spelling only
                const qsizetype strich = text.indexOf(QLatin1Char('|'), i);
                const bool mitAlternativen = strich >= 0 && strich < ende;
                QString innen = text.mid(i, (mitAlternativen ? strich : ende) - i);
                innen.remove(auf);
                if (mitAlternativen && alternativen) {
                    QString alle = text.mid(i, ende - i);
                    alle.remove(auf);
                    alternativen->push_back({aus.size(), aus.size() + innen.size(), alle});
                }
                aus += innen;
                i = ende + zu.size();
            }
            continue;
        }
        if (QStringView(text).mid(i).startsWith(zu)) {
            i += zu.size();
            continue;
        }
        aus += text[i++];
    }
    return aus;
}

// A range with its gaps dissolved (first spellings only), and for each gap
// that had alternative spellings where its first spelling now stands and
// its whole inner text: a gap the generator sets on exactly that spot again
// keeps its alternatives ("<<vier|Vier|4>>" stays), only a gap that goes
// loses them.
class AufgeloesterBereich
{
public:
    explicit AufgeloesterBereich(const QString &text)
        : Text(MarkenOhne(text, QLatin1String(kLueckeAuf), QLatin1String(kLueckeZu), true, &m_luecken))
    {
    }

    // The gap over [von, bis) of Text: with its alternatives when a gap
    // with alternatives stood exactly there.
    QString Luecke(qsizetype von, qsizetype bis) const
    {
        for (const Alternativen &a : m_luecken)
            if (a.Von == von && a.Bis == bis)
                return kalumo::Luecke(a.Innen);
        return kalumo::Luecke(Text.mid(von, bis - von));
    }
    // The gap over the characters [a, b) of a word's core; basis is where
    // the walked text starts in Text.
    QString Luecke(const Wort &w, size_t a, size_t b, const QChar *anfang, qsizetype basis) const
    {
        if (a >= b)
            return kalumo::Luecke(QString());
        const qsizetype von = basis + (w.KernZeichen[a].data() - anfang);
        const qsizetype bis = basis + (w.KernZeichen[b - 1].data() + w.KernZeichen[b - 1].size() - anfang);
        return Luecke(von, bis);
    }

private:
    std::vector<Alternativen> m_luecken; // before Text, which is made with it

public:
    const QString Text;
};

} // namespace

QString MarkierungSetzen(const QString &auswahl, const QString &auf, const QString &zu)
{
    return Auszeichnen(auswahl, auf, zu);
}

QString LueckeSetzen(const QString &auswahl)
{
    return MarkierungSetzen(auswahl, QLatin1String(kLueckeAuf), QLatin1String(kLueckeZu));
}

QString MarkenEntfernen(const QString &text, const QString &auf, const QString &zu, bool alternativenVerwerfen)
{
    return MarkenOhne(text, auf, zu, alternativenVerwerfen);
}

QString LueckenAufloesen(const QString &text)
{
    return MarkenEntfernen(text, QLatin1String(kLueckeAuf), QLatin1String(kLueckeZu), true);
}

const std::vector<int> &CTestMaxima()
{
    static const std::vector<int> liste = [] {
        std::vector<int> l;
        for (int m = 1; m <= 50; ++m)
            l.push_back(m);
        for (int m = 60; m <= 400; m += 10)
            l.push_back(m);
        return l;
    }();
    return liste;
}

bool CTestMaximumErlaubt(int m)
{
    const auto &l = CTestMaxima();
    return std::binary_search(l.begin(), l.end(), m);
}

QString WortmusterLuecken(const QString &text, const WortmusterOptionen &o)
{
    const int ab = std::clamp(o.Ab, kAbWortMin, kAbWortMax);
    const int periode = std::clamp(o.Periode, kPeriodeMin, kPeriodeMax);
    const int n = std::clamp(o.Buchstaben, kTeilMin, kTeilMax);
    int nummer = 0, naechste = ab;
    const AufgeloesterBereich bereich(text);
    const QString &klar = bereich.Text;
    return WoerterDurchlaufen(klar, o.Satzzeichen, [&](QString &aus, const Wort &w) {
        ++nummer;
        if (nummer != naechste) {
            aus += w.Vorne + w.Kern + w.Hinten;
            return;
        }
        naechste = nummer + periode;
        aus += w.Vorne;
        const auto &k = w.KernZeichen;
        const size_t l = k.size(), t = size_t(n);
        auto luecke = [&](size_t a, size_t b) { return bereich.Luecke(w, a, b, klar.constData(), 0); };
        if (o.Teil == Wortteil::Ganz || w.Laenge <= n)
            aus += luecke(0, l);
        else if (o.Teil == Wortteil::Erste)
            aus += luecke(0, t) + Verbinden(k, t, l);
        else
            aus += Verbinden(k, 0, l - t) + luecke(l - t, l);
        aus += w.Hinten;
    });
}

QString CTestLuecken(const QString &text, const CTestOptionen &o)
{
    const AufgeloesterBereich bereich(text);
    const QString &klar = bereich.Text;
    if (klar.isEmpty())
        return klar;
    const std::vector<QStringView> z = Zeichen(klar);
    // the first sentence: up to the first full stop and one character more,
    // or only the first character when there is no full stop
    size_t satzEnde = 1;
    for (size_t i = 0; i < z.size(); ++i)
        if (z[i] == u".") {
            satzEnde = std::min(z.size(), i + 2);
            break;
        }
    const QString ersterSatz = Verbinden(z, 0, satzEnde);
    const QString rest = Verbinden(z, satzEnde, z.size());
    const int maximum = std::max(0, o.Maximum);
    int gezaehlt = 0, gesetzt = 0;
    return ersterSatz + WoerterDurchlaufen(rest, o.Satzzeichen, [&](QString &aus, const Wort &w) {
        if (w.Laenge < 2) {
            aus += w.Vorne + w.Kern + w.Hinten;
            return;
        }
        ++gezaehlt;
        if (gezaehlt % 2 != 0 || gesetzt >= maximum) {
            aus += w.Vorne + w.Kern + w.Hinten;
            return;
        }
        ++gesetzt;
        const size_t l = w.KernZeichen.size(), sichtbar = l - (l + 1) / 2;
        aus += w.Vorne + Verbinden(w.KernZeichen, 0, sichtbar)
               + bereich.Luecke(w, sichtbar, l, rest.constData(), ersterSatz.size()) + w.Hinten;
    });
}

QString UebrigeWoerterMarkieren(const QString &text)
{
    // plain stretches between the marked spans
    QString aus;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto markeBei = [&](qsizetype p, QString &zu) {
        const QStringView rest = QStringView(text).mid(p);
        if (rest.startsWith(QLatin1String(kLueckeAuf))) {
            zu = QLatin1String(kLueckeZu);
            return true;
        }
        if (rest.startsWith(QLatin1String(kTokenAuf))) {
            zu = QLatin1String(kTokenZu);
            return true;
        }
        return false;
    };
    auto klarerTeil = [&](const QString &teil, bool vorMarke, bool nachMarke) {
        // words touching a marked span (no separator between) stay as they are
        QString ergebnis;
        const std::vector<QStringView> z = Zeichen(teil);
        const Satzzeichen satz(StandardSatzzeichen());
        size_t k = 0;
        while (k < z.size()) {
            if (Trenner(z[k])) {
                ergebnis += z[k++];
                continue;
            }
            size_t e = k;
            while (e < z.size() && !Trenner(z[e]))
                ++e;
            const bool beruehrt = (k == 0 && nachMarke) || (e == z.size() && vorMarke);
            if (beruehrt)
                ergebnis += Verbinden(z, k, e);
            else
                ergebnis += WortMitAuszeichnung(Verbinden(z, k, e), satz);
            k = e;
        }
        return ergebnis;
    };
    bool nachMarke = false;
    while (i < n) {
        qsizetype p = i;
        QString zu;
        while (p < n && !markeBei(p, zu))
            ++p;
        aus += klarerTeil(text.mid(i, p - i), p < n, nachMarke);
        if (p >= n)
            break;
        qsizetype ende = text.indexOf(zu, p + 2);
        ende = ende < 0 ? n : ende + zu.size();
        aus += text.mid(p, ende - p);
        i = ende;
        nachMarke = true;
    }
    return aus;
}

QString Ersetzen(const QString &text, int von, int bis, const QString &ersatz)
{
    const int a = std::clamp(std::min(von, bis), 0, int(text.size()));
    const int e = std::clamp(std::max(von, bis), 0, int(text.size()));
    return text.left(a) + ersatz + text.mid(e);
}

} // namespace kalumo

/*
 * Parses the exchange server's reply bodies and turns them into the values the dialogs show.
 * ListenAntwortLesen splits a body into records after an "ok" line. FeldText, FeldZahl and
 * FeldTextEntschluesselt read single fields, giving "" or 0 for anything missing. AusDatensaetzen
 * builds the category tree from such records in passes, then sorts the siblings, fixes the
 * depth-first order and sums document counts bottom-up. Document list, details text and size
 * formatting build on the same field readers, and the class-level and school-type tables are built
 * once as function statics.
 */
#include "exchange/Tauschantworten.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace kalumo {

// ---- reply forms ----

ListenAntwort ListenAntwortLesen(const QByteArray &koerper)
{
    // Example: "ok\r\n1\tA\n\n2\tB" gives Ok and two records, ["1","A"] and ["2","B"]. The CR
    // before each LF is dropped and the empty line is skipped. An empty body leaves Ok false.
    ListenAntwort a;
    const qsizetype n = koerper.size();
    qsizetype anfang = 0;
    bool erste = true;
    while (anfang < n) {
        qsizetype ende = koerper.indexOf('\n', anfang);
        if (ende < 0)
            ende = n;   // a last line without a line feed is the last record
        QByteArrayView zeile(koerper.constData() + anfang, ende - anfang);
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        // When no LF was found, anfang becomes n + 1, which ends the loop.
        anfang = ende + 1;
        if (erste) {
            // Any first line other than exactly "ok" yields Ok false and no records, whatever
            // follows.
            if (zeile != QByteArrayView("ok"))
                return {};
            a.Ok = true;
            erste = false;
            continue;
        }
        if (zeile.isEmpty())
            continue;
        // a TAB after the line before splitting: the last field needs none
        a.Datensaetze.push_back(QString::fromUtf8(zeile).split(QLatin1Char('\t')));
    }
    return a;
}

QString FeldText(const QStringList &satz, int i)
{
    // A negative or out-of-range index gives a null string.
    return i >= 0 && i < satz.size() ? satz[i] : QString();
}

qint64 FeldZahl(const QStringList &satz, int i)
{
    bool ok = false;
    // Trimming lets " 12 " read as 12, while "12a" or a value beyond qint64 fails and reads as 0.
    const qint64 z = FeldText(satz, i).trimmed().toLongLong(&ok);
    return ok ? z : 0;
}

QString FeldTextEntschluesselt(const QStringList &satz, int i)
{
    const QString roh = FeldText(satz, i);
    QString aus;
    aus.reserve(roh.size());
    // A backslash followed by n becomes CR LF, and one followed by t becomes TAB. A backslash
    // followed by any other character keeps both characters, and a single backslash at the end is
    // kept.
    for (qsizetype k = 0; k < roh.size(); ++k) {
        const QChar c = roh[k];
        if (c == QLatin1Char('\\') && k + 1 < roh.size()) {
            const QChar d = roh[k + 1];
            // The doubled backslash is consumed as a pair, so a backslash pair followed by n
            // yields a backslash and a literal n, not a line break.
            if (d == QLatin1Char('\\')) {
                aus += QLatin1Char('\\');
                ++k;
                continue;
            }
            if (d == QLatin1Char('n')) {
                aus += QLatin1String("\r\n");
                ++k;
                continue;
            }
            if (d == QLatin1Char('t')) {
                aus += QLatin1Char('\t');
                ++k;
                continue;
            }
        }
        aus += c;
    }
    return aus;
}

bool KommandoOk(const QByteArray &koerper)
{
    // Exact comparison: "ok\n" or "OK" do not count as success.
    return koerper == QByteArrayView("ok");
}

QString ServerFehlertext(const QByteArray &koerper)
{
    // The LF must follow "fehler" directly, so "fehler" alone or "fehler\r\n" yields "".
    if (!koerper.startsWith("fehler\n"))
        return {};
    // one line, and never more than a message box can hold
    QByteArray zeile = koerper.mid(7, 1000);
    const qsizetype ende = zeile.indexOf('\n');
    if (ende >= 0)
        zeile.truncate(ende);
    return QString::fromUtf8(zeile).trimmed();
}

// ---- category tree ----

bool FlagsEigen(qint64 flags)
{
    // Exact values only: 1 and 3 count, while 5 or 7 do not.
    return flags == kKategFlagsEigen1 || flags == kKategFlagsEigen3;
}

bool FlagsOhneNachfrage(qint64 flags)
{
    return flags == kKategFlagsBearbeitbar2 || flags == kKategFlagsEigen3;
}

namespace {

int alsId(qint64 z)
{
    // Ids outside the int range become 0 instead of being cut to their low bits.
    if (z > std::numeric_limits<int>::max() || z < std::numeric_limits<int>::min())
        return 0;
    return int(z);
}

// The order is case-insensitive first, then case-sensitive, then by id, so "apfel" and "Apfel"
// always sort the same way and equal names fall back to id.
bool namenVor(const TTauschboerseKategObj &a, const TTauschboerseKategObj &b)
{
    const int c = a.Name.compare(b.Name, Qt::CaseInsensitive);
    if (c != 0)
        return c < 0;
    const int d = a.Name.compare(b.Name);
    return d != 0 ? d < 0 : a.Id < b.Id;
}

} // namespace

TauschKategorienBaum TauschKategorienBaum::AusDatensaetzen(const std::vector<QStringList> &datensaetze)
{
    TauschKategorienBaum b;
    std::vector<TTauschboerseKategObj> wartend;
    wartend.reserve(datensaetze.size());
    for (const QStringList &s : datensaetze) {
        TTauschboerseKategObj k;
        // Missing fields read as 0, so a record without a parent field has parent 0 and needs a
        // node with id 0. Any negative parent becomes the top level.
        k.Id = alsId(FeldZahl(s, 0));
        k.Name = FeldTextEntschluesselt(s, 1);
        const qint64 ober = FeldZahl(s, 2);
        k.Ober = ober < 0 ? kHauptkategorie : alsId(ober);
        // Negative document counts become 0 so they cannot lower a parent's total.
        k.Anzahl = std::max<qint64>(0, FeldZahl(s, 3));
        k.Flags = alsId(FeldZahl(s, 4));
        wartend.push_back(std::move(k));
    }

    std::unordered_map<int, int> index;   // id → index in m_knoten
    // Each pass places the records whose parent is already placed, in input order. A chain listed
    // deepest first needs one pass per level. Records whose parent never appears, a self-parent or
    // a cycle, keep waiting.
    for (int durchgang = 0; durchgang < kKategorieDurchgaenge && !wartend.empty(); ++durchgang) {
        std::vector<TTauschboerseKategObj> weiter;
        for (TTauschboerseKategObj &k : wartend) {
            // The first record placed wins. That can be a later record when an earlier one with
            // the same id is still waiting for its parent.
            if (index.count(k.Id)) {   // the same id twice: the first one counts
                b.m_verworfen.push_back(k.Id);
                continue;
            }
            int oberIndex = -1;
            if (k.Ober != kHauptkategorie) {
                const auto it = index.find(k.Ober);
                if (it == index.end()) {
                    weiter.push_back(std::move(k));
                    continue;
                }
                oberIndex = it->second;
            }
            // The parent was placed earlier, so its index is already in index; the child's index
            // goes into its Kinder.
            const int i = int(b.m_knoten.size());
            index.emplace(k.Id, i);
            b.m_knoten.push_back(std::move(k));
            if (oberIndex < 0)
                b.m_wurzeln.push_back(i);
            else
                b.m_knoten[size_t(oberIndex)].Kinder.push_back(i);
        }
        wartend = std::move(weiter);
    }
    // Whatever still waits after the last pass goes to Verworfen.
    for (const TTauschboerseKategObj &k : wartend)
        b.m_verworfen.push_back(k.Id);

    // sorted by name, then depth first without recursion (a chain in order can be long)
    auto sortieren = [&b](std::vector<int> &v) {
        std::sort(v.begin(), v.end(), [&b](int x, int y) { return namenVor(b.m_knoten[size_t(x)], b.m_knoten[size_t(y)]); });
    };
    sortieren(b.m_wurzeln);
    for (TTauschboerseKategObj &k : b.m_knoten)
        sortieren(k.Kinder);
    std::vector<std::pair<int, int>> stapel;   // index, depth
    // Roots are pushed in reverse so that the first one by name is popped first. Children are
    // pushed the same way, giving a pre-order with sorted siblings.
    for (auto it = b.m_wurzeln.rbegin(); it != b.m_wurzeln.rend(); ++it)
        stapel.emplace_back(*it, 0);
    while (!stapel.empty()) {
        const auto [i, tiefe] = stapel.back();
        stapel.pop_back();
        TTauschboerseKategObj &k = b.m_knoten[size_t(i)];
        k.Tiefe = tiefe;
        b.m_reihenfolge.push_back(i);
        for (auto it = k.Kinder.rbegin(); it != k.Kinder.rend(); ++it)
            stapel.emplace_back(*it, tiefe + 1);
    }
    // totals: children come after their parent in tree order
    for (TTauschboerseKategObj &k : b.m_knoten)
        k.Gesamt = k.Anzahl;
    // Walking tree order backwards finishes each child before its parent. Example: A with 2
    // documents, child B with 3, grandchild C with 1 gives C 1, B 4, A 6. Sums stop at the qint64
    // maximum.
    for (auto it = b.m_reihenfolge.rbegin(); it != b.m_reihenfolge.rend(); ++it) {
        const TTauschboerseKategObj &k = b.m_knoten[size_t(*it)];
        for (int kind : k.Kinder) {
            qint64 &g = b.m_knoten[size_t(*it)].Gesamt;
            const qint64 h = b.m_knoten[size_t(kind)].Gesamt;
            g = h > std::numeric_limits<qint64>::max() - g ? std::numeric_limits<qint64>::max() : g + h;
        }
    }
    // Example: the user's own category "Mathe" with a total of 6 gets the text "Mathe (*) (6)".
    for (TTauschboerseKategObj &k : b.m_knoten)
        k.Text = k.Name + (FlagsEigen(k.Flags) ? QString::fromLatin1(kEigenMarke) : QString())
                 + QStringLiteral(" (") + QString::number(k.Gesamt) + QLatin1Char(')');
    return b;
}

int TauschKategorienBaum::IndexVon(int id) const
{
    // A linear search; ids are unique after building, so the first match is the only one.
    for (size_t i = 0; i < m_knoten.size(); ++i)
        if (m_knoten[i].Id == id)
            return int(i);
    return -1;
}

const TTauschboerseKategObj *TauschKategorienBaum::Suchen(int id) const
{
    const int i = IndexVon(id);
    return i < 0 ? nullptr : &m_knoten[size_t(i)];
}

int TauschKategorienBaum::IdVon(const QString &name, int ober) const
{
    // Matches the name case-sensitively. kHauptkategorie, -1, doubles as "not found".
    for (const TTauschboerseKategObj &k : m_knoten)
        if (k.Name == name && k.Ober == ober)
            return k.Id;
    return kHauptkategorie;
}

QString TauschKategorienBaum::Unterbaumliste(int id) const
{
    const int start = IndexVon(id);
    // An unknown id yields only itself, so ImUnterbaum(x, x) holds even for an x not in the tree.
    if (start < 0)
        return QString::number(id);
    QStringList ids;
    std::vector<int> stapel{start};
    while (!stapel.empty()) {
        const int i = stapel.back();
        stapel.pop_back();
        const TTauschboerseKategObj &k = m_knoten[size_t(i)];
        ids << QString::number(k.Id);
        // Children are pushed in reverse so the list follows the same order as Reihenfolge within
        // the subtree.
        for (auto it = k.Kinder.rbegin(); it != k.Kinder.rend(); ++it)
            stapel.push_back(*it);
    }
    return ids.join(QLatin1Char(','));
}

bool TauschKategorienBaum::ImUnterbaum(int id, int ziel) const
{
    // Commas at both ends keep 3 from matching inside 13 or 31.
    const QString liste = QLatin1Char(',') + Unterbaumliste(id) + QLatin1Char(',');
    return liste.contains(QLatin1Char(',') + QString::number(ziel) + QLatin1Char(','));
}

bool KategorieLoeschbar(const TTauschboerseKategObj &k)
{
    // Gesamt already includes every subcategory; a node whose total is still -1 also counts as
    // empty.
    return k.Kinder.empty() && k.Gesamt <= 0;
}

std::vector<TTauschboerseKategComboObj> Oberkategorieliste(const TauschKategorienBaum &baum, bool mitHaupt)
{
    std::vector<TTauschboerseKategComboObj> l;
    if (mitHaupt)
        l.push_back({kHauptkategorie, QString::fromLatin1(kHauptkategorieText)});
    for (int i : baum.Reihenfolge()) {
        const TTauschboerseKategObj &k = baum.Knoten(i);
        // Example: a node at depth 2 shows as "- - Bruchrechnung (4)".
        l.push_back({k.Id, QStringLiteral("- ").repeated(k.Tiefe) + k.Text});
    }
    return l;
}

// ---- class levels and school types ----

namespace {

std::vector<TauschAuswahlEintrag> klassen()
{
    std::vector<TauschAuswahlEintrag> l;
    // Numbers 1 to 13 are school years, followed by 14 and 15.
    for (int i = 1; i <= 13; ++i)
        l.push_back({i, QStringLiteral("Klasse %1").arg(i)});
    l.push_back({14, QStringLiteral("Berufliche Bildung")});
    l.push_back({15, QStringLiteral("Erwachsenenbildung")});
    return l;
}

} // namespace

const std::vector<TauschAuswahlEintrag> &Klassenstufen()
{
    // The table is built on the first call, and every caller shares the same vector by reference.
    static const std::vector<TauschAuswahlEintrag> l = klassen();
    return l;
}

const std::vector<TauschAuswahlEintrag> &Schularten()
{
    static const std::vector<TauschAuswahlEintrag> l = {
        {1, QStringLiteral("Grundschule")},   {2, QStringLiteral("Hauptschule")},
        {3, QStringLiteral("Realschule")},    {4, QStringLiteral("Gymnasium")},
        {5, QStringLiteral("Gesamtschule")},  {6, QStringLiteral("Förderschule")},
        {7, QStringLiteral("Berufsschule")},  {8, QStringLiteral("Sonstige")},
    };
    return l;
}

std::vector<TauschAuswahlEintrag> FilterListe(const std::vector<TauschAuswahlEintrag> &liste)
{
    // Number 0 is never resolved by NamenDerNummern, which skips numbers below 1.
    std::vector<TauschAuswahlEintrag> l{{0, QStringLiteral("(alle)")}};
    l.insert(l.end(), liste.begin(), liste.end());
    return l;
}

QString NamenDerNummern(const QString &kommaliste, const std::vector<TauschAuswahlEintrag> &liste)
{
    QStringList namen;
    // SkipEmptyParts lets lists with comma edges be read directly. Example: ",3,99,x,4," with
    // Schularten gives "Realschule, Gymnasium"; 99 is out of range and x is not a number.
    for (const QString &teil : kommaliste.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = teil.trimmed().toInt(&ok);
        if (!ok || n < 1 || n > kTauschListeHoechstens)
            continue;
        for (const TauschAuswahlEintrag &e : liste)
            if (e.Nummer == n) {
                namen << e.Name;
                break;
            }
    }
    return namen.join(QStringLiteral(", "));
}

QString MitKommaRand(const QString &kommaliste)
{
    return QLatin1Char(',') + kommaliste + QLatin1Char(',');
}

bool NummerInListe(const QString &kommaRand, int nummer)
{
    // The list must already carry comma edges; "1,2" without them would not match 1.
    return kommaRand.contains(QLatin1Char(',') + QString::number(nummer) + QLatin1Char(','));
}

// ---- documents ----

namespace {

QString oderKA(const QString &text)
{
    const QString t = text.trimmed();
    // A blank or whitespace-only text becomes "k.A.".
    return t.isEmpty() ? QString::fromLatin1(kKA) : t;
}

} // namespace

std::vector<TTauschboerseDokListeObj> DokumentlisteAusDatensaetzen(const std::vector<QStringList> &datensaetze)
{
    std::vector<TTauschboerseDokListeObj> l;
    l.reserve(datensaetze.size());
    for (const QStringList &s : datensaetze) {
        TTauschboerseDokListeObj d;
        d.Id = alsId(FeldZahl(s, 0));
        d.Titel = FeldTextEntschluesselt(s, 1).trimmed();
        d.Flags = alsId(FeldZahl(s, 2));
        d.Text = oderKA(d.Titel) + (FlagsEigen(d.Flags) ? QString::fromLatin1(kEigenMarke) : QString());
        l.push_back(std::move(d));
    }
    // The sort uses the shown text, case-insensitively, with id breaking ties.
    std::stable_sort(l.begin(), l.end(), [](const TTauschboerseDokListeObj &a, const TTauschboerseDokListeObj &b) {
        const int c = a.Text.compare(b.Text, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.Id < b.Id;
    });
    return l;
}

QString DokumentlisteBeschriftung(int anzahl)
{
    return QStringLiteral("Verfügbare Dokumente (") + QString::number(anzahl) + QStringLiteral("):");
}

AktDokTyp DetailsAusDatensatz(const QStringList &s)
{
    AktDokTyp d;
    d.Id = alsId(FeldZahl(s, 0));
    d.Titel = oderKA(FeldTextEntschluesselt(s, 1));
    d.Beschreibung = oderKA(FeldTextEntschluesselt(s, 2));
    d.Autor = oderKA(FeldTextEntschluesselt(s, 3));
    d.Dateiname = FeldTextEntschluesselt(s, 4);
    d.Groesse = std::max<qint64>(0, FeldZahl(s, 5));
    d.Datum = FeldTextEntschluesselt(s, 6);
    d.Kategorie = alsId(FeldZahl(s, 7));
    // Stored with comma edges so NummerInListe can test a number directly.
    d.Klassen = MitKommaRand(FeldText(s, 8));
    d.Schularten = MitKommaRand(FeldText(s, 9));
    d.Flags = alsId(FeldZahl(s, 10));
    return d;
}

QString GroesseInBytes(qint64 bytes)
{
    QString ziffern = QString::number(bytes < 0 ? 0 : bytes);
    // Dots are inserted from the right: "1572864" gets one at 4 and then at 1, giving "1.572.864".
    // Six digits give "123.456" with no leading dot.
    for (qsizetype i = ziffern.size() - 3; i > 0; i -= 3)
        ziffern.insert(i, QLatin1Char('.'));
    return ziffern + QStringLiteral(" Bytes");
}

QString GroesseInMB(qint64 bytes)
{
    // Example: 1572864 bytes is 1.5, giving "1,5 MB". 50000 bytes rounds to 0.0, giving "< 0,1
    // MB", while 52429 rounds up to "0,1 MB".
    const double mb = double(std::max<qint64>(0, bytes)) / 1024.0 / 1024.0;
    const double gerundet = std::round(mb * 10.0) / 10.0;
    if (gerundet <= 0.0)
        return QStringLiteral("< 0,1 MB");
    return QString::number(gerundet, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" MB");
}

QString DetailsText(const AktDokTyp &d)
{
    // the description may hold line breaks of its own
    QString beschreibung = d.Beschreibung;
    // The decoder writes escaped line breaks as CR LF; these are reduced to LF here.
    beschreibung.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QString t;
    t += QStringLiteral("Titel:\n") + d.Titel + (FlagsEigen(d.Flags) ? QString::fromLatin1(kEigenMarke) : QString());
    t += QStringLiteral("\n\nBeschreibung:\n") + beschreibung + QStringLiteral("\n\n");
    // Labels are padded and followed by a TAB so the values line up.
    t += QStringLiteral("Autor:          \t") + d.Autor + QLatin1Char('\n');
    t += QStringLiteral("Dateiname:      \t") + d.Dateiname + QLatin1Char('\n');
    t += QStringLiteral("Dateigröße:     \t") + GroesseInBytes(d.Groesse) + QLatin1Char('\n');
    t += QStringLiteral("Hochgeladen am: \t") + d.Datum + QLatin1Char('\n');
    t += QStringLiteral("Klassenstufen:  \t") + NamenDerNummern(d.Klassen, Klassenstufen()) + QLatin1Char('\n');
    t += QStringLiteral("Schularten:     \t") + NamenDerNummern(d.Schularten, Schularten());
    return t;
}

} // namespace kalumo

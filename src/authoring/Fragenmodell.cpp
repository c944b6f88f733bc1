/*
 * Converts between the document and the two question editors' values. Single questions live in the
 * header's question text and colours; multiple-choice questions live in question objects whose
 * caption is a comma text. EinzelfragenAus and MCFragenLesen read the document, MCFragenliste
 * holds the edits, and EinzelfragenSeite or MCSeite write them back as a changed copy of the
 * document. Line breaks become "\n" for the editor through zeilen and CR LF for storage through
 * mitCrLf. MCFragenliste keeps a selected question and a selected picture answer, and its
 * operations keep the first in range and the second in range or -1.
 */
#include "authoring/Fragenmodell.h"

#include "learnview/FragenLayouts.h"
#include "peripheral/Rtf.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace kalumo {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QStringList zeilen(QString text)
{
    // CR LF must be replaced before a lone CR; otherwise "\r\n" would become two breaks and add an
    // empty line. For example, "a\r\nb\rc" gives "a", "b", "c".
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    // An empty text yields one empty line, not an empty list.
    return text.split(u'\n');
}

// The editor's line breaks as the file keeps them.
QString mitCrLf(const QString &text)
{
    return zeilen(text).join(kCrLf);
}

MCBildantwort leereBildantwort()
{
    return MCBildantwort{};
}

} // namespace

// ---- single questions ----

QString FragenZaehlerText(const QString &text)
{
    int n = 0;
    for (const QString &z : zeilen(text))
        if (!z.trimmed().isEmpty())
            ++n;
    // Lines holding only whitespace are not counted: "a\n \nb" gives "2 Fragen", and an empty text
    // gives "0 Fragen".
    return QString::number(n) + (n == 1 ? QStringLiteral(" Frage") : QStringLiteral(" Fragen"));
}

std::optional<QString> TextdateiLesen(const QString &pfad, Meldungen &m)
{
    const QString name = QStringLiteral("\"") + QFileInfo(pfad).fileName() + QStringLiteral("\"");
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        m.Fehler(QStringLiteral("Die Datei ") + name + QStringLiteral(" konnte nicht gelesen werden."));
        return std::nullopt;
    }
    // The size is checked only after the open succeeded, so an unreadable file and an oversized
    // one get different messages; the read below is also capped at the same limit.
    if (f.size() > kTextdateiGrenze) {
        m.Fehler(QStringLiteral("Die Datei ") + name
                 + QStringLiteral(" ist zu groß für eine Textdatei und wird nicht eingefügt."));
        return std::nullopt;
    }
    return TextAusBytes(f.read(kTextdateiGrenze));
}

EinzelfragenWerte EinzelfragenAus(const HeaderDataTyp &kopf)
{
    EinzelfragenWerte w;
    // Splitting and joining turns stored CR LF or CR breaks into "\n"; EinzelfragenSeite turns
    // them back with mitCrLf.
    w.Text = zeilen(kopf.fragentext).join(u'\n');
    w.KnopfHintergrund = kopf.FragBtnHtgdCol;
    w.KnopfSymbole = kopf.FragBtnTextCol;
    w.Textfarbe = kopf.TextCol;
    w.Raender = kopf.EinrueckRand;
    return w;
}

Dokument EinzelfragenSeite(const Dokument &dok, const EinzelfragenWerte &werte)
{
    Dokument neu = dok;
    neu.Kopf.fragentext = mitCrLf(werte.Text);
    neu.Kopf.FragBtnHtgdCol = werte.KnopfHintergrund;
    neu.Kopf.FragBtnTextCol = werte.KnopfSymbole;
    neu.Kopf.TextCol = werte.Textfarbe;
    neu.Kopf.EinrueckRand = werte.Raender;
    // Every object of a single-question kind is dropped, and AnzFrageNummern is reset to 0 along
    // with them.
    neu.Objekte.erase(std::remove_if(neu.Objekte.begin(), neu.Objekte.end(),
                                     [](const ObjDataTyp &o) { return IstEinzelfragenart(o.Typ); }),
                      neu.Objekte.end());
    neu.Kopf.AnzFrageNummern = 0;
    return neu;
}

// ---- multiple choice: stored form ----

QString AntwortenNormalisieren(const QString &antworten)
{
    QStringList aus;
    for (const QString &z : zeilen(antworten)) {
        const QString t = z.trimmed();
        // Lines that are already marked, and blank lines, are kept with their spaces: "  Paris"
        // becomes "+ Paris", while " - Rom" stays " - Rom".
        if (!t.isEmpty() && !t.startsWith(u'+') && !t.startsWith(u'-'))
            aus << QStringLiteral("+ ") + t;
        else
            aus << z;
    }
    // Trimming the joined text drops leading and trailing blank lines, but blank lines in between
    // stay.
    return aus.join(kCrLf).trimmed();
}

QString GespeicherteAntworten(const MCFrage &frage)
{
    if (frage.Antwortart == mcBildantworten) {
        QStringList l;
        // The count is clamped so a bad count cannot index past the array. Each answer gives one
        // line whose mark carries Zutreffend, and MCFragenLesen reads it back from that mark.
        const int n = std::clamp(frage.BildantwortAnz, 0, kMaxAntworten);
        for (int i = 0; i < n; ++i)
            l << (frage.Bildantworten[size_t(i)].Zutreffend ? QStringLiteral("+ Bild") : QStringLiteral("- Bild"));
        // With a count of zero or less, a picture question falls back to its text answers below.
        if (!l.isEmpty())
            return l.join(kCrLf);
    }
    const QString text = AntwortenNormalisieren(frage.Antworten);
    // A question with no answer lines is stored with the single line "+ Antwort".
    return text.isEmpty() ? QStringLiteral("+ Antwort") : text;
}

std::vector<MCFrage> MCFragenLesen(const Dokument &dok)
{
    std::vector<MCFrage> fragen;
    for (const ObjDataTyp &o : dok.Objekte) {
        if (o.Typ != objMCFrage && o.Typ != objMCFrageBild)
            continue;
        // Fields missing from a short comma text become empty strings through value(), except the
        // two titles, which get their defaults.
        const QStringList e = KommatextLesen(o.Cap);
        MCFrage f;
        f.Fragetext = e.value(mcFeldFrage);
        f.Antworten = e.value(mcFeldAntworten);
        f.Infotext = e.value(mcFeldInfotext);
        f.Linkdatei = e.value(mcFeldLinkdatei);
        f.Infotitel = e.size() > mcFeldInfotitel ? e.at(mcFeldInfotitel) : QStringLiteral("Info");
        f.Linktitel = e.size() > mcFeldLinktitel ? e.at(mcFeldLinktitel) : QStringLiteral("Link");
        f.InfoLink = o.MCInfoLinkData;
        if (o.Typ == objMCFrageBild)
            f.Bild = o.Bild;
        // Any Untertyp other than the picture value is read as text answers.
        f.Antwortart = o.Untertyp == mcBildantworten ? mcBildantworten : mcTextantworten;
        const int anzahl = std::clamp(o.AntwortAnz, 0, kMaxAntworten);
        const QStringList marken = zeilen(f.Antworten);
        for (int i = 0; i < anzahl; ++i) {
            MCBildantwort &a = f.Bildantworten[size_t(i)];
            a.Bild = o.BildAntw[size_t(i)];
            // Line i of the stored answers gives the correct flag of picture i, in the order
            // GespeicherteAntworten writes them; a missing line gives false. Text-answer questions
            // keep the default true.
            if (f.Antwortart == mcBildantworten)
                a.Zutreffend = marken.value(i).startsWith(u'+');
        }
        // the list of picture answers is never empty in the editor
        f.BildantwortAnz = std::max(anzahl, 1);
        fragen.push_back(std::move(f));
    }
    return fragen;
}

ObjDataTyp MCFrageObjekt(const MCFrage &frage, int nummer)
{
    // Six empty fields are created, so every MCKommafeld index is valid before it is assigned.
    QStringList felder(mcFeldAnzahl);
    felder[mcFeldFrage] = frage.Fragetext;
    felder[mcFeldAntworten] = GespeicherteAntworten(frage);
    felder[mcFeldInfotext] = frage.Infotext;
    felder[mcFeldLinkdatei] = frage.Linkdatei;
    felder[mcFeldInfotitel] = frage.Infotitel;
    felder[mcFeldLinktitel] = frage.Linktitel;

    // ObjektHinzufuegen works on a document, so a scratch document is used, and its first object
    // is taken and adjusted below.
    Dokument hilf;
    const bool mitBild = !frage.Bild.isNull();
    ObjektHinzufuegen(hilf, mitBild ? objMCFrageBild : objMCFrage, ebeneTexteUndBilder, KommatextSchreiben(felder),
                      0, 0, -1.0, -1.0, nummer);
    ObjDataTyp o = std::move(hilf.Objekte.front());
    o.Generiert = false;
    o.Farbe = 0;
    o.Untertyp = frage.Antwortart;
    // The count is not raised to 1 here, so a count of 0 is stored as 0; MCFragenLesen turns it
    // back into one empty picture answer.
    o.AntwortAnz = std::clamp(frage.BildantwortAnz, 0, kMaxAntworten);
    for (int i = 0; i < o.AntwortAnz; ++i)
        o.BildAntw[size_t(i)] = frage.Bildantworten[size_t(i)].Bild;
    o.MCInfoLinkData = frage.InfoLink;
    if (mitBild)
        o.Bild = frage.Bild;
    return o;
}

void MCFragenSchreiben(Dokument &dok, const std::vector<MCFrage> &fragen)
{
    auto wegfallend = [](const ObjDataTyp &o) {
        // All question-related objects are removed first, so the written list replaces the stored
        // one entirely; an empty vector leaves the page with no questions.
        return (o.Typ >= objNavKnopf && o.Typ <= objTextLabel) || (o.Typ >= objMCFrage && o.Typ <= objMCLink);
    };
    dok.Objekte.erase(std::remove_if(dok.Objekte.begin(), dok.Objekte.end(), wegfallend), dok.Objekte.end());
    // Numbers start at 1 and follow the vector order, so the editor's order becomes the stored
    // order.
    for (size_t i = 0; i < fragen.size(); ++i)
        dok.Objekte.push_back(MCFrageObjekt(fragen[i], int(i) + 1));
}

Dokument MCSeite(const Dokument &dok, const std::vector<MCFrage> &fragen, const EinzelfragenWerte &kopfwerte)
{
    // Unlike EinzelfragenSeite, this leaves the header's question text untouched.
    Dokument neu = dok;
    neu.Kopf.FragBtnHtgdCol = kopfwerte.KnopfHintergrund;
    neu.Kopf.FragBtnTextCol = kopfwerte.KnopfSymbole;
    neu.Kopf.TextCol = kopfwerte.Textfarbe;
    neu.Kopf.EinrueckRand = kopfwerte.Raender;
    MCFragenSchreiben(neu, fragen);
    return neu;
}

// ---- multiple choice: the editor's list ----

MCFragenliste::MCFragenliste(std::vector<MCFrage> fragen) : m_fragen(std::move(fragen))
{
    // An empty list gets one default question, so Aktuelle always has an element to refer to.
    if (m_fragen.empty())
        m_fragen.emplace_back();
    // This brings the selected question's BildantwortAnz into 1..kMaxAntworten and the picture
    // selection below that count.
    bildAuswahlAnpassen();
}

void MCFragenliste::Waehlen(int index)
{
    // An out-of-range index is ignored and the old selection stays; a valid one resets the picture
    // selection to the first answer.
    if (index < 0 || index >= Anzahl())
        return;
    m_auswahl = index;
    m_bildAuswahl = 0;
    bildAuswahlAnpassen();
}

QStringList MCFragenliste::Eintraege() const
{
    QStringList l;
    for (int i = 1; i <= Anzahl(); ++i)
        l << QStringLiteral("Frage ") + QString::number(i);
    return l;
}

void MCFragenliste::NeueFrage()
{
    m_fragen.emplace_back();
    Waehlen(Anzahl() - 1);
}

void MCFragenliste::Duplizieren()
{
    MCFrage kopie = Aktuelle();
    // The copy keeps the pictures and answers; only the question text is prefixed.
    kopie.Fragetext = QStringLiteral("KOPIE von ") + kopie.Fragetext;
    m_fragen.push_back(std::move(kopie));
    Waehlen(Anzahl() - 1);
}

bool MCFragenliste::Loeschen(Meldungen &m)
{
    const QString frage =
        QStringLiteral("Die aktuelle Frage Nr. ") + QString::number(m_auswahl + 1) + QStringLiteral(" löschen?");
    if (m.Frage(frage) != Antwort::Ja)
        return false;
    // m_auswahl is in range here because the constructor, Waehlen and the move and delete methods
    // keep it within the non-empty list.
    m_fragen.erase(m_fragen.begin() + m_auswahl);
    if (m_fragen.empty())
        m_fragen.emplace_back();
    // Deleting the last question selects the new last one: deleting the third of three selects
    // index 1. Otherwise the following question takes over the same index.
    Waehlen(std::min(m_auswahl, Anzahl() - 1));
    return true;
}

void MCFragenliste::NachOben()
{
    if (m_auswahl <= 0)
        return;
    // The selection follows the moved question; the picture selection is not reset.
    std::swap(m_fragen[size_t(m_auswahl)], m_fragen[size_t(m_auswahl - 1)]);
    --m_auswahl;
}

void MCFragenliste::NachUnten()
{
    if (m_auswahl >= Anzahl() - 1)
        return;
    std::swap(m_fragen[size_t(m_auswahl)], m_fragen[size_t(m_auswahl + 1)]);
    ++m_auswahl;
}

bool MCFragenliste::AllesLoeschen(Meldungen &m)
{
    if (m.Frage(QStringLiteral("Alle Fragen löschen?")) != Antwort::Ja)
        return false;
    // The list is refilled with one default question so it is never empty.
    m_fragen.clear();
    m_fragen.emplace_back();
    Waehlen(0);
    return true;
}

void MCFragenliste::bildAuswahlAnpassen()
{
    MCFrage &f = Aktuelle();
    // A count of 0 becomes 1 and an oversized count becomes kMaxAntworten; a picture selection of
    // -1 stays -1.
    f.BildantwortAnz = std::clamp(f.BildantwortAnz, 1, kMaxAntworten);
    if (m_bildAuswahl >= f.BildantwortAnz)
        m_bildAuswahl = f.BildantwortAnz - 1;
}

void MCFragenliste::BildWaehlen(int index)
{
    // An invalid index gives -1, meaning no picture answer is selected; the methods below then do
    // nothing or refuse.
    m_bildAuswahl = index >= 0 && index < Aktuelle().BildantwortAnz ? index : -1;
}

QStringList MCFragenliste::BildantwortEintraege() const
{
    QStringList l;
    const MCFrage &f = Aktuelle();
    for (int i = 0; i < f.BildantwortAnz; ++i)
        l << (f.Bildantworten[size_t(i)].Zutreffend ? QStringLiteral("+") : QStringLiteral("-"))
                 + QStringLiteral(" Bild ") + QString::number(i + 1);
    return l;
}

bool MCFragenliste::NeueBildantwort(Meldungen &m)
{
    MCFrage &f = Aktuelle();
    if (f.BildantwortAnz >= kMaxAntworten) {
        m.Information(QStringLiteral("Es sind maximal 12 Antwortbilder pro Frage möglich."));
        return false;
    }
    // Resetting the slot discards whatever it held, so a new answer starts as correct and without
    // a picture; it is then selected.
    f.Bildantworten[size_t(f.BildantwortAnz)] = leereBildantwort();
    m_bildAuswahl = f.BildantwortAnz;
    ++f.BildantwortAnz;
    return true;
}

bool MCFragenliste::BildantwortLoeschen(Meldungen &m)
{
    MCFrage &f = Aktuelle();
    if (m_bildAuswahl < 0 || m_bildAuswahl >= f.BildantwortAnz)
        return false;
    const QString frage = QStringLiteral("Die aktuelle Bild-Antwort Nr. ") + QString::number(m_bildAuswahl + 1)
                          + QStringLiteral(" löschen?");
    if (m.Frage(frage) != Antwort::Ja)
        return false;
    // All later slots shift down by one up to the array's end. Deleting answer 2 of 4 moves
    // answers 3 and 4 to positions 2 and 3, and the last slot is then emptied.
    for (int i = m_bildAuswahl; i + 1 < kMaxAntworten; ++i)
        f.Bildantworten[size_t(i)] = f.Bildantworten[size_t(i + 1)];
    f.Bildantworten[size_t(kMaxAntworten - 1)] = leereBildantwort();
    --f.BildantwortAnz;
    // Deleting the only answer leaves one empty answer, so the list shown never becomes empty.
    if (f.BildantwortAnz == 0) {
        f.Bildantworten[0] = leereBildantwort();
        f.BildantwortAnz = 1;
    }
    // The selection stays on the same position, or moves to the new last answer when the deleted
    // one was last.
    m_bildAuswahl = std::min(m_bildAuswahl, f.BildantwortAnz - 1);
    return true;
}

void MCFragenliste::BildantwortNachOben()
{
    MCFrage &f = Aktuelle();
    // Nothing happens without a selection or when the first answer is selected.
    if (m_bildAuswahl <= 0 || m_bildAuswahl >= f.BildantwortAnz)
        return;
    std::swap(f.Bildantworten[size_t(m_bildAuswahl)], f.Bildantworten[size_t(m_bildAuswahl - 1)]);
    --m_bildAuswahl;
}

void MCFragenliste::BildantwortNachUnten()
{
    MCFrage &f = Aktuelle();
    if (m_bildAuswahl < 0 || m_bildAuswahl >= f.BildantwortAnz - 1)
        return;
    std::swap(f.Bildantworten[size_t(m_bildAuswahl)], f.Bildantworten[size_t(m_bildAuswahl + 1)]);
    ++m_bildAuswahl;
}

void MCFragenliste::BildantwortZutreffend(bool zutreffend)
{
    MCFrage &f = Aktuelle();
    // Without a selected answer the call has no effect.
    if (m_bildAuswahl >= 0 && m_bildAuswahl < f.BildantwortAnz)
        f.Bildantworten[size_t(m_bildAuswahl)].Zutreffend = zutreffend;
}

bool MCFragenliste::BildantwortSetzen(const QImage &bild, Meldungen &m)
{
    MCFrage &f = Aktuelle();
    if (m_bildAuswahl < 0 || m_bildAuswahl >= f.BildantwortAnz) {
        m.Information(QStringLiteral("Bitte zunächst die gewünschte Antwortbild-Nummer in der Liste markieren oder "
                                     "mittels \"Neue Antwort\" neu erstellen."));
        return false;
    }
    f.Bildantworten[size_t(m_bildAuswahl)].Bild = bild;
    return true;
}

} // namespace kalumo

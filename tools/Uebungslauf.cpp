/*
 * Supports an exercise run on the command line. Werkzeugmeldungen records every message, and
 * Uebungsdienste passes stored exercise settings to and from the dialogs. AktionsdateiLesen reads
 * a JSON list of actions, and AktionenAusfuehren turns it into calls on an Uebung, giving one
 * result object per action. UebungsbildJson and UebungslaufJson take a snapshot of the exercise
 * state. Laufende keeps the snapshot taken when the result is due, or takes one in Ausgabe if
 * Festhalten never ran. UebEinstListe parses the settings option, and Aufruffehler reports wrong
 * usage with exit code 2.
 */
#include "Uebungslauf.h"

#include "exercise/Uebungsaktionen.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>

namespace kalumo {

void Werkzeugmeldungen::Information(const QString &text)
{
    // The text is kept in Gezeigt before the base class prints it to standard error.
    Gezeigt << text;
    StderrMeldungen::Information(text);
}

void Werkzeugmeldungen::Fehler(const QString &text)
{
    Gezeigt << text;
    StderrMeldungen::Fehler(text);
}

// A question is only recorded, not printed, and the answer is always Ja, whatever the buttons are.
Antwort Werkzeugmeldungen::Frage(const QString &text, FrageKnoepfe)
{
    Gezeigt << text;
    return Antwort::Ja;
}

void Uebungsdienste::UebEinstGelesen(const UebEinstBlock &block, bool inDialoge)
{
    UebEinstDokumentGelesen(m_dialoge, block, inDialoge);
}

std::array<qint32, kUebEinstAnzahl - 1> Uebungsdienste::UebEinstZumSpeichern(const HeaderDataTyp &kopf) const
{
    return UebEinstFuerDokument(m_dialoge, kopf);
}

// "queries" lists [Karte, Ziel] pairs in the order of AbfrageListe, "objects" gives each object
// with its position in dok.Objekte and its run state, and "elements" names each element's kind.
Json UebungsbildJson(const Uebung &u, const Dokument &dok)
{
    Json queries = Json::Liste();
    for (const AbfrageEintrag &e : u.AbfrageListe())
        queries.Element(Json::Liste().Element(e.Karte).Element(e.Ziel));
    Json objects = Json::Liste();
    for (int i = 0; i < int(dok.Objekte.size()); ++i) {
        const ObjDataTyp &o = dok.Objekte[size_t(i)];
        objects.Element(Json::Objekt()
                            .Feld("index", i)
                            .Feld("Typ", o.Typ)
                            .Feld("Cap", o.Cap)
                            .Feld("BildKenn", o.BildKenn)
                            .Feld("FrageNummer", o.FrageNummer)
                            .Feld("Kx", o.Kx)
                            .Feld("Ky", o.Ky)
                            .Feld("Abgedeckt", o.Abgedeckt)
                            .Feld("AnzeigeNummer", o.AnzeigeNummer)
                            .Feld("Fehlversuche", o.Fehlversuche)
                            .Feld("KartenFehlversuche", o.KartenFehlversuche));
    }
    Json elements = Json::Liste();
    for (const UebElement &e : u.Elemente())
        elements.Element(Json::Objekt()
                             .Feld("object", e.Objekt)
                             .Feld("kind", ElementArtName(e.Art))
                             .Feld("visible", e.Sichtbar)
                             .Feld("text", e.Text));
    return Json::Objekt().Feld("queries", queries).Feld("objects", objects).Feld("elements", elements);
}

Json UebungslaufJson(const UebDataTyp &d)
{
    return Json::Objekt()
        .Feld("GesamtAbfragen", d.GesamtAbfragen)
        .Feld("AnzAbfragen", d.AnzAbfragen)
        .Feld("Richtig", d.Richtig)
        .Feld("Falsch", d.Falsch)
        .Feld("Erfolgsquote", d.Erfolgsquote)
        .Feld("Gesamtleistung", d.Gesamtleistung)
        .Feld("RichtigText", d.RichtigText)
        .Feld("FalschText", d.FalschText)
        .Feld("QuoteText", d.QuoteText)
        .Feld("LeistungText", d.LeistungText)
        .Feld("OffenePositionen", d.OffenePositionen)
        .Feld("EndeGrund", d.EndeGrund)
        .Feld("RestZeit", d.RestZeit)
        .Feld("AktAbfrage", d.AktAbfrage);
}

void Laufende::Festhalten(const Uebung &u, const Dokument &dok)
{
    // All four snapshots are overwritten, so a later call replaces an earlier one completely.
    Bild = UebungsbildJson(u, dok);
    Lauf = UebungslaufJson(u.Daten());
    Protokoll = Json(u.ProtokollText());
    const UebDataTyp &d = u.Daten();
    Note = Json::Objekt()
               .Feld("grade", d.Note)
               .Feld("word", NotenWort(d.Note, d.BewertSkala))
               .Feld("scale_word", SkalaWort(d.BewertSkala));
}

Json Laufende::Ausgabe(const Json &anfang, const Json &aktionen, const Uebung &u, const Dokument &dok)
{
    // If Festhalten never ran, the picture and the record are taken now from the current state;
    // Protokoll and Note stay empty and are printed as null.
    if (!Bild) {
        Bild = UebungsbildJson(u, dok);
        Lauf = UebungslaufJson(u.Daten());
    }
    return Json::Objekt()
        .Feld("refused", Json())
        .Feld("start", anfang)
        .Feld("actions", aktionen)
        .Feld("end", *Bild)
        .Feld("run", *Lauf)
        .Feld("protocol", Protokoll.value_or(Json()))
        .Feld("grade", Note.value_or(Json()));
}

namespace {

// Accepts only JSON numbers that are whole and within ±1e9, so the int conversion cannot overflow;
// 2.5, 3e9 or "4" are refused, and ziel is left untouched when the value is refused.
bool ganzzahl(const QJsonValue &v, int &ziel)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    if (d != std::floor(d) || d < -1e9 || d > 1e9)
        return false;
    ziel = int(d);
    return true;
}

// A non-list gives an empty l, but the isArray check is what decides; the list must hold exactly
// two whole numbers.
bool zahlenpaar(const QJsonValue &v, int &a, int &b)
{
    const QJsonArray l = v.toArray();
    return v.isArray() && l.size() == 2 && ganzzahl(l[0], a) && ganzzahl(l[1], b);
}

} // namespace

std::optional<QJsonArray> AktionsdateiLesen(const QString &pfad, QString &fehler)
{
    QFile f;
    // "-" means standard input; the comma expression sets the file name before the file is opened.
    const bool offen = pfad == QLatin1String("-") ? f.open(stdin, QIODevice::ReadOnly)
                                                  : (f.setFileName(pfad), f.open(QIODevice::ReadOnly));
    if (!offen) {
        fehler = QStringLiteral("Die Aktionsdatei \"") + pfad + QStringLiteral("\" kann nicht gelesen werden.");
        return std::nullopt;
    }
    QJsonParseError p;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &p);
    // A syntax error and valid JSON that is not a top-level list both get the same message.
    if (p.error != QJsonParseError::NoError || !doc.isArray()) {
        fehler = QStringLiteral("Die Aktionsdatei ist keine JSON-Liste von Aktionen.");
        return std::nullopt;
    }
    return doc.array();
}

std::optional<Json> AktionenAusfuehren(Uebung &u, Handuhr &uhr, const QJsonArray &aktionen, QString &fehler,
                                       const std::function<void()> &nachAktion, qint64 *tick)
{
    // the timer's next tick: the caller's when it goes on from earlier actions
    qint64 eigenerTick = uhr.Millisekunden() + 100;
    // With a caller's tick, "wait" actions carry on from where earlier calls left the timer;
    // without one, a local tick starts 100 ms after the clock's current time.
    qint64 &naechsterTick = tick ? *tick : eigenerTick;
    Json liste = Json::Liste();
    for (const QJsonValue &v : aktionen) {
        const QJsonObject o = v.toObject();
        // The single key picks the action and its value holds the arguments; for example,
        // {"drop":[3,7]} calls KarteAufZiel(u, 3, 7).
        if (!v.isObject() || o.size() != 1) {
            fehler = QStringLiteral("Jede Aktion ist ein JSON-Objekt mit genau einem Schlüssel.");
            return std::nullopt;
        }
        const QString art = o.begin().key();
        const QJsonValue w = o.begin().value();
        int x = 0, y = 0;
        Aktionsergebnis r;
        // A known key whose argument has the wrong shape fails every branch and ends in
        // "Unbekannte Aktion", just as an unknown key does.
        if (art == QLatin1String("drop") && zahlenpaar(w, x, y)) {
            r = KarteAufZiel(u, x, y);
        } else if (art == QLatin1String("basket") && zahlenpaar(w, x, y)) {
            r = KarteInKorb(u, x, y);
        } else if (art == QLatin1String("type") && w.isArray() && w.toArray().size() == 2
                   && ganzzahl(w.toArray()[0], x) && w.toArray()[1].isString()) {
            r = Tippen(u, x, w.toArray()[1].toString());
        } else if (art == QLatin1String("tick") && ganzzahl(w, x)) {
            r = Ankreuzen(u, x);
        } else if (art == QLatin1String("answer") && ganzzahl(w, x)) {
            r = AntwortKlicken(u, x);
        } else if (art == QLatin1String("check") && w.isBool()) {
            r = Pruefen(u);
        } else if (art == QLatin1String("pair") && zahlenpaar(w, x, y)) {
            r = Verbinden(u, x, y);
        } else if (art == QLatin1String("mark") && ganzzahl(w, x)) {
            r = Markieren(u, x);
        } else if (art == QLatin1String("wait") && ganzzahl(w, x) && x >= 0) {
            r = Warten(u, uhr, x, naechsterTick);
        } else if (art == QLatin1String("abort") && w.isBool()) {
            // "abort" on a run that has already stopped changes nothing and is only marked
            // ignored.
            r.Ignoriert = !u.Laeuft();
            if (u.Laeuft())
                u.UebungAbbrechen();
        } else {
            fehler = QStringLiteral("Unbekannte Aktion: ")
                     + QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
            return std::nullopt;
        }
        // Once the run has stopped, any action other than abort or wait that did not get a verdict
        // is reported as ignored, whatever the action returned.
        if (!u.Laeuft() && art != QLatin1String("abort") && art != QLatin1String("wait") && !r.Urteil.Beurteilt)
            r.Ignoriert = true;
        // "right" is null when the verdict carries no right/wrong value.
        Json richtig = r.Urteil.Richtig ? Json(*r.Urteil.Richtig) : Json();
        liste.Element(Json::Objekt().Feld("judged", r.Urteil.Beurteilt).Feld("right", richtig).Feld("ignored", r.Ignoriert));
        // The callback runs after the action has been applied and before the next action is read.
        if (nachAktion)
            nachAktion();
    }
    return liste;
}

std::optional<UebEinstTyp> UebEinstListe(const QString &wert)
{
    // Needs exactly kUebEinstAnzahl comma-separated whole numbers, with spaces around them
    // allowed; "1, 2, 3" has three parts and is refused, and so is an empty part such as "1,,3…".
    const QStringList teile = wert.split(QLatin1Char(','));
    if (teile.size() != kUebEinstAnzahl)
        return std::nullopt;
    UebEinstBlock b{};
    for (int k = 0; k < kUebEinstAnzahl; ++k) {
        bool ok = false;
        b[size_t(k)] = teile[k].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return UebEinstTyp::AusBlock(b);
}

int Aufruffehler(const QString &text)
{
    // Einzeilig folds the message into one line, which is written in the local 8-bit encoding.
    std::fputs((StderrMeldungen::Einzeilig(text) + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    return 2;
}

} // namespace kalumo

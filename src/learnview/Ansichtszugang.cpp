/*
 * Describes the learning view for a screen reader. ZugangsZustand turns a cover state into a state
 * word, and ZugangsZitat puts a text in quotation marks. AnsichtsElemente walks every object the
 * view shows right now and gives each a role, a name and a state. It then sorts the entries into
 * reading order, by rows and then from the left. Field names reveal their content only once the
 * field is uncovered. In text-only mode everything except page texts is dropped.
 */
#include "learnview/Ansichtszugang.h"

#include "learnview/Lernansicht.h"
#include "learnview/Objektarten.h"

#include <algorithm>
#include <cmath>

namespace kalumo {

QString ZugangsZustand(int abgedeckt, bool abgefragt)
{
    // abgefragt decides whether an uncovered object counts as "richtig" or merely "aufgedeckt". An
    // unknown state gives an empty string.
    switch (abgedeckt) {
    case abgAbgedeckt:
    case abgAusstehend: return QStringLiteral("abgedeckt");
    case abgGeloest: return QStringLiteral("richtig");
    case abgAufgedeckt: return abgefragt ? QStringLiteral("richtig") : QStringLiteral("aufgedeckt");
    case abgFehlversuch:
    case abgFalschGeschlossen:
    case abgOhneRueckmeldung: return QStringLiteral("falsch");
    case abgMarkiert: return QStringLiteral("markiert");
    case abgVerbindbar: return QStringLiteral("offen");
    }
    return {};
}

QString ZugangsZitat(const QString &text)
{
    QString t = text;
    // a word broken over two lines is one word
    t.replace(QLatin1String("-\r\n"), QLatin1String("-"));
    return QStringLiteral("„") + t.simplified() + QStringLiteral("“");
}

namespace {

bool istText(int t)
{
    return t == objFixeBeschriftung || t == objTextLabel || t == objFrageText || t == objMCFragetext
           || t == objMCAntwort || t == objClusterText || t == objKreuzText;
}

bool istBild(int t)
{
    return t == objFixesBild || t == objMCBild || t == objMCAntwortBild || t == objClusterBild || t == objKreuzBild
           || t == objTabelleBild;
}

QString navigationsName(int t)
{
    switch (t) {
    case objNavErste: return QStringLiteral("Erste Frage");
    case objNavZurueck: return QStringLiteral("Vorige Frage");
    case objNavVor: return QStringLiteral("Nächste Frage");
    case objNavLetzte: return QStringLiteral("Letzte Frage");
    case objNavZufall: return QStringLiteral("Zufällige Frage");
    }
    return {};
}

// The caption with its kind in front, or the kind alone when it is blank.
QString benannt(const QString &art, const QString &text)
{
    return text.trimmed().isEmpty() ? art : art + u' ' + ZugangsZitat(text);
}

// Shown on the page as the view draws it now.
bool gezeigt(const Lernansicht &lv, const ObjDataTyp &o)
{
    // An object is hidden when its layer is hidden, it cannot be drawn, or its card is unplaced.
    // Question-page objects other than navigation buttons show only on the current question.
    // During a run, openable info-layer points are hidden unless they are MC info points, MC
    // links, or marked PunktInUebung.
    if (!lv.EbeneSichtbar(o) || !lv.Zeichenbar(o) || o.KartRect[0] < 0)
        return false;
    if (IstFrageseitenart(o.Typ) && !IstNavKnopf(o.Typ) && o.FrageNummer != lv.AktFrageNummer)
        return false;
    if (lv.UebungLaeuft && o.Ebene == ebeneInfopunkte && IstOeffenbar(o.Typ) && o.Typ != objMCInfopunkt
        && o.Typ != objMCLink && !o.PunktInUebung)
        return false;
    return true;
}

} // namespace

std::vector<ZugangsElement> AnsichtsElemente(const Lernansicht &lv, bool nurTexte)
{
    std::vector<ZugangsElement> aus;
    const Dokument &dok = lv.Dok();
    const int n = int(dok.Objekte.size());
    const QPoint versatz = lv.AnsichtsVersatz();
    for (int i = 0; i < n; ++i) {
        const ObjDataTyp &o = dok.Objekte[size_t(i)];
        if (!gezeigt(lv, o))
            continue;
        const int t = o.Typ;
        ZugangsElement z;
        z.Objekt = i;
        // The card's pixel rectangle is shifted by the negative view offset.
        z.Rechteck = lv.KartenPixel(o).translated(-versatz);
        if (istText(t)) {
            // (in a run the answer texts are the names of their tick boxes)
            if (nurTexte && (t == objMCAntwort || t == objClusterText || t == objKreuzText))
                continue;
            z.Rolle = ZugangsRolle::Text;
            // The quotation marks are stripped again, keeping only the line joining and whitespace
            // cleanup. A caption of only whitespace ends up empty and is skipped.
            z.Name = ZugangsZitat(o.Cap).mid(1).chopped(1);
            if (z.Name.isEmpty())
                continue;
        } else if (nurTexte) {
            continue;
        } else if (istBild(t)) {
            z.Rolle = ZugangsRolle::Bild;
            // An MC picture is always named just "Bild", whatever its caption.
            z.Name = benannt(QStringLiteral("Bild"), t == objMCBild ? QString() : o.Cap);
        } else if (t == objInfopunkt || t == objMCInfopunkt) {
            z.Rolle = ZugangsRolle::Verweis;
            z.Name = benannt(QStringLiteral("Infopunkt"), o.PktCap);
        } else if (t == objLinkExtern || t == objLinkIntern || t == objMCLink) {
            z.Rolle = ZugangsRolle::Verweis;
            z.Name = benannt(QStringLiteral("Verweis"), o.PktCap);
        } else if (t == objBildLink || t == objTabelleBildLink) {
            z.Rolle = ZugangsRolle::Verweis;
            z.Name = benannt(QStringLiteral("Bild mit Verweis"), o.Cap);
        } else if (IstNavKnopf(t)) {
            z.Rolle = ZugangsRolle::Verweis;
            z.Name = navigationsName(t);
        } else if (t == objMCMarke) {
            // the mark of an answer: uncovered it tells whether the answer applies
            z.Rolle = ZugangsRolle::Feld;
            // The answer is taken to be the next object. Once the mark is uncovered, a leading "+"
            // in the mark's caption gives "trifft zu". Example: "Markierung zu „Ja“: trifft zu".
            const ObjDataTyp *antwort = i + 1 < n ? &dok.Objekte[size_t(i + 1)] : nullptr;
            z.Name = benannt(QStringLiteral("Markierung zu"),
                             antwort && (antwort->Typ == objMCAntwort || antwort->Typ == objMCAntwortBild)
                                 ? antwort->Cap
                                 : QString());
            z.Zustand = ZugangsZustand(o.Abgedeckt, false);
            if (o.Abgedeckt != abgAbgedeckt)
                z.Name += o.Cap.startsWith(u'+') ? QStringLiteral(": trifft zu") : QStringLiteral(": trifft nicht zu");
        } else if (IstWortsucheElement(t)) {
            // the words of a find-words text are readable; uncovered they
            // say whether they are to be found
            z.Rolle = ZugangsRolle::Feld;
            z.Name = benannt(QStringLiteral("Textstelle"), o.Cap);
            z.Zustand = ZugangsZustand(o.Abgedeckt, false);
            if (o.Abgedeckt != abgAbgedeckt)
                z.Name += t == objWortsucheWort ? QStringLiteral(": gesucht") : QStringLiteral(": nicht gesucht");
        } else if (IstAbfragefeld(t) || t == objFrageAntwort) {
            // a field by its number, its content only once uncovered
            z.Rolle = ZugangsRolle::Feld;
            const QString art = t == objFrageAntwort  ? QStringLiteral("Antwort")
                                : t == objAbfrageLuecke ? QStringLiteral("Lücke")
                                : IstBildart(t)        ? QStringLiteral("Bildfeld")
                                                       : QStringLiteral("Feld");
            // A number from NumberText is added only for a positive AnzeigeNummer and never to a
            // question answer. The caption follows only when the field is uncovered and non-blank.
            z.Name = t == objFrageAntwort || o.AnzeigeNummer < 1 ? art : art + u' ' + lv.NumberText(i);
            z.Zustand = ZugangsZustand(o.Abgedeckt, false);
            if (o.Abgedeckt != abgAbgedeckt && !o.Cap.trimmed().isEmpty())
                z.Name += QStringLiteral(": ") + ZugangsZitat(o.Cap);
        } else {
            // Objects of any other kind produce no entry.
            continue;
        }
        aus.push_back(z);
    }
    // reading order: by rows (cards whose tops lie in one fiftieth of the
    // page are one row), then from the left
    auto reihe = [&](const ZugangsElement &e) {
        const double oben = dok.Objekte[size_t(e.Objekt)].KartRect[1];
        // Example: tops 0.101 and 0.119 both floor to row 5, while 0.121 gives row 6. A top that
        // is not finite counts as row 0, and tops are clamped to -1..2 first.
        return std::isfinite(oben) ? int(std::floor(std::clamp(oben, -1.0, 2.0) * 50)) : 0;
    };
    // stable_sort keeps the object order for entries in the same row at the same left edge.
    std::stable_sort(aus.begin(), aus.end(), [&](const ZugangsElement &a, const ZugangsElement &b) {
        if (reihe(a) != reihe(b))
            return reihe(a) < reihe(b);
        return dok.Objekte[size_t(a.Objekt)].KartRect[0] < dok.Objekte[size_t(b.Objekt)].KartRect[0];
    });
    return aus;
}

} // namespace kalumo

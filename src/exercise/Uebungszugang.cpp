/*
 * Builds what a screen reader is told about a running exercise, as one flat list. ZugangsElemente
 * starts with the page texts from AnsichtsElemente in text-only mode, giving each the run's
 * rectangle of its object. It then adds one entry per visible panel element in the order
 * Elemente() yields them. Next come the find-words spots or the connected cross-matching pairs,
 * depending on the document type, then the distinct targets of the query list, and last one
 * announcement entry. Every quoted name passes through inAnfuehrung, which normalises the text and
 * puts it in quotation marks. ZugangsAnsage joins the feedback text and the tick statistics.
 */
#include "exercise/Uebungszugang.h"

#include "exercise/Normtext.h"
#include "exercise/Uebung.h"
#include "learnview/Objektarten.h"

#include <algorithm>
#include <set>

namespace kalumo {

namespace {

QString inAnfuehrung(const QString &text)
{
    return ZugangsZitat(normText(text));
}

// Returns the object's own AnzeigeNummer when positive, else the 1-based place of the first
// query-list entry aiming at it, else 0. The index must be valid; every caller checks it with
// gueltig first. Example: AnzeigeNummer 0 and the entry at index 2 targets it, so the result is 3.
int zielnummer(const Uebung &u, int ziel)
{
    const ObjDataTyp &o = u.Dok().Objekte[size_t(ziel)];
    if (o.AnzeigeNummer > 0)
        return o.AnzeigeNummer;
    const auto &liste = u.AbfrageListe();
    for (size_t i = 0; i < liste.size(); ++i)
        if (liste[i].Ziel == ziel)
            return int(i) + 1;
    return 0;
}

} // namespace

std::vector<ZugangsElement> ZugangsElemente(const Uebung &u)
{
    std::vector<ZugangsElement> aus;
    // Without a run the list stays empty, so it has no announcement entry either.
    if (!u.Laeuft())
        return aus;
    const Dokument &dok = u.Dok();
    // Every index into Objekte passes this check first, because Objekt, Wortobjekt, PartnerIndex
    // and kasten + 1 may lie outside the list.
    auto gueltig = [&](int i) { return i >= 0 && i < int(dok.Objekte.size()); };
    int felder = 0, kaestchen = 0;
    // the text (or picture) of the answer whose tick box the object is
    auto antworttext = [&](int kasten) {
        // The answer is taken to be the object directly after the tick box's object. An object of
        // any other kind gives no text. Examples: a picture answer captioned "Bild" gives ":
        // Bild", and one captioned "Haus" gives ": Bild „Haus“".
        const ObjDataTyp *a = gueltig(kasten + 1) ? &dok.Objekte[size_t(kasten + 1)] : nullptr;
        if (!a || (a->Typ != objMCAntwort && a->Typ != objMCAntwortBild))
            return QString();
        // (a picture answer without a text of its own is just "Bild")
        const QString text = normText(a->Cap);
        if (a->Typ == objMCAntwortBild)
            return text.isEmpty() || text == QLatin1String("Bild") ? QStringLiteral(": Bild")
                                                                   : QStringLiteral(": Bild ") + inAnfuehrung(text);
        return text.isEmpty() ? QString() : QStringLiteral(": ") + inAnfuehrung(text);
    };
    // the texts of the page: the question and its number, the labels
    for (ZugangsElement &z : AnsichtsElemente(u.Ansicht(), true)) {
        // The rectangle from the view is replaced by the run's rectangle of the same object.
        z.Rechteck = u.ObjektRechteck(z.Objekt);
        aus.push_back(std::move(z));
    }
    for (const UebElement &e : u.Elemente()) {
        if (!e.Sichtbar)
            continue;
        ZugangsElement z;
        z.Kennung = e.Kennung;
        z.Objekt = e.Objekt;
        z.Rechteck = e.Rechteck;
        z.Fokus = e.Kennung == u.Fokus();
        switch (e.Art) {
        case ElementArt::Karte:
            z.Rolle = ZugangsRolle::Karte;
            // An image card is named by its object's caption when the object index is valid, else
            // by the element's own text.
            if (e.MitBild)
                z.Name = QStringLiteral("Bildkarte ") + inAnfuehrung(gueltig(e.Objekt) ? dok.Objekte[size_t(e.Objekt)].Cap : e.Text);
            else
                z.Name = QStringLiteral("Karte ") + inAnfuehrung(e.Text);
            break;
        case ElementArt::Eingabefeld: {
            z.Rolle = ZugangsRolle::Eingabefeld;
            ++felder;
            // The number is the target number of the field's object when positive, else the count
            // of input fields seen so far. Example: a third field whose object has no number is
            // named "Eingabefeld 3".
            const int nummer = gueltig(e.Objekt) ? zielnummer(u, e.Objekt) : 0;
            z.Name = QStringLiteral("Eingabefeld ") + QString::number(nummer > 0 ? nummer : felder);
            // Zustand stays empty unless the field's fill colour is the right or the wrong colour.
            if (e.Flaeche == elementfarbe::Richtig)
                z.Zustand = QStringLiteral("richtig");
            else if (e.Flaeche == elementfarbe::Falsch)
                z.Zustand = QStringLiteral("falsch");
            break;
        }
        case ElementArt::Ankreuzfeld:
            // by its place in the Tab order and its answer's text (its
            // caption says whether it is right: never in the name)
            z.Rolle = ZugangsRolle::Ankreuzfeld;
            // kaestchen is pre-incremented, so the first tick box is "Antwort 1". antworttext
            // reads the object after e.Objekt.
            z.Name = QStringLiteral("Antwort ") + QString::number(++kaestchen) + antworttext(e.Objekt);
            z.Angekreuzt = e.Angekreuzt();
            z.Zustand = z.Angekreuzt ? QStringLiteral("angekreuzt") : QStringLiteral("nicht angekreuzt");
            break;
        case ElementArt::Weiter:
            z.Rolle = ZugangsRolle::Knopf;
            z.Name = QStringLiteral("Weiter");
            break;
        case ElementArt::Kreuzflaeche: {
            z.Rolle = ZugangsRolle::Zuordnung;
            // The word named is Wortobjekt when it is a valid index, else the element's own
            // object.
            const int wort = gueltig(e.Wortobjekt) ? e.Wortobjekt : e.Objekt;
            // (a word of the middle column has one element towards each side)
            static const char *const spalten[] = {"links", "Mitte", "rechts"};
            // Only middle-column elements get a side, chosen by LinksImPaar. Example: Spalte 1,
            // LinksImPaar true and caption "Baum" give "Zuordnung „Baum“ (Mitte, zur rechten
            // Spalte)". A Spalte outside 0..2 gets no parenthesis at all.
            const QString seite = e.Spalte == 1 ? (e.LinksImPaar ? QStringLiteral(", zur rechten Spalte")
                                                                 : QStringLiteral(", zur linken Spalte"))
                                                : QString();
            z.Name = QStringLiteral("Zuordnung ") + (gueltig(wort) ? inAnfuehrung(dok.Objekte[size_t(wort)].Cap) : QString())
                     + (e.Spalte >= 0 && e.Spalte <= 2 ? QStringLiteral(" (") + QLatin1String(spalten[e.Spalte]) + seite + u')'
                                                       : QString());
            // The element counts as marked when its text is "X". Otherwise the state comes from
            // its object's cover state, and is empty for an invalid object.
            z.Angekreuzt = e.Text == QStringLiteral("X");
            z.Zustand = z.Angekreuzt ? QStringLiteral("markiert")
                                     : (gueltig(e.Objekt) ? ZugangsZustand(dok.Objekte[size_t(e.Objekt)].Abgedeckt, true)
                                                          : QString());
            break;
        }
        }
        aus.push_back(z);
    }
    // the find-words spots, marked or not (the text is what the pupil reads)
    if (dok.Kopf.DokTyp == dokWoerterFinden)
        for (int i = 0; i < int(dok.Objekte.size()); ++i) {
            const ObjDataTyp &o = dok.Objekte[size_t(i)];
            // Only objects of type 70 or 71 whose card is placed (KartRect[0] not negative) become
            // spots.
            if ((o.Typ != 70 && o.Typ != 71) || o.KartRect[0] < 0)
                continue;
            ZugangsElement z;
            z.Rolle = ZugangsRolle::Textstelle;
            z.Objekt = i;
            z.Name = QStringLiteral("Textstelle ") + inAnfuehrung(o.Cap);
            z.Rechteck = u.ObjektRechteck(i);
            // A spot has the focus only while no panel element holds it (Fokus() below 0) and the
            // run's focus object is this one.
            z.Fokus = u.Fokus() < 0 && u.FokusObjekt() == i;
            z.Angekreuzt = o.Abgedeckt == abgMarkiert;
            z.Zustand = z.Angekreuzt ? QStringLiteral("markiert") : QStringLiteral("nicht markiert");
            // judged: a marked word is right or wrong, a word to find left unmarked is missing
            if (u.Beendet())
                z.Zustand = z.Angekreuzt ? (o.Typ == 70 ? QStringLiteral("richtig") : QStringLiteral("falsch"))
                                         : (o.Typ == 70 ? QStringLiteral("fehlend") : QStringLiteral("nicht markiert"));
            aus.push_back(z);
        }
    // cross matching: the connected pairs, whose hit areas are gone
    if (dok.Kopf.DokTyp == dokKreuzZuordnung) {
        // Objects that still have a visible hit area are left out below, because the panel
        // elements already listed them.
        std::set<int> sichtbar;
        for (const UebElement &e : u.Elemente())
            if (e.Sichtbar && e.Art == ElementArt::Kreuzflaeche)
                sichtbar.insert(e.Objekt);
        for (int i = 0; i < int(dok.Objekte.size()); ++i) {
            const ObjDataTyp &o = dok.Objekte[size_t(i)];
            // An object is skipped when it is not a cross element, is still connectable, still has
            // a visible hit area, or lacks a valid partner. It is also skipped when its partner's
            // index is lower, so each pair is listed once. Example: partners 4 and 9 appear only
            // at i = 4.
            if (!IstKreuzElement(o.Typ) || o.Abgedeckt == abgVerbindbar || sichtbar.count(i) || !gueltig(o.PartnerIndex)
                || o.PartnerIndex < i)
                continue;
            ZugangsElement z;
            z.Rolle = ZugangsRolle::Zuordnung;
            z.Objekt = i;
            z.Name = QStringLiteral("Zuordnung ") + inAnfuehrung(o.Cap) + QStringLiteral(" verbunden mit ")
                     + inAnfuehrung(dok.Objekte[size_t(o.PartnerIndex)].Cap);
            // (the element that carries the line tells the outcome of the pair)
            const int traeger = dok.Objekte[size_t(o.PartnerIndex)].Sline == 5 ? o.PartnerIndex : i;
            const int abg = dok.Objekte[size_t(traeger)].Abgedeckt;
            // (a pair the document gives as an example is never asked)
            z.Zustand = abg == abgAbgedeckt ? QStringLiteral("vorgegeben") : ZugangsZustand(abg, true);
            z.Rechteck = u.ObjektRechteck(i);
            aus.push_back(z);
        }
    }
    // the targets: a number until solved, then what they show
    std::set<int> ziele;
    for (const AbfrageEintrag &a : u.AbfrageListe())
        if (gueltig(a.Ziel) && ziele.insert(a.Ziel).second && dok.Kopf.DokTyp != dokWoerterFinden
            && dok.Kopf.DokTyp != dokKreuzZuordnung) {
            const ObjDataTyp &o = dok.Objekte[size_t(a.Ziel)];
            ZugangsElement z;
            z.Rolle = ZugangsRolle::Ziel;
            z.Objekt = a.Ziel;
            z.Zustand = ZugangsZustand(o.Abgedeckt, true);
            // Only a target that is neither pending nor covered gets its caption appended, and
            // never in multiple choice. Example: solved target 2 of a single-questions document
            // gives "Frage 2: „Paris“".
            const bool offen = o.Abgedeckt == abgAusstehend || o.Abgedeckt == abgAbgedeckt;
            z.Name = (dok.Kopf.DokTyp == dokEinzelfragen || dok.Kopf.DokTyp == dokMultipleChoice ? QStringLiteral("Frage ")
                                                                                                  : QStringLiteral("Ziel "))
                     + QString::number(zielnummer(u, a.Ziel));
            if (!offen && dok.Kopf.DokTyp != dokMultipleChoice)
                z.Name += QStringLiteral(": ") + inAnfuehrung(o.Cap);
            z.Rechteck = u.ObjektRechteck(a.Ziel);
            aus.push_back(z);
        }
    // The announcement is always the last entry and falls back to the instruction when there is no
    // feedback.
    ZugangsElement ansage;
    ansage.Rolle = ZugangsRolle::Ansage;
    ansage.Name = ZugangsAnsage(u);
    if (ansage.Name.isEmpty())
        ansage.Name = u.Anweisung();
    aus.push_back(ansage);
    return aus;
}

QString ZugangsAnsage(const Uebung &u)
{
    const RueckmeldungsAnzeige &r = u.Rueckmeldung();
    QString text = r.Text;
    // A space separates the two parts only when the feedback text is non-empty. Example: text
    // "Richtig!", title T and counts 3, 1, 0 give "Richtig! T: richtig 3, falsch 1, fehlend 0".
    if (r.StatistikSichtbar)
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + r.StatistikTitel + QStringLiteral(": richtig ")
                + QString::number(r.Richtig) + QStringLiteral(", falsch ") + QString::number(r.Falsch)
                + QStringLiteral(", fehlend ") + QString::number(r.Fehlend);
    return text;
}

} // namespace kalumo

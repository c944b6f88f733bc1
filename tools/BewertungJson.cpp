/*
 * Builds JSON views of a grade and of a best list, and parses the command-line options that change
 * a grading scale. NoteJson and the best-list builders assemble Json objects through chained Feld
 * calls. Quote and QuotenListe check fraction texts, and NotenskalaOption writes them into the
 * scale's minimum-fraction tables. BewertungsOption handles the scale choice itself and hands
 * every other word to NotenskalaOption. Both option parsers share the index i with their caller
 * and move it onto the value they consume.
 */
#include "BewertungJson.h"

#include <cmath>

namespace kalumo {

Json NoteJson(double gesamtleistung, const NotenskalaTyp &skala)
{
    const int note = NoteBerechnen(gesamtleistung, skala);
    return Json::Objekt()
        .Feld(QStringLiteral("grade"), note)
        .Feld(QStringLiteral("word"), NotenWort(note, skala.BewertSkala))
        .Feld(QStringLiteral("scale_word"), SkalaWort(skala.BewertSkala));
}

Json BestenlisteEintragJson(const BestListDataTyp &e)
{
    return Json::Objekt()
        .Feld(QStringLiteral("Name"), e.Name)
        .Feld(QStringLiteral("Rechner"), e.Rechner)
        .Feld(QStringLiteral("Beginn"), e.Beginn)
        .Feld(QStringLiteral("Dauer"), int(e.Dauer))
        .Feld(QStringLiteral("Leistung"), e.Leistung);
}

Json BestenlisteJson(const BestenlisteInhalt &inhalt)
{
    Json eintraege = Json::Liste();
    for (const BestListDataTyp &e : inhalt.Eintraege)
        eintraege.Element(BestenlisteEintragJson(e));
    // Sorting a copy keeps "entries" in file order while "sorted" holds the same entries in the
    // order BestenlisteSortieren gives.
    std::vector<BestListDataTyp> sortiert = inhalt.Eintraege;
    BestenlisteSortieren(sortiert);
    Json reihenfolge = Json::Liste();
    for (const BestListDataTyp &e : sortiert)
        reihenfolge.Element(BestenlisteEintragJson(e));
    return Json::Objekt()
        .Feld(QStringLiteral("keys"), inhalt.Schluessel)
        .Feld(QStringLiteral("entries"), std::move(eintraege))
        .Feld(QStringLiteral("sorted"), std::move(reihenfolge));
}

std::optional<double> Quote(const QString &text)
{
    bool ok = false;
    const double q = text.trimmed().toDouble(&ok);
    // Bounds are inclusive, so "0" and "1" pass and "1.01" fails; isfinite refuses any infinite or
    // NaN result the conversion may yield.
    if (!ok || !std::isfinite(q) || q < 0.0 || q > 1.0)
        return std::nullopt;
    return q;
}

std::optional<std::vector<double>> QuotenListe(const QString &text, int anzahl)
{
    // Each part is trimmed later in Quote, so "0.9, 0.8" works; "0.9,0.8" with anzahl 5 gives two
    // parts and fails on the count.
    const QStringList teile = text.split(u',');
    if (teile.size() != anzahl)
        return std::nullopt;
    std::vector<double> werte;
    for (const QString &t : teile) {
        const std::optional<double> q = Quote(t);
        if (!q)
            return std::nullopt;
        werte.push_back(*q);
    }
    return werte;
}

std::optional<bool> NotenskalaOption(const QStringList &a, qsizetype &i, NotenskalaTyp &skala)
{
    // Neither word leaves i untouched and returns false, so the caller can try its other options
    // on the same word.
    const bool note = a[i] == QLatin1String("--note");
    const bool punkte = a[i] == QLatin1String("--punkte");
    if (!note && !punkte)
        return false;
    // A flag given as the last argument has no value and counts as malformed.
    if (i + 1 >= a.size())
        return std::nullopt;
    // ++i consumes the value even when it then proves malformed.
    const auto werte = QuotenListe(a[++i], note ? kNotenAnzahl : kPunkteAnzahl);
    if (!werte)
        return std::nullopt;
    // Values fill indices 1…n and leave index 0 as it was; five values for --note go to
    // NoteMinQuote[1] through NoteMinQuote[5].
    for (size_t k = 0; k < werte->size(); ++k) {
        if (note)
            skala.NoteMinQuote[k + 1] = (*werte)[k];
        else
            skala.PunkteMinQuote[k + 1] = (*werte)[k];
    }
    return true;
}

std::optional<bool> BewertungsOption(const QStringList &a, qsizetype &i, NotenskalaTyp &skala)
{
    if (a[i] != QLatin1String("--scale"))
        return NotenskalaOption(a, i, skala);
    if (i + 1 >= a.size())
        return std::nullopt;
    bool ok = false;
    const int wert = a[++i].toInt(&ok);
    // The scale must lie in 0…kSkalenAnzahl-1; a non-number fails toInt and is refused likewise.
    if (!ok || wert < 0 || wert >= kSkalenAnzahl)
        return std::nullopt;
    skala.BewertSkala = wert;
    return true;
}

} // namespace kalumo

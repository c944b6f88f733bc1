/*
 * Provides the table editors' logic without a window: limits for the row and column counts per
 * document type, the names of cell kinds and opacity steps, clearing, the cross-matching row rule,
 * and copying values out of and into the header. AusKopf clamps the counts to the limits of the
 * document type, resets each cell's Belegt and KartenIndex to -1, and maps unknown kinds to query
 * text. InKopf writes everything back, but the column backgrounds only for cluster documents.
 */
#include "authoring/Kartentabelle.h"

#include <algorithm>

namespace kalumo {

namespace {
// Only the first three columns take part in the row rule, matching the cross-matching column
// maximum.
constexpr int kZeilenregelSpalten = 3;
constexpr int kDeckkraftStufen = 10; // "transparent", 10 % … 90 %, "deckend"
}

KartentabelleGrenzen KartentabelleGrenzenFuer(int dokTyp)
{
    // Cross matching allows at most 3 columns; every other type allows 5.
    if (dokTyp == dokKreuzZuordnung)
        return {1, kTabelleMaxZeilen, 5, 2, 3, 2};
    return {1, kTabelleMaxZeilen, 5, 2, 5, 2};
}

QStringList KartenzellartNamen()
{
    return {QStringLiteral("Stat. Text"), QStringLiteral("Abfrage-Text"), QStringLiteral("Stat. Bild"),
            QStringLiteral("Abfrage-Bild")};
}

QStringList DeckkraftNamen()
{
    QStringList l{QStringLiteral("transparent")};
    for (int i = 1; i < kDeckkraftStufen; ++i)
        l << QStringLiteral("%1%").arg(i * 10);
    l << QStringLiteral("deckend");
    return l;
}

int DeckkraftEintrag(int prozent)
{
    // This rounds to the nearest step: 44 gives 4, 45 gives 5, anything from 95 up gives 10
    // ("deckend"), and anything below 5 gives 0.
    return std::clamp((prozent + 5) / 10, 0, kDeckkraftStufen);
}

void KartenAllesLoeschen(Kartenzellen &zellen)
{
    for (auto &zeile : zellen)
        for (lueckentabellearrtyp &z : zeile) {
            z.Text.clear();
            z.Art = karteAbfrageText;
            z.Bild = QImage();
        }
}

void ZeilenregelAnwenden(Kartenzellen &zellen, int zeile, int spalte, int spalten)
{
    if (zeile < 0 || zeile >= kTabelleMaxZeilen || spalte < 0 || spalte >= kTabelleMaxSpalten)
        return;
    // The kind the cell has just taken decides which family, static or query, the other cells must
    // follow.
    const int art = zellen[size_t(zeile)][size_t(spalte)].Art;
    const bool statisch = KarteIstStatisch(art);
    // A column count above 3 still limits the rule to columns 0..2; a changed cell beyond them
    // still converts cells within them.
    const int bis = std::clamp(spalten, 0, kZeilenregelSpalten);
    for (int k = 0; k < bis; ++k) {
        if (k == spalte)
            continue;
        lueckentabellearrtyp &z = zellen[size_t(zeile)][size_t(k)];
        // Cells already in the same family, and cells of an unknown kind, are left alone. For
        // example, setting column 0 to a static picture turns a query text in column 1 into a
        // static text.
        if (KarteIstStatisch(z.Art) == statisch || z.Art < karteText || z.Art > karteAbfrageBild)
            continue;
        const bool bild = KarteIstBild(z.Art);
        z.Art = statisch ? (bild ? karteBild : karteText) : (bild ? karteAbfrageBild : karteAbfrageText);
    }
}

KartenEditorDaten KartenEditorDaten::AusKopf(const HeaderDataTyp &kopf)
{
    KartenEditorDaten d;
    d.DokTyp = kopf.DokTyp;
    const KartentabelleGrenzen g = KartentabelleGrenzenFuer(kopf.DokTyp);
    d.Zellen = kopf.LueckenTabelle;
    d.Zeilen = std::clamp(kopf.LueckenTabelleZeilen, g.ZeilenMin, g.ZeilenMax);
    d.Spalten = std::clamp(kopf.LueckenTabelleSpalten, g.SpaltenMin, g.SpaltenMax);
    d.Linie = kopf.LueckenTabelleLinie;
    d.LinieCol = kopf.LueckenTabelleLinieCol;
    d.TextCol = kopf.TextCol;
    d.SpaltenHtgd = kopf.LueckentabelleSpaltenHtgd;
    d.Raender = kopf.EinrueckRand;
    // a table that holds nothing yet (a new document) offers what most cells
    // are, query texts; a table with content keeps every stored kind, also
    // that of an empty static cell (an empty heading of a static row)
    const bool unbenutzt = std::all_of(d.Zellen.begin(), d.Zellen.end(), [](const auto &zeile) {
        return std::all_of(zeile.begin(), zeile.end(), [](const lueckentabellearrtyp &z) {
            return z.Art == karteText && z.Text.isEmpty() && z.Bild.isNull();
        });
    });
    for (auto &zeile : d.Zellen)
        for (lueckentabellearrtyp &z : zeile) {
            // Belegt and KartenIndex are cleared for every cell when the editor takes the table.
            z.Belegt = -1;
            z.KartenIndex = -1;
            if (z.Art < karteText || z.Art > karteAbfrageBild || unbenutzt)
                z.Art = karteAbfrageText; // a kind these tables do not know
        }
    return d;
}

void KartenEditorDaten::InKopf(HeaderDataTyp &kopf) const
{
    kopf.LueckenTabelle = Zellen;
    kopf.LueckenTabelleZeilen = Zeilen;
    kopf.LueckenTabelleSpalten = Spalten;
    kopf.LueckenTabelleLinie = Linie;
    kopf.LueckenTabelleLinieCol = LinieCol;
    kopf.TextCol = TextCol;
    // Other document types keep their stored column backgrounds.
    if (DokTyp == dokCluster)
        kopf.LueckentabelleSpaltenHtgd = SpaltenHtgd;
    kopf.EinrueckRand = Raender;
}

} // namespace kalumo

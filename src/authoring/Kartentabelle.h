#pragma once
// The table of the cluster and cross-matching editors without their window:
// the counts with their limits, the four cell kinds, "Alles löschen", the
// row rule of cross matching (a row is all static or all query), the
// column backgrounds of the cluster editor and the values the editors take
// from and write into the document.

#include "document/DokumentModell.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kalumo {

using Kartenzellen = std::array<std::array<lueckentabellearrtyp, kTabelleMaxSpalten>, kTabelleMaxZeilen>;

// The counts one editor offers ("Max. Objekte pro Cluster:" 1..16, default 5,
// "Anzahl Cluster (Spalten):" 2..5, default 2; "Anzahl Zuordnungs-Zeilen:"
// 1..16, default 5, "Anzahl Zuordnungs-Spalten:" 2..3, default 2).
struct KartentabelleGrenzen
{
    int ZeilenMin, ZeilenMax, ZeilenVorgabe;
    int SpaltenMin, SpaltenMax, SpaltenVorgabe;
};
KartentabelleGrenzen KartentabelleGrenzenFuer(int dokTyp);

// The entries of a cell's kind list, in the order of KartenzellartWert.
QStringList KartenzellartNamen();
constexpr bool KarteIstStatisch(int art) { return art == karteText || art == karteBild; }
constexpr bool KarteIstBild(int art) { return art == karteBild || art == karteAbfrageBild; }

// "Größe:" of the picture settings: 0..200 in steps of 5.
constexpr int kKartenBildGroesseMax = 200;
constexpr int kKartenBildGroesseSchritt = 5;

// "Hintergrunddeckkraft:": "transparent", "10%" … "90%", "deckend", stored
// in percent (entry i is i·10 %).
QStringList DeckkraftNamen();
int DeckkraftEintrag(int prozent);

// "Alles löschen": every one of the 16 × 12 cells loses its text and
// picture and becomes "Abfrage-Text".
void KartenAllesLoeschen(Kartenzellen &zellen);

// The row rule of cross matching: the cell (zeile, spalte) has just taken
// its new kind; the other cells of the first min(spalten, 3) columns of the
// row that are of the other family (static or query) follow it, a text
// staying a text and a picture a picture. Text and picture stay.
void ZeilenregelAnwenden(Kartenzellen &zellen, int zeile, int spalte, int spalten);

// What the two editors edit of the document.
struct KartenEditorDaten
{
    int DokTyp = dokCluster;
    Kartenzellen Zellen{};
    int Zeilen = 5;
    int Spalten = 2;
    int Linie = 0;
    Farbwert LinieCol = 0xC0C0C0;
    Farbwert TextCol = 0;
    std::array<SpaltenHintergrund, kTabelleMaxSpalten> SpaltenHtgd = HeaderDataTyp::StandardSpaltenHtgd();
    std::array<double, 4> Raender{};

    // The counts are brought into the editor's limits; an empty cell shows
    // "Abfrage-Text".
    static KartenEditorDaten AusKopf(const HeaderDataTyp &kopf);
    void InKopf(HeaderDataTyp &kopf) const;
    bool operator==(const KartenEditorDaten &) const = default;
};

} // namespace kalumo

#pragma once
// The crossword editor without its window: the kinds of the grid's cells and
// their colouring, the keys of the grid, moving the whole content by one cell
// with the loss question, clearing grid and clues, the numbers of the clue
// tables, and the editor's values taken from and written into the document.
//
// The grid is KreuzGitter[x][y] (column, row) like the document holds it.

#include "document/DokumentModell.h"
#include "platform/Meldungen.h"

#include <QColor>
#include <QString>

#include <array>

namespace kalumo {

enum KreuzZellart : int {
    kzLeer = 0,      // unused, ignored by the page
    kzBuchstabe = 1, // a solution letter
    kzMarke = 2,     // a start marker: any text that begins with "#"
};

KreuzZellart KreuzZellartVon(const QString &text);
// The background of a cell of this kind in the editor's grid; an invalid
// colour for an empty cell (plain).
QColor KreuzZellfarbe(KreuzZellart art);

// The four buttons of " Verschieben ".
enum KreuzRichtung : int { krOben = 0, krLinks = 1, krRechts = 2, krUnten = 3 };

// Whether the row or column that would fall off the grid holds anything.
bool KreuzKanteBelegt(const KreuzGitterTyp &gitter, KreuzRichtung richtung);
// Moves every cell one step; the freed row or column becomes empty.
void KreuzGitterVerschieben(KreuzGitterTyp &gitter, KreuzRichtung richtung);
// The button: asks when something would be lost; true when the grid moved.
bool KreuzGitterVerschiebenFragen(KreuzGitterTyp &gitter, KreuzRichtung richtung, Meldungen &meldungen);

// "Kreuzwortgitter löschen" and "Beschreibungstexte löschen" with their
// questions; true when cleared.
bool KreuzGitterLoeschenFragen(KreuzGitterTyp &gitter, Meldungen &meldungen);
bool KreuzTexteLoeschenFragen(std::array<QString, kKreuzGroesse> &waagerecht,
                              std::array<QString, kKreuzGroesse> &senkrecht, Meldungen &meldungen);

// The preset first column of the clue tables: "#W1".."#W30", "#S1".."#S30"
// for the rows 0..29.
QString KreuzNummer(bool waagerecht, int zeile);

// What a key does in the grid. Left and Right select the neighbour (none
// beyond the edge), Delete empties the cell; these keys are consumed. Every
// other key edits the cell as usual.
struct KreuzTastenwirkung
{
    bool Verbraucht = false;
    int Spalte = 0;        // the column selected afterwards
    bool Leeren = false;   // the current cell is emptied
};
KreuzTastenwirkung KreuzTaste(int taste, int spalte);

// The colours of " Farben " by their index in KreuzFarben (the layout
// draws the clue texts in 4 and the titles "Waagerecht" and "Senkrecht" in
// 5); the group lists them in the order of kKreuzFarbenReihe.
enum KreuzFarbe : int {
    kfKaestchen = 0,     // "Kästchenhtgd."
    kfRand = 1,          // "Kästchenrand:"
    kfMarke = 2,         // "Startmarkierung:"
    kfSchrift = 3,       // "Kästchenschrift:"
    kfBeschreibung = 4,  // "Beschreibung:"
    kfTitel = 5,         // "Titel Waag./Senk."
};
inline constexpr KreuzFarbe kKreuzFarbenReihe[6] = {kfKaestchen, kfRand, kfMarke, kfSchrift, kfTitel, kfBeschreibung};
QString KreuzFarbenName(KreuzFarbe farbe);

// What the editor edits of a crossword document.
struct KreuzEditorDaten
{
    KreuzGitterTyp Gitter{};
    std::array<QString, kKreuzGroesse> Waagerecht{};
    std::array<QString, kKreuzGroesse> Senkrecht{};
    std::array<Farbwert, 6> Farben = HeaderDataTyp::StandardKreuzFarben();
    std::array<double, 4> Raender{};

    static KreuzEditorDaten AusKopf(const HeaderDataTyp &kopf);
    void InKopf(HeaderDataTyp &kopf) const;
    bool operator==(const KreuzEditorDaten &) const = default;
};

extern const char16_t *const kKreuzVerschiebenFrage;
extern const char16_t *const kKreuzGitterLoeschenFrage;
extern const char16_t *const kKreuzTexteLoeschenFrage;

} // namespace kalumo

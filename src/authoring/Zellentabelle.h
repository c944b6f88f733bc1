#pragma once
// The cell table of the table editors without its controls: up to 16 rows
// × 12 columns of cells (lueckentabellearrtyp), of which the editor shows
// Zeilen() × Spalten(); the rest keep their content. Each cell has a kind
// from a list the editor gives (the cloze table: "Text", "Stat. Bild",
// "Abfrage-Bild", "Bild-Link", "Abfrage-Text"), and kinds that carry a
// picture show an image area and "Bild...". Cells are numbered
// row × 12 + column.
//
// The cluster and cross-matching editors use the same table with their own
// kinds and limits.

#include "document/DokumentModell.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kalumo {

using Tabellenzellen = std::array<std::array<lueckentabellearrtyp, kTabelleMaxSpalten>, kTabelleMaxZeilen>;

struct Zellenart
{
    QString Name;        // the entry of the kind list
    bool Bild = false;   // cells of this kind carry a picture
    bool Link = false;   // and a linked file ("Bild-Link")
};

struct Tabellengrenzen
{
    int ZeilenMin = 1, ZeilenMax = kTabelleMaxZeilen, ZeilenVorgabe = 5;
    int SpaltenMin = 2, SpaltenMax = kTabelleMaxSpalten, SpaltenVorgabe = 2;
};

// The kinds of the cloze table (index = TabellenzellartWert).
std::vector<Zellenart> LueckentabellenArten();

class Zellentabelle
{
public:
    explicit Zellentabelle(std::vector<Zellenart> arten, Tabellengrenzen grenzen = {});

    const std::vector<Zellenart> &Arten() const { return m_arten; }
    const Tabellengrenzen &Grenzen() const { return m_grenzen; }
    QStringList Artnamen() const;
    bool TraegtBild(int art) const;
    bool TraegtLink(int art) const;

    // Rows and columns shown, each clamped to its limits.
    int Zeilen() const { return m_zeilen; }
    int Spalten() const { return m_spalten; }
    void GroesseSetzen(int zeilen, int spalten);

    static int Nummer(int zeile, int spalte) { return zeile * kTabelleMaxSpalten + spalte; }
    static bool Gueltig(int zeile, int spalte)
    {
        return zeile >= 0 && zeile < kTabelleMaxZeilen && spalte >= 0 && spalte < kTabelleMaxSpalten;
    }
    lueckentabellearrtyp &Zelle(int zeile, int spalte) { return m_zellen[size_t(zeile)][size_t(spalte)]; }
    const lueckentabellearrtyp &Zelle(int zeile, int spalte) const { return m_zellen[size_t(zeile)][size_t(spalte)]; }
    bool Sichtbar(int zeile, int spalte) const { return zeile < m_zeilen && spalte < m_spalten; }

    // A kind outside the list becomes the first kind.
    void ArtSetzen(int zeile, int spalte, int art);

    void Laden(const Tabellenzellen &zellen, int zeilen, int spalten);
    const Tabellenzellen &Zellen() const { return m_zellen; }

    // "Alles löschen": every cell (also the hidden ones) empty text, the
    // first kind, no picture, no identifier, no link.
    void AllesLoeschen();
    // Every cell's text (also the hidden ones), rows 0..15, columns 0..11.
    void TexteUmformen(const std::function<QString(const QString &)> &f);

private:
    std::vector<Zellenart> m_arten;
    Tabellengrenzen m_grenzen;
    Tabellenzellen m_zellen{};
    int m_zeilen, m_spalten;
};

} // namespace kalumo

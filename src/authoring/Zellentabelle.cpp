/*
 * Holds the model of the table editors: a kind list, limits on rows and columns, the shown row and
 * column counts, and a full grid of cells of which only Zeilen() × Spalten() are shown. The
 * constructor normalises the limits once, so GroesseSetzen and the kind checks can rely on them.
 * Every path that stores a kind (ArtSetzen, Laden) maps an index outside the list to kind 0.
 * AllesLoeschen and TexteUmformen work on every cell of the grid, hidden ones included.
 */
#include "authoring/Zellentabelle.h"

#include <algorithm>

namespace kalumo {

std::vector<Zellenart> LueckentabellenArten()
{
    return {
        {QStringLiteral("Text"), false, false},
        {QStringLiteral("Stat. Bild"), true, false},
        {QStringLiteral("Abfrage-Bild"), true, false},
        {QStringLiteral("Bild-Link"), true, true},
        {QStringLiteral("Abfrage-Text"), false, false},
    };
}

Zellentabelle::Zellentabelle(std::vector<Zellenart> arten, Tabellengrenzen grenzen)
    : m_arten(std::move(arten)), m_grenzen(grenzen), m_zeilen(grenzen.ZeilenVorgabe), m_spalten(grenzen.SpaltenVorgabe)
{
    // An empty list gets one "Text" kind, so index 0, the fallback of ArtSetzen and Laden, always
    // exists.
    if (m_arten.empty())
        m_arten.push_back({QStringLiteral("Text"), false, false});
    // The maxima are clamped first and each minimum then to 1..max, so min ≤ max holds for the
    // clamps in GroesseSetzen; e.g. SpaltenMin 20 with SpaltenMax 12 becomes 12.
    m_grenzen.ZeilenMax = std::clamp(m_grenzen.ZeilenMax, 1, kTabelleMaxZeilen);
    m_grenzen.SpaltenMax = std::clamp(m_grenzen.SpaltenMax, 1, kTabelleMaxSpalten);
    m_grenzen.ZeilenMin = std::clamp(m_grenzen.ZeilenMin, 1, m_grenzen.ZeilenMax);
    m_grenzen.SpaltenMin = std::clamp(m_grenzen.SpaltenMin, 1, m_grenzen.SpaltenMax);
    // The defaults are not clamped on their own; this clamps them, e.g. ZeilenVorgabe 5 with
    // ZeilenMax 3 shows 3 rows.
    GroesseSetzen(m_zeilen, m_spalten);
}

QStringList Zellentabelle::Artnamen() const
{
    QStringList l;
    for (const Zellenart &a : m_arten)
        l << a.Name;
    return l;
}

bool Zellentabelle::TraegtBild(int art) const
{
    return art >= 0 && size_t(art) < m_arten.size() && m_arten[size_t(art)].Bild;
}

bool Zellentabelle::TraegtLink(int art) const
{
    return art >= 0 && size_t(art) < m_arten.size() && m_arten[size_t(art)].Link;
}

void Zellentabelle::GroesseSetzen(int zeilen, int spalten)
{
    m_zeilen = std::clamp(zeilen, m_grenzen.ZeilenMin, m_grenzen.ZeilenMax);
    m_spalten = std::clamp(spalten, m_grenzen.SpaltenMin, m_grenzen.SpaltenMax);
}

void Zellentabelle::ArtSetzen(int zeile, int spalte, int art)
{
    // Only positions outside the whole grid are ignored; hidden cells inside it still take the
    // kind.
    if (!Gueltig(zeile, spalte))
        return;
    Zelle(zeile, spalte).Art = (art >= 0 && size_t(art) < m_arten.size()) ? art : 0;
}

void Zellentabelle::Laden(const Tabellenzellen &zellen, int zeilen, int spalten)
{
    m_zellen = zellen;
    // Loaded kinds may lie outside this table's list; those become kind 0.
    for (auto &zeile : m_zellen)
        for (lueckentabellearrtyp &z : zeile)
            if (z.Art < 0 || size_t(z.Art) >= m_arten.size())
                z.Art = 0;
    GroesseSetzen(zeilen, spalten);
}

void Zellentabelle::AllesLoeschen()
{
    for (auto &zeile : m_zellen)
        for (lueckentabellearrtyp &z : zeile) {
            // Groesse survives the clearing; every other field gets its default.
            const int groesse = z.Groesse;
            z = lueckentabellearrtyp{};
            z.Groesse = groesse;
        }
}

void Zellentabelle::TexteUmformen(const std::function<QString(const QString &)> &f)
{
    for (auto &zeile : m_zellen)
        for (lueckentabellearrtyp &z : zeile)
            z.Text = f(z.Text);
}

} // namespace kalumo

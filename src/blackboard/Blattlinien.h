#pragma once
// The sheets of the blackboard without a window: the kinds of ruled sheet,
// their remembered numbers for the "frei..." entries, the sheet menu as data,
// and the builders that draw a ruling into a sheet picture. Every line is one
// pixel wide, drawn without antialiasing, so that every pixel of a sheet is
// either the line colour or the background colour. A line's end point is not
// drawn: a line from x = 0 to x = W covers the full width.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <vector>

namespace kalumo {

// The kinds of sheet with a number n (the kinds of the "frei..." dialog).
enum BlattArt : int {
    blattLinien = 0,
    blattKariert = 1,
    blattRautiert57 = 2,
    blattRautiert59 = 3,
    blattNotenlinien = 4,
    blattLineatur1 = 5,
    blattLineatur2 = 6,
    blattLineatur3 = 7,
    blattLineatur4 = 8,
};
inline constexpr int kBlattArten = 9;

// What the sheet menu and kalumo-tool make: an empty sheet, a ruling of a
// BlattArt, or a table.
enum class Blattsorte { Leer, Geregelt, Tabelle };

// The colours of the fixed menu entries.
inline constexpr QRgb kBlattLinienfarbe = 0xFFB8B8B8;  // RGB(184, 184, 184), opaque
inline constexpr QRgb kBlattWeiss = 0xFFFFFFFF;
inline constexpr QRgb kBlattTafelgruen = 0xFF004000;   // RGB(0, 64, 0), opaque

struct BlattBereich
{
    int Vorgabe;
    int Min;
    int Max;
};
// Default and allowed range of n per kind.
BlattBereich BlattZahlBereich(int art);
// n clamped to the kind's range.
int BlattZahlBegrenzen(int art, int n);
// The caption of the "frei..." dialog of a kind ("Blatt mit Linien", ...).
QString BlattArtTitel(int art);

// The remembered numbers of the "frei..." entries, one per kind, for the
// program run only.
struct BlattVorgaben
{
    BlattVorgaben();
    std::array<int, kBlattArten> Anzahl{};
    int Zahl(int art) const;
    // Clamps n to the kind's range, remembers it and returns it.
    int Merken(int art, int n);
};

// The most rows and columns of a table sheet.
constexpr int kBlattTabelleMax = 200;

// The values of a table sheet ("Tabelle ..." and "Blatt mit Tabelle").
struct BlattTabelleWerte
{
    int Zeilen = 6;
    int Spalten = 3;
    QRgb Linienfarbe = kBlattLinienfarbe;
    QRgb Hintergrund = kBlattWeiss;
    // margins in percent: left, right, top, bottom
    std::array<int, 4> Raender{5, 5, 5, 5};
};
// Rows and columns to 1..200, margins to 0..100.
BlattTabelleWerte BlattTabelleBegrenzen(BlattTabelleWerte w);

// ---- the builders: each draws its ruling into a sheet already filled with
// the background colour; a number that leaves no room draws nothing ----
void BlattLinien(QImage &blatt, int n, QRgb linie);
void BlattKariert(QImage &blatt, int n, QRgb linie);
// verhaeltnisNenner: 7 for 5x7, 9 for 5x9 (the vertical spacing is d × 5 / nenner).
void BlattRautiert(QImage &blatt, int n, int verhaeltnisNenner, QRgb linie);
void BlattNotenlinien(QImage &blatt, int n, QRgb linie);
// klasse 1..4
void BlattLineatur(QImage &blatt, int klasse, int n, QRgb linie);
void BlattTabelle(QImage &blatt, const BlattTabelleWerte &werte);
// The builder of a kind with n.
void BlattZeichnen(QImage &blatt, int art, int n, QRgb linie);

// A new sheet picture of the size, filled with the background colour.
QImage LeeresBlatt(QSize groesse, QRgb hintergrund);

// ---- the sheet menu as data ----
struct BlattMenuePunkt
{
    QString Text;
    Blattsorte Sorte = Blattsorte::Leer;
    int Art = -1;            // BlattArt of a ruling
    int Anzahl = 0;          // n of a fixed entry; 0 for "frei..."
    QRgb Hintergrund = kBlattWeiss;
    int Zeilen = 0, Spalten = 0; // of a fixed table entry
    bool Frei = false;       // "... frei...": a dialog asks for the values
};
struct BlattUntermenue
{
    QString Text;
    std::vector<BlattMenuePunkt> Punkte;
};
// The submenus of BlattMenu, top to bottom.
const std::vector<BlattUntermenue> &BlattMenue();

// ---- kalumo-tool sheet: the kind names of the command line ----
// leer, linien, kariert, rautiert57, rautiert59, notenlinien, lineatur1..4, tabelle
bool BlattArtNachName(const QString &name, Blattsorte &sorte, int &art);

} // namespace kalumo

#pragma once
// The object editor's changes without its window: the rules (editor units,
// snapping, the grid, z-order, transformation, base image placement) and the
// operations that push them as commands onto a document's undo stack.
//
// Positions are stored as fractions of the page (0.0 left or top, 1.0 right
// or bottom); the editor shows and moves them as whole units 0..10000.
// Every position the editor writes stays inside 0..10000.

#include "authoring/Bearbeitungsstapel.h"
#include "platform/Meldungen.h"

#include <optional>

namespace kalumo {

constexpr int kPositionEinheiten = 10000; // the whole page in editor units
constexpr int kSchrittNormal = 100;       // arrow key, "Verschieben": 1 % of the page
constexpr int kSchrittFein = 10;          // Shift + arrow key
constexpr int kRasterEinheiten = 100;     // "Am Raster ausrichten"

// The shown value of a stored position: round(fraction x 10000), inside 0..10000.
int AlsEinheiten(double bruch);
// The stored position of a value in units, inside 0..10000.
double AusEinheiten(int einheiten);

enum class Richtung { Links, Rechts, Oben, Unten };

// A key move of a value in units onto the step grid: forward (right, down)
// gives floor((wert + schritt) / schritt) x schritt, backward (left, up)
// ceil((wert - schritt) / schritt) x schritt; inside 0..10000.
int RasterSchritt(int wert, int schritt, bool vorwaerts);

// The object with its card point moved by one key step.
ObjDataTyp Verschoben(const ObjDataTyp &o, Richtung richtung, int schritt);
// The card point on the nearest multiple of 100 units.
ObjDataTyp AmRasterAusgerichtet(const ObjDataTyp &o);
// The kinds whose card points "Am Raster ausrichten" moves for all objects:
// Typ 0, 1, 2 and 4..8.
bool RichtetAmRasterAus(int typ);

// x' = FaktorX * x + OffsetX, y' = FaktorY * y + OffsetY in editor units,
// for the card point and the line start of every object.
struct Transformation
{
    double FaktorX = 1.0, FaktorY = 1.0;
    int OffsetX = 0, OffsetY = 0;
};
ObjDataTyp Transformiert(const ObjDataTyp &o, const Transformation &t);
// Whether every card point and line start stays on the page under t. A
// transformation that would push one off is refused: held at the edge, the
// object would not come back by the reverse transformation (× 2, then × 0.5).
bool BleibtAufDerSeite(const std::vector<ObjDataTyp> &objekte, const Transformation &t);
inline constexpr char kTransformationAusserhalb[] =
    "Die Transformation würde Objekte über den Rand des Bildes hinausschieben und wird daher nicht "
    "ausgeführt. Bitte Faktoren und Verschiebung so wählen, dass alle Objekte im Bild bleiben.";

// What the base image dialog (and the base image commands) change.
struct BasisbildAenderung
{
    std::optional<QImage> Bild;   // a new base image (a null image removes it); unset keeps it
    double Groesse = 100.0;       // percent, 1..150
    double AusrichtungX = 50.0;   // 0 left, 50 centred, 100 right
    double AusrichtungY = 50.0;   // 0 top, 50 centred, 100 bottom
    Farbwert Hintergrund = 0xFFFFFF;
    int Deckkraft = 100;          // BasisbildDeck, percent
    bool ObjekteTransformieren = true; // the objects keep their place on the image
};
// The values the dialog shows for a document.
BasisbildAenderung BasisbildWerte(const Dokument &dok);
// Applies the change to dok (size and alignment clamped; RandErw as the
// renderer reads it).
void BasisbildAnwenden(Dokument &dok, const BasisbildAenderung &a);

// The operations of the editor. index is the selected object (-1: none);
// each returns whether it changed anything.
bool ObjektAendern(Bearbeitungsstapel &s, int index, const ObjDataTyp &neu, int zug = 0);
// Appends (or inserts at index) a record; returns its index.
int ObjektAnfuegen(Bearbeitungsstapel &s, const ObjDataTyp &objekt, int index = -1);
bool ObjektEntfernen(Bearbeitungsstapel &s, int index);
bool InVordergrund(Bearbeitungsstapel &s, int index);
bool InHintergrund(Bearbeitungsstapel &s, int index);
bool MitTasteVerschieben(Bearbeitungsstapel &s, int index, Richtung richtung, int schritt = kSchrittNormal);
// With no selection it asks first; "Nein" changes nothing.
bool AmRasterAusrichten(Bearbeitungsstapel &s, int index, Meldungen &meldungen);
// One undo step; false and no step when it would push an object off the
// page (BleibtAufDerSeite).
bool Transformieren(Bearbeitungsstapel &s, const Transformation &t);
bool BasisbildAendern(Bearbeitungsstapel &s, const BasisbildAenderung &a);

inline constexpr char kFrageAlleAmRaster[] = "Es ist kein Objekt markiert. Alle Objekte am Raster ausrichten?";

} // namespace kalumo

#pragma once
// The learning view's input while the object editor is open: the author
// drags the line start, the card point or the whole card of an object with
// the left mouse button. Every step of one drag goes onto the document's
// undo stack as one merged step; on release the moved pair is rounded to
// 0.01 of the page unless Ctrl is held. Everything else (the right button
// and the hand tool pan the view) goes on to the learning view's own engine.
//
// The hit test: from the highest ZIndex down, objects of the editor's kinds
// (Typ 0..2, 4..8) whose layer is visible; an object is hit within
// kZiehFang pixels of its leader line (or of its card point when it has no
// line) or inside its card. The part is the line start when the mouse is
// within kZiehFang pixels of it (objects with a line), else the card point
// when within kZiehFang pixels of it, else the whole card.

#include "authoring/Bearbeitungsstapel.h"
#include "learnview/Eingabemaschine.h"
#include "learnview/Lernansicht.h"

#include <QPointF>

#include <functional>

namespace kalumo {

constexpr int kZiehFang = 5;        // pixels around a point or line that still hit it
constexpr int kMarkeGroesse = 13;   // the red square on the dragged point
constexpr int kMarkeRand = 4;       // the red frame around a dragged card

enum class Ziehteil { Keiner, Linienanfang, Kartenpunkt, Karte };

struct Ziehtreffer
{
    int Index = -1;
    Ziehteil Teil = Ziehteil::Keiner;
};

// The automatic side of a card whose centre lies at mitte (page fractions)
// for the anchor anker: within halbBreite horizontally of the anchor the card
// stands above it when the anchor is below the centre, below it otherwise;
// else the rule of the renderer (the larger of the two distances, the height
// scaled by the page ratio breite / hoehe) decides. 1 right, 2 above,
// 3 left, 4 below.
int KartenseiteMitHysterese(QPointF mitte, QPointF anker, double halbBreite, double seitenverhaeltnis);

// The card point of a card with centre mitte on side seite (1..5), and back.
QPointF KartenpunktFuerSeite(QPointF mitte, int seite, double halbBreite, double halbHoehe);
QPointF KartenmitteAusPunkt(QPointF punkt, int seite, double halbBreite, double halbHoehe);

class Objektzieher : public Eingabemaschine
{
public:
    // sonst: the engine that gets what is not a drag (the learning view's interaction).
    Objektzieher(Lernansicht &ansicht, Bearbeitungsstapel &stapel, Eingabemaschine &sonst);

    // Ctrl is held (the window sets it from every mouse event before forwarding it).
    bool Strg = false;
    // The hand tool is chosen: the left button pans instead of dragging.
    std::function<bool()> HandWerkzeug;
    // A press selected another object (the editor shows it).
    std::function<void(int index)> AuswahlGeaendert;
    // A drag step or its end changed the selected object (the editor's fields follow).
    std::function<void()> PositionGeaendert;

    Ziehtreffer Treffertest(QPoint ansicht) const;
    bool Zieht() const { return m_treffer.Index >= 0; }

    Eingabereaktion MausDruck(QPoint p, Maustaste taste) override;
    Eingabereaktion MausBewegung(QPoint p, bool linksGedrueckt, bool rechtsGedrueckt) override;
    Eingabereaktion MausLos(QPoint p, Maustaste taste) override;
    Eingabereaktion MausWeg() override;
    Eingabereaktion Taste(int taste, int zusatz, const QString &text) override;
    Zeigerform ZeigerFuer(QPoint p) const override;
    // The selection frame (orange) and the red marker on the part that
    // would be (or is being) dragged.
    void Ueberzeichnen(QPainter &p) const override;
    // Where the marker stands now (empty when none), view pixels.
    QRect Markenrechteck() const;
    // The frame around the selected object's card (empty when none), view pixels.
    QRect Auswahlrechteck() const;

private:
    QRect markeFuer(const Ziehtreffer &t) const;
    void schritt(QPoint p, bool ende);

    Lernansicht &m_ansicht;
    Bearbeitungsstapel &m_stapel;
    Eingabemaschine &m_sonst;
    bool m_weiter = false;          // the current press belongs to the other engine
    Ziehtreffer m_treffer;          // the drag going on
    Ziehtreffer m_schwebe;          // what the mouse is over
    int m_zug = 0;
    QPointF m_startMaus;            // page fractions at the press
    QPoint m_druckPunkt;            // view pixels at the press
    ObjDataTyp m_start;             // the object at the press
    QPointF m_startMitte;           // the card's centre at the press (whole-card drags)
    int m_seite = 0;                // the card's current side (whole-card drags)
    bool m_bewegt = false;
};

} // namespace kalumo

/*
 * Edits objects and the base image through the undo stack. Object positions are page fractions
 * from 0 to 1, and keyboard moves and grid snapping convert them to whole editor units
 * (kPositionEinheiten per page), step or round there, and convert back. Each public edit checks
 * its index and builds the new object or object list. It then hands that to one command on
 * Bearbeitungsstapel, so every edit is a single undo step. Transformations are checked for all
 * objects first and are then applied to every object in one command.
 */
#include "authoring/Objektaenderungen.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kalumo {

int AlsEinheiten(double bruch)
{
    // NaN or infinity becomes 0 rather than reaching lround.
    if (!std::isfinite(bruch))
        return 0;
    return int(std::lround(std::clamp(bruch, 0.0, 1.0) * kPositionEinheiten));
}

double AusEinheiten(int einheiten)
{
    return double(std::clamp(einheiten, 0, kPositionEinheiten)) / kPositionEinheiten;
}

namespace {

double begrenzt(double bruch)
{
    return std::isfinite(bruch) ? std::clamp(bruch, 0.0, 1.0) : 0.0;
}

// nearest multiple of 0.01 of the page
double aufRaster(double bruch)
{
    // Snaps to the nearest multiple of kRasterEinheiten in editor units, clamped to the page.
    return AusEinheiten(int(std::lround(begrenzt(bruch) * kPositionEinheiten / kRasterEinheiten)) * kRasterEinheiten);
}

} // namespace

int RasterSchritt(int wert, int schritt, bool vorwaerts)
{
    if (schritt <= 0)
        return std::clamp(wert, 0, kPositionEinheiten);
    // Off the grid the value snaps to the next grid line in the given direction; on the grid it
    // moves one full step. With schritt 10: 23 forward gives floor(33/10)*10 = 30, 23 back gives
    // ceil(13/10)*10 = 20, and 30 forward gives 40.
    const double w = wert;
    const double neu = vorwaerts ? std::floor((w + schritt) / schritt) * schritt
                                 : std::ceil((w - schritt) / schritt) * schritt;
    return std::clamp(int(neu), 0, kPositionEinheiten);
}

ObjDataTyp Verschoben(const ObjDataTyp &o, Richtung richtung, int schritt)
{
    ObjDataTyp n = o;
    // Only the anchor Kx/Ky moves; Sx/Sy stay as they were.
    switch (richtung) {
    case Richtung::Links: n.Kx = AusEinheiten(RasterSchritt(AlsEinheiten(o.Kx), schritt, false)); break;
    case Richtung::Rechts: n.Kx = AusEinheiten(RasterSchritt(AlsEinheiten(o.Kx), schritt, true)); break;
    case Richtung::Oben: n.Ky = AusEinheiten(RasterSchritt(AlsEinheiten(o.Ky), schritt, false)); break;
    case Richtung::Unten: n.Ky = AusEinheiten(RasterSchritt(AlsEinheiten(o.Ky), schritt, true)); break;
    }
    return n;
}

ObjDataTyp AmRasterAusgerichtet(const ObjDataTyp &o)
{
    ObjDataTyp n = o;
    n.Kx = aufRaster(o.Kx);
    n.Ky = aufRaster(o.Ky);
    return n;
}

bool RichtetAmRasterAus(int typ)
{
    // The range test depends on the order of the object type constants between objLinkExtern and
    // objBildLink.
    return typ == objAbfrageBeschriftung || typ == objFixeBeschriftung || typ == objInfopunkt
           || (typ >= objLinkExtern && typ <= objBildLink);
}

ObjDataTyp Transformiert(const ObjDataTyp &o, const Transformation &t)
{
    // Factor scales the fraction in editor units and the offset is added in units; the result is
    // clamped, so Kx 0.6 with factor 2 would become 1.0. Transformieren prevents that case by
    // calling BleibtAufDerSeite first.
    auto um = [](double bruch, double faktor, int offset) {
        return begrenzt((faktor * bruch * kPositionEinheiten + offset) / kPositionEinheiten);
    };
    ObjDataTyp n = o;
    n.Kx = um(o.Kx, t.FaktorX, t.OffsetX);
    n.Sx = um(o.Sx, t.FaktorX, t.OffsetX);
    n.Ky = um(o.Ky, t.FaktorY, t.OffsetY);
    n.Sy = um(o.Sy, t.FaktorY, t.OffsetY);
    return n;
}

bool BleibtAufDerSeite(const std::vector<ObjDataTyp> &objekte, const Transformation &t)
{
    // in editor units, half a unit of rounding allowed
    auto drin = [](double bruch, double faktor, int offset) {
        const double e = faktor * bruch * kPositionEinheiten + offset;
        // Half a unit of slack on each side, so a value that rounds onto the edge still counts as
        // on the page.
        return std::isfinite(e) && e >= -0.5 && e <= kPositionEinheiten + 0.5;
    };
    return std::all_of(objekte.begin(), objekte.end(), [&](const ObjDataTyp &o) {
        return drin(o.Kx, t.FaktorX, t.OffsetX) && drin(o.Sx, t.FaktorX, t.OffsetX)
               && drin(o.Ky, t.FaktorY, t.OffsetY) && drin(o.Sy, t.FaktorY, t.OffsetY);
    });
}

BasisbildAenderung BasisbildWerte(const Dokument &dok)
{
    BasisbildAenderung a;
    a.Groesse = dok.Kopf.BildGroesse;
    a.AusrichtungX = dok.Kopf.BildPosX;
    a.AusrichtungY = dok.Kopf.BildPosY;
    a.Hintergrund = dok.Kopf.HtgdCol;
    a.Deckkraft = dok.Kopf.BasisbildDeck;
    return a;
}

void BasisbildAnwenden(Dokument &dok, const BasisbildAenderung &a)
{
    constexpr double kMinGroesse = 1, kMaxGroesse = 150, kMaxAusrichtung = 100;
    // Non-finite input falls back to the default: size 100, alignment 50.
    auto zahl = [](double w, double min, double max, double sonst) {
        return std::isfinite(w) ? std::clamp(w, min, max) : sonst;
    };
    // The picture is replaced only when the change carries one; otherwise the current base image
    // stays.
    if (a.Bild)
        dok.Basisbild = *a.Bild;
    HeaderDataTyp &k = dok.Kopf;
    k.BildGroesse = zahl(a.Groesse, kMinGroesse, kMaxGroesse, 100.0);
    k.BildPosX = zahl(a.AusrichtungX, 0, kMaxAusrichtung, 50.0);
    k.BildPosY = zahl(a.AusrichtungY, 0, kMaxAusrichtung, 50.0);
    k.HtgdCol = a.Hintergrund;
    k.BasisbildDeck = std::clamp(a.Deckkraft, 0, 100);
    // The page is applied without a layout rebuild; callers that need layouts run them afterwards.
    SeiteAnwenden(dok, a.ObjekteTransformieren);
}

namespace {

bool gueltig(Bearbeitungsstapel &s, int index)
{
    return index >= 0 && index < int(s.Dok().Objekte.size());
}

} // namespace

bool ObjektAendern(Bearbeitungsstapel &s, int index, const ObjDataTyp &neu, int zug)
{
    if (!gueltig(s, index))
        return false;
    ObjDataTyp o = neu;
    o.Kx = begrenzt(o.Kx);
    o.Ky = begrenzt(o.Ky);
    o.Sx = begrenzt(o.Sx);
    o.Sy = begrenzt(o.Sy);
    // A positive zug labels the command as a drag and is passed on to the command.
    s.Ausfuehren(std::make_unique<ObjektErsetzenBefehl>(
        s.Dok(), index, std::move(o), zug > 0 ? QStringLiteral("Objekt ziehen") : QStringLiteral("Objekt ändern"), zug));
    return true;
}

int ObjektAnfuegen(Bearbeitungsstapel &s, const ObjDataTyp &objekt, int index)
{
    // The index comes from the command, not from the argument, and it is read before the command
    // is moved onto the stack.
    auto befehl = std::make_unique<ObjektEinfuegenBefehl>(s.Dok(), index, objekt, QStringLiteral("Neues Objekt"));
    const int neu = befehl->Index();
    s.Ausfuehren(std::move(befehl));
    return neu;
}

bool ObjektEntfernen(Bearbeitungsstapel &s, int index)
{
    if (!gueltig(s, index))
        return false;
    s.Ausfuehren(std::make_unique<ObjektLoeschenBefehl>(s.Dok(), index));
    return true;
}

bool InVordergrund(Bearbeitungsstapel &s, int index)
{
    if (!gueltig(s, index))
        return false;
    s.Ausfuehren(std::make_unique<ZReihenfolgeBefehl>(s.Dok(), index, true));
    return true;
}

bool InHintergrund(Bearbeitungsstapel &s, int index)
{
    if (!gueltig(s, index))
        return false;
    s.Ausfuehren(std::make_unique<ZReihenfolgeBefehl>(s.Dok(), index, false));
    return true;
}

bool MitTasteVerschieben(Bearbeitungsstapel &s, int index, Richtung richtung, int schritt)
{
    if (!gueltig(s, index))
        return false;
    const ObjDataTyp &o = s.Dok().Objekte[size_t(index)];
    const ObjDataTyp n = Verschoben(o, richtung, schritt);
    // No command is pushed when the step changes nothing, for example at the page edge, so undo
    // gets no empty steps.
    if (n.Kx == o.Kx && n.Ky == o.Ky)
        return false;
    s.Ausfuehren(std::make_unique<ObjektErsetzenBefehl>(s.Dok(), index, n, QStringLiteral("Objekt verschieben")));
    return true;
}

bool AmRasterAusrichten(Bearbeitungsstapel &s, int index, Meldungen &meldungen)
{
    const QString text = QStringLiteral("Am Raster ausrichten");
    // A valid index aligns that one object whatever its type; any other index means all objects,
    // after asking the user.
    if (gueltig(s, index)) {
        s.Ausfuehren(std::make_unique<ObjektErsetzenBefehl>(
            s.Dok(), index, AmRasterAusgerichtet(s.Dok().Objekte[size_t(index)]), text));
        return true;
    }
    if (meldungen.Frage(QString::fromUtf8(kFrageAlleAmRaster)) != Antwort::Ja)
        return false;
    std::vector<ObjDataTyp> neu = s.Dok().Objekte;
    // Only types for which RichtetAmRasterAus is true are aligned, and all of them go into one
    // command, which is a single undo step.
    for (ObjDataTyp &o : neu)
        if (RichtetAmRasterAus(o.Typ))
            o = AmRasterAusgerichtet(o);
    s.Ausfuehren(std::make_unique<ObjekteErsetzenBefehl>(s.Dok(), std::move(neu), text));
    return true;
}

bool Transformieren(Bearbeitungsstapel &s, const Transformation &t)
{
    // Any coordinate of any object leaving the page rejects the whole transformation, and nothing
    // is pushed.
    if (!BleibtAufDerSeite(s.Dok().Objekte, t))
        return false;
    std::vector<ObjDataTyp> neu = s.Dok().Objekte;
    for (ObjDataTyp &o : neu)
        o = Transformiert(o, t);
    s.Ausfuehren(std::make_unique<ObjekteErsetzenBefehl>(s.Dok(), std::move(neu), QStringLiteral("Transformieren")));
    return true;
}

bool BasisbildAendern(Bearbeitungsstapel &s, const BasisbildAenderung &a)
{
    // Same as BasisbildWerteAnwenden but without a layout rebuild; it always returns true.
    Dokument neu = s.Dok();
    BasisbildAnwenden(neu, a);
    s.Ausfuehren(std::make_unique<SeiteErsetzenBefehl>(s.Dok(), neu, QStringLiteral("Basisbild ändern")));
    return true;
}

} // namespace kalumo

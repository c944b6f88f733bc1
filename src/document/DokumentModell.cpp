/*
 * Implements the document model's helpers: classifying object kinds, default values for headers,
 * point objects and margins, editing the object list, the page geometry and the cover state of all
 * objects. The page geometry has two directions. SeitengeometrieAbleiten turns the stored margin
 * extensions RandErw into the page size and the picture's placement. SeiteAnwenden turns that
 * placement back into RandErw and can move the objects with it. Functions taking a
 * DokumentNeuaufbau call its hooks after they change the document; a null pointer skips them.
 */
#include "document/DokumentModell.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kalumo {

namespace {
// Rounds halves to the even neighbour, as all page computations do.
int runden(double x)
{
    // Depends on the default floating-point rounding mode, so 2.5 gives 2 and 3.5 gives 4; a
    // changed rounding mode changes every page size computed here.
    return int(std::nearbyint(x));
}
} // namespace

QString EbeneName(int ebene)
{
    switch (ebene) {
    case ebeneBasisbild: return QStringLiteral("Basisbild");
    case ebeneTexteUndBilder: return QStringLiteral("Texte und Bilder");
    case ebeneInfopunkte: return QStringLiteral("Infopunkte");
    case ebeneLayout: return QStringLiteral("Layout");
    }
    // Any value outside the four layers gives an empty name.
    return {};
}

bool IstAbfrageTyp(int typ)
{
    switch (typ) {
    case objAbfrageBeschriftung: case objAbfrageLuecke: case objAbfrageBild: case objFrageText:
    case objMCFrage: case objMCFrageBild: case objTabelleAbfrageBild: case objTabelleAbfrageText:
    case objClusterAbfrageText: case objClusterAbfrageBild: case objKreuzAbfrageText: case objKreuzAbfrageBild:
    case objKreuzwortGitter:
        return true;
    }
    return false;
}

bool IstPunktTyp(int typ)
{
    return typ == objInfopunkt || typ == objLinkExtern || typ == objLinkIntern;
}

bool IstBildTyp(int typ)
{
    return typ == objAbfrageBild || typ == objFixesBild || typ == objBildLink || typ == objMCFrageBild;
}

bool IstNieGespeichert(int typ)
{
    // Of the multiple-choice elements 22..29, only the info point (28) and the link (29) are
    // stored; of the table cells, only the image link (33) is stored.
    return typ == objAbfrageLuecke || (IstMCElement(typ) && typ != objMCInfopunkt && typ != objMCLink)
           || typ == objTabelleBild || typ == objTabelleAbfrageBild || typ == objTabelleAbfrageText;
}

QString StandardPunktTitel(int typ)
{
    switch (typ) {
    case objInfopunkt: return QStringLiteral("Info");
    case objLinkExtern: return QStringLiteral("Link");
    case objLinkIntern: return QStringLiteral("Dok.");
    }
    return {};
}

Farbwert StandardPunktHintergrund(int typ)
{
    switch (typ) {
    case objInfopunkt: return 0xFD5F00;
    case objLinkExtern: return 0x2F35A4;
    case objLinkIntern: return 0x4A9829;
    }
    // Any kind that is not a point object gets 0xFFFFFF.
    return 0xFFFFFF;
}

bool ZelleTraegtBild(int dokTyp, int art)
{
    // The same Art value means different things per document type: in a cloze table 1, 2 and 3
    // carry images, while in cluster and cross-matching tables 2 and 3 do.
    if (dokTyp == dokLueckentext)
        return art == zelleFixbild || art == zelleAbfrageBild || art == zelleBildLink;
    if (dokTyp == dokCluster || dokTyp == dokKreuzZuordnung)
        return art == karteBild || art == karteAbfrageBild;
    return false;
}

std::array<SpaltenHintergrund, kTabelleMaxSpalten> HeaderDataTyp::StandardSpaltenHtgd()
{
    static constexpr Farbwert palette[5] = {0xBEFF7F, 0xBF7FFF, 0xFFC080, 0x7FBEFF, 0xFF7FBE};
    std::array<SpaltenHintergrund, kTabelleMaxSpalten> a{};
    // The palette repeats every five columns, so columns 0, 5 and 10 share a colour; every column
    // starts at opacity 50.
    for (int i = 0; i < kTabelleMaxSpalten; ++i)
        a[size_t(i)] = {palette[i % 5], 50};
    return a;
}

std::array<Farbwert, 6> HeaderDataTyp::StandardKreuzFarben()
{
    return {0xF0F0F0, 0x606060, 0x000000, 0xFF0000, 0x606060, 0x0000C0};
}

QString HeaderDataTyp::StandardABAufgabe()
{
    return QStringLiteral("Aufgabe: Fülle die freien Felder aus!");
}

void HeaderDataTyp::TabelleLeeren()
{
    // Clears all 16 x 12 cells, not just the used LueckenTabelleZeilen x LueckenTabelleSpalten;
    // the row and column counts stay as they are.
    for (auto &zeile : LueckenTabelle)
        for (auto &zelle : zeile)
            zelle = lueckentabellearrtyp{};
}

std::array<int, 6> StandardMCInfoLinkData()
{
    return {0xFFFFFF, 0xFFFFFF, 0xFD5F00, 0x2F35A4, 100, 100};
}

void ObjDataTyp::LaufzeitZuruecksetzen(bool objekteditorOffen)
{
    // Objects start uncovered while the object editor is open and covered otherwise; Generiert is
    // cleared here, while ObjektHinzufuegen sets it.
    Abgedeckt = objekteditorOffen ? abgAufgedeckt : abgAbgedeckt;
    AnzeigeNummer = -1;
    Fehlversuche = 0;
    KartenFehlversuche = 0;
    KartBreite = KartHoehe = -1.0;
    KartRect = {-1.0, -1.0, -1.0, -1.0};
    KartHalbBreite = KartHalbHoehe = 0.0;
    KartPosX = KartPosY = -1;
    Generiert = false;
}

const QImage &Leerbild()
{
    // Built once, on the first call, as a function-local static; it is drawn in ARGB32 and handed
    // out as RGBA8888.
    static const QImage bild = [] {
        QImage b(100, 100, QImage::Format_ARGB32);
        b.fill(QColor(0xF0, 0xF0, 0xF0));
        QPainter p(&b);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 2));
        p.drawRect(QRectF(1, 1, 98, 98));
        // a small landscape: a sun and two hills, the usual sign for "picture"
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xC8, 0xC8, 0xC8));
        p.drawEllipse(QPointF(68, 32), 10, 10);
        QPolygonF huegel;
        huegel << QPointF(10, 85) << QPointF(38, 48) << QPointF(56, 70) << QPointF(70, 58) << QPointF(90, 85);
        p.drawPolygon(huegel);
        p.end();
        return b.convertToFormat(QImage::Format_RGBA8888);
    }();
    return bild;
}

void NeuesDokument(Dokument &dok)
{
    // An empty file name leaves the earlier entry, so an unsaved document does not erase the
    // previously shown file.
    if (!dok.Kopf.Dateiname.isEmpty())
        dok.ZuvorAngezeigtesDokument = dok.Kopf.Dateiname;
    dok.Kopf = HeaderDataTyp{};
    dok.Kopf.SeitenverhaeltnisArt = dok.Vorgaben.SeitenverhaeltnisArt;
    dok.Kopf.SeitRatioBreite = dok.Vorgaben.SeitRatioBreite;
    dok.Kopf.SeitRatioHoehe = dok.Vorgaben.SeitRatioHoehe;
    // dokBildbeschriftung has no case in StandardEinrueckRand, so the indent margins become all
    // zero.
    dok.Kopf.EinrueckRand = StandardEinrueckRand(dokBildbeschriftung);
    dok.Bibliotheksindex = -1;
    dok.Kopf.Geaendert = false;
}

void ObjekteLeeren(Dokument &dok)
{
    dok.Objekte.clear();
    // Also asks the vector to give back its capacity, not just its elements.
    dok.Objekte.shrink_to_fit();
}

int ObjektHinzufuegen(Dokument &dok, int typ, int ebene, const QString &caption, int fsize, int kausr,
                      double kx, double ky, int frageNummer)
{
    ObjDataTyp o;
    // a new record is all zero except for the fields set here
    o.Cap = caption;
    o.Abgedeckt = abgAbgedeckt;
    o.Ebene = ebene;
    o.Typ = typ;
    o.Sline = 0;
    o.Fsize = fsize;
    o.KAusr = kausr;
    o.TAusr = 0;
    o.Kx = o.Sx = kx;
    o.Ky = o.Sy = ky;
    o.KartBreite = o.KartHoehe = -1.0;
    o.BildDeck = 100;
    o.Farbe = dok.Kopf.TextCol;
    // Only point objects start with HDeck 100; MCInfoLinkData is set to zeros, not to
    // StandardMCInfoLinkData.
    o.HDeck = IstPunktTyp(typ) ? 100 : 0;
    o.FrageNummer = frageNummer;
    o.Generiert = true;
    o.AnzeigeNummer = 0;
    o.KartRect = {0, 0, 0, 0};
    o.KartPosX = o.KartPosY = 0;
    o.LinieFarbe = 0;
    o.HFarbe = 0;
    o.LinieDicke = 0;
    o.MCInfoLinkData = {};
    dok.Objekte.push_back(std::move(o));
    // The new object is always the last one, so its index is size - 1.
    return int(dok.Objekte.size()) - 1;
}

void ObjektLoeschen(Dokument &dok, int index)
{
    // An out-of-range index is ignored; a valid one shifts every later object's index down by one.
    if (index < 0 || index >= int(dok.Objekte.size()))
        return;
    dok.Objekte.erase(dok.Objekte.begin() + index);
}

bool HatAbfrageobjekte(const std::vector<ObjDataTyp> &objekte)
{
    return std::any_of(objekte.begin(), objekte.end(), [](const ObjDataTyp &o) { return IstAbfrageTyp(o.Typ); });
}

std::array<double, 4> StandardEinrueckRand(int dokTyp)
{
    switch (dokTyp) {
    case dokLueckentext:
    case dokWoerterFinden: return {0.035, 0.01, 0.035, 0.0};
    case dokEinzelfragen: return {0.1, 0.165, 0.05, 0.195};
    case dokMultipleChoice: return {0.05, 0.04, 0.05, 0.045};
    case dokCluster:
    case dokKreuzZuordnung: return {0.035, 0.03, 0.035, 0.03};
    case dokKreuzwortraetsel: return {0.035, 0.035, 0.035, 0.035};
    }
    // Types without a case, dokBildbeschriftung among them, get no indent.
    return {0, 0, 0, 0};
}

void SeitengeometrieAbleiten(HeaderDataTyp &k, int W, int H)
{
    const double l = k.RandErw[0], t = k.RandErw[1], r = k.RandErw[2], b = k.RandErw[3];
    // Example: W = 1000, H = 500 and RandErw {0.1, 0.2, 0.1, 0.2} give PW = 1200 and PH = 700.
    const int PW = runden((l + r + 1) * W);
    const int PH = runden((t + b + 1) * H);
    // The ratio fields are written before the size check, so an empty picture leaves them at 0 x 0
    // pixels.
    k.SeitenverhaeltnisArt = 1;
    k.SeitRatioBreite = PW;
    k.SeitRatioHoehe = PH;
    // Without margins on an axis the picture counts as centred on it; here l / (l + r) = 0.5 gives
    // 50.
    k.BildPosX = (l + r > 0) ? l / (l + r) * 100.0 : 50.0;
    k.BildPosY = (t + b > 0) ? t / (t + b) * 100.0 : 50.0;
    if (W <= 0 || H <= 0 || PW <= 0 || PH <= 0) {
        // no picture to measure: keep the neutral placement
        k.Rand = 0.0;
        k.BildGroesse = 100.0;
        return;
    }
    // In the example, D = max(857.1, 1000) = 1000, so Rand = 200 / 1000 / 2 * 100 = 10 and
    // BildGroesse = max(0.714, 0.833) * 100 = 83.3.
    const double D = std::max(double(PW) * H / PH, double(W));
    k.Rand = (PW - D) / W / 2.0 * 100.0;
    k.BildGroesse = std::max(double(H) / PH, double(W) / PW) * 100.0;
}

void SeiteAnwenden(Dokument &dok, bool transformieren, DokumentNeuaufbau *neuaufbau)
{
    HeaderDataTyp &k = dok.Kopf;
    const int W = dok.Basisbild.width();
    const int H = dok.Basisbild.height();
    // Without a base image RandErw stays unchanged, but the layouts still rerun and Geaendert is
    // still set.
    if (W > 0 && H > 0) {
        double PW = W, PH = H, ex = 0, ey = 0;
        // Only ratio mode 1 with a positive ratio widens the page; otherwise the page is exactly
        // the picture and ex = ey = 0.
        if (k.SeitenverhaeltnisArt == 1 && k.SeitRatioBreite > 0 && k.SeitRatioHoehe > 0) {
            const double r = double(k.SeitRatioBreite) / k.SeitRatioHoehe;
            // A page ratio wider than the picture keeps the picture's height and widens the page;
            // a narrower one keeps the width and heightens it.
            if (r >= double(W) / H) {
                PW = runden(H * r);
                PH = H;
            } else {
                PW = W;
                PH = runden(W / r);
            }
            ex = (PW / W - 1) / 2;
            ey = (PH / H - 1) / 2;
        }
        // A BildGroesse of zero or less counts as 100 %.
        const double groesse = k.BildGroesse > 0 ? k.BildGroesse / 100.0 : 1.0;
        const double gx = (PW / groesse - PW) / 2 / W;
        const double gy = (PH / groesse - PH) / 2 / H;
        // Continuing the example: ratio 1200 : 700 with W = 1000 and H = 500 gives PH = 583, ey =
        // 0.083, gx = 0.1 and gy = 0.117, so RandErw becomes about {0.1, 0.2, 0.1, 0.2} again.
        const double tx = 2 * (gx + ex);
        const double ty = 2 * (gy + ey);
        const double links = tx * k.BildPosX / 100.0;
        const double oben = ty * k.BildPosY / 100.0;
        // The old margins are kept because the object transform below needs the old page and the
        // new one.
        const std::array<double, 4> alt = k.RandErw;
        k.RandErw = {links, oben, tx - links, ty - oben};

        if (transformieren) {
            const std::array<double, 4> &neu = k.RandErw;
            // Turns a fraction of the old page into a position on the base image, then into a
            // fraction of the new page; with old margins 0 and new ones 0.1 each, x = 0.5 stays
            // 0.5 and x = 0 becomes 0.083.
            auto umX = [&](double x) { return (x * (alt[0] + 1 + alt[2]) - alt[0] + neu[0]) / (neu[0] + 1 + neu[2]); };
            auto umY = [&](double y) { return (y * (alt[1] + 1 + alt[3]) - alt[1] + neu[1]) / (neu[1] + 1 + neu[3]); };
            for (ObjDataTyp &o : dok.Objekte) {
                // Only the freely placed kinds (0, 1, 2, 4, 5, 6, 7, 8) are moved; the kinds made
                // by layouts are left to LayoutsNeuAufbauen.
                switch (o.Typ) {
                case objAbfrageBeschriftung: case objFixeBeschriftung: case objInfopunkt: case objLinkExtern:
                case objLinkIntern: case objAbfrageBild: case objFixesBild: case objBildLink:
                    o.Sx = umX(o.Sx);
                    o.Kx = umX(o.Kx);
                    o.Sy = umY(o.Sy);
                    o.Ky = umY(o.Ky);
                    break;
                default:
                    break;
                }
            }
        }
    }
    // The layouts run before the redraw, and Geaendert is set even when nothing changed.
    if (neuaufbau)
        neuaufbau->LayoutsNeuAufbauen(dok);
    k.Geaendert = true;
    if (neuaufbau)
        neuaufbau->Neuzeichnen(dok);
}

QString DokTypName(int dokTyp, int dokUnterTyp)
{
    switch (dokTyp) {
    case dokBildbeschriftung: return QStringLiteral("Freie Text-Bild-/Bild-Text-Zuordnung");
    case dokLueckentext:
        switch (dokUnterTyp) {
        case subTabelle: return QStringLiteral("Tabellarische Text-Bild-/Bild-Text-Zuordnung");
        case subCTest: return QStringLiteral("C-Test");
        case subLueckentextFalschwoerter: return QStringLiteral("Lückentext mit Falschwörtern");
        case subCTestFalschwoerter: return QStringLiteral("C-Test mit Falschwörtern");
        // An unknown cloze subtype is named as the plain cloze type.
        default: return QStringLiteral("Lückentext");
        }
    case dokEinzelfragen: return QStringLiteral("Einzelfragen");
    case dokMultipleChoice: return QStringLiteral("Multiple-Choice-Fragen");
    case dokCluster: return QStringLiteral("Cluster-Übung");
    case dokKreuzZuordnung: return QStringLiteral("Über-Kreuz-Zuordnung");
    case dokKreuzwortraetsel: return QStringLiteral("Kreuzworträtsel");
    case dokWoerterFinden: return QStringLiteral("Wörter/Wortbestandteile/Wortgruppen finden");
    }
    return {};
}

QString DokTypName(const HeaderDataTyp &kopf)
{
    return DokTypName(kopf.DokTyp, kopf.DokUnterTyp);
}

void AlleAbdecken(Dokument &dok, DokumentNeuaufbau *neuaufbau)
{
    // Overwrites every object's state, including any query state of an exercise run.
    for (ObjDataTyp &o : dok.Objekte)
        o.Abgedeckt = abgAbgedeckt;
    if (neuaufbau)
        neuaufbau->Neuzeichnen(dok);
}

void AlleAufdecken(Dokument &dok, DokumentNeuaufbau *neuaufbau)
{
    for (ObjDataTyp &o : dok.Objekte)
        o.Abgedeckt = abgAufgedeckt;
    if (neuaufbau)
        neuaufbau->Neuzeichnen(dok);
}

void ZIndexGrenzenAnpassen(Dokument &dok)
{
    // The limits only widen and never shrink, so values from deleted objects stay; starting from
    // the header's 0 keeps ZIndexMin <= 0 <= ZIndexMax.
    for (const ObjDataTyp &o : dok.Objekte) {
        dok.Kopf.ZIndexMin = std::min(dok.Kopf.ZIndexMin, o.ZIndex);
        dok.Kopf.ZIndexMax = std::max(dok.Kopf.ZIndexMax, o.ZIndex);
    }
}

} // namespace kalumo

// Dragging in the learning view while the object editor is open: which part
// a press takes, the rounding at the end (not with Ctrl), the card that
// stays on its visible spot when its automatic side changes, and one undo
// step per drag that gives back the saved bytes.

#include "authoring/Objektzieher.h"
#include "learnview/Interaktion.h"
#include "testhilfen/Fixtures.h"
#include "../learnview/Lernansichtshilfen.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kalumo;

namespace {

bool AufHundertstel(double wert)
{
    return std::abs(wert * 100 - std::round(wert * 100)) < 1e-9;
}

class Ziehen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dok = test::Seite(870, 609);
        // a label right of its anchor, with a line, side chosen automatically
        ObjDataTyp &o = test::Objekt(dok, objAbfrageBeschriftung, 0.5, 0.5, QStringLiteral("Blütenblatt"));
        o.KAusr = 0;
        o.Sline = 1;
        o.Sx = 0.3;
        o.Sy = 0.5;
        o.LinieDicke = 1;
        o.Abgedeckt = abgAufgedeckt;
        // a point further down
        test::Objekt(dok, objInfopunkt, 0.2, 0.85, QStringLiteral("Info")).PktCap = QStringLiteral("Info");
        dok.ObjekteditorOffen = true;
        ansicht = test::Ansicht(dok);
        ansicht->GitterAnzeigen = true;
        ansicht->RebuildView();
        interaktion = std::make_unique<Interaktion>(*ansicht);
        zieher = std::make_unique<Objektzieher>(*ansicht, stapel, *interaktion);
    }

    QPoint ansichtspunkt(double x, double y) const
    {
        return ansicht->SeiteZuAnsicht(QPointF(x, y)).toPoint();
    }
    QPoint kartenmitte(int index) const
    {
        const ObjDataTyp &o = dok.Objekte[size_t(index)];
        return ansicht->SeiteZuAnsicht(QPointF((o.KartRect[0] + o.KartRect[2]) / 2, (o.KartRect[1] + o.KartRect[3]) / 2))
            .toPoint();
    }
    void ziehen(QPoint von, QPoint nach, bool strg, int schritte = 4)
    {
        zieher->Strg = strg;
        zieher->MausDruck(von, Maustaste::Links);
        for (int i = 1; i <= schritte; ++i)
            zieher->MausBewegung(von + (nach - von) * i / schritte, true, false);
        zieher->MausLos(nach, Maustaste::Links);
    }
    QByteArray bytes() const
    {
        Dokument kopie = dok;
        return test::Geschrieben(kopie);
    }

    Dokument dok;
    Bearbeitungsstapel stapel{dok};
    std::unique_ptr<Lernansicht> ansicht;
    std::unique_ptr<Interaktion> interaktion;
    std::unique_ptr<Objektzieher> zieher;
};

} // namespace

TEST_F(Ziehen, DerDruckWaehltLinienanfangKartenpunktOderKarte)
{
    EXPECT_EQ(zieher->Treffertest(ansichtspunkt(0.3, 0.5)).Teil, Ziehteil::Linienanfang);
    EXPECT_EQ(zieher->Treffertest(ansichtspunkt(0.3, 0.5) + QPoint(3, -3)).Teil, Ziehteil::Linienanfang);
    EXPECT_EQ(zieher->Treffertest(ansichtspunkt(0.5, 0.5)).Teil, Ziehteil::Kartenpunkt);
    const Ziehtreffer karte = zieher->Treffertest(kartenmitte(0));
    EXPECT_EQ(karte.Index, 0);
    EXPECT_EQ(karte.Teil, Ziehteil::Karte);
    // on the line between anchor and card point
    EXPECT_EQ(zieher->Treffertest(ansichtspunkt(0.4, 0.5) + QPoint(0, 4)).Index, 0);
    EXPECT_EQ(zieher->Treffertest(ansichtspunkt(0.4, 0.5) + QPoint(0, 9)).Index, -1);
    // the marker stands where the drag would take hold
    zieher->MausBewegung(ansichtspunkt(0.3, 0.5), false, false);
    EXPECT_EQ(zieher->Markenrechteck().size(), QSize(kMarkeGroesse, kMarkeGroesse));
    EXPECT_TRUE(zieher->Markenrechteck().contains(ansichtspunkt(0.3, 0.5)));
    EXPECT_EQ(zieher->ZeigerFuer(ansichtspunkt(0.3, 0.5)), Zeigerform::Handpunkt);
    EXPECT_EQ(zieher->ZeigerFuer(ansichtspunkt(0.9, 0.1)), Zeigerform::Standard);
}

TEST_F(Ziehen, OhneStrgAufHundertstelMitStrgUngerundet)
{
    const struct
    {
        const char *name;
        QPointF von;
        bool strg;
        bool linienanfang;
    } faelle[] = {
        {"Kartenpunkt", {0.5, 0.5}, false, false},
        {"Kartenpunkt mit Strg", {0.5, 0.5}, true, false},
        {"Linienanfang", {0.3, 0.5}, false, true},
        {"Linienanfang mit Strg", {0.3, 0.5}, true, true},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        const QPoint von = ansichtspunkt(f.von.x(), f.von.y());
        const QPoint nach = von + QPoint(37, 23);
        const ObjDataTyp vorher = dok.Objekte[0];
        ziehen(von, nach, f.strg);
        const ObjDataTyp &o = dok.Objekte[0];
        const double x = f.linienanfang ? o.Sx : o.Kx, y = f.linienanfang ? o.Sy : o.Ky;
        // the other pair stays
        EXPECT_EQ(f.linienanfang ? o.Kx : o.Sx, f.linienanfang ? vorher.Kx : vorher.Sx);
        const QPointF maus = ansicht->AnsichtZuSeite(QPointF(nach));
        if (f.strg) {
            EXPECT_DOUBLE_EQ(x, maus.x());
            EXPECT_DOUBLE_EQ(y, maus.y());
            EXPECT_FALSE(AufHundertstel(x) && AufHundertstel(y));
        } else {
            EXPECT_TRUE(AufHundertstel(x)) << x;
            EXPECT_TRUE(AufHundertstel(y)) << y;
            EXPECT_NEAR(x, maus.x(), 0.005 + 1e-12);
            EXPECT_NEAR(y, maus.y(), 0.005 + 1e-12);
        }
    }
}

TEST_F(Ziehen, KarteBleibtBeimSeitenwechselAnIhremPlatz)
{
    ASSERT_EQ(dok.Objekte[0].KAusrAkt, 1); // right of the anchor
    const QPoint start = kartenmitte(0);
    zieher->Strg = true;
    zieher->MausDruck(start, Maustaste::Links);
    ASSERT_TRUE(zieher->Zieht());
    // across the anchor to its left, in steps, the card under the mouse all the way
    const QPoint ziel = ansichtspunkt(0.12, 0.5) - QPoint(0, 0);
    int vorherigeSeite = dok.Objekte[0].KAusrAkt;
    bool gewechselt = false;
    for (int i = 1; i <= 12; ++i) {
        const QPoint p = start + (ziel - start) * i / 12;
        zieher->MausBewegung(p, true, false);
        const QPoint mitte = kartenmitte(0);
        EXPECT_LE(std::abs(mitte.x() - p.x()), 2) << "Schritt " << i;
        EXPECT_LE(std::abs(mitte.y() - p.y()), 2) << "Schritt " << i;
        gewechselt = gewechselt || dok.Objekte[0].KAusrAkt != vorherigeSeite;
        vorherigeSeite = dok.Objekte[0].KAusrAkt;
    }
    zieher->MausLos(ziel, Maustaste::Links);
    EXPECT_TRUE(gewechselt);
    EXPECT_EQ(dok.Objekte[0].KAusrAkt, 3); // left of the anchor now
    const QPoint mitte = kartenmitte(0);
    EXPECT_LE(std::abs(mitte.x() - ziel.x()), 2);
    EXPECT_LE(std::abs(mitte.y() - ziel.y()), 2);
}

TEST_F(Ziehen, JederZugIstEinSchrittUndRueckgaengigGibtDieBytesZurueck)
{
    dok.Kopf.Geaendert = false;
    const QByteArray vorher = bytes();
    const struct
    {
        const char *name;
        QPoint von;
        QPoint weg;
    } zuege[] = {
        {"Linienanfang", ansichtspunkt(0.3, 0.5), {-40, 31}},
        {"Kartenpunkt", ansichtspunkt(0.5, 0.5), {25, -60}},
        {"Karte", QPoint(), {-200, 90}},
        {"Punkt", ansichtspunkt(0.2, 0.85), {300, -10}},
    };
    int schritte = 0;
    for (const auto &z : zuege) {
        SCOPED_TRACE(z.name);
        const QPoint von = z.von.isNull() ? kartenmitte(0) : z.von;
        ziehen(von, von + z.weg, false, 7);
        ++schritte;
        EXPECT_EQ(stapel.Stapel().count(), schritte);
        EXPECT_TRUE(dok.Kopf.Geaendert);
    }
    EXPECT_NE(bytes(), vorher);
    for (int i = 0; i < schritte; ++i)
        stapel.Rueckgaengig();
    EXPECT_EQ(bytes(), vorher);
    EXPECT_FALSE(dok.Kopf.Geaendert);
    // a press without a move changes nothing and pushes nothing
    stapel.Stapel().clear();
    ziehen(ansichtspunkt(0.5, 0.5), ansichtspunkt(0.5, 0.5), false, 1);
    EXPECT_EQ(stapel.Stapel().count(), 0);
}

TEST_F(Ziehen, RechteTasteUndHandVerschiebenDieAnsicht)
{
    // the right button selects and goes on to the view's own engine
    int gewaehlt = -1;
    zieher->AuswahlGeaendert = [&](int i) {
        gewaehlt = i;
        ansicht->AusgewaehltesObjekt = i;
    };
    zieher->MausDruck(ansichtspunkt(0.2, 0.85), Maustaste::Rechts);
    EXPECT_EQ(gewaehlt, 1);
    EXPECT_FALSE(zieher->Zieht());
    zieher->MausLos(ansichtspunkt(0.2, 0.85), Maustaste::Rechts);
    EXPECT_FALSE(interaktion->Verschiebt());
    // with the hand tool a left drag never moves an object
    zieher->HandWerkzeug = [] { return true; };
    const ObjDataTyp vorher = dok.Objekte[0];
    ziehen(ansichtspunkt(0.5, 0.5), ansichtspunkt(0.6, 0.6), false);
    EXPECT_EQ(dok.Objekte[0].Kx, vorher.Kx);
    EXPECT_EQ(stapel.Stapel().count(), 0);
}

TEST(Kartenseite, HystereseUndRegelDerAnsicht)
{
    // within the half width the anchor's height decides
    EXPECT_EQ(KartenseiteMitHysterese({0.5, 0.5}, {0.52, 0.7}, 0.05, 1.4), 2);
    EXPECT_EQ(KartenseiteMitHysterese({0.5, 0.5}, {0.52, 0.3}, 0.05, 1.4), 4);
    // outside it the larger distance (height scaled by the page ratio)
    EXPECT_EQ(KartenseiteMitHysterese({0.7, 0.5}, {0.5, 0.52}, 0.05, 1.4), 1);
    EXPECT_EQ(KartenseiteMitHysterese({0.3, 0.5}, {0.5, 0.52}, 0.05, 1.4), 3);
    EXPECT_EQ(KartenseiteMitHysterese({0.6, 0.2}, {0.5, 0.5}, 0.05, 1.4), 2);
    for (int seite = 1; seite <= 5; ++seite) {
        const QPointF p = KartenpunktFuerSeite({0.4, 0.6}, seite, 0.07, 0.03);
        const QPointF m = KartenmitteAusPunkt(p, seite, 0.07, 0.03);
        EXPECT_NEAR(m.x(), 0.4, 1e-12);
        EXPECT_NEAR(m.y(), 0.6, 1e-12);
    }
}

namespace {

// The largest difference in any channel between two pictures of one size.
int GroessterUnterschied(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int groesster = 0;
    for (int zeile = 0; zeile < x.height(); ++zeile) {
        const QRgb *p = reinterpret_cast<const QRgb *>(x.constScanLine(zeile));
        const QRgb *q = reinterpret_cast<const QRgb *>(y.constScanLine(zeile));
        for (int s = 0; s < x.width(); ++s)
            groesster = std::max({groesster, std::abs(qRed(p[s]) - qRed(q[s])), std::abs(qGreen(p[s]) - qGreen(q[s])),
                                  std::abs(qBlue(p[s]) - qBlue(q[s]))});
    }
    return groesster;
}

} // namespace

// A drag step draws only the moving object between the page under it and the
// objects over it; what it shows must be what a full redraw shows, also with
// half-transparent cards overlapping the moving one from above and below.
TEST_F(Ziehen, EinZiehschrittZeigtWasEinGanzesNeuzeichnenZeigt)
{
    auto karte = [&](double x, double y, const char *text, int z, int deckung) {
        ObjDataTyp &o = test::Objekt(dok, objFixeBeschriftung, x, y, QString::fromUtf8(text));
        o.ZIndex = z;
        o.HDeck = deckung;
        o.Farbe = 0x0000C0;
    };
    karte(0.52, 0.52, "Darunter liegt", -1, 60);
    karte(0.54, 0.49, "Darüber liegt", 1, 40);
    karte(0.7, 0.2, "Ganz oben", 2, 100);
    ZIndexGrenzenAnpassen(dok);
    ansicht->AusgewaehltesObjekt = 0;
    ansicht->RebuildView();
    const std::uint64_t aufbauten = ansicht->Seitenaufbauten;

    // the line start: the card stays between the two overlapping ones while
    // its side changes with the anchor
    const QPoint von = ansichtspunkt(0.3, 0.5);
    zieher->MausDruck(von, Maustaste::Links);
    ASSERT_EQ(zieher->Treffertest(von).Teil, Ziehteil::Linienanfang);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        zieher->MausBewegung(von + QPoint(30 * i, 8 * i), true, false);
        ASSERT_TRUE(ansicht->ZiehebeneGueltigFuer(0));
        const QImage schritt = ansicht->ViewBitmap.copy();
        ansicht->RedrawObjects(); // the whole way, which drops the kept layers
        EXPECT_LE(GroessterUnterschied(schritt, ansicht->ViewBitmap), 2);
    }
    EXPECT_EQ(ansicht->Seitenaufbauten, aufbauten) << "a drag step never composes the page anew";

    // another object changed between two steps (as the editor's preview does
    // it, with a redraw): the next step shows it at its new place
    dok.Objekte[3].Kx = 0.2;
    dok.Objekte[3].Ky = 0.8;
    ansicht->RedrawObjects();
    EXPECT_FALSE(ansicht->ZiehebeneGueltigFuer(0));
    zieher->MausBewegung(von + QPoint(60, 30), true, false);
    const QImage schritt = ansicht->ViewBitmap.copy();
    ansicht->RedrawObjects();
    EXPECT_LE(GroessterUnterschied(schritt, ansicht->ViewBitmap), 2);
    zieher->MausLos(von + QPoint(60, 30), Maustaste::Links);
    EXPECT_FALSE(ansicht->ZiehebeneGueltigFuer(0));
}

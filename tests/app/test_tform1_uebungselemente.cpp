// The exercise as a pupil meets it in the main window: cross matching by
// clicks on the words with the lines of the solved pairs (in the view and on
// the solution sheet), the input fields of text input as real text fields
// with their colours after the judging, the find-words text before the
// judging, and Space and Enter on every kind of element.
// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of the runs.

#include "Uebungsfenster.h"

#include "exercise/Uebungszeichnung.h"
#include "learnview/Objektarten.h"
#include "worksheet/Arbeitsblatt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using namespace kalumo;
using namespace kalumo::test;

namespace {

// A colour stored as 0x00BBGGRR.
QColor Dateifarbe(quint32 c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

bool Nahe(QRgb a, const QColor &b, int toleranz = 48)
{
    return std::abs(qRed(a) - b.red()) <= toleranz && std::abs(qGreen(a) - b.green()) <= toleranz
           && std::abs(qBlue(a) - b.blue()) <= toleranz;
}

// Pixels of a colour in a rectangle of the picture.
int Farbpixel(const QImage &bild, const QRect &r, const QColor &farbe, int toleranz = 48)
{
    int n = 0;
    const QRect innen = r & bild.rect();
    for (int y = innen.top(); y <= innen.bottom(); ++y)
        for (int x = innen.left(); x <= innen.right(); ++x)
            n += Nahe(bild.pixel(x, y), farbe, toleranz);
    return n;
}

// Pixels of a colour in a small box around a point.
int FarbpixelUm(const QImage &bild, QPoint p, const QColor &farbe, int radius = 3)
{
    return Farbpixel(bild, QRect(p - QPoint(radius, radius), p + QPoint(radius, radius)), farbe);
}

int Dunkle(const QImage &bild, const QRect &r)
{
    int n = 0;
    const QRect innen = r & bild.rect();
    for (int y = innen.top(); y <= innen.bottom(); ++y)
        for (int x = innen.left(); x <= innen.right(); ++x)
            n += qGray(bild.pixel(x, y)) < 128;
    return n;
}

const UebElement *Kreuzelement(const Uebung &u, int objekt)
{
    for (const UebElement &e : u.Elemente())
        if (e.Art == ElementArt::Kreuzflaeche && e.Sichtbar && e.Objekt == objekt)
            return &e;
    return nullptr;
}

// The right element of a pair draws its line from its anchor, which must be
// the card point of its left partner, to its own card: sampled at both ends
// in the raster the line was drawn into (page fractions scale with it).
void LinienPruefen(const Dokument &dok, const QImage &raster, const char *wo, bool kartenGezeichnet)
{
    SCOPED_TRACE(wo);
    const QColor farbe = Dateifarbe(dok.Kopf.LueckenTabelleLinieCol);
    int linien = 0;
    for (int i = 0; i < int(dok.Objekte.size()); ++i) {
        const ObjDataTyp &r = dok.Objekte[size_t(i)];
        if (!IstKreuzElement(r.Typ) || r.Sline != 5 || !r.Generiert)
            continue;
        SCOPED_TRACE(i);
        ASSERT_GE(r.PartnerIndex, 0);
        const ObjDataTyp &l = dok.Objekte[size_t(r.PartnerIndex)];
        EXPECT_DOUBLE_EQ(r.Sx, l.Kx);
        EXPECT_DOUBLE_EQ(r.Sy, l.Ky);
        const int w = raster.width(), h = raster.height();
        const QPoint anker(int(std::lround(r.Sx * w)), int(std::lround(r.Sy * h)));
        const QPoint karte(int(std::lround(r.Kx * w)), int(std::lround(r.Ky * h)));
        const int halb = r.KAusr == 5 ? int(std::lround(r.KartBreite * 0.5 * w)) : 0;
        EXPECT_GT(FarbpixelUm(raster, anker + QPoint(25, 0), farbe), 0) << "the start at the partner's row";
        EXPECT_GT(FarbpixelUm(raster, karte - QPoint(halb + 25, 0), farbe), 0) << "the end at its own row";
        // a drawn left element stands at the start of the line: its card ends there
        if (kartenGezeichnet && l.Generiert && l.KartRect[0] >= 0) {
            const int kartenEnde = int(std::lround(l.KartRect[2] * w));
            EXPECT_LE(std::abs(anker.x() - kartenEnde), int(std::lround(12 * w / 870.0)));
        }
        ++linien;
    }
    EXPECT_GT(linien, 0);
}

} // namespace

// Every pair of a three-column cross matching solved by clicks on the middle
// of its words: each click selects the word, the marker leaves it readable;
// with all pairs solved each line runs from its left element to its partner
// in both gaps, in the view and on the solution sheet.
TEST(TForm1Uebungselemente, KreuzzuordnungMitKlicksAufDieWoerter)
{
    Fenster f("Kreuzzuordnung Länder.kal");
    ASSERT_GE(f.s().Dok().Kopf.LueckenTabelleSpalten, 3);
    f.form.Einstellungen().UebErgebAnzeigen = true;
    bool ergebnis = false;
    f.form.UebFertigForm()->FahrerSetzen([&](TUebFertigForm &w) {
        // all pairs solved, the run's picture still shown
        ergebnis = true;
        foto(f.form, "kreuzzuordnung-geloest.png");
        LinienPruefen(f.s().Dok(), f.s().Ansicht().PageBitmap, "view", true);
        w.LernansichtKnopf()->click();
    });
    f.starten();
    ASSERT_EQ(f.s().Modus(), modusUebung);
    Uebung &u = f.u();
    // the pairs: left element and its partner, the left column first
    std::vector<std::pair<int, int>> paare;
    for (int spalte : {0, 1})
        for (const UebElement &e : u.Elemente())
            if (e.Art == ElementArt::Kreuzflaeche && e.LinksImPaar && e.Spalte == spalte)
                paare.emplace_back(e.Objekt, f.s().Dok().Objekte[size_t(e.Objekt)].PartnerIndex);
    ASSERT_EQ(int(paare.size()), u.Daten().AnzAbfragen);
    int richtig = 0;
    for (const auto &[links, rechts] : paare) {
        SCOPED_TRACE(links);
        const UebElement *l = Kreuzelement(u, links), *r = Kreuzelement(u, rechts);
        ASSERT_TRUE(l && r);
        const QRect wortL = u.KreuzWort(*l), wortR = u.KreuzWort(*r);
        ASSERT_FALSE(wortL.isEmpty());
        ASSERT_FALSE(wortR.isEmpty());
        const QImage vorher = f.pan()->grab().toImage();
        QTest::mouseClick(f.pan(), Qt::LeftButton, {}, wortL.center());
        const UebElement *gewaehlt = Kreuzelement(u, u.ErstesElement());
        ASSERT_NE(gewaehlt, nullptr);
        EXPECT_EQ(u.KreuzWort(*gewaehlt), wortL);
        // the marker frames the word and hides none of its letters
        const QImage markiert = f.pan()->grab().toImage();
        EXPECT_EQ(Dunkle(markiert, wortL), Dunkle(vorher, wortL));
        EXPECT_GT(Farbpixel(markiert, wortL.adjusted(-4, -4, 4, 4), elementfarbe::KreuzMarkiert, 8), 0);
        if (richtig == 0)
            foto(f.form, "kreuzzuordnung-markiert.png");
        QTest::mouseClick(f.pan(), Qt::LeftButton, {}, wortR.center());
        ASSERT_TRUE(f.pauseAbwarten());
        EXPECT_EQ(u.Daten().Richtig, ++richtig);
        EXPECT_EQ(u.Daten().Falsch, 0);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return ergebnis; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.s().Modus() == modusLernansicht; }, 5000));

    // the solution sheet draws the lines with the same drawing
    Dokument blatt = f.s().Dok();
    KreuzzuordnungVorbereiten(blatt, QStringLiteral("Arial"), true, 5);
    ArbeitsblattOptionen o;
    o.Variante = abLoesungKomplett;
    const Zeichenliste liste = ArbeitsblattZeichnen(blatt, o);
    const Zeichenbefehl *koerper = nullptr;
    for (const Zeichenbefehl *b : liste.Befehlsliste(Blattteil::Koerper))
        if (b->Typ == Befehlsart::Bild && (!koerper || b->Bild.width() > koerper->Bild.width()))
            koerper = b;
    ASSERT_NE(koerper, nullptr);
    // (the sheet draws its own copy: the card rectangles here are the view's)
    LinienPruefen(blatt, koerper->Bild, "solution sheet", false);
}

namespace {

UebEinstTyp Texteingabe(bool anzZeichen)
{
    UebEinstTyp e;
    e.AbfrageModus = abfTexteingabe;
    e.AnzZeichenVorgeben = anzZeichen ? 1 : 0;
    e.Zuordnungsziele = 0;
    return e;
}

// Text of a field as the run keeps it.
QString Feldtext(const Uebung &u, int kennung)
{
    const UebElement *e = u.Element(kennung);
    return e ? e->Text : QStringLiteral("(kein Feld)");
}

} // namespace

// The fields of text input are text fields: the hint fits, the covered
// targets under them show nothing around them, the caret moves, Delete
// deletes forward, a selection is replaced by pasted text, an input method
// composes "é"; after "Weiter" the fields are green or red and stay so while
// the result window shows.
TEST(TForm1Uebungselemente, TexteingabeMitEchtenTextfeldern)
{
    for (const char *dokument : {"Lückentext Rhein.kal", "Kreuzworträtsel.kal", "Blütenpflanze.kal"}) {
        SCOPED_TRACE(dokument);
        Fenster f(dokument);
        f.u().EinstellungenVorgeben(Texteingabe(true));
        f.starten();
        ASSERT_EQ(f.s().Modus(), modusUebung);
        const std::vector<const UebElement *> felder = sichtbare(f.u(), ElementArt::Eingabefeld);
        ASSERT_FALSE(felder.empty());
        foto(f.form, (QString::fromUtf8(dokument) + "-texteingabe.png").toUtf8().constData());
        const QImage ansicht = f.s().Ansicht().ViewBitmap;
        // the fill of a target point
        const QColor zielpunkt(236, 237, 232);
        for (const UebElement *e : felder) {
            SCOPED_TRACE(e->Objekt);
            QLineEdit *feld = f.pan()->Feld(e->Kennung);
            ASSERT_NE(feld, nullptr);
            EXPECT_EQ(feld->geometry(), e->Rechteck);
            EXPECT_EQ(feld->objectName(), e->Name());
            // "<n>": the hint in grey, whole inside the field
            EXPECT_TRUE(e->Hinweis);
            EXPECT_EQ(feld->text(), "<" + QString::number(f.s().Dok().Objekte[size_t(e->Objekt)].Cap.size()) + ">");
            EXPECT_LE(QFontMetrics(feld->font()).horizontalAdvance(feld->text()) + 6, feld->width());
            // nothing of the covered target shows around its field
            const QRect ziel = f.u().ObjektRechteck(e->Objekt).united(e->Rechteck).adjusted(-3, -3, 3, 3);
            QImage umgebung = ansicht.copy(ziel);
            const QRect innen = e->Rechteck.translated(-ziel.topLeft());
            for (int y = innen.top(); y <= innen.bottom(); ++y)
                for (int x = innen.left(); x <= innen.right(); ++x)
                    if (umgebung.rect().contains(x, y))
                        umgebung.setPixel(x, y, qRgb(255, 255, 255));
            // (exactly: the grey edges of letters are neutral, this fill is not)
            EXPECT_EQ(Farbpixel(umgebung, umgebung.rect(), zielpunkt, 1), 0);
        }
    }

    Fenster f("Lückentext Rhein.kal");
    f.u().EinstellungenVorgeben(Texteingabe(false));
    f.form.Einstellungen().UebErgebAnzeigen = true;
    f.starten();
    ASSERT_EQ(f.s().Modus(), modusUebung);
    const std::vector<const UebElement *> felder = sichtbare(f.u(), ElementArt::Eingabefeld);
    ASSERT_GE(felder.size(), 3u);
    const int erstes = felder[0]->Kennung, zweites = felder[1]->Kennung, drittes = felder[2]->Kennung;
    QLineEdit *feld = f.pan()->Feld(erstes);
    ASSERT_NE(feld, nullptr);
    // typed on the panel after a click into the field, as a pupil does
    QTest::mouseClick(f.pan(), Qt::LeftButton, {}, felder[0]->Rechteck.center());
    schreiben(f.pan(), "abc");
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Left})
        QTest::keyClick(f.pan(), k);
    schreiben(f.pan(), "X");
    EXPECT_EQ(Feldtext(f.u(), erstes), "aXbc");
    QTest::keyClick(f.pan(), Qt::Key_Home);
    QTest::keyClick(f.pan(), Qt::Key_Delete);
    EXPECT_EQ(Feldtext(f.u(), erstes), "Xbc");
    EXPECT_EQ(feld->cursorPosition(), 0);
    // a selection replaced by pasted text
    QTest::keyClick(f.pan(), Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(feld->selectedText(), "Xbc");
    const QString antwort = f.s().Dok().Objekte[size_t(felder[0]->Objekt)].Cap;
    QGuiApplication::clipboard()->setText(antwort);
    QTest::keyClick(f.pan(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Feldtext(f.u(), erstes), antwort);
    // the second field by Tab, an "é" composed by the input method
    QTest::keyClick(f.pan(), Qt::Key_Tab);
    ASSERT_EQ(f.u().Fokus(), zweites);
    QLineEdit *zweitesFeld = f.pan()->Feld(zweites);
    ASSERT_NE(zweitesFeld, nullptr);
    schreiben(f.pan(), "Caf");
    QInputMethodEvent vorschau(QStringLiteral("´"), {});
    QCoreApplication::sendEvent(zweitesFeld, &vorschau);
    QInputMethodEvent fertig;
    fertig.setCommitString(QStringLiteral("é"));
    QCoreApplication::sendEvent(zweitesFeld, &fertig);
    EXPECT_EQ(Feldtext(f.u(), zweites), QStringLiteral("Café"));
    // the third right
    QTest::mouseClick(f.pan(), Qt::LeftButton, {}, felder[2]->Rechteck.center());
    schreiben(f.pan(), f.s().Dok().Objekte[size_t(felder[2]->Objekt)].Cap);

    bool ergebnis = false;
    auto flaeche = [&](int kennung) {
        QLineEdit *q = f.pan()->Feld(kennung);
        if (!q)
            return QColor();
        const QImage bild = q->grab().toImage();
        return QColor(bild.pixel(bild.width() - 3, bild.height() / 2));
    };
    f.form.UebFertigForm()->FahrerSetzen([&](TUebFertigForm &w) {
        ergebnis = true;
        foto(f.form, "texteingabe-beurteilt.png");
        EXPECT_TRUE(Nahe(flaeche(erstes).rgb(), elementfarbe::Richtig, 4)) << flaeche(erstes).name().toStdString();
        EXPECT_TRUE(Nahe(flaeche(zweites).rgb(), elementfarbe::Falsch, 4)) << flaeche(zweites).name().toStdString();
        EXPECT_TRUE(Nahe(flaeche(drittes).rgb(), elementfarbe::Richtig, 4)) << flaeche(drittes).name().toStdString();
        EXPECT_TRUE(f.pan()->Feld(erstes)->isReadOnly());
        w.LernansichtKnopf()->click();
    });
    const std::vector<const UebElement *> weiter = sichtbare(f.u(), ElementArt::Weiter);
    ASSERT_EQ(weiter.size(), 1u);
    // "Weiter" as high as the check button of multiple choice
    EXPECT_EQ(weiter[0]->Rechteck.height(), int(std::lround(f.s().Ansicht().PageBitmap.width() * 34.0 / 870)));
    QTest::mouseClick(f.pan(), Qt::LeftButton, {}, weiter[0]->Rechteck.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ergebnis; }, 8000));
    EXPECT_EQ(f.pan()->Feld(erstes), nullptr) << "the fields go with the run";
}

namespace {

enum class Halt { Karte, Antwortkarte, Ankreuzfeld, Weiter, Kreuzelement, Textstelle };

bool FokusAuf(const Uebung &u, Halt halt)
{
    const UebElement *e = u.Element(u.Fokus());
    switch (halt) {
    case Halt::Karte:
    case Halt::Antwortkarte: return e && e->Art == ElementArt::Karte;
    case Halt::Ankreuzfeld: return e && e->Art == ElementArt::Ankreuzfeld;
    case Halt::Weiter: return e && e->Art == ElementArt::Weiter;
    case Halt::Kreuzelement: return e && e->Art == ElementArt::Kreuzflaeche;
    case Halt::Textstelle: return !e && u.FokusObjekt() >= 0;
    }
    return false;
}

} // namespace

// Space and Enter do the same on every kind of element that has the focus
// (Tab moves it there): a card is taken up and dropped, an answer card
// answers, a tick box ticks, "Weiter" judges, a cross-matching element and a
// find-words spot are marked. The key line stands under the instruction.
TEST(TForm1Uebungselemente, LeertasteUndEingabeAufJedemElement)
{
    struct Fall
    {
        const char *Dokument;
        bool Texteingabe;
        Halt Ziel;
    };
    const Fall faelle[] = {
        {"Blütenpflanze.kal", false, Halt::Karte},
        {"Einzelfragen Hauptstädte.kal", false, Halt::Antwortkarte},
        {"Multiple Choice Formen und Tiere.kal", false, Halt::Ankreuzfeld},
        {"Multiple Choice Formen und Tiere.kal", false, Halt::Weiter},
        {"Lückentext Rhein.kal", true, Halt::Weiter},
        {"Kreuzzuordnung Länder.kal", false, Halt::Kreuzelement},
        {"Wörter finden Namenwörter.kal", false, Halt::Textstelle},
        {"Wörter finden Namenwörter.kal", false, Halt::Weiter},
    };
    for (const Fall &fall : faelle)
        for (Qt::Key taste : {Qt::Key_Space, Qt::Key_Return}) {
            SCOPED_TRACE(std::string(fall.Dokument) + " " + std::to_string(int(fall.Ziel)) + " "
                         + (taste == Qt::Key_Space ? "Leertaste" : "Eingabe"));
            Fenster f(fall.Dokument);
            if (fall.Texteingabe)
                f.u().EinstellungenVorgeben(Texteingabe(false));
            f.starten();
            ASSERT_EQ(f.s().Modus(), modusUebung);
            Uebung &u = f.u();
            EXPECT_FALSE(u.Tastenhinweis().isEmpty());
            // "Übung abbrechen" is never cut, however many panels share the bar
            QToolButton *abbrechen = f.knopf("LernansichtBtn");
            EXPECT_GE(abbrechen->width(), abbrechen->sizeHint().width());
            for (int i = 0; i < 60 && !FokusAuf(u, fall.Ziel); ++i)
                QTest::keyClick(f.pan(), Qt::Key_Tab);
            ASSERT_TRUE(FokusAuf(u, fall.Ziel));
            if (taste == Qt::Key_Space)
                foto(f.form, (QString::fromUtf8(fall.Dokument) + "-tastatur.png").toUtf8().constData());
            const UebElement *e = u.Element(u.Fokus());
            const int kennung = e ? e->Kennung : -1;
            const int stelle = u.FokusObjekt();
            QTest::keyClick(f.pan(), taste);
            ASSERT_TRUE(f.pauseAbwarten());
            const double geurteilt = u.Daten().Richtig + u.Daten().Falsch;
            switch (fall.Ziel) {
            case Halt::Karte:
                // taken up: a target is chosen; the same key drops it there
                EXPECT_GE(u.AusgewaehltesZiel(), 0);
                QTest::keyClick(f.pan(), taste);
                ASSERT_TRUE(f.pauseAbwarten());
                EXPECT_EQ(u.Daten().Richtig + u.Daten().Falsch, 1);
                break;
            case Halt::Antwortkarte: EXPECT_EQ(geurteilt, 1); break;
            case Halt::Ankreuzfeld: EXPECT_TRUE(u.Element(kennung)->Angekreuzt()); break;
            case Halt::Weiter:
                // judged: counted, or (find words without marks) the run is over
                EXPECT_TRUE(geurteilt > 0 || u.Beendet());
                break;
            case Halt::Kreuzelement: EXPECT_EQ(u.ErstesElement(), u.Element(kennung)->Objekt); break;
            case Halt::Textstelle: EXPECT_EQ(f.s().Dok().Objekte[size_t(stelle)].Abgedeckt, abgMarkiert); break;
            }
        }
}

namespace {

// The rows of a rectangle that hold ink: first and last (-1, -1 when none).
std::pair<int, int> Tintenzeilen(const QImage &bild, const QRect &r)
{
    int oben = -1, unten = -1;
    const QRect innen = r & bild.rect();
    for (int y = innen.top(); y <= innen.bottom(); ++y)
        for (int x = innen.left(); x <= innen.right(); ++x)
            if (qGray(bild.pixel(x, y)) < 128) {
                if (oben < 0)
                    oben = y;
                unten = y;
                break;
            }
    return {oben, unten};
}

int Dunkelstes(const QImage &bild, const QRect &r)
{
    int g = 255;
    const QRect innen = r & bild.rect();
    for (int y = innen.top(); y <= innen.bottom(); ++y)
        for (int x = innen.left(); x <= innen.right(); ++x)
            g = std::min(g, qGray(bild.pixel(x, y)));
    return g;
}

} // namespace

// Before the judging the words to find do not give themselves away: each
// line's first clickable word (a noun with a capital, no descender) has the
// height, the baseline and the blackness of the running text before it.
TEST(TForm1Uebungselemente, WoerterFindenVorDemPruefenEinheitlich)
{
    Fenster f("Wörter finden Namenwörter.kal");
    f.starten();
    ASSERT_EQ(f.s().Modus(), modusUebung);
    foto(f.form, "woerter-finden-vorher.png");
    const Uebung &u = f.u();
    const QImage &bild = f.s().Ansicht().ViewBitmap;
    std::map<int, QRect> ersteJeZeile;   // by the top of the line
    for (int i = 0; i < int(f.s().Dok().Objekte.size()); ++i) {
        const int typ = f.s().Dok().Objekte[size_t(i)].Typ;
        if (typ != 70 && typ != 71)
            continue;
        const QRect r = u.ObjektRechteck(i);
        ASSERT_FALSE(r.isEmpty());
        auto it = ersteJeZeile.find(r.top());
        if (it == ersteJeZeile.end() || r.left() < it->second.left())
            ersteJeZeile[r.top()] = r;
    }
    ASSERT_GE(ersteJeZeile.size(), 3u);
    for (const auto &[oben, wort] : ersteJeZeile) {
        SCOPED_TRACE(oben);
        const QRect band = wort.adjusted(0, -6, 0, 6);
        const QRect davor(std::max(0, wort.left() - 80), band.top(), std::min(80, wort.left()) - 6, band.height());
        ASSERT_GT(davor.width(), 10);
        const auto w = Tintenzeilen(bild, band), t = Tintenzeilen(bild, davor);
        ASSERT_GE(w.first, 0);
        ASSERT_GE(t.first, 0);
        // (a round or pointed capital may reach a row further than a flat one)
        EXPECT_NEAR(w.first, t.first, 1) << "capital height";
        EXPECT_EQ(w.second, t.second) << "baseline";
        EXPECT_NEAR(Dunkelstes(bild, band), Dunkelstes(bild, davor), 24);
    }
}

// A crossword typed in, half right, half wrong: once judged, each grid letter
// drawn under its field stays hidden by the field; nothing of it shows
// beside the field.
TEST(TForm1Uebungselemente, KreuzwortNachDemBeurteilenOhneBuchstabenNebenDenFeldern)
{
    Fenster f("Kreuzworträtsel.kal");
    f.u().EinstellungenVorgeben(Texteingabe(false));
    f.form.Einstellungen().UebErgebAnzeigen = true;
    f.starten();
    ASSERT_EQ(f.s().Modus(), modusUebung);
    const std::vector<const UebElement *> felder = sichtbare(f.u(), ElementArt::Eingabefeld);
    ASSERT_GE(felder.size(), 6u);
    int n = 0;
    for (const UebElement *e : felder) {
        QTest::mouseClick(f.pan(), Qt::LeftButton, {}, e->Rechteck.center());
        schreiben(f.pan(), n++ % 2 ? QStringLiteral("X") : f.s().Dok().Objekte[size_t(e->Objekt)].Cap);
    }
    const QColor buchstabe = Dateifarbe(f.s().Dok().Kopf.KreuzFarben[3]);
    bool ergebnis = false;
    f.form.UebFertigForm()->FahrerSetzen([&](TUebFertigForm &w) {
        ergebnis = true;
        foto(f.form, "kreuzwort-beurteilt.png");
        QImage bild = f.pan()->grab().toImage();
        // the fields themselves show the answers: blanked out, a ring around each is left
        std::vector<QRect> ringe;
        for (const UebElement &e : f.u().Elemente())
            if (e.Art == ElementArt::Eingabefeld && e.Sichtbar) {
                ringe.push_back(e.Rechteck.adjusted(-10, -6, 10, 6));
                for (int y = e.Rechteck.top(); y <= e.Rechteck.bottom(); ++y)
                    for (int x = e.Rechteck.left(); x <= e.Rechteck.right(); ++x)
                        if (bild.rect().contains(x, y))
                            bild.setPixel(x, y, qRgb(255, 255, 255));
            }
        EXPECT_EQ(int(ringe.size()), int(felder.size()));
        for (const QRect &r : ringe)
            EXPECT_EQ(Farbpixel(bild, r, buchstabe, 60), 0) << r.x() << "," << r.y();
        w.LernansichtKnopf()->click();
    });
    const std::vector<const UebElement *> weiter = sichtbare(f.u(), ElementArt::Weiter);
    ASSERT_EQ(weiter.size(), 1u);
    QTest::mouseClick(f.pan(), Qt::LeftButton, {}, weiter[0]->Rechteck.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ergebnis; }, 8000));
}

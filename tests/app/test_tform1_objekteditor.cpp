// The object editor through the main window: opening with F3, the editing
// mode of the view (grid, marker, drags), the refusals while it is open, the
// arrow keys, the hand-over of Ctrl+C, "Alle löschen", and a whole authoring
// session from an empty image page to a saved document that runs as an
// exercise. KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of the view.

#include "Uebungsfenster.h"

#include "app/TEditorSchriftForm.h"
#include "app/TLernbild.h"
#include "app/settings/Einstellungen.h"
#include "authoring/TLueckEditForm.h"
#include "authoring/Objektzieher.h"
#include "authoring/TObjEditneuForm.h"
#include "document/DokumentDateien.h"
#include "document/TSchriftartForm.h"
#include "platform/QtDateidialoge.h"
#include "exercise/Uebungsdaten.h"
#include "testhilfen/Fixtures.h"
#include "../learnview/Lernansichtshilfen.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>

using namespace kalumo;
using test::Fenster;

namespace {

// An empty image page (the model's defaults), written to a file.
QString LeereBildseite(const QString &pfad)
{
    Dokument d;
    NeuesDokument(d);
    ObjekteLeeren(d);
    d.Kopf.DokTyp = dokBildbeschriftung;
    d.Kopf.titel = QStringLiteral("Die Blüte");
    SkriptMeldungen m;
    EinfacheDokumentDienste dienste(m);
    return DokumentSchreiben(d, dienste, pfad, false) ? pfad : QString();
}

struct Autor : Fenster
{
    QTemporaryDir ordner;

    Autor() : Fenster(nullptr)
    {
        const QString pfad = LeereBildseite(ordner.filePath("seite.kal"));
        EXPECT_FALSE(pfad.isEmpty());
        EXPECT_TRUE(s().DokumentOeffnen(pfad));
        // the base image from a picture file, through the undo stack
        QImage bild(800, 560, QImage::Format_RGB32);
        bild.fill(QColor(230, 240, 220));
        const QString png = ordner.filePath("basis.png");
        EXPECT_TRUE(bild.save(png));
        BasisbildAenderung a = BasisbildWerte(s().Dok());
        a.Bild = QImage(png).convertToFormat(QImage::Format_RGBA8888);
        EXPECT_TRUE(BasisbildAendern(s().Bearbeitung(), a));
        s().Ansicht().RebuildView();
        form.Lernbild()->Aktualisieren();
        QCoreApplication::processEvents();
    }

    TObjEditneuForm &editor()
    {
        form.Aktion("ObjekteBearbeiten1")->trigger();
        TObjEditneuForm *e = form.Objekteditor();
        if (!e)
            throw std::runtime_error("kein Objekteditor");
        return *e;
    }
    TLernbild *bild() const { return form.Lernbild(); }
    // a page point in widget coordinates of the picture area
    QPoint W(QPointF seite) { return form.Lernbild()->Bildversatz() + s().Ansicht().SeiteZuAnsicht(seite).toPoint(); }
    ObjDataTyp &objekt(int i) { return s().Dok().Objekte[size_t(i)]; }
};

bool AufHundertstel(double w)
{
    return std::abs(w * 100 - std::round(w * 100)) < 1e-9;
}

int RotePunkte(const QImage &bild, QRect r)
{
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(bild.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(bild.width() - 1, r.right()); ++x) {
            const QColor c = bild.pixelColor(x, y);
            n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return n;
}

} // namespace

TEST(TForm1Objekteditor, EineGanzeAutorensitzung)
{
    Autor f;
    ASSERT_TRUE(f.form.Aktion("ObjekteBearbeiten1")->isEnabled());
    TObjEditneuForm &e = f.editor();
    ASSERT_TRUE(e.isVisible());
    ASSERT_TRUE(f.s().Dok().ObjekteditorOffen);
    EXPECT_EQ(&f.s().Eingabe(), static_cast<Eingabemaschine *>(f.form.Objektziehen()));

    // the grid: a dotted line at every 5 %, a dot at every 1 %
    const QImage &view = f.s().Ansicht().ViewBitmap;
    int grauZeile = 0;
    const QPoint linie = f.s().Ansicht().SeiteZuAnsicht(QPointF(0.25, 0.25)).toPoint();
    for (int y = 0; y < view.height(); ++y)
        grauZeile += test::FarbeIst(view, QPoint(linie.x(), y), QColor(208, 208, 208), 3) ? 1 : 0;
    EXPECT_GT(grauZeile, view.height() / 4);

    // three objects of different kinds, placed by dragging their card points
    const struct
    {
        int art;
        const char *text;
        QPointF ziel;
    } objekte[] = {
        {artAbfrageBeschriftung, "Kronblatt", {0.62, 0.31}},
        {artAbfrageBild, nullptr, {0.25, 0.7}},
        {artInfopunkt, "Die Kronblätter locken Insekten an.", {0.8, 0.8}},
    };
    QApplication::clipboard()->setImage(test::Farbbild(40, 30, Qt::darkRed));
    for (const auto &o : objekte) {
        const int index = e.NeuesObjekt(o.art);
        if (o.text)
            e.BezMemo->setPlainText(QString::fromUtf8(o.text));
        else
            e.findChild<QPushButton *>("BildAusZwischenablageBtn")->click();
        e.Vorschau();
        const QPoint von = f.W(QPointF(f.objekt(index).Kx, f.objekt(index).Ky));
        const int schritte = f.s().Bearbeitung().Stapel().count();
        const std::uint64_t aufbauten = f.s().Ansicht().Seitenaufbauten;
        test::ziehen(f.bild(), von, f.W(o.ziel));
        EXPECT_EQ(f.s().Bearbeitung().Stapel().count(), schritte + 1);
        // the steps draw the moving object only; the page is composed when it is let go
        EXPECT_LE(f.s().Ansicht().Seitenaufbauten - aufbauten, 1u);
        EXPECT_NEAR(f.objekt(index).Kx, o.ziel.x(), 0.006);
        EXPECT_NEAR(f.objekt(index).Ky, o.ziel.y(), 0.006);
        EXPECT_TRUE(AufHundertstel(f.objekt(index).Kx) && AufHundertstel(f.objekt(index).Ky));
        EXPECT_EQ(e.KxEdit->value(), AlsEinheiten(f.objekt(index).Kx));
    }
    // the marker over the card point of the selected object, red in the picture
    test::bewegen(f.bild(), f.W(QPointF(f.objekt(2).Kx, f.objekt(2).Ky)), Qt::NoButton);
    const QRect marke = f.form.Objektziehen()->Markenrechteck();
    ASSERT_FALSE(marke.isEmpty());
    QCoreApplication::processEvents();
    const QImage gezeigt = f.bild()->grab().toImage();
    EXPECT_GT(RotePunkte(gezeigt, marke.translated(f.bild()->Bildversatz())), 20);
    test::foto(*f.bild(), "objekteditor-ansicht-raster-marke.png");
    test::foto(f.form, "objekteditor-hauptfenster.png");

    // saved, read back
    const QString ziel = f.ordner.filePath("bluete.kal");
    f.dialoge.Antworten.push_back(ziel);
    f.form.Aktion("SpeichernUnter1")->trigger();
    ASSERT_TRUE(QFile::exists(ziel));
    EXPECT_FALSE(f.s().Dok().Kopf.Geaendert);
    Dokument gelesen;
    SkriptMeldungen m;
    EinfacheDokumentDienste dienste(m);
    ASSERT_TRUE(DokumentLesen(gelesen, dienste, ziel, false));
    ASSERT_EQ(gelesen.Objekte.size(), 3u);
    EXPECT_EQ(gelesen.Basisbild.size(), QSize(800, 560));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gelesen.Objekte[size_t(i)].Typ, TypDerEditorArt(objekte[i].art));
        EXPECT_DOUBLE_EQ(gelesen.Objekte[size_t(i)].Kx, f.objekt(i).Kx);
        EXPECT_DOUBLE_EQ(gelesen.Objekte[size_t(i)].Ky, f.objekt(i).Ky);
    }
    EXPECT_EQ(gelesen.Objekte[0].Cap, QStringLiteral("Kronblatt"));
    EXPECT_EQ(gelesen.Objekte[1].Bild.size(), QSize(40, 30));
    EXPECT_EQ(gelesen.Objekte[2].PktCap, QStringLiteral("Info"));

    // closed, it runs as an exercise with the two query fields
    e.Befehl("Schliessen1")->trigger();
    EXPECT_FALSE(e.isVisible());
    EXPECT_FALSE(f.s().Dok().ObjekteditorOffen);
    EXPECT_EQ(&f.s().Eingabe(), static_cast<Eingabemaschine *>(&f.s().Lerninteraktion()));
    f.starten();
    ASSERT_EQ(f.s().Modus(), modusUebung);
    EXPECT_EQ(f.u().AbfrageListe().size(), 2u);
}

TEST(TForm1Objekteditor, BeiOffenemEditorWeistDasHauptfensterAb)
{
    Autor f;
    TObjEditneuForm &e = f.editor();
    e.NeuesObjekt(artAbfrageBeschriftung);
    f.meldungen.Leeren();
    f.form.Aktion("IndividualUebung1")->trigger();
    f.form.Aktion("Schiebepuzzle1")->trigger();
    EXPECT_EQ(f.s().Modus(), modusLernansicht);
    const QStringList texte = f.meldungen.Texte();
    ASSERT_FALSE(texte.isEmpty());
    for (const QString &t : texte)
        EXPECT_EQ(t, QString::fromUtf8(uebtext::EditorOffen));
    // the drawing tools refuse as well
    EXPECT_FALSE(f.form.Lernbild()->WerkzeugSetzen(wzStift));
}

// The editor's context menu belongs to the main window while the editor is
// open: a right click in the view selects the object under the mouse and
// shows it; a right drag pans and shows nothing; a closed editor shows nothing.
TEST(TForm1Objekteditor, RechtsklickInDerAnsichtZeigtDasKontextmenueDesEditors)
{
    Autor f;
    TObjEditneuForm &e = f.editor();
    const int erstes = e.NeuesObjekt(artAbfrageBeschriftung);
    e.KxEdit->setValue(2500);
    e.KyEdit->setValue(2500);
    e.NeuesObjekt(artFixeBeschriftung);
    e.Vorschau();
    ASSERT_NE(f.s().Ansicht().AusgewaehltesObjekt, erstes);
    QMenu *menue = e.Kontextmenue();
    const QPoint auf = f.W(QPointF(0.25, 0.25));

    QTest::mouseClick(f.bild(), Qt::RightButton, {}, auf);
    EXPECT_EQ(f.s().Ansicht().AusgewaehltesObjekt, erstes);
    EXPECT_TRUE(menue->isVisible());
    menue->hide();

    QTest::mousePress(f.bild(), Qt::RightButton, {}, auf);
    test::bewegen(f.bild(), auf + QPoint(40, 30), Qt::RightButton);
    QTest::mouseRelease(f.bild(), Qt::RightButton, {}, auf + QPoint(40, 30));
    EXPECT_FALSE(menue->isVisible());

    e.close();
    ASSERT_FALSE(f.s().Dok().ObjekteditorOffen);
    QTest::mouseClick(f.bild(), Qt::RightButton, {}, auf);
    EXPECT_FALSE(menue->isVisible());
}

TEST(TForm1Objekteditor, PfeiltastenDesHauptfenstersSchiebenMitRaster)
{
    Autor f;
    TObjEditneuForm &e = f.editor();
    e.NeuesObjekt(artAbfrageBeschriftung);
    e.KxEdit->setValue(250);
    e.KyEdit->setValue(250);
    f.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
    const struct
    {
        Qt::Key taste;
        Qt::KeyboardModifiers zusatz;
        int kx, ky;
    } schritte[] = {
        {Qt::Key_Right, Qt::NoModifier, 300, 250},
        {Qt::Key_Left, Qt::NoModifier, 200, 250},
        {Qt::Key_Down, Qt::ShiftModifier, 200, 260},
        {Qt::Key_Up, Qt::NoModifier, 200, 200},
        {Qt::Key_Right, Qt::ShiftModifier, 210, 200},
    };
    for (const auto &s : schritte) {
        QTest::keyClick(f.bild(), s.taste, s.zusatz);
        EXPECT_EQ(AlsEinheiten(f.objekt(0).Kx), s.kx);
        EXPECT_EQ(AlsEinheiten(f.objekt(0).Ky), s.ky);
    }
    // Ctrl+Z in the main window undoes through the document's stack
    QTest::keyClick(f.bild(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(AlsEinheiten(f.objekt(0).Kx), 200);
    QTest::keyClick(f.bild(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(AlsEinheiten(f.objekt(0).Kx), 210);
}

TEST(TForm1Objekteditor, StrgCGehoertDemEditorSolangeErAktivIst)
{
    Autor f;
    QAction *kopieren = f.form.Aktion("InZwischenablageKopieren1");
    ASSERT_EQ(kopieren->shortcut(), QKeySequence("Ctrl+C"));
    TObjEditneuForm &e = f.editor();
    EXPECT_TRUE(kopieren->shortcut().isEmpty());
    // the focus leaves the editor: the main window's key again; back in the editor: the editor's
    f.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
    f.bild()->setFocus();
    EXPECT_EQ(kopieren->shortcut(), QKeySequence("Ctrl+C"));
    e.windowHandle()->requestActivate();
    e.KxEdit->setFocus();
    QTest::qWaitFor([&] { return QApplication::focusWidget() == e.KxEdit; }, 500);
    if (QApplication::focusWidget() != e.KxEdit) // a platform that does not activate tool windows
        emit qApp->focusChanged(f.bild(), e.KxEdit);
    EXPECT_TRUE(kopieren->shortcut().isEmpty());
    e.close();
    EXPECT_EQ(kopieren->shortcut(), QKeySequence("Ctrl+C"));
}

// One owner per key while the editor is open: Ctrl+Z, Ctrl+Y and Ctrl+N are
// the editor's in its window (no "ambiguous shortcut"), Ctrl+Del in the main
// window deletes the selected object instead of the drawings; closing gives
// the main window its keys back. Ctrl+Y redoes in the editor's text field.
TEST(TForm1Objekteditor, JedeTasteHatEinenHerrn)
{
    Autor f;
    std::map<QString, QKeySequence> tastenVorher;
    for (QAction *a : f.form.findChildren<QAction *>())
        if (!a->shortcut().isEmpty() && a->associatedObjects().contains(&f.form))
            tastenVorher[a->objectName()] = a->shortcut();
    TObjEditneuForm &e = f.editor();
    e.NeuesObjekt(artAbfrageBeschriftung);
    e.NeuesObjekt(artAbfrageBeschriftung);
    ASSERT_EQ(f.s().Dok().Objekte.size(), 2u);
    // every key of the main window or of the editor has one action
    std::map<QKeySequence, QStringList> herren;
    for (QAction *a : f.form.findChildren<QAction *>())
        if (!a->shortcut().isEmpty() && a->isEnabled()
            && (a->associatedObjects().contains(&f.form) || a->associatedObjects().contains(&e)))
            herren[a->shortcut()] << a->objectName();
    for (const auto &[taste, namen] : herren)
        if (taste != QKeySequence(QStringLiteral("Ctrl+C"))) // it follows the focus (the test above)
            EXPECT_EQ(namen.size(), 1) << taste.toString().toStdString() << ": " << namen.join(", ").toStdString();

    // in the editor's window
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    e.EbeneCombo->setFocus();
    const int kx = AlsEinheiten(f.objekt(1).Kx);
    e.KxEdit->setValue(kx + 300);
    e.Uebernehmen();
    e.EbeneCombo->setFocus();
    QTest::keyClick(e.EbeneCombo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(AlsEinheiten(f.objekt(1).Kx), kx);
    QTest::keyClick(e.EbeneCombo, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(AlsEinheiten(f.objekt(1).Kx), kx + 300);
    QTest::keyClick(e.EbeneCombo, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(e.Neumenue()->isVisible());
    e.Neumenue()->hide();
    EXPECT_FALSE(f.form.isMinimized());

    // Ctrl+Y in the text field redoes the field's own typing
    e.BezMemo->setFocus();
    e.BezMemo->clear();
    QTest::keyClicks(e.BezMemo, QStringLiteral("Herz"));
    QTest::keyClick(e.BezMemo, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(e.BezMemo->toPlainText(), QStringLiteral("Herz"));
    QTest::keyClick(e.BezMemo, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e.BezMemo->toPlainText(), QStringLiteral("Herz"));

    // in the main window: Ctrl+Del deletes the selected object, the drawings stay
    f.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
    f.bild()->setFocus();
    QTest::keyClick(f.bild(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f.s().Dok().Objekte.size(), 1u);

    e.close();
    for (const auto &[name, taste] : tastenVorher)
        EXPECT_EQ(f.form.Aktion(name) ? f.form.Aktion(name)->shortcut() : taste, taste) << name.toStdString();
    EXPECT_EQ(f.form.Aktion(QStringLiteral("ZeichnungenEntfernen1"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Del")));
    EXPECT_EQ(f.form.Aktion(QStringLiteral("Minimieren1"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
}

// "Basisbild / Einfügen aus Datei..." while the editor is open: the file
// dialog belongs to the editor that stays on top, so it is not hidden
// behind it.
TEST(TForm1Objekteditor, DateidialogLiegtVorDemEditor)
{
    Autor f;
    TObjEditneuForm &e = f.editor();
    QtDateidialoge echte(&f.form);
    f.form.DateidialogeSetzen(&echte);
    f.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
    QWidget *eltern = nullptr;
    bool gezeigt = false;
    QTimer::singleShot(0, [&] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            gezeigt = true;
            eltern = d->parentWidget();
            d->reject();
        }
    });
    f.form.Aktion(QStringLiteral("BasisbildAusDatei1"))->trigger();
    f.form.DateidialogeSetzen(&f.dialoge);
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(eltern, &e);
}

// "Auto-Vorschau" off: typing leaves the view as it was until F5. A label
// switched to an info point by its button shows the point. The markup
// buttons without a selection insert the empty pair with the caret inside.
TEST(TForm1Objekteditor, VorschauPunktUndMarkierung)
{
    Autor f;
    TObjEditneuForm &e = f.editor();
    e.NeuesObjekt(artFixeBeschriftung);
    e.BezMemo->setPlainText(QStringLiteral("Kelch"));
    e.Vorschau();
    e.AutoVorschauCheck->setChecked(false);
    const QImage vorher = f.s().Ansicht().ViewBitmap.copy();
    e.BezMemo->moveCursor(QTextCursor::End);
    QTest::keyClicks(e.BezMemo, QStringLiteral("blatt und Krone"));
    QTest::qWait(50);
    EXPECT_EQ(f.objekt(0).Cap, QStringLiteral("Kelchblatt und Krone"));
    EXPECT_TRUE(vorher == f.s().Ansicht().ViewBitmap);
    e.Vorschau();   // F5
    EXPECT_FALSE(vorher == f.s().Ansicht().ViewBitmap);
    e.AutoVorschauCheck->setChecked(true);

    // the label becomes an info point: the point is drawn in the points' colour
    e.Artknoepfe[artInfopunkt]->click();
    ASSERT_EQ(f.objekt(0).Typ, objInfopunkt);
    const Farbwert punkt = StandardPunktHintergrund(objInfopunkt);
    const QColor punktfarbe(punkt & 0xFF, (punkt >> 8) & 0xFF, (punkt >> 16) & 0xFF);
    EXPECT_EQ(f.objekt(0).HDeck, 100);
    const QPoint mitte = f.s().Ansicht().SeiteZuAnsicht(QPointF(f.objekt(0).Kx, f.objekt(0).Ky)).toPoint();
    EXPECT_GT(test::Zaehlen(f.s().Ansicht().ViewBitmap, QRect(mitte - QPoint(20, 20), QSize(41, 41)), punktfarbe, 24), 30);

    // "Fett <b>...</b>" with nothing selected
    e.BezMemo->setPlainText(QStringLiteral("Info: "));
    e.BezMemo->moveCursor(QTextCursor::End);
    ASSERT_TRUE(e.FettBtn->isVisible());
    e.FettBtn->click();
    QTest::keyClicks(e.BezMemo, QStringLiteral("wichtig"));
    EXPECT_EQ(e.BezMemo->toPlainText(), QStringLiteral("Info: <b>wichtig</b>"));
}

// "Schriftart..." of the object editor takes the chosen font at once: the
// page shows the label in it while the editor stays open and the document is
// marked changed; "Abbrechen" in the font dialog changes nothing.
TEST(TForm1Objekteditor, SchriftartWirktSofort)
{
    Autor f;
    TObjEditneuForm &e = f.editor();
    e.NeuesObjekt(artFixeBeschriftung);
    e.BezMemo->setPlainText(QStringLiteral("Kelchblatt und Krone"));
    e.Vorschau();
    f.s().Dok().Kopf.Geaendert = false;
    const QString vorher = f.s().Schriftart();
    const QString neu = vorher == QStringLiteral("DejaVu Serif") ? QStringLiteral("Liberation Mono")
                                                                  : QStringLiteral("DejaVu Serif");
    TSchriftartForm *schrift = f.form.SchriftartForm();
    auto *knopf = e.findChild<QPushButton *>(QStringLiteral("SchriftartBtn"));
    ASSERT_TRUE(knopf && knopf->isVisible());
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        const QImage bild = f.s().Ansicht().ViewBitmap.copy();
        bool gezeigt = false;
        QTimer::singleShot(0, schrift, [&] {
            gezeigt = schrift->isVisible();
            ASSERT_GE(schrift->Liste()->findText(neu), 0);
            schrift->Liste()->setCurrentIndex(schrift->Liste()->findText(neu));
            if (ok)
                schrift->OkKnopf()->click();
            else
                schrift->reject();
        });
        knopf->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(gezeigt);
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(f.s().Schriftart(), ok ? neu : vorher);
        EXPECT_EQ(f.s().Dok().Kopf.Geaendert, ok);
        EXPECT_EQ(bild == f.s().Ansicht().ViewBitmap, !ok) << "the page in the new font at once";
    }
}

TEST(TForm1Objekteditor, AlleLoeschenFragtUndIstRueckgaengigZuMachen)
{
    Autor f;
    TObjEditneuForm &e = f.editor();
    e.NeuesObjekt(artAbfrageBeschriftung);
    e.NeuesObjekt(artInfopunkt);
    e.close();
    ASSERT_EQ(f.s().Dok().Objekte.size(), 2u);
    f.meldungen.AntwortVormerken(Antwort::Nein);
    f.form.Aktion("ObjekteAlleLoeschen1")->trigger();
    EXPECT_EQ(f.s().Dok().Objekte.size(), 2u);
    f.meldungen.AntwortVormerken(Antwort::Ja);
    f.form.Aktion("ObjekteAlleLoeschen1")->trigger();
    EXPECT_TRUE(f.s().Dok().Objekte.empty());
    EXPECT_EQ(f.meldungen.Gezeigt().back().Art, MeldungArt::Frage);
    f.s().Bearbeitung().Rueckgaengig();
    EXPECT_EQ(f.s().Dok().Objekte.size(), 2u);
}

TEST(TForm1Objekteditor, NurFuerBildseitenInDerLernansicht)
{
    Fenster f("Blütenpflanze.kal");
    EXPECT_TRUE(f.form.Aktion("ObjekteBearbeiten1")->isEnabled());
    EXPECT_NE(f.form.findChild<QToolButton *>("BeschriftungBearbeitenBtn"), nullptr);
    f.starten();
    ASSERT_EQ(f.s().Modus(), modusUebung);
    EXPECT_FALSE(f.form.Aktion("ObjekteBearbeiten1")->isEnabled());
    EXPECT_FALSE(f.form.findChild<QToolButton *>("BeschriftungBearbeitenBtn")->isVisible());
    EXPECT_FALSE(f.form.ObjekteditorOeffnen());
}

// "Edi&tor-Schriftart...": the choice is a setting, and the text fields of the
// editors show it: of an editor made before, of one made after, and of a
// field an editor makes later. "Abbrechen" changes nothing.
TEST(TForm1Editorschrift, DieTextfelderDerEditorenZeigenDieGewaehlteSchrift)
{
    Autor f;
    TObjEditneuForm &objekte = f.editor();
    QAction *aktion = f.form.Aktion("EditorSchriftart1");
    ASSERT_TRUE(aktion->isEnabled());
    TEditorSchriftForm *dialog = f.form.EditorSchriftForm();
    ASSERT_GT(dialog->Liste()->count(), 0);
    const QString name = dialog->Liste()->itemText(dialog->Liste()->count() - 1);

    dialog->FahrerSetzen([](TEditorSchriftForm &d) {
        d.GroesseFeld()->setValue(30);
        d.AbbrechenKnopf()->click();
    });
    const EditorSchriftTyp vorher = f.form.Einstellungen().EditorSchrift;
    aktion->trigger();
    EXPECT_EQ(f.form.Einstellungen().EditorSchrift.FontSize, vorher.FontSize);

    dialog->FahrerSetzen([&](TEditorSchriftForm &d) {
        d.Liste()->setCurrentIndex(d.Liste()->count() - 1);
        d.GroesseFeld()->setValue(14);
        d.FettFeld()->setChecked(true);
        EXPECT_EQ(d.Vorschau()->font().family(), name);
        EXPECT_TRUE(d.Vorschau()->font().bold());
        test::foto(d, "editorschrift.png");
        d.OkKnopf()->click();
    });
    aktion->trigger();
    const EditorSchriftTyp &s = f.form.Einstellungen().EditorSchrift;
    EXPECT_EQ(s.FontName, name);
    EXPECT_EQ(s.FontSize, 14);
    EXPECT_TRUE(s.FontFett);

    auto zeigt = [&](QPlainTextEdit *feld) {
        feld->ensurePolished();
        return feld->font().family() == name && feld->font().pointSize() == 14 && feld->font().bold();
    };
    objekte.NeuesObjekt(artAbfrageBeschriftung);
    objekte.BezMemo->setPlainText(QStringLiteral("Kronblatt"));
    EXPECT_TRUE(zeigt(objekte.BezMemo));
    test::foto(objekte, "objekteditor-editorschrift.png");
    // in the main window too, with the system's font, no button of the small
    // editor is cut off
    QCoreApplication::processEvents();
    for (const QPushButton *k : objekte.findChildren<QPushButton *>())
        if (k->isVisible() && !k->text().isEmpty())
            EXPECT_GE(k->width(), k->sizeHint().width()) << "abgeschnitten: " << k->text().toStdString();
    // the object editor keeps its own style: its buttons are still narrow
    EXPECT_TRUE(objekte.styleSheet().contains("QPushButton"));
    TLueckEditForm *lueckentext = f.form.LueckEditForm();
    EXPECT_TRUE(zeigt(lueckentext->Memo1()));
    auto *spaeter = new QPlainTextEdit(lueckentext);
    EXPECT_TRUE(zeigt(spaeter));
}

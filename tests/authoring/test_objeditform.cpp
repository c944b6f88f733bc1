// The object editor window on a small image page: the hover buttons of the
// kinds, the controls each kind shows, undo and redo with the keys, the
// grid question, the markup buttons, the coalesced preview while typing and
// the file dialog of the links. KALUMO_BILDSCHIRMFOTOS=FOLDER keeps a
// picture of the window in both sizes for every kind.

#include "authoring/TObjEditneuForm.h"
#include "authoring/Editorfelder.h"
#include "learnview/Lernansicht.h"
#include "platform/Dateidialoge.h"
#include "platform/Meldungen.h"
#include "testhilfen/Fixtures.h"
#include "../learnview/Lernansichtshilfen.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace kalumo;

namespace {

// Members are built in declaration order: stapel binds to dok, and the form is built after the
// view. They are destroyed in reverse, so the form goes before the view and the document.
struct Editor
{
    Dokument dok = test::Seite(870, 609);
    Bearbeitungsstapel stapel{dok};
    std::unique_ptr<Lernansicht> ansicht;
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    std::unique_ptr<TObjEditneuForm> form;
    // Counts calls to Neuzeichnen.
    int neugezeichnet = 0;

    Editor()
    {
        // The editor flag is set before the view is built from the document.
        dok.ObjekteditorOffen = true;
        // The document's folder is the start folder of the file dialog and the base for relative
        // paths in DurchsuchenUndRelativerPfad.
        dok.Kopf.Dateiname = QDir::temp().filePath(QStringLiteral("kalumo-editor/seite.kal"));
        ansicht = test::Ansicht(dok);
        ansicht->RebuildView();
        form = std::make_unique<TObjEditneuForm>(stapel, *ansicht);
        // Scripted messages and file dialogs answer from queued replies and record what was shown,
        // so no real dialog opens.
        form->MeldungenSetzen(&meldungen);
        form->DateidialogeSetzen(&dialoge);
        form->Neuzeichnen = [this] { ++neugezeichnet; };
        form->show();
    }
    // Returns the selected object; Auswahl must be 0 or more when it is called.
    ObjDataTyp &objekt() { return dok.Objekte[size_t(form->Auswahl())]; }
    QByteArray bytes() const
    {
        Dokument kopie = dok;
        return test::Geschrieben(kopie);
    }
    // Keyboard shortcuts and typed keys need the active window. The ASSERT returns only from this
    // helper when the window does not activate.
    void aktivieren()
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

// Saves a picture of the widget into the folder named by KALUMO_BILDSCHIRMFOTOS; without that
// variable it does nothing.
void Bildschirmfoto(QWidget &w, const QString &name)
{
    const QString ordner = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (!ordner.isEmpty())
        w.grab().save(QDir(ordner).filePath(name));
}

} // namespace

TEST(Objekteditor, KnopfDerArtSetztDenPunkttitelNurWennErLeerIst)
{
    const struct
    {
        int art;
        const char *titelVorher;
        const char *titelNachher;
        int ebene;
    } faelle[] = {
        {artInfopunkt, "", "Info", ebeneInfopunkte},
        {artLinkExtern, "", "Link", ebeneInfopunkte},
        {artLinkIntern, "", "Dok.", ebeneInfopunkte},
        {artInfopunkt, "Blüte", "Blüte", ebeneInfopunkte},
        {artLinkIntern, "Weiter", "Weiter", ebeneInfopunkte},
        {artFixeBeschriftung, "", "", ebeneTexteUndBilder},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.art);
        Editor e;
        // Starts from a caption object, writes both titles directly into the document, and reloads
        // the fields with FelderLaden so the form shows them.
        e.form->NeuesObjekt(artAbfrageBeschriftung);
        ObjDataTyp o = e.objekt();
        o.PktCap = QString::fromUtf8(f.titelVorher);
        o.PktCap2 = QStringLiteral("zweite");
        e.dok.Objekte[0] = o;
        e.form->FelderLaden();
        e.form->Artknoepfe[size_t(f.art)]->click();
        EXPECT_EQ(e.objekt().Typ, TypDerEditorArt(f.art));
        EXPECT_EQ(e.objekt().PktCap, QString::fromUtf8(f.titelNachher));
        // The second title survives when the first was not empty or the kind is below
        // artInfopunkt; otherwise it is cleared. artInfopunkt with an empty title, for example,
        // leaves PktCap2 empty.
        EXPECT_EQ(e.objekt().PktCap2, *f.titelVorher || f.art < artInfopunkt ? QStringLiteral("zweite") : QString());
        EXPECT_EQ(e.objekt().Ebene, f.ebene);
        EXPECT_EQ(e.form->EbeneCombo->currentText(), EbeneName(f.ebene));
        EXPECT_TRUE(e.form->Artknoepfe[size_t(f.art)]->isChecked());
        // and back: the layer follows the kind
        e.form->Artknoepfe[artFixesBild]->click();
        EXPECT_EQ(e.objekt().Ebene, ebeneTexteUndBilder);
    }
}

TEST(Objekteditor, JedeArtZeigtNurIhreFelder)
{
    // control → the kinds it applies to, as the editor's table of properties says
    const std::map<QString, std::set<int>> regeln = {
        {"BezMemo", {0, 2, 4}},           {"FettBtn", {4}},
        {"KursivBtn", {4}},               {"UnterstrBtn", {4}},
        {"KxEdit", {0, 1, 2, 3, 4, 5, 6, 7}}, {"SxEdit", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"SlineCheck", {0, 1, 2, 3, 4, 5, 6, 7}}, {"KAusrCombo", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"TAusrCombo", {0, 2}},           {"FsizeCombo", {0, 1, 2, 3, 7}},
        {"FettCheck", {0, 2}},            {"UnterstrichenCheck", {0, 2}},
        {"SchriftfarbeBtn", {0, 2, 4, 5, 6}}, {"HtgdfarbeBtn", {0, 2, 4, 5, 6}},
        {"HtgdDeckCombo", {0, 1, 2, 3, 4, 5, 6, 7}}, {"LinienfarbeBtn", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"LsizeCombo", {0, 1, 2, 3, 4, 5, 6, 7}}, {"PunktTitelEdit", {4, 5, 6}},
        {"PunktTitel2Edit", {4, 5, 6}},   {"PasswortEdit", {4, 5, 7}},
        {"DateiEdit", {5, 6}},            {"DateiEdit2", {7}},
        {"BildkennungEdit", {1, 3}},      {"BildkarteAnpassenCheck", {1}},
        {"PunktInUebungCheck", {4, 5, 6, 7}}, {"TondateiBtn", {0, 1}},
        {"GalerieBtn", {1, 3, 7}},        {"BildAnzeige", {1, 3, 7}},
    };
    // The position label expected for each kind index from 0 to 7.
    const char *const position[] = {"Textposition:", "Bildposition:", "Textposition:", "Bildposition:",
                                    "Punktposition:", "Punktposition:", "Punktposition:", "Bildposition:"};
    Editor e;
    e.form->NeuesObjekt(artAbfrageBeschriftung);
    // One object goes through all kinds in turn. isVisibleTo checks visibility relative to the
    // form, whatever the window state.
    for (int art = 0; art < kEditorArten; ++art) {
        SCOPED_TRACE(art);
        e.form->Artknoepfe[size_t(art)]->click();
        for (const auto &[name, arten] : regeln) {
            auto *w = e.form->findChild<QWidget *>(name);
            ASSERT_NE(w, nullptr) << name.toStdString();
            EXPECT_EQ(w->isVisibleTo(e.form.get()), arten.count(art) == 1) << name.toStdString();
        }
        EXPECT_EQ(e.form->PositionLabel->text(), QString::fromUtf8(position[art]));
        // The size label is checked only while its combo is shown: "Textgröße:" for kinds 0 and 2,
        // "Bildgröße:" otherwise.
        if (!e.form->FsizeCombo->isHidden()) {
            EXPECT_EQ(e.form->FsizeLabel->text(), art == 0 || art == 2 ? "Textgröße:" : "Bildgröße:");
        }
        // the image gallery needs the main window's function
        EXPECT_FALSE(e.form->GalerieBtn->isEnabled());
        // The test command is enabled only for kinds from artInfopunkt upward.
        EXPECT_EQ(e.form->Befehl("Testen1")->isEnabled(), art >= artInfopunkt);
    }
    int gerufen = 0;
    e.form->GalerieSetzen([&] { ++gerufen; });
    e.form->Artknoepfe[artFixesBild]->click();
    ASSERT_TRUE(e.form->GalerieBtn->isEnabled());
    e.form->GalerieBtn->click();
    EXPECT_EQ(gerufen, 1);
}

TEST(Objekteditor, FensterInBeidenGroessen)
{
    Editor e;
    EXPECT_EQ(e.form->windowTitle(), QString::fromUtf8("Beschriftungs- und Bildobjekte bearbeiten"));
    EXPECT_TRUE(e.form->windowFlags() & Qt::WindowStaysOnTopHint);
    // the two sizes; wider only where the system font needs it for the controls
    auto hatGroesse = [&](QSize soll) {
        QApplication::processEvents();
        EXPECT_EQ(e.form->height(), soll.height());
        EXPECT_GE(e.form->width(), soll.width());
        for (const QPushButton *k : e.form->findChildren<QPushButton *>())
            if (k->isVisible() && !k->text().isEmpty()) // the colour swatches are small on purpose
                EXPECT_GE(k->width(), k->sizeHint().width()) << "abgeschnitten: " << k->text().toStdString();
    };
    hatGroesse(kEditorKlein);
    EXPECT_EQ(e.form->SizeBtn->text(), "<");
    e.form->NeuesObjekt(artAbfrageBeschriftung);
    e.objekt().Cap = QStringLiteral("Kelchblatt");
    e.objekt().Bild = test::Farbbild(60, 40, Qt::darkGreen);
    // SizeBtn is clicked only when the current size differs, then every kind is shown in that
    // size.
    for (bool gross : {false, true}) {
        if (gross != e.form->Gross())
            e.form->SizeBtn->click();
        hatGroesse(gross ? kEditorGross : kEditorKlein);
        EXPECT_EQ(e.form->SizeBtn->text(), gross ? ">" : "<");
        for (int art = 0; art < kEditorArten; ++art) {
            e.form->Artknoepfe[size_t(art)]->click();
            QApplication::processEvents();
            Bildschirmfoto(*e.form, QStringLiteral("objekteditor-%1-art%2.png").arg(gross ? "gross" : "klein").arg(art));
        }
    }
}

TEST(Objekteditor, StrgZUndStrgYGehenDurchDenStapel)
{
    Editor e;
    e.form->NeuesObjekt(artFixeBeschriftung);
    e.aktivieren();
    // The bytes of the document with no objects, taken from a copy: the state before NeuesObjekt.
    const QByteArray leer = [&] {
        Dokument d = e.dok;
        d.Objekte.clear();
        return test::Geschrieben(d);
    }();
    const QByteArray neu = e.bytes();
    e.form->KxEdit->setValue(1234);
    // Three Ctrl+Z reach the empty page, so creating the object, the Kx change and the last size
    // change are one step each. Choosing "0 (standard)" adds no step of its own.
    e.form->FsizeCombo->setCurrentIndex(e.form->FsizeCombo->findText("0 (standard)"));
    e.form->FsizeCombo->setCurrentIndex(e.form->FsizeCombo->count() - 1);
    EXPECT_EQ(e.objekt().Fsize, kFsizeMax);
    // 1234 in the field is 0.1234 on the page, because the field counts ten-thousandths.
    EXPECT_DOUBLE_EQ(e.objekt().Kx, 0.1234);
    const QByteArray geaendert = e.bytes();

    QTest::keyClick(e.form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.objekt().Fsize, 0);
    EXPECT_EQ(e.form->FsizeCombo->currentText(), "0 (standard)");
    QTest::keyClick(e.form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.bytes(), neu);
    // After undo the field is reloaded from the object.
    EXPECT_EQ(e.form->KxEdit->value(), AlsEinheiten(e.objekt().Kx));
    QTest::keyClick(e.form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.bytes(), leer);
    // Undoing the creation leaves no selection (-1).
    EXPECT_EQ(e.form->Auswahl(), -1);
    // Four Ctrl+Y against three steps: the extra one does nothing, and redo ends up disabled.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(e.form.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e.bytes(), geaendert);
    EXPECT_FALSE(e.form->Befehl("Wiederherstellen1")->isEnabled());
}

TEST(Objekteditor, TastenVerschiebenAufDasRasterUndBleibenAufDerSeite)
{
    Editor e;
    e.form->NeuesObjekt(artAbfrageBeschriftung);
    e.form->KxEdit->setValue(250);
    e.form->KyEdit->setValue(9950);
    // Steps move to the next line of the 100-unit grid: 250 goes right to 300 and left down to 0,
    // where it stops. 9950 goes down to the upper limit of 10000 and back up to 9900.
    const struct
    {
        const char *befehl;
        int kx, ky;
    } schritte[] = {
        {"NachRechts1", 300, 9950}, {"NachLinks1", 200, 9950}, {"NachLinks1", 100, 9950},
        {"NachLinks1", 0, 9950},    {"NachLinks1", 0, 9950},   {"NachUnten1", 0, 10000},
        {"NachOben1", 0, 9900},
    };
    for (const auto &s : schritte) {
        SCOPED_TRACE(s.befehl);
        e.form->Befehl(QString::fromLatin1(s.befehl))->trigger();
        EXPECT_EQ(AlsEinheiten(e.objekt().Kx), s.kx);
        EXPECT_EQ(AlsEinheiten(e.objekt().Ky), s.ky);
        EXPECT_EQ(e.form->KxEdit->value(), s.kx);
    }
    // A fine step from 0 moves by 10 units and reports success.
    EXPECT_TRUE(e.form->Verschieben(Richtung::Rechts, kSchrittFein));
    EXPECT_EQ(AlsEinheiten(e.objekt().Kx), 10);
    // the field takes only 0..10000
    e.form->KxEdit->setValue(12000);
    // 12000 is clamped to kPositionEinheiten.
    EXPECT_EQ(AlsEinheiten(e.objekt().Kx), kPositionEinheiten);
}

TEST(Objekteditor, AmRasterOhneAuswahlFragtUndNeinAendertNichts)
{
    Editor e;
    e.form->NeuesObjekt(artAbfrageBeschriftung);
    e.form->KxEdit->setValue(1234);
    e.form->NeuesObjekt(artInfopunkt);
    e.form->KyEdit->setValue(5678);
    // Nothing is selected, so AmRaster1 applies to all objects and must ask first.
    e.form->AuswahlSetzen(-1);
    const QByteArray vorher = e.bytes();
    // The step count is kept to show that answering "No" pushes nothing.
    const int schritte = e.stapel.Stapel().count();
    // The queued answer is used by the next question shown.
    e.meldungen.AntwortVormerken(Antwort::Nein);
    e.form->Befehl("AmRaster1")->trigger();
    ASSERT_EQ(e.meldungen.Gezeigt().size(), 1u);
    EXPECT_EQ(e.meldungen.Gezeigt()[0].Art, MeldungArt::Frage);
    EXPECT_EQ(e.meldungen.Gezeigt()[0].Text, QString::fromUtf8(kFrageAlleAmRaster));
    EXPECT_EQ(e.bytes(), vorher);
    EXPECT_EQ(e.stapel.Stapel().count(), schritte);

    e.meldungen.AntwortVormerken(Antwort::Ja);
    e.form->Befehl("AmRaster1")->trigger();
    // "Yes" snaps every object to the nearest hundred: 1234 becomes 1200 and 5678 becomes 5700.
    EXPECT_EQ(AlsEinheiten(e.dok.Objekte[0].Kx), 1200);
    EXPECT_EQ(AlsEinheiten(e.dok.Objekte[1].Ky), 5700);
    // with a selection it does not ask
    e.form->AuswahlSetzen(0);
    // With object 0 selected, 4449 snaps to 4400 with no question, so the count stays at the two
    // questions asked before.
    e.form->KyEdit->setValue(4449);
    e.form->Befehl("AmRaster1")->trigger();
    EXPECT_EQ(AlsEinheiten(e.dok.Objekte[0].Ky), 4400);
    EXPECT_EQ(e.meldungen.Gezeigt().size(), 2u);
}

TEST(Objekteditor, TippenZeichnetHoechstensEinmalProBildUndIstEinSchritt)
{
    Editor e;
    e.form->NeuesObjekt(artInfopunkt);
    QApplication::processEvents();
    e.aktivieren();
    const int schritte = e.stapel.Stapel().count();
    // Counts the previews drawn so far, so the test can show that typing draws at most one.
    const int vorher = e.form->Vorschauzahl();
    e.form->BezMemo->setFocus();
    // Ten keystrokes change Cap at once, but the preview is only requested; it is drawn once,
    // later, and the typing counts as a single undo step.
    QTest::keyClicks(e.form->BezMemo, QStringLiteral("Staubblatt"));
    EXPECT_EQ(e.objekt().Cap, QStringLiteral("Staubblatt"));
    EXPECT_TRUE(e.form->VorschauAnsteht());
    EXPECT_LE(e.form->Vorschauzahl() - vorher, 1);
    // the preview comes with the next frame (later on a busy machine)
    EXPECT_TRUE(QTest::qWaitFor([&] { return !e.form->VorschauAnsteht(); }, 5000));
    EXPECT_EQ(e.form->Vorschauzahl() - vorher, 1);
    EXPECT_EQ(e.stapel.Stapel().count(), schritte + 1);
    // without the automatic preview nothing is drawn, the object changes all the same
    e.form->AutoVorschauCheck->setChecked(false);
    EXPECT_FALSE(e.form->Befehl("AutoVorschau1")->isChecked());
    QTest::keyClicks(e.form->BezMemo, QStringLiteral("!"));
    EXPECT_FALSE(e.form->VorschauAnsteht());
    EXPECT_EQ(e.objekt().Cap, QStringLiteral("Staubblatt!"));
}

TEST(Objekteditor, FettSetztDasKommaHinterDasEndzeichen)
{
    Editor e;
    e.form->NeuesObjekt(artInfopunkt);
    // von and bis select characters. The bold case selects "Blüte," and the comma lands after the
    // closing tag. The underline case selects " Blüte. " and the space and the stop stay outside
    // the tags. The italic case selects "Blüte" exactly.
    const struct
    {
        QPushButton *knopf;
        const char *text;
        int von, bis;
        const char *ergebnis;
    } faelle[] = {
        {e.form->FettBtn, "Die Blüte, rot", 4, 10, "Die <b>Blüte</b>, rot"},
        {e.form->KursivBtn, "Die Blüte rot", 4, 9, "Die <i>Blüte</i> rot"},
        {e.form->UnterstrBtn, "Die Blüte. rot", 3, 11, "Die <u>Blüte</u>. rot"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.ergebnis);
        // Setting the memo's text also writes Cap, which the button then wraps.
        e.form->BezMemo->setPlainText(QString::fromUtf8(f.text));
        QTextCursor c = e.form->BezMemo->textCursor();
        c.setPosition(f.von);
        c.setPosition(f.bis, QTextCursor::KeepAnchor);
        e.form->BezMemo->setTextCursor(c);
        f.knopf->click();
        EXPECT_EQ(e.objekt().Cap, QString::fromUtf8(f.ergebnis));
    }
}

TEST(Objekteditor, DurchsuchenUndRelativerPfad)
{
    Editor e;
    // The document's folder is the expected start folder and the base of the relative path.
    const QString ordner = QFileInfo(e.dok.Kopf.Dateiname).absolutePath();
    const struct
    {
        int art;
        const char *titel;
    } faelle[] = {
        {artLinkIntern, "Zu verknüpfendes Kalumo-Dokument auswählen"},
        {artLinkExtern, "Zu verknüpfende Datei auswählen"},
        {artBildLink, "Zu verknüpfende Datei auswählen"},
        {artAbfrageBild, "Zu verknüpfende Tondatei auswählen"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.titel);
        e.form->NeuesObjekt(f.art);
        // For artAbfrageBild the sound panel is opened first with TondateiBtn.
        const bool ton = f.art == artAbfrageBild;
        if (ton)
            e.form->TondateiBtn->click();
        // Queued reply for the file dialog the browse button opens.
        e.dialoge.Antworten.push_back(ordner + QStringLiteral("/Medien/Datei.kal"));
        auto *panel = ton ? e.form->TonPanel : f.art == artBildLink ? e.form->BildLinkPanel : e.form->LinkPanel;
        ASSERT_TRUE(panel->isVisibleTo(e.form.get()));
        // Buttons are found by their visible text.
        for (QPushButton *k : panel->findChildren<QPushButton *>())
            if (k->text() == QStringLiteral("Durchsuchen..."))
                k->click();
        EXPECT_EQ(e.dialoge.LetzterTitel, QString::fromUtf8(f.titel));
        EXPECT_EQ(e.dialoge.LetzterOrdner, ordner);
        // Sound kinds store the path in Tondatei; the link kinds store it in Cap.
        const QString gespeichert = ton ? e.objekt().Tondatei : e.objekt().Cap;
        EXPECT_EQ(gespeichert, ordner + QStringLiteral("/Medien/Datei.kal"));
        for (QPushButton *k : panel->findChildren<QPushButton *>())
            if (k->text() == QStringLiteral("In relativen Pfad umwandeln"))
                k->click();
        // Made relative to the document's folder.
        EXPECT_EQ(ton ? e.objekt().Tondatei : e.objekt().Cap, QStringLiteral("Medien/Datei.kal"));
    }
}

// The text of an object holds 10,000 characters; more, pasted, read from a
// file or typed, is cut with a word to the author, never silently.
TEST(Objekteditor, TextUeber10000ZeichenWirdMitHinweisGekuerzt)
{
    Editor e;
    e.form->NeuesObjekt(artAbfrageBeschriftung);
    QApplication::processEvents();
    // Five characters over the limit.
    const QString lang = QString(kObjekttextHoechstens + 5, QLatin1Char('a'));
    const QString gekuerzt = QString::fromUtf8(kObjekttextGekuerzt);

    // The paste button cuts the text to kObjekttextHoechstens and shows exactly one notice.
    QApplication::clipboard()->setText(lang);
    auto *knopf = e.form->findChild<QPushButton *>(QStringLiteral("TextAusZwischenablageBtn"));
    ASSERT_NE(knopf, nullptr);
    knopf->click();
    EXPECT_EQ(e.objekt().Cap.size(), kObjekttextHoechstens);
    ASSERT_EQ(e.meldungen.Texte().size(), 1);
    EXPECT_EQ(e.meldungen.Texte().last(), gekuerzt);

    // typed on at the end
    e.aktivieren();
    e.form->BezMemo->setFocus();
    // Both keys typed at the end are refused. The messages go from 1 to 3, one per keystroke, and
    // the memo stays at the limit.
    e.form->BezMemo->moveCursor(QTextCursor::End);
    QTest::keyClicks(e.form->BezMemo, QStringLiteral("xy"));
    EXPECT_EQ(e.form->BezMemo->toPlainText().size(), kObjekttextHoechstens);
    EXPECT_EQ(e.objekt().Cap.size(), kObjekttextHoechstens);
    EXPECT_EQ(e.meldungen.Texte().size(), 3);

    // a text that fits goes in without a word
    QApplication::clipboard()->setText(QStringLiteral("Staubblatt"));
    // A short paste replaces the whole text and adds no notice.
    knopf->click();
    EXPECT_EQ(e.objekt().Cap, QStringLiteral("Staubblatt"));
    EXPECT_EQ(e.meldungen.Texte().size(), 3);
}

// "Autorenfunktion" in the main window: the base image dialog and the
// transformation dialog driven like a user (OK applies, Cancel changes
// nothing, Ctrl+Z gives the saved bytes back), the page ratio from inside
// the base image dialog, the base image commands (a file, the clipboard, a
// damaged file refused with its name), F2 and the new-document entries opening
// the editor of each type, and the author assistant.
// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of the three windows.

#include "app/TForm1.h"
#include "app/TLernbild.h"
#include "authoring/TAutorAssistForm.h"
#include "authoring/TObjEditneuForm.h"
#include "authoring/TBildErwForm.h"
#include "authoring/TObjtransForm.h"
#include "document/TSeitenverhaeltnisForm.h"
#include "platform/Dateidialoge.h"
#include "platform/Dateioeffner.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Farbwahl.h"
#include "testhilfen/Fixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace kalumo;

namespace {

void foto(QWidget &w, const QString &name)
{
    const QString ordner = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (!ordner.isEmpty())
        w.grab().save(QDir(ordner).filePath(name));
}

QByteArray bytes(const Dokument &dok)
{
    Dokument kopie = dok;
    return test::Geschrieben(kopie);
}

// runs was inside the modal loop the next command opens
template<class F>
void imDialog(F was)
{
    QTimer::singleShot(0, qApp, was);
}

struct Fenster
{
    QTemporaryDir ordner;
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    SkriptDateioeffner oeffner;
    SkriptFarbwahl farbwahl;
    EinstellungsspeicherImSpeicher speicher;
    TForm1 form;

    Fenster()
    {
        form.MeldungenSetzen(&meldungen);
        form.DateidialogeSetzen(&dialoge);
        form.DateioeffnerSetzen(&oeffner);
        form.EinstellungsspeicherSetzen(&speicher);
        form.ZentraleKonfigurationSetzen({});
        form.FarbwahlSetzen(&farbwahl);
        form.ArgumenteSetzen({ordner.path()});
        form.resize(1024, 740);
        form.show();
        form.ErsteAktivierungAusfuehren();
    }
    Sitzung &s() { return form.Programmzustand(); }
    Dokument &dok() { return form.AktuellesDokument(); }
    bool oeffnen(const char *name)
    {
        const QString pfad = ordner.filePath(QString::fromUtf8(name));
        return QFile::copy(QStringLiteral(KALUMO_BEISPIELE_ORDNER) + "/" + QString::fromUtf8(name), pfad)
               && s().DokumentOeffnen(pfad);
    }
    void ausloesen(const char *name)
    {
        QAction *a = form.Aktion(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    void rueckgaengig() { ausloesen("DokumentRueckgaengig1"); }
    // keys reach the window's shortcuts only while it is active
    void aktivieren()
    {
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // a dialog closed before may still hold the focus on the offscreen
        // platform (its field would take the key for itself)
        if (QWidget *fokus = QApplication::focusWidget(); fokus && fokus->window() != &form)
            fokus->clearFocus();
        form.setFocus();
    }
    // the colour the learning view shows at a point of the page (page fractions)
    QColor ansicht(double x, double y)
    {
        const QImage &v = form.Ansicht().ViewBitmap;
        return v.pixelColor(std::clamp(int(x * v.width()), 0, v.width() - 1),
                            std::clamp(int(y * v.height()), 0, v.height() - 1));
    }
};

bool nahe(QColor a, QColor b, int t = 16)
{
    return std::abs(a.red() - b.red()) <= t && std::abs(a.green() - b.green()) <= t
           && std::abs(a.blue() - b.blue()) <= t;
}

} // namespace

TEST(Basisbilddialog, OkWendetAnAbbrechenAendertNichts)
{
    Fenster f;
    ASSERT_TRUE(f.oeffnen("Blütenpflanze.kal"));
    const QByteArray vorher = bytes(f.dok());
    TBildErwForm &d = *f.form.BildErwForm();

    // Cancel after changing every field: nothing happens
    imDialog([&] {
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.GroesseEdit()->value(), 100);
        EXPECT_EQ(d.HorizontalTrack()->value(), d.HorizontalEdit()->value());
        EXPECT_TRUE(d.TransformierenCheck()->isChecked());
        d.GroesseTrack()->setValue(40);
        EXPECT_EQ(d.GroesseEdit()->value(), 40); // edit field and track bar go together
        d.DeckkraftCombo()->setCurrentIndex(3);
        d.AbbrechenKnopf()->click();
    });
    f.ausloesen("BasisbildGroesse1");
    EXPECT_EQ(bytes(f.dok()), vorher);
    EXPECT_FALSE(f.s().Bearbeitung().KannRueckgaengig());

    // OK: half size at the bottom left on a yellow background, 60 % opaque
    f.farbwahl.Antworten = {qRgb(255, 255, 0)};
    imDialog([&] {
        foto(d, QStringLiteral("basisbild-dialog.png"));
        d.GroesseEdit()->setValue(50);
        d.HorizontalEdit()->setValue(0);
        d.VertikalTrack()->setValue(100);
        d.FarbeKnopf()->click();
        d.DeckkraftCombo()->setCurrentIndex(6);
        d.OkKnopf()->click();
    });
    f.ausloesen("BasisbildGroesse1");
    const HeaderDataTyp &k = f.dok().Kopf;
    EXPECT_EQ(k.BildGroesse, 50);
    EXPECT_EQ(k.BildPosX, 0);
    EXPECT_EQ(k.BildPosY, 100);
    EXPECT_EQ(k.HtgdCol, 0x00FFFF);
    EXPECT_EQ(k.BasisbildDeck, 60);
    EXPECT_NEAR(k.RandErw[0], 0.0, 1e-9);
    EXPECT_NEAR(k.RandErw[3], 0.0, 1e-9);
    EXPECT_GT(k.RandErw[1], 0.9);
    EXPECT_TRUE(k.Geaendert);
    // the view shows it: yellow where the page is no longer the picture
    EXPECT_TRUE(nahe(f.ansicht(0.9, 0.1), QColor(255, 255, 0))) << f.ansicht(0.9, 0.1).name().toStdString();

    // Ctrl+Z gives back the saved bytes
    f.rueckgaengig();
    EXPECT_EQ(bytes(f.dok()), vorher);
    EXPECT_FALSE(f.dok().Kopf.Geaendert);
    EXPECT_EQ(f.form.Aktion("DokumentRueckgaengig1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
}

TEST(Basisbilddialog, SeitenverhaeltnisAusDemDialog)
{
    Fenster f;
    ASSERT_TRUE(f.oeffnen("Blütenpflanze.kal"));
    const QByteArray vorher = bytes(f.dok());
    TBildErwForm &d = *f.form.BildErwForm();
    TSeitenverhaeltnisForm &seite = *f.form.SeitenverhaeltnisForm();
    imDialog([&] {
        imDialog([&] {
            EXPECT_EQ(seite.Seiten()->currentIndex(), int(TSeitenverhaeltnisForm::seiteAktuell));
            seite.Arbeitsblatt(TSeitenverhaeltnisForm::seiteAktuell); // 10:12
            seite.accept();
        });
        d.SeitenverhaeltnisKnopf()->click();
        // applied at once, while the dialog stays open
        EXPECT_EQ(f.dok().Kopf.SeitRatioHoehe, 12);
        d.AbbrechenKnopf()->click();
    });
    f.ausloesen("BasisbildGroesse1");
    EXPECT_EQ(f.dok().Kopf.SeitRatioBreite, 10);
    EXPECT_EQ(f.dok().Kopf.SeitRatioHoehe, 12);
    f.rueckgaengig();
    EXPECT_EQ(bytes(f.dok()), vorher);
}

TEST(Transformationsdialog, OkVerschiebtAlleAbbrechenNichts)
{
    Fenster f;
    ASSERT_TRUE(f.oeffnen("Blütenpflanze.kal"));
    const QByteArray vorher = bytes(f.dok());
    const std::vector<ObjDataTyp> alt = f.dok().Objekte;
    TObjtransForm &d = *f.form.ObjtransForm();

    imDialog([&] {
        d.FakXEdit()->setValue(2.0);
        d.OffsetYEdit()->setValue(500);
        d.AbbrechenKnopf()->click();
    });
    f.ausloesen("ObjekteTransformieren1");
    EXPECT_EQ(bytes(f.dok()), vorher);

    imDialog([&] {
        // every showing starts from the identity, the factor as "1,000"
        EXPECT_EQ(d.FakXEdit()->value(), 1.0);
        EXPECT_EQ(d.FakXEdit()->text(), QStringLiteral("1,000"));
        EXPECT_EQ(d.OffsetYEdit()->value(), 0);
        foto(d, QStringLiteral("transformieren-dialog.png"));
        d.FakXEdit()->setValue(0.5);
        d.OffsetXEdit()->setValue(1000);
        d.OkKnopf()->click();
    });
    f.ausloesen("ObjekteTransformieren1");
    for (size_t i = 0; i < alt.size(); ++i) {
        EXPECT_NEAR(f.dok().Objekte[i].Kx, std::clamp(0.5 * alt[i].Kx + 0.1, 0.0, 1.0), 1e-9) << i;
        EXPECT_NEAR(f.dok().Objekte[i].Sx, std::clamp(0.5 * alt[i].Sx + 0.1, 0.0, 1.0), 1e-9) << i;
        EXPECT_EQ(f.dok().Objekte[i].Ky, alt[i].Ky) << i;
    }
    // Ctrl+Z gives the saved bytes back, Ctrl+Y the transformation
    f.rueckgaengig();
    EXPECT_EQ(bytes(f.dok()), vorher);
    f.ausloesen("DokumentWiederherstellen1");
    EXPECT_NEAR(f.dok().Objekte[0].Kx, std::clamp(0.5 * alt[0].Kx + 0.1, 0.0, 1.0), 1e-9);
}

TEST(Basisbildbefehle, DateiZwischenablageUndKaputteDatei)
{
    Fenster f;
    ASSERT_TRUE(f.oeffnen("Blütenpflanze.kal"));
    const QByteArray vorher = bytes(f.dok());

    const QString gruen = f.ordner.filePath("gruen.bmp");
    ASSERT_TRUE(test::Farbbild(90, 60, QColor(0, 200, 0)).save(gruen, "BMP"));
    f.dialoge.Antworten = {gruen};
    f.ausloesen("BasisbildAusDatei1");
    EXPECT_EQ(f.dok().Basisbild.size(), QSize(90, 60));
    EXPECT_TRUE(f.dok().Kopf.Geaendert);
    // the view shows the new picture at once (the labels stand on the right)
    EXPECT_TRUE(nahe(f.ansicht(0.2, 0.5), QColor(0, 200, 0))) << f.ansicht(0.2, 0.5).name().toStdString();
    f.rueckgaengig();
    EXPECT_EQ(bytes(f.dok()), vorher);

    // a damaged picture: the error names the file, the document stays
    const QString kaputt = f.ordner.filePath("kaputt.png");
    {
        QFile d(kaputt);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDRkaputt", 22));
    }
    f.dialoge.Antworten = {kaputt};
    f.ausloesen("BasisbildAusDatei1");
    ASSERT_EQ(f.meldungen.Gezeigt().size(), 1u);
    EXPECT_EQ(f.meldungen.Gezeigt()[0].Art, MeldungArt::Fehler);
    EXPECT_TRUE(f.meldungen.Texte()[0].startsWith(QStringLiteral("Die Datei \"") + kaputt + QStringLiteral("\"")));
    EXPECT_EQ(bytes(f.dok()), vorher);

    // the clipboard, and copying back to it
    QApplication::clipboard()->setImage(test::Farbbild(64, 48, QColor(200, 0, 200)));
    f.ausloesen("BasisbildAusZwischenablage1");
    EXPECT_EQ(f.dok().Basisbild.size(), QSize(64, 48));
    QApplication::clipboard()->clear();
    f.ausloesen("BasisbildKopieren1");
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(64, 48));

    // deleting after the question; undo twice gives the file's bytes
    f.meldungen.AntwortVormerken(Antwort::Ja);
    f.ausloesen("BasisbildLoeschen1");
    EXPECT_TRUE(nahe(f.dok().Basisbild.pixelColor(32, 24), Qt::white));
    f.rueckgaengig();
    f.rueckgaengig();
    EXPECT_EQ(bytes(f.dok()), vorher);
}

// A large photo or a picture larger than a document can hold goes in as the
// base image only after the offer to scale it down, as in every editor.
TEST(Basisbildbefehle, GrosseBilderMitAngebot)
{
    Fenster f;
    ASSERT_TRUE(f.oeffnen("Blütenpflanze.kal"));
    const QString foto = f.ordner.filePath("Klassenfahrt.jpg");
    QImage grau(6000, 4000, QImage::Format_Grayscale8);
    grau.fill(128);
    ASSERT_TRUE(grau.save(foto, "JPEG"));
    const QString riesig = f.ordner.filePath("Panorama.png");
    QImage mono(12000, 9000, QImage::Format_Mono);
    mono.fill(1);
    ASSERT_TRUE(mono.save(riesig));
    const struct
    {
        QString pfad;
        const char *groesse;
        QSize danach;
    } faelle[] = {{foto, "6000 × 4000", QSize(4000, 2666)}, {riesig, "12000 × 9000", QSize(4000, 3000)}};
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.pfad.toStdString());
        f.meldungen.Leeren();
        f.dialoge.Antworten = {fall.pfad};
        f.meldungen.AntwortVormerken(Antwort::Ja);
        f.ausloesen("BasisbildAusDatei1");
        ASSERT_EQ(f.meldungen.Gezeigt().size(), 1u) << f.meldungen.Texte().join("|").toStdString();
        EXPECT_EQ(f.meldungen.Gezeigt()[0].Art, MeldungArt::Frage);
        EXPECT_TRUE(f.meldungen.Texte()[0].contains(QString::fromUtf8(fall.groesse)));
        EXPECT_EQ(f.dok().Basisbild.size(), fall.danach);
    }
}

// Every entry of "&Neues Dokument anlegen" makes a document of its type and
// opens that type's editor; after "OK" F2 opens the same editor on the
// document.
TEST(Autorenfunktion, NeueDokumenteUndF2OeffnenDenEditorDesTyps)
{
    Fenster f;
    for (const NeudokumentEintrag &n : NeudokumentEintraege()) {
        SCOPED_TRACE(n.Name);
        ASSERT_TRUE(EditorVorhanden(EditorFuerTyp(n.Art.DokTyp)));
        for (const char *befehl : {n.Name, "DokumentBearbeiten1"}) {
            SCOPED_TRACE(befehl);
            QString titel;
            int typImEditor = -1;
            imDialog([&] {
                if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                    titel = d->windowTitle();
                    typImEditor = f.dok().Kopf.DokTyp;
                    d->done(befehl == n.Name ? QDialog::Accepted : QDialog::Rejected);
                }
            });
            f.ausloesen(befehl);
            if (EditorFuerTyp(n.Art.DokTyp) == Editorart::Objekteditor) {
                // the object editor is no modal dialog: it stays open beside the view
                ASSERT_NE(f.form.Objekteditor(), nullptr);
                EXPECT_TRUE(f.form.Objekteditor()->isVisible());
                f.form.ObjekteditorSchliessen();
                QApplication::processEvents();
            } else {
                EXPECT_FALSE(titel.isEmpty()) << "no editor was shown";
                EXPECT_EQ(typImEditor, n.Art.DokTyp);
            }
            EXPECT_EQ(f.dok().Kopf.DokTyp, n.Art.DokTyp);
            if (n.Art.DokTyp == dokLueckentext)
                EXPECT_EQ(f.dok().Kopf.DokUnterTyp, n.Art.DokUnterTyp);
        }
    }
}

// "Abbrechen" in the editor of a new document brings back what was shown
// before: the open document with its file, bytes and title, or the start
// page.
TEST(Autorenfunktion, AbbrechenImNeuenDokumentZeigtWiederDasVorige)
{
    Fenster f;
    auto abbrechen = [&](const char *befehl) {
        bool gezeigt = false;
        imDialog([&] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                gezeigt = true;
                d->done(QDialog::Rejected);
            }
        });
        f.ausloesen(befehl);
        EXPECT_TRUE(gezeigt);
    };
    // every entry whose editor is a modal dialog, cancelled
    auto jedesAbbrechen = [&](const std::function<void()> &danach) {
        for (const NeudokumentEintrag &n : NeudokumentEintraege()) {
            if (EditorFuerTyp(n.Art.DokTyp) == Editorart::Objekteditor)
                continue;
            SCOPED_TRACE(n.Name);
            abbrechen(n.Name);
            danach();
        }
    };
    jedesAbbrechen([&] { EXPECT_FALSE(f.s().DokumentOffen()); });
    ASSERT_TRUE(f.oeffnen("Blütenpflanze.kal"));
    const QByteArray vorher = bytes(f.dok());
    const QString datei = f.dok().Kopf.Dateiname;
    const QString fenstertitel = f.form.windowTitle();
    jedesAbbrechen([&] {
        EXPECT_TRUE(f.s().DokumentOffen());
        EXPECT_EQ(f.dok().Kopf.Dateiname, datei);
        EXPECT_FALSE(f.dok().Kopf.Geaendert);
        EXPECT_EQ(bytes(f.dok()), vorher);
        EXPECT_EQ(f.form.windowTitle(), fenstertitel);
    });
    // the view shows the document again: F3 opens its objects
    EXPECT_TRUE(f.form.Aktion("ObjekteBearbeiten1")->isEnabled());
}

TEST(Autorenfunktion, AssistentFolgtDenMenueeintraegen)
{
    Fenster f;
    f.aktivieren();
    QTest::keyClick(&f.form, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    TAutorAssistForm *a = f.form.AutorAssistForm();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Autorenassistent"));
    // every button of the steps is there, each following its entry
    for (const char *text : {"Neues Dokument anlegen...", "aus Datei...", "aus Zw.abl.",
                             "Größe, Ausrichtung, Deckkraft...", "in Zw.abl. kop.", "Löschen", "Bildergalerie...",
                             "Dokument bearbeiten...", "Objekteditor...", "Dokumenteigenschaften...", "Speichern",
                             "Speich. unter"})
        EXPECT_NE(a->KnopfMitText(QString::fromUtf8(text)), nullptr) << text;
    for (const TAutorAssistForm::Knopf &k : a->Knoepfe())
        if (!k.Eintrag.isEmpty())
            EXPECT_EQ(k.Taste->isEnabled(), f.form.Aktion(k.Eintrag)->isEnabled()) << k.Eintrag.toStdString();
    QPushButton *neu = a->KnopfMitText(QStringLiteral("Neues Dokument anlegen..."));
    bool einNeuer = false;
    for (const NeudokumentEintrag &n : NeudokumentEintraege())
        einNeuer = einNeuer || EditorVorhanden(EditorFuerTyp(n.Art.DokTyp));
    EXPECT_EQ(neu->isEnabled(), einNeuer);
    EXPECT_EQ(a->KnopfMitText(QStringLiteral("Speichern"))->toolTip(),
              QStringLiteral("Tastenkürzel: ") + QKeySequence(QKeySequence::fromString("Ctrl+S")).toString(QKeySequence::NativeText));
    // on the start page there is nothing to copy; after a picture there is
    QPushButton *kopieren = a->KnopfMitText(QStringLiteral("in Zw.abl. kop."));
    EXPECT_FALSE(kopieren->isEnabled());
    const QString bild = f.ordner.filePath("bild.png");
    ASSERT_TRUE(test::Farbbild(200, 140, QColor(40, 80, 160)).save(bild));
    f.dialoge.Antworten = {bild};
    a->KnopfMitText(QStringLiteral("aus Datei..."))->click();
    EXPECT_EQ(f.dok().Basisbild.size(), QSize(200, 140));
    EXPECT_TRUE(f.s().DokumentOffen());
    EXPECT_TRUE(f.form.Aktion("BasisbildKopieren1")->isEnabled());
    EXPECT_TRUE(kopieren->isEnabled());
    a->adjustSize();
    foto(*a, QStringLiteral("autorenassistent.png"));
    foto(f.form, QStringLiteral("autorenassistent-hauptfenster.png"));
    // a second call shows the same window; Escape closes it
    f.ausloesen("AssistentEinblenden1");
    EXPECT_EQ(f.form.AutorAssistForm(), a);
    ASSERT_TRUE(a->isVisible());
    QTest::keyClick(a, Qt::Key_Escape);
    EXPECT_FALSE(a->isVisible());
    f.ausloesen("AssistentEinblenden1");
    EXPECT_TRUE(a->isVisible());
}

// "&Lückentext bearbeiten..." (Shift+Ctrl+L) opens the cloze editor on a
// cloze document and is off for every other kind.
TEST(Autorenfunktion, LueckentextBearbeitenMitStrgUmschaltL)
{
    Fenster f;
    ASSERT_TRUE(f.oeffnen("Blütenpflanze.kal"));
    QAction *eintrag = f.form.Aktion(QStringLiteral("LueckentextBearbeiten1"));
    ASSERT_NE(eintrag, nullptr);
    EXPECT_EQ(eintrag->text().section(QLatin1Char('\t'), 0, 0), QStringLiteral("&Lückentext bearbeiten..."));
    EXPECT_FALSE(eintrag->isEnabled());
    ASSERT_TRUE(f.oeffnen("Lückentext Rhein.kal"));
    EXPECT_TRUE(eintrag->isEnabled());
    f.aktivieren();
    QString titel;
    imDialog([&] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            titel = d->windowTitle();
            d->done(QDialog::Rejected);
        }
    });
    QTest::keyClick(&f.form, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(titel, QStringLiteral("Lückentext bearbeiten"));
}

// "Cluster-Übung bearbeiten" and "Über-Kreuz-Zuordnung bearbeiten" driven
// like an author: the counts (columns 5 → 2 → 5 keep their content), the
// kind lists with the row rule of cross matching, the picture settings with
// the picture check, the column backgrounds, "Alles löschen",
// "Bildergalerie..." and the discard question.
// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of both editors and their panels.

#include "authoring/TBildeinstellungen.h"
#include "authoring/TKartenEditForm.h"
#include "authoring/TZellentabelle.h"
#include "platform/Dateidialoge.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

void foto(QWidget &w, const char *name)
{
    const QString ordner = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (ordner.isEmpty())
        return;
    QCoreApplication::processEvents();
    w.grab().save(QDir(ordner).filePath(QString::fromLatin1(name)));
}

QImage bild(int b, int h, QColor farbe)
{
    QImage i(b, h, QImage::Format_RGBA8888);
    i.fill(farbe);
    return i;
}

HeaderDataTyp clusterKopf()
{
    HeaderDataTyp k;
    k.DokTyp = dokCluster;
    k.LueckenTabelleZeilen = 4;
    k.LueckenTabelleSpalten = 3;
    const char *texte[3][3] = {{"Säugetiere", "Vögel", "Fische"}, {"Hund", "Amsel", "Forelle"}, {"Pferd", "Meise", "Hai"}};
    for (int z = 0; z < 3; ++z)
        for (int s = 0; s < 3; ++s) {
            k.LueckenTabelle[size_t(z)][size_t(s)].Text = QString::fromUtf8(texte[z][s]);
            k.LueckenTabelle[size_t(z)][size_t(s)].Art = z == 0 ? karteText : karteAbfrageText;
        }
    lueckentabellearrtyp &vogel = k.LueckenTabelle[3][1];
    vogel.Art = karteAbfrageBild;
    vogel.Bild = bild(60, 40, QColor(0x70, 0xA0, 0xF0));
    vogel.BildKenn = QStringLiteral("Vogel");
    vogel.Groesse = 40;
    return k;
}

// Cross matching with two columns and three rows.
HeaderDataTyp kreuzKopf()
{
    HeaderDataTyp k;
    k.DokTyp = dokKreuzZuordnung;
    k.LueckenTabelleSpalten = 2;
    k.LueckenTabelleZeilen = 3;
    return k;
}

struct Umgebung
{
    SkriptMeldungen meldungen;
    SkriptFarbwahl farbwahl;
    SkriptDateidialoge dialoge;
};

} // namespace

TEST(KorbEditor, SpaltenUndZellen)
{
    Umgebung u;
    TKorbEditForm form(u.meldungen, u.farbwahl);
    form.DateidialogeSetzen(&u.dialoge);
    form.Fuellen(clusterKopf());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), "Cluster-Übung bearbeiten");
    EXPECT_EQ(form.ZeilenFeld()->minimum(), 1);
    EXPECT_EQ(form.ZeilenFeld()->maximum(), 16);
    EXPECT_EQ(form.SpaltenFeld()->minimum(), 2);
    EXPECT_EQ(form.SpaltenFeld()->maximum(), 5);
    EXPECT_EQ(form.ZeilenFeld()->value(), 4);
    EXPECT_EQ(form.SpaltenFeld()->value(), 3);
    TZellentabelle *t = form.Tabelle();
    EXPECT_EQ(t->Textfeld(1, 2)->toPlainText(), "Forelle");
    EXPECT_EQ(t->Artwahl(0, 0)->currentText(), "Stat. Text");
    EXPECT_EQ(t->Artwahl(3, 1)->currentText(), "Abfrage-Bild");
    EXPECT_TRUE(t->BildKnopf(3, 1)->isVisible());
    EXPECT_FALSE(t->BildKnopf(1, 1)->isVisible());
    EXPECT_TRUE(form.LinienCheck()->isVisible());
    EXPECT_TRUE(form.SpaltenhintergrundKnopf(2)->isVisible());
    EXPECT_FALSE(form.SpaltenhintergrundKnopf(3)->isVisible());

    // columns 5 → 2 → 5: the texts of columns 3 to 5 come back
    form.SpaltenFeld()->setValue(5);
    QTest::keyClicks(t->Textfeld(2, 4), "Spinne");
    EXPECT_TRUE(t->Zellrahmen(2, 4)->isVisible());
    foto(form, "korbeditor.png");
    form.SpaltenFeld()->setValue(2);
    EXPECT_FALSE(t->Zellrahmen(2, 4)->isVisible());
    EXPECT_FALSE(t->Zellrahmen(0, 2)->isVisible());
    EXPECT_FALSE(form.SpaltenhintergrundKnopf(2)->isVisible());
    EXPECT_EQ(form.Daten().Spalten, 2);
    form.SpaltenFeld()->setValue(5);
    EXPECT_TRUE(t->Zellrahmen(2, 4)->isVisible());
    EXPECT_EQ(t->Textfeld(2, 4)->toPlainText(), "Spinne");
    EXPECT_EQ(t->Textfeld(0, 2)->toPlainText(), "Fische");
    const KartenEditorDaten d = form.Daten();
    EXPECT_EQ(d.Zellen[2][4].Text, "Spinne");
    EXPECT_EQ(d.Zellen[0][2].Text, "Fische");
    EXPECT_EQ(d.Spalten, 5);

    // a column background: colour and opacity, stored by "Schließen"
    form.SpaltenhintergrundKnopf(1)->click();
    EXPECT_TRUE(form.Hintergrundpanel()->isVisible());
    EXPECT_EQ(form.OffeneSpalte(), 1);
    EXPECT_EQ(form.DeckkraftListe()->count(), 11);
    u.farbwahl.Antworten = {qRgb(0xFF, 0xEE, 0x00)};
    form.HintergrundfarbeKnopf()->click();
    form.DeckkraftListe()->setCurrentIndex(form.DeckkraftListe()->findText("30%"));
    foto(form, "korbeditor-spaltenhintergrund.png");
    form.SpaltenhintergrundSchliessen();
    EXPECT_FALSE(form.Hintergrundpanel()->isVisible());
    EXPECT_EQ(form.Daten().SpaltenHtgd[1], (SpaltenHintergrund{0x00EEFF, 30}));

    // the picture settings of the bird: identifier, size, fit; next to its cell
    t->BildKnopf(3, 1)->click();
    TBildeinstellungen *p = form.Bildpanel();
    ASSERT_TRUE(p->isVisible());
    EXPECT_TRUE(p->KennungFeld()->isVisible());
    EXPECT_TRUE(p->AnpassenCheck()->isVisible());
    EXPECT_EQ(p->KennungFeld()->text(), "Vogel");
    EXPECT_TRUE(form.rect().contains(p->geometry()));
    foto(form, "korbeditor-bildeinstellungen.png");
    // a file that is no picture is refused naming it; a huge one is offered smaller
    QTemporaryDir tmp;
    const QString kaputt = tmp.filePath("kaputt.jpg");
    {
        QFile f(kaputt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein Bild");
    }
    const QString gross = tmp.filePath("Foto.png");
    ASSERT_TRUE(bild(4400, 200, Qt::green).save(gross));
    u.dialoge.Antworten = {kaputt, gross};
    EXPECT_FALSE(p->AusDatei());
    ASSERT_EQ(u.meldungen.Gezeigt().size(), 1u);
    EXPECT_EQ(u.meldungen.Gezeigt()[0].Art, MeldungArt::Fehler);
    EXPECT_TRUE(u.meldungen.Gezeigt()[0].Text.contains("\"" + kaputt + "\""));
    u.meldungen.AntwortVormerken(Antwort::Ja);
    EXPECT_TRUE(p->AusDatei());
    EXPECT_TRUE(u.meldungen.Texte().last().contains("Foto.png"));
    p->KennungFeld()->setText("Frosch");
    p->SchliessenKnopf()->click();
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(form.Daten().Zellen[3][1].Bild.size(), QSize(4000, 181));
    EXPECT_EQ(form.Daten().Zellen[3][1].BildKenn, "Frosch");

    // choosing a picture kind for a cell that has a picture opens its settings
    t->Artwahl(3, 1)->setCurrentIndex(karteAbfrageText);
    EXPECT_FALSE(t->BildKnopf(3, 1)->isVisible());
    t->Artwahl(3, 1)->setCurrentIndex(karteBild);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->Zeile(), 3);
    EXPECT_EQ(p->Spalte(), 1);
    p->Schliessen();

    // "Bildergalerie..." waits for the gallery
    EXPECT_FALSE(form.BildergalerieKnopf()->isEnabled());
    int galerie = 0;
    form.BildergalerieSetzen([&] { ++galerie; });
    form.BildergalerieKnopf()->click();
    EXPECT_EQ(galerie, 1);

    // "Alles löschen": every cell empty, "Abfrage-Text", no picture
    form.AllesLoeschenKnopf()->click();
    const KartenEditorDaten leer = form.Daten();
    for (const auto &zeile : leer.Zellen)
        for (const lueckentabellearrtyp &z : zeile) {
            EXPECT_TRUE(z.Text.isEmpty());
            EXPECT_EQ(z.Art, karteAbfrageText);
            EXPECT_TRUE(z.Bild.isNull());
        }
    EXPECT_EQ(t->Artwahl(0, 0)->currentText(), "Abfrage-Text");
    EXPECT_TRUE(t->Textfeld(2, 4)->toPlainText().isEmpty());

    // the discard question: No keeps the editor open
    u.meldungen.Leeren();
    form.AbbrechenKnopf()->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(u.meldungen.Texte(), QStringList{"Alle Änderungen werden verworfen. Möchten Sie tatsächlich verwerfen?"});
    u.meldungen.AntwortVormerken(Antwort::Ja);
    form.AbbrechenKnopf()->click();
    EXPECT_FALSE(form.isVisible());
}

TEST(KreuzverbindungEditor, ZeilenregelUeberDieArtlisten)
{
    Umgebung u;
    TKreuzverbindungEditForm form(u.meldungen, u.farbwahl);
    HeaderDataTyp k = kreuzKopf();
    k.LueckenTabelle[0][0] = {QStringLiteral("Land"), {}, karteText};
    k.LueckenTabelle[0][1].Art = karteAbfrageBild;
    k.LueckenTabelle[0][1].Bild = bild(30, 20, Qt::red);
    k.LueckenTabelle[1][0].Text = QStringLiteral("Frankreich");
    k.LueckenTabelle[1][1].Text = QStringLiteral("Paris");
    for (int z = 1; z < 3; ++z)
        for (int s = 0; s < 3; ++s)
            k.LueckenTabelle[size_t(z)][size_t(s)].Art = karteAbfrageText;
    form.Fuellen(k);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), "Über-Kreuz-Zuordnung bearbeiten");
    EXPECT_EQ(form.SpaltenFeld()->maximum(), 3);
    EXPECT_FALSE(form.LinienCheck()->isVisible());
    EXPECT_FALSE(form.SpaltenhintergrundKnopf(0)->isVisible());
    TZellentabelle *t = form.Tabelle();
    auto arten = [&](int zeile, int spalten) {
        std::vector<int> a;
        for (int s = 0; s < spalten; ++s)
            a.push_back(t->Artwahl(zeile, s)->currentIndex());
        return a;
    };

    // two columns, "Stat. Text" | "Abfrage-Bild": the first becomes a query,
    // the second stays; the second becomes static, the first follows
    t->Artwahl(0, 0)->setCurrentIndex(karteAbfrageText);
    EXPECT_EQ(arten(0, 2), (std::vector<int>{karteAbfrageText, karteAbfrageBild}));
    t->Artwahl(0, 1)->setCurrentIndex(karteBild);
    EXPECT_EQ(arten(0, 2), (std::vector<int>{karteText, karteBild}));
    EXPECT_EQ(t->Textfeld(0, 0)->toPlainText(), "Land");
    // (the picture kind of a cell with a picture opened its settings: only "Größe:")
    TBildeinstellungen *p = form.Bildpanel();
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->title(), QStringLiteral("Bild einfügen... (Zeile 1, Spalte 2)"));
    EXPECT_FALSE(p->KennungFeld()->isVisible());
    EXPECT_FALSE(p->AnpassenCheck()->isVisible());
    EXPECT_TRUE(p->GroesseListe()->isVisible());
    for (QLabel *l : p->findChildren<QLabel *>())
        EXPECT_FALSE(l->isVisible() && l->text().startsWith("Bildkennung"));
    foto(form, "kreuzverbindungeditor-bildeinstellungen.png");
    p->Schliessen();

    // three columns: the middle cell of a query row becomes static, both neighbours follow
    form.SpaltenFeld()->setValue(3);
    t->Textfeld(1, 2)->insertPlainText(QStringLiteral("Französisch"));
    t->Artwahl(1, 1)->setCurrentIndex(karteText);
    EXPECT_EQ(arten(1, 3), (std::vector<int>{karteText, karteText, karteText}));
    EXPECT_EQ(arten(2, 3), (std::vector<int>{karteAbfrageText, karteAbfrageText, karteAbfrageText}));
    t->Artwahl(1, 2)->setCurrentIndex(karteAbfrageBild);
    EXPECT_EQ(arten(1, 3), (std::vector<int>{karteAbfrageText, karteAbfrageText, karteAbfrageBild}));
    EXPECT_EQ(form.Daten().Zellen[1][2].Text, "Französisch");
    t->Artwahl(1, 2)->setCurrentIndex(karteAbfrageText);
    foto(form, "kreuzverbindungeditor.png");

    // OK stores the open settings and gives the table back
    u.farbwahl.Antworten = {qRgb(0x30, 0x60, 0xC0)};
    form.LinienfarbeKnopf()->click();
    form.OkKnopf()->click();
    EXPECT_FALSE(form.isVisible());
    const KartenEditorDaten d = form.Daten();
    EXPECT_EQ(d.LinieCol, 0xC06030);
    EXPECT_EQ(d.Spalten, 3);
    EXPECT_EQ(d.Zellen[1][1].Text, "Paris");
    EXPECT_TRUE(u.meldungen.Texte().isEmpty());
}

// A heading row of cross matching with one empty "Stat. Text" cell (the
// first column needs no heading): opening and "OK" keep every stored kind,
// so the row stays static and the exercise can end.
TEST(KreuzverbindungEditor, LeereUeberschriftBleibtStatisch)
{
    Umgebung u;
    TKreuzverbindungEditForm form(u.meldungen, u.farbwahl);
    HeaderDataTyp k = kreuzKopf();
    k.LueckenTabelle[0][0] = {QString(), {}, karteText};
    k.LueckenTabelle[0][1] = {QStringLiteral("Hauptstadt"), {}, karteText};
    const char *paare[2][2] = {{"Frankreich", "Paris"}, {"Italien", "Rom"}};
    for (int z = 1; z < 3; ++z)
        for (int s = 0; s < 2; ++s)
            k.LueckenTabelle[size_t(z)][size_t(s)] = {QString::fromUtf8(paare[z - 1][s]), {}, karteAbfrageText};
    form.Fuellen(k);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.Tabelle()->Artwahl(0, 0)->currentText(), "Stat. Text");
    EXPECT_EQ(form.Tabelle()->Artwahl(0, 1)->currentText(), "Stat. Text");
    form.OkKnopf()->click();
    HeaderDataTyp neu = k;
    form.Daten().InKopf(neu);
    EXPECT_EQ(neu.LueckenTabelle, k.LueckenTabelle);
}

// The mouse wheel over a cell's kind list scrolls the table and leaves the
// kind; only a list the author clicked or tabbed to takes the wheel.
TEST(KorbEditor, MausradAendertDieZellartNurMitFokus)
{
    Umgebung u;
    TKorbEditForm form(u.meldungen, u.farbwahl);
    HeaderDataTyp k = clusterKopf();
    k.LueckenTabelleZeilen = 16;
    form.Fuellen(k);
    form.resize(938, 486);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    TZellentabelle *t = form.Tabelle();
    QComboBox *art = t->Artwahl(1, 0);
    ASSERT_EQ(art->currentIndex(), karteAbfrageText);
    auto rad = [&] {
        const QPointF p(art->width() / 2.0, art->height() / 2.0);
        QWheelEvent e(p, art->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(art, &e);
    };
    form.OkKnopf()->setFocus();
    const int oben = t->verticalScrollBar()->value();
    rad();
    EXPECT_EQ(art->currentIndex(), karteAbfrageText);
    EXPECT_GT(t->verticalScrollBar()->value(), oben);
    EXPECT_EQ(form.Daten().Zellen[1][0].Art, karteAbfrageText);
    // clicked into: the wheel chooses
    art->setFocus();
    ASSERT_TRUE(art->hasFocus());
    rad();
    EXPECT_EQ(art->currentIndex(), karteBild);
}

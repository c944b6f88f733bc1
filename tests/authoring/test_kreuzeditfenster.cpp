// "Kreuzworträtsel bearbeiten" driven like an author: typing and keys in the
// grid with its colouring, moving and clearing with their questions, the
// clue tables switching between tool windows and tabs, the colours, the
// tool windows leaving the always-on-top layer while a question or the
// colour dialog is open, and the discard question.
// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of the editor and its windows.

#include "authoring/TKreuzEditForm.h"
#include "authoring/TTextfeldhilfen.h"
#include "document/TRaenderForm.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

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

// The editor and its tool windows as one picture, placed as on the screen.
void fotoMitFenstern(TKreuzEditForm &f, const char *name)
{
    const QString ordner = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (ordner.isEmpty())
        return;
    QCoreApplication::processEvents();
    const QPixmap editor = f.grab();
    const QPixmap w = f.Werkzeugfenster(true)->grab(), s = f.Werkzeugfenster(false)->grab();
    QImage bild(editor.width() + w.width() + 20, std::max(editor.height(), w.height() + s.height() + 30),
                QImage::Format_RGB32);
    bild.fill(QColor(90, 110, 140));
    QPainter p(&bild);
    p.drawPixmap(0, 0, editor);
    const int x = editor.width() + 10;
    for (const auto &[pix, y, titel] : {std::tuple{w, 0, f.Werkzeugfenster(true)->windowTitle()},
                                        std::tuple{s, w.height() + 20, f.Werkzeugfenster(false)->windowTitle()}}) {
        p.fillRect(x, y, pix.width(), 18, QColor(220, 220, 230));
        p.drawText(x + 4, y + 14, titel);
        p.drawPixmap(x, y + 18, pix);
    }
    p.end();
    bild.save(QDir(ordner).filePath(QString::fromLatin1(name)));
}

QString zelle(QTableWidget *t, int zeile, int spalte)
{
    return t->item(zeile, spalte) ? t->item(zeile, spalte)->text() : QString();
}

QColor hintergrund(QTableWidget *t, int zeile, int spalte)
{
    const QBrush b = t->item(zeile, spalte)->background();
    return b.style() == Qt::NoBrush ? QColor() : b.color();
}

// Types text into a grid cell as a user does: select it, type, Enter.
void eintippen(QTableWidget *g, int zeile, int spalte, const QString &text)
{
    g->setCurrentCell(zeile, spalte);
    g->editItem(g->item(zeile, spalte));
    auto *feld = qobject_cast<QLineEdit *>(g->indexWidget(g->model()->index(zeile, spalte)));
    ASSERT_NE(feld, nullptr);
    feld->selectAll();
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits in a queued call
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Records whether the clue windows were on top while each box was shown.
struct BeobachtendeMeldungen : SkriptMeldungen
{
    TKreuzEditForm *form = nullptr;
    std::vector<bool> obenBeiFrage;
    std::vector<FrageKnoepfe> knoepfe;
    Antwort Frage(const QString &text, FrageKnoepfe k) override
    {
        knoepfe.push_back(k);
        obenBeiFrage.push_back(form->WerkzeugfensterOben()
                               && form->Werkzeugfenster(true)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        return SkriptMeldungen::Frage(text, k);
    }
};

struct BeobachtendeFarbwahl : SkriptFarbwahl
{
    TKreuzEditForm *form = nullptr;
    std::vector<bool> oben;
    bool Waehlen(QRgb &farbe, const QString &titel) override
    {
        oben.push_back(form->WerkzeugfensterOben());
        return SkriptFarbwahl::Waehlen(farbe, titel);
    }
};

HeaderDataTyp beispielkopf()
{
    HeaderDataTyp k;
    k.DokTyp = dokKreuzwortraetsel;
    auto &g = k.KreuzGitter;
    g[0][1] = "#W1";
    g[1][1] = "H"; g[2][1] = "A"; g[3][1] = "U"; g[4][1] = "S";
    g[2][0] = "#S2";
    g[2][2] = "S"; g[2][3] = "T";
    g[6][6] = "#";
    k.KreuzTexteWaagerecht[0] = "Darin wohnt man";
    k.KreuzTexteSenkrecht[1] = "Teil eines Baumes";
    return k;
}

struct Editor : ::testing::Test
{
    BeobachtendeMeldungen meldungen;
    BeobachtendeFarbwahl farbwahl;
    TKreuzEditForm form{meldungen, farbwahl};
    void SetUp() override
    {
        meldungen.form = &form;
        farbwahl.form = &form;
        form.Fuellen(beispielkopf());
    }
    QTableWidget *g() const { return form.Gitter(); }
};

} // namespace

TEST_F(Editor, GitterZeigtDasDokumentMitFarben)
{
    EXPECT_EQ(form.windowTitle(), "Kreuzworträtsel bearbeiten");
    EXPECT_EQ(g()->rowCount(), 30);
    EXPECT_EQ(g()->columnCount(), 30);
    EXPECT_EQ(g()->columnWidth(0), 40);
    EXPECT_EQ(g()->rowHeight(0), 19);
    // row = y, column = x
    EXPECT_EQ(zelle(g(), 1, 0), "#W1");
    EXPECT_EQ(zelle(g(), 3, 2), "T");
    EXPECT_EQ(hintergrund(g(), 1, 0), QColor(255, 192, 192));
    EXPECT_EQ(hintergrund(g(), 6, 6), QColor(255, 192, 192)); // a single "#" is a marker
    EXPECT_EQ(hintergrund(g(), 1, 1), QColor(236, 244, 255));
    EXPECT_FALSE(hintergrund(g(), 10, 10).isValid());
    // the clue tables with their preset numbers
    QTableWidget *w = form.Tabelle(true), *s = form.Tabelle(false);
    EXPECT_EQ(w->horizontalHeaderItem(0)->text(), "Nummer");
    EXPECT_EQ(w->horizontalHeaderItem(1)->text(), "Beschreibung");
    EXPECT_EQ(zelle(w, 0, 0), "#W1");
    EXPECT_EQ(zelle(w, 29, 0), "#W30");
    EXPECT_EQ(zelle(s, 1, 0), "#S2");
    EXPECT_EQ(zelle(w, 0, 1), "Darin wohnt man");
    EXPECT_EQ(zelle(s, 1, 1), "Teil eines Baumes");
    EXPECT_FALSE(w->item(0, 0)->flags().testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(w->columnWidth(0), 70);
    EXPECT_EQ(w->columnWidth(1), 596);
    // unchanged, the editor gives back what it was given
    EXPECT_EQ(form.Daten(), KreuzEditorDaten::AusKopf(beispielkopf()));
}

TEST_F(Editor, TippenUndTastenImGitter)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    eintippen(g(), 5, 8, "#W2");
    EXPECT_EQ(zelle(g(), 5, 8), "#W2");
    EXPECT_EQ(hintergrund(g(), 5, 8), QColor(255, 192, 192));
    eintippen(g(), 5, 9, "B");
    EXPECT_EQ(hintergrund(g(), 5, 9), QColor(236, 244, 255));
    eintippen(g(), 5, 9, "#");
    EXPECT_EQ(hintergrund(g(), 5, 9), QColor(255, 192, 192));
    // the open cell editor shows the colour of what is typed, key by key
    g()->setCurrentCell(7, 7);
    g()->editItem(g()->item(7, 7));
    auto *feld = qobject_cast<QLineEdit *>(g()->indexWidget(g()->model()->index(7, 7)));
    ASSERT_NE(feld, nullptr);
    QTest::keyClicks(feld, "#");
    EXPECT_EQ(feld->palette().color(QPalette::Base), QColor(255, 192, 192));
    QTest::keyClick(feld, Qt::Key_Escape);

    // Left and Right select the neighbour (none beyond the edge), Delete empties
    g()->setFocus();
    g()->setCurrentCell(1, 1);
    QTest::keyClick(g(), Qt::Key_Right);
    EXPECT_EQ(g()->currentColumn(), 2);
    QTest::keyClick(g(), Qt::Key_Delete);
    EXPECT_TRUE(zelle(g(), 1, 2).isEmpty());
    EXPECT_FALSE(hintergrund(g(), 1, 2).isValid());
    g()->setCurrentCell(4, 0);
    QTest::keyClick(g(), Qt::Key_Left);
    EXPECT_EQ(g()->currentColumn(), 0);
    g()->setCurrentCell(4, 29);
    QTest::keyClick(g(), Qt::Key_Right);
    EXPECT_EQ(g()->currentColumn(), 29);
    EXPECT_TRUE(form.Daten().Gitter[2][1].isEmpty());
    EXPECT_EQ(form.Daten().Gitter[8][5], "#W2");
    meldungen.AntwortVormerken(Antwort::Ja);
    form.reject();
}

TEST_F(Editor, VerschiebenUndLoeschenMitIhrenFragen)
{
    form.show();
    // column 0 holds "#W1": "Links" asks, No keeps the grid
    const KreuzGitterTyp vorher = form.Daten().Gitter;
    form.VerschiebenKnopf(krLinks)->click();
    EXPECT_EQ(meldungen.Texte(), QStringList{QString::fromUtf16(kKreuzVerschiebenFrage)});
    EXPECT_EQ(form.Daten().Gitter, vorher);
    // "Rechts" loses nothing: no question, everything one column on, recoloured
    meldungen.Leeren();
    form.VerschiebenKnopf(krRechts)->click();
    EXPECT_TRUE(meldungen.Texte().isEmpty());
    EXPECT_EQ(zelle(g(), 1, 1), "#W1");
    EXPECT_TRUE(zelle(g(), 1, 0).isEmpty());
    EXPECT_EQ(hintergrund(g(), 1, 1), QColor(255, 192, 192));
    EXPECT_FALSE(hintergrund(g(), 1, 0).isValid());
    // now column 0 is empty: "Links" moves back without asking
    form.VerschiebenKnopf(krLinks)->click();
    EXPECT_TRUE(meldungen.Texte().isEmpty());
    EXPECT_EQ(form.Daten().Gitter, vorher);
    // the clue texts never move
    EXPECT_EQ(zelle(form.Tabelle(true), 0, 1), "Darin wohnt man");

    // clearing: No keeps, Yes empties grid and colours, the clues keep their numbers
    form.GitterLoeschenKnopf()->click();
    EXPECT_EQ(form.Daten().Gitter, vorher);
    meldungen.AntwortVormerken(Antwort::Ja);
    form.GitterLoeschenKnopf()->click();
    EXPECT_EQ(form.Daten().Gitter, KreuzGitterTyp{});
    EXPECT_FALSE(hintergrund(g(), 1, 0).isValid());
    meldungen.AntwortVormerken(Antwort::Ja);
    form.TexteLoeschenKnopf()->click();
    EXPECT_TRUE(zelle(form.Tabelle(true), 0, 1).isEmpty());
    EXPECT_TRUE(zelle(form.Tabelle(false), 1, 1).isEmpty());
    EXPECT_EQ(zelle(form.Tabelle(false), 1, 0), "#S2");
    EXPECT_EQ(meldungen.Texte(), (QStringList{QString::fromUtf16(kKreuzGitterLoeschenFrage),
                                                     QString::fromUtf16(kKreuzGitterLoeschenFrage),
                                                     QString::fromUtf16(kKreuzTexteLoeschenFrage)}));
    meldungen.AntwortVormerken(Antwort::Ja);
    form.reject();
}

TEST_F(Editor, BeschreibungenInFensternOderReitern)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // " Fenster " is the default: two tool windows on top, one tab
    EXPECT_TRUE(form.FensterKnopf()->isChecked());
    QWidget *fw = form.Werkzeugfenster(true), *fs = form.Werkzeugfenster(false);
    EXPECT_TRUE(fw->isVisible());
    EXPECT_TRUE(fs->isVisible());
    EXPECT_EQ(fw->windowTitle(), "Beschreibungstexte waagerecht (#W...)");
    EXPECT_EQ(fs->windowTitle(), "Beschreibungstexte senkrecht (#S...)");
    EXPECT_TRUE(fw->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(fw->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(fw->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // 500 x 300, lower where the screen is not high enough for both; one below the other, on the screen
    EXPECT_EQ(fw->width(), 500);
    EXPECT_LE(fw->height(), 300);
    EXPECT_EQ(fs->size(), fw->size());
    EXPECT_GT(fs->frameGeometry().top(), fw->frameGeometry().bottom());
    EXPECT_TRUE(form.screen()->availableGeometry().contains(fs->frameGeometry()));
    EXPECT_EQ(form.Reiter()->count(), 1);
    EXPECT_EQ(form.Reiter()->tabText(0), "  Kreuzwortgitter  ");
    EXPECT_TRUE(form.Tabelle(true)->isVisible());
    fotoMitFenstern(form, "kreuzeditor-fenster.png");

    // " Reiter ": the windows close, the two tabs appear beside the grid
    form.ReiterKnopf()->click();
    EXPECT_FALSE(fw->isVisible());
    EXPECT_FALSE(fs->isVisible());
    ASSERT_EQ(form.Reiter()->count(), 3);
    EXPECT_EQ(form.Reiter()->tabText(1), "  Beschreibungstexte waagerecht (#W...)    ");
    EXPECT_EQ(form.Reiter()->tabText(2), "  Beschreibungstexte senkrecht (#S...)  ");
    // moving works on the grid tab only
    EXPECT_TRUE(form.VerschiebenKnopf(krOben)->isEnabled());
    form.Reiter()->setCurrentIndex(1);
    for (KreuzRichtung r : {krOben, krLinks, krRechts, krUnten})
        EXPECT_FALSE(form.VerschiebenKnopf(r)->isEnabled());
    // a clue typed in the tab
    QTableWidget *w = form.Tabelle(true);
    EXPECT_TRUE(w->isVisible());
    w->setCurrentCell(2, 1);
    w->editItem(w->item(2, 1));
    auto *feld = qobject_cast<QLineEdit *>(w->indexWidget(w->model()->index(2, 1)));
    ASSERT_NE(feld, nullptr);
    QTest::keyClicks(feld, "Gegenteil von kalt");
    QTest::keyClick(feld, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Daten().Waagerecht[2], "Gegenteil von kalt");
    foto(form, "kreuzeditor-reiter.png");

    // the choice holds when the editor opens again
    meldungen.AntwortVormerken(Antwort::Ja);
    form.reject();
    EXPECT_FALSE(form.isVisible());
    form.Fuellen(beispielkopf());
    form.show();
    EXPECT_EQ(form.Reiter()->count(), 3);
    EXPECT_FALSE(fw->isVisible());
    EXPECT_TRUE(form.VerschiebenKnopf(krOben)->isEnabled()); // the grid tab comes first

    // back to " Fenster ": the tabs go, the windows come back with the tables
    form.FensterKnopf()->click();
    EXPECT_EQ(form.Reiter()->count(), 1);
    EXPECT_TRUE(fw->isVisible());
    EXPECT_TRUE(fs->isVisible());
    EXPECT_EQ(form.Tabelle(true)->window(), fw);
    EXPECT_EQ(form.Daten().Waagerecht[0], "Darin wohnt man");

    // the tool windows close with the editor
    meldungen.AntwortVormerken(Antwort::Ja);
    form.reject();
    EXPECT_FALSE(fw->isVisible());
    EXPECT_FALSE(fs->isVisible());
}

TEST_F(Editor, FensterTretenBeiFragenUndFarbwahlZurueck)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(form.WerkzeugfensterOben());
    form.VerschiebenKnopf(krLinks)->click();   // asks (column 0 holds a marker)
    form.GitterLoeschenKnopf()->click();
    form.TexteLoeschenKnopf()->click();
    form.reject();                             // the discard question, answered No
    EXPECT_EQ(meldungen.obenBeiFrage, (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(form.isVisible());             // No keeps the editor open
    EXPECT_TRUE(form.WerkzeugfensterOben());
    EXPECT_TRUE(form.Werkzeugfenster(true)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form.Werkzeugfenster(true)->isVisible());

    // the six colours: each through the colour dialog, the windows stepped back
    farbwahl.Antworten = {qRgb(0x12, 0x34, 0x56)};
    form.FarbKnopf(kfMarke)->click();
    form.FarbKnopf(kfTitel)->click(); // cancelled
    EXPECT_EQ(farbwahl.oben, (std::vector<bool>{false, false}));
    const quint32 vorgabe = quint32(HeaderDataTyp::StandardKreuzFarben()[kfMarke]);
    EXPECT_EQ(farbwahl.Vorgaben[0], qRgb(int(vorgabe & 0xFF), int((vorgabe >> 8) & 0xFF), int(vorgabe >> 16)));
    EXPECT_EQ(farbwahl.LetzterTitel, "Titel Waag./Senk.");
    const KreuzEditorDaten d = form.Daten();
    EXPECT_EQ(d.Farben[kfMarke], 0x563412);
    EXPECT_EQ(d.Farben[kfTitel], HeaderDataTyp::StandardKreuzFarben()[kfTitel]);
    EXPECT_TRUE(form.WerkzeugfensterOben());
    foto(form, "kreuzeditor.png");

    meldungen.AntwortVormerken(Antwort::Ja);
    form.reject();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Editor, RaenderUndSchriftartUeberDieDialogeDesHauptfensters)
{
    // without the main window's dialogs both buttons are off
    EXPECT_FALSE(form.RaenderKnopf()->isEnabled());
    EXPECT_FALSE(form.SchriftartKnopf()->isEnabled());
    TRaenderForm raender(meldungen);
    form.RaenderFormSetzen(&raender);
    int schrift = 0;
    form.SchriftartAendernSetzen([&] { ++schrift; });
    EXPECT_TRUE(form.RaenderKnopf()->isEnabled());
    EXPECT_TRUE(form.SchriftartKnopf()->isEnabled());
    form.SchriftartKnopf()->click();
    EXPECT_EQ(schrift, 1);
    QTimer::singleShot(0, &raender, [&] {
        raender.Feld(TRaenderForm::feldLinks)->setText("10");
        raender.OkKnopf()->click();
    });
    form.RaenderKnopf()->click();
    EXPECT_NEAR(form.Daten().Raender[0], 0.10, 1e-9);
}

// Each colour button stands beside the name of what it colours: the one
// beside "Titel Waag./Senk." sets the colour the page draws "Waagerecht" and
// "Senkrecht" with (index 5), the one beside "Beschreibung:" the clue texts'
// (index 4); the group lists the titles before the clues.
TEST_F(Editor, FarbknoepfeStehenBeiIhrenNamen)
{
    auto *gruppe = form.FarbKnopf(kfTitel)->parentWidget();
    auto *gitter = qobject_cast<QGridLayout *>(gruppe->layout());
    ASSERT_NE(gitter, nullptr);
    const struct
    {
        const char *name;
        int index;
    } reihe[] = {{"Kästchenhtgd.", 0}, {"Kästchenrand:", 1},      {"Startmarkierung:", 2},
                 {"Kästchenschrift:", 3}, {"Titel Waag./Senk.", 5}, {"Beschreibung:", 4}};
    for (int zeile = 0; zeile < 6; ++zeile) {
        SCOPED_TRACE(reihe[zeile].name);
        auto *label = qobject_cast<QLabel *>(gitter->itemAtPosition(zeile, 0)->widget());
        auto *knopf = qobject_cast<QPushButton *>(gitter->itemAtPosition(zeile, 1)->widget());
        ASSERT_TRUE(label && knopf);
        EXPECT_EQ(label->text(), QString::fromUtf8(reihe[zeile].name));
        const QRgb farbe = qRgb(10 * zeile + 5, 0x40, 0x80);
        farbwahl.Antworten = {farbe};
        knopf->click();
        EXPECT_EQ(form.Daten().Farben[size_t(reihe[zeile].index)], AlsFarbwert(farbe));
    }
}

// Return in the grid ends the input there and never closes the editor as
// OK; the questions that would lose something (letters moved over the edge,
// the grid or the clues cleared, the changes discarded) have "Nein" as their
// default button.
TEST_F(Editor, EingabetasteSchliesstNichtUndFragenStehenAufNein)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTableWidget *g = form.Gitter();
    g->setCurrentCell(3, 3);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Return);
    QTest::keyClick(g, Qt::Key_Enter);
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.result(), QDialog::Accepted);
    eintippen(g, 5, 5, "Z");   // Return inside the cell's input too
    EXPECT_TRUE(form.isVisible());

    form.VerschiebenKnopf(krLinks)->click();   // column 0 holds a marker
    form.GitterLoeschenKnopf()->click();
    form.TexteLoeschenKnopf()->click();
    form.reject();
    EXPECT_EQ(meldungen.knoepfe, std::vector<FrageKnoepfe>(4, FrageKnoepfe::JaNeinVorgabeNein));
    meldungen.AntwortVormerken(Antwort::Ja);
    form.reject();
}

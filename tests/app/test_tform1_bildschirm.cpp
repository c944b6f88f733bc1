// Every editor and dialog of "&Autorenfunktion" on a classroom projector's
// screen of 1024 x 768 (the headless platform shows that screen): each
// window lies on the screen, each of its buttons lies on the screen, is not
// covered by a window that stays on top, and shows its whole text (the
// font's measure of the text against the button's width).
// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps a picture of every window.

#include "Uebungsfenster.h"

#include "authoring/TAutorAssistForm.h"
#include "authoring/TKreuzEditForm.h"
#include "authoring/TObjEditneuForm.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

using namespace kalumo;
using namespace kalumo::test;

namespace {

QRect Bildschirm()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QString Sichtbarer(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// The width the button's text needs beside what the button draws around it.
int NoetigeBreite(const QAbstractButton &b)
{
    const QFontMetrics fm(b.font());
    int text = 0;
    for (const QString &zeile : Sichtbarer(b.text()).split(QLatin1Char('\n')))
        text = std::max(text, fm.horizontalAdvance(zeile));
    int drumherum = 4; // the frame of a button, 2 pixels each side
    if (qobject_cast<const QCheckBox *>(&b))
        drumherum = b.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &b)
                    + b.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &b);
    else if (qobject_cast<const QRadioButton *>(&b))
        drumherum = b.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &b)
                    + b.style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &b);
    if (!b.icon().isNull())
        drumherum += b.iconSize().width() + 4;
    return text + drumherum;
}

// Checks one window as it stands; was names it in the failures.
void FensterPruefen(QWidget &fenster, const std::string &was)
{
    QCoreApplication::processEvents();
    const QRect schirm = Bildschirm();
    EXPECT_TRUE(schirm.contains(fenster.frameGeometry()))
        << was << ": das Fenster " << fenster.frameGeometry().x() << "," << fenster.frameGeometry().y() << " "
        << fenster.frameGeometry().width() << "x" << fenster.frameGeometry().height();
    for (QAbstractButton *b : fenster.findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || b->window() != &fenster)
            continue;
        const std::string name = was + ": \"" + Sichtbarer(b->text()).toStdString() + "\" ("
                                 + b->objectName().toStdString() + ")";
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_TRUE(schirm.contains(r)) << name << " liegt bei " << r.x() << "," << r.y() << " " << r.width() << "x"
                                        << r.height();
        // (a table's corner button may lie under a clue window placed over the grid)
        const bool tabellenecke = qobject_cast<QAbstractItemView *>(b->parentWidget()) != nullptr;
        for (QWidget *oben : QApplication::topLevelWidgets())
            if (!tabellenecke && oben != &fenster && oben->isVisible() && (oben->windowFlags() & Qt::WindowStaysOnTopHint)
                && !(fenster.windowFlags() & Qt::WindowStaysOnTopHint)) {
                EXPECT_FALSE(oben->frameGeometry().intersects(r))
                    << name << " liegt unter " << oben->objectName().toStdString();
            }
        const auto *werkzeug = qobject_cast<const QToolButton *>(b);
        const bool nurSymbol = werkzeug && werkzeug->toolButtonStyle() == Qt::ToolButtonIconOnly;
        if (!nurSymbol && !Sichtbarer(b->text()).trimmed().isEmpty()) {
            EXPECT_LE(NoetigeBreite(*b), b->width()) << name << " ist abgeschnitten";
        }
    }
    foto(fenster, ("bildschirm-" + fenster.objectName().toStdString() + ".png").c_str());
}

// Checks every modal window that opens while it lives, runs what the test
// asks of it (nested dialogs opened there are checked too) and closes it
// without the discard question.
class Modalpruefer
{
public:
    std::map<QString, std::function<void(QDialog &)>> Danach;
    std::vector<QString> Gesehen;

    Modalpruefer() { planen(); }

private:
    // a new single shot each time: a timer does not fire again while its
    // own call runs a nested dialog's loop
    void planen()
    {
        QTimer::singleShot(10, &m_kontext, [this] {
            planen();
            pruefen();
        });
    }

    void pruefen()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || m_inArbeit.count(modal))
            return;
        auto *d = qobject_cast<QDialog *>(modal);
        if (!d) {
            ADD_FAILURE() << "kein Dialog: " << modal->objectName().toStdString();
            modal->close();
            return;
        }
        m_inArbeit.insert(d);
        Gesehen.push_back(d->objectName());
        FensterPruefen(*d, d->objectName().toStdString());
        if (auto danach = Danach.find(d->objectName()); danach != Danach.end())
            danach->second(*d);
        d->QDialog::done(QDialog::Rejected);
        m_inArbeit.erase(d);
    }

    QObject m_kontext; // ends the checks with the checker
    std::set<QWidget *> m_inArbeit;
};

struct Projektor : Fenster
{
    Projektor() : Fenster(nullptr)
    {
        form.setGeometry(Bildschirm());
        QCoreApplication::processEvents();
    }
};

void Klicken(QWidget &w, const char *name)
{
    if (auto *b = w.findChild<QAbstractButton *>(QString::fromLatin1(name)); b && b->isVisible())
        b->click();
}

} // namespace

TEST(TForm1Bildschirm, DerSchirmIst1024Mal768)
{
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
}

// The editors of the new documents and of F2, with their dialogs.
TEST(TForm1Bildschirm, JederEditorPasstAufDenProjektor)
{
    Projektor f;
    Modalpruefer p;
    p.Danach[QStringLiteral("LueckEditForm")] = [](QDialog &d) {
        for (const char *name : {"AutoLueckeBtn", "AutoCTestBtn", "FalschwoerterBtn"})
            Klicken(d, name);
    };
    p.Danach[QStringLiteral("KreuzEditForm")] = [](QDialog &d) {
        // the clue windows beside the grid, then the clue tabs
        for (QWidget *w : d.findChildren<QWidget *>())
            if (w->isWindow() && w->isVisible())
                FensterPruefen(*w, "KreuzEditForm/" + w->objectName().toStdString());
        if (auto *k = qobject_cast<TKreuzEditForm *>(&d))
            k->ReiterKnopf()->click();
    };
    for (const char *neu : {"NeuLueckentext1", "NeuEinzelfragen1", "NeuMultipleChoice1", "NeuTabelle1", "NeuCTest1",
                            "NeuLueckentextFalschwoerter1", "NeuCTestFalschwoerter1", "NeuCluster1",
                            "NeuKreuzZuordnung1", "NeuKreuzwortraetsel1", "NeuWoerterFinden1"}) {
        SCOPED_TRACE(neu);
        const size_t vorher = p.Gesehen.size();
        f.form.Aktion(QString::fromLatin1(neu))->trigger();
        EXPECT_GT(p.Gesehen.size(), vorher);
    }
}

// The object editor in both sizes with the controls of every kind (the
// sound panel open), and the small companions of the image page.
TEST(TForm1Bildschirm, ObjekteditorUndSeineBegleiterPassen)
{
    Projektor f;
    f.form.Aktion(QStringLiteral("NeuBildbeschriftung1"))->trigger();
    TObjEditneuForm *e = f.form.Objekteditor();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isVisible());
    for (bool gross : {false, true}) {
        if (e->Gross() != gross)
            e->GroesseUmschalten();
        for (int art = 0; art < kEditorArten; ++art) {
            e->NeuesObjekt(art);
            if (e->TondateiBtn->isVisible())
                e->TondateiBtn->click();
            FensterPruefen(*e, (gross ? "gross, Art " : "klein, Art ") + std::to_string(art));
        }
    }
    // "small" is the smaller size
    if (e->Gross())
        e->GroesseUmschalten();
    const QSize klein = e->size();
    e->GroesseUmschalten();
    EXPECT_GE(e->width(), klein.width());
    EXPECT_GE(e->height(), klein.height());

    e->close();
    Modalpruefer p;
    for (const char *aktion : {"BasisbildGroesse1", "ObjekteTransformieren1", "EditorSchriftart1",
                               "Dokumenteigenschaften2", "Seitenverhaeltnis1"}) {
        SCOPED_TRACE(aktion);
        const size_t vorher = p.Gesehen.size();
        f.form.Aktion(QString::fromLatin1(aktion))->trigger();
        EXPECT_GT(p.Gesehen.size(), vorher);
    }
    f.form.Aktion(QStringLiteral("AssistentEinblenden1"))->trigger();
    ASSERT_NE(f.form.AutorAssistForm(), nullptr);
    FensterPruefen(*f.form.AutorAssistForm(), "Autorenassistent");
}

// "&Arbeitsblatt erstellen..." (F6) for a document of every type: the window
// and its buttons fit the projector, and its settings column shows all the
// fields of that type without a scroll bar.
TEST(TForm1Bildschirm, ArbeitsblattZeigtAlleEinstellungenOhneRollbalken)
{
    Projektor f;
    Modalpruefer p;
    std::string dokument;
    int gesehen = 0;
    p.Danach[QStringLiteral("ArbeitsblattForm")] = [&](QDialog &d) {
        ++gesehen;
        auto *box = d.findChild<QScrollArea *>(QStringLiteral("EinstellungenBox"));
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->verticalScrollBar()->isVisible()) << dokument;
        EXPECT_LE(box->widget()->sizeHint().height(), box->viewport()->height()) << dokument;
        foto(d, ("bildschirm-arbeitsblatt-" + dokument + ".png").c_str());
    };
    for (const char *name : {"Blütenpflanze.kal", "C-Test Jahreszeiten.kal", "Cluster Tiere.kal",
                             "Einzelfragen Hauptstädte.kal", "Kreuzworträtsel.kal", "Kreuzzuordnung Länder.kal",
                             "Lückentext Rhein.kal", "Multiple Choice Formen und Tiere.kal", "Tabelle Formen.kal",
                             "Wörter finden Namenwörter.kal"}) {
        dokument = name;
        SCOPED_TRACE(dokument);
        ASSERT_TRUE(f.s().DokumentOeffnen(beispiel(name)));
        f.form.Aktion(QStringLiteral("ArbeitsblattErstellen1"))->trigger();
    }
    EXPECT_EQ(gesehen, 10);
}

// Every kind of document run from F7 to the result window with the keyboard
// alone, in the main window: the settings dialog ("Übung starten" with
// Enter), the name dialog (a typed name, Enter), the run (Tab, the arrows,
// Space and Enter, typing into the fields) and the result window (Tab to
// "Zur Lernansicht", Enter). Every key goes to the widget that has the
// keyboard focus, as the keyboard sends it; the figures must say "all right".
// On the way the accessibility tree of the main window is walked before and
// after the judging: every element, target and spot with its German name and
// its state, the run's focus as the panel's focus child.
// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of the runs.

#include "Uebungsfenster.h"
#include "Zugangsbaum.h"

#include "app/TForm1.h"
#include "exercise/TNameEingabeForm.h"
#include "exercise/TUebEinstDialoge.h"
#include "exercise/TUebOptBasisForm.h"
#include "exercise/Normtext.h"
#include "exercise/Uebungszugang.h"
#include "learnview/Objektarten.h"
#include "learnview/TextFlow.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace kalumo;
using namespace kalumo::test;

namespace {

// The keyboard: each key goes to the focus widget of the active window.
struct Tastatur
{
    Fenster &f;
    int tasten = 0;

    // The focus widget of the active window (the window itself when none of
    // its widgets has the focus). When a dialog closes the window manager
    // activates the window below it again; the offscreen platform does not,
    // so this does.
    QWidget *ziel() const
    {
        if (!QApplication::activeWindow()) {
            QWidget *oben = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &f.form;
            QApplication::setActiveWindow(oben);
        }
        if (QWidget *w = QApplication::focusWidget())
            return w;
        return QApplication::activeWindow() ? QApplication::activeWindow() : &f.form;
    }
    void taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        ++tasten;
        QTest::keyClick(ziel(), k, m);
        warten();
    }
    // The feedback pauses are cut short (the table would take a minute).
    void warten()
    {
        QTimer &pause = f.pan()->Pausengeber();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (pause.isActive() && pause.remainingTime() > 1)
                    pause.start(1);
                return !f.pan()->Wartet();
            },
            5000));
    }
    void tippen(const QString &text)
    {
        for (const QChar c : text) {
            ++tasten;
            QTest::sendKeyEvent(QTest::Click, ziel(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Tab until the condition holds (at most once round all stops and more).
    bool tabBis(const std::function<bool()> &bedingung)
    {
        for (int i = 0; i < 300 && f.u().Laeuft(); ++i) {
            if (bedingung())
                return true;
            taste(Qt::Key_Tab);
        }
        return bedingung();
    }
};

const UebElement *fokus(const Uebung &u) { return u.Element(u.Fokus()); }

bool fokusAuf(const Uebung &u, ElementArt art, int objekt = -1)
{
    const UebElement *e = fokus(u);
    return e && e->Art == art && (objekt < 0 || e->Objekt == objekt || e->Wortobjekt == objekt);
}

// One step of a pupil who knows every answer, by keys only. False when no
// step was possible.
bool schritt(Tastatur &t)
{
    Fenster &f = t.f;
    Uebung &u = f.u();
    const Dokument &dok = f.s().Dok();
    auto cap = [&](int i) { return dok.Objekte[size_t(i)].Cap; };
    auto aktuellesZiel = [&] { return u.AbfrageListe()[size_t(u.Daten().AktAbfrage)].Ziel; };
    switch (dok.Kopf.DokTyp) {
    case dokEinzelfragen: {
        const int ziel = aktuellesZiel();
        if (!t.tabBis([&] { return fokusAuf(u, ElementArt::Karte, ziel); }))
            return false;
        t.taste(Qt::Key_Return);
        return true;
    }
    case dokMultipleChoice: {
        const int nummer = dok.Objekte[size_t(aktuellesZiel())].FrageNummer;
        for (const UebElement &e : std::vector<UebElement>(u.Elemente())) {
            if (e.Art != ElementArt::Ankreuzfeld || !e.Sichtbar || dok.Objekte[size_t(e.Objekt)].FrageNummer != nummer
                || cap(e.Objekt) != "+")
                continue;
            if (!t.tabBis([&] { return fokusAuf(u, ElementArt::Ankreuzfeld, e.Objekt); }))
                return false;
            t.taste(Qt::Key_Space);
        }
        if (!t.tabBis([&] { return fokusAuf(u, ElementArt::Weiter); }))
            return false;
        t.taste(Qt::Key_Return);
        return true;
    }
    case dokKreuzZuordnung:
        for (int k = 0; k < int(dok.Objekte.size()); ++k) {
            const ObjDataTyp &o = dok.Objekte[size_t(k)];
            if (!IstKreuzElement(o.Typ) || o.Abgedeckt != abgVerbindbar || o.PartnerIndex < 0
                || dok.Objekte[size_t(o.PartnerIndex)].Abgedeckt != abgVerbindbar)
                continue;
            const int partner = o.PartnerIndex;
            if (!t.tabBis([&] { return fokusAuf(u, ElementArt::Kreuzflaeche, k); }))
                return false;
            t.taste(Qt::Key_Return);
            if (!t.tabBis([&] { return fokusAuf(u, ElementArt::Kreuzflaeche, partner); }))
                return false;
            t.taste(Qt::Key_Return);
            return true;
        }
        return false;
    case dokWoerterFinden:
        for (int k = 0; k < int(dok.Objekte.size()); ++k)
            if (dok.Objekte[size_t(k)].Typ == objWortsucheWort && dok.Objekte[size_t(k)].Abgedeckt != abgMarkiert) {
                if (!t.tabBis([&] { return !fokus(u) && u.FokusObjekt() == k; }))
                    return false;
                t.taste(Qt::Key_Space);
                return true;
            }
        if (!t.tabBis([&] { return fokusAuf(u, ElementArt::Weiter); }))
            return false;
        t.taste(Qt::Key_Return);
        return true;
    default:
        break;
    }
    // a field with its answer outstanding, or a card that has a free target
    // (a wrong word has none)
    auto offenesZiel = [&](int karte) {
        if (dok.Kopf.DokTyp == dokCluster)
            return true;
        for (const AbfrageEintrag &a : u.AbfrageListe())
            if (dok.Objekte[size_t(a.Ziel)].Abgedeckt == abgAusstehend && normText(cap(a.Ziel)) == normText(cap(karte)))
                return true;
        return false;
    };
    if (!t.tabBis([&] {
            const UebElement *e = fokus(u);
            if (!e || !e->Sichtbar)
                return false;
            if (e->Art == ElementArt::Karte)
                return offenesZiel(e->Objekt);
            return e->Art == ElementArt::Eingabefeld && dok.Objekte[size_t(e->Objekt)].Abgedeckt == abgAusstehend;
        }))
        return false;
    const UebElement *e = fokus(u);
    if (e->Art == ElementArt::Eingabefeld) {
        EXPECT_TRUE(qobject_cast<QLineEdit *>(QApplication::focusWidget())) << "the field's line edit has the focus";
        t.tippen(FirstAlternative(cap(e->Objekt)));
        t.taste(Qt::Key_Return);
        // the last field: on to "Weiter"
        bool offen = false;
        for (const UebElement &x : u.Elemente())
            offen = offen
                    || (x.Art == ElementArt::Eingabefeld && x.Sichtbar && x.Text.isEmpty() && !x.Hinweis);
        for (const UebElement &x : u.Elemente())
            offen = offen || (x.Art == ElementArt::Eingabefeld && x.Sichtbar && x.Hinweis);
        if (!offen && t.tabBis([&] { return fokusAuf(u, ElementArt::Weiter); }))
            t.taste(Qt::Key_Return);
        return true;
    }
    // a card: taken up, the arrows walk to a target of its caption (cluster:
    // its basket), the key drops it
    const int karte = e->Objekt;
    t.taste(Qt::Key_Return);
    auto passt = [&] {
        if (dok.Kopf.DokTyp == dokCluster)
            return u.AusgewaehlterKorb() == dok.Objekte[size_t(karte)].KorbSpalte + 1;
        const int z = u.AusgewaehltesZiel();
        return z >= 0 && normText(cap(z)) == normText(cap(karte)) && dok.Objekte[size_t(z)].Abgedeckt == abgAusstehend;
    };
    for (int i = 0; i < 200 && !passt(); ++i)
        t.taste(Qt::Key_Right);
    if (!passt())
        return false;
    t.taste(Qt::Key_Return);
    return true;
}

// ---- what a screen reader finds ----

// Every element of the run is in the tree of the main window with its name,
// its state and (tick boxes, spots) its checked state; the element with the
// run's focus is the panel's focus child. Returns the states of the targets
// (and of the find-words spots and cross-matching words).
std::vector<QString> zugangPruefen(Fenster &f, const char *wann)
{
    SCOPED_TRACE(wann);
    const std::vector<Knoten> b = baum(f.form, wann);
    const std::vector<ZugangsElement> elemente = ZugangsElemente(f.u());
    EXPECT_GT(elemente.size(), 1u);
    std::vector<QString> ziele;
    for (const ZugangsElement &e : elemente) {
        EXPECT_FALSE(e.Name.isEmpty());
        const Knoten *k = finde(b, e.Name);
        EXPECT_NE(k, nullptr) << e.Name.toStdString();
        if (!k)
            continue;
        EXPECT_EQ(k->Beschreibung, e.Zustand) << e.Name.toStdString();
        if (e.Rolle == ZugangsRolle::Eingabefeld)
            EXPECT_EQ(k->Rolle, QAccessible::EditableText);
        if (e.Rolle == ZugangsRolle::Ankreuzfeld || e.Rolle == ZugangsRolle::Textstelle)
            EXPECT_EQ(bool(k->Zustand.checked), e.Angekreuzt) << e.Name.toStdString();
        if (e.Rolle == ZugangsRolle::Ziel || e.Rolle == ZugangsRolle::Textstelle || e.Rolle == ZugangsRolle::Zuordnung)
            ziele.push_back(e.Zustand);
    }
    QAccessibleInterface *pan = QAccessible::queryAccessibleInterface(f.pan());
    EXPECT_EQ(pan->text(QAccessible::Name), "Übungsfläche");
    if (const UebElement *fokus = f.u().Element(f.u().Fokus()); fokus && fokus->Art != ElementArt::Eingabefeld) {
        QAccessibleInterface *kind = pan->focusChild();
        EXPECT_NE(kind, nullptr);
        if (kind)
            EXPECT_TRUE(kind->state().focused);
    }
    return ziele;
}

// On a question page the pupil hears the question, its number and the
// answers: the question text and "Frage Nr. k von n" are texts of the panel,
// each tick box of multiple choice says its place and its answer's text
// (never its mark "+" or "-"), numbered 1, 2, 3, ... in the Tab order
void fragenseitePruefen(Fenster &f)
{
    const Dokument &dok = f.s().Dok();
    if (dok.Kopf.DokTyp != dokEinzelfragen && dok.Kopf.DokTyp != dokMultipleChoice)
        return;
    const std::vector<Knoten> b = baum(f.form, "Frage");
    const Uebung &u = f.u();
    const int frage = dok.Objekte[size_t(u.AbfrageListe()[size_t(u.Daten().AktAbfrage)].Ziel)].FrageNummer;
    int texte = 0;
    for (const ObjDataTyp &o : dok.Objekte)
        if ((o.Typ == objFrageText || o.Typ == objMCFragetext || o.Typ == objTextLabel) && o.FrageNummer == frage) {
            ++texte;
            const Knoten *k = finde(b, normText(o.Cap).simplified());
            EXPECT_TRUE(k && k->Rolle == QAccessible::StaticText) << o.Cap.toStdString();
        }
    EXPECT_GE(texte, 2);
    EXPECT_TRUE(finde(b, QStringLiteral("Frage Nr. %1 von %2").arg(frage).arg(dok.Kopf.AnzFrageNummern)));
    int kaesten = 0;
    for (const ZugangsElement &e : ZugangsElemente(u))
        if (e.Rolle == ZugangsRolle::Ankreuzfeld) {
            // (a picture answer is "Bild", with its text when it has one)
            const ObjDataTyp &a = dok.Objekte[size_t(e.Objekt + 1)];
            const QString antwort = normText(a.Cap);
            if (a.Typ == objMCAntwortBild)
                EXPECT_TRUE(e.Name.contains(QStringLiteral(": Bild"))) << e.Name.toStdString();
            else
                EXPECT_TRUE(e.Name.contains(QStringLiteral("„") + antwort + QStringLiteral("“"))) << e.Name.toStdString();
            EXPECT_FALSE(e.Name.contains(QStringLiteral("„+")) || e.Name.contains(QStringLiteral("„-")));
            EXPECT_TRUE(finde(b, e.Name)) << e.Name.toStdString();
            EXPECT_TRUE(e.Name.startsWith(QStringLiteral("Antwort %1: ").arg(++kaesten))) << e.Name.toStdString();
        }
    EXPECT_EQ(kaesten == 0, dok.Kopf.DokTyp == dokEinzelfragen);
}

// The labels written into the picture are read as texts of the panel;
// returns how many there are.
int beschriftungenPruefen(Fenster &f)
{
    const std::vector<Knoten> b = baum(f.form, "Beschriftungen");
    int anzahl = 0;
    for (const ObjDataTyp &o : f.s().Dok().Objekte)
        if (o.Typ == objFixeBeschriftung && o.KartRect[0] >= 0 && !o.Cap.trimmed().isEmpty()) {
            ++anzahl;
            const Knoten *k = finde(b, normText(o.Cap).simplified());
            EXPECT_TRUE(k && k->Rolle == QAccessible::StaticText) << o.Cap.toStdString();
        }
    return anzahl;
}

struct Fall
{
    const char *Dokument;
    bool Texteingabe;
};

} // namespace

TEST(TForm1Tastatur, JedeArtVonF7BisZumErgebnis)
{
    const Fall faelle[] = {
        {"Blütenpflanze.kal", false},
        {"Lückentext Rhein.kal", false},
        {"Lückentext Rhein.kal", true},
        {"Lückentext Wald mit Falschwörtern.kal", false},
        {"C-Test Jahreszeiten.kal", false},
        {"C-Test Jahreszeiten.kal", true},
        {"Tabelle Formen.kal", false},
        {"Wörter finden Namenwörter.kal", false},
        {"Kreuzworträtsel.kal", false},
        {"Einzelfragen Hauptstädte.kal", false},
        {"Multiple Choice Formen und Tiere.kal", false},
        {"Cluster Tiere.kal", false},
        {"Kreuzzuordnung Länder.kal", false},
    };
    int beschriftungen = 0;
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.Dokument) + (fall.Texteingabe ? " Texteingabe" : ""));
        Fenster f(fall.Dokument);
        Tastatur t{f};
        EinstellungenTyp &e = f.form.Einstellungen();
        e.UebOptZeigen = true;
        e.UebNameEingabe = true;
        e.UebErgebAnzeigen = true;
        if (fall.Texteingabe) {
            e.UebOpt.AbfrageModus = abfTexteingabe;
            e.UebOpt.Zuordnungsziele = 0;
        }
        // the dialogs on the way: Enter in the settings, the name typed and Enter
        int einstellungen = 0, namen = 0;
        QTimer dialoge;
        dialoge.setInterval(10);
        QObject::connect(&dialoge, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !QApplication::focusWidget() || QApplication::focusWidget()->window() != modal)
                return;
            if (qobject_cast<TUebOptBasisForm *>(modal)) {
                ++einstellungen;
                t.taste(Qt::Key_Return);
            } else if (qobject_cast<TNameEingabeForm *>(modal)) {
                ++namen;
                t.tippen(QStringLiteral("Ida"));
                t.taste(Qt::Key_Return);
            }
        });
        dialoge.start();
        // the result window: the figures, then Tab to "Zur Lernansicht" and Enter
        bool ergebnis = false;
        f.form.UebFertigForm()->FahrerSetzen([&](TUebFertigForm &w) {
            ergebnis = true;
            // judged: every target right, no spot or word left unsolved
            for (const QString &z : zugangPruefen(f, "beurteilt"))
                EXPECT_TRUE(z == "richtig" || z == "nicht markiert" || z == "vorgegeben") << z.toStdString();
            // (a window manager activates a window as it appears)
            QApplication::setActiveWindow(&w);
            ASSERT_TRUE(w.isActiveWindow());
            foto(w, (QString::fromUtf8(fall.Dokument) + "-ergebnis.png").toUtf8().constData());
            EXPECT_EQ(w.Wert("Falsch")->text().toDouble(), 0.0);
            const QStringList richtig = w.Wert("Richtig")->text().split(QStringLiteral("  von  "));
            ASSERT_EQ(richtig.size(), 2);
            EXPECT_EQ(richtig[0].toDouble(), richtig[1].toDouble());
            EXPECT_GT(richtig[0].toDouble(), 0.0);
            EXPECT_EQ(w.Wert("Offen")->text(), "0");
            EXPECT_EQ(w.Wert("Leistung")->text(), "100.0 %");
            for (int i = 0; i < 20 && QApplication::focusWidget() != w.LernansichtKnopf(); ++i) {
                t.taste(Qt::Key_Tab);
            }
            EXPECT_EQ(QApplication::focusWidget(), w.LernansichtKnopf());
            t.taste(Qt::Key_Return);
            // (the button clicks itself a moment later, as the modal loop would see)
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 3000));
            EXPECT_EQ(w.result(), QDialog::Rejected);
        });
        f.form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
        t.taste(Qt::Key_F7);
        ASSERT_EQ(f.s().Modus(), modusUebung) << f.meldungen.Texte().join('\n').toStdString();
        EXPECT_EQ(einstellungen, 1);
        EXPECT_EQ(namen, 1);
        EXPECT_EQ(f.u().Daten().TeilnehmerName, "Ida");
        // before the judging: the targets covered, nothing marked
        const std::vector<QString> vorher = zugangPruefen(f, "vorher");
        for (const QString &z : vorher)
            EXPECT_TRUE(z == "abgedeckt" || z == "nicht markiert" || z == "offen" || z == "vorgegeben")
                << z.toStdString();
        EXPECT_FALSE(vorher.empty());
        fragenseitePruefen(f);
        beschriftungen += beschriftungenPruefen(f);
        for (int i = 0; i < 200 && f.u().Laeuft() && !ergebnis; ++i)
            ASSERT_TRUE(schritt(t)) << "no step by keys";
        ASSERT_TRUE(QTest::qWaitFor([&] { return ergebnis; }, 8000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.s().Modus() == modusLernansicht; }, 5000))
            << f.u().Laeuft() << " " << f.u().Beendet();
        EXPECT_TRUE(f.meldungen.Texte().isEmpty()) << f.meldungen.Texte().join('\n').toStdString();
    }
    EXPECT_GT(beschriftungen, 0);
}

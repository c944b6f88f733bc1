// The session's part of "Autorenfunktion" without a window: the editor of
// every document type and the menu entries while no editor exists, new
// documents after the save question, the base image commands from a file
// and the clipboard (a damaged file refused by name), copying behind the
// image password, deleting after the question, the transformation, each
// undone through the document's undo stack, and a blackboard sheet that
// leaves nothing of the document before it to undo.

#include "app/Editorwahl.h"
#include "app/Sitzung.h"
#include "blackboard/Tafel.h"
#include "platform/Dateidialoge.h"
#include "platform/Meldungen.h"
#include "platform/Passwortabfrage.h"
#include "testhilfen/Fixtures.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kalumo;

namespace {

QString beispiel(const char *name)
{
    return QStringLiteral(KALUMO_BEISPIELE_ORDNER) + "/" + QString::fromUtf8(name);
}

QByteArray bytes(const Dokument &dok)
{
    Dokument kopie = dok;
    return test::Geschrieben(kopie);
}

struct Anzeige : OhneAnzeige
{
    int Gelesen = 0;
    void DokumentGelesen(bool) override { ++Gelesen; }
};

struct Probe
{
    QTemporaryDir ordner;
    Sitzung s{ordner.path()};
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    SkriptPasswortabfrage passwort;
    Anzeige anzeige;

    Probe()
    {
        s.MeldungenSetzen(&meldungen);
        s.DateidialogeSetzen(&dialoge);
        s.PasswortabfrageSetzen(&passwort);
        s.AnzeigeSetzen(&anzeige);
        s.Ansicht().Ansichtsgroesse = QSize(870, 609);
    }
    QString bilddatei(const char *name, QColor farbe, QSize groesse = {120, 80})
    {
        const QString pfad = ordner.filePath(QString::fromUtf8(name));
        test::Farbbild(groesse.width(), groesse.height(), farbe).save(pfad);
        return pfad;
    }
    bool oeffnen(const char *name)
    {
        const QString pfad = ordner.filePath(QString::fromUtf8(name));
        QFile::remove(pfad);
        return QFile::copy(beispiel(name), pfad) && s.DokumentOeffnen(pfad);
    }
};

} // namespace

TEST(Editorwahl, JederDokumenttypHatSeinenEditor)
{
    const std::pair<int, Editorart> tabelle[] = {
        {dokBildbeschriftung, Editorart::Objekteditor}, {dokLueckentext, Editorart::Lueckentext},
        {dokEinzelfragen, Editorart::Fragen},           {dokMultipleChoice, Editorart::MultipleChoice},
        {dokCluster, Editorart::Korb},                  {dokKreuzZuordnung, Editorart::Kreuzverbindung},
        {dokKreuzwortraetsel, Editorart::Kreuzwort},    {dokWoerterFinden, Editorart::WoerterFinden},
        {8, Editorart::Keiner},                         {-1, Editorart::Keiner},
    };
    for (const auto &[typ, editor] : tabelle)
        EXPECT_EQ(EditorFuerTyp(typ), editor) << typ;
    // every entry of "Neues Dokument anlegen" makes its own kind, in the menu's order
    const auto &eintraege = NeudokumentEintraege();
    for (size_t i = 0; i < eintraege.size(); ++i) {
        EXPECT_EQ(eintraege[i].Art, Neudokumentarten()[i]);
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(eintraege[i].Art == eintraege[j].Art) << eintraege[i].Name;
    }
    EXPECT_EQ(QString::fromLatin1(eintraege[4].Name), QStringLiteral("NeuBildbeschriftung1"));
    EXPECT_EQ(eintraege[4].Art.DokTyp, dokBildbeschriftung);
    EXPECT_EQ(eintraege[5].Art.DokUnterTyp, subCTest);
}

TEST(Editorwahl, OhneEditorBleibenNeuUndF2Gesperrt)
{
    Probe p;
    ASSERT_TRUE(p.oeffnen("Lückentext Rhein.kal"));
    MenueEingaben e = p.s.MenueEingabenErmitteln();
    EXPECT_EQ(e.DokTyp, dokLueckentext);
    MenueZustand z = MenueZustandBerechnen(e);
    const bool vorhanden = EditorVorhanden(EditorFuerTyp(dokLueckentext));
    EXPECT_EQ(z.Eintrag("DokumentBearbeiten1").Aktiv, vorhanden);
    for (const NeudokumentEintrag &n : NeudokumentEintraege())
        EXPECT_EQ(z.Eintrag(QString::fromLatin1(n.Name)).Aktiv, EditorVorhanden(EditorFuerTyp(n.Art.DokTyp)))
            << n.Name;
    // what exists works in the learning view
    for (const char *name : {"BasisbildAusDatei1", "BasisbildAusZwischenablage1", "BasisbildKopieren1",
                             "BasisbildLoeschen1", "BasisbildGroesse1", "ObjekteTransformieren1", "AssistentEinblenden1"})
        EXPECT_TRUE(z.Eintrag(QString::fromLatin1(name)).Aktiv) << name;
    // during an exercise and while a file is written nothing of it
    e.Ansichtsmodus = modusUebung;
    z = MenueZustandBerechnen(e);
    for (const char *name : {"BasisbildAusDatei1", "BasisbildLoeschen1", "ObjekteTransformieren1", "DokumentBearbeiten1"})
        EXPECT_FALSE(z.Eintrag(QString::fromLatin1(name)).Aktiv) << name;
    e.Ansichtsmodus = modusLernansicht;
    e.Dateivorgang = true;
    EXPECT_FALSE(MenueZustandBerechnen(e).Eintrag("BasisbildGroesse1").Aktiv);
    // on the start page only inserting (which makes a picture document)
    e.Dateivorgang = false;
    e.DokumentOffen = false;
    z = MenueZustandBerechnen(e);
    EXPECT_TRUE(z.Eintrag("BasisbildAusDatei1").Aktiv);
    EXPECT_FALSE(z.Eintrag("BasisbildKopieren1").Aktiv);
    EXPECT_FALSE(z.Eintrag("BasisbildGroesse1").Aktiv);
    EXPECT_FALSE(z.Eintrag("DokumentBearbeiten1").Aktiv);
}

TEST(NeuesDokument, NachDerSpeicherfrageUndOhneRueckgaengig)
{
    Probe p;
    ASSERT_TRUE(p.oeffnen("Blütenpflanze.kal"));
    const QString datei = p.s.Dok().Kopf.Dateiname;
    ASSERT_TRUE(Transformieren(p.s.Bearbeitung(), {1.0, 1.0, 100, 0}));
    ASSERT_TRUE(p.s.Dok().Kopf.Geaendert);

    // "Abbrechen" keeps everything
    p.meldungen.AntwortVormerken(Antwort::Abbrechen);
    EXPECT_FALSE(p.s.NeuesDokumentAnlegen({dokKreuzwortraetsel, subLueckentext}));
    EXPECT_EQ(p.s.Dok().Kopf.Dateiname, datei);
    EXPECT_TRUE(p.s.Bearbeitung().KannRueckgaengig());
    ASSERT_EQ(p.meldungen.Gezeigt().size(), 1u);
    EXPECT_TRUE(p.meldungen.Texte()[0].startsWith(QStringLiteral("Änderungen im aktuellen Dokument unter")));

    // "Nein": the new document without file, unchanged, nothing to undo
    p.meldungen.AntwortVormerken(Antwort::Nein);
    const int gelesen = p.anzeige.Gelesen;
    ASSERT_TRUE(p.s.NeuesDokumentAnlegen({dokKreuzwortraetsel, subLueckentext}));
    const Dokument &dok = p.s.Dok();
    EXPECT_EQ(dok.Kopf.DokTyp, dokKreuzwortraetsel);
    EXPECT_TRUE(dok.Kopf.Dateiname.isEmpty());
    EXPECT_EQ(dok.ZuvorAngezeigtesDokument, datei);
    EXPECT_EQ(dok.Bibliotheksindex, -1);
    EXPECT_FALSE(dok.Kopf.Geaendert);
    EXPECT_FALSE(p.s.Bearbeitung().KannRueckgaengig());
    EXPECT_TRUE(p.s.DokumentOffen());
    EXPECT_EQ(p.anzeige.Gelesen, gelesen + 1);
    EXPECT_FALSE(MenueZustandBerechnen(p.s.MenueEingabenErmitteln()).StartInfoSichtbar);
    EXPECT_EQ(dok.Kopf.EinrueckRand, StandardEinrueckRand(dokKreuzwortraetsel));
    EXPECT_TRUE(dok.Objekte.empty()); // an empty grid has nothing to lay out
    // an unchanged new document asks nothing when the next one comes
    p.meldungen.Leeren();
    ASSERT_TRUE(p.s.NeuesDokumentAnlegen({dokBildbeschriftung, subLueckentext}));
    EXPECT_TRUE(p.meldungen.Texte().isEmpty());
    EXPECT_TRUE(p.s.Dok().Objekte.empty());
}

TEST(Basisbild, AusDateiUndZwischenablageMitRueckgaengig)
{
    Probe p;
    ASSERT_TRUE(p.oeffnen("Blütenpflanze.kal"));
    const QByteArray vorher = bytes(p.s.Dok());
    const QSize alt = p.s.Dok().Basisbild.size();

    // the open dialog: cancelled changes nothing; a picture replaces the base image
    EXPECT_FALSE(p.s.BasisbildAusDatei());
    p.dialoge.Antworten = {p.bilddatei("gruen.png", Qt::green)};
    ASSERT_TRUE(p.s.BasisbildAusDatei());
    EXPECT_EQ(p.dialoge.LetzterTitel, QStringLiteral("Basisbild einfügen"));
    EXPECT_EQ(p.s.Dok().Basisbild.size(), QSize(120, 80));
    EXPECT_TRUE(p.s.Dok().Kopf.Geaendert);
    p.s.Bearbeitung().Rueckgaengig();
    EXPECT_EQ(bytes(p.s.Dok()), vorher);
    EXPECT_EQ(p.s.Dok().Basisbild.size(), alt);

    // a file that is no picture: refused by name, nothing changes
    const QString kaputt = p.ordner.filePath("kaputt.jpg");
    {
        QFile d(kaputt);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("\xFF\xD8\xFF\xE0 abgeschnitten");
    }
    EXPECT_FALSE(p.s.BasisbildAusDatei(kaputt));
    ASSERT_EQ(p.meldungen.Gezeigt().size(), 1u);
    EXPECT_EQ(p.meldungen.Gezeigt()[0].Art, MeldungArt::Fehler);
    EXPECT_TRUE(p.meldungen.Texte()[0].contains(QStringLiteral("\"") + kaputt + QStringLiteral("\"")));
    EXPECT_EQ(bytes(p.s.Dok()), vorher);
    EXPECT_FALSE(p.s.Bearbeitung().KannRueckgaengig());

    // the clipboard: without a picture an information, with one the base image
    p.meldungen.Leeren();
    EXPECT_FALSE(p.s.BasisbildAusZwischenablage(QImage()));
    EXPECT_EQ(p.meldungen.Texte(), QStringList{QStringLiteral("Die Zwischenablage enthält keine Bitmap-Grafik.")});
    QGuiApplication::clipboard()->setImage(test::Farbbild(50, 60, Qt::magenta));
    ASSERT_TRUE(p.s.BasisbildAusZwischenablage());
    EXPECT_EQ(p.s.Dok().Basisbild.size(), QSize(50, 60));
    p.s.Bearbeitung().Rueckgaengig();
    EXPECT_EQ(bytes(p.s.Dok()), vorher);
}

TEST(Basisbild, AufDerStartseiteEntstehtEinBilddokument)
{
    Probe p;
    ASSERT_FALSE(p.s.DokumentOffen());
    ASSERT_TRUE(p.s.BasisbildAusDatei(p.bilddatei("blau.png", Qt::blue, {300, 210})));
    EXPECT_TRUE(p.s.DokumentOffen());
    EXPECT_EQ(p.s.Dok().Kopf.DokTyp, dokBildbeschriftung);
    EXPECT_EQ(p.s.Dok().Basisbild.size(), QSize(300, 210));
    EXPECT_TRUE(p.s.Dok().Kopf.Geaendert);
    // undo gives the empty new page, not the start picture
    p.s.Bearbeitung().Rueckgaengig();
    EXPECT_EQ(p.s.Dok().Basisbild.size(), QSize(kNeueSeiteBreite, 700));
    EXPECT_FALSE(p.s.Dok().Kopf.Geaendert);
}

TEST(Basisbild, KopierenLoeschenUndPasswoerter)
{
    Probe p;
    ASSERT_TRUE(p.oeffnen("Blütenpflanze.kal"));
    Dokument &dok = p.s.Dok();
    const QByteArray vorher = bytes(dok);

    ASSERT_TRUE(p.s.BasisbildKopieren());
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), dok.Basisbild.size());

    // the image password guards copying
    dok.Kopf.BilderPasswort = QStringLiteral("bild");
    QGuiApplication::clipboard()->clear();
    p.passwort.Antworten = {std::nullopt};
    EXPECT_FALSE(p.s.BasisbildKopieren());
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
    p.passwort.Antworten = {QStringLiteral("bild")};
    EXPECT_TRUE(p.s.BasisbildKopieren());
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

    // deleting asks; No keeps it
    p.meldungen.AntwortVormerken(Antwort::Nein);
    EXPECT_FALSE(p.s.BasisbildLoeschen());
    EXPECT_EQ(p.meldungen.Texte().last(), QStringLiteral("Basisbild wirklich löschen?"));
    p.meldungen.AntwortVormerken(Antwort::Ja);
    ASSERT_TRUE(p.s.BasisbildLoeschen());
    EXPECT_EQ(dok.Basisbild.pixelColor(dok.Basisbild.width() / 2, dok.Basisbild.height() / 2), QColor(Qt::white));
    p.s.Bearbeitung().Rueckgaengig();
    dok.Kopf.BilderPasswort.clear();
    dok.Kopf.BilderPasswortOk = false;
    EXPECT_EQ(bytes(dok), vorher);

    // the document password guards every change; a wrong one changes nothing
    dok.Kopf.DokPasswort = QStringLiteral("dok");
    p.passwort.Antworten = {QStringLiteral("falsch")};
    EXPECT_FALSE(p.s.ObjekteTransformieren({1.2, 1.0, 100, 0}));
    EXPECT_FALSE(p.s.Bearbeitung().KannRueckgaengig());
    p.passwort.Antworten = {QStringLiteral("dok")};
    EXPECT_TRUE(p.s.ObjekteTransformieren({1.2, 1.0, 100, 0}));
    // entered once, it is not asked again in this run
    const int gefragt = p.passwort.Anzahl;
    EXPECT_TRUE(p.s.ObjekteTransformieren({1.0, 1.0, 0, -100}));
    EXPECT_EQ(p.passwort.Anzahl, gefragt);
    // the identity moves nothing and leaves no step
    EXPECT_FALSE(p.s.ObjekteTransformieren({}));
    // one that would push the labels off the page is refused with a word
    const int schritte = p.s.Bearbeitung().Stapel().count();
    EXPECT_FALSE(p.s.ObjekteTransformieren({2.0, 1.0, 0, 0}));
    EXPECT_EQ(p.s.Bearbeitung().Stapel().count(), schritte);
    EXPECT_EQ(p.meldungen.Texte().last(), QString::fromUtf8(kTransformationAusserhalb));
}

TEST(Basisbild, EinTafelblattLaesstNichtsZumRueckgaengigmachen)
{
    Probe p;
    ASSERT_TRUE(p.oeffnen("Blütenpflanze.kal"));
    ASSERT_TRUE(p.s.ObjekteTransformieren({1.0, 1.0, 100, 0}));
    p.meldungen.AntwortVormerken(Antwort::Nein); // do not save
    ASSERT_TRUE(p.s.Tafelanschrieb().LeeresBlatt(0xFFFFFFFF));
    EXPECT_FALSE(p.s.Bearbeitung().KannRueckgaengig());
}

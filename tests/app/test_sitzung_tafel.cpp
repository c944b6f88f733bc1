// The blackboard in the session, without a window: sheets as the learning
// view's base image, the chronicle with its question when leaving, the
// question number put back, sheets from picture files and the clipboard,
// saving a sheet as a document, and the chronicle question at the end.

#include "app/Sitzung.h"
#include "blackboard/Tafel.h"
#include "platform/Dateidialoge.h"
#include "platform/Meldungen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

const QDateTime kZeit(QDate(2026, 12, 13), QTime(9, 5, 30));
constexpr QRgb kGrau = kBlattLinienfarbe;

QString beispiel(const char *name)
{
    return QStringLiteral(KALUMO_BEISPIELE_ORDNER) + "/" + QString::fromUtf8(name);
}

struct Tafelprobe
{
    QTemporaryDir ordner;
    Sitzung s{ordner.path()};
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    QString chronik = ordner.path() + "/chronik/";

    Tafelprobe()
    {
        s.MeldungenSetzen(&meldungen);
        s.DateidialogeSetzen(&dialoge);
        s.Ansicht().Ansichtsgroesse = QSize(870, 609);
        s.Einstellungen().Ordner.Chronik = chronik;
        s.Tafelanschrieb().UhrSetzen([] { return kZeit; });
        s.Neuaufbau();
    }
    Tafel &t() { return s.Tafelanschrieb(); }
    QRgb Ansicht(int x, int y) const { return s.Ansicht().ViewBitmap.pixel(x, y) | 0xFF000000u; }
    // a pen stroke across the view
    void Zeichnen(QPoint von = QPoint(100, 100), QPoint nach = QPoint(300, 200))
    {
        s.Eingabe().MausDruck(von, Maustaste::Links);
        s.Eingabe().MausBewegung(nach, true, false);
        s.Eingabe().MausLos(nach, Maustaste::Links);
    }
    int Gezeichnet(const QImage &bild) const
    {
        int n = 0;
        for (int y = 95; y < 205; ++y)
            for (int x = 95; x < 305; ++x) {
                const QRgb p = bild.pixel(x, y) | 0xFF000000u;
                n += p != 0xFFFFFFFF && p != kGrau;
            }
        return n;
    }
};

} // namespace

TEST(SitzungTafel, EinLiniertesBlattWirdZurLernansicht)
{
    Tafelprobe p;
    EXPECT_TRUE(p.s.StartseiteSichtbar());
    ASSERT_TRUE(p.t().GeregeltesBlatt(blattLinien, 10, kGrau, kBlattWeiss));
    const Dokument &d = p.s.Dok();
    EXPECT_EQ(d.Kopf.titel, QStringLiteral("Neuer Tafelanschrieb"));
    EXPECT_FALSE(d.Kopf.Geaendert);
    EXPECT_TRUE(d.Objekte.empty());
    EXPECT_EQ(d.Kopf.RandErw, (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(d.Basisbild.size(), QSize(870, 609));
    EXPECT_FALSE(p.s.StartseiteSichtbar());
    EXPECT_TRUE(p.s.DokumentOffen());
    // the pointer gave way to the pen
    EXPECT_EQ(p.s.Lerninteraktion().Werkzeug(), int(wzStift));
    // the view shows the sheet pixel for pixel: d = 60, lines at 59, 119, ...
    EXPECT_EQ(p.Ansicht(400, 59), kGrau);
    EXPECT_EQ(p.Ansicht(400, 599), kGrau);
    EXPECT_EQ(p.Ansicht(400, 60), 0xFFFFFFFF);
    EXPECT_TRUE(p.meldungen.Gezeigt().empty());

    // a green sheet; Cancel in the save question of a changed document changes nothing
    ASSERT_TRUE(p.t().LeeresBlatt(kBlattTafelgruen));
    EXPECT_EQ(p.Ansicht(10, 10), kBlattTafelgruen);
    p.s.Dok().Kopf.Geaendert = true;
    p.meldungen.AntwortVormerken(Antwort::Abbrechen);
    EXPECT_FALSE(p.t().GeregeltesBlatt(blattKariert, 20, kGrau, kBlattWeiss));
    EXPECT_EQ(p.Ansicht(0, 0), kBlattTafelgruen);
    EXPECT_EQ(p.meldungen.Texte().size(), 1);
}

TEST(SitzungTafel, DieStartseiteWirdBeimDruckZumWeissenBlatt)
{
    Tafelprobe p;
    ASSERT_TRUE(p.s.StartseitenDruck());
    EXPECT_FALSE(p.s.StartseiteSichtbar());
    EXPECT_EQ(p.Ansicht(10, 10), 0xFFFFFFFF);
    EXPECT_EQ(p.s.Dok().Kopf.titel, QStringLiteral("Neuer Tafelanschrieb"));
    EXPECT_FALSE(p.s.StartseitenDruck()); // only while the start page shows
}

TEST(SitzungTafel, ChronikAblegenUndVerlassen)
{
    Tafelprobe p;
    ASSERT_TRUE(p.t().GeregeltesBlatt(blattKariert, 20, kGrau, kBlattWeiss));
    p.Zeichnen();
    EXPECT_FALSE(p.t().InChronikAbgelegt());
    ASSERT_TRUE(p.t().ChronikAblegen());
    EXPECT_TRUE(p.t().InChronikAbgelegt());
    EXPECT_EQ(p.s.Dok().Kopf.titel, QStringLiteral("Tafelanschrieb Nr. 001 - 09:05 Uhr"));
    EXPECT_TRUE(QFileInfo::exists(p.chronik + "20261213-090530-001.png"));
    // storing the same picture again makes a second file and entry
    ASSERT_TRUE(p.t().ChronikAblegen());
    const Chronik &c = p.t().Chroniken();
    EXPECT_EQ(c.Anzahl(), 2);
    ASSERT_EQ(c.Eintraege().size(), size_t(2));
    EXPECT_EQ(c.Eintraege()[0].Text, QStringLiteral("Nr. 002 - 09:05 Uhr"));
    EXPECT_EQ(QDir(p.chronik).entryList(QDir::Files).size(), 2);
    // the stored picture holds the drawing
    EXPECT_GT(p.Gezeichnet(RasterLaden(c.Dateien()[0])), 100);

    // drawing after storing makes the question come again
    p.Zeichnen(QPoint(400, 300), QPoint(500, 350));
    EXPECT_FALSE(p.t().InChronikAbgelegt());
    ASSERT_TRUE(p.t().ChronikAblegen());
    EXPECT_TRUE(p.t().InChronikAbgelegt());
    // so does undo, a pan and a rebuild
    p.s.Lerninteraktion().Rueckgaengig();
    EXPECT_FALSE(p.t().InChronikAbgelegt());
    ASSERT_TRUE(p.t().ChronikAblegen());
    p.s.Eingabe().MausDruck(QPoint(5, 5), Maustaste::Rechts);
    p.s.Eingabe().MausLos(QPoint(5, 5), Maustaste::Rechts);
    EXPECT_FALSE(p.t().InChronikAbgelegt());
    ASSERT_TRUE(p.t().ChronikAblegen());
    p.s.Neuaufbau();
    EXPECT_FALSE(p.t().InChronikAbgelegt());
    ASSERT_TRUE(p.t().ChronikAblegen());
    EXPECT_TRUE(p.meldungen.Gezeigt().empty());

    // leaving right after storing asks nothing
    ASSERT_TRUE(p.t().TafelVerlassen());
    EXPECT_TRUE(p.meldungen.Gezeigt().empty());
    EXPECT_TRUE(p.s.StartseiteSichtbar() || !p.s.DokumentOffen());
}

TEST(SitzungTafel, VerlassenFragtNachDerChronikUndStelltDieFrageWiederHer)
{
    Tafelprobe p;
    ASSERT_TRUE(p.s.DokumentOeffnen(beispiel("Einzelfragen Hauptstädte.kal")));
    const int fragen = p.s.Dok().Kopf.AnzFrageNummern;
    ASSERT_GE(fragen, 4);
    p.s.Ansicht().AktFrageNummer = 4;
    p.s.Ansicht().RedrawObjects();
    ASSERT_TRUE(p.t().LeeresBlatt(kBlattWeiss));
    EXPECT_EQ(p.s.Dok().ZuvorAngezeigtesDokument, beispiel("Einzelfragen Hauptstädte.kal"));
    p.Zeichnen();
    // "Ja" stores the picture before leaving
    p.meldungen.AntwortVormerken(Antwort::Ja);
    ASSERT_TRUE(p.t().TafelVerlassen());
    ASSERT_EQ(p.meldungen.Texte().size(), 1);
    EXPECT_EQ(p.meldungen.Texte()[0], QStringLiteral("Soll das Bild in die Chronik abgelegt werden?"));
    EXPECT_EQ(p.t().Chroniken().Anzahl(), 1);
    EXPECT_EQ(p.s.Dok().Kopf.Dateiname, beispiel("Einzelfragen Hauptstädte.kal"));
    EXPECT_EQ(p.s.Ansicht().AktFrageNummer, 4);

    // "Nein" stores nothing
    ASSERT_TRUE(p.t().LeeresBlatt(kBlattWeiss));
    p.meldungen.Leeren();
    p.meldungen.AntwortVormerken(Antwort::Nein);
    ASSERT_TRUE(p.t().TafelVerlassen());
    EXPECT_EQ(p.meldungen.Texte().size(), 1);
    EXPECT_EQ(p.t().Chroniken().Anzahl(), 1);
    EXPECT_EQ(p.s.Ansicht().AktFrageNummer, 4);
}

TEST(SitzungTafel, AusDerChronikAbrufen)
{
    Tafelprobe p;
    ASSERT_TRUE(p.t().GeregeltesBlatt(blattNotenlinien, 3, kGrau, kBlattWeiss));
    p.Zeichnen();
    ASSERT_TRUE(p.t().ChronikAblegen());
    ASSERT_TRUE(p.t().LeeresBlatt(kBlattTafelgruen));
    ASSERT_TRUE(p.t().ChronikAbrufen(0));
    EXPECT_EQ(p.s.Dok().Kopf.titel, QStringLiteral("Tafelanschrieb Nr. 001 - 09:05 Uhr"));
    EXPECT_FALSE(p.s.Dok().Kopf.Geaendert);
    EXPECT_GT(p.Gezeichnet(p.s.Dok().Basisbild), 100);
    EXPECT_GT(p.Gezeichnet(p.s.Ansicht().ViewBitmap), 100);
    // a file that went away: its message, the sheet shown stays
    QFile::remove(p.t().Chroniken().Dateien()[0]);
    EXPECT_FALSE(p.t().ChronikAbrufen(0));
    EXPECT_EQ(p.meldungen.Texte().size(), 1);
    EXPECT_FALSE(p.t().ChronikAbrufen(7));
}

TEST(SitzungTafel, FehlerfaelleMitIhrenMeldungen)
{
    Tafelprobe p;
    ASSERT_TRUE(p.t().LeeresBlatt(kBlattWeiss));
    // clipboard without a picture
    EXPECT_FALSE(p.t().AusZwischenablage(QImage()));
    ASSERT_EQ(p.meldungen.Gezeigt().size(), 1u);
    EXPECT_EQ(p.meldungen.Texte()[0], QString::fromUtf8("Die Zwischenablage enthält keine Bitmap-Grafik."));
    // a picture file with another extension
    p.meldungen.Leeren();
    p.dialoge.Antworten.push_back(p.ordner.path() + "/bild.gif");
    EXPECT_FALSE(p.t().BilddateiOeffnen());
    ASSERT_EQ(p.meldungen.Texte().size(), 1);
    EXPECT_EQ(p.meldungen.Texte()[0],
              QString::fromUtf8("Öffnen fehlgeschlagen wegen ungültiger Dateinamenserweiterung."));
    EXPECT_EQ(p.dialoge.LetzterTitel, QString::fromUtf8("Bilddatei öffnen"));
    // the chronicle folder cannot be made: its message, nothing stored
    p.meldungen.Leeren();
    p.s.Einstellungen().Ordner.Chronik = p.ordner.path() + "/gibt/es/nicht/";
    EXPECT_FALSE(p.t().ChronikAblegen());
    ASSERT_EQ(p.meldungen.Texte().size(), 1);
    EXPECT_EQ(p.meldungen.Texte()[0],
              QString::fromUtf8("Verzeichnis für Chronik-Screenshots konnte nicht erstellt werden:\r\n")
                  + p.ordner.path() + "/gibt/es/nicht/");
    EXPECT_EQ(p.t().Chroniken().Anzahl(), 0);
    EXPECT_FALSE(p.t().InChronikAbgelegt());
    EXPECT_EQ(p.s.Dok().Kopf.titel, QStringLiteral("Neuer Tafelanschrieb"));
}

TEST(SitzungTafel, BilderAusDateiUndZwischenablage)
{
    Tafelprobe p;
    QImage rot(300, 200, QImage::Format_ARGB32);
    rot.fill(Qt::red);
    const QString datei = p.ordner.path() + "/rot.PNG";
    ASSERT_TRUE(rot.save(datei, "PNG"));
    p.dialoge.Antworten.push_back(datei);
    ASSERT_TRUE(p.t().BilddateiOeffnen());
    EXPECT_EQ(p.s.Dok().Basisbild.size(), QSize(300, 200)); // in its own size
    EXPECT_EQ(p.s.Dok().Kopf.titel, QStringLiteral("Neuer Tafelanschrieb"));

    // the whole sheet from the clipboard after the question
    QImage blau(100, 50, QImage::Format_ARGB32);
    blau.fill(Qt::blue);
    p.meldungen.AntwortVormerken(Antwort::Nein);
    EXPECT_FALSE(p.t().AusZwischenablage(blau));
    EXPECT_EQ(p.s.Dok().Basisbild.size(), QSize(300, 200));
    p.meldungen.AntwortVormerken(Antwort::Ja);
    ASSERT_TRUE(p.t().AusZwischenablage(blau));
    EXPECT_EQ(p.s.Dok().Basisbild.size(), QSize(100, 50));
    EXPECT_EQ(p.meldungen.Texte().size(), 2);

    // into the area selection: as large as fits, centred, without a question
    ASSERT_TRUE(p.t().LeeresBlatt(kBlattWeiss));
    Interaktion &i = p.s.Lerninteraktion();
    i.WerkzeugSetzen(wzBereich);
    i.MausDruck(QPoint(100, 100), Maustaste::Links);
    i.MausBewegung(QPoint(300, 300), true, false);
    i.MausLos(QPoint(300, 300), Maustaste::Links);
    ASSERT_TRUE(i.BereichGueltig());
    p.meldungen.Leeren();
    ASSERT_TRUE(p.t().AusZwischenablage(blau));
    EXPECT_TRUE(p.meldungen.Gezeigt().empty());
    // 100 x 50 into 200 x 200: full width, 100 high, centred from y = 150
    EXPECT_EQ(p.Ansicht(200, 200), 0xFF0000FF);
    EXPECT_EQ(p.Ansicht(105, 155), 0xFF0000FF);
    EXPECT_EQ(p.Ansicht(200, 140), 0xFFFFFFFF);
    EXPECT_EQ(p.Ansicht(200, 260), 0xFFFFFFFF);
    EXPECT_EQ(p.s.Dok().Basisbild.pixel(200, 200) | 0xFF000000u, 0xFFFFFFFF); // a drawing, not the sheet
}

TEST(SitzungTafel, AlsDokumentSpeichernUndWiederLesen)
{
    Tafelprobe p;
    ASSERT_TRUE(p.t().GeregeltesBlatt(blattLineatur2, 4, kGrau, kBlattWeiss));
    p.Zeichnen();
    const QString pfad = p.ordner.path() + "/Mein Anschrieb.kal";
    p.dialoge.Antworten.push_back(pfad);
    ASSERT_TRUE(p.t().AlsDokumentSpeichern());
    EXPECT_EQ(p.dialoge.LetzterTitel, QStringLiteral("Dokument speichern unter"));
    EXPECT_EQ(p.s.Dok().Kopf.titel, QStringLiteral("Mein Anschrieb"));
    EXPECT_EQ(p.s.Dok().Kopf.Dateiname, pfad);
    // the library of the folder lists it
    EXPECT_EQ(p.s.Themen().Anzahl(), 1);
    ASSERT_TRUE(p.s.Schliessen());
    ASSERT_TRUE(p.s.DokumentOeffnen(pfad));
    EXPECT_EQ(p.s.Dok().Kopf.titel, QStringLiteral("Mein Anschrieb"));
    EXPECT_EQ(p.s.Dok().Basisbild.size(), QSize(870, 609));
    EXPECT_GT(p.Gezeichnet(p.s.Dok().Basisbild), 100);
    // a folder that cannot be written: the write error, the old file stays
    const QByteArray vorher = [&] { QFile f(pfad); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    p.meldungen.Leeren();
    const QImage basis = p.s.Dok().Basisbild;
    EXPECT_FALSE(p.t().AlsDokumentSpeichern(p.ordner.path() + "/fehlt/x.kal"));
    EXPECT_FALSE(p.meldungen.Texte().isEmpty());
    // the document stays as it was
    EXPECT_EQ(p.s.Dok().Kopf.titel, QStringLiteral("Mein Anschrieb"));
    EXPECT_EQ(p.s.Dok().Kopf.Dateiname, pfad);
    EXPECT_EQ(p.s.Dok().Basisbild.cacheKey(), basis.cacheKey());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vorher);
}

TEST(SitzungTafel, ChronikfrageBeimBeenden)
{
    Tafelprobe p;
    // nothing stored: no question
    EXPECT_TRUE(p.s.ChronikFragen());
    EXPECT_TRUE(p.meldungen.Gezeigt().empty());
    ASSERT_TRUE(p.t().LeeresBlatt(kBlattWeiss));
    ASSERT_TRUE(p.t().ChronikAblegen());
    ASSERT_TRUE(p.t().ChronikAblegen());
    // Cancel keeps the program open and the files
    p.meldungen.AntwortVormerken(Antwort::Abbrechen);
    EXPECT_FALSE(p.s.SchliessenErlaubt(true));
    ASSERT_EQ(p.meldungen.Texte().size(), 1);
    EXPECT_EQ(p.meldungen.Texte()[0], ChronikLoeschenFrage(2, p.chronik));
    EXPECT_EQ(QDir(p.chronik).entryList(QDir::Files).size(), 2);
    // No keeps them, Yes deletes them and empties the menu
    p.meldungen.AntwortVormerken(Antwort::Nein);
    EXPECT_TRUE(p.s.SchliessenErlaubt(true));
    EXPECT_EQ(QDir(p.chronik).entryList(QDir::Files).size(), 2);
    p.meldungen.AntwortVormerken(Antwort::Ja);
    EXPECT_TRUE(p.s.SchliessenErlaubt(true));
    EXPECT_TRUE(QDir(p.chronik).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(p.t().Chroniken().Anzahl(), 0);
    EXPECT_TRUE(p.t().Chroniken().Eintraege().empty());
}

TEST(SitzungTafel, TafelschriftGehtAnDasTextwerkzeug)
{
    Tafelprobe p;
    p.s.Einstellungen().TafelanschriebSchriftart = QStringLiteral("DejaVu Serif");
    p.s.Einstellungen().TafelanschriebSchriftgroesse = {10, 20, 30, 40};
    p.s.TafelschriftAnwenden();
    Interaktion &i = p.s.Lerninteraktion();
    i.GroesseSetzen(2);
    EXPECT_EQ(i.TextfeldSchrift().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(i.TextfeldSchrift().pixelSize(), PunkteZuPixel(20));
}

// The rules of the two question editors without their windows: the counter,
// the answer normalisation, the list of questions and its picture answers,
// and the stored form of multiple-choice questions with its reading back
// (also through the file writer and reader).

#include "authoring/Fragenmodell.h"
#include "document/DokumentDatei.h"
#include "learnview/FragenLayouts.h"
#include "testhilfen/Fixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

// Builds a single-colour picture through test::Farbbild, 8 by 6 by default, so that copied or
// swapped pictures can be told apart and compared by their content.
QImage farbig(QColor c, int b = 8, int h = 6)
{
    return test::Farbbild(b, h, c);
}

// The document after writing it and reading it back.
Dokument UeberDieDatei(Dokument dok)
{
    // Runs the document through the real writer into memory and reads it back from an in-memory
    // buffer, so no file on disk is involved.
    QByteArray bytes = test::Geschrieben(dok);
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::ReadOnly);
    DateiInhalt inhalt;
    // A read error is reported with its reason, but the function still returns whatever was read,
    // so the caller's later checks show what went missing.
    const LeseErgebnis e = DokumentStromLesen(puffer, inhalt);
    EXPECT_TRUE(e.ok()) << e.Grund.toStdString();
    // Only Kopf, Objekte and Basisbild are carried over from the read content; every other member
    // of the returned document keeps its default.
    Dokument aus;
    aus.Kopf = inhalt.Kopf;
    aus.Objekte = inhalt.Objekte;
    aus.Basisbild = inhalt.Basisbild;
    return aus;
}

} // namespace

// Only lines with a non-blank character count. CR LF, a lone CR and a lone LF each end a line, so
// "a\r\nb\rc\n" gives 3. One gives the singular "1 Frage".
TEST(Fragenmodell, ZaehlerZaehltNichtLeereZeilen)
{
    struct Fall
    {
        const char *Text, *Erwartet;
    };
    const Fall faelle[] = {
        {"", "0 Fragen"},
        {"   \n\t\n", "0 Fragen"},
        {"\n  \nIn welchem Monat? // Juni\n\n", "1 Frage"},
        {"a // 1\nb // 2", "2 Fragen"},
        {"a\r\nb\rc\n", "3 Fragen"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(FragenZaehlerText(QString::fromUtf8(f.Text)), QString::fromUtf8(f.Erwartet)) << f.Text;
}

// A line without a leading sign is trimmed and gets "+ " in front. A line that already starts with
// + or - keeps its spacing, as "+Hund" shows. Inner empty lines stay, leading and trailing ones
// go, and breaks become CR LF. Blank input gives "", and "<br>" is not a break.
TEST(Fragenmodell, AntwortenNormalisieren)
{
    struct Fall
    {
        const char *Eingabe, *Erwartet;
    };
    const Fall faelle[] = {
        {"Wort\n- Wort", "+ Wort\r\n- Wort"},
        {"+Hund\n-Forelle", "+Hund\r\n-Forelle"},
        {"  Katze  \n\n-Amsel", "+ Katze\r\n\r\n-Amsel"},
        {"\n\n  Delfin\n\n", "+ Delfin"},
        {"a<br>b", "+ a<br>b"},
        {"", ""},
        {"   ", ""},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(AntwortenNormalisieren(QString::fromUtf8(f.Eingabe)), QString::fromUtf8(f.Erwartet)) << f.Eingabe;
}

TEST(Fragenmodell, GespeicherteAntworten)
{
    // With no answers, or with only blank lines, the stored text is the placeholder "+ Antwort".
    MCFrage ohne;
    EXPECT_EQ(GespeicherteAntworten(ohne), "+ Antwort");
    ohne.Antworten = " \n \n";
    EXPECT_EQ(GespeicherteAntworten(ohne), "+ Antwort");

    MCFrage text;
    text.Antworten = "Wort\n- Wort";
    EXPECT_EQ(GespeicherteAntworten(text), "+ Wort\r\n- Wort");

    // picture answers: one generated line per picture, whatever the text says
    MCFrage bilder;
    bilder.Antwortart = mcBildantworten;
    bilder.Antworten = "+ Hund";
    // Three pictures with the second marked not correct give the signs +, -, +. The text "+ Hund"
    // plays no part.
    bilder.BildantwortAnz = 3;
    bilder.Bildantworten[1].Zutreffend = false;
    EXPECT_EQ(GespeicherteAntworten(bilder), "+ Bild\r\n- Bild\r\n+ Bild");
    // The written object carries the same count and the same generated text in its mcFeldAntworten
    // field.
    const ObjDataTyp o = MCFrageObjekt(bilder, 1);
    EXPECT_EQ(o.AntwortAnz, 3);
    EXPECT_EQ(KommatextLesen(o.Cap).value(mcFeldAntworten), "+ Bild\r\n- Bild\r\n+ Bild");
}

TEST(Fragenmodell, ListeNeuDuplizierenLoeschenVerschieben)
{
    SkriptMeldungen m;
    MCFragenliste l;
    ASSERT_EQ(l.Anzahl(), 1) << "the list is never empty";
    EXPECT_EQ(l.Aktuelle().Infotitel, "Info");
    EXPECT_EQ(l.Aktuelle().Linktitel, "Link");
    EXPECT_EQ(l.Aktuelle().InfoLink, StandardMCInfoLinkData());
    EXPECT_EQ(l.Aktuelle().BildantwortAnz, 1);

    l.Aktuelle().Fragetext = "Erste";
    l.Aktuelle().Antworten = "+ a";
    l.Aktuelle().Bild = farbig(Qt::red);
    l.Aktuelle().Bildantworten[0] = {false, farbig(Qt::blue)};
    // Duplizieren inserts the copy after the current question and selects it (index 1). The copy
    // gets the prefix "KOPIE von " and takes over the answers, the picture and the flag and
    // picture of each picture answer.
    l.Duplizieren();
    ASSERT_EQ(l.Anzahl(), 2);
    EXPECT_EQ(l.Auswahl(), 1);
    EXPECT_EQ(l.Aktuelle().Fragetext, "KOPIE von Erste");
    EXPECT_EQ(l.Aktuelle().Antworten, "+ a");
    EXPECT_EQ(l.Aktuelle().Bild, l.Fragen()[0].Bild);
    EXPECT_FALSE(l.Aktuelle().Bildantworten[0].Zutreffend);
    EXPECT_EQ(l.Aktuelle().Bildantworten[0].Bild, l.Fragen()[0].Bildantworten[0].Bild);

    // The list entries are numbered by position, whatever the question texts say.
    l.NeueFrage();
    l.Aktuelle().Fragetext = "Dritte";
    EXPECT_EQ(l.Eintraege(), (QStringList{"Frage 1", "Frage 2", "Frage 3"}));

    // up and down move the question; nothing happens at the ends
    l.NachUnten();
    // "Dritte" is already last, so moving it down keeps the selection at 2. Two moves up bring it
    // to 0, and the order becomes Dritte, Erste, KOPIE von Erste.
    EXPECT_EQ(l.Auswahl(), 2);
    l.NachOben();
    l.NachOben();
    EXPECT_EQ(l.Auswahl(), 0);
    l.NachOben();
    EXPECT_EQ(l.Auswahl(), 0);
    EXPECT_EQ(l.Fragen()[0].Fragetext, "Dritte");
    EXPECT_EQ(l.Fragen()[1].Fragetext, "Erste");

    // "Löschen": No keeps, Yes removes and keeps the position
    l.Waehlen(1);
    // The queued answer replies to the confirmation question. Loeschen returns whether it removed
    // anything, and every question asked is recorded, which is why the same text appears twice.
    m.AntwortVormerken(Antwort::Nein);
    EXPECT_FALSE(l.Loeschen(m));
    EXPECT_EQ(l.Anzahl(), 3);
    m.AntwortVormerken(Antwort::Ja);
    EXPECT_TRUE(l.Loeschen(m));
    EXPECT_EQ(m.Texte(), (QStringList{"Die aktuelle Frage Nr. 2 löschen?", "Die aktuelle Frage Nr. 2 löschen?"}));
    EXPECT_EQ(l.Anzahl(), 2);
    // Removing position 1 of three keeps the selection at 1, which now holds the former third
    // question.
    EXPECT_EQ(l.Auswahl(), 1);
    EXPECT_EQ(l.Aktuelle().Fragetext, "KOPIE von Erste");
    // the last one deleted: the last remaining is selected
    m.AntwortVormerken(Antwort::Ja);
    // Removing index 1 of two removes the last question, so the selection falls back to 0.
    l.Loeschen(m);
    EXPECT_EQ(l.Auswahl(), 0);
    // the only one deleted: a new one takes its place
    m.AntwortVormerken(Antwort::Ja);
    l.Loeschen(m);
    ASSERT_EQ(l.Anzahl(), 1);
    EXPECT_TRUE(l.Aktuelle().Fragetext.isEmpty());

    l.NeueFrage();
    // Clears the recorded texts so that only the two "Alle Fragen löschen?" questions are compared
    // below.
    m.Leeren();
    m.AntwortVormerken(Antwort::Nein);
    EXPECT_FALSE(l.AllesLoeschen(m));
    EXPECT_EQ(l.Anzahl(), 2);
    m.AntwortVormerken(Antwort::Ja);
    EXPECT_TRUE(l.AllesLoeschen(m));
    // Deleting everything leaves one fresh question, never an empty list.
    EXPECT_EQ(l.Anzahl(), 1);
    EXPECT_EQ(m.Texte(), (QStringList{"Alle Fragen löschen?", "Alle Fragen löschen?"}));
}

TEST(Fragenmodell, HoechstensZwoelfBildantworten)
{
    SkriptMeldungen m;
    MCFragenliste l;
    // A new list already holds one picture answer. The loop adds kMaxAntworten − 1 more, and the
    // checks expect the count 12 with the newest answer selected at index 11.
    for (int i = 2; i <= kMaxAntworten; ++i)
        ASSERT_TRUE(l.NeueBildantwort(m));
    EXPECT_TRUE(m.Texte().isEmpty());
    EXPECT_EQ(l.Aktuelle().BildantwortAnz, 12);
    EXPECT_EQ(l.BildAuswahl(), 11);
    // The thirteenth answer is refused with a message, and the count stays 12.
    EXPECT_FALSE(l.NeueBildantwort(m));
    EXPECT_EQ(m.Texte(), QStringList{"Es sind maximal 12 Antwortbilder pro Frage möglich."});
    EXPECT_EQ(l.Aktuelle().BildantwortAnz, 12);
}

TEST(Fragenmodell, BildantwortenListe)
{
    SkriptMeldungen m;
    MCFragenliste l;
    const QImage rot = farbig(Qt::red), gruen = farbig(Qt::green), blau = farbig(Qt::blue);
    // BildantwortSetzen puts the picture into the selected slot. Each NeueBildantwort selects the
    // new slot, and BildantwortZutreffend(false) marks it "-".
    ASSERT_TRUE(l.BildantwortSetzen(rot, m));
    l.NeueBildantwort(m);
    l.BildantwortSetzen(gruen, m);
    l.BildantwortZutreffend(false);
    l.NeueBildantwort(m);
    l.BildantwortSetzen(blau, m);
    EXPECT_EQ(l.BildantwortEintraege(), (QStringList{"+ Bild 1", "- Bild 2", "+ Bild 3"}));

    // up swaps flag and picture with the neighbour
    l.BildWaehlen(1);
    l.BildantwortNachOben();
    EXPECT_EQ(l.BildAuswahl(), 0);
    EXPECT_EQ(l.BildantwortEintraege(), (QStringList{"- Bild 1", "+ Bild 2", "+ Bild 3"}));
    EXPECT_EQ(l.Aktuelle().Bildantworten[0].Bild, gruen);
    // The answer is already at the top, so the move does nothing and the selection stays 0.
    l.BildantwortNachOben();
    EXPECT_EQ(l.BildAuswahl(), 0);

    // delete: the later ones move up, the last slot is emptied
    m.AntwortVormerken(Antwort::Ja);
    // Deleting index 0, which holds green after the swap, shifts red and blue up and leaves slot 2
    // without a picture.
    EXPECT_TRUE(l.BildantwortLoeschen(m));
    EXPECT_EQ(m.Texte(), QStringList{"Die aktuelle Bild-Antwort Nr. 1 löschen?"});
    EXPECT_EQ(l.Aktuelle().BildantwortAnz, 2);
    EXPECT_EQ(l.Aktuelle().Bildantworten[0].Bild, rot);
    EXPECT_EQ(l.Aktuelle().Bildantworten[1].Bild, blau);
    EXPECT_TRUE(l.Aktuelle().Bildantworten[2].Bild.isNull());
    // the last one: the selection goes to the new last
    l.BildWaehlen(1);
    m.AntwortVormerken(Antwort::Ja);
    l.BildantwortLoeschen(m);
    EXPECT_EQ(l.BildAuswahl(), 0);
    // none left: one empty answer is added
    m.AntwortVormerken(Antwort::Ja);
    l.BildantwortLoeschen(m);
    EXPECT_EQ(l.Aktuelle().BildantwortAnz, 1);
    EXPECT_TRUE(l.Aktuelle().Bildantworten[0].Bild.isNull());
    EXPECT_TRUE(l.Aktuelle().Bildantworten[0].Zutreffend);

    // inserting without a selected answer asks for one
    m.Leeren();
    // -1 stands for no selected picture answer.
    l.BildWaehlen(-1);
    EXPECT_FALSE(l.BildantwortSetzen(rot, m));
    EXPECT_EQ(m.Texte(), QStringList{"Bitte zunächst die gewünschte Antwortbild-Nummer in der Liste markieren oder "
                                     "mittels \"Neue Antwort\" neu erstellen."});
}

// The stored form: Typ 20/21, FrageNummer, MCInfoLinkData, positions -1, the
// six-field comma text; the objects of the old pages go, others stay.
TEST(Fragenmodell, GespeicherteFormUndZurueck)
{
    Dokument dok;
    NeuesDokument(dok);
    dok.Kopf.DokTyp = dokMultipleChoice;
    // Four objects: the info point stays, while the old question, the navigation button and the
    // answer belong to the question pages. One kept object plus three written questions gives the
    // count 4.
    ObjektHinzufuegen(dok, objInfopunkt, ebeneInfopunkte, "bleibt", 0, 0, 0.5, 0.5, -1);
    ObjektHinzufuegen(dok, objMCFrage, ebeneTexteUndBilder, "\"alt\"", 0, 0, -1, -1, 1);
    ObjektHinzufuegen(dok, objNavVor, ebeneInfopunkte, "", 0, 1, 0.1, 0.9, -1);
    ObjektHinzufuegen(dok, objMCAntwort, ebeneTexteUndBilder, "a", 0, 0, 0.1, 0.3, 1);

    MCFrage eins;
    // The texts contain commas, quotes and CR LF, so the quoting of the comma text has to hold
    // them.
    eins.Fragetext = "Hund, Katze \"und\" Maus?";
    eins.Antworten = "Hund\n- \"Fisch\", klein";
    eins.Infotext = "Säugetiere, alle\r\nzwei Zeilen";
    eins.Linkdatei = "https://example.org/a,b";
    eins.Infotitel = "Mehr, bitte";
    eins.InfoLink = {0x00FF00, 0x0000FF, 0x123456, 0x654321, 40, 70};
    eins.Bild = farbig(Qt::yellow, 30, 20);
    MCFrage zwei;
    zwei.Antwortart = mcBildantworten;
    zwei.BildantwortAnz = 2;
    zwei.Bildantworten[0] = {false, farbig(Qt::red)};
    zwei.Bildantworten[1] = {true, farbig(Qt::blue)};
    MCFrage drei; // no answer at all

    MCFragenSchreiben(dok, {eins, zwei, drei});
    ASSERT_EQ(dok.Objekte.size(), 4u);
    EXPECT_EQ(dok.Objekte[0].Cap, "bleibt");
    // eins has a question picture and is stored as objMCFrageBild. zwei and drei have none and are
    // stored as objMCFrage, numbered 1 to 3 in order.
    const int typen[] = {objMCFrageBild, objMCFrage, objMCFrage};
    for (int k = 0; k < 3; ++k) {
        const ObjDataTyp &o = dok.Objekte[size_t(k + 1)];
        SCOPED_TRACE(k);
        EXPECT_EQ(o.Typ, typen[k]);
        EXPECT_EQ(o.FrageNummer, k + 1);
        EXPECT_EQ(o.Ebene, ebeneTexteUndBilder);
        EXPECT_EQ(o.Sline, 0);
        EXPECT_EQ(o.Fsize, 0);
        EXPECT_EQ(o.KAusr, 0);
        EXPECT_EQ(o.TAusr, 0);
        EXPECT_EQ(o.Sx, -1.0);
        EXPECT_EQ(o.Sy, -1.0);
        EXPECT_EQ(o.Kx, -1.0);
        EXPECT_EQ(o.Ky, -1.0);
        EXPECT_FALSE(o.Generiert);
        EXPECT_EQ(KommatextLesen(o.Cap).size(), 6);
    }
    EXPECT_EQ(dok.Objekte[1].MCInfoLinkData, eins.InfoLink);
    EXPECT_EQ(dok.Objekte[2].Untertyp, mcBildantworten);
    EXPECT_EQ(dok.Objekte[2].AntwortAnz, 2);
    // drei had no answers, so the placeholder is stored.
    EXPECT_EQ(KommatextLesen(dok.Objekte[3].Cap).value(mcFeldAntworten), "+ Antwort");

    // through the file and back into the editor
    const Dokument gelesen = UeberDieDatei(dok);
    // Reading back normalises the answers, so "Hund" gains "+ ". The link title that was never set
    // comes back as the default "Link".
    const std::vector<MCFrage> zurueck = MCFragenLesen(gelesen);
    ASSERT_EQ(zurueck.size(), 3u);
    EXPECT_EQ(zurueck[0].Fragetext, eins.Fragetext);
    EXPECT_EQ(zurueck[0].Antworten, "+ Hund\r\n- \"Fisch\", klein");
    EXPECT_EQ(zurueck[0].Infotext, eins.Infotext);
    EXPECT_EQ(zurueck[0].Linkdatei, eins.Linkdatei);
    EXPECT_EQ(zurueck[0].Infotitel, "Mehr, bitte");
    EXPECT_EQ(zurueck[0].Linktitel, "Link");
    EXPECT_EQ(zurueck[0].InfoLink, eins.InfoLink);
    EXPECT_EQ(zurueck[0].Bild.size(), QSize(30, 20));
    // The question picture keeps its 30 by 20 size and its colour through the file.
    EXPECT_EQ(zurueck[0].Bild.pixelColor(5, 5), QColor(Qt::yellow));
    EXPECT_EQ(zurueck[1].Antwortart, mcBildantworten);
    EXPECT_EQ(zurueck[1].BildantwortAnz, 2);
    EXPECT_FALSE(zurueck[1].Bildantworten[0].Zutreffend);
    EXPECT_TRUE(zurueck[1].Bildantworten[1].Zutreffend);
    EXPECT_EQ(zurueck[1].Bildantworten[0].Bild.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(zurueck[1].Bildantworten[1].Bild.pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(zurueck[2].Antworten, "+ Antwort");

    // writing what was read gives the same objects
    Dokument nochmal = gelesen;
    MCFragenSchreiben(nochmal, zurueck);
    // Writing the read questions again gives identical captions, so the stored form stays the same
    // on a second round.
    ASSERT_EQ(nochmal.Objekte.size(), gelesen.Objekte.size());
    for (size_t i = 0; i < nochmal.Objekte.size(); ++i)
        EXPECT_EQ(nochmal.Objekte[i].Cap, gelesen.Objekte[i].Cap) << i;
}

TEST(Fragenmodell, FrageNurMitTextLiestInfoUndLink)
{
    Dokument dok;
    NeuesDokument(dok);
    // The first caption has one quoted field with a comma inside. The second has two fields, so
    // the fields that are missing must fall back to empty texts and default titles.
    ObjektHinzufuegen(dok, objMCFrage, ebeneTexteUndBilder, "\"Nur die Frage, sonst nichts\"", 0, 0, -1, -1, 1);
    ObjektHinzufuegen(dok, objMCFrage, ebeneTexteUndBilder, "Zweite,\"+ a\"", 0, 0, -1, -1, 2);
    const std::vector<MCFrage> f = MCFragenLesen(dok);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].Fragetext, "Nur die Frage, sonst nichts");
    EXPECT_TRUE(f[0].Antworten.isEmpty());
    EXPECT_TRUE(f[0].Infotext.isEmpty());
    EXPECT_TRUE(f[0].Linkdatei.isEmpty());
    EXPECT_EQ(f[0].Infotitel, "Info");
    EXPECT_EQ(f[0].Linktitel, "Link");
    EXPECT_EQ(f[1].Antworten, "+ a");
    EXPECT_EQ(f[1].Infotitel, "Info");
    EXPECT_EQ(f[1].BildantwortAnz, 1) << "the editor always shows one picture answer";
}

TEST(Fragenmodell, EinzelfragenSeite)
{
    Dokument dok;
    NeuesDokument(dok);
    dok.Kopf.DokTyp = dokEinzelfragen;
    dok.Kopf.fragentext = "Alt // A";
    ObjektHinzufuegen(dok, objFrageText, ebeneTexteUndBilder, "Alt", 5, 1, 0.1, 0.2, 1);
    ObjektHinzufuegen(dok, objNavVor, ebeneInfopunkte, "", 0, 1, 0.1, 0.9, -1);
    ObjektHinzufuegen(dok, objFixesBild, ebeneTexteUndBilder, "bleibt", 0, 0, 0.5, 0.5, -1);
    // EinzelfragenAus hands over the header's question text unchanged.
    EinzelfragenWerte w = EinzelfragenAus(dok.Kopf);
    EXPECT_EQ(w.Text, "Alt // A");
    w.Text = "Eins // 1\nZwei // 2";
    w.KnopfHintergrund = 0x00FF00;
    w.Raender = {0.1, 0.2, 0.1, 0.2};
    const Dokument neu = EinzelfragenSeite(dok, w);
    // Saving turns the line breaks into CR LF. The button background and the margins go into the
    // header, and the question text object and the navigation button are removed.
    EXPECT_EQ(neu.Kopf.fragentext, "Eins // 1\r\nZwei // 2");
    EXPECT_EQ(neu.Kopf.FragBtnHtgdCol, 0x00FF00);
    EXPECT_EQ(neu.Kopf.EinrueckRand, w.Raender);
    ASSERT_EQ(neu.Objekte.size(), 1u) << "the old question pages go, the layout makes them anew";
    EXPECT_EQ(neu.Objekte[0].Cap, "bleibt");
}

TEST(Fragenmodell, TextdateiLesen)
{
    QTemporaryDir ordner;
    SkriptMeldungen m;
    const QString pfad = ordner.filePath("fragen.txt");
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The bytes 0xFC and 0xDF are read as Windows-1252 and come back as ü and ß, while the CR
        // LF is kept.
        f.write("Gr\xfc\xdf Gott? // ja\r\n"); // Windows-1252
    }
    EXPECT_EQ(TextdateiLesen(pfad, m).value_or(QString()), QString::fromUtf8("Grüß Gott? // ja\r\n"));
    // A missing file gives an empty result, and the message names only the file name, not the
    // whole path.
    EXPECT_FALSE(TextdateiLesen(ordner.filePath("fehlt.txt"), m));
    EXPECT_EQ(m.Texte(), QStringList{"Die Datei \"fehlt.txt\" konnte nicht gelesen werden."});
}

// The exchange's windows against a scripted server with data: the selection
// dialog (tree, filters, list, details, preview, management), the upload
// dialog's confirmations and missing items, the category dialogs with their
// local refusals, registration, and the update notice.
// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of every window.

#include "Skriptserver.h"

#include "exchange/TTauschWarten.h"
#include "exchange/TTauschboerseAuswahlForm.h"
#include "exchange/TTauschboerseEditKategForm.h"
#include "exchange/TTauschboerseHochladenForm.h"
#include "exchange/TTauschboerseNeueKategForm.h"
#include "exchange/TTauschboerseZugangForm.h"
#include "exchange/TUpdateVorhandenForm.h"
#ifdef KALUMO_TAUSCHSERVER
#include "server/Serverprozess.h"
#endif

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace kalumo;
using kalumo::test::EmpfangeneAnfrage;
using kalumo::test::SkriptAntwort;
using kalumo::test::Skriptserver;

namespace {

// Writes a picture of the widget into the folder named by KALUMO_BILDSCHIRMFOTOS under the given
// file name; when the variable is unset or empty nothing is grabbed, so normal runs pay nothing
// for it.
void foto(QWidget &w, const char *name)
{
    const QString ordner = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (!ordner.isEmpty())
        w.grab().save(QDir(ordner).filePath(QString::fromLatin1(name)));
}

// Draws a 320×220 picture with a circle and a caption and encodes it as PNG in memory. The same
// bytes serve as the scripted server's preview reply and, decoded again, as the preview handed to
// the upload dialog.
QByteArray vorschauPng()
{
    QImage b(320, 220, QImage::Format_RGB32);
    b.fill(QColor(250, 250, 240));
    QPainter p(&b);
    p.setBrush(QColor(70, 130, 200));
    p.drawEllipse(QPoint(160, 110), 70, 70);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 190, 320, 30), Qt::AlignCenter, QStringLiteral("Bruchrechnen mit Pizzen"));
    p.end();
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    b.save(&puffer, "PNG");
    return png;
}

// Answers each request by its "aktion" field; anything not listed, such as deleting, creating or
// registering, just gets "ok". In the category rows the third field is the parent id, -1 for top
// level, and the tree label's count in brackets adds up the fourth field over a category and
// everything below it: Mathematik 1+2+1 = 4, Deutsch 0+3+0 = 3. The info reply echoes the
// requested kalid but always carries the same title, so every clicked document shows the
// Pizzabrüche details.
SkriptAntwort boerse(const EmpfangeneAnfrage &a)
{
    const QByteArray aktion = a.Wert("aktion");
    if (aktion == "getkateg")
        return SkriptAntwort::Text("ok\n"
                                   "1\tMathematik\t-1\t1\t1\n"
                                   "2\tBruchrechnen\t1\t2\t3\n"
                                   "3\tGeometrie\t1\t1\t0\n"
                                   "4\tDeutsch\t-1\t0\t0\n"
                                   "5\tRechtschreibung\t4\t3\t0\n"
                                   "6\tLeer\t4\t0\t3\n");
    if (aktion == "getkalliste")
        return SkriptAntwort::Text("ok\n11\tPizzabrüche\t1\n12\tBrüche kürzen\t1\n13\tDreiecke\t0\n14\tKreise\t0\n");
    if (aktion == "getkalinfo")
        return SkriptAntwort::Text("ok\n" + a.Wert("kalid")
                                   + "\tPizzabrüche\tBrüche an Pizzastücken erkennen\\nmit Lückentext.\tFrau Adler\t"
                                     "pizzabrueche.kal\t1572864\t13.12.2026 14:05\t2\t5,6\t1,2\t1\n");
    if (aktion == "getkalvorschaubild")
        return SkriptAntwort::Text(vorschauPng());
    return SkriptAntwort::Text("ok");
}

// Members are built in declaration order, so the server must come first to hand its address to the
// transport, and meldungen must come before client, which keeps a reference to it.
struct Aufbau
{
    Aufbau()
        : server(boerse),
          transport(TauschVerbindungsOptionen{server.Adresse(), {}, 5000, kTauschAntwortgrenze}),
          client(transport, meldungen, TauschZugang{QStringLiteral("KALUMO-LX-1"), QStringLiteral("SCHULE"), {}})
    {
    }
    Skriptserver server;
    QtTauschTransport transport;
    SkriptMeldungen meldungen;
    TauschClient client;

    // Lists the "aktion" of every request from index ab on; taking the request count just before a
    // step and passing it here isolates the requests that step caused.
    QList<QByteArray> aktionen(size_t ab) const
    {
        QList<QByteArray> l;
        for (size_t i = ab; i < server.Anfragen().size(); ++i)
            l << server.Anfragen()[i].Wert("aktion");
        return l;
    }
};

// Walks the whole tree depth first and returns the first item whose label starts with the prefix,
// or nullptr. A prefix is needed because labels carry marks and counts, e.g. "Mathematik (*) (4)".
QTreeWidgetItem *eintrag(QTreeWidget *baum, const QString &anfang)
{
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
        if ((*it)->text(0).startsWith(anfang))
            return *it;
    return nullptr;
}

} // namespace

TEST(Tauschfenster, AuswahlZeigtBaumListeDetailsUndVorschau)
{
    Aufbau t;
    TTauschboerseAuswahlForm f(t.client, t.meldungen);
    f.Oeffnen();
    f.show();
    QTreeWidget *baum = f.KategorienBaum();
    ASSERT_NE(eintrag(baum, "Mathematik (*) (4)"), nullptr);
    EXPECT_EQ(baum->topLevelItemCount(), 2);
    // Deutsch comes first although Mathematik is the first row of the reply.
    EXPECT_EQ(baum->topLevelItem(0)->text(0), QStringLiteral("Deutsch (3)"));
    EXPECT_EQ(f.DokumenteLabel()->text(), QStringLiteral("Verfügbare &Dokumente:"));
    EXPECT_FALSE(f.KategBearbeitenKnopf()->isEnabled());

    const size_t vorher = t.server.Anfragen().size();
    // Choosing a category lists the documents of it and of all its descendants: Mathematik (1)
    // asks for "1,2,3".
    baum->setCurrentItem(eintrag(baum, "Mathematik"));
    EXPECT_EQ(t.aktionen(vorher), QList<QByteArray>{"getkalliste"});
    EXPECT_EQ(t.server.Anfragen().back().Wert("kategliste"), "1,2,3");
    EXPECT_EQ(f.DokumentListe()->count(), 4);
    // Row 0 is document 12, not the first row of the reply (11); the download below relies on
    // this.
    EXPECT_EQ(f.DokumentListe()->item(0)->text(), QStringLiteral("Brüche kürzen (*)"));
    EXPECT_EQ(f.DokumenteLabel()->text(), QStringLiteral("Verfügbare &Dokumente (4):"));
    EXPECT_TRUE(f.KategBearbeitenKnopf()->isEnabled());
    EXPECT_EQ(f.VorschauBild()->text(), QStringLiteral("Kein Dokument ausgewählt."));

    // the filters send the number of the chosen entry
    f.KlassenFilter()->setCurrentIndex(5);
    // Index 5 sends "5" and index 4 sends "4", so the entry's position is what goes to the server.
    EXPECT_EQ(t.server.Anfragen().back().Wert("klasse"), "5");
    f.SchulartFilter()->setCurrentIndex(4);
    EXPECT_EQ(t.server.Anfragen().back().Wert("schulart"), "4");

    QListWidget *liste = f.DokumentListe();
    // A click on a document loads its details and then its preview, so the preview request is the
    // last one.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(1)).center());
    EXPECT_EQ(t.server.Anfragen().back().Wert("aktion"), "getkalvorschaubild");
    EXPECT_TRUE(f.DetailsFeld()->toPlainText().startsWith(QStringLiteral("Titel:\nPizzabrüche (*)\n\nBeschreibung:\n"
                                                                          "Brüche an Pizzastücken erkennen\nmit Lückentext.")));
    // 1572864 bytes / 1048576 = 1.5, shown with a decimal comma.
    EXPECT_EQ(f.GroesseLabel()->text(), QStringLiteral("1,5 MB"));
    ASSERT_FALSE(f.VorschauBild()->pixmap().isNull());
    EXPECT_TRUE(f.AendernKnopf()->isEnabled());
    EXPECT_TRUE(f.LoeschenKnopf()->isEnabled());
    EXPECT_FALSE(f.Verwaltung());
    foto(f, "tausch_auswahl.png");
    f.Verwalten();
    EXPECT_TRUE(f.Verwaltung());
    EXPECT_TRUE(f.AendernKnopf()->isVisible());
    foto(f, "tausch_auswahl_verwalten.png");

    // deleting asks first; No sends nothing
    const size_t vorLoeschen = t.server.Anfragen().size();
    // No answer is queued yet, so the question is not answered with Yes and nothing is sent; once
    // Yes is queued, the delete is followed by a reload of the categories.
    f.DokumentLoeschenKlick();
    EXPECT_EQ(t.meldungen.Texte().last(),
              QStringLiteral("Möchten Sie das ausgewählte Dokument mit dem Titel \"Pizzabrüche\" wirklich löschen?"));
    EXPECT_EQ(t.server.Anfragen().size(), vorLoeschen);
    t.meldungen.AntwortVormerken(Antwort::Ja);
    f.DokumentLoeschenKlick();
    EXPECT_EQ(t.aktionen(vorLoeschen).value(0), "kalloeschen");
    EXPECT_EQ(t.aktionen(vorLoeschen).value(1), "getkateg");

    // downloading ends the dialog with the chosen document, after the save question
    f.show();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(0)).center());
    bool gefragt = false;
    // The hook decides whether the current document may be left; refusing keeps the dialog open,
    // allowing accepts it with the document from row 0, id 12.
    f.DokumentVerlassenErlaubt = [&] {
        gefragt = true;
        return false;
    };
    f.Herunterladen();
    EXPECT_TRUE(gefragt);
    EXPECT_TRUE(f.isVisible());
    f.DokumentVerlassenErlaubt = [] { return true; };
    f.Herunterladen();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.AktDok().Id, 12);
}

TEST(Tauschfenster, HochladenBrauchtAlleBestaetigungenUndMeldetWasFehlt)
{
    Aufbau t;
    TauschKategorienBaum baum;
    // Loads the category tree from the scripted server through the client, as the dialog only
    // displays it.
    ASSERT_EQ(t.client.KategorienLaden(baum), TauschStatus::Ok);
    TTauschboerseHochladenForm f(t.meldungen);
    QImage vorschau = QImage::fromData(vorschauPng(), "PNG");
    TauschDokAngaben werte;
    werte.Titel = QStringLiteral("Pizzabrüche");
    f.Fuellen(baum, vorschau, false, werte, true);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Dokument zur Internet-Tauschbörse hochladen"));
    EXPECT_EQ(f.OkKnopf()->text(), QStringLiteral("Dokument hochladen"));
    // The OK button stays disabled until all three confirmations are checked; two of them are not
    // enough.
    EXPECT_FALSE(f.OkKnopf()->isEnabled());
    f.RechteCheck()->setChecked(true);
    f.FreistellungCheck()->setChecked(true);
    EXPECT_FALSE(f.OkKnopf()->isEnabled());
    f.AgbCheck()->setChecked(true);
    EXPECT_TRUE(f.OkKnopf()->isEnabled());

    f.TitelFeld()->clear();
    // With an empty title and nothing chosen, one message lists every missing item on its own line
    // and the dialog stays open.
    f.OkKnopf()->click();
    EXPECT_EQ(t.meldungen.Texte().last(),
              QStringLiteral("Geben Sie einen Titel für das Dokument ein.\nWählen Sie ein Fach/Kategorie aus.\n"
                             "Wählen Sie mindestens eine Klassenstufe aus.\nWählen Sie mindestens eine Schulart aus."));
    EXPECT_TRUE(f.isVisible());

    f.TitelFeld()->setText(QStringLiteral("Pizzabrüche"));
    f.AutorFeld()->setText(QStringLiteral("Frau Adler"));
    f.KategorienBaum()->setCurrentItem(eintrag(f.KategorienBaum(), "Bruchrechnen"));
    // Rows 4 and 5 give "5,6", so row i stands for class i+1; Schularten row 0 gives "1".
    // Bruchrechnen yields category 2.
    f.KlassenListe()->item(4)->setSelected(true);
    f.KlassenListe()->item(5)->setSelected(true);
    f.SchulartenListe()->item(0)->setSelected(true);
    f.BeschreibungFeld()->setPlainText(QStringLiteral("Brüche an Pizzastücken erkennen."));
    foto(f, "tausch_hochladen.png");
    f.OkKnopf()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const TauschDokAngaben a = f.Angaben();
    EXPECT_EQ(a.Kategorie, 2);
    EXPECT_EQ(a.Klassen, QStringLiteral("5,6"));
    EXPECT_EQ(a.Schularten, QStringLiteral("1"));

    // change mode: caption, button and the document's values selected; the
    // upload's confirmations are not asked again
    const TauschDokAngaben alt{12, QStringLiteral("Brüche kürzen"), QStringLiteral("Herr B"), QStringLiteral("Text"), 3,
                               QStringLiteral("7,9"), QStringLiteral("2,4")};
    f.Fuellen(baum, vorschau, true, alt, false);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Angaben zum Dokument ändern"));
    EXPECT_EQ(f.OkKnopf()->text(), QStringLiteral("Angaben speichern"));
    // In change mode the confirmations are hidden and not required, so OK is enabled at once.
    EXPECT_TRUE(f.BestaetigungenGruppe()->isHidden());
    EXPECT_TRUE(f.OkKnopf()->isEnabled());
    foto(f, "tausch_angaben_aendern.png");
    // and an upload asks them again
    f.Fuellen(baum, vorschau, false, werte, false);
    EXPECT_FALSE(f.BestaetigungenGruppe()->isHidden());
    EXPECT_FALSE(f.AgbCheck()->isChecked());
    EXPECT_FALSE(f.OkKnopf()->isEnabled());
    // Filling in change mode again replaces the earlier selection instead of adding to it: the
    // values read back are exactly those of alt, not mixed with "5,6" or "1".
    f.Fuellen(baum, vorschau, true, alt, false);
    EXPECT_EQ(f.Angaben().Klassen, QStringLiteral("7,9"));
    EXPECT_EQ(f.Angaben().Schularten, QStringLiteral("2,4"));
    EXPECT_EQ(f.Angaben().Kategorie, 3);
    EXPECT_EQ(f.Angaben().Id, 12);
}

TEST(Tauschfenster, KategoriedialogeLehnenOrtsabhaengigAbUndBleibenOffen)
{
    Aufbau t;
    TauschKategorienBaum baum;
    ASSERT_EQ(t.client.KategorienLaden(baum), TauschStatus::Ok);

    // The form gets no message sink of its own, yet its refusal appears in t.meldungen, the sink
    // the client was built with.
    TTauschboerseNeueKategForm neu(t.client);
    neu.Fuellen(baum);
    neu.show();
    EXPECT_EQ(neu.OberkategorieListe()->itemText(0), QStringLiteral("(Hauptkategorie)"));
    EXPECT_EQ(neu.OberkategorieListe()->currentIndex(), 0);
    // Entry 1 is Deutsch; its children follow with a "- " prefix, Leer before Rechtschreibung.
    EXPECT_EQ(neu.OberkategorieListe()->itemText(2), QStringLiteral("- Leer (*) (0)"));
    // Entries carry the category id as item data, so findData(4) picks Deutsch.
    neu.OberkategorieListe()->setCurrentIndex(neu.OberkategorieListe()->findData(4));
    size_t vorher = t.server.Anfragen().size();
    // An empty name is refused before any request; the count of requests stays the same.
    neu.OkKnopf()->click();
    EXPECT_EQ(t.meldungen.Texte().last(), QStringLiteral("Name der neuen Kategorie fehlt."));
    EXPECT_EQ(t.server.Anfragen().size(), vorher);
    neu.NameFeld()->setText(QStringLiteral("Gedichte"));
    foto(neu, "tausch_neue_kategorie.png");
    neu.OkKnopf()->click();
    EXPECT_EQ(neu.result(), QDialog::Accepted);
    EXPECT_EQ(t.server.Anfragen().back().Wert("kategname"), "Gedichte");
    EXPECT_EQ(t.server.Anfragen().back().Wert("oberkateg"), "4");

    TTauschboerseEditKategForm edit(t.client, t.meldungen);
    // Mathematik is top level, so its parent list stands on "(Hauptkategorie)" and renaming is the
    // preselected action.
    edit.Fuellen(baum, 1);
    edit.show();
    EXPECT_EQ(edit.KategorieText()->text(), QStringLiteral("Kategorie \"Mathematik (*) (4)\""));
    EXPECT_EQ(edit.NameFeld()->text(), QStringLiteral("Mathematik"));
    EXPECT_EQ(edit.OberkategorieListe()->currentIndex(), 0);   // "(Hauptkategorie)" first and chosen
    EXPECT_TRUE(edit.UmbenennenWahl()->isChecked());
    EXPECT_EQ(edit.OkKnopf()->text(), QStringLiteral("Kategorie umbenennen"));
    foto(edit, "tausch_kategorie_bearbeiten.png");
    // choosing a parent selects moving; the own grandchild is refused without a request
    edit.OberkategorieListe()->setCurrentIndex(edit.OberkategorieListe()->findData(2));
    // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the test
    // emits it to reach the code that switches to moving.
    emit edit.OberkategorieListe()->activated(edit.OberkategorieListe()->currentIndex());
    EXPECT_TRUE(edit.VerschiebenWahl()->isChecked());
    EXPECT_EQ(edit.OkKnopf()->text(), QStringLiteral("Kategorie verschieben"));
    vorher = t.server.Anfragen().size();
    // Bruchrechnen (2) lies below Mathematik (1), so the move is refused locally: the message is
    // shown, no request leaves, the dialog stays open.
    edit.OkKnopf()->click();
    EXPECT_EQ(t.meldungen.Texte().last(), QString::fromUtf8(tauschtext::InSichSelbst));
    EXPECT_EQ(t.server.Anfragen().size(), vorher);
    EXPECT_TRUE(edit.isVisible());
    // deleting a category that is not empty: refused, nothing asked
    edit.LoeschenWahl()->setChecked(true);
    EXPECT_EQ(edit.OkKnopf()->text(), QStringLiteral("Kategorie löschen"));
    // Mathematik holds documents and subcategories, so deletion is refused before any question.
    edit.OkKnopf()->click();
    EXPECT_EQ(t.meldungen.Texte().last(), QString::fromUtf8(tauschtext::NichtLeer));
    EXPECT_EQ(t.server.Anfragen().size(), vorher);
    // an empty one asks, and Yes sends
    edit.Fuellen(baum, 6);
    edit.LoeschenWahl()->setChecked(true);
    t.meldungen.AntwortVormerken(Antwort::Ja);
    edit.OkKnopf()->click();
    EXPECT_EQ(t.meldungen.Texte().last(), QStringLiteral("Möchten Sie die Kategorie \"Leer (*) (0)\" wirklich löschen?"));
    EXPECT_EQ(t.server.Anfragen().back().Wert("aktion"), "kategloeschen");
    EXPECT_EQ(edit.result(), QDialog::Accepted);
}

TEST(Tauschfenster, ZugangNurMitAgbUndAllenAngaben)
{
    Aufbau t;
    TTauschboerseZugangForm f(t.client, t.meldungen);
    std::vector<TauschZugangsdaten> gespeichert;
    // Collects what the dialog hands over for storing, to check both that something is stored and
    // what.
    f.Speichern = [&](const TauschZugangsdaten &d) { gespeichert.push_back(d); };
    f.Fuellen({QString(), QString(), QStringLiteral("schule"), QStringLiteral("geheim")}, true);
    f.show();
    // The access code "schule" is shown as "SCHULE".
    EXPECT_EQ(f.ZugangscodeFeld()->text(), QStringLiteral("SCHULE"));
    EXPECT_EQ(f.KennwortFeld()->echoMode(), QLineEdit::Password);
    f.AnzeigenCheck()->setChecked(true);
    EXPECT_EQ(f.KennwortFeld()->echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(f.OkKnopf()->isEnabled());
    f.AgbCheck()->setChecked(true);
    EXPECT_TRUE(f.OkKnopf()->isEnabled());
    // Missing name and e-mail give one error listing both, with nothing stored and nothing sent.
    f.OkKnopf()->click();
    EXPECT_EQ(t.meldungen.Gezeigt().back().Art, MeldungArt::Fehler);
    EXPECT_EQ(t.meldungen.Texte().last(), QStringLiteral("Name fehlt.\nE-Mail-Adresse fehlt."));
    EXPECT_TRUE(gespeichert.empty());
    EXPECT_TRUE(t.server.Anfragen().empty());

    f.NameFeld()->setText(QStringLiteral("  Frau Adler "));
    f.EmailFeld()->setText(QStringLiteral("adler@schule.example"));
    foto(f, "tausch_zugang.png");
    f.OkKnopf()->click();
    ASSERT_EQ(gespeichert.size(), 1u);
    // Surrounding spaces of the name are removed before storing.
    EXPECT_EQ(gespeichert[0].Name, QStringLiteral("Frau Adler"));
    ASSERT_EQ(t.server.Anfragen().size(), 1u);   // no standard endpoint configured: sent once
    // Access code and password go out joined by "#".
    EXPECT_EQ(t.server.Anfragen()[0].Wert("zugangscode"), "SCHULE#geheim");
    EXPECT_EQ(t.meldungen.Texte().last(), QString::fromUtf8(tauschtext::ZugangEingerichtet));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // every opening starts with the terms unchecked
    f.Fuellen({}, false);
    EXPECT_FALSE(f.AgbCheck()->isChecked());
    // isVisibleTo checks the link relative to the dialog, which is already closed after
    // acceptance, so plain isVisible would be false regardless.
    EXPECT_FALSE(f.AgbLink()->isVisibleTo(&f));
}

#ifdef KALUMO_TAUSCHSERVER
// The dialog against the real server: a password changes only with the
// stored one; when the server refuses, the teacher reads why and the new
// password is stored nowhere.
TEST(Tauschfenster, KennwortwechselImZugangsdialogAmEchtenServer)
{
    // The server keeps its data in a temporary folder that goes away with the test; port 0 means
    // it did not start.
    QTemporaryDir ordner;
    tausch::test::Serverprozess server({QStringLiteral("--daten"), ordner.path()}, QStringLiteral("SCHULE"));
    ASSERT_NE(server.Port(), 0);
    QtTauschTransport transport(TauschVerbindungsOptionen{QStringLiteral("http://127.0.0.1:%1/").arg(server.Port()), {},
                                                          20000, kTauschAntwortgrenze});
    SkriptMeldungen meldungen;
    TauschClient client(transport, meldungen, TauschZugang{QStringLiteral("KALUMO-LX-7"), QStringLiteral("SCHULE"), {}});
    TTauschboerseZugangForm f(client, meldungen);
    std::vector<TauschZugangsdaten> gespeichert;
    f.Speichern = [&](const TauschZugangsdaten &d) { gespeichert.push_back(d); };
    // Fills the dialog with the stored password bisher and types neu over it. The result is reset
    // to Rejected first so that an Accepted left from an earlier round cannot pass for a success.
    const auto einrichten = [&](const QString &bisher, const QString &neu) {
        f.Fuellen({QStringLiteral("Frau Adler"), QStringLiteral("adler@schule.example"), QStringLiteral("SCHULE"), bisher},
                  false);
        f.KennwortFeld()->setText(neu);
        f.AgbCheck()->setChecked(true);
        f.setResult(QDialog::Rejected);
        f.OkKnopf()->click();
        return f.result() == QDialog::Accepted;
    };
    // an own category shows which password the server takes
    const auto darfAnlegen = [&](const QString &kennwort, const QString &name) {
        SkriptMeldungen still;
        TauschClient c(transport, still, TauschZugang{QStringLiteral("KALUMO-LX-7"), QStringLiteral("SCHULE"), kennwort});
        return c.KategorieAnlegen(name, -1) == TauschStatus::Ok;
    };

    ASSERT_TRUE(einrichten({}, QStringLiteral("alt")));
    EXPECT_EQ(gespeichert.back().Kennwort, QStringLiteral("alt"));
    // Changing from alt to neu stores neu and updates the client's own access as well; afterwards
    // the server takes neu and refuses alt.
    ASSERT_TRUE(einrichten(QStringLiteral("alt"), QStringLiteral("neu")));
    EXPECT_EQ(gespeichert.back().Kennwort, QStringLiteral("neu"));
    EXPECT_EQ(client.Zugang().Kennwort, QStringLiteral("neu"));
    EXPECT_TRUE(darfAnlegen(QStringLiteral("neu"), QStringLiteral("Erdkunde")));
    EXPECT_FALSE(darfAnlegen(QStringLiteral("alt"), QStringLiteral("Physik")));

    // stored elsewhere with a wrong old password: refused, said, nothing stored
    const size_t vorher = gespeichert.size();
    // A wrong old password: the dialog is not accepted, and the error text carries the server's
    // reason after the fixed heading.
    EXPECT_FALSE(einrichten(QStringLiteral("vergessen"), QStringLiteral("ganz neu")));
    EXPECT_EQ(meldungen.Gezeigt().back().Art, MeldungArt::Fehler);
    EXPECT_TRUE(meldungen.Texte().last().startsWith(QString::fromUtf8(tauschtext::KennwortNichtGeaendert)))
        << qPrintable(meldungen.Texte().last());
    EXPECT_TRUE(meldungen.Texte().last().contains(QStringLiteral("Das bisherige Kennwort stimmt nicht")));
    // Only entries stored during this round are checked, and none may hold the refused password.
    for (size_t i = vorher; i < gespeichert.size(); ++i)
        EXPECT_NE(gespeichert[i].Kennwort, QStringLiteral("ganz neu"));
    EXPECT_NE(client.Zugang().Kennwort, QStringLiteral("ganz neu"));
    EXPECT_FALSE(darfAnlegen(QStringLiteral("ganz neu"), QStringLiteral("Musik")));
    // The same name fails with the refused password and then succeeds with neu, so the failed
    // attempt created nothing.
    EXPECT_TRUE(darfAnlegen(QStringLiteral("neu"), QStringLiteral("Musik")));
}
#endif

TEST(Tauschfenster, WartefensterBrichtAbUndUpdatehinweis)
{
    // a server that never answers: "Abbrechen" ends the transfer at once, silently
    Skriptserver stumm([](const EmpfangeneAnfrage &) { return SkriptAntwort::Nie(); });
    QtTauschTransport tr(TauschVerbindungsOptionen{stumm.Adresse(), {}, 20000, kTauschAntwortgrenze});
    // The waiting window is tied to the transport and shows while a request is under way.
    TTauschWarten warten(tr);
    SkriptMeldungen m;
    TauschClient c(tr, m, {});
    bool sichtbar = false;
    // KategorienLaden blocks, so this timer fires only while it waits for the silent server; it
    // records the window as visible and presses cancel.
    QTimer::singleShot(200, [&] {
        sichtbar = warten.isVisible();
        foto(warten, "tausch_warten.png");
        warten.AbbrechenKnopf()->click();
    });
    QElapsedTimer uhr;
    uhr.start();
    TauschKategorienBaum baum;
    EXPECT_EQ(c.KategorienLaden(baum), TauschStatus::Uebertragungsfehler);
    // Well below the 20000 given to the transport, so the cancel, not the limit, ended the
    // request; the transfer error comes with no message.
    EXPECT_LT(uhr.elapsed(), 5000);
    EXPECT_TRUE(sichtbar);
    EXPECT_FALSE(warten.isVisible());
    EXPECT_TRUE(m.Gezeigt().empty());

    TUpdateVorhandenForm u;
    int geoeffnet = 0;
    u.InformationenOeffnen = [&] { ++geoeffnet; };
    // Fuellen(true) starts with the check box ticked; the information button runs the hook once
    // per click.
    u.Fuellen(true);
    u.show();
    EXPECT_TRUE(u.PruefenCheck()->isChecked());
    foto(u, "update_vorhanden.png");
    u.InformationenKnopf()->click();
    EXPECT_EQ(geoeffnet, 1);
    // Ausfuehren blocks in its own loop, so a zero timer queues the untick and close to run inside
    // it; with the box unticked the result is expected false.
    QTimer::singleShot(0, [&] {
        u.PruefenCheck()->setChecked(false);
        u.SchliessenKnopf()->click();
    });
    EXPECT_FALSE(u.Ausfuehren(true));
}

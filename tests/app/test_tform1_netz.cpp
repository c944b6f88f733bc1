// The network exercise through the main window: a teacher window and a
// pupil window in one process, meeting in a temporary folder through
// message files. F9 with the "Netzwerk-" settings dialog, the control
// display, F8 with the join dialog, the run on the pupil's panel, its abort
// reported to the teacher, the end from the menu.
//
// Pupils in a browser: F9 with "Teilnahme auch im Browser", the window with
// the address, its QR code and the join code, a pupil over a real WebSocket
// in the control display and the network best list, a port that is taken.
//
// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of the control display, the
// pupil's window and the browser window for a look by eye.

#include "app/Netzsteuerung.h"
#include "app/TForm1.h"
#include "exercise/TBestListForm.h"
#include "exercise/TUebOptBasisForm.h"
#include "network/Browseranbindung.h"
#include "network/TBrowserzugangForm.h"
#include "network/TMasterProtForm.h"
#include "network/TNetzUebungTnStartForm.h"
#include "platform/Dateidialoge.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Meldungen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#ifdef KALUMO_BROWSER
#include <QTcpServer>
#include <QWebSocket>
#endif

#include <gtest/gtest.h>

using namespace kalumo;

namespace {

struct Fenster
{
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    EinstellungsspeicherImSpeicher speicher;
    TForm1 form;

    explicit Fenster(const QString &kom)
    {
        form.MeldungenSetzen(&meldungen);
        form.DateidialogeSetzen(&dialoge);
        form.EinstellungsspeicherSetzen(&speicher);
        form.ZentraleKonfigurationSetzen(QString());
        form.show();
        form.ErsteAktivierungAusfuehren();
        form.Einstellungen().Ordner.NetzKom = kom + QLatin1Char('/');
        form.Einstellungen().NetzKomKanal = QStringLiteral("FENSTER");
        form.Einstellungen().NetzKomVerfahren = netzVerfahrenOrdner;
    }
};

template <class F>
bool Warten(F bedingung, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!bedingung()) {
        if (t.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void Foto(QWidget &w, const char *name)
{
    const QString ordner = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (!ordner.isEmpty())
        w.grab().save(ordner + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
}

} // namespace

TEST(TForm1Netz, LehrerUndSchuelerFenster)
{
    QTemporaryDir kom;
    Fenster lehrer(kom.path());
    Fenster schueler(kom.path());
    ASSERT_TRUE(lehrer.form.Programmzustand().DokumentOeffnen(QStringLiteral(KALUMO_BEISPIELE_ORDNER "/Blütenpflanze.kal")));
    for (const char *name : {"NetzUebungInitiieren1", "NetzUebungBeenden1", "Kontrollanzeige1", "NetzUebungTeilnehmen1",
                             "BestenlisteNetz1", "NetzKommunikation1"})
        EXPECT_TRUE(lehrer.form.Aktion(QString::fromLatin1(name))->isEnabled()) << name;

    // F9: the settings dialog with "Netzwerk-" before its caption, "Übung starten"
    QString titel;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<TUebOptBasisForm *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        titel = d->windowTitle();
        d->StartenKnopf()->click();
    });
    lehrer.form.Aktion(QStringLiteral("NetzUebungInitiieren1"))->trigger();
    EXPECT_TRUE(titel.startsWith("Netzwerk-")) << titel.toStdString();
    EXPECT_EQ(lehrer.form.Programmzustand().UebArt(), uebNetzInitiiert);
    TMasterProtForm *anzeige = lehrer.form.Kontrollanzeige();
    EXPECT_TRUE(anzeige->isVisible());
    EXPECT_EQ(anzeige->windowTitle(), "Netzwerk-Übung - Kontrollanzeige - Status: aktiv");
    // the teacher computer joins no exercise and starts none of its own
    lehrer.meldungen.Leeren();
    lehrer.form.Aktion(QStringLiteral("NetzUebungTeilnehmen1"))->trigger();
    lehrer.form.Aktion(QStringLiteral("NetzKommunikation1"))->trigger();
    EXPECT_EQ(lehrer.meldungen.Texte().size(), 2);

    // F8 on the pupil's computer: the join dialog waits for the exercise, then "Teilnehmen"
    bool verfuegbarGesehen = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<TNetzUebungTnStartForm *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->NameFeld()->setText(QStringLiteral("Anna"));
        verfuegbarGesehen = Warten([d] { return d->TeilnehmenKnopf()->isEnabled(); });
        Foto(*d, "fenster_beitritt");
        d->TeilnehmenKnopf()->click();
    });
    schueler.form.Aktion(QStringLiteral("NetzUebungTeilnehmen1"))->trigger();
    EXPECT_TRUE(verfuegbarGesehen);
    ASSERT_EQ(schueler.form.Ansichtsmodus(), modusUebung) << schueler.meldungen.Texte().join('\n').toStdString();
    EXPECT_EQ(schueler.form.Programmzustand().UebArt(), uebNetzTeilnahme);
    Foto(schueler.form, "fenster_teilnehmer");

    // the row appears at the teacher's
    ASSERT_TRUE(Warten([&] { return lehrer.form.Programmzustand().Netz().Lehrer().Teilnehmerzahl() == 1; }));
    EXPECT_EQ(anzeige->Tabelle()->item(0, 2)->text(), "Anna");

    // the pupil aborts: "abgebr." at the teacher's, the pupil sees the start page
    schueler.meldungen.AntwortVormerken(Antwort::Ja);
    schueler.form.UebungAbbrechen1Click();
    ASSERT_TRUE(Warten([&] { return !schueler.form.Programmzustand().DokumentOffen(); }));
    EXPECT_EQ(schueler.form.Ansichtsmodus(), modusLernansicht);
    ASSERT_TRUE(Warten([&] { return anzeige->Tabelle()->item(0, 3)->text() == "abgebr."; }));
    Foto(*anzeige, "fenster_kontrollanzeige");

    // the end from the menu, confirmed
    lehrer.meldungen.AntwortVormerken(Antwort::Ja);
    lehrer.form.Aktion(QStringLiteral("NetzUebungBeenden1"))->trigger();
    EXPECT_EQ(lehrer.form.Programmzustand().UebArt(), uebIndividual);
    EXPECT_FALSE(lehrer.form.Programmzustand().Netz().LehrerAktiv());
}

#ifdef KALUMO_BROWSER

namespace {

// F9 with "Teilnahme auch im Browser" on the port given; the pupils' page
// starts with the exercise.
void BrowserUebungStarten(Fenster &lehrer, quint16 port)
{
    lehrer.form.Einstellungen().NetzKomBrowserport = port;
    bool sichtbar = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<TUebOptBasisForm *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        sichtbar = d->BrowserCheck()->isVisible();
        d->BrowserCheck()->setChecked(true);
        d->StartenKnopf()->click();
    });
    lehrer.form.Aktion(QStringLiteral("NetzUebungInitiieren1"))->trigger();
    EXPECT_TRUE(sichtbar);
    EXPECT_TRUE(lehrer.form.Einstellungen().NetzBrowser);
}

// A port nobody listens on now.
quint16 FreierPort()
{
    QTcpServer s;
    s.listen(QHostAddress::Any, 0);
    return s.serverPort();
}

// A pupil's browser: one WebSocket, the frames it received.
struct Seite
{
    QWebSocket ws;
    std::vector<QJsonObject> empfangen;

    Seite(quint16 port)
    {
        QObject::connect(&ws, &QWebSocket::textMessageReceived,
                         [this](const QString &t) { empfangen.push_back(QJsonDocument::fromJson(t.toUtf8()).object()); });
        ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
        Warten([this] { return ws.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    // Sends a frame and waits for the view that answers it; frames go no
    // faster than the teacher allows (10 a second after a burst).
    QJsonObject senden(const QJsonObject &o)
    {
        QElapsedTimer t;
        t.start();
        const size_t vorher = empfangen.size();
        ws.sendTextMessage(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
        Warten([&] { return Ansichten(vorher) > 0; }, 5000);
        Warten([&] { return t.elapsed() >= 110; }, 1000);
        return Letzte();
    }
    int Ansichten(size_t ab) const
    {
        int n = 0;
        for (size_t i = ab; i < empfangen.size(); ++i)
            n += empfangen[i].value("typ") == "ansicht";
        return n;
    }
    QJsonObject Letzte(const char *typ = "ansicht") const
    {
        for (auto it = empfangen.rbegin(); it != empfangen.rend(); ++it)
            if (it->value("typ") == typ)
                return *it;
        return {};
    }
    // The first card on the open fields in turn, until it is taken.
    QJsonObject Ablegen(int versuch)
    {
        const QJsonObject a = Letzte();
        QStringList offen;
        for (const QJsonValue f : a.value("felder").toArray())
            if (f.toObject().value("zustand") == "offen")
                offen << f.toObject().value("id").toString();
        return senden({{"typ", "ablegen"},
                       {"karte", a.value("elemente").toArray()[0].toObject().value("id")},
                       {"feld", offen[versuch % offen.size()]}});
    }
};

} // namespace

TEST(TForm1Netz, SchuelerImBrowser)
{
    QTemporaryDir kom;
    Fenster lehrer(kom.path());
    ASSERT_TRUE(lehrer.form.Programmzustand().DokumentOeffnen(QStringLiteral(KALUMO_BEISPIELE_ORDNER "/Blütenpflanze.kal")));
    const quint16 port = FreierPort();
    BrowserUebungStarten(lehrer, port);
    Netzsteuerung &netz = lehrer.form.Programmzustand().Netz();
    ASSERT_TRUE(netz.Browser()) << lehrer.meldungen.Texte().join('\n').toStdString();
    const QString code = netz.Browser()->Teilnahme().Code();

    // the window the class sees: the address with the code, its QR code, the code
    TBrowserzugangForm *zugang = lehrer.form.findChild<TBrowserzugangForm *>();
    ASSERT_TRUE(zugang);
    EXPECT_TRUE(zugang->isVisible());
    const QString link = zugang->AdresseFeld()->text();
    EXPECT_TRUE(link.startsWith("http://")) << link.toStdString();
    EXPECT_TRUE(link.endsWith(QStringLiteral(":%1/#%2").arg(port).arg(code))) << link.toStdString();
    EXPECT_EQ(zugang->CodeFeld()->text(), code);
    EXPECT_EQ(zugang->QrFeld()->Matrix().Module, QrErzeugen(link.toUtf8()).Module);
    // from the back of the room: at least 8 pixels per module at the window's size
    EXPECT_GE(zugang->QrFeld()->ModulPixel(), 8);
    Foto(*zugang, "fenster_browserzugang");
    TMasterProtForm *anzeige = lehrer.form.Kontrollanzeige();
    EXPECT_TRUE(anzeige->BrowserKnopf()->isVisible());
    zugang->hide();
    anzeige->BrowserKnopf()->click();
    EXPECT_TRUE(zugang->isVisible());

    // a pupil joins with the code as typed (small letters, a hyphen)
    Seite lena(port);
    ASSERT_EQ(lena.ws.state(), QAbstractSocket::ConnectedState);
    const QString getippt = code.left(3).toLower() + QLatin1Char('-') + code.mid(3);
    lena.senden({{"typ", "beitreten"}, {"name", "Lena"}, {"code", getippt}});
    const QString token = lena.Letzte("willkommen").value("token").toString();
    ASSERT_FALSE(token.isEmpty());
    QTableWidget *tabelle = anzeige->Tabelle();
    ASSERT_TRUE(Warten([&] { return netz.Lehrer().Teilnehmerzahl() == 1 && tabelle->item(0, spRechner); }, 5000));
    EXPECT_EQ(tabelle->item(0, spRechner)->text(), "Browser");
    EXPECT_TRUE(tabelle->item(0, spRechner)->toolTip().contains("127.0.0.1")) << tabelle->item(0, spRechner)->toolTip().toStdString();
    EXPECT_EQ(tabelle->item(0, spTeilnehmer)->text(), "Lena");

    // a card dropped: the row shows the page's figures
    const QJsonObject nachher = lena.Ablegen(0);
    const QJsonObject stand = nachher.value("stand").toObject();
    EXPECT_EQ(tabelle->item(0, spRichtig)->text(), stand.value("richtig").toString());
    EXPECT_EQ(tabelle->item(0, spFalsch)->text(), stand.value("falsch").toString());
    EXPECT_EQ(tabelle->item(0, spStatus)->text(), "aktiv");

    // the connection drops: "getrennt"; back with the token: as before
    lena.ws.close();
    ASSERT_TRUE(Warten([&] { return tabelle->item(0, spStatus)->text() == "getrennt"; }, 5000));
    Foto(*anzeige, "fenster_kontrollanzeige_getrennt");
    Seite zurueck(port);
    const QJsonObject wieder = zurueck.senden({{"typ", "wiederkehren"}, {"token", token}});
    EXPECT_EQ(wieder.value("stand").toObject(), stand);
    ASSERT_TRUE(Warten([&] { return tabelle->item(0, spStatus)->text() == "aktiv"; }, 5000));

    // to the end: the row's figures are the result's, the best list holds the pupil
    for (int i = 0, versuch = 1; i < 60 && !zurueck.Letzte().contains("ende"); ++i)
        versuch = zurueck.Ablegen(versuch).value("rueckmeldung").toObject().value("richtig").toBool() ? 0 : versuch + 1;
    const QJsonObject ende = zurueck.Letzte().value("ende").toObject();
    ASSERT_FALSE(ende.isEmpty());
    ASSERT_TRUE(Warten([&] { return tabelle->item(0, spStatus)->text() == "fertig"; }, 5000));
    EXPECT_EQ(tabelle->item(0, spRichtig)->text(), ende.value("richtig").toString());
    EXPECT_EQ(tabelle->item(0, spFalsch)->text(), ende.value("falsch").toString());
    EXPECT_EQ(tabelle->item(0, spNote)->text(), QString::number(ende.value("note").toInt()));
    Foto(*anzeige, "fenster_kontrollanzeige_browser");
    anzeige->StatusAktualisieren();
    EXPECT_TRUE(anzeige->Statuszeile()->text().startsWith("Meldungen: ")) << anzeige->Statuszeile()->text().toStdString();
    EXPECT_EQ(netz.Lehrer().Bestenlisteneintraege(), 1);
    bool gefunden = false;
    QString leistungInDerListe;
    QTimer::singleShot(0, [&] {
        auto *liste = qobject_cast<TBestListForm *>(QApplication::activeModalWidget());
        ASSERT_TRUE(liste);
        QTableWidget *t = liste->Tabelle();
        for (int z = 0; z < t->rowCount(); ++z)
            for (int sp = 0; sp < t->columnCount(); ++sp)
                if (t->item(z, sp) && t->item(z, sp)->text() == "Lena") {
                    gefunden = true;
                    for (int l = 0; l < t->columnCount(); ++l)
                        if (t->horizontalHeaderItem(l) && t->horizontalHeaderItem(l)->text() == "Leistung" && t->item(z, l))
                            leistungInDerListe = t->item(z, l)->text();
                }
        Foto(*liste, "fenster_bestenliste_browser");
        liste->reject();
    });
    lehrer.form.BestenlisteNetz1Click();
    EXPECT_TRUE(gefunden);
    // the list's performance is the row's
    EXPECT_EQ(leistungInDerListe, tabelle->item(0, spLeistung)->text());

    // the teacher closes registration: a browser join is refused and counted
    anzeige->AnmeldungCheck()->click();
    Seite spaet(port);
    const size_t vorher = spaet.empfangen.size();
    spaet.ws.sendTextMessage(QStringLiteral("{\"typ\":\"beitreten\",\"name\":\"Max\",\"code\":\"%1\"}").arg(code));
    ASSERT_TRUE(Warten([&] { return spaet.empfangen.size() > vorher; }, 5000));
    EXPECT_EQ(spaet.Letzte("abgelehnt").value("grund"), "anmeldung");
    EXPECT_EQ(netz.Lehrer().Teilnehmerzahl(), 1);
    anzeige->StatusAktualisieren();
    EXPECT_TRUE(anzeige->Statuszeile()->toolTip().contains("Anmeldung nicht zugelassen"));

    lehrer.meldungen.AntwortVormerken(Antwort::Ja);
    lehrer.form.Aktion(QStringLiteral("NetzUebungBeenden1"))->trigger();
    EXPECT_FALSE(netz.LehrerAktiv());
}

TEST(TForm1Netz, BrowserportBelegt)
{
    QTemporaryDir kom;
    Fenster lehrer(kom.path());
    ASSERT_TRUE(lehrer.form.Programmzustand().DokumentOeffnen(QStringLiteral(KALUMO_BEISPIELE_ORDNER "/Blütenpflanze.kal")));
    QTcpServer belegt;
    ASSERT_TRUE(belegt.listen(QHostAddress::Any, 0));
    lehrer.meldungen.Leeren();
    BrowserUebungStarten(lehrer, belegt.serverPort());
    // told clearly; the exercise goes on for the participant computers
    const QString texte = lehrer.meldungen.Texte().join('\n');
    EXPECT_TRUE(texte.contains(QString::number(belegt.serverPort()))) << texte.toStdString();
    EXPECT_TRUE(texte.contains("läuft für die Teilnehmer an Rechnern")) << texte.toStdString();
    Netzsteuerung &netz = lehrer.form.Programmzustand().Netz();
    EXPECT_TRUE(netz.LehrerAktiv());
    EXPECT_EQ(lehrer.form.Programmzustand().UebArt(), uebNetzInitiiert);
    EXPECT_FALSE(netz.Browser());
    EXPECT_TRUE(lehrer.form.Kontrollanzeige()->isVisible());
    EXPECT_FALSE(lehrer.form.Kontrollanzeige()->BrowserKnopf()->isVisible());
    EXPECT_FALSE(lehrer.form.BrowserzugangZeigen());
}

#endif

// The windows of the network exercise: the control display with its two
// pages and buttons, the join dialog with its poll, the communication
// settings dialog.

#include "network/TKommVerzForm.h"
#include "network/TMasterProtForm.h"
#include "network/TNetzUebungTnStartForm.h"

#include "document/DokumentDateien.h"
#include "peripheral/Rtf.h"
#include "platform/Windows1252.h"
#include "testhilfen/QtAusgabe.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace kalumo;

namespace {

// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps pictures of the windows for a look by eye.
void Foto(QWidget &w, const char *name)
{
    const QString ordner = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (!ordner.isEmpty())
        w.grab().save(ordner + "/" + name + ".png");
}

// Returns a pause that ignores its argument and returns at once, so teacher code that waits goes
// on without delay in these tests.
Pause KeinePause()
{
    return [](int) {};
}

// Builds a 30-character participant identifier: 29 'K' followed by the letter 'A' + i. For
// example, K(0) ends in 'A' and K(4) ends in 'E', so indices 0 to 25 each give a different
// identifier.
QString K(int i)
{
    return QString(29, QLatin1Char('K')) + QChar(u'A' + i);
}

// Builds the text of one participant action over four queries, deriving the counts from richtig
// and fehlversuche. For example, richtig 3 and fehlversuche 1 give StartZeit "08:15:03", 1 open
// position, Uhr "00:30", Erfolgsquote 0.75, Gesamtleistung 0.75 and Note 2.
QString Aktion(const QString &kennung, int objekt, int abgedeckt, int fehlversuche, int richtig, int ende = 0)
{
    TnAktionWerte w;
    w.TeilnehmerKennung = kennung;
    w.Objekt = objekt;
    w.Abgedeckt = abgedeckt;
    w.Fehlversuche = fehlversuche;
    w.EndeGrund = ende;
    // Only one digit fits this pattern; the callers pass richtig from 1 to 4.
    w.StartZeit = QStringLiteral("08:15:0%1").arg(richtig);
    w.AnzAbfragen = 4;
    w.Richtig = richtig;
    w.Falsch = fehlversuche;
    w.OffenePositionen = 4 - richtig;
    // Padded to two digits: richtig 1 gives "00:10", richtig 4 gives "00:40".
    w.Uhr = QStringLiteral("00:%1").arg(10 * richtig, 2, 10, QLatin1Char('0'));
    // Every caller passes richtig of at least 1, so the divisor is never zero.
    w.Erfolgsquote = richtig / double(richtig + fehlversuche);
    w.Gesamtleistung = richtig / 4.0;
    w.Note = 5 - richtig;
    return NachrichtText(TnAktionZeilen(w));
}

// Builds a one-page document titled "Blütenpflanze" with a white 8x6 base image and four labelled
// query objects, "Teil 1" to "Teil 4", at x 0, 0.2, 0.4 and 0.6. The four objects give the control
// display four query columns and the solutions list its "1 - Teil 1" line.
Dokument Seite()
{
    Dokument d;
    d.Kopf.titel = QStringLiteral("Blütenpflanze");
    d.Basisbild = QImage(8, 6, QImage::Format_RGBA8888);
    d.Basisbild.fill(Qt::white);
    for (int i = 0; i < 4; ++i)
        ObjektHinzufuegen(d, objAbfrageBeschriftung, ebeneTexteUndBilder, QStringLiteral("Teil %1").arg(i + 1), 0, 0,
                          0.2 * i, 0.5, -1);
    // The display numbers 1 to 4 are set on the four objects just added; the last column header
    // shows "4".
    for (int i = 0; i < 4; ++i)
        d.Objekte[size_t(i)].AnzeigeNummer = i + 1;
    return d;
}

NetzLehrerStart Start(const QString &ordner)
{
    NetzKomTyp kom;
    kom.Ordner = ordner;
    // The channel comes from the process id modulo 100000, so tests run in separate processes
    // mostly use separate channels in the shared temporary folder.
    kom.Kanal = QStringLiteral("F%1").arg(QCoreApplication::applicationPid() % 100000);
    kom.Verfahren = netzVerfahrenOrdner;
    NetzUebEinstTyp e;
    // The computer-info lines are handed in as text, and the lambda trims each value read from
    // them.
    return NetzLehrerStartAufbauen(Seite(), kom, QStringLiteral("LEHRER-PC"), e, 4,
                                   {QStringLiteral("Rechnername:\tLEHRER-PC"), QString()},
                                   [](const QString &s) { return s.trimmed(); });
}

} // namespace

TEST(TMasterProtForm, ZeilenLiveBeideSeitenUndKnoepfe)
{
    QTemporaryDir dir;
    SkriptMeldungen m;
    SkriptDateidialoge dialoge;
    EinfacheDokumentDienste dienste(m);
    NetzLehrer lehrer(m, KeinePause());
    // Uses the folder method; if setup fails, the collected messages are printed with the failure.
    ASSERT_TRUE(lehrer.Initiieren(Start(dir.path() + "/"), Seite(), dienste)) << m.Texte().join('\n').toStdString();
    TMasterProtForm form(lehrer, m, dialoge);
    // These count callback calls, so the test can check that each fires exactly once and only when
    // it should.
    int bestenliste = 0, beendet = 0;
    form.BestenlisteZeigen = [&] { ++bestenliste; };
    form.NachDemBeenden = [&] { ++beendet; };
    form.Zeigen();
    EXPECT_EQ(form.windowTitle(), "Netzwerk-Übung - Kontrollanzeige - Status: aktiv");
    QTableWidget *t = form.Tabelle();
    EXPECT_EQ(t->columnCount(), kNetzFesteSpalten + 4);
    EXPECT_EQ(t->horizontalHeaderItem(spNote)->text(), "Note");
    EXPECT_EQ(t->horizontalHeaderItem(kNetzFesteSpalten + 3)->text(), "4");
    // the given widths at least, wider where a text needs it
    EXPECT_GE(t->columnWidth(spRechner), 60);
    EXPECT_GE(t->columnWidth(kNetzFesteSpalten), 25);
    EXPECT_EQ(t->rowCount(), 1);   // one empty row before anyone joined
    EXPECT_TRUE(form.AnmeldungCheck()->isChecked());

    // the rows follow the messages as they arrive
    const char *namen[] = {"Anna", "Ben", "Cem", "Dora", "Emil"};
    // Five participants over three computers, with computer i % 3 + 1: Anna and Dora on PC-1, Ben
    // and Emil on PC-2, Cem on PC-3.
    for (int i = 0; i < 5; ++i)
        lehrer.NachrichtEmpfangen(QStringLiteral("PC-%1").arg(i % 3 + 1),
                                  NachrichtText(TnInitZeilen({K(i), QString::fromUtf8(namen[i]), "08:15:00", QString()})), "u");
    // Participant i sends i % 4 + 1 actions; odd a marks a failed try, even a a solved one. This
    // gives 1+2+3+4+1 = 11 actions, which with the 5 joins and the finish below makes the 17
    // accepted messages.
    for (int i = 0; i < 5; ++i)
        for (int a = 0; a <= i % 4; ++a)
            lehrer.NachrichtEmpfangen(QStringLiteral("PC-%1").arg(i % 3 + 1),
                                      Aktion(K(i), a, a % 2 ? abgFehlversuch : abgGeloest, a % 2, a + 1), "u");
    // Ben (K(1)) joined from PC-2, so his abort is accepted and row 1 shows "abgebr.".
    lehrer.NachrichtEmpfangen("PC-2", NachrichtText(TnFertigZeilen({K(1), endeAbgebrochen, "00:40", QString()})), "u");
    ASSERT_EQ(t->rowCount(), 5);
    // Each grid cell must equal the model cell; a missing item counts as empty text.
    for (int z = 0; z < 5; ++z)
        for (int s = 0; s < t->columnCount(); ++s)
            EXPECT_EQ(t->item(z, s) ? t->item(z, s)->text() : QString(), lehrer.Kontrolle().Zelle(z, s)) << z << s;
    EXPECT_EQ(t->item(1, spStatus)->text(), "abgebr.");
    for (int s = 0; s < t->columnCount(); ++s)
        for (int z = 0; z < 5; ++z)
            EXPECT_LE(t->fontMetrics().horizontalAdvance(t->item(z, s)->text()), t->columnWidth(s)) << z << s;
    // Dora's second action (a = 1) is odd, so it is a failed try and shows "f".
    EXPECT_EQ(t->item(3, kNetzFesteSpalten + 1)->text(), "f");
    EXPECT_EQ(t->item(0, spRechner)->textAlignment() & Qt::AlignRight, 0);
    EXPECT_NE(t->item(0, spQuote)->textAlignment() & Qt::AlignRight, 0);
    Foto(form, "kontrollanzeige_teilnehmer");

    // participant page: copy and save the tab-separated text
    form.ZwischenablageClick();
    EXPECT_EQ(QApplication::clipboard()->text(), lehrer.Kontrolle().Text());
    // The scripted file dialog answers with a queued path; the saved text is read back as
    // Windows-1252.
    dialoge.Antworten.push_back(dir.filePath("tn.txt"));
    form.SpeichernClick();
    EXPECT_EQ(dialoge.LetzterTitel, "Teilnehmerprotokoll in Datei speichern");
    QFile tn(dir.filePath("tn.txt"));
    ASSERT_TRUE(tn.open(QIODevice::ReadOnly));
    EXPECT_EQ(AusWindows1252(tn.readAll()), lehrer.Kontrolle().Text());

    // information page: the solutions, a comment, rich text out
    form.InformationKnopf()->click();
    ASSERT_EQ(form.AktuelleSeite(), TMasterProtForm::Seite::Information);
    EXPECT_TRUE(form.Information()->toPlainText().contains("Lösungen"));
    EXPECT_TRUE(form.Information()->toPlainText().contains("1 - Teil 1"));
    // Three comment dialogs in turn: a padded text, a blank one and a cancelled one. Only the
    // first reaches the protocol, trimmed and under one "<tit>Kommentar" title line.
    form.KommentardialogSetzen([](QWidget *) { return std::optional<QString>(QStringLiteral("  Gut gemacht. ")); });
    form.KommentarClick();
    form.KommentardialogSetzen([](QWidget *) { return std::optional<QString>(QStringLiteral("   ")); });
    form.KommentarClick();
    form.KommentardialogSetzen([](QWidget *) { return std::optional<QString>(); });
    form.KommentarClick();
    EXPECT_TRUE(lehrer.Protokoll().endsWith("\r\n<tit>Kommentar\r\nGut gemacht.")) << lehrer.Protokoll().toStdString();
    EXPECT_EQ(lehrer.Protokoll().count("<tit>Kommentar"), 1);
    EXPECT_TRUE(form.Information()->toPlainText().contains("Gut gemacht."));
    Foto(form, "kontrollanzeige_information");
    // closed and shown again (Alt+F9): the buttons say which page shows, and
    // a button checked otherwise than by a click turns the page too
    form.hide();
    form.Zeigen();
    EXPECT_TRUE(form.InformationKnopf()->isChecked());
    EXPECT_FALSE(form.TeilnehmerKnopf()->isChecked());
    form.TeilnehmerKnopf()->setChecked(true);
    EXPECT_EQ(form.AktuelleSeite(), TMasterProtForm::Seite::Teilnehmer);
    EXPECT_FALSE(form.InformationKnopf()->isChecked());
    form.InformationKnopf()->click();
    ASSERT_EQ(form.AktuelleSeite(), TMasterProtForm::Seite::Information);
    // On the information page the clipboard gets HTML as well as plain text.
    form.ZwischenablageClick();
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasHtml());
    EXPECT_TRUE(QApplication::clipboard()->text().contains("Gut gemacht."));
    dialoge.Antworten.push_back(dir.filePath("info.rtf"));
    form.SpeichernClick();
    EXPECT_EQ(dialoge.LetzterTitel, "Übungsinformation in Datei speichern");
    QFile rtf(dir.filePath("info.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    // The saved RTF must read back into protocol text that still holds the comment.
    const std::optional<QString> zurueck = ProtokollAusRtf(rtf.readAll());
    ASSERT_TRUE(zurueck);
    EXPECT_TRUE(zurueck->contains("Gut gemacht."));

    // printing each page, with its job title
    QStringList auftraege;
    // Each page is printed once through a scripted target that records the job title and returns a
    // PDF writer. A file over 500 bytes shows that something was drawn, and the titles come in the
    // loop's order.
    for (const auto seite : {TMasterProtForm::Seite::Information, TMasterProtForm::Seite::Teilnehmer}) {
        const QString pdf = dir.filePath(QStringLiteral("druck%1.pdf").arg(int(seite)));
        // The lambda captures pdf by reference; that is fine only because DruckenClick runs within
        // the same iteration.
        form.DruckzielSetzen([&](QWidget *, const QString &auftrag) -> std::unique_ptr<QPagedPaintDevice> {
            auftraege << auftrag;
            return std::make_unique<QPdfWriter>(pdf);
        });
        form.SeiteZeigen(seite);
        form.DruckenClick();
        EXPECT_GT(QFileInfo(pdf).size(), 500) << pdf.toStdString();
    }
    EXPECT_EQ(auftraege, (QStringList{"Netzwerk-Übung", "Teilnehmerprotokoll"}));
    // No message box was shown during any of the steps above.
    EXPECT_TRUE(m.Texte().isEmpty()) << m.Texte().join('\n').toStdString();

    // registration closed and opened through the marker file; while it is
    // closed a join is ignored, and the status line under the grid says why
    const NetzPfade p = lehrer.Pfade();
    form.StatusAktualisieren();   // its clock does it twice a second
    // 17 accepted, as counted above.
    EXPECT_EQ(form.Statuszeile()->text(), "Meldungen: 17 angenommen, 0 ignoriert");
    EXPECT_TRUE(form.Statuszeile()->toolTip().isEmpty());
    // Unchecking deletes the marker file that lets participants join.
    form.AnmeldungCheck()->click();
    EXPECT_FALSE(form.AnmeldungCheck()->isChecked());
    EXPECT_FALSE(NetzMarkeVorhanden(p));
    // Three late joins from PC-9 are ignored because registration is closed.
    for (int i = 5; i < 8; ++i)
        lehrer.NachrichtEmpfangen("PC-9", NachrichtText(TnInitZeilen({K(i), "Spät", "08:20:00", QString()})), "u");
    // Emil (K(4)) joined from PC-2 (4 % 3 + 1), so the same identifier from PC-1 is ignored. That
    // makes 4 ignored in all, and the 3 closed-registration refusals are the most common reason.
    lehrer.NachrichtEmpfangen("PC-1", Aktion(K(4), 0, abgGeloest, 0, 1), "u");   // PC-2's row, from PC-1
    EXPECT_EQ(t->rowCount(), 5);
    form.StatusAktualisieren();
    EXPECT_EQ(form.Statuszeile()->text(),
              "Meldungen: 17 angenommen, 4 ignoriert (häufigster Grund: Anmeldung nicht zugelassen)");
    EXPECT_EQ(form.Statuszeile()->toolTip(),
              "Ignorierte Meldungen:\nAnmeldung nicht zugelassen: 3\nMeldung von einem anderen Rechner: 1");
    // Checking again recreates the marker, so K(5) can now join as a sixth row.
    form.AnmeldungCheck()->click();
    EXPECT_TRUE(NetzMarkeVorhanden(p));
    lehrer.NachrichtEmpfangen("PC-9", NachrichtText(TnInitZeilen({K(5), "Spät", "08:20:00", QString()})), "u");
    EXPECT_EQ(t->rowCount(), 6);

    form.BestenlisteClick();
    EXPECT_EQ(bestenliste, 1);

    // the end: asked first; "Nein" keeps everything
    m.AntwortVormerken(Antwort::Nein);
    form.BeendenClick();
    EXPECT_TRUE(lehrer.Aktiv());
    EXPECT_EQ(beendet, 0);
    m.AntwortVormerken(Antwort::Ja);
    form.BeendenClick();
    // The last text shown is the end question, answered "Ja".
    EXPECT_EQ(m.Texte().back(), NetzBeendenFrageText());
    EXPECT_FALSE(lehrer.Aktiv());
    EXPECT_EQ(beendet, 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "Netzwerk-Übung - Kontrollanzeige - Status: beendet");
    // The exercise files on disk are removed at the end.
    EXPECT_FALSE(NetzUebungsdateienVorhanden(p));
    // the rows stay for a look after the end; registration cannot be opened
    EXPECT_EQ(t->rowCount(), 6);
    m.Leeren();
    // After the end, the checkbox refuses to turn on and only the no-exercise message is shown.
    form.AnmeldungCheck()->click();
    EXPECT_FALSE(form.AnmeldungCheck()->isChecked());
    EXPECT_EQ(m.Texte(), QStringList{NetzKeineUebungText()});
}

// A flood of junk datagrams while the control display is open: the window
// keeps painting and its clock running, and its status line counts what
// was ignored.
TEST(TMasterProtForm, BleibtBeiEinerFlutBedienbar)
{
    QTemporaryDir dir;
    SkriptMeldungen m;
    SkriptDateidialoge dialoge;
    EinfacheDokumentDienste dienste(m);
    NetzLehrer lehrer(m, KeinePause());
    NetzLehrerStart s = Start(dir.path() + "/");
    // Switches to the datagram method so the flood below arrives on the channel's UDP port.
    s.Kom.Verfahren = netzVerfahrenDatagramm;
    ASSERT_TRUE(lehrer.Initiieren(s, Seite(), dienste)) << m.Texte().join('\n').toStdString();
    // One accepted join before the flood gives the row "Anna" and the "1 angenommen" in the final
    // status line.
    lehrer.NachrichtEmpfangen("PC-1", NachrichtText(TnInitZeilen({K(0), "Anna", "08:15:00", QString()})), "u");
    TMasterProtForm form(lehrer, m, dialoge);
    form.Zeigen();
    const quint16 port = NetzPort(s.Kom.Kanal, s.Kom.Basisport);

    // another "computer" sends 30,000 junk datagrams, 20,000 a second
    constexpr int kFlut = 30000;
    std::atomic<int> gesendet{0};
    // The sender paces itself: every 50 datagrams it sleeps until i × 50 µs after the start. That
    // is 20,000 per second, so the 30,000 take about 1.5 s. Only datagrams the socket accepted are
    // counted.
    std::thread flut([&] {
        QUdpSocket socket;
        const auto beginn = std::chrono::steady_clock::now();
        for (int i = 0; i < kFlut; ++i) {
            if (i % 50 == 0)
                std::this_thread::sleep_until(beginn + std::chrono::microseconds(qint64(i) * 50));
            if (socket.writeDatagram(QByteArray("Laerm ") + QByteArray::number(i), QHostAddress::LocalHost, port) > 0)
                ++gesendet;
        }
    });
    QElapsedTimer uhr;
    uhr.start();
    qint64 letzter = 0, laengste = 0;
    bool foto = false;
    // Runs events in slices of at most 5 ms until every sent datagram is counted as ignored, or 15
    // s pass. laengste keeps the longest gap between two returns, which is the longest time the
    // window could not react.
    while (uhr.elapsed() < 15000 && (gesendet < kFlut || lehrer.Statistik().Ignoriert < gesendet)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const qint64 jetzt = uhr.elapsed();
        laengste = std::max(laengste, jetzt - letzter);
        letzter = jetzt;
        // One picture is taken after more than half have been ignored. The status line is
        // refreshed first so the picture shows current counts.
        if (!foto && lehrer.Statistik().Ignoriert > kFlut / 2) {
            form.StatusAktualisieren();
            Foto(form, "kontrollanzeige_flut");
            foto = true;
        }
    }
    flut.join();
    // the pause is a figure of the load on the machine, not a verdict: the
    // flood benchmark measures it
    RecordProperty("laengste_pause_ms", int(laengste));
    EXPECT_EQ(gesendet.load(), kFlut);
    // Each "Laerm n" datagram lacks an envelope, so all 30,000 land under "kein Umschlag". The
    // status line shows the count with a German thousands separator.
    EXPECT_EQ(lehrer.Statistik().Ignoriert, kFlut);
    form.StatusAktualisieren();
    EXPECT_EQ(form.Statuszeile()->text(), "Meldungen: 1 angenommen, 30.000 ignoriert (häufigster Grund: kein Umschlag)");
    EXPECT_EQ(form.Tabelle()->item(0, spTeilnehmer)->text(), "Anna");
    lehrer.Beenden();
}

TEST(TNetzUebungTnStartForm, PollZeigtBeideZustaende)
{
    QTemporaryDir dir;
    SkriptMeldungen m;
    // The join dialog for a participant computer; the name field takes at most 20 characters.
    TNetzUebungTnStartForm form(m);
    EXPECT_EQ(form.windowTitle(), "An Netzwerk-Übung teilnehmen");
    EXPECT_EQ(form.NameFeld()->maxLength(), 20);

    // a folder that does not exist: the warning, and nothing to join
    form.Oeffnen(NetzPfadeVon(dir.filePath("fehlt/"), "K"));
    EXPECT_EQ(m.Texte(), QStringList{NetzKomOrdnerFehltText()});
    EXPECT_EQ(form.StatusZeile()->text(), "Bitte warten...");
    EXPECT_FALSE(form.TeilnehmenKnopf()->isEnabled());
    form.reject();
    EXPECT_FALSE(form.PollLaeuft());

    m.Leeren();
    // The same paths the teacher's Start will use, opened before the teacher has set anything up.
    const NetzLehrerStart start = Start(dir.path() + "/");
    const NetzPfade p = NetzPfadeVon(start.Kom.Ordner, start.Kom.Kanal);
    form.Oeffnen(p);
    form.show();
    EXPECT_TRUE(m.Texte().isEmpty());
    EXPECT_TRUE(form.PollLaeuft());
    // the poll itself finds out that nothing is there yet
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.StatusZeile()->text() == NetzNichtInitiiertText(); }, 3000));
    EXPECT_EQ(form.StatusZeile()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_FALSE(form.TeilnehmenKnopf()->isEnabled());
    Foto(form, "beitritt_nicht_initiiert");

    // the teacher initiates: available with the title, in green
    EinfacheDokumentDienste dienste(m);
    NetzLehrer lehrer(m, KeinePause());
    // Once the teacher initiates, the poll enables the button and shows the document title in
    // green.
    ASSERT_TRUE(lehrer.Initiieren(start, Seite(), dienste));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.TeilnehmenKnopf()->isEnabled(); }, 3000));
    EXPECT_EQ(form.StatusZeile()->text(), "Netzwerk-Übung verfügbar: Blütenpflanze");
    EXPECT_EQ(form.StatusZeile()->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    Foto(form, "beitritt_verfuegbar");

    // no name: refused, the dialog stays
    form.TeilnehmenClick();
    EXPECT_EQ(m.Texte(), QStringList{NetzNameFehltText()});
    EXPECT_TRUE(form.isVisible());
    // registration closed: back to waiting
    lehrer.AnmeldungZulassen(false);
    form.Pruefen();
    EXPECT_FALSE(form.TeilnehmenKnopf()->isEnabled());
    lehrer.AnmeldungZulassen(true);
    form.Pruefen();
    // The name is typed with spaces and stored trimmed; accepting also stops the poll.
    QTest::keyClicks(form.NameFeld(), "  Anna ");
    form.TeilnehmenClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Name(), "Anna");
    EXPECT_FALSE(form.PollLaeuft());
}

TEST(TKommVerzForm, FelderOkUndZugriffstest)
{
    QTemporaryDir dir;
    SkriptMeldungen m;
    SkriptDateidialoge dialoge;
    NetzKomTyp kom;
    // Points at a folder that does not exist, so the first OK must fail.
    kom.Ordner = dir.filePath("fehlt/");
    TKommVerzForm form(kom, m, dialoge);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Kommunikation für Netzwerk-Übungen");
    // Defaults: channel "MASTER-1", datagram method, and a port hint that includes 48433.
    EXPECT_EQ(form.KanalFeld()->text(), "MASTER-1");
    EXPECT_EQ(form.KanalFeld()->maxLength(), 8);
    EXPECT_TRUE(form.DatagrammKnopf()->isChecked());
    EXPECT_TRUE(form.PortHinweis()->text().contains("48433"));
    Foto(form, "kommunikation");

    // a folder that does not exist: refused, nothing stored
    form.OkClick();
    EXPECT_EQ(m.Texte(), QStringList{KommOrdnerUngueltigText()});
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(kom.Kanal, "MASTER-1");

    // the folder dialog, the folder method, another channel
    dialoge.Antworten.push_back(dir.path());
    for (QPushButton *k : form.findChildren<QPushButton *>())
        if (k->text() == "&Durchsuchen...")
            k->click();
    EXPECT_EQ(dialoge.LetzterTitel, "Kommunikationsordner festlegen");
    EXPECT_EQ(form.OrdnerFeld()->text(), dir.path() + "/");
    form.OrdnerKnopf()->click();
    // The port hint follows the channel text as it is typed.
    form.KanalFeld()->setText("KLASSE7");
    EXPECT_TRUE(form.PortHinweis()->text().contains("KLASSE7"));
    m.Leeren();
    form.ZugriffstestClick();
    EXPECT_EQ(m.Texte(), QStringList{KommTestErfolgreichText()});
    // with datagrams the folder and the port of the channel: free, then held by another program
    form.DatagrammKnopf()->click();
    EXPECT_FALSE(form.DatagrammKnopf()->text().contains("Mailslot"));
    const quint16 port = NetzPort("KLASSE7");
    m.Leeren();
    form.ZugriffstestClick();
    EXPECT_EQ(m.Texte(), QStringList{KommPortFreiText(port)});
    EXPECT_TRUE(m.Texte().value(0).contains(QString::number(port)));
    {
        QUdpSocket belegt;
        ASSERT_TRUE(belegt.bind(QHostAddress::Any, port, QAbstractSocket::DontShareAddress));
        m.Leeren();
        form.ZugriffstestClick();
        ASSERT_EQ(m.Gezeigt().size(), 1u);
        EXPECT_EQ(m.Gezeigt()[0].Art, MeldungArt::Warnung);
        EXPECT_TRUE(m.Texte()[0].contains(QString::number(port))) << m.Texte()[0].toStdString();
        EXPECT_TRUE(m.Texte()[0].contains("anderen Kommunikationskanal"));
    }
    // a folder that cannot be written: the rights message, for both methods
    const QString nurLesen = dir.filePath("nurlesen");
    QDir().mkpath(nurLesen);
    QFile::setPermissions(nurLesen, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!QFileInfo(nurLesen).isWritable()) {
        form.OrdnerFeld()->setText(nurLesen + "/");
        for (QRadioButton *verfahren : {form.DatagrammKnopf(), form.OrdnerKnopf()}) {
            verfahren->click();
            m.Leeren();
            form.ZugriffstestClick();
            EXPECT_EQ(m.Texte(), QStringList{KommRechteText(nurLesen + "/", true)});
        }
        form.OrdnerFeld()->setText(dir.path() + "/");
    }
    // Write rights are restored so the temporary directory can be removed.
    QFile::setPermissions(nurLesen, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    form.OrdnerKnopf()->click();
    m.Leeren();
    // A valid OK writes folder, channel and method back into kom.
    form.OkClick();
    EXPECT_TRUE(m.Texte().isEmpty());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(kom.Ordner, dir.path() + "/");
    EXPECT_EQ(kom.Kanal, "KLASSE7");
    EXPECT_EQ(kom.Verfahren, netzVerfahrenOrdner);

    // refused while this computer takes part in or runs a network exercise
    for (const auto &[modus, art] : {std::pair{true, 1}, std::pair{false, 2}}) {
        m.Leeren();
        EXPECT_FALSE(form.Ausfuehren(modus, art));
        EXPECT_EQ(m.Texte(), QStringList{KommGesperrtText()});
    }
}

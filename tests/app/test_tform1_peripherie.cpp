// The gallery, printing the view, "Per E-Mail versenden" and the stamp
// configuration from the main window's menus and tool bar, with scripted
// messages, mail program and settings store.
//
// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps a picture of the stamp dialog.

#include "app/TForm1.h"
#include "app/TLernbild.h"
#include "app/TStempelKonfigForm.h"
#include "app/TWerkzeugleiste.h"
#include "learnview/Interaktion.h"
#include "learnview/Symbolschriften.h"
#include "peripheral/DokumentVersand.h"
#include "peripheral/Galerie.h"
#include "peripheral/TEMailVersandForm.h"
#include "peripheral/TGalerieForm.h"
#include "platform/Dateidialoge.h"
#include "platform/Dateioeffner.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/QtDrucker.h"
#include "platform/TDruckereinrichtungForm.h"
#include "peripheral/TAnsichtDruckForm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kalumo;

namespace {

struct Fenster
{
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    SkriptDateioeffner oeffner;
    SkriptEMailProgramm mail;
    EinstellungsspeicherImSpeicher speicher;
    TForm1 form;
    QTemporaryDir ordner;

    Fenster()
    {
        form.MeldungenSetzen(&meldungen);
        form.DateidialogeSetzen(&dialoge);
        form.DateioeffnerSetzen(&oeffner);
        form.EinstellungsspeicherSetzen(&speicher);
        form.EMailProgrammSetzen(&mail);
        form.show();
        form.ErsteAktivierungAusfuehren();
    }
    QString pfad(const QString &name) const { return ordner.filePath(name); }
    QAction *stempelEintrag(const QString &name) const
    {
        for (QAction *a : form.Werkzeugknoepfe()->Menue("SymbolMenu")->actions())
            if (a->objectName() == name)
                return a;
        return nullptr;
    }
};

void foto(QWidget &w, const char *name)
{
    const QString ordner = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
    if (!ordner.isEmpty())
        w.grab().save(QDir(ordner).filePath(QString::fromLatin1(name)));
}

// Dark pixels of an icon, and how many pixels two icons differ in.
int dunkel(const QImage &b)
{
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += qGray(b.pixel(x, y)) < 128;
    return n;
}

int unterschied(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 24;
    return n;
}

QImage symbolBild(QAction *a)
{
    return a->icon().pixmap(kStempelSymbolKante, kStempelSymbolKante).toImage();
}

// Chooses the character with the code in a row's list; false when the list lacks it.
bool zeichenWaehlen(QComboBox *liste, int code)
{
    const int i = liste->findData(code);
    if (i >= 0)
        liste->setCurrentIndex(i);
    return i >= 0;
}

// A character as a font draws it, black on white, 40 pixels high.
QImage gezeichnet(const QString &text, QFont schrift)
{
    schrift.setPixelSize(40);
    QImage b(80, 60, QImage::Format_RGB32);
    b.fill(Qt::white);
    QPainter p(&b);
    p.setFont(schrift);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 80, 60), Qt::AlignCenter, text);
    return b;
}

} // namespace

TEST(Peripherie, BildergalerieAusDemMenueZeigtDenGalerieordner)
{
    Fenster f;
    QDir().mkpath(f.pfad("galerie/tiere"));
    f.form.Einstellungen().Ordner.BilderGalerie = f.pfad("galerie/");
    QAction *menue = f.form.Aktion("Bildergalerie1");
    ASSERT_TRUE(menue->isEnabled());
    EXPECT_EQ(menue->shortcut(), QKeySequence("Ctrl+Shift+B"));
    menue->trigger();
    TGalerieForm *g = f.form.Galerie();
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->Liste().Wurzel(), f.pfad("galerie/"));
    EXPECT_EQ(g->Seitentext()->text(), "Objekte 1 bis 1 von 1");
    EXPECT_EQ(g->Titel(0)->text(), "tiere");
    // the same window again, back at the root
    QTest::mouseClick(g->Bild(0), Qt::LeftButton, {}, QPoint(80, 80));
    f.form.GalerieZeigen();
    EXPECT_EQ(f.form.Galerie(), g);
    EXPECT_EQ(g->Titel(0)->text(), "tiere");
}

// A FIFO named like a picture would block the thread that decodes it until
// something writes into it, and the window (and the program) could not
// close; sockets and devices are no pictures either. Only regular files are
// listed and read.
TEST(Peripherie, BildergalerieListetNurGewoehnlicheDateien)
{
    Fenster f;
    QDir().mkpath(f.pfad("galerie"));
    const QString fifo = f.pfad("galerie/falle.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/null", f.pfad("galerie/geraet.bmp")));
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::red);
    ASSERT_TRUE(bild.save(f.pfad("galerie/rot.png")));
    // A writer's open succeeds only while someone has the FIFO open for
    // reading; closing it again ends what waits there, so that a fault fails
    // the test instead of hanging it.
    std::atomic<bool> fertig{false};
    std::atomic<int> gelesen{0};
    std::thread loeser([&] {
        while (!fertig) {
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ++gelesen;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    f.form.Einstellungen().Ordner.BilderGalerie = f.pfad("galerie/");
    f.form.Aktion("Bildergalerie1")->trigger();
    TGalerieForm *g = f.form.Galerie();
    ASSERT_TRUE(g);
    EXPECT_TRUE(QTest::qWaitFor([&] { return g->GeladeneBilder() == g->ErwarteteBilder(); }, 2000));
    EXPECT_EQ(g->Seitentext()->text().toStdString(), "Objekte 1 bis 1 von 1");
    EXPECT_EQ(g->Titel(0)->text().toStdString(), "rot.png");
    // a search does not list them either
    g->Suchfeld()->setText("e");
    g->SuchenClick();
    EXPECT_EQ(g->Liste().Anzahl(), 0);
    // nor is a FIFO opened when it is named directly
    EXPECT_TRUE(GalerieVorschauLaden(fifo, Qt::white).isNull());
    EXPECT_TRUE(GalerieBildMitHintergrund(fifo, Qt::white).isNull());
    g->SchliessenKnopf()->click();
    EXPECT_TRUE(g->isHidden());
    fertig = true;
    loeser.join();
    EXPECT_EQ(gelesen, 0);
}

// With the program's own printer: the line of "Ansicht drucken" reads
// "- Kein Drucker -" while no printer is installed (Qt would print into a
// PDF file no one chose yet), and "Einrichten..." offers the installed
// printers with the paper and the orientation.
TEST(Peripherie, AnsichtDruckenEinrichtenBietetDieDruckerAn)
{
    Fenster f;
    ASSERT_TRUE(f.form.Programmzustand().DokumentOeffnen(QStringLiteral(KALUMO_BEISPIELE_ORDNER) + "/Blütenpflanze.kal"));
    QtDrucker drucker(&f.form);
    f.form.DruckerSetzen(&drucker);
    const QStringList installiert = QPrinterInfo::availablePrinterNames();
    const auto zeile = [&] {
        return installiert.isEmpty() ? QStringLiteral("- Kein Drucker -") : DruckerZeile(drucker);
    };
    bool gezeigt = false, eingerichtet = false;
    QTimer::singleShot(0, &f.form, [&] {
        auto *d = qobject_cast<TAnsichtDruckForm *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        gezeigt = true;
        EXPECT_EQ(d->DruckerLabel()->text(), zeile());
        EXPECT_FALSE(d->DruckerLabel()->text().isEmpty());
        QTimer::singleShot(0, d, [&] {
            QWidget *oben = QApplication::activeModalWidget();
            auto *e = qobject_cast<TDruckereinrichtungForm *>(oben);
            if (!e) {
                ADD_FAILURE() << "no printer setup: " << (oben ? oben->metaObject()->className() : "nothing");
                if (oben)
                    oben->close();
                return;
            }
            eingerichtet = true;
            EXPECT_EQ(e->windowTitle(), "Druckereinrichtung");
            QStringList liste;
            for (int i = 0; i < e->DruckerListe()->count(); ++i)
                liste << e->DruckerListe()->itemText(i);
            EXPECT_EQ(liste, installiert.isEmpty() ? QStringList{"- Kein Drucker -"} : installiert);
            EXPECT_EQ(e->DruckerListe()->isEnabled(), !installiert.isEmpty());
            EXPECT_TRUE(e->HochformatKnopf()->isChecked());
            e->QuerformatKnopf()->click();
            e->PapierListe()->setCurrentIndex(e->PapierListe()->findText("A5"));
            if (const QString fotos = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS"); !fotos.isEmpty())
                e->grab().save(fotos + "/druckereinrichtung.png");
            e->OkKnopf()->click();
        });
        d->EinrichtenKnopf()->click();
        EXPECT_EQ(d->DruckerLabel()->text(), zeile());
        d->AbbrechenKnopf()->click();
    });
    f.form.Aktion("Drucken1")->trigger();
    EXPECT_TRUE(gezeigt);
    EXPECT_TRUE(eingerichtet);
    // the setup holds for the next jobs
    EXPECT_TRUE(drucker.Querformat());
    EXPECT_EQ(drucker.Geraet().pageLayout().pageSize().id(), QPageSize::A5);
    f.form.DruckerSetzen(nullptr);
}

TEST(Peripherie, EMailMitSetupAusDemSetupordner)
{
    Fenster f;
    QAction *menue = f.form.Aktion("EMailVersenden1");
    ASSERT_TRUE(menue->isEnabled());
    EXPECT_EQ(menue->shortcut(), QKeySequence("Ctrl+M"));

    // no document file yet
    menue->trigger();
    EXPECT_EQ(f.meldungen.Texte(), QStringList{VersandUngespeichertText()});
    EXPECT_TRUE(f.mail.Aufrufe.empty());
    f.meldungen.Leeren();

    // a document with blanks and umlauts in its path, the setup in the configured folder
    const QString dok = f.pfad(QString::fromUtf8("Klasse 5, Biologie/Blütenpflanze.kal"));
    QDir().mkpath(QFileInfo(dok).path());
    ASSERT_TRUE(QFile::copy(QStringLiteral(KALUMO_BEISPIELE_ORDNER) + QString::fromUtf8("/Blütenpflanze.kal"), dok));
    ASSERT_TRUE(f.form.Programmzustand().DokumentOeffnen(dok));
    QDir().mkpath(f.pfad("setup"));
    {
        QFile exe(f.pfad(QStringLiteral("setup/") + QString::fromLatin1(kSetupProgramm)));
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    }
    f.form.Einstellungen().Ordner.Setup = f.pfad("setup/");
    int gezeigt = 0;
    f.form.EMailVersandForm()->FahrerSetzen([&](TEMailVersandForm &d) {
        ++gezeigt;
        // only the exe is there: the zip is offered disabled
        EXPECT_TRUE(d.Option(Versandoption::MitSetupExe)->isEnabled());
        EXPECT_FALSE(d.Option(Versandoption::MitSetupZip)->isEnabled());
        d.Option(Versandoption::MitSetupExe)->click();
        d.OkKnopf()->click();
    });
    // the tool bar's button does the same as the menu
    f.form.Werkzeugknoepfe()->Knopf("EMailBtn")->click();
    EXPECT_EQ(gezeigt, 1);
    ASSERT_EQ(f.mail.Aufrufe.size(), 1u);
    EXPECT_EQ(f.mail.Aufrufe[0].Anhaenge,
              (QStringList{dok, f.pfad(QStringLiteral("setup/") + QString::fromLatin1(kSetupProgramm))}));
    EXPECT_TRUE(f.mail.Aufrufe[0].Text.startsWith(QString::fromUtf8("Kalumo-Themendokument: Blütenpflanze.kal\r\n")));
    EXPECT_EQ(f.meldungen.Texte(), QStringList{EMailErfolgText()});

    // "Abbrechen" sends nothing
    f.form.EMailVersandForm()->FahrerSetzen([](TEMailVersandForm &d) { d.AbbrechenKnopf()->click(); });
    menue->trigger();
    EXPECT_EQ(f.mail.Aufrufe.size(), 1u);
}

TEST(Peripherie, EMailOhneWartenMitZeilenvorschuebenUndNurWasGehenKann)
{
    // the real hand-over, to a stand-in for xdg-email that keeps the body and
    // takes its time like a mail program that opens its window
    Fenster f;
    const QString text = f.pfad("text.txt");
    const QString skript = f.pfad("mailprogramm.sh");
    {
        QFile d(skript);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("#!/bin/sh\nwhile [ $# -gt 0 ]; do [ \"$1\" = --body ] && printf '%s' \"$2\" > '" + text.toUtf8()
                + "'; shift; done\nsleep 2\nexit ${KALUMO_MAIL_ENDE:-0}\n");
    }
    QFile::setPermissions(skript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    XdgEMailProgramm xdg(skript);
    f.form.EMailProgrammSetzen(&xdg);
    const QString dok = f.pfad(QStringLiteral("Cluster Tiere.kal"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KALUMO_BEISPIELE_ORDNER) + QStringLiteral("/Cluster Tiere.kal"), dok));
    ASSERT_TRUE(f.form.Programmzustand().DokumentOeffnen(dok));
    // no setup beside the program (none ships on Linux): only the document can go
    f.form.Einstellungen().Ordner.Setup = f.pfad("setup/");
    f.form.EMailVersandForm()->FahrerSetzen([&](TEMailVersandForm &d) {
        EXPECT_TRUE(d.Option(Versandoption::NurDokument)->isChecked());
        EXPECT_FALSE(d.Option(Versandoption::MitSetupExe)->isEnabled());
        EXPECT_FALSE(d.Option(Versandoption::MitSetupZip)->isEnabled());
        foto(d, "email_versand.png");
        d.OkKnopf()->click();
    });
    auto warten = [&] {
        for (int i = 0; i < 300 && f.meldungen.Gezeigt().empty(); ++i)
            QTest::qWait(20);
    };
    for (const char *ende : {"0", "3"}) {
        qputenv("KALUMO_MAIL_ENDE", ende);
        f.meldungen.Leeren();
        QElapsedTimer uhr;
        uhr.start();
        f.form.Aktion("EMailVersenden1")->trigger();
        // the window is free again at once; the answer comes when the mail program has taken the mail
        EXPECT_LT(uhr.elapsed(), 1500) << ende;
        EXPECT_TRUE(f.meldungen.Gezeigt().empty()) << ende;
        warten();
        ASSERT_EQ(f.meldungen.Gezeigt().size(), 1u) << ende;
        if (QByteArray(ende) == "0") {
            EXPECT_EQ(f.meldungen.Gezeigt()[0].Art, MeldungArt::Information);
            EXPECT_EQ(f.meldungen.Gezeigt()[0].Text, EMailErfolgText());
        } else {
            EXPECT_EQ(f.meldungen.Gezeigt()[0].Art, MeldungArt::Warnung);
            EXPECT_EQ(f.meldungen.Gezeigt()[0].Text, EMailFehlerText());
        }
    }
    qunsetenv("KALUMO_MAIL_ENDE");
    QFile body(text);
    ASSERT_TRUE(body.open(QIODevice::ReadOnly));
    const QByteArray gesendet = body.readAll();
    EXPECT_TRUE(gesendet.startsWith("Kalumo-Themendokument: Cluster Tiere.kal\n\n- Information -\n"))
        << gesendet.constData();
    EXPECT_FALSE(gesendet.contains('\r'));

    // a mail program that does not exist: the warning, the window never waits
    XdgEMailProgramm fehlt(f.pfad("gibt-es-nicht"));
    f.form.EMailProgrammSetzen(&fehlt);
    f.meldungen.Leeren();
    f.form.Aktion("EMailVersenden1")->trigger();
    warten();
    EXPECT_EQ(f.meldungen.Texte(), QStringList{EMailFehlerText()});
    f.form.EMailProgrammSetzen(&f.mail);
}

TEST(Peripherie, StempelKonfigurierenOkErreichtSymboleWerkzeugUndEinstellungen)
{
    Fenster f;
    QAction *konfig = f.stempelEintrag("StempelKonfig");
    ASSERT_TRUE(konfig);
    EXPECT_TRUE(konfig->isEnabled());
    const QImage vorher4 = symbolBild(f.stempelEintrag("Stempel4"));
    // the default stamp 4 is the smiling face of "Wingdings" ('J'), drawn as U+263A
    EXPECT_GT(dunkel(vorher4), 10);
    // stamp 2 was chosen, then the pen
    f.form.Werkzeugknoepfe()->StempelWaehlen(2);
    f.form.Werkzeugknoepfe()->WerkzeugWaehlen(wzStift);
    Interaktion &logik = f.form.Programmzustand().Lerninteraktion();
    ASSERT_EQ(logik.Werkzeug(), wzStift);

    bool gesehen = false;
    f.form.StempelKonfigForm()->FahrerSetzen([&](TStempelKonfigForm &d) {
        gesehen = true;
        EXPECT_EQ(d.windowTitle(), "Stempelsymbole konfigurieren");
        EXPECT_EQ(d.SchriftListe(1)->currentText(), "Wingdings");
        EXPECT_EQ(d.ZeichenListe(1)->currentData().toInt(), 0xFC);
        EXPECT_EQ(d.ZeichenListe(1)->currentText(), QString(QChar(0x2714)));   // the tick it stands for
        EXPECT_EQ(d.SchriftListe(7)->currentText(), "Arial");
        EXPECT_EQ(d.ZeichenListe(7)->currentText(), "+");
        // stamp 4: code 74 in "Wingdings" (the smiling face), stamp 7: code 0x61 of "Webdings" (tick),
        // stamp 8: code 0x70 of "Symbol" (pi)
        EXPECT_TRUE(zeichenWaehlen(d.ZeichenListe(4), 74));
        d.SchriftListe(7)->setCurrentText("Webdings");
        EXPECT_EQ(d.ZeichenListe(7)->font().family(), QString::fromLatin1(kSymbolErsatzschrift));
        EXPECT_TRUE(zeichenWaehlen(d.ZeichenListe(7), 0x61));
        EXPECT_EQ(d.ZeichenListe(7)->currentText(), QString(QChar(0x2714)));
        d.SchriftListe(8)->setCurrentText("Symbol");
        EXPECT_TRUE(zeichenWaehlen(d.ZeichenListe(8), 0x70));
        EXPECT_EQ(d.ZeichenListe(8)->currentText(), QString(QChar(0x3C0)));
        d.SchriftListe(2)->setCurrentText("Wingdings");
        EXPECT_TRUE(zeichenWaehlen(d.ZeichenListe(2), 0xAB));   // the star
        foto(d, "stempel-konfigurieren.png");
        d.OkKnopf()->click();
    });
    konfig->trigger();
    ASSERT_TRUE(gesehen);

    const SymbolstempelTyp &s = f.form.Einstellungen().Symbolstempel;
    EXPECT_EQ(s.Zeichen.at(3), QChar(u'J'));
    EXPECT_EQ(s.Fontname[6], "Webdings");
    EXPECT_EQ(s.Zeichen.at(6), QChar(u'a'));
    EXPECT_EQ(s.Fontname[7], "Symbol");
    EXPECT_EQ(s.Zeichen.at(7), QChar(u'p'));
    EXPECT_EQ(s.Zeichen.at(1), QChar(0xAB));
    // the stamp tool prints the new characters
    EXPECT_EQ(f.form.Lernbild()->Logik().Stempel.Zeichen, s.Zeichen);
    EXPECT_EQ(f.form.Lernbild()->Logik().Stempel.Fontname, s.Fontname);
    // stamp 2 is chosen again: the stamp tool, its button pressed with the new icon (the star)
    EXPECT_EQ(logik.Werkzeug(), wzStempel);
    EXPECT_EQ(logik.StempelNr(), 2);
    EXPECT_TRUE(f.form.Werkzeugknoepfe()->Knopf("SymbolBtn")->isChecked());
    EXPECT_LE(unterschied(f.form.Werkzeugknoepfe()->Knopf("SymbolBtn")->icon().pixmap(18, 18).toImage(),
                          StempelSymbolZeichnen(QChar(0xAB), "Wingdings")),
              2);
    // the menu icons show them: stamp 2 is the star now, stamp 7 the tick
    EXPECT_LE(unterschied(symbolBild(f.stempelEintrag("Stempel2")), StempelSymbolZeichnen(QChar(0xAB), "Wingdings")), 2);
    EXPECT_GT(unterschied(symbolBild(f.stempelEintrag("Stempel2")), StempelSymbolZeichnen(QChar(0xFB), "Wingdings")), 10);
    EXPECT_LE(unterschied(symbolBild(f.stempelEintrag("Stempel7")), StempelSymbolZeichnen(QChar(0xFC), "Wingdings")), 2);
    // the stamp button shows the current stamp's new icon
    f.form.Werkzeugknoepfe()->StempelWaehlen(8);
    EXPECT_LE(unterschied(f.form.Werkzeugknoepfe()->Knopf("SymbolBtn")->icon().pixmap(18, 18).toImage(),
                          StempelSymbolZeichnen(QChar(u'p'), "Symbol")),
              2);

    // the settings file at the end of the run
    f.meldungen.AntwortVormerken(Antwort::Ja);
    ASSERT_TRUE(f.form.close());
    EXPECT_EQ(f.speicher.Text("Symbolstempel-Fontname7", ""), "Webdings");
    EXPECT_EQ(f.speicher.Text("Symbolstempel-Zeichen", "").mid(6, 2), "ap");
}

TEST(Peripherie, StempelAbbrechenAendertNichts)
{
    Fenster f;
    const SymbolstempelTyp vorher = f.form.Einstellungen().Symbolstempel;
    std::vector<QImage> symbole;
    for (int n = 1; n <= kStempelAnzahl; ++n)
        symbole.push_back(symbolBild(f.stempelEintrag(QStringLiteral("Stempel%1").arg(n))));
    f.form.StempelKonfigForm()->FahrerSetzen([](TStempelKonfigForm &d) {
        d.SchriftListe(1)->setCurrentText("Symbol");
        d.ZeichenListe(3)->setCurrentIndex(10);
        d.AbbrechenKnopf()->click();
    });
    f.form.StempelKonfigurieren();
    EXPECT_EQ(f.form.Einstellungen().Symbolstempel.Zeichen, vorher.Zeichen);
    EXPECT_EQ(f.form.Einstellungen().Symbolstempel.Fontname, vorher.Fontname);
    EXPECT_EQ(f.form.Lernbild()->Logik().Stempel.Zeichen, vorher.Zeichen);
    for (int n = 1; n <= kStempelAnzahl; ++n)
        EXPECT_EQ(unterschied(symbolBild(f.stempelEintrag(QStringLiteral("Stempel%1").arg(n))),
                              symbole[size_t(n - 1)]),
                  0);
    // the next opening shows the stored rows again
    f.form.StempelKonfigForm()->FahrerSetzen([](TStempelKonfigForm &d) {
        EXPECT_EQ(d.SchriftListe(1)->currentText(), "Wingdings");
        EXPECT_EQ(d.ZeichenListe(3)->currentData().toInt(), 0xAB);
        d.AbbrechenKnopf()->click();
    });
    f.form.StempelKonfigurieren();
}

// The character lists offer only what the row's font draws: no empty boxes
// of missing glyphs, in the stand-ins of the symbol fonts as in a real font.
// A stored character the font lacks stays in its row.
TEST(Peripherie, StempelzeichenlisteZeigtNurDarstellbareZeichen)
{
    Fenster f;
    struct Fall
    {
        const char *Schrift;
        int Mindestens;   // the list is not emptied on the way
        int Vorhanden;    // a code the font draws
        int Fehlt;        // a code it cannot draw (or a control character)
    };
    const Fall faelle[] = {
        {"Wingdings", 80, 0xFC, 0x24},     // the tick; the glasses (U+1F453) no stand-in font has
        {"Webdings", 5, 0x61, 0x21},       // the tick; the spider (U+1F577)
        {"Symbol", 150, 0x70, 0x80},       // pi; a code without a symbol
        {"DejaVu Sans", 180, 'A', 0x09},   // a letter; the tab
    };
    int gesehen = 0;
    f.form.StempelKonfigForm()->FahrerSetzen([&](TStempelKonfigForm &d) {
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(fall.Schrift);
            ++gesehen;
            d.SchriftListe(5)->setCurrentText(QString::fromLatin1(fall.Schrift));
            QComboBox *liste = d.ZeichenListe(5);
            EXPECT_GE(liste->count(), fall.Mindestens);
            EXPECT_GE(liste->findData(fall.Vorhanden), 0);
            EXPECT_LT(liste->findData(fall.Fehlt), 0);
            // every entry draws something, and not the box a missing glyph draws
            const QFont schrift = liste->itemData(0, Qt::FontRole).value<QFont>();
            const QImage kasten = gezeichnet(QString(QChar(0xE000)) /* private use: no font has it */, schrift);
            for (int i = 0; i < liste->count(); ++i) {
                const QImage b = gezeichnet(liste->itemText(i), liste->itemData(i, Qt::FontRole).value<QFont>());
                EXPECT_GT(dunkel(b), 3) << liste->itemData(i).toInt();
                EXPECT_GT(unterschied(b, kasten), 3) << liste->itemData(i).toInt();
            }
        }
        if (!qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS").isEmpty()) {
            d.SchriftListe(5)->setCurrentText("Wingdings");
            d.ZeichenListe(5)->showPopup();
            QApplication::processEvents();
            if (QWidget *popup = d.ZeichenListe(5)->view()->window())
                foto(*popup, "stempel-zeichenliste.png");
            d.ZeichenListe(5)->hidePopup();
        }
        d.AbbrechenKnopf()->click();
    });
    f.form.StempelKonfigurieren();
    EXPECT_EQ(gesehen, 4);

    // a stored character the stand-in cannot draw stays in its row and is kept by "OK"
    SymbolstempelTyp s = f.form.Einstellungen().Symbolstempel;
    s.Zeichen[2] = QChar(0x24);
    f.form.Einstellungen().Symbolstempel = s;
    f.form.StempelKonfigForm()->FahrerSetzen([](TStempelKonfigForm &d) {
        EXPECT_EQ(d.ZeichenListe(3)->currentData().toInt(), 0x24);
        d.OkKnopf()->click();
    });
    f.form.StempelKonfigurieren();
    EXPECT_EQ(f.form.Einstellungen().Symbolstempel.Zeichen.at(2), QChar(0x24));
}

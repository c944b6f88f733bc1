// Saving off the window's thread: the session and the main window go on
// handling events while a slow writer runs, show "Dokument wird gespeichert …"
// after a while and refuse what would change the document meanwhile; a
// failed save reports it and leaves the old file as it was.

#include "app/Sitzung.h"
#include "app/TForm1.h"
#include "document/DokumentDateien.h"
#include "platform/Dateidialoge.h"
#include "platform/Dateioeffner.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Meldungen.h"
#include "testhilfen/Fixtures.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace kalumo;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty one
// compare equal; the failure test compares the bytes before and after a failed save.
QByteArray inhaltVon(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The slow disk: the worker waits until bedingung holds (checked on the
// window's thread), at most 20 s, so that a frozen window fails instead of hanging.
std::function<void()> wartenBis(std::atomic<bool> &bedingung)
{
    // The lambda keeps only a reference to bedingung, so the atomic must outlive the save that
    // runs it; each test declares it before the save starts and reads it after Speichern returns.
    return [&bedingung] {
        const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Polls every 5 ms, so a flag set by a 10 ms timer is seen within a few polls; after 20 s
        // the loop ends either way, and the test's EXPECT on the flag reports the stall.
        while (!bedingung && std::chrono::steady_clock::now() < ende)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
}

// Records what the session reports: each progress text in order, and how often it signals a change
// of the running file operation.
struct Anzeige : OhneAnzeige
{
    QStringList Fortschritt;
    // One open or one save adds 2 here in every test that counts it.
    int Wechsel = 0;
    void FortschrittAnzeigen(const QString &text) override { Fortschritt << text; }
    void DateivorgangGeaendert() override { ++Wechsel; }
};

// A folder nobody may write into, root included (the immutable flag);
// Gesperrt() is false where this machine cannot do that.
class Schreibschutz
{
public:
    explicit Schreibschutz(const QString &ordner) : m_ordner(ordner)
    {
        // Removes the owner's write bit first, which stops an ordinary user; the immutable flag
        // set next also stops root, who ignores permission bits.
        QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        unveraenderlich(true);
        QFile probe(ordner + "/probe");
        // The probe decides Gesperrt: if even this open succeeds, the folder is not protected on
        // this machine, and the probe file is removed so the folder keeps only the document.
        m_gesperrt = !probe.open(QIODevice::WriteOnly);
        if (!m_gesperrt)
            probe.remove();
    }
    // Clears the flag before restoring write permission, since an immutable folder refuses
    // permission changes as well; the folder has to be writable again for the temporary directory
    // to be removed.
    ~Schreibschutz()
    {
        unveraenderlich(false);
        QFile::setPermissions(m_ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool Gesperrt() const { return m_gesperrt; }

private:
    void unveraenderlich(bool an)
    {
        // Opens the folder itself with O_DIRECTORY to get a descriptor for the flag ioctls; any
        // failure here is silent, and the probe in the constructor then shows whether the folder
        // is locked.
        const int fd = ::open(QFile::encodeName(m_ordner).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        int merkmale = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &merkmale) == 0) {
            // Changes only the immutable bit and keeps the folder's other attribute flags as read.
            merkmale = an ? (merkmale | FS_IMMUTABLE_FL) : (merkmale & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &merkmale);
        }
        ::close(fd);
    }

    QString m_ordner;
    bool m_gesperrt = false;
};

// A picture that does not compress: large enough to run into a small file size limit.
QImage rauschen(int seite)
{
    QImage b(seite, seite, QImage::Format_RGBA8888);
    // A fixed seed, so every run builds the same picture.
    quint32 z = 4711;
    for (int y = 0; y < seite; ++y) {
        auto *zeile = reinterpret_cast<quint32 *>(b.scanLine(y));
        // A 32-bit linear congruential step, wrapping modulo 2^32 through unsigned arithmetic,
        // fills each RGBA pixel with pseudo-random bytes that leave a compressor little to remove;
        // 400 by 400 pixels are 640 000 bytes raw, far above the 64 KiB limit the failure test
        // sets.
        for (int x = 0; x < seite; ++x)
            zeile[x] = (z = z * 1664525u + 1013904223u);
    }
    return b;
}

struct Probe
{
    // Declared before s, so the folder exists when the session is built with its path and is
    // removed only after the session is destroyed.
    QTemporaryDir ordner;
    Sitzung s{ordner.path()};
    SkriptMeldungen meldungen;
    Anzeige anzeige;
    QString datei;

    Probe()
    {
        // The scripted messages and display must be set before the open below, so that its
        // progress and its notifications are recorded.
        s.MeldungenSetzen(&meldungen);
        s.AnzeigeSetzen(&anzeige);
        QDir(ordner.path()).mkdir("dokumente");
        datei = ordner.filePath("dokumente/Karte.kal");
        // Writes a document titled "Alte Fassung" and opens it, then changes only the title in
        // memory and marks the document changed, so a save has something to write and KopfLesen
        // can tell the old file from the new one.
        EXPECT_TRUE(test::DokumentAblegen(datei, "Alte Fassung", {}, QSize(300, 200)));
        EXPECT_TRUE(s.DokumentOeffnen(datei));
        EXPECT_EQ(anzeige.Wechsel, 2); // the read ran off this thread too
        // Reset so each test counts only the notifications of its own file operation.
        anzeige.Wechsel = 0;
        s.Dok().Kopf.titel = QStringLiteral("Neue Fassung");
        s.Dok().Kopf.Geaendert = true;
    }
};

// Wired like the window in the other window tests: the scripted objects are set before show and
// the first activation, and as members declared before form they are destroyed after it.
struct Fenster
{
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    SkriptDateioeffner oeffner;
    EinstellungsspeicherImSpeicher speicher;
    TForm1 form;

    Fenster()
    {
        form.MeldungenSetzen(&meldungen);
        form.DateidialogeSetzen(&dialoge);
        form.DateioeffnerSetzen(&oeffner);
        form.EinstellungsspeicherSetzen(&speicher);
        form.ZentraleKonfigurationSetzen({});
        form.show();
        form.ErsteAktivierungAusfuehren();
    }
};

} // namespace

TEST(Speichern, LangsamesSpeichernLaesstDieSitzungWeiterarbeiten)
{
    Probe p;
    std::atomic<bool> genugGesehen{false};
    int takte = 0;
    // Both start true and are ANDed on every tick, so a single tick with a wrong state turns them
    // false for good.
    bool menueGesperrt = true, schliessenAbgelehnt = true; // closing and starting an exercise
    QTimer uhr;
    // The timer runs on the window's thread; ticks arriving before Speichern returns show that
    // this thread keeps handling events during the save.
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        // Ticks before and after the file operation are not counted.
        if (!p.s.DateivorgangLaeuft())
            return;
        ++takte;
        const MenueZustand z = MenueZustandBerechnen(p.s.MenueEingabenErmitteln());
        // While saving, the file commands and the exercise entry must be off, while a view command
        // such as Zoom150 stays usable.
        menueGesperrt = menueGesperrt && !z.Eintrag("Speichern1").Aktiv && !z.Eintrag("Oeffnen1").Aktiv
                        && !z.Eintrag("IndividualUebung1").Aktiv && z.Eintrag("Zoom150").Aktiv;
        schliessenAbgelehnt = schliessenAbgelehnt && !p.s.SchliessenErlaubt(true) && !p.s.IndividualUebung();
        // The worker is released only after five ticks and a shown progress text, so the save
        // lasts at least that long and the delayed progress display gets its chance to appear.
        genugGesehen = takte >= 5 && !p.anzeige.Fortschritt.isEmpty();
    });
    uhr.start(10);
    // The brake runs inside the worker and holds the write until genugGesehen.
    p.s.DateivorgangBremseSetzen(wartenBis(genugGesehen));

    ASSERT_TRUE(p.s.Speichern());
    EXPECT_TRUE(genugGesehen);
    EXPECT_GE(takte, 5);
    EXPECT_TRUE(menueGesperrt);
    EXPECT_TRUE(schliessenAbgelehnt);
    // The progress text is shown once and cleared with an empty text when the save ends.
    EXPECT_EQ(p.anzeige.Fortschritt, (QStringList{"Dokument wird gespeichert …", ""}));
    EXPECT_EQ(p.anzeige.Wechsel, 2);
    EXPECT_FALSE(p.s.DateivorgangLaeuft());
    EXPECT_TRUE(MenueZustandBerechnen(p.s.MenueEingabenErmitteln()).Eintrag("Speichern1").Aktiv);
    // A successful save clears the changed flag, and the header read back from the file carries
    // the new title.
    EXPECT_FALSE(p.s.Dok().Kopf.Geaendert);
    HeaderDataTyp kopf;
    ASSERT_TRUE(KopfLesen(p.datei, kopf));
    EXPECT_EQ(kopf.titel, "Neue Fassung");
    EXPECT_TRUE(p.meldungen.Texte().isEmpty());
    // The session is back in the learning view it was in before the save.
    EXPECT_EQ(p.s.Modus(), modusLernansicht);
}

TEST(Speichern, LangsamesOeffnenZeigtSeinenFortschritt)
{
    Probe p;
    std::atomic<bool> gezeigt{false};
    QTimer uhr;
    QObject::connect(&uhr, &QTimer::timeout, [&] { gezeigt = !p.anzeige.Fortschritt.isEmpty(); });
    uhr.start(10);
    // Here the brake waits only for the progress text, so the open is slow just long enough to
    // show it; the title afterwards is still the one on disk.
    p.s.DateivorgangBremseSetzen(wartenBis(gezeigt));
    ASSERT_TRUE(p.s.DokumentOeffnen(p.datei));
    EXPECT_EQ(p.anzeige.Fortschritt, (QStringList{"Dokument wird geöffnet …", ""}));
    EXPECT_EQ(p.s.Dok().Kopf.titel, "Alte Fassung");
    EXPECT_FALSE(p.s.DateivorgangLaeuft());
}

TEST(Speichern, KurzesSpeichernZeigtKeinenFortschritt)
{
    Probe p;
    // Without a brake the save ends before any progress is shown, yet the two notifications still
    // come.
    ASSERT_TRUE(p.s.Speichern());
    EXPECT_TRUE(p.anzeige.Fortschritt.isEmpty());
    EXPECT_EQ(p.anzeige.Wechsel, 2);
}

TEST(Speichern, AenderungWaehrendDesSpeichernsBleibtUngespeichertMarkiert)
{
    Probe p;
    std::atomic<bool> geaendert{false};
    // Fires 20 ms after the save started; the brake holds the worker until this change is made, so
    // the change falls inside the save, and Speichern must not clear the flag it set.
    QTimer::singleShot(20, [&] {
        p.s.Dok().Kopf.Geaendert = true; // e.g. a field uncovered by the author meanwhile
        geaendert = true;
    });
    p.s.DateivorgangBremseSetzen(wartenBis(geaendert));
    ASSERT_TRUE(p.s.Speichern());
    EXPECT_TRUE(p.s.Dok().Kopf.Geaendert);
}

TEST(Speichern, ScheiterndesSpeichernMeldetUndLaesstDieAlteDateiStehen)
{
    enum class Ursache { SchreibgeschuetzterOrdner, DatentraegerVoll };
    // The full-disk case runs first, because GTEST_SKIP in the folder case returns from the whole
    // test.
    for (const Ursache ursache : {Ursache::DatentraegerVoll, Ursache::SchreibgeschuetzterOrdner}) {
        SCOPED_TRACE(ursache == Ursache::DatentraegerVoll ? "Datenträger voll" : "schreibgeschützter Ordner");
        Probe p;
        const QByteArray vorher = inhaltVon(p.datei);
        bool ok = true;
        // The guard lives only in this block, so write access returns before the checks and before
        // the temporary folder is removed.
        if (ursache == Ursache::SchreibgeschuetzterOrdner) {
            Schreibschutz schutz(QFileInfo(p.datei).absolutePath());
            if (!schutz.Gesperrt())
                GTEST_SKIP() << "Ordner lässt sich hier nicht schreibschützen";
            ok = p.s.Speichern();
        } else {
            // a large picture that does not compress runs into the file size limit
            p.s.Dok().Basisbild = rauschen(400);
            // The old limit is read first so it can be put back after the save, whatever it was.
            rlimit alt{};
            getrlimit(RLIMIT_FSIZE, &alt);
            // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; with
            // the signal ignored the write fails with EFBIG instead, and the save sees an ordinary
            // error.
            auto *vorherigerHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit eng = alt;
            // 64 KiB is far below the raw size of the noise picture, so the file cannot be written
            // in full.
            eng.rlim_cur = 64 * 1024;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &eng), 0);
            ok = p.s.Speichern();
            setrlimit(RLIMIT_FSIZE, &alt);
            std::signal(SIGXFSZ, vorherigerHandler);
        }
        EXPECT_FALSE(ok);
        // Either cause yields exactly one message, the one for an unwritable file.
        EXPECT_EQ(p.meldungen.Texte(), QStringList{MeldungNichtSchreibbar(p.datei)});
        EXPECT_EQ(inhaltVon(p.datei), vorher);
        // Afterwards the folder holds only the original file, hidden files included, so no partial
        // or temporary file is left behind.
        EXPECT_EQ(QDir(QFileInfo(p.datei).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"Karte.kal"});
        EXPECT_TRUE(p.s.Dok().Kopf.Geaendert);
        EXPECT_FALSE(p.s.DateivorgangLaeuft());
    }
}

TEST(Speichern, FensterZeigtDenFortschrittUndSperrtDieDateibefehle)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("Karte.kal");
    ASSERT_TRUE(test::DokumentAblegen(datei, "Alte Fassung", {}, QSize(300, 200)));
    Fenster f;
    Sitzung &s = f.form.Programmzustand();
    ASSERT_TRUE(s.DokumentOeffnen(datei));
    s.Dok().Kopf.titel = QStringLiteral("Neue Fassung");
    s.Dok().Kopf.Geaendert = true;

    std::atomic<bool> genugGesehen{false};
    int takte = 0;
    bool gesperrt = true, bildGemalt = false;
    QString text;
    QTimer uhr;
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        if (!s.DateivorgangLaeuft())
            return;
        ++takte;
        gesperrt = gesperrt && !f.form.Aktion("Speichern1")->isEnabled() && !f.form.Aktion("Oeffnen1")->isEnabled()
                   && f.form.Aktion("Zoom150")->isEnabled();
        // grab() paints the window into a pixmap; a non-null result during the save shows the
        // window can still render.
        bildGemalt = bildGemalt || !f.form.grab().isNull(); // the window still paints
        auto *fortschritt = f.form.findChild<QDialog *>("Dateifortschritt");
        // Looked up on each tick, since the dialog may appear only after a while; it must not be
        // modal, so the window stays usable beside it.
        if (fortschritt && fortschritt->isVisible()) {
            EXPECT_FALSE(fortschritt->isModal());
            text = fortschritt->findChild<QLabel *>()->text();
            // KALUMO_BILDSCHIRMFOTOS=FOLDER keeps the window and the dialog for a look by eye
            const QString fotos = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS");
            if (!fotos.isEmpty() && !genugGesehen) {
                f.form.grab().save(fotos + "/speichern-fenster.png");
                fortschritt->grab().save(fotos + "/speichern-fortschritt.png");
            }
            // Set only while the dialog is visible, so the worker is held until the dialog has
            // been seen with at least five ticks counted.
            genugGesehen = takte >= 5;
        }
    });
    uhr.start(10);
    s.DateivorgangBremseSetzen(wartenBis(genugGesehen));

    // Triggering the action goes through the window's own save path rather than calling the
    // session directly.
    f.form.Aktion("Speichern1")->trigger();
    EXPECT_TRUE(genugGesehen);
    EXPECT_TRUE(gesperrt);
    EXPECT_TRUE(bildGemalt);
    EXPECT_EQ(text, "Dokument wird gespeichert …");
    // The progress dialog is hidden again once the save has ended.
    EXPECT_FALSE(f.form.findChild<QDialog *>("Dateifortschritt")->isVisible());
    EXPECT_TRUE(f.form.Aktion("Speichern1")->isEnabled());
    EXPECT_FALSE(s.Dok().Kopf.Geaendert);
    HeaderDataTyp kopf;
    ASSERT_TRUE(KopfLesen(datei, kopf));
    EXPECT_EQ(kopf.titel, "Neue Fassung");
    EXPECT_TRUE(f.meldungen.Texte().isEmpty());
}

// A document without a title is not saved silently as "(ohne Titel)": the
// question offers the file's name. Abbrechen writes nothing, Ja takes the
// name (shown at once), Nein saves without a title and is not asked again
// for that file; a title of blanks counts as none.
TEST(Speichern, OhneTitelFragtNachDemDateinamen)
{
    QTemporaryDir ordner;
    Fenster f;
    Sitzung &s = f.form.Programmzustand();
    auto fragen = [&] {
        int n = 0;
        // section with "%1" as separator keeps the text before the first placeholder, so a
        // template "A %1 B" gives "A "; the count then matches the question whatever name it
        // offers.
        const QString anfang = QString::fromUtf8(kTitelFehltFrage).section(QStringLiteral("%1"), 0, 0);
        // Only messages of the question kind count, so other messages the window shows do not
        // raise the number.
        for (const GezeigteMeldung &m : f.meldungen.Gezeigt())
            n += m.Art == MeldungArt::Frage && m.Text.startsWith(anfang) ? 1 : 0;
        return n;
    };
    auto titelIn = [](const QString &pfad) {
        HeaderDataTyp kopf;
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a lambda that returns a
        // QString.
        EXPECT_TRUE(KopfLesen(pfad, kopf));
        return kopf.titel;
    };
    ASSERT_TRUE(s.NeuesDokumentAnlegen({dokBildbeschriftung, 0}));
    // Two blanks count as no title, so the question is asked.
    s.Dok().Kopf.titel = QStringLiteral("  ");
    const QString tiere = ordner.filePath("Tiere im Wald.kal");

    // The file dialog answers with this path; its base name "Tiere im Wald" is the name the
    // question offers.
    f.dialoge.Antworten = {tiere};
    f.meldungen.AntwortVormerken(Antwort::Abbrechen);
    f.form.Aktion("SpeichernUnter1")->trigger();
    EXPECT_EQ(fragen(), 1);
    EXPECT_FALSE(QFile::exists(tiere));
    // The offered name stands in German quotation marks in the question.
    EXPECT_TRUE(f.meldungen.Gezeigt().back().Text.contains(QStringLiteral("„Tiere im Wald“")));

    f.dialoge.Antworten = {tiere};
    f.meldungen.AntwortVormerken(Antwort::Ja);
    f.form.Aktion("SpeichernUnter1")->trigger();
    EXPECT_EQ(fragen(), 2);
    // Ja writes the file's name as title, and the title label shows it at once.
    EXPECT_EQ(titelIn(tiere), QStringLiteral("Tiere im Wald"));
    ASSERT_NE(f.form.findChild<QLabel *>("TitelLabel"), nullptr);
    EXPECT_TRUE(f.form.findChild<QLabel *>("TitelLabel")->text().contains(QStringLiteral("Tiere im Wald")));

    // The title is cleared again so the next save as, to a new file, asks once more.
    s.Dok().Kopf.titel.clear();
    const QString pflanzen = ordner.filePath("Pflanzen.kal");
    f.dialoge.Antworten = {pflanzen};
    f.meldungen.AntwortVormerken(Antwort::Nein);
    f.form.Aktion("SpeichernUnter1")->trigger();
    EXPECT_EQ(fragen(), 3);
    // Nein writes an empty title.
    EXPECT_EQ(titelIn(pflanzen), QString());
    s.Dok().Kopf.Geaendert = true;
    // Saving again to the file just answered with Nein: the count stays at 3, while the save still
    // clears the changed flag.
    f.form.Aktion("Speichern1")->trigger();   // the same file: not asked again
    EXPECT_EQ(fragen(), 3);
    EXPECT_FALSE(s.Dok().Kopf.Geaendert);
}

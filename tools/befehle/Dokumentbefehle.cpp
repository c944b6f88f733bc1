// Documents and the learning view: info, dump, create, check, resave, render.

#include "Befehle.h"
#include "DokumentAusJson.h"
#include "DokumentJson.h"
#include "Werkzeugdienste.h"
#include "document/DokumentDateien.h"
#include "learnview/Lernansicht.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

using namespace kalumo;

namespace {

// info takes exactly one path and reads only the header through KopfLesen, then prints its short
// JSON form. Any other argument count returns the Gebrauch result as the exit status.
int info(const QStringList &a)
{
    if (a.size() != 1)
        return Gebrauch();
    HeaderDataTyp kopf;
    if (!KopfLesen(a[0], kopf))
        return 1;
    Ausgeben(KurzkopfJson(kopf).Text());
    return 0;
}

int dump(const QStringList &a)
{
    // "--images" counts only as the second of exactly two arguments. "dump a.kal --images" sets
    // mitBilddaten, while "dump --images a.kal" has a second argument that is not the switch, so
    // it ends in Gebrauch.
    const bool mitBilddaten = a.size() == 2 && a[1] == QLatin1String("--images");
    if (a.size() != 1 && !mitBilddaten)
        return Gebrauch();
    const QString &pfad = a[0];
    StderrMeldungen meldungen;
    // A path that is not a regular file, missing or a directory, is reported before any opening,
    // so the message names the missing file instead of a read failure.
    if (!QFileInfo(pfad).isFile()) {
        meldungen.Fehler(MeldungDateiFehlt(pfad));
        return 1;
    }
    EinfacheDokumentDienste dienste(meldungen);
    QFile datei(pfad);
    LeseErgebnis ergebnis;
    DateiInhalt inhalt;
    // A file that cannot be opened becomes a Beschaedigt result with the text "nicht lesbar", so
    // it goes through the same message path below as a failed parse.
    if (!datei.open(QIODevice::ReadOnly)) {
        ergebnis = {LeseStatus::Beschaedigt, QStringLiteral("nicht lesbar")};
    } else {
        LeseOptionen opt;
        // The lambda captures dienste by reference, so the services must outlive
        // DokumentStromLesen, which they do inside this function.
        opt.SchriftInstalliert = [&](const QString &n) { return dienste.SchriftInstalliert(n); };
        ergebnis = DokumentStromLesen(datei, inhalt, opt);
    }
    if (!ergebnis.ok()) {
        // One failed read can yield several messages; each goes to stderr, and the exit status is
        // 1.
        for (const QString &m : LeseFehlerMeldungen(ergebnis, pfad))
            meldungen.Fehler(m);
        return 1;
    }
    Ausgeben(DateiInhaltJson(inhalt, mitBilddaten).Text());
    return 0;
}

// Reads every file completely as the program opens a document (every picture
// decoded, the layouts run) and prints one line per file; exit 1 when any
// file is not readable.
int check(const QStringList &a)
{
    if (a.isEmpty())
        return Gebrauch();
    bool alleLesbar = true;
    for (const QString &pfad : a) {
        SkriptMeldungen meldungen; // collected: the messages go into the line of the file
        WerkzeugDienste dienste(meldungen);
        Dokument dok;
        // A file is ok only when DokumentLesen succeeds and no message was shown. A file that
        // reads but produces a message still gets "ok": false and makes the exit status 1.
        const bool ok = DokumentLesen(dok, dienste, pfad, true) && meldungen.Gezeigt().empty();
        QStringList texte;
        // Every message of this file is joined with newlines into the single "message" field; no
        // messages give an empty string.
        for (const GezeigteMeldung &m : meldungen.Gezeigt())
            texte << m.Text;
        // alleLesbar only ever goes from true to false, so one bad file makes the exit 1 while
        // every file is still checked and printed.
        alleLesbar = alleLesbar && ok;
        // one compact line per file, keys in this order
        const auto wert = [](const QJsonValue &v) {
            // Wrapping the value in a one-element array lets QJsonDocument do the quoting and
            // escaping. The path a"b becomes ["a\"b"], and mid(1, size - 2) strips the brackets to
            // "a\"b".
            const QByteArray t = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
            return t.mid(1, t.size() - 2);
        };
        // The line is built by hand to keep the keys in the order file, ok, message; ok is written
        // as a bare JSON literal.
        Ausgeben("{\"file\": " + wert(pfad) + ", \"ok\": " + (ok ? "true" : "false") + ", \"message\": "
                 + wert(texte.join(QLatin1Char('\n'))) + "}\n");
    }
    return alleLesbar ? 0 : 1;
}

// create OUT FROM.json: the way back from dump; FROM "-" reads standard input.
int create(const QStringList &a)
{
    if (a.size() != 2)
        return Gebrauch();
    const QString &aus = a[0];
    const QString &von = a[1];
    StderrMeldungen meldungen;
    QFile quelle;
    // DokumentAusJson receives the current directory when reading standard input, and otherwise
    // the absolute folder of the JSON file.
    QString ordner = QDir::currentPath();
    if (von == QLatin1String("-")) {
        if (!quelle.open(stdin, QIODevice::ReadOnly)) {
            meldungen.Fehler(QStringLiteral("Die Standardeingabe kann nicht gelesen werden."));
            return 1;
        }
    } else {
        if (!QFileInfo(von).isFile()) {
            meldungen.Fehler(MeldungDateiFehlt(von));
            return 1;
        }
        quelle.setFileName(von);
        if (!quelle.open(QIODevice::ReadOnly)) {
            meldungen.Fehler(MeldungNichtLesbar(von));
            return 1;
        }
        ordner = QFileInfo(von).absolutePath();
    }
    // in pieces, so that a huge input is refused before it is all in memory
    QByteArray text;
    // The loop reads 1 MiB pieces while the text is no larger than the limit, so it stops at most
    // one piece past it. With a limit of 8 MiB and a 20 MiB input, it stops after the ninth piece
    // (9 MiB) without reading the rest.
    while (text.size() <= kJsonDokumentMaxBytes) {
        const QByteArray stueck = quelle.read(1 << 20);
        // An empty piece ends the loop; this is how the end of input shows here.
        if (stueck.isEmpty())
            break;
        text += stueck;
    }
    // Input exactly at the limit passes, and anything larger is refused. The message gives the
    // limit in whole MB by integer division.
    if (text.size() > kJsonDokumentMaxBytes) {
        meldungen.Fehler(QStringLiteral("Die JSON-Datei ist zu groß (höchstens %1 MB).")
                             .arg(kJsonDokumentMaxBytes / (1024 * 1024)));
        return 1;
    }
    JsonDokument neu;
    QString fehler;
    if (!DokumentAusJson(text, ordner, neu, fehler)) {
        meldungen.Fehler(fehler);
        meldungen.Fehler(QStringLiteral("Es wurde nichts geschrieben."));
        return 1;
    }
    // written once beside, then opened as the program opens it (the layouts
    // of the text-centred types run) and saved: the file is the one the
    // program writes for this document
    WerkzeugDienste dienste(meldungen);
    // The block from the JSON is copied from its second element on into dienste.UebEinst starting
    // at index 0, so its first value is dropped and the rest shift down by one.
    if (neu.UebEinst)
        std::copy(neu.UebEinst->begin() + 1, neu.UebEinst->end(), dienste.UebEinst.begin());
    if (neu.Schriftart)
        dienste.SchriftartSetzen(*neu.Schriftart);
    // QTemporaryDir removes the folder and roh.kal by default when zwischen goes out of scope, on
    // every return below.
    QTemporaryDir zwischen;
    const QString roh = zwischen.filePath(QStringLiteral("roh.kal"));
    if (!zwischen.isValid() || !DokumentSchreiben(neu.Dok, dienste, roh, false))
        return 1;
    Dokument dok;
    // OUT is written only from this re-read document, so it appears only when the temporary write,
    // the read-back and the final write all succeed.
    if (!DokumentLesen(dok, dienste, roh, true))
        return 1;
    return DokumentSchreiben(dok, dienste, aus, true) ? 0 : 1;
}

int resave(const QStringList &a)
{
    if (a.size() != 2)
        return Gebrauch();
    StderrMeldungen meldungen;
    WerkzeugDienste dienste(meldungen);
    Dokument dok;
    // The output is touched only after the input has been read successfully.
    if (!DokumentLesen(dok, dienste, a[0], true))
        return 1;
    return DokumentSchreiben(dok, dienste, a[1], true) ? 0 : 1;
}

int render(const QStringList &a)
{
    // IN OUT then options
    if (a.size() < 2)
        return Gebrauch();
    // The defaults are a 1024×700 image, zoom level 0 (100 %) and hidden answers.
    int breite = 1024, hoehe = 700, zoomstufe = 0;
    bool aufdecken = false;
    for (qsizetype i = 2; i < a.size(); ++i) {
        const QString &o = a[i];
        // zahl consumes the following argument by advancing i, so the loop's own ++i then steps
        // past the value. A missing value, a non-number or an out-of-range number gives false.
        auto zahl = [&](int min, int max, int &ziel) {
            if (i + 1 >= a.size())
                return false;
            bool ok = false;
            const int n = a[++i].toInt(&ok);
            if (!ok || n < min || n > max)
                return false;
            ziel = n;
            return true;
        };
        int zoom = 100;
        if (o == QLatin1String("--width")) {
            if (!zahl(16, 8192, breite))
                return Gebrauch();
        } else if (o == QLatin1String("--height")) {
            if (!zahl(16, 8192, hoehe))
                return Gebrauch();
        } else if (o == QLatin1String("--zoom")) {
            // Only 100, 125, 150, 175 and 200 pass. The level is (zoom − 100) / 25, so --zoom 150
            // gives level 2 and --zoom 200 gives level 4.
            if (!zahl(100, 200, zoom) || zoom % 25 != 0)
                return Gebrauch();
            zoomstufe = (zoom - 100) / 25;
        } else if (o == QLatin1String("--uncover")) {
            aufdecken = true;
        } else {
            return Gebrauch();
        }
    }
    StderrMeldungen meldungen;
    WerkzeugDienste dienste(meldungen);
    Dokument dok;
    // The document is opened only after every option has been validated, so a bad option never
    // reads the input.
    if (!DokumentLesen(dok, dienste, a[0], true))
        return 1;
    // the program starts with ordered numbering
    const QImage bild = LernansichtRendern(dok, QSize(breite, hoehe), zoomstufe, aufdecken, dienste.Schriftart(),
                                           numGeordnet);
    // A null image and a failed PNG save give the same message and exit status 1.
    if (bild.isNull() || !bild.save(a[1], "PNG")) {
        meldungen.Fehler(QStringLiteral("Die Datei \"") + a[1] + QStringLiteral("\" kann nicht geschrieben werden."));
        return 1;
    }
    return 0;
}

// Each object binds a command name and its usage text to its handler.
const KalumoBefehl befehlInfo("info", "info DATEI", info);
const KalumoBefehl befehlDump("dump", "dump DATEI [--images]", dump);
const KalumoBefehl befehlCreate("create", "create AUSGABE.kal VON.json|-", create);
const KalumoBefehl befehlCheck("check", "check DATEI...", check);
const KalumoBefehl befehlResave("resave", "resave EINGABE AUSGABE", resave);
const KalumoBefehl befehlRender("render",
                                "render EINGABE AUSGABE.png [--width B] [--height H] [--zoom 100|125|150|175|200]"
                                " [--uncover]",
                                render);

} // namespace

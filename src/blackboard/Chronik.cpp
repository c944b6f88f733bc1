/*
 * Stores sheet pictures of a run as numbered PNG files in a chronicle folder, keeps a menu entry
 * with a thumbnail for each, and loads picture files for new sheets. Ablegen writes the picture
 * under a random temporary name and then renames it to the first free timestamped name. Only after
 * that does it count the picture, record the path and put the entry first. The entry's Tag is the
 * index of its path in the file list, so Eintrag and Dateien agree until DateienLoeschen clears
 * both lists and the count together. The free helpers build file names, captions, the thumbnail
 * size and message texts.
 */
#include "blackboard/Chronik.h"

#include "document/PngBild.h"
#include "learnview/Zeichenhilfen.h"
#include "platform/Meldungen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRandomGenerator>

namespace kalumo {

namespace {

// The most seconds tried forward when names are taken by other runs.
constexpr int kFreieNamenVersuche = 1000;
// What a picture file may take in memory (megabytes).
constexpr int kBildMaxMegabyte = 512;

QString mitTrenner(QString ordner)
{
    // An empty folder stays empty so Ablegen can reject it. Either separator counts as a trailing
    // one, so a folder ending in a backslash is left as it is.
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')) && !ordner.endsWith(QLatin1Char('\\')))
        ordner += QLatin1Char('/');
    return ordner;
}

} // namespace

QString ChronikDateiname(const QDateTime &zeit, int nummer)
{
    // The number is zero-padded to at least three digits, never cut: 12 gives "-012", 1000 gives
    // "-1000".
    return zeit.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral("-")
        + QStringLiteral("%1").arg(nummer, 3, 10, QLatin1Char('0')) + QStringLiteral(".png");
}

QString ChronikBeschriftung(const QDateTime &zeit, int nummer)
{
    return QStringLiteral("Nr. ") + QStringLiteral("%1").arg(nummer, 3, 10, QLatin1Char('0')) + QStringLiteral(" - ")
        + zeit.toString(QStringLiteral("HH:mm")) + QStringLiteral(" ") + QStringLiteral("Uhr");
}

QSize ChronikVorschaugroesse(QSize bildschirm)
{
    // A screen without a size falls back to the same size the class uses by default.
    if (bildschirm.height() <= 0 || bildschirm.width() <= 0)
        return {171, kChronikVorschauHoehe};
    // Keeps the screen's aspect: 1920×1080 gives 1920×120/1080 = 213.3, rounded to 213. The max
    // keeps the width at 1 pixel at least, for example for a 1×1000 screen.
    return {std::max(1, Runden(bildschirm.width() * double(kChronikVorschauHoehe) / bildschirm.height())),
            kChronikVorschauHoehe};
}

QString ChronikLoeschenFrage(int anzahl, const QString &ordner)
{
    // Only exactly one picture gets the singular wording; zero uses the plural.
    if (anzahl == 1)
        return QString::number(anzahl) + QStringLiteral(" Chronik-Screenshot wurde im Ordner ") + ordner
            + QStringLiteral(" als PNG-Bilddatei abgelegt.") + QStringLiteral("\r\n")
            + QStringLiteral("Soll diese jetzt gelöscht werden?");
    return QString::number(anzahl) + QStringLiteral(" Chronik-Screenshots wurden im Ordner ") + ordner
        + QStringLiteral(" als PNG-Bilddateien abgelegt.") + QStringLiteral("\r\n")
        + QStringLiteral("Sollen diese jetzt gelöscht werden?");
}

QString ChronikOrdnerFehler(const QString &ordner)
{
    return QStringLiteral("Verzeichnis für Chronik-Screenshots konnte nicht erstellt werden:\r\n") + ordner;
}

const ChronikEintrag *Chronik::Eintrag(int tag) const
{
    // Linear search; returns nullptr when no entry has the tag, as after DateienLoeschen.
    for (const ChronikEintrag &e : m_eintraege)
        if (e.Tag == tag)
            return &e;
    return nullptr;
}

const ChronikEintrag *Chronik::Ablegen(const QImage &bild, const QDateTime &jetzt, Meldungen &meldungen)
{
    const QString ordner = mitTrenner(m_ordner);
    const QFileInfo info(ordner);
    // An empty folder setting is an error. A missing folder is made with QDir::mkdir, which
    // creates only the last level, and for a relative path works relative to the working
    // directory.
    if (ordner.isEmpty() || (!info.isDir() && !QDir().mkdir(ordner))) {
        meldungen.Fehler(ChronikOrdnerFehler(m_ordner));
        return nullptr;
    }
    // A null picture returns nullptr without a message, and only after the folder has been checked
    // or made.
    if (bild.isNull())
        return nullptr;
    // The number is only stored after the rename succeeds, so a failed attempt leaves it free for
    // the next one.
    const int nummer = m_anzahl + 1;
    // the picture goes under a temporary name first; the rename never
    // replaces a file another run wrote under the same name
    const QString temp = ordner + QStringLiteral(".chronik-%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                         QLatin1Char('0'));
    // At this point pfad only names the file in the write error message; the loop below sets the
    // final name.
    QString pfad = ordner + ChronikDateiname(jetzt, nummer);
    bool geschrieben = false;
    {
        QFile datei(temp);
        // NewOnly makes open fail if the temporary name already exists. The flush and the error
        // state after close catch failures in writing the buffered data out.
        geschrieben = datei.open(QIODevice::WriteOnly | QIODevice::NewOnly) && PngSchreiben(datei, bild, 5)
                      && datei.flush();
        datei.close();
        geschrieben = geschrieben && datei.error() == QFileDevice::NoError;
    }
    if (!geschrieben) {
        QFile::remove(temp);
        meldungen.Fehler(QStringLiteral("Datei konnte nicht erstellt werden:\r\n") + pfad);
        return nullptr;
    }
    bool umbenannt = false;
    // Tries jetzt, then one second later and so on, up to kFreieNamenVersuche names. The exists
    // check, together with QFile::rename refusing an existing target, leaves files of other runs
    // untouched.
    for (int s = 0; s < kFreieNamenVersuche && !umbenannt; ++s) {
        pfad = ordner + ChronikDateiname(jetzt.addSecs(s), nummer);
        umbenannt = !QFileInfo::exists(pfad) && QFile::rename(temp, pfad);
    }
    // When every tried name is taken, the temporary file is removed and the last tried name is
    // shown.
    if (!umbenannt) {
        QFile::remove(temp);
        meldungen.Fehler(QStringLiteral("Datei konnte nicht erstellt werden:\r\n") + pfad);
        return nullptr;
    }
    m_anzahl = nummer;
    m_dateien.append(pfad);
    ChronikEintrag e;
    e.Text = ChronikBeschriftung(jetzt, nummer);
    // Tag is the index of the path just appended to m_dateien.
    e.Tag = nummer - 1;
    e.Vorschau = bild.scaled(m_vorschau, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Newest first; the returned pointer stays valid only until the vector changes again.
    m_eintraege.insert(m_eintraege.begin(), e);
    return &m_eintraege.front();
}

void Chronik::DateienLoeschen()
{
    // Failed removals are not reported; the lists and the count are reset in any case.
    for (const QString &d : m_dateien)
        QFile::remove(d);
    m_dateien.clear();
    m_eintraege.clear();
    m_anzahl = 0;
}

bool BilddateiEndungErlaubt(const QString &pfad)
{
    const QString endung = QFileInfo(pfad).suffix().toLower();
    // The suffix is compared lower-cased, and "jpeg" is not among the accepted endings.
    return endung == QLatin1String("bmp") || endung == QLatin1String("png") || endung == QLatin1String("jpg");
}

QImage RasterLaden(const QString &pfad, QString *fehler)
{
    const QString endung = QFileInfo(pfad).suffix().toLower();
    QImage bild;
    // PNG goes through PngLesen. Every other ending, accepted or not, is read by QImageReader with
    // the format forced from the ending.
    if (endung == QLatin1String("png")) {
        QFile datei(pfad);
        if (datei.open(QIODevice::ReadOnly))
            bild = PngLesen(datei, fehler);
        else if (fehler)
            *fehler = datei.errorString();
    } else {
        // Only "jpg" selects JPEG; everything else is read as BMP, whatever the file holds.
        QImageReader leser(pfad, endung == QLatin1String("jpg") ? QByteArray("jpeg") : QByteArray("bmp"));
        // The limit counts megabytes, so a larger decoded picture fails with an error instead of
        // being loaded.
        leser.setAllocationLimit(kBildMaxMegabyte);
        bild = leser.read();
        if (bild.isNull() && fehler)
            *fehler = leser.errorString();
        // Decoded JPEG and BMP pictures are converted to RGBA8888.
        if (!bild.isNull())
            bild = bild.convertToFormat(QImage::Format_RGBA8888);
    }
    return bild;
}

} // namespace kalumo

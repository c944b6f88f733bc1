/*
 * Prepares documents downloaded from the exchange for the local disk and builds the preview for
 * uploads. SichererDateiname reduces a file name from the server to a plain name with a .kal or
 * .vkd extension. FreierDateiname finds a numbered name that does not yet exist. DownloadSchreiben
 * uses both to write the bytes either in place or under a new name. TauschVorschauPng renders the
 * learn view and encodes it as a scaled PNG.
 */
#include "exchange/Tauschdatei.h"

#include "document/DokumentModell.h"
#include "learnview/Lernansicht.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace kalumo {

namespace {

bool erlaubtesZeichen(QChar c)
{
    // Control and format characters, and the characters reserved in file names on common
    // platforms, are dropped one by one rather than replaced.
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control
        || c.category() == QChar::Other_Format)
        return false;
    return !QStringLiteral("/\\:*?\"<>|").contains(c);
}

bool endetMit(const QString &name, const char *endung)
{
    return name.endsWith(QLatin1String(endung), Qt::CaseInsensitive);
}

} // namespace

QString SichererDateiname(const QString &vomServer)
{
    QString name = vomServer;
    // Both separators count as folders, so "a\b/c.kal" keeps only "c.kal".
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    QString rein;
    for (QChar c : name)
        if (erlaubtesZeichen(c))
            rein += c;
    // no hidden files, no "." or ".."
    qsizetype vorn = 0;
    // Leading dots and spaces are removed, so "..\x" or ".hidden" cannot yield "..", "." or a
    // hidden file.
    while (vorn < rein.size() && (rein[vorn] == QLatin1Char('.') || rein[vorn].isSpace()))
        ++vorn;
    rein = rein.mid(vorn).trimmed();

    QString endung = QStringLiteral(".kal");
    // A known extension keeps its original case ("x.VKD" stays "x.VKD"); any other name gets
    // ".kal" appended, so "bericht.pdf" becomes "bericht.pdf.kal".
    if (endetMit(rein, ".kal") || endetMit(rein, ".vkd")) {
        endung = rein.right(4);
        rein.chop(4);
    }
    rein = rein.trimmed();
    while (rein.endsWith(QLatin1Char('.')))
        rein.chop(1);
    // Only the stem is shortened; the extension is added after the cut.
    if (rein.size() > kDateinameHoechstens)
        rein.truncate(kDateinameHoechstens);
    // A name with nothing usable left, such as "///", falls back to the fixed substitute name.
    if (rein.isEmpty())
        return QString::fromLatin1(kTauschErsatzname);
    return rein + endung;
}

QString FreierDateiname(const QString &ordner, const QString &name)
{
    const QDir d(ordner);
    if (!QFileInfo::exists(d.filePath(name)))
        return name;
    // A dot at position 0 does not split the name, so ".x" is treated as a stem with no extension.
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    const QString stamm = punkt > 0 ? name.left(punkt) : name;
    const QString endung = punkt > 0 ? name.mid(punkt) : QString();
    for (int n = 2;; ++n) {
        // Example: with "a.kal" taken, the candidates are "a (2).kal", then "a (3).kal", and so on
        // until one is free.
        const QString kandidat = stamm + QStringLiteral(" (%1)").arg(n) + endung;
        if (!QFileInfo::exists(d.filePath(kandidat)))
            return kandidat;
    }
}

QString DownloadSchreiben(const QString &ordner, const QString &name, const QByteArray &bytes, QString &fehler,
                          bool ersetzen)
{
    const QString sicher = SichererDateiname(name);
    if (!QDir().mkpath(ordner)) {
        fehler = QStringLiteral("Der Ordner \"") + ordner + QStringLiteral("\" kann nicht angelegt werden.");
        return {};
    }
    const QDir d(ordner);
    if (ersetzen) {
        // QSaveFile writes to a separate file and replaces the target only on commit, so a failed
        // write leaves the old file intact.
        QSaveFile datei(d.filePath(sicher));
        if (datei.open(QIODevice::WriteOnly) && datei.write(bytes) == bytes.size() && datei.commit())
            return datei.fileName();
        fehler = QStringLiteral("Die Datei \"") + d.filePath(sicher) + QStringLiteral("\" kann nicht geschrieben werden.");
        return {};
    }
    // The temporary file lies in the target folder, so the rename only moves it within that
    // folder.
    QTemporaryFile temp(d.filePath(QStringLiteral(".tausch-XXXXXX.tmp")));
    if (!temp.open() || temp.write(bytes) != bytes.size() || !temp.flush()) {
        fehler = QStringLiteral("Die Datei \"") + d.filePath(sicher) + QStringLiteral("\" kann nicht geschrieben werden.");
        return {};
    }
    temp.close();
    // rename never replaces an existing file: a name taken meanwhile means the next number
    for (int versuch = 0; versuch < 1000; ++versuch) {
        // The free name is looked up again on each try, because another process may take it
        // between the check and the rename.
        const QString ziel = d.filePath(FreierDateiname(ordner, sicher));
        if (temp.rename(ziel)) {
            // Without this, the destructor of temp would remove the file that now has its final
            // name.
            temp.setAutoRemove(false);
            return ziel;
        }
        // If the rename fails while the target still does not exist, the cause is something other
        // than a taken name, so retrying does not help.
        if (!QFileInfo::exists(ziel))
            break;
    }
    fehler = QStringLiteral("Die Datei \"") + d.filePath(sicher) + QStringLiteral("\" kann nicht geschrieben werden.");
    return {};
}

QByteArray TauschVorschauPng(Dokument &dok, const QString &schriftart)
{
    const QImage ansicht = LernansichtRendern(dok, QSize(1024, 700), 0, false, schriftart);
    if (ansicht.isNull() || ansicht.width() <= 0)
        return {};
    // Scaling to a fixed width keeps the aspect ratio of the 1024x700 rendering.
    const QImage klein = ansicht.scaledToWidth(kTauschVorschauBreite, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    klein.save(&puffer, "PNG");
    return png;
}

} // namespace kalumo

#include "document/Verknuepfungsziel.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace kalumo {

bool IstInternetadresse(const QString &ziel)
{
    return ziel.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || ziel.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

namespace {

// A file or a folder (a link may name either).
bool vorhanden(const QString &pfad)
{
    if (pfad.isEmpty())
        return false;
    const QFileInfo info(pfad);
    return info.isFile() || info.isDir();
}

// A stored name may use backslashes as separators.
QString normalisiert(const QString &ziel)
{
    QString z = ziel;
    z.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return z;
}

// The full path as the file system spells it, for a name written on a system
// that ignores upper and lower case: each component as written when it
// exists, else the entry of that folder whose name differs from it only in
// case (the first in name order when several do). Empty when a component
// exists in neither form.
QString inDerSchreibungDesDateisystems(const QString &voll)
{
    const QStringList teile = voll.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString pfad = voll.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (const QString &teil : teile) {
        QString naechster = pfad.isEmpty() || pfad.endsWith(QLatin1Char('/')) ? pfad + teil : pfad + u'/' + teil;
        if (!QFileInfo::exists(naechster)) {
            const QDir ordner(pfad.isEmpty() ? QStringLiteral(".") : pfad);
            const QStringList namen = ordner.entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            const auto gleich = std::find_if(namen.cbegin(), namen.cend(), [&](const QString &name) {
                return name.compare(teil, Qt::CaseInsensitive) == 0;
            });
            if (gleich == namen.cend())
                return {};
            naechster = ordner.filePath(*gleich);
        }
        pfad = naechster;
    }
    return pfad;
}

// The first candidate that passt accepts: first the names as written, then
// those that differ only in case, so that an exact name in a later folder
// wins. Empty when none is accepted.
QString ersterVorhandener(const QStringList &kandidaten, bool (*passt)(const QString &))
{
    for (const QString &k : kandidaten)
        if (passt(k))
            return k;
    for (const QString &k : kandidaten) {
        const QString gefunden = inDerSchreibungDesDateisystems(k);
        if (!gefunden.isEmpty() && passt(gefunden))
            return gefunden;
    }
    return {};
}

bool istOrdner(const QString &pfad)
{
    return QFileInfo(pfad).isDir();
}

} // namespace

QString ZielAufloesen(const QString &ziel, const Zielordner &ordner)
{
    if (ziel.isEmpty() || IstInternetadresse(ziel))
        return ziel;
    const QString z = normalisiert(ziel);
    QStringList kandidaten{QDir::cleanPath(QFileInfo(z).absoluteFilePath())};
    for (const QString &o : {ordner.Dokument, ordner.Start, ordner.Programm})
        if (!o.isEmpty())
            kandidaten << QDir::cleanPath(QFileInfo(QDir(normalisiert(o)), z).absoluteFilePath());
    const QString gefunden = ersterVorhandener(kandidaten, vorhanden);
    return gefunden.isEmpty() ? ziel : gefunden;
}

QString DokumentOrdner(const QString &dateiname)
{
    if (dateiname.isEmpty())
        return {};
    return QFileInfo(dateiname).absolutePath();
}

bool IstOrdnerziel(const QString &ziel)
{
    return ziel.endsWith(QLatin1Char('\\')) || ziel.endsWith(QLatin1Char('/'));
}

QString OrdnerzielAufloesen(const QString &ziel, const QString &bibliotheksordner)
{
    const QString z = normalisiert(ziel);
    if (z.isEmpty())
        return {};
    QStringList kandidaten{QDir::cleanPath(QFileInfo(z).absoluteFilePath())};
    if (!bibliotheksordner.isEmpty())
        kandidaten << QDir::cleanPath(QFileInfo(QDir(normalisiert(bibliotheksordner)), z).absoluteFilePath());
    return ersterVorhandener(kandidaten, istOrdner);
}

bool IstDokumentziel(const QString &ziel)
{
    return ziel.endsWith(QLatin1String(".kal"), Qt::CaseInsensitive);
}

namespace {

// The kinds of file a link opens without asking, by extension.
const QSet<QString> &harmloseEndungen()
{
    static const QSet<QString> endungen = {
        // documents, office files, PDF, web pages saved as files
        "kal", "txt", "rtf", "pdf", "csv", "htm", "html", "xml", "epub", "doc", "docx", "dot", "dotx", "odt", "ott",
        "xls", "xlsx", "ods", "ots", "ppt", "pptx", "pps", "ppsx", "odp", "otp", "odg",
        // pictures
        "png", "jpg", "jpeg", "jpe", "gif", "bmp", "tif", "tiff", "webp", "svg", "ico", "wmf", "emf", "pcx", "tga",
        // sounds
        "wav", "mp3", "ogg", "oga", "opus", "flac", "m4a", "aac", "wma", "mid", "midi", "aif", "aiff",
        // videos
        "avi", "mp4", "m4v", "mpg", "mpeg", "mkv", "webm", "wmv", "mov", "ogv", "flv", "3gp",
    };
    return endungen;
}

} // namespace

Zielart ZielEinordnen(const QString &aufgeloest)
{
    if (IstInternetadresse(aufgeloest))
        return Zielart::Adresse;
    // a scheme of two letters or more ("C:" is a drive in a stored path)
    static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (schema.match(aufgeloest).hasMatch())
        return Zielart::FremdeAdresse;
    const QFileInfo info(normalisiert(aufgeloest));
    if (aufgeloest.isEmpty() || !info.exists())
        return Zielart::Fehlt;
    if (info.isDir())
        return Zielart::Datei;
    // a desktop entry or a script with a harmless-looking second extension
    // ("bild.png.desktop") is judged by its last one
    return harmloseEndungen().contains(info.suffix().toLower()) ? Zielart::Datei : Zielart::Programm;
}

} // namespace kalumo

#include "document/Verknuepfungsziel.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace kalumo {

bool IstInternetadresse(const QString &ziel)
{
    return ziel.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || ziel.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

namespace {

bool istDatei(const QString &pfad)
{
    return !pfad.isEmpty() && QFileInfo(pfad).isFile();
}

// A stored name may use backslashes as separators.
QString normalisiert(const QString &ziel)
{
    QString z = ziel;
    z.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return z;
}

} // namespace

QString ZielAufloesen(const QString &ziel, const Zielordner &ordner)
{
    if (ziel.isEmpty() || IstInternetadresse(ziel))
        return ziel;
    const QString z = normalisiert(ziel);
    const QString voll = QDir::cleanPath(QFileInfo(z).absoluteFilePath());
    if (istDatei(voll))
        return voll;
    for (const QString &o : {ordner.Dokument, ordner.Start, ordner.Programm}) {
        if (o.isEmpty())
            continue;
        const QString kandidat = QDir::cleanPath(QFileInfo(QDir(normalisiert(o)), z).absoluteFilePath());
        if (istDatei(kandidat))
            return kandidat;
    }
    return ziel;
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
    const QFileInfo voll(z);
    if (voll.isDir())
        return QDir::cleanPath(voll.absoluteFilePath());
    if (bibliotheksordner.isEmpty())
        return {};
    const QFileInfo imOrdner(QDir(normalisiert(bibliotheksordner)), z);
    return imOrdner.isDir() ? QDir::cleanPath(imOrdner.absoluteFilePath()) : QString();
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

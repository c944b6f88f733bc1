#include "document/Verknuepfungsziel.h"

#include <QDir>
#include <QFileInfo>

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
    const QString voll = QFileInfo(z).absoluteFilePath();
    if (istDatei(voll))
        return voll;
    for (const QString &o : {ordner.Dokument, ordner.Start, ordner.Programm}) {
        if (o.isEmpty())
            continue;
        const QString kandidat = QFileInfo(QDir(normalisiert(o)), z).absoluteFilePath();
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

} // namespace kalumo

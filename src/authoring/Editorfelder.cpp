/*
 * Maps the object editor's list entries to the values they store and back, clamping out-of-range
 * input to the list ends. It also makes link paths relative to the document's folder and rounds
 * drag positions.
 */
#include "authoring/Editorfelder.h"

#include "document/Verknuepfungsziel.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace kalumo {

QString FsizeEintragText(int eintrag)
{
    const int f = FsizeDesEintrags(eintrag);
    if (f == 0)
        return QStringLiteral("0 (standard)");
    return f > 0 ? QStringLiteral("+%1").arg(f) : QString::number(f);
}

int FsizeDesEintrags(int eintrag)
{
    // With kFsizeMin at -8, entry 8 stores 0 and entry 408 stores 400.
    return std::clamp(eintrag, 0, kFsizeEintraege - 1) + kFsizeMin;
}

int EintragDerFsize(int fsize)
{
    return std::clamp(fsize, kFsizeMin, kFsizeMax) - kFsizeMin;
}

QString DeckkraftEintragText(int eintrag)
{
    const int p = DeckkraftDesEintrags(eintrag);
    if (p == 0)
        return QStringLiteral("transparent");
    if (p == 100)
        return QStringLiteral("deckend");
    return QStringLiteral("%1%").arg(p);
}

int DeckkraftDesEintrags(int eintrag)
{
    return std::clamp(eintrag, 0, kDeckkraftEintraege - 1) * 10;
}

int EintragDerDeckkraft(int prozent)
{
    // Rounds half up to an entry: 44 gives 4 and 45 gives 5.
    return (std::clamp(prozent, 0, 100) + 5) / 10;
}

QString RelativerPfad(const QString &pfad, const QString &dokumentDatei)
{
    if (pfad.isEmpty() || dokumentDatei.isEmpty() || IstInternetadresse(pfad))
        return pfad;
    QString p = pfad;
    // Backslashes become slashes before the relative test, so a stored Windows path is read like
    // any other.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(p).isRelative())
        return p;
    return QDir(DokumentOrdner(dokumentDatei)).relativeFilePath(QDir::cleanPath(p));
}

double ZiehpositionAbschliessen(double bruch, bool strg)
{
    if (strg || !std::isfinite(bruch))
        return bruch;
    // Rounds 0.1234 to 0.12; NaN and infinity pass through unchanged.
    return std::round(bruch * 100.0) / 100.0;
}

} // namespace kalumo

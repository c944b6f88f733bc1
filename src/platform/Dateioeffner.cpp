/*
 * Opens files and web addresses through the desktop's default handlers and starts programs
 * detached. It decides whether a browser exists by checking three things in turn: the BROWSER
 * variable, known browser programs on the path, and the desktop's default handler for text/html.
 */
#include "platform/Dateioeffner.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace kalumo {

bool QtDateioeffner::Oeffnen(const QString &pfad)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
}

bool QtDateioeffner::AdresseOeffnen(const QString &adresse)
{
    // fromUserInput also accepts input without a scheme, such as a bare host name, and invalid
    // input is refused before the desktop is asked.
    const QUrl url = QUrl::fromUserInput(adresse);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool QtDateioeffner::Starten(const QString &pfad)
{
    // The program's own folder becomes its working directory, so relative paths it uses resolve
    // beside it.
    return QProcess::startDetached(pfad, {}, QFileInfo(pfad).absolutePath());
}

bool QtDateioeffner::BrowserVorhanden()
{
    if (!qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    for (const char *programm : {"x-www-browser", "firefox", "firefox-esr", "chromium", "chromium-browser",
                                 "google-chrome", "epiphany", "konqueror", "falkon"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(programm)).isEmpty())
            return true;
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    QProcess frage;
    frage.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    constexpr int kWarteMs = 3000;
    // If the query has not answered after 3 s, it is killed and reaped, and the browser counts as
    // missing.
    if (!frage.waitForFinished(kWarteMs)) {
        frage.kill();
        frage.waitForFinished(kWarteMs);
        return false;
    }
    return !frage.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace kalumo

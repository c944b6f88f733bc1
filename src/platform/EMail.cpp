/*
 * Runs the mail command without waiting and turns its start failure, its exit or the timeout into
 * a single result. It also converts attachment lists between quoted comma-separated text and path
 * lists. Senden builds the arguments with Argumente and sends every outcome through a guard that
 * reports only the first. The process deletes itself when it ends. EMailSenden parses the list,
 * hands it over, and shows an information or a warning before passing the result on.
 */
#include "platform/EMail.h"

#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace kalumo {

// The order is: an explicit command, then the environment variable, then xdg-email.
XdgEMailProgramm::XdgEMailProgramm(const QString &befehl) : m_befehl(befehl)
{
    if (m_befehl.isEmpty())
        m_befehl = qEnvironmentVariable("KALUMO_EMAIL_BEFEHL");
    if (m_befehl.isEmpty())
        m_befehl = QStringLiteral("xdg-email");
}

QStringList XdgEMailProgramm::Argumente(const QStringList &anhaenge, const QString &text, const QString &betreff)
{
    QString zeilen = text;
    // Replaces CR LF first and lone CRs after, so "a\r\nb\rc" becomes "a\nb\nc". Doing CR first
    // would turn each CR LF into two line feeds.
    zeilen.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    zeilen.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList a{QStringLiteral("--utf8"), QStringLiteral("--subject"), betreff, QStringLiteral("--body"), zeilen};
    for (const QString &pfad : anhaenge)
        a << QStringLiteral("--attach") << pfad;
    return a;
}

void XdgEMailProgramm::Senden(const QStringList &anhaenge, const QString &text, const QString &betreff,
                              Ergebnis fertig)
{
    // not parented: a mail program that is still open must not be ended
    // with this object; the process object goes when the command has ended
    auto *prozess = new QProcess;
    prozess->setProgram(m_befehl);
    prozess->setArguments(Argumente(anhaenge, text, betreff));
    prozess->setStandardInputFile(QProcess::nullDevice());
    prozess->setStandardOutputFile(QProcess::nullDevice());
    prozess->setStandardErrorFile(QProcess::nullDevice());
    // the first of: failed to start, the command's exit, the waiting time
    auto melden = [gemeldet = std::make_shared<bool>(false), fertig = std::move(fertig)](int ergebnis) {
        if (*gemeldet)
            return;
        *gemeldet = true;
        if (fertig)
            fertig(ergebnis);
    };
    // These result connections use m_empfaenger as context and drop with it. The deletion
    // connections below use the process as context, so they still clean up.
    QObject::connect(prozess, &QProcess::errorOccurred, &m_empfaenger, [melden](QProcess::ProcessError f) {
        if (f == QProcess::FailedToStart)
            melden(1);
    });
    QObject::connect(prozess, &QProcess::finished, &m_empfaenger, [melden](int code, QProcess::ExitStatus status) {
        // A crashed command counts as 1, whatever its exit code.
        melden(status == QProcess::NormalExit ? code : 1);
    });
    QObject::connect(prozess, &QProcess::errorOccurred, prozess, [prozess](QProcess::ProcessError f) {
        if (f == QProcess::FailedToStart)
            prozess->deleteLater();
    });
    QObject::connect(prozess, &QProcess::finished, prozess, &QObject::deleteLater);
    // If the command is still running after WartezeitMs, the timer reports 0. The timer is deleted
    // when it fires or when the process object is destroyed, whichever comes first.
    auto *uhr = new QTimer(&m_empfaenger);
    uhr->setSingleShot(true);
    QObject::connect(uhr, &QTimer::timeout, uhr, [melden, uhr] {
        melden(0);
        uhr->deleteLater();
    });
    QObject::connect(prozess, &QObject::destroyed, uhr, &QObject::deleteLater);
    // A negative waiting time is clamped to 0, so the timer fires on the next turn of the event
    // loop.
    uhr->start(std::max(0, WartezeitMs));
    prozess->start();
}

QStringList AnhaengeAusListe(const QString &liste)
{
    QStringList pfade;
    // For example, "\"a\"\"b\", c ,,\"x,y\"" yields a"b, c and x,y, and empty items are skipped.
    qsizetype i = 0;
    const qsizetype n = liste.size();
    while (i < n) {
        while (i < n && (liste[i] == u',' || liste[i].isSpace()))
            ++i;
        if (i >= n)
            break;
        QString pfad;
        if (liste[i] == u'"') {
            ++i;
            // a quote in the path is written twice
            while (i < n) {
                if (liste[i] == u'"') {
                    if (i + 1 < n && liste[i + 1] == u'"') {
                        pfad += u'"';
                        i += 2;
                        continue;
                    }
                    break;
                }
                pfad += liste[i++];
            }
            // With an unclosed quote this steps past the end, and the outer i < n check then stops
            // the loop.
            ++i;   // the closing quote
        } else {
            while (i < n && liste[i] != u',')
                pfad += liste[i++];
            pfad = pfad.trimmed();
        }
        if (!pfad.isEmpty())
            pfade << pfad;
    }
    return pfade;
}

QString AnhaengeAlsListe(const QStringList &pfade)
{
    QStringList teile;
    for (QString p : pfade)
        teile << u'"' + p.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return teile.join(u',');
}

QString EMailErfolgText()
{
    return QStringLiteral("Die Nachricht wurde dem E-Mail-Programm erfolgreich übermittelt. Falls Ihr E-Mail-Programm "
                          "Nachrichten nicht sofort versendet, sondern erst im Postausgang zwischenspeichert, müssen Sie "
                          "den Versand in Ihrem E-Mail-Programm noch selbst auslösen.");
}

QString EMailFehlerText()
{
    return QStringLiteral("Der E-Mail-Versand wurde abgebrochen oder es ist ein Fehler aufgetreten.");
}

void EMailSenden(EMailProgramm &programm, Meldungen &meldungen, const QString &anhaenge, const QString &text,
                 const QString &betreff, EMailProgramm::Ergebnis danach)
{
    programm.Senden(AnhaengeAusListe(anhaenge), text, betreff,
                    [&meldungen, danach = std::move(danach)](int ergebnis) {
                        if (ergebnis == 0)
                            meldungen.Information(EMailErfolgText());
                        else
                            meldungen.Warnung(EMailFehlerText());
                        if (danach)
                            danach(ergebnis);
                    });
}

} // namespace kalumo

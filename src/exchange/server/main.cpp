// kalumo-tauschboerse: the exchange server a school runs for its teachers.
// See docs/TAUSCHBOERSE.md for the protocol and README.md for running it.

#include "exchange/server/Tauschboerse.h"
#include "exchange/server/Tauschdatenbank.h"
#include "exchange/server/Tauschserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>

#include <cstdio>

using namespace kalumo::tausch;

namespace {

int Abbruch(const QString &text)
{
    std::fprintf(stderr, "kalumo-tauschboerse: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalumo-tauschboerse"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KALUMO_VERSION));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Tauschbörse für Kalumo-Dokumente (Server)"));
    p.addHelpOption();
    p.addVersionOption();
    const QCommandLineOption daten(QStringLiteral("daten"), QStringLiteral("Datenordner (SQLite-Datenbank)."),
                                   QStringLiteral("ORDNER"), QStringLiteral("."));
    const QCommandLineOption datenbank(QStringLiteral("datenbank"),
                                       QStringLiteral("PostgreSQL statt SQLite: postgresql://BENUTZER:KENNWORT@RECHNER:PORT/DATENBANK"),
                                       QStringLiteral("ADRESSE"));
    const QCommandLineOption adresse(QStringLiteral("adresse"), QStringLiteral("Adresse, auf der der Server lauscht."),
                                     QStringLiteral("ADRESSE"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (0 = ein freier)."),
                                  QStringLiteral("PORT"), QStringLiteral("8080"));
    const QCommandLineOption code(QStringLiteral("zugangscode"),
                                  QStringLiteral("Zugangscode hinzufügen (wird nur als Hash gespeichert)."),
                                  QStringLiteral("CODE"));
    const QCommandLineOption groesse(QStringLiteral("max-groesse"),
                                     QStringLiteral("Größte Dokumentdatei in MB."), QStringLiteral("MB"),
                                     QStringLiteral("50"));
    const QCommandLineOption version(QStringLiteral("neueste-version"),
                                     QStringLiteral("Neueste Programmversion für die Update-Prüfung."),
                                     QStringLiteral("VERSION"), QStringLiteral(KALUMO_VERSION));
    const QCommandLineOption arbeiter(QStringLiteral("arbeiter"),
                           QStringLiteral("Threads, die Anfragen beantworten (je eine Datenbankverbindung)."),
                           QStringLiteral("ANZAHL"), QStringLiteral("8"));
    const QCommandLineOption leerlauf(QStringLiteral("leerlauf"),
                           QStringLiteral("Eine Verbindung, die so lange keine vollständige Anfrage schickt, wird "
                                          "geschlossen."),
                           QStringLiteral("SEKUNDEN"), QStringLiteral("30"));
    const QCommandLineOption hoechstens(QStringLiteral("max-verbindungen"),
                             QStringLiteral("Höchstens so viele offene Verbindungen; jede weitere erhält sofort 503."),
                             QStringLiteral("ANZAHL"), QStringLiteral("1000"));
    const QCommandLineOption proxy(QStringLiteral("proxy"),
                        QStringLiteral("Adresse eines vorgeschalteten Proxys (nginx); bei seinen Anfragen zählt die "
                                       "letzte Adresse aus X-Forwarded-For als Absender."),
                        QStringLiteral("ADRESSE"));
    const QCommandLineOption hilfe(QStringLiteral("hilfe"), QStringLiteral("Zeigt diese Hilfe."));
    p.addOptions({daten, datenbank, adresse, port, code, groesse, version, arbeiter, leerlauf, hoechstens, proxy, hilfe});
    p.process(app);
    if (p.isSet(hilfe))
        p.showHelp(0);

    bool ok = false;
    const int portWert = p.value(port).toInt(&ok);
    if (!ok || portWert < 0 || portWert > 65535)
        return Abbruch(QStringLiteral("Ungültiger Port \"%1\".").arg(p.value(port)));
    const int mb = p.value(groesse).toInt(&ok);
    if (!ok || mb < 1 || mb > 4096)
        return Abbruch(QStringLiteral("Ungültige Größe \"%1\" (1 bis 4096 MB).").arg(p.value(groesse)));
    const QHostAddress hoert(p.value(adresse));
    if (hoert.isNull())
        return Abbruch(QStringLiteral("Ungültige Adresse \"%1\".").arg(p.value(adresse)));
    const auto zahl = [&](const QCommandLineOption &o, int von, int bis, int *wert) {
        bool gut = false;
        *wert = p.value(o).toInt(&gut);
        return gut && *wert >= von && *wert <= bis;
    };
    Tauschserver::Einstellungen serverwerte;
    if (!zahl(arbeiter, 1, 256, &serverwerte.Arbeiter))
        return Abbruch(QStringLiteral("Ungültige Zahl der Arbeiter \"%1\" (1 bis 256).").arg(p.value(arbeiter)));
    int sekunden = 0;
    if (!zahl(leerlauf, 1, 3600, &sekunden))
        return Abbruch(QStringLiteral("Ungültige Leerlaufzeit \"%1\" (1 bis 3600 Sekunden).").arg(p.value(leerlauf)));
    serverwerte.LeerlaufMs = sekunden * 1000;
    if (!zahl(hoechstens, 1, 1'000'000, &serverwerte.HoechstVerbindungen))
        return Abbruch(QStringLiteral("Ungültige Zahl der Verbindungen \"%1\".").arg(p.value(hoechstens)));
    if (p.isSet(proxy)) {
        serverwerte.Proxy = QHostAddress(p.value(proxy));
        if (serverwerte.Proxy.isNull())
            return Abbruch(QStringLiteral("Ungültige Proxy-Adresse \"%1\".").arg(p.value(proxy)));
    }

    const QString ziel = p.isSet(datenbank) ? p.value(datenbank) : QDir(p.value(daten)).absolutePath();
    const bool postgres = p.isSet(datenbank);
    const Arbeiterpool::Oeffner oeffnen = [ziel, postgres](Tauschdatenbank &db, QString *fehler) {
        return postgres ? db.PostgresOeffnen(ziel, fehler) : db.SqliteOeffnen(ziel, fehler);
    };
    Tauschdatenbank db;
    QString fehler;
    if (!oeffnen(db, &fehler))
        return Abbruch(fehler);

    Tauschboerse::Einstellungen einst;
    einst.HoechstDateigroesse = qint64(mb) * 1024 * 1024;
    einst.NeuesteVersion = p.value(version);
    Tauschboerse logik(db, einst);

    QStringList codes = p.values(code);
    if (const QString ausUmgebung = qEnvironmentVariable("KALUMO_TB_ZUGANGSCODE"); !ausUmgebung.trimmed().isEmpty())
        codes.append(ausUmgebung);
    for (const QString &c : codes)
        if (!logik.ZugangscodeHinzufuegen(c))
            return Abbruch(QStringLiteral("Der Zugangscode kann nicht gespeichert werden."));
    if (logik.AnzahlZugangscodes() == 0)
        std::fprintf(stderr, "kalumo-tauschboerse: Es ist noch kein Zugangscode eingerichtet; "
                             "alle Anfragen werden abgelehnt (--zugangscode CODE).\n");

    serverwerte.Logik = einst;
    Tauschserver server(serverwerte);
    if (!server.Starten(oeffnen, &fehler))
        return Abbruch(fehler);
    const quint16 gebunden = server.Lauschen(hoert, quint16(portWert));
    if (gebunden == 0)
        return Abbruch(QStringLiteral("Port %1 auf %2 kann nicht geöffnet werden.").arg(portWert).arg(hoert.toString()));
    std::printf("kalumo-tauschboerse: Port %u\n", unsigned(gebunden));
    std::fflush(stdout);
    return app.exec();
}

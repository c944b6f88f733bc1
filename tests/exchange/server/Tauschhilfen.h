#pragma once
// A server of its own for each test: a fresh SQLite database in a temporary
// folder, the access code "SCHULE-2026", and requests built field by field.
// Under KALUMO_TB_POSTGRESQL=1 (CMake runs the tests a second time so, in a
// throw-away cluster of pg_virtualenv, which sets PGHOST, PGPORT, PGUSER and
// PGPASSWORD) each test gets a fresh PostgreSQL database instead.

#include "exchange/server/Tauschboerse.h"
#include "exchange/server/Tauschdatenbank.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace kalumo::tausch::test {

inline constexpr char kCode[] = "SCHULE-2026";

inline QByteArray Beispiel(const char *name)
{
    QFile f(QStringLiteral(KALUMO_BEISPIELE_ORDNER "/") + QString::fromUtf8(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool MitPostgres()
{
    return qEnvironmentVariable("KALUMO_TB_POSTGRESQL") == QLatin1String("1");
}

// The address of a new, empty PostgreSQL database of the test cluster;
// empty with the fault in fehler when it cannot be made.
inline QString PostgresDatenbankNeu(QString *fehler)
{
    static int nummer = 0;
    const QString name = QStringLiteral("kalumo_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++nummer);
    const QString host = qEnvironmentVariable("PGHOST", QStringLiteral("localhost"));
    const int port = qEnvironmentVariable("PGPORT", QStringLiteral("5432")).toInt();
    const QString user = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
    const QString kennwort = qEnvironmentVariable("PGPASSWORD");
    {
        QSqlDatabase verwaltung = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("pg-verwaltung"));
        verwaltung.setHostName(host);
        verwaltung.setPort(port);
        verwaltung.setUserName(user);
        verwaltung.setPassword(kennwort);
        verwaltung.setDatabaseName(QStringLiteral("postgres"));
        if (!verwaltung.open()) {
            *fehler = verwaltung.lastError().text();
        } else {
            QSqlQuery q(verwaltung);
            if (!q.exec(QStringLiteral("CREATE DATABASE %1").arg(name)))
                *fehler = q.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pg-verwaltung"));
    if (!fehler->isEmpty())
        return {};
    return QStringLiteral("postgresql://%1:%2@%3:%4/%5").arg(user, kennwort, host).arg(port).arg(name);
}

// Opens a fresh database for one test: SQLite in ordner, or PostgreSQL.
inline bool TestdatenbankOeffnen(Tauschdatenbank &db, const QString &ordner, QString *adresse, QString *fehler)
{
    if (!MitPostgres())
        return db.SqliteOeffnen(ordner, fehler);
    *adresse = PostgresDatenbankNeu(fehler);
    return !adresse->isEmpty() && db.PostgresOeffnen(*adresse, fehler);
}

// A list reply as records of fields (the first line "ok" removed).
inline QList<QStringList> Datensaetze(const Antwort &a)
{
    QList<QStringList> saetze;
    const QList<QByteArray> zeilen = a.Koerper.split('\n');
    for (qsizetype i = 1; i < zeilen.size(); ++i)
        if (!zeilen[i].isEmpty())
            saetze.append(QString::fromUtf8(zeilen[i]).split(QLatin1Char('\t')));
    return saetze;
}

// One teacher at the exchange: her id, password and access code.
struct Lehrer
{
    QString Benutzer;
    QString Kennwort;
    QString Code = QString::fromLatin1(kCode);
};

class Tauschtest : public ::testing::Test
{
protected:
    void SetUp() override { Oeffnen({}); }

    void Oeffnen(Tauschboerse::Einstellungen einst)
    {
        logik.reset();
        db = std::make_unique<Tauschdatenbank>();
        QString fehler;
        ASSERT_TRUE(TestdatenbankOeffnen(*db, ordner.path(), &adresse, &fehler)) << qPrintable(fehler);
        wache = std::make_shared<Wachposten>();
        logik = std::make_unique<Tauschboerse>(*db, std::move(einst), wache);
        ASSERT_TRUE(logik->ZugangscodeHinzufuegen(QString::fromLatin1(kCode)));
    }

    // A second connection to the same database, as another server process has it.
    std::unique_ptr<Tauschdatenbank> NochEineVerbindung()
    {
        auto zweite = std::make_unique<Tauschdatenbank>();
        QString fehler;
        const bool ok = adresse.isEmpty() ? zweite->SqliteOeffnen(ordner.path(), &fehler)
                                          : zweite->PostgresOeffnen(adresse, &fehler);
        EXPECT_TRUE(ok) << qPrintable(fehler);
        return zweite;
    }

    // aktion, its own fields, then the three common fields; an, if given, answers instead of logik
    Antwort Senden(const Lehrer &l, const QString &aktion, const QList<std::pair<QString, QString>> &felder = {},
                   const QList<Formularteil> &dateien = {}, Tauschboerse *an = nullptr,
                   const QString &absender = QStringLiteral("192.0.2.1"))
    {
        Formular f;
        f.Teile.append({QStringLiteral("aktion"), {}, false, aktion.toUtf8()});
        for (const auto &[name, wert] : felder)
            f.Teile.append({name, {}, false, wert.toUtf8()});
        f.Teile.append(dateien);
        f.Teile.append({QStringLiteral("benutzer"), {}, false, l.Benutzer.toUtf8()});
        f.Teile.append({QStringLiteral("kalversion"), {}, false, "5.5"});
        const QString zugang = l.Kennwort.isEmpty() ? l.Code : l.Code + QLatin1Char('#') + l.Kennwort;
        f.Teile.append({QStringLiteral("zugangscode"), {}, false, zugang.toUtf8()});
        return (an ? an : logik.get())->Bearbeiten(f, absender);
    }

    Antwort Anmelden(const Lehrer &l, const QString &name = QStringLiteral("Frau Müller"))
    {
        return Senden(l, QStringLiteral("createbenutzer"),
                      {{QStringLiteral("name"), name}, {QStringLiteral("email"), QStringLiteral("m@schule.example")}});
    }

    Antwort KategorieNeu(const Lehrer &l, const QString &name, qint64 ober = -1)
    {
        return Senden(l, QStringLiteral("createkateg"),
                      {{QStringLiteral("kategname"), name}, {QStringLiteral("oberkateg"), QString::number(ober)}});
    }

    // The id of the category of that name in the reply of getkateg.
    qint64 KategId(const Lehrer &l, const QString &name)
    {
        for (const QStringList &s : Datensaetze(Senden(l, QStringLiteral("getkateg"))))
            if (s.value(1) == name)
                return s.value(0).toLongLong();
        return 0;
    }

    Antwort Hochladen(const Lehrer &l, qint64 kateg, const QString &titel, const QByteArray &datei,
                      const QString &klasse = QStringLiteral("5,6"), const QString &schulart = QStringLiteral("2"),
                      const QByteArray &vorschau = {}, const QString &dateiname = QStringLiteral("Blütenpflanze.kal"))
    {
        QList<Formularteil> teile{{QStringLiteral("kaldatei"), dateiname, true, datei}};
        if (!vorschau.isEmpty())
            teile.append({QStringLiteral("vorschaubild"), QStringLiteral("vorschau.png"), true, vorschau});
        return Senden(l, QStringLiteral("kalhochladen"),
                      {{QStringLiteral("titel"), titel},
                       {QStringLiteral("autor"), QStringLiteral("A. Müller")},
                       {QStringLiteral("klasse"), klasse},
                       {QStringLiteral("schulart"), schulart},
                       {QStringLiteral("beschreibung"), QStringLiteral("Zeile 1\r\nZeile 2\tmit Tab")},
                       {QStringLiteral("kateg"), QString::number(kateg)}},
                      teile);
    }

    // The documents of these categories as (title, flags).
    QList<QStringList> Liste(const Lehrer &l, const QString &kategliste, int klasse = 0, int schulart = 0)
    {
        return Datensaetze(Senden(l, QStringLiteral("getkalliste"),
                                  {{QStringLiteral("kategliste"), kategliste},
                                   {QStringLiteral("klasse"), QString::number(klasse)},
                                   {QStringLiteral("schulart"), QString::number(schulart)}}));
    }

    QTemporaryDir ordner;
    QString adresse;  // of the PostgreSQL database, empty with SQLite
    std::unique_ptr<Tauschdatenbank> db;
    std::shared_ptr<Wachposten> wache;
    std::unique_ptr<Tauschboerse> logik;
    Lehrer anna{QStringLiteral("KAL-11111111111111111111"), QStringLiteral("Geheim#1 ä")};
    Lehrer bernd{QStringLiteral("KAL-22222222222222222222"), QString()};
};

} // namespace kalumo::tausch::test

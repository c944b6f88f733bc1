#pragma once
// The thin HTTP layer of the exchange server: every POST (on any path)
// is a multipart form handed to Tauschboerse; GET …/version.txt answers
// the update check. Requests larger than the limit are cut off while they
// arrive, before they are held in memory whole.
//
// The listening thread only reads and writes: each request is answered on
// a thread of the Arbeiterpool (reading the form, checking secrets, the
// database), and the replies of one connection go out in the order of its
// requests. A connection that brings nothing complete for the idle time is
// closed; beyond the most open connections a new one hears 503 at once.

#include "exchange/server/Arbeiterpool.h"
#include "exchange/server/Tauschboerse.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QHostAddress>
#include <QMap>
#include <QTcpServer>

#include <memory>

namespace kalumo::tausch {

class Tauschserver : public QAbstractHttpServer
{
public:
    struct Einstellungen
    {
        Tauschboerse::Einstellungen Logik;
        int Arbeiter = 8;                   // threads of the pool
        int LeerlaufMs = 30'000;            // idle time-out of a connection
        int HoechstVerbindungen = 1000;     // open connections at most
        QHostAddress Proxy;                 // a reverse proxy whose X-Forwarded-For is believed
    };

    Tauschserver(Einstellungen einstellungen, std::shared_ptr<Wachposten> wache = std::make_shared<Wachposten>(),
                 QObject *eltern = nullptr);
    ~Tauschserver() override;

    // Starts the pool, each thread with its own connection made by oeffnen;
    // false with the fault when one cannot be opened.
    bool Starten(const Arbeiterpool::Oeffner &oeffnen, QString *fehler);

    // Listens on adresse:port (port 0: a free one). Returns the port, 0 on failure.
    quint16 Lauschen(const QHostAddress &adresse, quint16 port);

    // The most bytes one request may bring: document, preview and the fields.
    qint64 Anfragegrenze() const;

protected:
    bool handleRequest(const QHttpServerRequest &anfrage, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &anfrage, QTcpSocket *socket) override;

private:
    // the replies of one connection not yet written, by the number of their request
    struct Verbindung
    {
        int NaechsteAnfrage = 0;
        int NaechsteAntwort = 0;
        QMap<int, QByteArray> Fertig;
    };
    Verbindung &Anmelden(QTcpSocket *socket);
    void Antworten(QTcpSocket *socket, int nummer, const QByteArray &antwort);
    QString Absenderadresse(const QHttpServerRequest &anfrage) const;

    Einstellungen m_einstellungen;
    std::shared_ptr<Wachposten> m_wache;
    std::unique_ptr<Arbeiterpool> m_pool = std::make_unique<Arbeiterpool>();
    QHash<QTcpSocket *, Verbindung> m_verbindungen;
};

} // namespace kalumo::tausch

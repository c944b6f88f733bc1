#pragma once
// The thin HTTP layer of the exchange server: every POST (on any path)
// is a multipart form handed to Tauschboerse; GET …/version.txt answers
// the update check. Requests larger than the limit are cut off while they
// arrive, before they are held in memory whole.

#include "exchange/server/Tauschboerse.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QTcpServer>

namespace kalumo::tausch {

class Tauschserver : public QAbstractHttpServer
{
public:
    explicit Tauschserver(Tauschboerse &logik, QObject *eltern = nullptr);

    // Listens on adresse:port (port 0: a free one). Returns the port, 0 on failure.
    quint16 Lauschen(const QHostAddress &adresse, quint16 port);

    // The most bytes one request may bring: document, preview and the fields.
    qint64 Anfragegrenze() const;

protected:
    bool handleRequest(const QHttpServerRequest &anfrage, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &anfrage, QTcpSocket *socket) override;

private:
    Tauschboerse &m_logik;
};

} // namespace kalumo::tausch

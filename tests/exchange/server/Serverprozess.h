#pragma once
// kalumo-tauschboerse as its own process on a free port, and raw HTTP
// requests to it over plain sockets (so that a test decides exactly when
// each byte goes out).

#include "exchange/server/Formulardaten.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace kalumo::tausch::test {

class Serverprozess
{
public:
    // argumente beside --adresse, --port and --zugangscode
    explicit Serverprozess(const QStringList &argumente, const QString &code)
    {
        // what the server writes to stderr goes to a file the test can read
        m_p.setStandardErrorFile(m_ordner.filePath(QStringLiteral("stderr.txt")));
        m_p.start(QStringLiteral(KALUMO_TAUSCHSERVER),
                  QStringList{QStringLiteral("--adresse"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                              QStringLiteral("0"), QStringLiteral("--zugangscode"), code} + argumente);
        QByteArray zeile;
        for (int i = 0; i < 600 && !zeile.contains('\n') && m_p.state() != QProcess::NotRunning; ++i) {
            m_p.waitForReadyRead(100);
            zeile += m_p.readAllStandardOutput();
        }
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Port (\\d+)")).match(QString::fromUtf8(zeile));
        if (m.hasMatch())
            m_port = quint16(m.captured(1).toUInt());
    }
    ~Serverprozess()
    {
        m_p.kill();
        m_p.waitForFinished();
        std::fputs(Fehlerausgabe().constData(), stderr);
    }
    // What the server has written to stderr so far.
    QByteArray Fehlerausgabe() const
    {
        QFile f(m_ordner.filePath(QStringLiteral("stderr.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    quint16 Port() const { return m_port; }
    bool Laeuft() const { return m_p.state() == QProcess::Running; }

private:
    QTemporaryDir m_ordner;
    QProcess m_p;
    quint16 m_port = 0;
};

// A POST of these fields as the client sends it, in bytes.
inline QByteArray Postanfrage(const QList<std::pair<QString, QString>> &felder)
{
    FormularSchreiber w;
    for (const auto &[name, wert] : felder)
        w.Feld(name, wert);
    const QByteArray koerper = w.Koerper();
    return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + w.Inhaltstyp() +
           "\r\nContent-Length: " + QByteArray::number(koerper.size()) + "\r\n\r\n" + koerper;
}

struct Rohantwort
{
    int Status = 0;  // 0: no complete reply
    QByteArray Koerper;
    // the German reason of "fehler\nREASON\n"
    QString Grund() const
    {
        return Koerper.startsWith("fehler\n") ? QString::fromUtf8(Koerper.mid(7)).trimmed() : QString();
    }
};

// Reads one complete reply (status line, headers, Content-Length bytes).
inline Rohantwort AntwortLesen(QTcpSocket &s, int wartezeitMs = 30000)
{
    QByteArray puffer;
    Rohantwort a;
    qsizetype kopfende = -1;
    qint64 laenge = -1;
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < wartezeitMs) {
        if (s.bytesAvailable() == 0 && !s.waitForReadyRead(int(std::max<qint64>(1, wartezeitMs - uhr.elapsed()))) &&
            s.bytesAvailable() == 0)
            break;
        puffer += s.readAll();
        if (kopfende < 0 && (kopfende = puffer.indexOf("\r\n\r\n")) >= 0) {
            const QList<QByteArray> zeilen = puffer.left(kopfende).split('\n');
            a.Status = zeilen.value(0).split(' ').value(1).toInt();
            for (const QByteArray &z : zeilen)
                if (z.toLower().startsWith("content-length:"))
                    laenge = z.mid(15).trimmed().toLongLong();
        }
        if (kopfende >= 0 && laenge >= 0 && puffer.size() >= kopfende + 4 + laenge) {
            a.Koerper = puffer.mid(kopfende + 4, laenge);
            return a;
        }
    }
    a.Status = 0;
    return a;
}

// Sends each request on its own connection at the same moment (all
// connected first, then all bytes written) and returns the replies in order.
inline QList<Rohantwort> Gleichzeitig(const QList<std::pair<quint16, QByteArray>> &anfragen)
{
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (const auto &[port, bytes] : anfragen) {
        sockets.push_back(std::make_unique<QTcpSocket>());
        sockets.back()->connectToHost(QStringLiteral("127.0.0.1"), port);
    }
    for (auto &s : sockets)
        s->waitForConnected(10000);
    for (qsizetype i = 0; i < anfragen.size(); ++i)
        sockets[size_t(i)]->write(anfragen[i].second);
    for (auto &s : sockets)
        s->flush();
    QList<Rohantwort> antworten;
    for (auto &s : sockets)
        antworten.append(AntwortLesen(*s));
    return antworten;
}

} // namespace kalumo::tausch::test

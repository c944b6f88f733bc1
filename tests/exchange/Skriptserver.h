/*
 * Listens on a loopback port chosen by the system and keeps the bytes of each connection until a
 * whole request is there, meaning the header block plus as many body bytes as Content-Length
 * gives. It then records the request, with its multipart parts split out by MultipartZerlegen, and
 * passes it to the script. The script's SkriptAntwort becomes a plain-text reply marked
 * Connection: close, and the socket is then closed. A silent answer sends nothing and leaves the
 * connection open. Anfragen keeps every recorded request in arrival order.
 */
#pragma once
// A small scripted HTTP server on 127.0.0.1 (a free port) for the exchange
// client's tests: it records every request with its form fields and answers
// with what the script returns (or never answers).

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kalumo::test {

// One part of a multipart body: Name and Dateiname come from the part's header, and Wert holds the
// raw bytes between the header's blank line and the CR LF before the next boundary.
struct FormFeld
{
    QByteArray Name;
    QByteArray Dateiname;   // empty for a text field
    QByteArray Wert;
};

// Felder keeps the parts in body order, duplicates included.
struct EmpfangeneAnfrage
{
    QByteArray Methode, Pfad;
    QByteArray Kopf;   // the whole header block
    QByteArray Koerper;
    std::vector<FormFeld> Felder;

    // The first part with this name wins; a missing field and an empty one both give an empty
    // array, so use Hat to tell them apart.
    QByteArray Wert(const char *name) const
    {
        for (const FormFeld &f : Felder)
            if (f.Name == name)
                return f.Wert;
        return {};
    }
    bool Hat(const char *name) const
    {
        for (const FormFeld &f : Felder)
            if (f.Name == name)
                return true;
        return false;
    }
    // Names in body order, a repeated field listed each time.
    QList<QByteArray> Namen() const
    {
        QList<QByteArray> n;
        for (const FormFeld &f : Felder)
            n << f.Name;
        return n;
    }
};

// What the script answers: a body with a status (200), or nothing at all.
struct SkriptAntwort
{
    QByteArray Koerper;
    int Status = 200;
    // Nie sets this with status 0, and bearbeiten then writes nothing at all.
    bool Schweigen = false;   // never answer
    QByteArray ZusatzKopf;    // extra header lines ("Location: …\r\n")

    static SkriptAntwort Text(const QByteArray &k) { return {k, 200, false, {}}; }
    static SkriptAntwort Nie() { return {{}, 0, true, {}}; }
};

// Takes the boundary from the header block, quoted or bare and ending at a quote, semicolon or
// line end, then walks the body from one "--boundary" to the next until the closing
// "--boundary--". A part whose header end or following boundary is missing stops the walk, so a
// cut body yields only the parts complete before the cut. Without a boundary parameter the result
// is empty.
inline std::vector<FormFeld> MultipartZerlegen(const QByteArray &kopf, const QByteArray &koerper)
{
    std::vector<FormFeld> felder;
    const QRegularExpression re(QStringLiteral("boundary=\"?([^\";\\r\\n]+)"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(QString::fromLatin1(kopf));
    if (!m.hasMatch())
        return felder;
    const QByteArray grenze = "--" + m.captured(1).toLatin1();
    qsizetype pos = koerper.indexOf(grenze);
    while (pos >= 0) {
        pos += grenze.size();
        // "--" right after a delimiter marks the closing one.
        if (koerper.mid(pos, 2) == "--")
            break;
        pos += 2;   // CR LF
        const qsizetype kopfEnde = koerper.indexOf("\r\n\r\n", pos);
        // The next delimiter is searched with its leading CR LF, so that CR LF is not counted in
        // the value: "a\r\n--G" gives Wert "a".
        const qsizetype naechste = koerper.indexOf("\r\n" + grenze, pos);
        if (kopfEnde < 0 || naechste < 0)
            break;
        const QByteArray teilKopf = koerper.mid(pos, kopfEnde - pos);
        FormFeld f;
        // The "[; ]" before name keeps filename="…" from matching as the field name.
        const QRegularExpression name(QStringLiteral("[; ]name=\"([^\"]*)\""));
        const QRegularExpression datei(QStringLiteral("filename=\"([^\"]*)\""));
        if (auto n = name.match(QString::fromUtf8(teilKopf)); n.hasMatch())
            f.Name = n.captured(1).toUtf8();
        if (auto d = datei.match(QString::fromUtf8(teilKopf)); d.hasMatch())
            f.Dateiname = d.captured(1).toUtf8();
        f.Wert = koerper.mid(kopfEnde + 4, naechste - kopfEnde - 4);
        felder.push_back(std::move(f));
        // Points at the "--" of the next delimiter, so the loop's pos += grenze.size() lands just
        // after it.
        pos = naechste + 2;
    }
    return felder;
}

class Skriptserver
{
public:
    using Skript = std::function<SkriptAntwort(const EmpfangeneAnfrage &)>;

    // Port 0 lets the system pick a free port, which Adresse reads back with serverPort().
    explicit Skriptserver(Skript skript) : m_skript(std::move(skript))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // Drains every pending connection, since one signal can stand for several.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                // Each connection gets its own buffer, held by the lambda so it lives as long as
                // the connection's readyRead handler.
                auto puffer = std::make_shared<QByteArray>();
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, puffer] {
                    *puffer += s->readAll();
                    bearbeiten(s, *puffer);
                });
                // The server keeps no socket list; a socket deletes itself once the peer
                // disconnects.
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    QString Adresse(const char *pfad = "/tausch.php") const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QString::fromLatin1(pfad));
    }
    const std::vector<EmpfangeneAnfrage> &Anfragen() const { return m_anfragen; }

private:
    // Runs on every readyRead with all bytes gathered so far and returns quietly until the request
    // is complete; one call handles at most one request.
    void bearbeiten(QTcpSocket *s, QByteArray &puffer)
    {
        const qsizetype kopfEnde = puffer.indexOf("\r\n\r\n");
        if (kopfEnde < 0)
            return;
        const QByteArray kopf = puffer.left(kopfEnde);
        qsizetype laenge = 0;
        // The header name is matched without regard to case, and 15 is the length of
        // "content-length:"; without the header the body counts as empty.
        for (const QByteArray &zeile : kopf.split('\n'))
            if (zeile.toLower().startsWith("content-length:"))
                laenge = zeile.mid(15).trimmed().toLongLong();
        if (puffer.size() < kopfEnde + 4 + laenge)
            return;
        EmpfangeneAnfrage a;
        // The request line "POST /tausch.php HTTP/1.1" splits on blanks into method and path.
        const QList<QByteArray> erste = kopf.left(kopf.indexOf('\r')).split(' ');
        a.Methode = erste.value(0);
        a.Pfad = erste.value(1);
        a.Kopf = kopf;
        a.Koerper = puffer.mid(kopfEnde + 4, laenge);
        a.Felder = MultipartZerlegen(kopf, a.Koerper);
        // Drops the consumed bytes so that a further request on the same connection starts at the
        // front of the buffer.
        puffer.remove(0, kopfEnde + 4 + laenge);
        // Recorded before the script runs, so a silent answer still leaves its request in
        // Anfragen.
        m_anfragen.push_back(a);
        const SkriptAntwort antwort = m_skript(a);
        if (antwort.Schweigen)
            return;
        // The reason phrase is always "Status", whatever the code.
        QByteArray r = "HTTP/1.1 " + QByteArray::number(antwort.Status) + " Status\r\n";
        r += "Content-Type: text/plain; charset=utf-8\r\nContent-Length: " + QByteArray::number(antwort.Koerper.size())
             + "\r\nConnection: close\r\n" + antwort.ZusatzKopf + "\r\n" + antwort.Koerper;
        s->write(r);
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    Skript m_skript;
    std::vector<EmpfangeneAnfrage> m_anfragen;
};

} // namespace kalumo::test

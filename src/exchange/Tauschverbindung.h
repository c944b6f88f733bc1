#pragma once
// The transport of the exchange: one POST of multipart form data to the
// exchange endpoint, whose whole reply body comes back as bytes. The
// program uses QtTauschTransport (Qt Network); tests may put a transport of
// their own in its place.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kalumo {

// One part of the form: a text field, or a file when Dateiname is set.
struct TauschFeld
{
    QByteArray Name;
    QByteArray Wert;
    QString Dateiname;   // non-empty: a file part with this file name
    QByteArray Typ;      // content type of a file part ("image/png", …)

    static TauschFeld Text(const char *name, const QString &wert);
    static TauschFeld Datei(const char *name, const QString &dateiname, const QByteArray &inhalt,
                            const QByteArray &typ);
};

enum class TransferStatus {
    Ok,              // the server answered with status 200 (whatever the body says)
    Fehler,          // no answer: connection, HTTP status other than 200, size limit, time-out
    Abgebrochen      // the user cancelled
};

struct TauschAntwort
{
    TransferStatus Status = TransferStatus::Fehler;
    QByteArray Koerper;     // the whole reply body (empty after a failure)
    QString Fehlertext;     // the transfer's error text after a failure
    int HttpStatus = 0;     // status of the server's answer (always 200 when Ok)
    bool Ok() const { return Status == TransferStatus::Ok; }
};

class TauschTransport
{
public:
    virtual ~TauschTransport() = default;
    // Sends the parts in this order and waits for the whole reply.
    virtual TauschAntwort Senden(const std::vector<TauschFeld> &felder) = 0;
};

// A proxy from the central configuration (section "Proxy").
struct TauschProxy
{
    bool Vorgegeben = false;
    QString Server;
    int Port = 0;
    QString Benutzer;
    QString Passwort;
    bool BasicAuthentication = false;
};

inline constexpr int kTauschZeitlimitMs = 30000;                        // one request, start to end
inline constexpr qint64 kTauschAntwortgrenze = 64LL * 1024 * 1024;      // bytes of one reply body

struct TauschVerbindungsOptionen
{
    QString Endpunkt;                          // http:// or https:// address of the exchange script
    TauschProxy Proxy;
    int ZeitlimitMs = kTauschZeitlimitMs;
    qint64 Antwortgrenze = kTauschAntwortgrenze;
};

// The error texts of a failed transfer.
QString TransferFehlerZeitlimit();
QString TransferFehlerZuGross(qint64 grenze);
QString TransferFehlerAdresse(const QString &adresse);
// The answer of a server that is not the exchange's (HTTP status other than
// 200): status, reason, address and, from an error reply of the exchange
// itself, its line.
QString TransferFehlerHttpStatus(int status, const QString &grund, const QString &adresse, const QByteArray &koerper);

// Qt Network: redirects followed (never from https to http), the
// configured proxy, the time-out over the whole request and the size limit
// of the reply. Senden waits in a local event loop, so a window keeps
// painting and its cancel button can call Abbrechen. Beschaeftigt is called
// with true before and false after each transfer (busy cursor, cancel
// button).
class QtTauschTransport : public TauschTransport
{
public:
    explicit QtTauschTransport(TauschVerbindungsOptionen optionen);
    ~QtTauschTransport() override;

    TauschAntwort Senden(const std::vector<TauschFeld> &felder) override;
    // Ends the running transfer as cancelled; nothing when none runs.
    void Abbrechen();
    bool Laeuft() const;

    const TauschVerbindungsOptionen &Optionen() const { return m_optionen; }
    std::function<void(bool)> Beschaeftigt;

private:
    struct Intern;
    TauschVerbindungsOptionen m_optionen;
    std::unique_ptr<Intern> m_intern;
};

} // namespace kalumo

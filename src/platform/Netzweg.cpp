#include "platform/Netzweg.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QSet>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <climits>
#include <vector>

#if defined(__linux__)
#include <linux/sock_diag.h>
#include <sys/socket.h>
#endif

namespace kalumo {

int NetzBasisportGueltig(int basisport)
{
    if (basisport < kNetzBasisportMin || basisport > kNetzBasisportMax)
        return kNetzBasisportVorgabe;
    return basisport;
}

quint16 NetzPort(const QString &kanal, int basisport)
{
    // FNV-1a, 32 bits
    quint32 h = 2166136261u;
    for (const char c : kanal.toUpper().toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return quint16(NetzBasisportGueltig(basisport) + int(h % quint32(kNetzPortBereich)));
}

QString NetzTemporaererName(const QString &name)
{
    return QLatin1Char('.') + name + QStringLiteral(".tmp");
}

namespace {

// ---- datagrams ------------------------------------------------------------

class UdpAbsenderImpl : public NetzAbsender
{
public:
    UdpAbsenderImpl(const QString &rechner, quint16 port) : m_rechner(rechner.trimmed()), m_port(port) {}

    bool Senden(const QByteArray &daten, QString *fehler) override
    {
        if (daten.size() > kNetzDatagrammHoechstgroesse) {
            if (fehler)
                *fehler = QStringLiteral("Nachricht zu groß für ein Datagramm (%1 Bytes)").arg(daten.size());
            return false;
        }
        if (!m_aufgeloest)
            aufloesen();
        if (m_adressen.empty()) {
            if (fehler)
                *fehler = QStringLiteral("Rechner \"%1\" nicht gefunden").arg(m_rechner);
            return false;
        }
        for (const QHostAddress &a : m_adressen) {
            if (m_socket.writeDatagram(daten, a, m_port) == daten.size())
                return true;
        }
        if (fehler)
            *fehler = m_socket.errorString();
        return false;
    }

private:
    void aufloesen()
    {
        m_aufgeloest = true;
        if (m_rechner.isEmpty())
            return;
        QHostInfo info = QHostInfo::fromName(m_rechner);
        if (info.addresses().isEmpty() && !m_rechner.endsWith(QStringLiteral(".local"), Qt::CaseInsensitive))
            info = QHostInfo::fromName(m_rechner + QStringLiteral(".local"));
        // IPv4 first: in a school network it is the address every computer reaches
        for (const QHostAddress &a : info.addresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol)
                m_adressen.push_back(a);
        for (const QHostAddress &a : info.addresses())
            if (a.protocol() != QAbstractSocket::IPv4Protocol)
                m_adressen.push_back(a);
    }

    QString m_rechner;
    quint16 m_port;
    bool m_aufgeloest = false;
    std::vector<QHostAddress> m_adressen;
    QUdpSocket m_socket;
};

class UdpAnnahmeImpl : public NetzAnnahme
{
public:
    explicit UdpAnnahmeImpl(quint16 port) : m_port(port)
    {
        m_weiter.setSingleShot(true);
        QObject::connect(&m_weiter, &QTimer::timeout, &m_weiter, [this] { Abholen(); });
    }
    ~UdpAnnahmeImpl() override { Stoppen(); }

    bool Starten(QString *fehler) override
    {
        if (m_socket)
            return true;
        auto s = std::make_unique<QUdpSocket>();
        // QHostAddress::Any binds IPv4 and IPv6 at once; the port is ours alone
        if (!s->bind(QHostAddress::Any, m_port, QAbstractSocket::DontShareAddress)) {
            if (fehler)
                *fehler = QStringLiteral("Port %1 kann nicht geöffnet werden: %2").arg(m_port).arg(s->errorString());
            return false;
        }
        // room for bursts while a pass waits its turn (the system may grant less)
        s->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kNetzEmpfangspuffer);
        QObject::connect(s.get(), &QUdpSocket::readyRead, s.get(), [this] { Abholen(); });
        m_socket = std::move(s);
        m_verlusteBekannt = false;
        verlusteMelden();   // what the counter holds now is nobody's loss
        return true;
    }

    void Stoppen() override
    {
        m_weiter.stop();
        if (m_socket) {
            m_socket->disconnect();
            m_socket->close();
            m_socket.reset();
        }
    }

    bool Aktiv() const override { return bool(m_socket); }

    int Abholen() override
    {
        int n = 0;
        int gelesen = 0;
        QElapsedTimer zeit;
        zeit.start();
        // the socket may be closed by a handler (the exercise ends)
        while (m_socket && m_socket->hasPendingDatagrams()) {
            // a pass is bounded: the rest waits until the window has painted
            // and the clocks have run
            if (gelesen >= kNetzDatagrammeJeDurchgang || zeit.elapsed() >= kNetzDurchgangHoechstMs) {
                m_weiter.start(0);
                break;
            }
            ++gelesen;
            const qint64 groesse = m_socket->pendingDatagramSize();
            if (groesse > kNetzDatagrammHoechstgroesse) {
                QHostAddress von;
                quint16 vonPort = 0;
                m_socket->readDatagram(nullptr, 0, &von, &vonPort);   // discards it
                verworfenMelden(QStringLiteral("Datagramm zu groß"), herkunft(von, vonPort));
                continue;
            }
            const QNetworkDatagram d = m_socket->receiveDatagram(kNetzDatagrammHoechstgroesse);
            if (!d.isValid())
                break;
            ++n;
            paketMelden({d.data(), herkunft(d.senderAddress(), quint16(d.senderPort())), false});
        }
        verlusteMelden();
        return n;
    }

private:
    static QString herkunft(const QHostAddress &a, quint16 port)
    {
        return a.toString() + QLatin1Char(' ') + QString::number(port);
    }

    // The datagrams the system dropped since the last pass (Linux counts them per socket).
    void verlusteMelden()
    {
#if defined(SO_MEMINFO)
        if (!m_socket)
            return;
        quint32 info[SK_MEMINFO_VARS] = {};
        socklen_t laenge = sizeof(info);
        if (::getsockopt(int(m_socket->socketDescriptor()), SOL_SOCKET, SO_MEMINFO, info, &laenge) != 0
            || laenge < socklen_t((SK_MEMINFO_DROPS + 1) * sizeof(quint32)))
            return;
        const quint32 verluste = info[SK_MEMINFO_DROPS];
        if (!m_verlusteBekannt) {
            m_verlusteBekannt = true;
            m_verluste = verluste;
            return;
        }
        const quint32 neu = verluste - m_verluste;   // the counter may wrap
        m_verluste = verluste;
        if (neu > 0)
            verworfenMelden(QString::fromLatin1(kNetzPufferVoll), QString(), int(std::min<quint32>(neu, INT_MAX)));
#endif
    }

    quint16 m_port;
    std::unique_ptr<QUdpSocket> m_socket;
    QTimer m_weiter;   // the next pass when one stopped at its bound
    bool m_verlusteBekannt = false;
    quint32 m_verluste = 0;
};

// ---- message files --------------------------------------------------------

class OrdnerAbsenderImpl : public NetzAbsender
{
public:
    OrdnerAbsenderImpl(const QString &ordner, DateinamenFunktion name) : m_ordner(ordner), m_name(std::move(name))
    {
        if (!m_ordner.isEmpty() && !m_ordner.endsWith(QLatin1Char('/')))
            m_ordner += QLatin1Char('/');
    }

    bool Senden(const QByteArray &daten, QString *fehler) override
    {
        constexpr int kVersuche = 20;
        for (int versuch = 0; versuch < kVersuche; ++versuch) {
            const QString name = m_name();
            const QString ziel = m_ordner + name;
            if (QFileInfo::exists(ziel))
                continue;
            const QString temp = m_ordner + NetzTemporaererName(name);
            QFile f(temp);
            if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                if (f.exists())
                    continue;   // another writer chose the same name
                return scheitern(fehler, ziel);
            }
            bool geschrieben = f.write(daten) == daten.size() && f.flush();
            // the teacher reads oldest first: each message of this sender
            // gets a later time than the one before, even within one tick
            // of the file system's clock. The time is the one the file
            // system gave the file (its clock may lag behind the system's
            // by a tick), moved on only when it is not later than the last.
            if (geschrieben) {
                QDateTime zeit = f.fileTime(QFileDevice::FileModificationTime).toUTC();
                if (!zeit.isValid())
                    zeit = QDateTime::currentDateTimeUtc();
                if (m_letzteZeit.isValid() && zeit <= m_letzteZeit) {
                    zeit = m_letzteZeit.addMSecs(1);
                    if (!f.setFileTime(zeit, QFileDevice::FileModificationTime))
                        zeit = m_letzteZeit;
                }
                m_letzteZeit = zeit;
            }
            f.close();
            if (!geschrieben || f.error() != QFileDevice::NoError) {
                QFile::remove(temp);
                return scheitern(fehler, ziel);
            }
            // rename never replaces an existing file: a taken name means a new name
            if (QFile::rename(temp, ziel))
                return true;
            QFile::remove(temp);
            if (!QFileInfo::exists(ziel))
                return scheitern(fehler, ziel);
        }
        // no free name after many tries: the folder is not what it should be
        return scheitern(fehler, m_ordner);
    }

private:
    static bool scheitern(QString *fehler, const QString &ziel)
    {
        if (fehler)
            *fehler = ziel;
        return false;
    }

    QString m_ordner;
    DateinamenFunktion m_name;
    QDateTime m_letzteZeit;
};

class OrdnerAnnahmeImpl : public NetzAnnahme
{
public:
    OrdnerAnnahmeImpl(const QString &ordner, const QString &muster, int intervallMs, int fristMs,
                      NachrichtendateiLeser leser)
        : m_ordner(ordner), m_muster(muster), m_intervall(std::max(1, intervallMs)), m_frist(std::max(0, fristMs)),
          m_leser(leser ? std::move(leser) : NachrichtendateiLeser(NachrichtendateiEinlesen))
    {
        m_uhr.start();
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { durchgang(); });
    }
    ~OrdnerAnnahmeImpl() override { Stoppen(); }

    bool Starten(QString *fehler) override
    {
        if (!QFileInfo(m_ordner).isDir()) {
            if (fehler)
                *fehler = QStringLiteral("Ordner \"%1\" nicht gefunden").arg(m_ordner);
            return false;
        }
        m_aktiv = true;
        m_timer.start(m_intervall);
        return true;
    }

    void Stoppen() override
    {
        m_aktiv = false;
        m_timer.stop();
    }

    bool Aktiv() const override { return m_aktiv; }

    int Abholen() override
    {
        // a handler may stop the receiving (the exercise ends): the pass ends with it
        const bool warAktiv = m_aktiv;
        m_rest = false;
        QDir dir(m_ordner);
        // oldest first; files of one time (different writers within one
        // millisecond) by name
        QFileInfoList dateien = dir.entryInfoList({m_muster}, QDir::Files | QDir::System, QDir::Unsorted);
        std::stable_sort(dateien.begin(), dateien.end(), [](const QFileInfo &a, const QFileInfo &b) {
            const qint64 ta = a.lastModified().toMSecsSinceEpoch();
            const qint64 tb = b.lastModified().toMSecsSinceEpoch();
            return ta != tb ? ta < tb : a.fileName() < b.fileName();
        });
        // names handed on whose file could not be deleted, and files waiting
        // to become readable: only while they exist
        QSet<QString> vorhanden;
        for (const QFileInfo &fi : dateien)
            vorhanden.insert(fi.fileName());
        m_erledigt.intersect(vorhanden);
        for (auto it = m_wartetSeit.begin(); it != m_wartetSeit.end();)
            it = vorhanden.contains(it.key()) ? std::next(it) : m_wartetSeit.erase(it);

        int n = 0;
        int bearbeitet = 0;
        QElapsedTimer zeit;
        zeit.start();
        for (const QFileInfo &fi : dateien) {
            if (warAktiv && !m_aktiv)
                break;
            // a pass is bounded: the rest follows at once after the event loop's turn
            if (bearbeitet >= kNetzDateienJeDurchgang || zeit.elapsed() >= kNetzDurchgangHoechstMs) {
                m_rest = true;
                break;
            }
            const QString name = fi.fileName();
            if (m_erledigt.contains(name))
                continue;
            const QString pfad = fi.absoluteFilePath();
            // empty: still being written on a slow share; never opened (a
            // FIFO would block the reader), waited for within the time limit
            if (fi.size() <= 0) {
                warten(name, pfad, "Nachrichtendatei leer");
                continue;
            }
            ++bearbeitet;
            if (fi.size() > kNetzNachrichtendateiHoechstgroesse) {
                entfernen(name, pfad);
                verworfenMelden(QStringLiteral("Nachrichtendatei zu groß"), pfad);
                continue;
            }
            const std::optional<QByteArray> daten = m_leser(pfad);
            if (!daten) {
                // its writer may still hold it: tried again on the next pass
                warten(name, pfad, "Nachrichtendatei nicht lesbar");
                continue;
            }
            m_wartetSeit.remove(name);
            if (daten->size() > kNetzNachrichtendateiHoechstgroesse) {
                entfernen(name, pfad);
                verworfenMelden(QStringLiteral("Nachrichtendatei zu groß"), pfad);
                continue;
            }
            ++n;
            paketMelden({*daten, pfad, true});
            entfernen(name, pfad);
        }
        return n;
    }

private:
    void entfernen(const QString &name, const QString &pfad)
    {
        m_wartetSeit.remove(name);
        if (!QFile::remove(pfad) && QFileInfo::exists(pfad))
            m_erledigt.insert(name);
    }

    // A file that cannot be taken yet: left for a later pass, until it has
    // waited fristMs; then it is lost, removed and reported.
    void warten(const QString &name, const QString &pfad, const char *grund)
    {
        const qint64 jetzt = m_uhr.elapsed();
        const auto it = m_wartetSeit.constFind(name);
        if (it == m_wartetSeit.constEnd()) {
            m_wartetSeit.insert(name, jetzt);
            if (m_frist > 0)
                return;
        } else if (jetzt - it.value() < m_frist) {
            return;
        }
        entfernen(name, pfad);
        verworfenMelden(QString::fromUtf8(grund), pfad);
    }

    void durchgang()
    {
        if (!m_aktiv)
            return;
        Abholen();
        if (m_aktiv)
            m_timer.start(m_rest ? 0 : m_intervall);
    }

    QString m_ordner;
    QString m_muster;
    int m_intervall;
    int m_frist;
    NachrichtendateiLeser m_leser;
    bool m_aktiv = false;
    bool m_rest = false;
    QTimer m_timer;
    QElapsedTimer m_uhr;
    QSet<QString> m_erledigt;
    QHash<QString, qint64> m_wartetSeit;   // name → when it was first found empty or unreadable
};

} // namespace

std::unique_ptr<NetzAbsender> UdpAbsender(const QString &rechner, quint16 port)
{
    return std::make_unique<UdpAbsenderImpl>(rechner, port);
}

std::unique_ptr<NetzAnnahme> UdpAnnahme(quint16 port)
{
    return std::make_unique<UdpAnnahmeImpl>(port);
}

std::unique_ptr<NetzAbsender> OrdnerAbsender(const QString &ordner, DateinamenFunktion name)
{
    return std::make_unique<OrdnerAbsenderImpl>(ordner, std::move(name));
}

std::unique_ptr<NetzAnnahme> OrdnerAnnahme(const QString &ordner, const QString &muster, int intervallMs, int fristMs,
                                           NachrichtendateiLeser leser)
{
    return std::make_unique<OrdnerAnnahmeImpl>(ordner, muster, intervallMs, fristMs, std::move(leser));
}

std::optional<QByteArray> NachrichtendateiEinlesen(const QString &pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.read(kNetzNachrichtendateiHoechstgroesse + 1);
}

} // namespace kalumo

/*
 * Hashes and checks secrets. New secrets become libsodium Argon2id texts, and older PBKDF2-SHA-256
 * texts are still verified. Both kinds of stretching run through Nachrangig on a separate
 * lower-priority thread that the caller joins. GeheimnisPruefen picks the verifier by the Argon2id
 * prefix: ArgonPruefen first bounds the cost read from the text, while PbkdfPruefen parses four
 * "$"-separated fields and compares keys in constant time. Pruefspeicher sits in front of
 * GeheimnisPruefen. A mutex guards its result map and its set of pairs being hashed, and a wait
 * condition lets a second caller for the same pair wait for the first caller's result.
 */
#include "exchange/server/Geheimnisse.h"

#include <QCryptographicHash>
#include <QMutexLocker>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <sodium.h>

#include <thread>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace kalumo::tausch {

namespace {

// The nice value of the threads that stretch keys.
constexpr int kStreckenNice = 10;

// Key stretching runs on a thread of its own at a lower priority while the
// calling thread waits: a flood of wrong codes (until its address is
// barred) or a wave of registrations takes the processor where the lists
// and uploads beside it leave it free, instead of sharing it with them
// equally. Linux gives each thread a nice value of its own.
template <typename F>
auto Nachrangig(F &&arbeit) -> decltype(arbeit())
{
    // Value-initialised, so the result type needs a default constructor. The worker overwrites it
    // before join returns, and the by-reference capture stays valid because join runs before this
    // frame ends.
    decltype(arbeit()) ergebnis{};
    std::thread strecker([&] {
#if defined(Q_OS_LINUX)
        // With PRIO_PROCESS and a thread id, Linux applies the nice value to that thread alone, so
        // the calling thread keeps its own priority. The return value is ignored, so the work
        // still runs if lowering fails.
        setpriority(PRIO_PROCESS, id_t(gettid()), kStreckenNice);
#endif
        ergebnis = arbeit();
    });
    // Joining keeps the call synchronous: the caller blocks for the whole stretching time, and
    // only the scheduling of the work differs.
    strecker.join();
    return ergebnis;
}

constexpr char kArgonVorsatz[] = "$argon2id$";
// a damaged or hostile row must not make the server work for minutes or
// take gigabytes: beyond these the stored text matches nothing
constexpr qint64 kHoechstArgonKiB = 256 * 1024;
// Example: m=262144 (256 MiB) and t=10 are still verified; m=262145 or t=11 make ArgonPruefen
// return false without calling libsodium.
constexpr qint64 kHoechstArgonDurchgaenge = 10;

QByteArray Ableiten(const QString &geheimnis, const QByteArray &salz, int iterationen)
{
    // Derives kSchluesselLaenge (32) bytes from the UTF-8 form of the secret, so the same text
    // always yields the same key.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, geheimnis.toUtf8(), salz,
                                              iterationen, kSchluesselLaenge);
}

// constant time for equal lengths, so that the comparison tells nothing
bool GleicheBytes(const QByteArray &a, const QByteArray &b)
{
    // A length mismatch returns early; this reveals only the length.
    if (a.size() != b.size())
        return false;
    // Every byte pair is XORed and ORed into one byte, so all bytes are read wherever the first
    // difference lies.
    unsigned char unterschied = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        unterschied |= static_cast<unsigned char>(a[i] ^ b[i]);
    return unterschied == 0;
}

bool NatriumBereit()
{
    // sodium_init runs once per process through the static local. A failure stays remembered:
    // every Argon2id check then answers false, and GeheimnisHashen stops the process.
    static const bool bereit = sodium_init() >= 0;
    return bereit;
}

bool ArgonPruefen(const QString &geheimnis, const QString &gespeichert)
{
    // The pattern accepts only version 19 and parallelism 1, with at most nine digits of memory
    // and four of passes, so toLongLong cannot overflow before the limits are compared.
    static const QRegularExpression kosten(QStringLiteral("^\\$argon2id\\$v=19\\$m=(\\d{1,9}),t=(\\d{1,4}),p=1\\$"));
    const QRegularExpressionMatch m = kosten.match(gespeichert);
    if (!m.hasMatch() || m.captured(1).toLongLong() > kHoechstArgonKiB ||
        m.captured(2).toLongLong() > kHoechstArgonDurchgaenge || !NatriumBereit())
        return false;
    const QByteArray text = gespeichert.toLatin1();
    // The libsodium string buffer is crypto_pwhash_STRBYTES long including its terminating NUL, so
    // a text of that length or more is refused before verification.
    if (text.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray g = geheimnis.toUtf8();
    return crypto_pwhash_str_verify(text.constData(), g.constData(), static_cast<unsigned long long>(g.size())) == 0;
}

bool PbkdfPruefen(const QString &geheimnis, const QString &gespeichert)
{
    const QStringList teile = gespeichert.split(QLatin1Char('$'));
    // Exactly four parts with the PBKDF2 name first; an extra "$" or another prefix rejects the
    // text.
    if (teile.size() != 4 || teile[0] != QLatin1String(kHashVerfahren))
        return false;
    bool ok = false;
    const int iterationen = teile[1].toInt(&ok);
    // The upper bound keeps a damaged row from demanding an unbounded derivation, like the
    // Argon2id limits.
    if (!ok || iterationen < 1 || iterationen > 10'000'000)
        return false;
    const QByteArray salz = QByteArray::fromBase64(teile[2].toLatin1());
    const QByteArray soll = QByteArray::fromBase64(teile[3].toLatin1());
    // A key of any length other than 32 bytes could never equal what Ableiten returns, so it is
    // refused before any stretching.
    if (salz.isEmpty() || soll.size() != kSchluesselLaenge)
        return false;
    return GleicheBytes(Ableiten(geheimnis, salz, iterationen), soll);
}

} // namespace

QString GeheimnisHashen(const QString &geheimnis)
{
    char text[crypto_pwhash_STRBYTES];
    const QByteArray g = geheimnis.toUtf8();
    // libsodium writes the whole Argon2id text, including a salt it draws itself, into text. A
    // failed initialisation or hash stops the process instead of returning an unusable hash.
    if (!NatriumBereit() || Nachrangig([&] {
            return crypto_pwhash_str_alg(text, g.constData(), static_cast<unsigned long long>(g.size()),
                                         kArgonDurchgaenge, kArgonSpeicher, crypto_pwhash_ALG_ARGON2ID13);
        }) != 0)
        qFatal("kalumo-tauschboerse: Argon2id kann nicht rechnen (zu wenig Speicher?)");
    return QString::fromLatin1(text);
}

QString PbkdfHashen(const QString &geheimnis, int iterationen)
{
    // The salt is drawn from the system random generator one byte at a time, each via
    // bounded(256).
    QByteArray salz(kSalzLaenge, Qt::Uninitialized);
    for (char &c : salz)
        c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    const QByteArray schluessel = Ableiten(geheimnis, salz, iterationen);
    // Builds the four-field text that PbkdfPruefen splits again: method name, iteration count,
    // Base64 of the 16-byte salt and Base64 of the 32-byte key.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kHashVerfahren))
        .arg(iterationen)
        .arg(QString::fromLatin1(salz.toBase64()), QString::fromLatin1(schluessel.toBase64()));
}

bool GeheimnisPruefen(const QString &geheimnis, const QString &gespeichert)
{
    // An empty stored text means no password: only an empty secret matches, and nothing is hashed.
    if (gespeichert.isEmpty())
        return geheimnis.isEmpty();
    // Both verifiers run on the low-priority thread, including the cheap parsing that precedes the
    // stretching.
    return Nachrangig([&] {
        if (gespeichert.startsWith(QLatin1String(kArgonVorsatz)))
            return ArgonPruefen(geheimnis, gespeichert);
        return PbkdfPruefen(geheimnis, gespeichert);
    });
}

bool HashVeraltet(const QString &gespeichert)
{
    if (gespeichert.isEmpty())
        return false;
    // Any non-empty text without the Argon2id prefix counts as outdated, and so does every text
    // when libsodium cannot start.
    if (!gespeichert.startsWith(QLatin1String(kArgonVorsatz)) || !NatriumBereit())
        return true;
    const QByteArray text = gespeichert.toLatin1();
    // needs_rehash answers nonzero when the stored cost differs from kArgonDurchgaenge and
    // kArgonSpeicher.
    return crypto_pwhash_str_needs_rehash(text.constData(), kArgonDurchgaenge, kArgonSpeicher) != 0;
}

namespace {
QByteArray Speicherschluessel(const QString &geheimnis, const QString &gespeichert)
{
    // The NUL between the two inputs keeps splits apart: stored "ab" with secret "c" and stored
    // "a" with secret "bc" give different hash inputs.
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(gespeichert.toUtf8());
    h.addData(QByteArrayView("\0", 1));
    h.addData(geheimnis.toUtf8());
    return h.result();
}
} // namespace

std::optional<bool> Pruefspeicher::Nachsehen(const QString &geheimnis, const QString &gespeichert) const
{
    // The key is computed before locking, so its hashing does not hold other threads up.
    const QByteArray schluessel = Speicherschluessel(geheimnis, gespeichert);
    QMutexLocker halten(&m_sperre);
    const auto it = m_ergebnisse.constFind(schluessel);
    if (it == m_ergebnisse.constEnd())
        return std::nullopt;
    return it.value();
}

// Only true is stored, because the caller has just made this hash from this secret. At kGrenze
// entries the map is emptied wholesale, so remembered results can vanish at any time.
void Pruefspeicher::Merken(const QString &geheimnis, const QString &gespeichert)
{
    const QByteArray schluessel = Speicherschluessel(geheimnis, gespeichert);
    QMutexLocker halten(&m_sperre);
    if (m_ergebnisse.size() >= kGrenze)
        m_ergebnisse.clear();
    m_ergebnisse.insert(schluessel, true);
}

bool Pruefspeicher::Pruefen(const QString &geheimnis, const QString &gespeichert)
{
    const QByteArray schluessel = Speicherschluessel(geheimnis, gespeichert);
    QMutexLocker halten(&m_sperre);
    // Repeats after each wakeup because wakeAll wakes waiters for every pair; the loop ends with a
    // remembered result or once no thread is hashing this pair.
    for (;;) {
        const auto it = m_ergebnisse.constFind(schluessel);
        if (it != m_ergebnisse.constEnd())
            return it.value();
        if (!m_laufend.contains(schluessel))
            break;
        m_fertig.wait(&m_sperre);
    }
    // Marking the pair as running before unlocking makes later callers for it wait at m_fertig
    // instead of hashing it too.
    m_laufend.insert(schluessel);
    // hashed without the lock: other pairs go on meanwhile
    halten.unlock();
    const bool ok = GeheimnisPruefen(geheimnis, gespeichert);
    halten.relock();
    m_laufend.remove(schluessel);
    // Failed checks are remembered too, so repeating a wrong secret against the same stored text
    // costs no new hashing until the map is cleared.
    if (m_ergebnisse.size() >= kGrenze)
        m_ergebnisse.clear();
    m_ergebnisse.insert(schluessel, ok);
    // Every waiter is woken, whatever pair it waits for, and each one rechecks its own key under
    // the lock.
    m_fertig.wakeAll();
    return ok;
}

} // namespace kalumo::tausch

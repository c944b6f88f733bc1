#pragma once
// Access codes and passwords of the exchange server, kept only as salted
// hashes. A stored hash is one text:
//   "$argon2id$v=19$m=KIB,t=PASSES,p=1$SALT$KEY"   Argon2id of libsodium
//   "pbkdf2-sha256$ITERATIONS$SALT$KEY"           earlier versions (PBKDF2
//                                                 with HMAC-SHA-256, Base64)
// New hashes are always Argon2id; a PBKDF2 one is still accepted and
// replaced after its next successful check (HashVeraltet).
// An empty text stands for "no password".

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QWaitCondition>
#include <QString>

#include <optional>

namespace kalumo::tausch {

inline constexpr char kHashVerfahren[] = "pbkdf2-sha256";
inline constexpr int kHashIterationen = 20000;
inline constexpr int kSalzLaenge = 16;
inline constexpr int kSchluesselLaenge = 32;
// Argon2id's cost: 19 MiB and two passes, about 50 ms on a small server
inline constexpr unsigned long long kArgonDurchgaenge = 2;
inline constexpr std::size_t kArgonSpeicher = 19u * 1024u * 1024u;

// The stored text of a secret (never the secret itself): Argon2id.
QString GeheimnisHashen(const QString &geheimnis);
// The PBKDF2 text of earlier versions (kept to read their databases).
QString PbkdfHashen(const QString &geheimnis, int iterationen = kHashIterationen);

// Whether the secret matches a stored text. A stored text that cannot be
// read, or that asks for an absurd cost, matches nothing; an empty stored
// text matches only the empty secret.
bool GeheimnisPruefen(const QString &geheimnis, const QString &gespeichert);

// Whether a stored hash should be made anew after a successful check:
// PBKDF2, or Argon2id with another cost than today's.
bool HashVeraltet(const QString &gespeichert);

// Remembers checks of this process, so that a client that sends its code
// with every request does not pay the key stretching every time. The key
// of an entry is a SHA-256 over the stored text and the secret: the cache
// holds no secret in clear, and a password changed by another process
// (a new stored text) is checked anew. At most kGrenze entries. Safe to use
// from several threads; while one thread hashes a pair, another thread
// asking for the same pair waits for that result instead of hashing too
// (a whole school starting at once with one access code hashes it once).
class Pruefspeicher
{
public:
    bool Pruefen(const QString &geheimnis, const QString &gespeichert);
    // Remembers that gespeichert is the hash of geheimnis (just made).
    void Merken(const QString &geheimnis, const QString &gespeichert);
    // The remembered result, without hashing; nullopt when not known.
    std::optional<bool> Nachsehen(const QString &geheimnis, const QString &gespeichert) const;

private:
    static constexpr int kGrenze = 10000;
    mutable QMutex m_sperre;
    QWaitCondition m_fertig;
    QHash<QByteArray, bool> m_ergebnisse;
    QSet<QByteArray> m_laufend;
};

} // namespace kalumo::tausch

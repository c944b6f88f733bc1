#pragma once
// Access codes and passwords of the exchange server, kept only as salted
// hashes: PBKDF2 with HMAC-SHA-256, a random salt of 16 bytes per secret.
//
// A stored hash is one text:
//   "pbkdf2-sha256$ITERATIONS$SALT$KEY"  (salt and key in Base64)
// An empty text stands for "no password".

#include <QByteArray>
#include <QHash>
#include <QString>

namespace kalumo::tausch {

inline constexpr char kHashVerfahren[] = "pbkdf2-sha256";
inline constexpr int kHashIterationen = 20000;
inline constexpr int kSalzLaenge = 16;
inline constexpr int kSchluesselLaenge = 32;

// The stored text of a secret (never the secret itself).
QString GeheimnisHashen(const QString &geheimnis, int iterationen = kHashIterationen);

// Whether the secret matches a stored text. A stored text that cannot be
// read matches nothing; an empty stored text matches only the empty secret.
bool GeheimnisPruefen(const QString &geheimnis, const QString &gespeichert);

// Remembers successful checks of this process, so that a client that sends
// its code with every request does not pay the key stretching every time.
// The key of an entry is a SHA-256 over the stored text and the secret:
// the cache holds no secret in clear. At most kGrenze entries.
class Pruefspeicher
{
public:
    bool Pruefen(const QString &geheimnis, const QString &gespeichert);

private:
    static constexpr int kGrenze = 10000;
    QHash<QByteArray, bool> m_ergebnisse;
};

} // namespace kalumo::tausch

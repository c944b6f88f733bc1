#pragma once
// The update check: a small text at a configured address holds the newest
// version as dotted numbers ("0.2.1"); it is compared with this program's
// version part by part. The check runs in the background and says nothing
// when anything fails.

#include "exchange/Tauschverbindung.h"

#include <QString>

#include <functional>
#include <memory>

namespace kalumo {

// This program's version ("0.1").
QString Programmversion();

// Dotted numbers compared part by part as integers, missing parts 0:
// <0, 0, >0. A part that is not a number counts as 0.
int VersionenVergleichen(const QString &a, const QString &b);

// Whether the reply (its first line, trimmed) is a version of dotted
// numbers greater than eigene. Anything else (HTML, empty, too long) is no
// newer version.
bool NeuereVersionGemeldet(const QByteArray &antwort, const QString &eigene);

inline constexpr qint64 kUpdateAntwortHoechstens = 1024;   // bytes of the version text
inline constexpr int kUpdateZeitlimitMs = 15000;

// Runs one check without blocking: GET adresse; neuer is called (in the
// event loop, at most once) only when a newer version was reported. An
// empty or invalid address, any failure or a time-out ends silently.
class Updatepruefung
{
public:
    Updatepruefung();
    ~Updatepruefung();
    void Starten(const QString &adresse, const TauschProxy &proxy, const QString &eigeneVersion,
                 std::function<void()> neuer, int zeitlimitMs = kUpdateZeitlimitMs);
    bool Laeuft() const;

private:
    struct Intern;
    std::unique_ptr<Intern> m_intern;
};

} // namespace kalumo

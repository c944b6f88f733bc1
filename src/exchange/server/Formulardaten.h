#pragma once
// The body of a multipart/form-data request: named fields, some of them
// files with their file name.
//
// The reader takes the whole body as it arrived and checks every length
// against what is left; it never copies more than the body holds and stops
// at the first part that is not well formed.

#include <QByteArray>
#include <QList>
#include <QString>

namespace kalumo::tausch {

struct Formularteil
{
    QString Name;
    QString Dateiname;   // only file parts carry one
    bool IstDatei = false;
    QByteArray Daten;
};

class Formular
{
public:
    QList<Formularteil> Teile;

    // The first part of that name, or nullptr.
    const Formularteil *Teil(const QString &name) const;
    // The first field of that name as UTF-8 text; empty when missing.
    QString Text(const QString &name) const;
    bool Hat(const QString &name) const { return Teil(name) != nullptr; }
};

// At most this many parts in one body: more is refused as malformed.
inline constexpr int kHoechstensTeile = 200;

// The boundary of a Content-Type "multipart/form-data; boundary=…" (quoted
// or not); empty when the type is another one or names no boundary.
QByteArray GrenzeAusInhaltstyp(const QByteArray &inhaltstyp);

// Reads the body. On failure returns false and names the fault in fehler.
bool FormularLesen(const QByteArray &inhaltstyp, const QByteArray &koerper, Formular &formular,
                   QString *fehler = nullptr);

// Writes a body (for tests and the benchmark): fields in order; the
// boundary is returned through grenze.
class FormularSchreiber
{
public:
    FormularSchreiber &Feld(const QString &name, const QString &wert);
    FormularSchreiber &Datei(const QString &name, const QString &dateiname, const QByteArray &daten,
                             const QByteArray &typ = "application/octet-stream");
    QByteArray Koerper() const;
    QByteArray Inhaltstyp() const;

private:
    QByteArray m_koerper;
    QByteArray m_grenze = "----KalumoGrenze7d3f1a9c2b";
};

} // namespace kalumo::tausch

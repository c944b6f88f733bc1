#pragma once
// The categories of the exchange as the server read them: who made each
// one, how many documents of whom it holds, and the rules that follow from
// that for any asking user (flags, who may rename, move or delete).

#include <QHash>
#include <QList>
#include <QString>

namespace kalumo::tausch {

// Flags of a category as the client reads them.
enum KategFlag : int {
    kKategFremd = 0,
    kKategEigen = 1,          // the user made it
    kKategEigenFrei = 3,      // made by the user and holding nothing of anyone else
};

// Flags of a document.
enum DokFlag : int {
    kDokFremd = 0,
    kDokEigen = 1,
};

inline constexpr qint64 kHauptkategorie = -1;

struct Kategorie
{
    qint64 Id = 0;
    QString Name;
    qint64 Ober = kHauptkategorie;
    QString Besitzer;
    int Dokumente = 0;                  // documents in this category itself
    QHash<QString, int> JeBesitzer;     // of them, how many each owner has
};

class Kategoriebaum
{
public:
    void Hinzufuegen(const Kategorie &k);
    // Counts anzahl documents of that owner.
    void DokumentZaehlen(qint64 kateg, const QString &besitzer, int anzahl);

    bool Hat(qint64 id) const { return m_index.contains(id); }
    const Kategorie *Finden(qint64 id) const;
    const QList<Kategorie> &Alle() const { return m_kategorien; }
    QList<qint64> Kinder(qint64 id) const;

    // The category and all below it, depth first (each id once, even if
    // the stored parents should ever form a loop).
    QList<qint64> Unterbaum(qint64 id) const;

    // Whether benutzer may rename, move or delete it: own category, and
    // every category and document below it is benutzer's too. An empty
    // benutzer (not signed in) may do nothing.
    bool FreiBearbeitbar(qint64 id, const QString &benutzer) const;
    int Flags(qint64 id, const QString &benutzer) const;

private:
    QList<Kategorie> m_kategorien;
    QHash<qint64, int> m_index;
    QHash<qint64, QList<qint64>> m_kinder;
};

} // namespace kalumo::tausch

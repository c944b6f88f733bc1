/*
 * Keeps categories in a list, with an id-to-position index and a parent-to-children map, filled by
 * Hinzufuegen and then counted by DokumentZaehlen. Unterbaum walks the children map with an
 * explicit stack. FreiBearbeitbar and Flags use that walk to decide, for the asking user, whether
 * everything below a category is theirs.
 */
#include "exchange/server/Kategoriebaum.h"

#include <QSet>

namespace kalumo::tausch {

void Kategoriebaum::Hinzufuegen(const Kategorie &k)
{
    // The position is taken before the append, so it indexes the new element. Adding an id twice
    // repoints the index but keeps both entries in the list and among the parent's children.
    m_index.insert(k.Id, int(m_kategorien.size()));
    m_kategorien.append(k);
    m_kinder[k.Ober].append(k.Id);
}

void Kategoriebaum::DokumentZaehlen(qint64 kateg, const QString &besitzer, int anzahl)
{
    const auto it = m_index.constFind(kateg);
    // Counts for an id that is not in the tree are dropped.
    if (it == m_index.constEnd())
        return;
    Kategorie &k = m_kategorien[it.value()];
    k.Dokumente += anzahl;
    k.JeBesitzer[besitzer] += anzahl;
}

const Kategorie *Kategoriebaum::Finden(qint64 id) const
{
    const auto it = m_index.constFind(id);
    return it == m_index.constEnd() ? nullptr : &m_kategorien[it.value()];
}

QList<qint64> Kategoriebaum::Kinder(qint64 id) const
{
    return m_kinder.value(id);
}

QList<qint64> Kategoriebaum::Unterbaum(qint64 id) const
{
    QList<qint64> ergebnis;
    if (!Hat(id))
        return ergebnis;
    QSet<qint64> gesehen;
    QList<qint64> stapel{id};
    while (!stapel.isEmpty()) {
        const qint64 k = stapel.takeLast();
        if (gesehen.contains(k))
            continue;
        gesehen.insert(k);
        ergebnis.append(k);
        const QList<qint64> kinder = m_kinder.value(k);
        // Children are pushed in reverse so the first child is popped first, giving pre-order in
        // insertion order.
        for (auto it = kinder.crbegin(); it != kinder.crend(); ++it)
            stapel.append(*it);
    }
    return ergebnis;
}

bool Kategoriebaum::FreiBearbeitbar(qint64 id, const QString &benutzer) const
{
    if (benutzer.isEmpty())
        return false;
    const Kategorie *k = Finden(id);
    if (!k || k->Besitzer != benutzer)
        return false;
    for (qint64 u : Unterbaum(id)) {
        const Kategorie *uk = Finden(u);
        // Example: 5 documents in a sub-category, 4 of them benutzer's: 5 > 4, so the category is
        // not freely editable.
        if (uk->Besitzer != benutzer || uk->Dokumente > uk->JeBesitzer.value(benutzer))
            return false;
    }
    return true;
}

int Kategoriebaum::Flags(qint64 id, const QString &benutzer) const
{
    const Kategorie *k = Finden(id);
    if (!k || benutzer.isEmpty() || k->Besitzer != benutzer)
        return kKategFremd;
    return FreiBearbeitbar(id, benutzer) ? kKategEigenFrei : kKategEigen;
}

} // namespace kalumo::tausch

#include "exchange/server/Geheimnisse.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace kalumo::tausch {

namespace {

QByteArray Ableiten(const QString &geheimnis, const QByteArray &salz, int iterationen)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, geheimnis.toUtf8(), salz,
                                              iterationen, kSchluesselLaenge);
}

// constant time for equal lengths, so that the comparison tells nothing
bool GleicheBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char unterschied = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        unterschied |= static_cast<unsigned char>(a[i] ^ b[i]);
    return unterschied == 0;
}

} // namespace

QString GeheimnisHashen(const QString &geheimnis, int iterationen)
{
    QByteArray salz(kSalzLaenge, Qt::Uninitialized);
    for (char &c : salz)
        c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    const QByteArray schluessel = Ableiten(geheimnis, salz, iterationen);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kHashVerfahren))
        .arg(iterationen)
        .arg(QString::fromLatin1(salz.toBase64()), QString::fromLatin1(schluessel.toBase64()));
}

bool GeheimnisPruefen(const QString &geheimnis, const QString &gespeichert)
{
    if (gespeichert.isEmpty())
        return geheimnis.isEmpty();
    const QStringList teile = gespeichert.split(QLatin1Char('$'));
    if (teile.size() != 4 || teile[0] != QLatin1String(kHashVerfahren))
        return false;
    bool ok = false;
    const int iterationen = teile[1].toInt(&ok);
    // a damaged row must not make the server stretch a key for minutes
    if (!ok || iterationen < 1 || iterationen > 10'000'000)
        return false;
    const QByteArray salz = QByteArray::fromBase64(teile[2].toLatin1());
    const QByteArray soll = QByteArray::fromBase64(teile[3].toLatin1());
    if (salz.isEmpty() || soll.size() != kSchluesselLaenge)
        return false;
    return GleicheBytes(Ableiten(geheimnis, salz, iterationen), soll);
}

bool Pruefspeicher::Pruefen(const QString &geheimnis, const QString &gespeichert)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(gespeichert.toUtf8());
    h.addData(QByteArrayView("\0", 1));
    h.addData(geheimnis.toUtf8());
    const QByteArray schluessel = h.result();
    const auto it = m_ergebnisse.constFind(schluessel);
    if (it != m_ergebnisse.constEnd())
        return it.value();
    const bool ok = GeheimnisPruefen(geheimnis, gespeichert);
    if (m_ergebnisse.size() >= kGrenze)
        m_ergebnisse.clear();
    m_ergebnisse.insert(schluessel, ok);
    return ok;
}

} // namespace kalumo::tausch

/*
 * Keeps the class names offered in a network exercise, each with its time factor, whether it is
 * taken and by which run, and stores them as a semicolon-separated text file with a header row.
 * Lookups go through Index, which compares trimmed names without regard to case, so building,
 * reading and checking all treat "Anna" and "anna " as one name. Reading clamps everything it
 * takes from the file: name length, count, factor range and run identifiers.
 */
#include "network/NetzKlassenliste.h"

#include <QFile>
#include <QSaveFile>

namespace kalumo {

namespace {

// A run identifier as the file carries it: letters and digits, bounded.
QString NetzLaufKennung(const QString &kennung)
{
    // Keeps at most the first 64 characters and of those only ASCII letters and digits, so
    // "ab-12/ß" becomes "ab12".
    QString k;
    for (const QChar c : kennung.left(64))
        if (c.isLetterOrNumber() && c.unicode() < 128)
            k += c;
    return k;
}

constexpr char kKopf[] = "Name;Zeitfaktor;Vergeben;Lauf";
}

int NetzNamenslisteTyp::Index(const QString &name) const
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return -1;
    for (size_t i = 0; i < Namen.size(); ++i)
        if (Namen[i].Name.compare(n, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int NetzNamenslisteTyp::FaktorVon(const QString &name) const
{
    const int i = Index(name);
    return i < 0 ? zfKeiner : Namen[size_t(i)].Faktor;
}

QStringList NetzNamenslisteTyp::FreieNamen() const
{
    QStringList frei;
    for (const NetzNameTyp &n : Namen)
        if (!n.Vergeben)
            frei << n.Name;
    return frei;
}

bool NetzNamenslisteTyp::AndererLaufHaelt(const QString &name, const QString &kennung) const
{
    const int i = Index(name);
    if (i < 0)
        return false;
    const NetzNameTyp &n = Namen[size_t(i)];
    // A taken name with no run identifier is held against no one, and neither is the caller's own
    // run.
    return n.Vergeben && !n.Lauf.isEmpty() && n.Lauf != kennung;
}

NetzNamenslisteTyp NetzNamenslisteAus(const KlassenlisteTyp &k)
{
    NetzNamenslisteTyp l;
    for (const SchuelerTyp &s : k.Schueler)
        if (!s.Name.trimmed().isEmpty() && l.Index(s.Name) < 0)
            l.Namen.push_back({s.Name.trimmed(), s.Faktor, false});
    return l;
}

QByteArray NetzNamenslisteBytes(const NetzNamenslisteTyp &l)
{
    // the names of a class list hold no ';' of their own: one would make a
    // second field, so it goes
    QString text = QString::fromLatin1(kKopf) + QStringLiteral("\r\n");
    for (const NetzNameTyp &n : l.Namen) {
        QString name = n.Name;
        name.replace(QLatin1Char(';'), QLatin1Char(' ')).replace(QLatin1Char('"'), QLatin1Char('\''));
        text += name + QLatin1Char(';') + QString::number(n.Faktor) + QLatin1Char(';')
                + (n.Vergeben ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char(';')
                + (n.Vergeben ? NetzLaufKennung(n.Lauf) : QString()) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

NetzNamenslisteTyp NetzNamenslisteAusBytes(const QByteArray &bytes)
{
    NetzNamenslisteTyp l;
    // One row more than the pupil maximum, to leave room for the header row.
    const std::vector<QStringList> zeilen = KlassenZeilenLesen(bytes, kKlassenlisteHoechstSchueler + 1);
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const QStringList &f = zeilen[i];
        // Only the first row can be a header, and only when its first field is exactly "Name"; a
        // file without a header loses no pupil.
        if (i == 0 && f.value(0) == QStringLiteral("Name"))
            continue;
        const QString name = f.value(0).left(kSchuelerNameHoechstlaenge).trimmed();
        if (name.isEmpty() || l.Index(name) >= 0 || int(l.Namen.size()) >= kKlassenlisteHoechstSchueler)
            continue;
        bool ok = false;
        int faktor = f.value(1).toInt(&ok);
        // An unreadable or out-of-range factor falls back to zfKeiner instead of dropping the
        // name.
        if (!ok || faktor < 0 || faktor >= kZeitfaktorAnzahl)
            faktor = zfKeiner;
        const bool vergeben = f.value(2) == QStringLiteral("1");
        l.Namen.push_back({name, faktor, vergeben, vergeben ? NetzLaufKennung(f.value(3)) : QString()});
    }
    return l;
}

std::optional<NetzNamenslisteTyp> NetzNamenslisteLesen(const QString &pfad)
{
    QFile f(pfad);
    // Too large or unopenable gives nullopt; the read itself is bounded too, in case the file
    // grows after the size check.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kKlassenlisteHoechstBytes)
        return std::nullopt;
    return NetzNamenslisteAusBytes(f.read(kKlassenlisteHoechstBytes));
}

bool NetzNamenslisteSchreiben(const QString &pfad, const NetzNamenslisteTyp &l)
{
    QSaveFile f(pfad);
    const QByteArray bytes = NetzNamenslisteBytes(l);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

QString NetzNameMitFaktor(const QString &name, int faktor)
{
    // zfOhneLimit is tested first, before the range check that returns the bare name.
    if (faktor == zfOhneLimit)
        return name + QStringLiteral(" (ohne Zeitlimit)");
    if (faktor <= zfKeiner || faktor >= kZeitfaktorAnzahl)
        return name;
    return name + QStringLiteral(" (×") + ZeitfaktorText(faktor) + QLatin1Char(')');
}

QString NetzNameVergebenText(const QString &name)
{
    return QStringLiteral("Der Name \"") + name
           + QStringLiteral("\" ist bereits vergeben. Bitte wählen Sie Ihren eigenen Namen aus der Liste; "
                            "die Lehrkraft kann einen Namen in der Kontrollanzeige freigeben.");
}

QString NetzNameWaehlenText()
{
    return QStringLiteral("Bitte wählen Sie Ihren Namen aus der Klassenliste.");
}

} // namespace kalumo

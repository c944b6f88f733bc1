#include "exercise/Klassenliste.h"

#include "document/DokumentDateien.h"
#include "platform/Windows1252.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace kalumo {

namespace {

constexpr int kFeldHoechstlaenge = 1000;
constexpr char kKopfzeile[] = "Name;Zeitfaktor;Notiz";
constexpr char kEndung[] = ".csv";

// The factors as numbers; zfOhneLimit has none.
constexpr double kFaktoren[] = {1.0, 1.25, 1.5, 2.0, 0.0};

bool Gueltig(int faktor)
{
    return faktor >= 0 && faktor < kZeitfaktorAnzahl;
}

QString Text(const QByteArray &bytes)
{
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString t = utf8.decode(b);
    return utf8.hasError() ? AusWindows1252(b) : t;
}

QChar Trenner(const QString &text)
{
    for (const QChar c : {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(',')})
        if (text.contains(c))
            return c;
    return QLatin1Char(';');
}

QStringList Felder(const QString &zeile, QChar trenner)
{
    QStringList felder;
    QString feld;
    bool inAnfuehrung = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile[i];
        if (inAnfuehrung) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < zeile.size() && zeile[i + 1] == QLatin1Char('"')) {
                    feld += c;
                    ++i;
                } else {
                    inAnfuehrung = false;
                }
            } else {
                feld += c;
            }
        } else if (c == QLatin1Char('"') && feld.trimmed().isEmpty()) {
            feld.clear();
            inAnfuehrung = true;
        } else if (c == trenner) {
            felder << feld.trimmed();
            feld.clear();
        } else {
            feld += c;
        }
    }
    felder << feld.trimmed();
    return felder;
}

QString Quoten(const QString &feld)
{
    if (!feld.contains(QLatin1Char(';')) && !feld.contains(QLatin1Char('"')) && !feld.contains(QLatin1Char('\n'))
        && !feld.contains(QLatin1Char('\r')))
        return feld;
    QString f = feld;
    f.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    f.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + f + QLatin1Char('"');
}

bool GleicherName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

QString ZeitfaktorText(int faktor)
{
    switch (faktor) {
    case zf125: return QStringLiteral("1,25");
    case zf150: return QStringLiteral("1,5");
    case zf200: return QStringLiteral("2");
    case zfOhneLimit: return QStringLiteral("ohne Zeitlimit");
    default: return QStringLiteral("—");
    }
}

QString ZeitverlaengerungText(int faktor)
{
    if (faktor == zfOhneLimit)
        return QStringLiteral("Zeitverlängerung: ohne Zeitlimit");
    if (!Gueltig(faktor) || faktor == zfKeiner)
        return {};
    return QStringLiteral("Zeitverlängerung ×") + ZeitfaktorText(faktor);
}

QString NameMitZeitverlaengerung(const QString &name, int faktor)
{
    const QString zv = ZeitverlaengerungText(faktor);
    return zv.isEmpty() ? name : name + QStringLiteral(" (") + zv + QLatin1Char(')');
}

std::optional<int> ZeitfaktorAusText(const QString &text)
{
    QString t = text.trimmed().toLower();
    if (t.isEmpty() || t == QStringLiteral("—") || t == QStringLiteral("-") || t == QStringLiteral("1"))
        return zfKeiner;
    if (t.startsWith(QStringLiteral("ohne")))
        return zfOhneLimit;
    if (t.startsWith(QLatin1Char('x')) || t.startsWith(QChar(0x00D7)))
        t.remove(0, 1);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double wert = t.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    for (int f = zfKeiner; f < zfOhneLimit; ++f)
        if (std::abs(wert - kFaktoren[f]) < 1e-9)
            return f;
    return std::nullopt;
}

bool ZeitfaktorAnwenden(int faktor, int &zeitlimit, int &zlimit)
{
    if (zeitlimit != 1 || faktor == zfKeiner || !Gueltig(faktor))
        return false;
    if (faktor == zfOhneLimit) {
        zeitlimit = 0;
        return true;
    }
    const double gestreckt = std::ceil(std::max(0, zlimit) * kFaktoren[faktor] - 1e-9);
    zlimit = int(std::min(gestreckt, 24.0 * 3600.0));
    return true;
}

int KlassenlisteTyp::Index(const QString &name) const
{
    if (name.trimmed().isEmpty())
        return -1;
    for (size_t i = 0; i < Schueler.size(); ++i)
        if (GleicherName(Schueler[i].Name, name))
            return int(i);
    return -1;
}

int KlassenlisteTyp::FaktorVon(const QString &name) const
{
    const int i = Index(name);
    return i < 0 ? zfKeiner : Schueler[size_t(i)].Faktor;
}

QStringList KlassenlisteTyp::Namen() const
{
    QStringList n;
    for (const SchuelerTyp &s : Schueler)
        n << s.Name;
    return n;
}

std::vector<QStringList> KlassenZeilenLesen(const QByteArray &bytes, int hoechstZeilen)
{
    const QString text = Text(bytes.left(kKlassenlisteHoechstBytes));
    const QChar trenner = Trenner(text);
    std::vector<QStringList> zeilen;
    for (QStringView zeile : QStringView(text).tokenize(QLatin1Char('\n'))) {
        if (int(zeilen.size()) >= hoechstZeilen)
            break;
        QString z = zeile.left(kFeldHoechstlaenge).toString();
        z.remove(QLatin1Char('\r'));
        if (z.trimmed().isEmpty())
            continue;
        zeilen.push_back(Felder(z, trenner));
    }
    return zeilen;
}

KlassenImportTyp KlassenlisteAusText(const QByteArray &bytes)
{
    KlassenImportTyp aus;
    KlassenlisteTyp liste;
    // a few lines more than a class holds, so that what is left out is counted
    const std::vector<QStringList> zeilen = KlassenZeilenLesen(bytes, 4 * kKlassenlisteHoechstSchueler);
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const QStringList &f = zeilen[i];
        if (i == 0 && f.value(0).compare(QStringLiteral("Name"), Qt::CaseInsensitive) == 0)
            continue;
        SchuelerTyp s;
        s.Name = f.value(0).left(kSchuelerNameHoechstlaenge).trimmed();
        s.Faktor = ZeitfaktorAusText(f.value(1)).value_or(zfKeiner);
        s.Notiz = f.value(2).left(kSchuelerNotizHoechstlaenge);
        if (s.Name.isEmpty())
            continue;
        if (liste.Index(s.Name) >= 0 || int(liste.Schueler.size()) >= kKlassenlisteHoechstSchueler) {
            ++aus.Ausgelassen;
            continue;
        }
        liste.Schueler.push_back(s);
    }
    aus.Schueler = std::move(liste.Schueler);
    return aus;
}

QByteArray KlassenlisteBytes(const KlassenlisteTyp &k)
{
    QString text = QString::fromLatin1(kKopfzeile) + QStringLiteral("\r\n");
    for (const SchuelerTyp &s : k.Schueler) {
        const QString faktor = s.Faktor == zfKeiner ? QString() : ZeitfaktorText(s.Faktor);
        text += Quoten(s.Name) + QLatin1Char(';') + Quoten(faktor) + QLatin1Char(';') + Quoten(s.Notiz)
                + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

int KlassenlisteErgaenzen(KlassenlisteTyp &k, const std::vector<SchuelerTyp> &neu)
{
    int dazu = 0;
    for (const SchuelerTyp &s : neu) {
        if (int(k.Schueler.size()) >= kKlassenlisteHoechstSchueler)
            break;
        if (s.Name.trimmed().isEmpty() || k.Index(s.Name) >= 0)
            continue;
        k.Schueler.push_back(s);
        ++dazu;
    }
    return dazu;
}

QString KlassennamePruefen(const QString &klasse)
{
    const QString k = klasse.trimmed();
    if (k.isEmpty())
        return QString::fromUtf8(klassentext::KlasseLeer);
    static const QString verboten = QStringLiteral("\\/:*?\"<>|");
    bool steuerzeichen = std::any_of(k.begin(), k.end(), [](QChar c) { return c.unicode() < 32; });
    if (k.size() > kKlassennameHoechstlaenge || k.startsWith(QLatin1Char('.')) || steuerzeichen
        || std::any_of(k.begin(), k.end(), [](QChar c) { return verboten.contains(c); }))
        return QString::fromUtf8(klassentext::KlasseUngueltig);
    return {};
}

Klassenlistenspeicher::Klassenlistenspeicher(QString ordner) : m_ordner(std::move(ordner)) {}

QString Klassenlistenspeicher::StandardOrdner()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Klassenlisten");
}

QString Klassenlistenspeicher::pfad(const QString &klasse) const
{
    // "7B" finds the file of "7b": class names compare without regard to case
    QString name = klasse.trimmed();
    for (const QString &k : Klassen())
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            name = k;
    return QDir(m_ordner).filePath(name + QLatin1String(kEndung));
}

QStringList Klassenlistenspeicher::Klassen() const
{
    QStringList klassen;
    const QStringList dateien = QDir(m_ordner).entryList({QStringLiteral("*") + QLatin1String(kEndung)}, QDir::Files);
    for (const QString &d : dateien) {
        const QString k = d.chopped(int(qstrlen(kEndung)));
        if (KlassennamePruefen(k).isEmpty())
            klassen << k;
    }
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(klassen.begin(), klassen.end(), c);
    return klassen;
}

std::optional<KlassenImportTyp> Klassenlistenspeicher::Importieren(const QString &pfad, QString *fehler)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = MeldungNichtLesbar(QDir::toNativeSeparators(pfad));
        return std::nullopt;
    }
    if (f.size() > kKlassenlisteHoechstBytes) {
        if (fehler)
            *fehler = QString::fromUtf8(klassentext::ZuGross);
        return std::nullopt;
    }
    return KlassenlisteAusText(f.read(kKlassenlisteHoechstBytes));
}

std::optional<KlassenlisteTyp> Klassenlistenspeicher::Laden(const QString &klasse, QString *fehler) const
{
    if (const QString f = KlassennamePruefen(klasse); !f.isEmpty()) {
        if (fehler)
            *fehler = f;
        return std::nullopt;
    }
    const std::optional<KlassenImportTyp> gelesen = Importieren(pfad(klasse), fehler);
    if (!gelesen)
        return std::nullopt;
    KlassenlisteTyp k;
    k.Klasse = klasse.trimmed();
    k.Schueler = gelesen->Schueler;
    return k;
}

bool Klassenlistenspeicher::Speichern(const KlassenlisteTyp &k, QString *fehler) const
{
    if (const QString f = KlassennamePruefen(k.Klasse); !f.isEmpty()) {
        if (fehler)
            *fehler = f;
        return false;
    }
    QDir().mkpath(m_ordner);
    QSaveFile datei(pfad(k.Klasse));
    const QByteArray bytes = KlassenlisteBytes(k);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size() || !datei.commit()) {
        if (fehler)
            *fehler = MeldungNichtSchreibbar(QDir::toNativeSeparators(pfad(k.Klasse)));
        return false;
    }
    return true;
}

bool Klassenlistenspeicher::Loeschen(const QString &klasse) const
{
    return KlassennamePruefen(klasse).isEmpty() && QFile::remove(pfad(klasse));
}

} // namespace kalumo

/*
 * Keeps settings in a case-insensitive map of typed values that remembers the first spelling of
 * each name. Values can be read back as bool, int, double or text, with conversions between the
 * stored kinds. The INI store loads every key as text when it is constructed, and sichern rewrites
 * the whole file from the map.
 */
#include "platform/Einstellungsspeicher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>
#include <limits>

namespace kalumo {

namespace {

// Names are lowercased, so "Port" and "PORT" address the same entry.
QString schluessel(const QString &name) { return name.toLower(); }

// Accepts true or false in any case, or an integer where non-zero means true. " 2 " gives true,
// and "ja" gives none.
std::optional<bool> textAlsBool(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const qlonglong zahl = t.toLongLong(&ok);
    if (ok)
        return zahl != 0;
    return std::nullopt;
}

std::optional<int> doubleAlsInt(double d)
{
    // NaN, infinity or a value outside int range gives none, so the caller's default applies.
    // Otherwise the value is rounded half away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (!std::isfinite(d) || d < double(std::numeric_limits<int>::min()) || d > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(std::lround(d));
}

} // namespace

bool WerteSpeicher::hat(const QString &name) const { return suchen(name) != nullptr; }

const EinstellungsWert *WerteSpeicher::suchen(const QString &name) const
{
    const auto it = m_werte.find(schluessel(name));
    return it == m_werte.end() ? nullptr : &it->second.Wert;
}

void WerteSpeicher::ablegen(const QString &name, const EinstellungsWert &wert)
{
    // try_emplace keeps the first spelling of Name. Storing "Port" and then "PORT" updates the
    // value, but Namen still lists "Port".
    auto [it, neu] = m_werte.try_emplace(schluessel(name), Eintrag{name, wert});
    if (!neu)
        it->second.Wert = wert;
}

void WerteSpeicher::entfernen(const QString &name) { m_werte.erase(schluessel(name)); }

QStringList WerteSpeicher::Namen() const
{
    QStringList namen;
    for (const auto &[k, e] : m_werte)
        namen << e.Name;
    return namen;
}

std::optional<EinstellungsWert> WerteSpeicher::Wert(const QString &name) const
{
    if (const EinstellungsWert *w = suchen(name))
        return *w;
    return std::nullopt;
}

QString WerteSpeicher::AlsText(const EinstellungsWert &wert)
{
    switch (wert.index()) {
    case 0: return std::get<bool>(wert) ? QStringLiteral("true") : QStringLiteral("false");
    case 1: return QString::number(std::get<int>(wert));
    // The shortest form that round-trips is used, so 0.1 is written as "0.1".
    case 2: return QString::number(std::get<double>(wert), 'g', QLocale::FloatingPointShortest);
    default: return std::get<QString>(wert);
    }
}

bool WerteSpeicher::Bool(const QString &name, bool vorgabe) const
{
    const EinstellungsWert *w = suchen(name);
    if (!w)
        return vorgabe;
    switch (w->index()) {
    case 0: return std::get<bool>(*w);
    case 1: return std::get<int>(*w) != 0;
    case 2: return std::get<double>(*w) != 0.0;
    // Text that is neither a flag nor an integer returns vorgabe.
    default: return textAlsBool(std::get<QString>(*w)).value_or(vorgabe);
    }
}

int WerteSpeicher::Int(const QString &name, int vorgabe) const
{
    const EinstellungsWert *w = suchen(name);
    if (!w)
        return vorgabe;
    switch (w->index()) {
    case 0: return std::get<bool>(*w) ? 1 : 0;
    case 1: return std::get<int>(*w);
    case 2: return doubleAlsInt(std::get<double>(*w)).value_or(vorgabe);
    default: {
        const QString t = std::get<QString>(*w).trimmed();
        bool ok = false;
        // Text is tried as an integer before it is tried as a flag, so "0" gives 0 and "true"
        // gives 1. "2.5" parses as neither and gives vorgabe.
        const int zahl = t.toInt(&ok);
        if (ok)
            return zahl;
        // a flag stored as text ("true") reads as 1, like a bool value
        if (const auto b = textAlsBool(t))
            return *b ? 1 : 0;
        return vorgabe;
    }
    }
}

double WerteSpeicher::Double(const QString &name, double vorgabe) const
{
    const EinstellungsWert *w = suchen(name);
    if (!w)
        return vorgabe;
    switch (w->index()) {
    case 0: return std::get<bool>(*w) ? 1.0 : 0.0;
    case 1: return std::get<int>(*w);
    case 2: return std::get<double>(*w);
    default: {
        bool ok = false;
        const double zahl = std::get<QString>(*w).trimmed().toDouble(&ok);
        return ok ? zahl : vorgabe;
    }
    }
}

QString WerteSpeicher::Text(const QString &name, const QString &vorgabe) const
{
    const EinstellungsWert *w = suchen(name);
    return w ? AlsText(*w) : vorgabe;
}

QString IniEinstellungsspeicher::StandardPfad()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Kalumo/Kalumo.ini");
}

IniEinstellungsspeicher::IniEinstellungsspeicher(const QString &pfad)
    : m_pfad(pfad)
{
    // A missing file leaves the store empty, and only sichern creates it.
    if (!QFileInfo(m_pfad).isFile())
        return;
    // Every value is kept as the text of the file; the typed readers convert.
    QSettings datei(m_pfad, QSettings::IniFormat);
    for (const QString &name : datei.allKeys()) {
        const QVariant v = datei.value(name);
        // an unquoted comma in a hand-edited file makes QSettings split the text
        const QString text = v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1String(", "))
                                                                   : v.toString();
        ablegen(name, text);
    }
}

bool IniEinstellungsspeicher::sichern()
{
    const QFileInfo info(m_pfad);
    // If the folder cannot be created, false is returned before the file is touched.
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QSettings datei(m_pfad, QSettings::IniFormat);
    // Clearing first removes keys that were dropped from the map, so the file matches the map
    // exactly.
    datei.clear();
    for (const auto &[k, e] : m_werte)
        datei.setValue(e.Name, AlsText(e.Wert));
    // Syncing here writes the file before its permissions are narrowed, and it makes status report
    // the outcome of this write.
    datei.sync();
    // the file holds the exchange's access code and password: the user's alone
    QFile::setPermissions(m_pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return datei.status() == QSettings::NoError;
}

} // namespace kalumo

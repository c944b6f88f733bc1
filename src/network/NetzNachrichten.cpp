/*
 * Builds the participant messages and reads them back, with their envelopes. The builders format
 * typed values into line lists and append the run secret when there is one, and NachrichtText
 * joins the lines with CR LF. The envelope functions wrap that text either as one Windows-1252
 * datagram or as four strings written by Schreiber. Reading reverses this: DatagrammLesen or
 * NachrichtendateiLesen unwrap the envelope and check the sender, and NachrichtLesen parses the
 * text. In lesen, each field helper throws Abgelehnt with a fixed reason at the first bad field,
 * which NachrichtLesen turns into nullopt plus that reason.
 */
#include "network/NetzNachrichten.h"

#include "document/Bytestrom.h"
#include "platform/Netzweg.h"
#include "platform/Windows1252.h"

#include <QBuffer>
#include <QLocale>

#include <cmath>
#include <limits>

namespace kalumo {

// Any value outside the four end reasons yields an empty string rather than a status word.
QString EndeGrundStatus(int endeGrund)
{
    switch (endeGrund) {
    case endeLaeuft: return QStringLiteral("aktiv");
    case endeFertig: return QStringLiteral("fertig");
    case endeAbgebrochen: return QStringLiteral("abgebr.");
    case endeZeitlimit: return QStringLiteral("timeout");
    default: return {};
    }
}

// ---- building ---------------------------------------------------------------

namespace {

// Fixed-point with the given number of decimals, for example 0.333 with 2 gives "0.33".
QString festkomma(double wert, int stellen)
{
    return QString::number(wert, 'f', stellen);   // always a decimal point
}

} // namespace

namespace {

// The secret becomes one more line only when it is non-empty, so a run without a secret sends
// exactly the known lines.
QStringList mitGeheimnis(QStringList zeilen, const QString &geheimnis)
{
    if (!geheimnis.isEmpty())
        zeilen.append(geheimnis);
    return zeilen;
}

} // namespace

QStringList TnInitZeilen(const TnInitTyp &m)
{
    return mitGeheimnis({QString::fromLatin1(kTnInit), m.TeilnehmerKennung, m.NetzTeilnehmerName, m.StartZeit},
                        m.Geheimnis);
}

QStringList TnAktionZeilen(const TnAktionWerte &w)
{
    // Without a reported object, the three object lines go out as -1, 0 and 0 whatever the fields
    // hold, so an Objekt of -5 is still sent as "-1".
    const bool mitObjekt = w.Objekt >= 0;
    // Multiple choice sends Richtig as "2.50"; other types send it with no decimals. The rates are
    // scaled to percent with one decimal, so 0.853 becomes "85.3".
    const int stellen = w.MultipleChoice ? 2 : 0;
    return mitGeheimnis({QString::fromLatin1(kTnAktion),
            w.TeilnehmerKennung,
            QString::number(mitObjekt ? w.Objekt : -1),
            QString::number(mitObjekt ? w.Abgedeckt : 0),
            QString::number(mitObjekt ? w.Fehlversuche : 0),
            QString::number(w.EndeGrund),
            w.StartZeit,
            QString::number(w.AnzAbfragen),
            festkomma(w.Richtig, stellen),
            festkomma(w.Falsch, stellen),
            QString::number(w.OffenePositionen),
            w.Uhr,
            festkomma(w.Erfolgsquote * 100.0, 1),
            festkomma(w.Gesamtleistung * 100.0, 1),
            QString::number(w.Note)},
                        w.Geheimnis);
}

QStringList TnFertigZeilen(const TnFertigTyp &m)
{
    return mitGeheimnis({QString::fromLatin1(kTnFertig), m.TeilnehmerKennung, QString::number(m.EndeGrund), m.Uhr},
                        m.Geheimnis);
}

QStringList TnBestlistZeilen(const TnBestlistTyp &m, QChar dezimaltrenner)
{
    auto allgemein = [&](double v) {
        // Up to 15 significant digits, after which the point is swapped for the separator, so
        // 45123.5 with ',' becomes "45123,5"; dezimal accepts both forms.
        QString t = QString::number(v, 'g', 15);
        t.replace(QLatin1Char('.'), dezimaltrenner);
        return t;
    };
    return mitGeheimnis({QString::fromLatin1(kTnBestlist), m.TeilnehmerKennung, m.NetzTeilnehmerName, m.Rechner,
                         allgemein(m.StartZeit), QString::number(m.DauerMs), allgemein(m.Gesamtleistung)},
                        m.Geheimnis);
}

QChar SystemDezimaltrenner()
{
    const QString t = QLocale::system().decimalPoint();
    // Falls back to '.' when the locale reports no separator.
    return t.isEmpty() ? QLatin1Char('.') : t.front();
}

QString NetzZeitText(const QTime &zeit)
{
    // A 24-hour clock with leading zeros, so 9:05:03 becomes "09:05:03".
    return zeit.toString(QStringLiteral("HH:mm:ss"));
}

QString NachrichtText(const QStringList &zeilen)
{
    QString t;
    for (const QString &z : zeilen)
        t += z + QStringLiteral("\r\n");
    return t;
}

// ---- reading ------------------------------------------------------------------

namespace {

// The reasons are fixed texts: never received text, so that they can be counted.
struct Abgelehnt
{
    // Points at a string literal, so the reason outlives the throw and never carries received
    // text.
    const char *Grund;
};

QStringList zeilenVon(const QString &text)
{
    // Splitting on LF and then dropping a trailing CR accepts both CR LF and bare LF. Trailing
    // empty lines are removed, so "A\r\nB\r\n" gives ["A","B"], while empty lines in the middle
    // stay and are checked as fields.
    QStringList z = text.split(QLatin1Char('\n'));
    for (QString &s : z)
        if (s.endsWith(QLatin1Char('\r')))
            s.chop(1);
    while (!z.isEmpty() && z.back().isEmpty())
        z.removeLast();
    return z;
}

bool ohneSteuerzeichen(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

QString kennung(const QString &s)
{
    // 1 to 64 characters, ASCII letters and digits only.
    if (s.isEmpty() || s.size() > kNetzKennungHoechstlaenge)
        throw Abgelehnt{"Teilnehmerkennung ungültig"};
    for (const QChar c : s)
        if (!(c >= u'A' && c <= u'Z') && !(c >= u'a' && c <= u'z') && !(c >= u'0' && c <= u'9'))
            throw Abgelehnt{"Teilnehmerkennung ungültig"};
    return s;
}

QString text(const QString &s, int hoechstlaenge, const char *grund)
{
    if (s.size() > hoechstlaenge || !ohneSteuerzeichen(s))
        throw Abgelehnt{grund};
    return s;
}

int ganzzahl(const QString &s, int min, int max, const char *grund)
{
    bool ok = false;
    // The range check happens in 64 bits before narrowing to int, so "3000000000" is refused
    // instead of wrapping.
    const qlonglong w = s.trimmed().toLongLong(&ok);
    if (!ok || w < min || w > max)
        throw Abgelehnt{grund};
    return int(w);
}

double dezimal(const QString &s, double min, double max, const char *grund)
{
    QString t = s.trimmed();
    // A comma becomes the point only if no point is present, so "0,5" reads as 0.5, while
    // "1,000.5" keeps its comma and fails to parse.
    if (!t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double w = t.toDouble(&ok);   // the C locale: no group separators
    if (!ok || !std::isfinite(w) || w < min || w > max)
        throw Abgelehnt{grund};
    return w;
}

// A rate × 100 as its line shows it, checked to lie in 0…100.
QString prozent(const QString &s, double &wert, const char *grund)
{
    // The 1e-6 margin tolerates rounding just above 100. "85.0" stores 0.85, and the returned text
    // is the trimmed original, so "85,0" keeps its comma.
    wert = dezimal(s, 0.0, 100.0 + 1e-6, grund) / 100.0;
    return s.trimmed();
}

// The optional run secret in line i: 32 hex digits. Lines after the known
// ones are tolerated (later versions may add some), so a line that is no
// secret means none: a run that registered with one then refuses the report.
QString geheimnis(const QStringList &z, int i)
{
    // A missing line means no secret, not a refusal.
    if (z.size() <= i)
        return {};
    const QString &s = z[i];
    if (s.size() != kNetzGeheimnisLaenge)
        return {};
    for (const QChar c : s)
        if (!(c >= u'0' && c <= u'9') && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
            return {};
    // Lower case makes the secret compare equal however the sender cased it.
    return s.toLower();
}

void mindestens(const QStringList &z, int anzahl)
{
    if (z.size() < anzahl)
        throw Abgelehnt{"zu wenige Zeilen"};
}

NetzNachricht lesen(const QString &nachricht)
{
    const QStringList z = zeilenVon(nachricht);
    if (z.isEmpty())
        throw Abgelehnt{"leere Nachricht"};
    // Too many lines are refused before any field is parsed.
    if (z.size() > 64)
        throw Abgelehnt{"zu viele Zeilen"};
    // The message name must match exactly, including case.
    const QString &art = z[0];
    if (art == QLatin1String(kTnInit)) {
        mindestens(z, 4);
        TnInitTyp m;
        m.TeilnehmerKennung = kennung(z[1]);
        m.NetzTeilnehmerName = text(z[2], kNetzNameHoechstlaenge, "Teilnehmername ungültig");
        m.StartZeit = text(z[3], kNetzKurztextHoechstlaenge, "Startzeit ungültig");
        m.Geheimnis = geheimnis(z, 4);
        return m;
    }
    if (art == QLatin1String(kTnAktion)) {
        mindestens(z, 15);
        TnAktionTyp m;
        m.TeilnehmerKennung = kennung(z[1]);
        // Only -1 is accepted below zero, meaning no object.
        m.Objekt = ganzzahl(z[2], -1, std::numeric_limits<int>::max(), "Objektindex ungültig");
        m.Abgedeckt = ganzzahl(z[3], -100, 100, "Abdeckzustand ungültig");
        m.Fehlversuche = ganzzahl(z[4], 0, kNetzFehlversucheHoechstwert, "Fehlversuche ungültig");
        m.EndeGrund = ganzzahl(z[5], endeLaeuft, endeZeitlimit, "Endegrund ungültig");
        m.StartZeit = text(z[6], kNetzKurztextHoechstlaenge, "Startzeit ungültig");
        m.AnzAbfragen = ganzzahl(z[7], 0, kNetzZahlHoechstwert, "Anzahl der Abfragen ungültig");
        m.Richtig = dezimal(z[8], 0.0, kNetzZahlHoechstwert, "Richtig ungültig");
        // The trimmed text is kept beside the parsed value, as the line showed it.
        m.RichtigText = z[8].trimmed();
        m.Falsch = dezimal(z[9], 0.0, kNetzZahlHoechstwert, "Falsch ungültig");
        m.FalschText = z[9].trimmed();
        m.OffenePositionen = ganzzahl(z[10], 0, kNetzZahlHoechstwert, "offene Positionen ungültig");
        m.Uhr = text(z[11], kNetzKurztextHoechstlaenge, "Uhrzeit ungültig");
        m.QuoteText = prozent(z[12], m.Erfolgsquote, "Erfolgsquote ungültig");
        m.LeistungText = prozent(z[13], m.Gesamtleistung, "Gesamtleistung ungültig");
        m.Note = ganzzahl(z[14], 0, 15, "Note ungültig");
        m.Geheimnis = geheimnis(z, 15);
        return m;
    }
    if (art == QLatin1String(kTnFertig)) {
        mindestens(z, 4);
        TnFertigTyp m;
        m.TeilnehmerKennung = kennung(z[1]);
        m.EndeGrund = ganzzahl(z[2], endeLaeuft, endeZeitlimit, "Endegrund ungültig");
        m.Uhr = text(z[3], kNetzKurztextHoechstlaenge, "Uhrzeit ungültig");
        m.Geheimnis = geheimnis(z, 4);
        return m;
    }
    if (art == QLatin1String(kTnBestlist)) {
        mindestens(z, 7);
        TnBestlistTyp m;
        m.TeilnehmerKennung = kennung(z[1]);
        m.NetzTeilnehmerName = text(z[2], kNetzNameHoechstlaenge, "Teilnehmername ungültig");
        m.Rechner = text(z[3], kNetzRechnerHoechstlaenge, "Rechnername ungültig");
        // days between the years 100 and 9999, as the best lists keep them
        m.StartZeit = dezimal(z[4], -657434.0, 2958466.0, "Startzeit ungültig");
        // Bounded by qint32's maximum, so the narrowing to int inside ganzzahl cannot lose
        // anything.
        m.DauerMs = ganzzahl(z[5], 0, std::numeric_limits<qint32>::max(), "Dauer ungültig");
        m.Gesamtleistung = dezimal(z[6], 0.0, 1.0, "Gesamtleistung ungültig");
        m.Geheimnis = geheimnis(z, 7);
        return m;
    }
    // Reached for any first line that names none of the four messages.
    throw Abgelehnt{"unbekannte Nachricht"};
}

} // namespace

std::optional<NetzNachricht> NachrichtLesen(const QString &text, QString *grund)
{
    try {
        return lesen(text);
    } catch (const Abgelehnt &a) {
        if (grund)
            *grund = QString::fromUtf8(a.Grund);
        return std::nullopt;
    }
}

// ---- the envelope ---------------------------------------------------------------

QByteArray UmschlagAlsDatagramm(const NetzUmschlag &u)
{
    // The three envelope lines each end in CR LF and the message text follows unchanged, after
    // which the whole text is encoded as Windows-1252.
    return NachWindows1252(NachrichtText({QString::fromLatin1(kNetzUmschlagKopf), u.Benutzer, u.Rechner}) + u.Text);
}

QByteArray UmschlagAlsDatei(const NetzUmschlag &u)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    // The four strings are written in the order NachrichtendateiLesen reads them back.
    Schreiber s(puffer);
    s.Text(QString::fromLatin1(kNetzUmschlagKopf));
    s.Text(u.Benutzer);
    s.Text(u.Rechner);
    s.Text(u.Text);
    return bytes;
}

namespace {

bool absenderPruefen(const NetzUmschlag &u, QString *grund)
{
    auto nein = [&](const char *g) {
        if (grund)
            *grund = QString::fromUtf8(g);
        return false;
    };
    // The user name may be empty, but the computer name may not.
    if (u.Benutzer.size() > kNetzRechnerHoechstlaenge || !ohneSteuerzeichen(u.Benutzer))
        return nein("Benutzername ungültig");
    if (u.Rechner.isEmpty() || u.Rechner.size() > kNetzRechnerHoechstlaenge || !ohneSteuerzeichen(u.Rechner))
        return nein("Rechnername ungültig");
    return true;
}

} // namespace

std::optional<NetzUmschlag> DatagrammLesen(const QByteArray &daten, QString *grund)
{
    auto nein = [&](const char *g) -> std::optional<NetzUmschlag> {
        if (grund)
            *grund = QString::fromUtf8(g);
        return std::nullopt;
    };
    // The size is checked before any decoding, so oversized input is never converted.
    if (daten.size() > kNetzDatagrammHoechstgroesse)
        return nein("Datagramm zu groß");
    const QString text = AusWindows1252(daten);
    // the first three lines, each ended by CR LF (a lone LF is taken too)
    qsizetype pos = 0;
    QString kopf[3];
    for (QString &k : kopf) {
        // Each of the three header lines must end in LF; with fewer than three, the datagram is no
        // envelope.
        const qsizetype ende = text.indexOf(QLatin1Char('\n'), pos);
        if (ende < 0)
            return nein("kein Umschlag");
        k = text.mid(pos, ende - pos);
        if (k.endsWith(QLatin1Char('\r')))
            k.chop(1);
        pos = ende + 1;
    }
    if (kopf[0] != QLatin1String(kNetzUmschlagKopf))
        return nein("kein Umschlag");
    // Everything after the third line is the message text, left unchecked here until
    // NachrichtLesen parses it.
    NetzUmschlag u{kopf[1], kopf[2], text.mid(pos)};
    if (!absenderPruefen(u, grund))
        return std::nullopt;
    return u;
}

std::optional<NetzUmschlag> NachrichtendateiLesen(const QByteArray &daten, QString *grund)
{
    auto nein = [&](const char *g) -> std::optional<NetzUmschlag> {
        if (grund)
            *grund = QString::fromUtf8(g);
        return std::nullopt;
    };
    if (daten.size() > kNetzNachrichtendateiHoechstgroesse)
        return nein("Nachrichtendatei zu groß");
    QBuffer puffer;
    puffer.setData(daten);
    puffer.open(QIODevice::ReadOnly);
    NetzUmschlag u;
    try {
        Leser l(puffer);
        // The first item is compared as raw bytes against "Message".
        if (l.Roh() != QByteArray(kNetzUmschlagKopf))
            return nein("kein Umschlag");
        u.Benutzer = l.Text();
        u.Rechner = l.Text();
        u.Text = l.Text();
        // Bytes left over after the four strings make the file count as damaged.
        if (l.Rest() != 0)
            return nein("Nachrichtendatei beschädigt");
    } catch (const LeseFehler &) {
        return nein("Nachrichtendatei beschädigt");
    }
    if (!absenderPruefen(u, grund))
        return std::nullopt;
    return u;
}

} // namespace kalumo

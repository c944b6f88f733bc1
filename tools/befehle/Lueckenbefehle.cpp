// The gap generators of the cloze editor on plain text files:
//   kalumo-tool gaps  [--start A] [--every P] [--part whole|first:N|last:N] [--punct CHARS] [FILE]
//   kalumo-tool ctest [--max M] [--punct CHARS] [FILE]
// The text (UTF-8) comes from FILE or standard input; the generated text
// goes to standard output byte for byte, nothing else.

#include "Befehle.h"
#include "authoring/Lueckengeneratoren.h"
#include "platform/Meldungen.h"

#include <QFile>
#include <QStringConverter>

#include <cstdio>
#include <optional>
#include <vector>

using namespace kalumo;

namespace {

// A whole number of the list [min, max]; false when it is none.
bool Zahl(const QString &text, int min, int max, int &wert)
{
    bool ok = false;
    const qlonglong z = text.toLongLong(&ok);
    // Besides the range, Zahl refuses surrounding whitespace and a leading plus, which toLongLong
    // would accept. "5" gives 5, while " 5" and "+5" fail. Reading as long long lets a value like
    // "99999999999" fail the range check instead of overflowing int.
    if (!ok || z < min || z > max || text.trimmed() != text || text.startsWith(QLatin1Char('+')))
        return false;
    // The cast is exact because z lies within [min, max], and both bounds are ints.
    wert = int(z);
    return true;
}

// Reads FILE or standard input as UTF-8; a byte order mark stays.
bool TextLesen(const QString &datei, QString &text, StderrMeldungen &meldungen)
{
    QFile f;
    // An empty name means standard input; datei stays empty when Zerlegen finds no file argument.
    if (datei.isEmpty()) {
        if (!f.open(stdin, QIODevice::ReadOnly)) {
            meldungen.Fehler(QStringLiteral("Die Standardeingabe konnte nicht gelesen werden."));
            return false;
        }
    } else {
        f.setFileName(datei);
        if (!f.open(QIODevice::ReadOnly)) {
            meldungen.Fehler(QStringLiteral("Die Datei \"") + datei + QStringLiteral("\" konnte nicht gelesen werden."));
            return false;
        }
    }
    const QByteArray bytes = f.readAll();
    // Decoding runs to the end even over invalid bytes; only hasError afterwards decides, and text
    // may already hold a partial result.
    QStringDecoder dekodierer(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    text = dekodierer.decode(bytes);
    if (dekodierer.hasError()) {
        // For standard input the message ends with a period; for a file it ends by naming the
        // file.
        meldungen.Fehler(QStringLiteral("Der Text ist kein gültiger UTF-8-Text")
                         + (datei.isEmpty() ? QStringLiteral(".") : QStringLiteral(": \"") + datei + QStringLiteral("\".")));
        return false;
    }
    return true;
}

void TextAusgeben(const QString &text)
{
    // The encoder uses the same flag, so a leading U+FEFF that decoding kept is written back as
    // its UTF-8 bytes. A text that starts with a BOM therefore comes out starting with one.
    QStringEncoder kodierer(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    Ausgeben(kodierer.encode(text));
}

// Splits the arguments into options with a value and at most one file.
// Returns 0 when they fit, else the exit status.
int Zerlegen(const QStringList &a, const QStringList &optionen, std::vector<std::optional<QString>> &werte,
             QString &datei, StderrMeldungen &meldungen)
{
    // werte gets one slot per option in the same order, with nullopt for an option not given. When
    // an option is repeated, the last value wins.
    werte.assign(size_t(optionen.size()), std::nullopt);
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString &o = a[i];
        // A known switch takes the next argument unchecked, even when it starts with "--".
        // "--punct --" sets the punctuation to "--".
        const qsizetype k = optionen.indexOf(o);
        if (k >= 0) {
            if (i + 1 >= a.size()) {
                meldungen.Fehler(QStringLiteral("Der Schalter ") + o + QStringLiteral(" braucht einen Wert."));
                return 2;
            }
            werte[size_t(k)] = a[++i];
        } else if (o.startsWith(QLatin1String("--")) && o.size() > 2) {
            meldungen.Fehler(QStringLiteral("Unbekannter Schalter \"") + o + QStringLiteral("\"."));
            return 2;
        } else if (datei.isEmpty()) {
            datei = o;
        } else {
            meldungen.Fehler(QStringLiteral("Nur eine Textdatei kann angegeben werden."));
            return 2;
        }
    }
    return 0;
}

int gaps(const QStringList &a)
{
    StderrMeldungen meldungen;
    std::vector<std::optional<QString>> w;
    QString datei;
    // The order of this list fixes the indices w[0] to w[3] used below.
    if (const int r = Zerlegen(a, {"--start", "--every", "--part", "--punct"}, w, datei, meldungen))
        return r;
    WortmusterOptionen o;
    // Zahl writes o.Ab only on success, so without --start the defaults of WortmusterOptionen
    // stay.
    if (w[0] && !Zahl(*w[0], kAbWortMin, kAbWortMax, o.Ab)) {
        meldungen.Fehler(QStringLiteral("Ungültiger Wert \"") + *w[0]
                         + QStringLiteral("\" für --start (erlaubt: 1 bis 20)."));
        return 2;
    }
    if (w[1] && !Zahl(*w[1], kPeriodeMin, kPeriodeMax, o.Periode)) {
        meldungen.Fehler(QStringLiteral("Ungültiger Wert \"") + *w[1]
                         + QStringLiteral("\" für --every (erlaubt: 1 für \"jedes\", 2 bis 20 für \"jedes 2.\" bis "
                                          "\"jedes 20.\")."));
        return 2;
    }
    if (w[2]) {
        const QString &t = *w[2];
        bool ok = false;
        // mid(6) and mid(5) skip "first:" and "last:". "first:3" gives Erste with 3 letters, while
        // "first:", "first:0" and any other word fail.
        if (t == QLatin1String("whole")) {
            o.Teil = Wortteil::Ganz;
            ok = true;
        } else if (t.startsWith(QLatin1String("first:"))) {
            o.Teil = Wortteil::Erste;
            ok = Zahl(t.mid(6), kTeilMin, kTeilMax, o.Buchstaben);
        } else if (t.startsWith(QLatin1String("last:"))) {
            o.Teil = Wortteil::Letzte;
            ok = Zahl(t.mid(5), kTeilMin, kTeilMax, o.Buchstaben);
        }
        if (!ok) {
            meldungen.Fehler(QStringLiteral("Ungültiger Wert \"") + t
                             + QStringLiteral("\" für --part (erlaubt: whole, first:N oder last:N mit N von 1 bis 20)."));
            return 2;
        }
    }
    // The punctuation string is taken exactly as given, even when empty.
    if (w[3])
        o.Satzzeichen = *w[3];
    // The text is read only after every option is valid, so a bad option never consumes standard
    // input.
    QString text;
    if (!TextLesen(datei, text, meldungen))
        return 1;
    TextAusgeben(WortmusterLuecken(text, o));
    return 0;
}

int ctest(const QStringList &a)
{
    StderrMeldungen meldungen;
    std::vector<std::optional<QString>> w;
    QString datei;
    if (const int r = Zerlegen(a, {"--max", "--punct"}, w, datei, meldungen))
        return r;
    CTestOptionen o;
    // Zahl bounds the value to 1..400, and CTestMaximumErlaubt then decides which values inside
    // that range are allowed. Either refusal gives the same message and exit status 2.
    if (w[0] && (!Zahl(*w[0], 1, 400, o.Maximum) || !CTestMaximumErlaubt(o.Maximum))) {
        meldungen.Fehler(QStringLiteral("Ungültiger Wert \"") + *w[0]
                         + QStringLiteral("\" für --max (erlaubt: 1 bis 50, dann 60 bis 400 in Zehnerschritten)."));
        return 2;
    }
    if (w[1])
        o.Satzzeichen = *w[1];
    QString text;
    if (!TextLesen(datei, text, meldungen))
        return 1;
    TextAusgeben(CTestLuecken(text, o));
    return 0;
}

const KalumoBefehl befehlGaps("gaps", "gaps [--start A] [--every P] [--part whole|first:N|last:N] [--punct CHARS] [FILE]",
                              gaps);
const KalumoBefehl befehlCtest("ctest", "ctest [--max M] [--punct CHARS] [FILE]", ctest);

} // namespace

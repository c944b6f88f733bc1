// The blackboard: kalumo-tool sheet, a ruled sheet as a PNG file, drawn by
// the builders of the sheet menu.

#include "Befehle.h"
#include "blackboard/Blattlinien.h"
#include "document/PngBild.h"
#include "platform/Meldungen.h"

#include <QSaveFile>

#include <algorithm>
#include <climits>
#include <cstdio>

using namespace kalumo;

namespace {

// Upper bound in pixels for both --width and --height; a value outside 1..kMaxSeite is refused
// with exit code 2, not clamped.
constexpr int kMaxSeite = 10000;

// "RRGGBB" as an opaque colour.
bool FarbeLesen(const QString &text, QRgb &farbe)
{
    // Exactly six hex digits are needed, so "#B8B8B8" or a three-digit short form fail here.
    if (text.size() != 6)
        return false;
    bool ok = false;
    const uint wert = text.toUInt(&ok, 16);
    if (!ok)
        return false;
    // The alpha byte is forced to FF and the parsed digits fill only the RGB bits, e.g. "B8B8B8"
    // becomes 0xFFB8B8B8.
    farbe = 0xFF000000u | wert;
    return true;
}

// Writes the text plus a newline as UTF-8 to standard error; used for values that were adjusted,
// not for failures.
void Hinweis(const QString &text)
{
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

// Implements "sheet": the first argument names the sheet kind, the second the PNG output path, and
// option/value pairs follow. It returns 2 for an unknown kind, size or colour, and 1 when the
// image cannot be allocated or saved. Malformed or unknown options return whatever Gebrauch
// returns.
int sheet(const QStringList &a)
{
    if (a.size() < 2)
        return Gebrauch();
    StderrMeldungen meldungen;
    Blattsorte sorte = Blattsorte::Leer;
    // art stays -1 unless BlattArtNachName sets it, and the count default below is only looked up
    // for a non-negative art.
    int art = -1;
    if (!BlattArtNachName(a[0], sorte, art)) {
        meldungen.Fehler(QStringLiteral("Unbekannte Blattart \"") + a[0]
                         + QStringLiteral("\" (leer, linien, kariert, rautiert57, rautiert59, notenlinien, "
                                          "lineatur1, lineatur2, lineatur3, lineatur4, tabelle)."));
        return 2;
    }
    const QString ausgabe = a[1];
    int breite = 1024, hoehe = 700;
    // A ruled sheet without --n uses the Vorgabe of its kind's range.
    qint64 n = art >= 0 ? BlattZahlBereich(art).Vorgabe : 0;
    bool nGesetzt = false;
    BlattTabelleWerte tabelle;
    QRgb linie = kBlattLinienfarbe, grund = kBlattWeiss;
    for (qsizetype i = 2; i < a.size(); ++i) {
        const QString &o = a[i];
        // Every option takes a value, so an option standing last is a usage error.
        if (i + 1 >= a.size())
            return Gebrauch();
        const QString wert = a[++i];
        bool ok = true;
        if (o == QLatin1String("--n")) {
            n = wert.toLongLong(&ok);
            nGesetzt = true;
        } else if (o == QLatin1String("--width") || o == QLatin1String("--height")) {
            const qint64 z = wert.toLongLong(&ok);
            if (!ok || z < 1 || z > kMaxSeite) {
                meldungen.Fehler(QStringLiteral("Breite und Höhe müssen zwischen 1 und %1 Pixel liegen.").arg(kMaxSeite));
                return 2;
            }
            (o == QLatin1String("--width") ? breite : hoehe) = int(z);
        } else if (o == QLatin1String("--line") || o == QLatin1String("--background")) {
            if (!FarbeLesen(wert, o == QLatin1String("--line") ? linie : grund)) {
                meldungen.Fehler(QStringLiteral("Ungültige Farbe \"") + wert
                                 + QStringLiteral("\" (erwartet: RRGGBB, z. B. B8B8B8)."));
                return 2;
            }
        } else if (o == QLatin1String("--rows") || o == QLatin1String("--columns")) {
            // Rows and columns are clamped to -1..100000 here only so they fit an int; the real
            // limits come later from BlattTabelleBegrenzen, which also decides the notice.
            const qint64 z = wert.toLongLong(&ok);
            (o == QLatin1String("--rows") ? tabelle.Zeilen : tabelle.Spalten) = int(std::clamp<qint64>(z, -1, 100000));
        } else if (o == QLatin1String("--margins")) {
            const QStringList teile = wert.split(QLatin1Char(','));
            ok = teile.size() == 4;
            // --margins needs exactly four comma-separated numbers; the loop stops at the first
            // part that is not a number and leaves ok false, which ends in Gebrauch.
            for (int k = 0; ok && k < 4; ++k)
                tabelle.Raender[size_t(k)] = int(std::clamp<qint64>(teile[k].trimmed().toLongLong(&ok), -1, 1000));
        } else {
            return Gebrauch();
        }
        if (!ok)
            return Gebrauch();
    }
    // The colours are copied into the table values after the loop, so a table sheet uses the same
    // colours as a ruled one whatever the option order.
    tabelle.Linienfarbe = linie;
    tabelle.Hintergrund = grund;
    // The count is only limited when --n was given. Clamping to int first keeps a value like
    // 5000000000 from wrapping, and the notice compares the limited result with the original
    // 64-bit value.
    if (sorte == Blattsorte::Geregelt && nGesetzt) {
        const int begrenzt = BlattZahlBegrenzen(art, int(std::clamp<qint64>(n, INT_MIN, INT_MAX)));
        if (begrenzt != n)
            Hinweis(QStringLiteral("Hinweis: Anzahl %1 liegt außerhalb von %2..%3 und wurde auf %4 gesetzt.")
                        .arg(n)
                        .arg(BlattZahlBereich(art).Min)
                        .arg(BlattZahlBereich(art).Max)
                        .arg(begrenzt));
        n = begrenzt;
    }
    // Table values are limited even when no table option was given; the notice appears only if
    // some value actually changed.
    if (sorte == Blattsorte::Tabelle) {
        const BlattTabelleWerte g = BlattTabelleBegrenzen(tabelle);
        if (g.Zeilen != tabelle.Zeilen || g.Spalten != tabelle.Spalten || g.Raender != tabelle.Raender)
            Hinweis(QStringLiteral("Hinweis: Zeilen und Spalten werden auf 1..200, Ränder auf 0..100 % begrenzt."));
        tabelle = g;
    }

    // The sheet is first filled with the background colour, which is all the empty kind gets.
    QImage blatt = LeeresBlatt(QSize(breite, hoehe), grund);
    if (blatt.isNull()) {
        meldungen.Fehler(QStringLiteral("Für ein Blatt von %1 x %2 Pixel reicht der Speicher nicht.").arg(breite).arg(hoehe));
        return 1;
    }
    if (sorte == Blattsorte::Geregelt)
        BlattZeichnen(blatt, art, int(n), linie);
    else if (sorte == Blattsorte::Tabelle)
        BlattTabelle(blatt, tabelle);

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open, write or commit leaves an existing file at that path as it was.
    QSaveFile datei(ausgabe);
    if (!datei.open(QIODevice::WriteOnly) || !PngSchreiben(datei, blatt, 5) || !datei.commit()) {
        meldungen.Fehler(QStringLiteral("Datei konnte nicht erstellt werden:\r\n") + ausgabe);
        return 1;
    }
    return 0;
}

// Registers the command under "sheet" with its usage line.
const KalumoBefehl befehlSheet(
    "sheet",
    "sheet ART AUSGABE.png [--n N] [--width W] [--height H] [--line RRGGBB] [--background RRGGBB]"
    " [--rows R] [--columns C] [--margins L,R,T,B]",
    sheet);

} // namespace

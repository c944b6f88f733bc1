// Worksheets: kalumo-tool worksheet, the sheet of a document as a file.

#include "Befehle.h"
#include "Werkzeugdienste.h"
#include "document/DokumentDateien.h"
#include "worksheet/Arbeitsblatt.h"
#include "worksheet/Arbeitsblattexport.h"

using namespace kalumo;

namespace {

// The arguments are DOKUMENT and AUSGABE, then options; the output format comes from AUSGABE's
// ending, and an unknown ending is a usage error before the document is even read.
int worksheet(const QStringList &a)
{
    // DOC OUT then options
    if (a.size() < 2)
        return Gebrauch();
    const Blattformat format = BlattformatNachEndung(a[1]);
    if (format == Blattformat::Unbekannt)
        return Gebrauch();
    // -1 means "not given", so the stored worksheet settings stay in force for that value.
    int variante = -1, spalten = -1;
    bool quer = false;
    std::uint32_t saat = 1;
    for (qsizetype i = 2; i < a.size(); ++i) {
        const QString &o = a[i];
        // The lambda consumes the next argument; a missing value, a non-number or a value out of
        // range makes the command a usage error. For example, "--columns 0" and "--variant 4" are
        // refused.
        auto zahl = [&](qint64 min, qint64 max, qint64 &ziel) {
            if (i + 1 >= a.size())
                return false;
            bool ok = false;
            const qint64 n = a[++i].toLongLong(&ok);
            if (!ok || n < min || n > max)
                return false;
            ziel = n;
            return true;
        };
        qint64 n = 0;
        if (o == QLatin1String("--variant")) {
            if (!zahl(0, 3, n))
                return Gebrauch();
            variante = int(n);
        } else if (o == QLatin1String("--columns")) {
            if (!zahl(1, 20, n))
                return Gebrauch();
            spalten = int(n);
        } else if (o == QLatin1String("--seed")) {
            // The seed may use the full unsigned 32-bit range.
            if (!zahl(0, 0xFFFFFFFFLL, n))
                return Gebrauch();
            saat = std::uint32_t(n);
        } else if (o == QLatin1String("--landscape")) {
            quer = true;
        } else {
            return Gebrauch();
        }
    }
    StderrMeldungen meldungen;
    WerkzeugDienste dienste(meldungen);
    Dokument dok;
    if (!DokumentLesen(dok, dienste, a[0], true))
        return 1;
    // A value of 1 means the document's author has locked the worksheet.
    if (dok.Kopf.ArbeitsblattSperren == 1) {
        meldungen.Fehler(QStringLiteral("Die Arbeitsblatt-Funktion ist bei diesem Dokument vom Autor gesperrt."));
        return 1;
    }
    // the document's stored settings, the options of the command line over them
    ArbeitsblattOptionen o;
    // The stored settings are applied first and the command-line values override them; the title
    // and the task always come from the header.
    if (!dienste.ArbeitsblattEinstellungen.isEmpty())
        ArbeitsblattEinstellungenLesen(dienste.ArbeitsblattEinstellungen, o);
    o.Titel = dok.Kopf.titel;
    o.Aufgabe = dok.Kopf.ABAufgabe;
    if (variante >= 0)
        o.Variante = variante;
    if (spalten > 0)
        o.Spalten = spalten;
    // the page turned: the picture is sized anew for it, as in the window
    if (quer)
        OrientierungSetzen(o, true);
    // The seed given here is the same one passed to the drawing source below.
    KreuzzuordnungVorbereiten(dok, dienste.Schriftart(), true, saat);
    ArbeitsblattQuelle quelle;
    quelle.Schriftart = dienste.Schriftart();
    quelle.Saat = saat;
    const Zeichenliste blatt = ArbeitsblattZeichnen(dok, o, quelle);
    QString fehler;
    // A write failure is reported on standard error and gives exit code 1.
    if (!BlattSchreiben(blatt, a[1], format, dok.Kopf.titel, &fehler)) {
        meldungen.Fehler(fehler);
        return 1;
    }
    return 0;
}

const KalumoBefehl befehlWorksheet("worksheet",
                                   "worksheet DOKUMENT AUSGABE.(pdf|svg|png|emf|wmf) [--variant 0..3] [--landscape]"
                                   " [--columns C] [--seed N]",
                                   worksheet);

} // namespace

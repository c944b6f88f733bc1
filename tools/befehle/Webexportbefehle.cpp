// The web exercise: export-html (one self-contained page) and export-scorm
// (a SCORM 1.2 package of it).

#include "Befehle.h"
#include "BewertungJson.h"
#include "Uebungslauf.h"
#include "document/DokumentDateien.h"
#include "webexport/Webexport.h"

using namespace kalumo;

namespace {

int exportieren(const QStringList &a, Webexportart art)
{
    if (a.size() < 2)
        return Gebrauch();
    std::optional<UebEinstTyp> einstellungen;
    WebexportVorgaben v;
    // Arguments 0 and 1 are the document and the output path, so options are parsed from index 2;
    // any unaccepted argument makes the function return Gebrauch().
    for (qsizetype i = 2; i < a.size(); ++i) {
        // Without a following value, --settings and --mastery fall through to BewertungsOption
        // like any other option.
        const bool mitWert = i + 1 < a.size();
        if (a[i] == QLatin1String("--settings") && mitWert) {
            einstellungen = UebEinstListe(a[++i]);
            if (!einstellungen)
                return Gebrauch();
        } else if (a[i] == QLatin1String("--mastery") && mitWert && art == Webexportart::Scorm) {
            bool ok = false;
            v.Bestehen = a[++i].toDouble(&ok);
            // The negated range test also rejects a NaN result, which a plain `< 0 || > 100` test
            // would let through.
            if (!ok || !(*v.Bestehen >= 0 && *v.Bestehen <= 100))
                return Gebrauch();
        } else if (const std::optional<bool> skala = BewertungsOption(a, i, v.Skala); !skala || !*skala) {
            return Gebrauch();
        }
    }
    StderrMeldungen meldungen;
    UebDialogeTyp dialoge;
    Uebungsdienste dienste(meldungen, dialoge);
    Dokument dok;
    if (!DokumentLesen(dok, dienste, a[0], true))
        return 1;
    // the document's stored settings, as the program takes them
    v.Einstellungen = einstellungen.value_or(EinstellungenAusDialogen(dialoge, dok.Kopf.DokTyp));
    v.Schriftart = dienste.Schriftart();
    // An empty message means the export succeeded.
    const QString fehler = WebuebungExportieren(dok, v, art, a[1]);
    if (!fehler.isEmpty()) {
        meldungen.Fehler(fehler);
        return 1;
    }
    return 0;
}

// Constructing these namespace-scope objects registers each command before main runs.
const KalumoBefehl befehlExportHtml("export-html",
                                    "export-html DOKUMENT AUS.html [--settings S1,...,S10] [--scale S]"
                                    " [--note q1,…,q5] [--punkte q1,…,q15]",
                                    [](const QStringList &a) { return exportieren(a, Webexportart::Html); });
const KalumoBefehl befehlExportScorm("export-scorm",
                                     "export-scorm DOKUMENT AUS.zip [--settings S1,...,S10] [--mastery PROZENT]"
                                     " [--scale S] [--note q1,…,q5] [--punkte q1,…,q15]",
                                     [](const QStringList &a) { return exportieren(a, Webexportart::Scorm); });

} // namespace

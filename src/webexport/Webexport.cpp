/*
 * Computes the pass mark of a grading scale, and writes an exported exercise to a file, as the
 * bare HTML page or as its SCORM ZIP.
 */
#include "webexport/Webexport.h"

#include "document/DokumentDateien.h"

#include <QSaveFile>

namespace kalumo {

double Bestehensgrenze(const NotenskalaTyp &skala)
{
    // grade 4 "ausreichend" (grade 2 on the scale 1 to 5 with 5 best); on a
    // point scale the fewest points that still earn "ausreichend"
    const int s = SkalaGueltig(skala.BewertSkala);
    if (!IstPunkteskala(s))
        return skala.NoteMinQuote[4];
    // Points are tried from 0 upward, so the lowest point count whose word matches one of word
    // numbers 1 to 4 wins.
    for (int p = 0; p <= HoechstePunkte(s); ++p)
        for (int wort = 1; wort <= 4; ++wort)
            if (NotenWort(p, s) == NotenWortNummer(wort))
                return skala.PunkteMinQuote[size_t(p)];
    return skala.NoteMinQuote[4];
}

QString WebuebungExportieren(const Dokument &dok, const WebexportVorgaben &v, Webexportart art, const QString &ziel)
{
    const Webuebung w = WebuebungErstellen(dok, v);
    if (!w.Fehler.isEmpty())
        return w.Fehler;
    QByteArray bytes = w.Html;
    if (art == Webexportart::Scorm) {
        QString fehler;
        bytes = ScormPaket(w, fehler);
        if (bytes.isEmpty())
            return fehler;
    }
    // QSaveFile replaces ziel only when commit succeeds, so a failed write leaves any existing
    // file untouched.
    QSaveFile datei(ziel);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size() || !datei.commit())
        return MeldungNichtSchreibbar(ziel);
    return {};
}

} // namespace kalumo

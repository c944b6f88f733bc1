#include "webexport/Webexport.h"

#include "document/DokumentDateien.h"

#include <QSaveFile>

namespace kalumo {

double Bestehensgrenze(const NotenskalaTyp &skala)
{
    // "ausreichend": grade 4 (grade 2 on the scale 1 to 5 with 5 best),
    // 5 of 15 points, 3 of 12 points
    switch (SkalaGueltig(skala.BewertSkala)) {
    case skalaPunkte0bis15: return skala.PunkteMinQuote[5];
    case skalaPunkte0bis12: return skala.PunkteMinQuote[3];
    default: return skala.NoteMinQuote[4];
    }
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
    QSaveFile datei(ziel);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size() || !datei.commit())
        return MeldungNichtSchreibbar(ziel);
    return {};
}

} // namespace kalumo

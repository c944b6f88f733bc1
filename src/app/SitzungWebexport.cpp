// "Als Web-Übung exportieren..." and "Als SCORM-Paket für Lernplattformen
// exportieren...": the document as an exercise for the web or a learning
// platform, with the exercise settings and the grading scale the program
// would run it with.

#include "app/Sitzung.h"

#include "platform/Dateidialoge.h"
#include "webexport/Webexport.h"

#include <QFileInfo>

namespace kalumo {

bool Sitzung::WebuebungExportieren(Webexportart art)
{
    if (!m_dialoge)
        return false;
    const bool scorm = art == Webexportart::Scorm;
    const QFileInfo dokument(m_dok.Kopf.Dateiname);
    const QString endung = scorm ? QStringLiteral("zip") : QStringLiteral("html");
    const QString name = dokument.completeBaseName().isEmpty() ? QStringLiteral("Übung") : dokument.completeBaseName();
    const QString ziel = m_dialoge->Speichern(
        scorm ? QStringLiteral("Als SCORM-Paket exportieren") : QStringLiteral("Als Web-Übung exportieren"),
        dokument.absolutePath(),
        scorm ? QStringLiteral("SCORM-Paket (*.zip)") : QStringLiteral("Web-Übung (*.html *.htm)"),
        name + QLatin1Char('.') + endung, endung);
    if (ziel.isEmpty())
        return false;
    WebexportVorgaben v;
    v.Einstellungen = EinstellungenAusDialogen(m_einst, m_dok.Kopf.DokTyp);
    v.Skala = m_einst.Notenskala;
    v.Schriftart = Schriftart();
    v.Texte.Richtig = m_einst.Rueckmeldung.RichtigText;
    v.Texte.Falsch = m_einst.Rueckmeldung.FalschText;
    const QString fehler = kalumo::WebuebungExportieren(m_dok, v, art, ziel);
    if (!fehler.isEmpty()) {
        m_meldungen->Fehler(fehler);
        return false;
    }
    return true;
}

} // namespace kalumo

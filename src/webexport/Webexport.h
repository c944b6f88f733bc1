#pragma once
// The document as an exercise that runs in a browser with nothing else: one
// self-contained HTML page ("Als Web-Übung exportieren...") or a SCORM 1.2
// package of that page ("Als SCORM-Paket für Lernplattformen
// exportieren..."). The page is the pupils' page of the classroom exercise
// (network/browser) with a local judge that runs the same rules as the
// engine (Uebung); the exercise data, the solutions included, are in the
// page. Program and kalumo-tool both call WebuebungExportieren.

#include "document/DokumentModell.h"
#include "exercise/Notenskala.h"
#include "exercise/Uebung.h"
#include "exercise/Uebungseinstellungen.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kalumo {

// Messages of the export (each owned here).
inline constexpr char kWebexportTypFehlt[] =
    "Kreuzzuordnungen und Cluster mit Einzelabfrage der Positionen lassen sich bisher nicht als Web-Übung oder "
    "SCORM-Paket exportieren. Bitte die Übungseinstellungen anpassen oder die Übung im Klassenraum durchführen.";
inline constexpr char kWebexportSeiteFehlt[] = "Die Seite der Web-Übung ist im Programm nicht vollständig.";
inline constexpr char kWebexportZipFehler[] = "Das SCORM-Paket konnte nicht gepackt werden.";

enum class Webexportart { Html, Scorm };

struct WebexportVorgaben
{
    UebEinstTyp Einstellungen;          // the settings of the run (the document's stored ones or given)
    NotenskalaTyp Skala;                // the grading scale
    std::optional<double> Bestehen;     // mastery in percent (0…100); none: the scale's pass mark
    QString Schriftart = QStringLiteral("Arial");
    RueckmeldungsTexte Texte;           // "Richtig!" / "Falsch!" as the program's settings say
};

// The lowest performance (0…1) that earns "ausreichend" on the scale.
double Bestehensgrenze(const NotenskalaTyp &skala);

// The page and its data, or the German reason why the document cannot
// become one.
struct Webuebung
{
    QString Fehler;
    QByteArray Html;           // the page, UTF-8
    QString Titel;
    QString Kennung;           // identifier for the package ("kalumo-…")
    double Bestehen = 0;       // mastery in percent
};

// Builds the page of a document as read (layouts built); the document is
// not changed.
Webuebung WebuebungErstellen(const Dokument &dok, const WebexportVorgaben &v);

// The SCORM 1.2 manifest for a page and the files of the package.
QByteArray ScormManifest(const Webuebung &w, const QStringList &dateien);
// The ZIP of the package (imsmanifest.xml and index.html); empty with the
// message in fehler when libzip fails.
QByteArray ScormPaket(const Webuebung &w, QString &fehler);

// Writes the page or the package to ziel through a temporary file. Returns
// the German message of a failure, empty on success.
QString WebuebungExportieren(const Dokument &dok, const WebexportVorgaben &v, Webexportart art, const QString &ziel);

} // namespace kalumo

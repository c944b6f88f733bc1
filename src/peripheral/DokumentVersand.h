#pragma once
// "Per E-Mail versenden" without its window: the attachments and the body
// of the mail that carries the current document, optionally with the
// program's setup (exe or zip file from the setup folder), and the command's
// course from the options dialog to the mail program.

#include "platform/EMail.h"
#include "platform/Meldungen.h"

#include <QString>

#include <functional>
#include <optional>

namespace kalumo {

// The choice of the options dialog " Versandoptionen ".
enum class Versandoption { NurDokument = 1, MitSetupExe = 2, MitSetupZip = 3 };

// The setup files of this release in the setup folder; another release's
// program is found by the pattern.
inline constexpr char kSetupProgramm[] = "setup-Kalumo-0.1.exe";
inline constexpr char kSetupZip[] = "setup-Kalumo-0.1.zip";
inline constexpr char kSetupMuster[] = "setup-Kalumo*.exe";
inline constexpr char kVersandBetreff[] = "Kalumo-Dokument";

QString VersandUngespeichertText();   // "Das aktuelle Dokument muss zunächst gespeichert werden, …"

// The mail that carries a document: attachments as the quoted comma list
// EMailSenden takes, body and subject.
struct Versandnachricht
{
    QString Anhaenge;
    QString Text;
    QString Betreff;
};

// The mail for a document and an option, or (Nachricht empty) the error
// message that names the setup file that is missing.
struct Versandvorbereitung
{
    std::optional<Versandnachricht> Nachricht;
    QString Fehler;
};

Versandvorbereitung DokumentVersandVorbereiten(const QString &dokumentPfad, Versandoption option,
                                               const QString &setupOrdner);

// Whether an option can be sent from this setup folder: the document alone
// always; the options with the setup for Windows only when an administrator
// has put its file there (none ships with the program on Linux, so the
// options dialog offers them disabled).
bool VersandoptionMoeglich(Versandoption option, const QString &setupOrdner);

// The command after the save question: the document path (empty: the
// information that it must be saved first), the options dialog (nullopt:
// "Abbrechen"), again after a missing setup file, then EMailSenden, whose
// message comes when the mail program has answered. True when the mail
// went to the mail program.
bool DokumentPerEMailVersenden(const QString &dokumentPfad, const QString &setupOrdner,
                               const std::function<std::optional<Versandoption>()> &optionenDialog,
                               EMailProgramm &programm, Meldungen &meldungen);

} // namespace kalumo

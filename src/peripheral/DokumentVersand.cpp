/*
 * Assembles the mail that carries a saved document: a quoted attachment list, a body with one line
 * per attachment followed by an information block, and the subject. DokumentVersandVorbereiten
 * looks for the setup file the chosen option needs and returns either the message or an error
 * naming the missing file. VersandoptionMoeglich runs the same lookup up front so the options
 * dialog can tell which options are possible. DokumentPerEMailVersenden reopens the options dialog
 * until the user cancels or a message can be built, then hands the message to EMailSenden.
 */
#include "peripheral/DokumentVersand.h"

#include "platform/EMail.h"
#include "platform/Produkt.h"

#include <QDir>
#include <QFileInfo>

namespace kalumo {

namespace {

// Body lines end in CR LF.
constexpr char kZeile[] = "\r\n";
constexpr char kSetupHinweis[] = " (Kalumo-Setup)";

// one entry of the attachment list
QString zitiert(const QString &pfad)
{
    // Quotes a single path the same way AnhaengeAlsListe quotes a list, so entries can later be
    // joined with a comma.
    return AnhaengeAlsListe({pfad});
}

QString dateiFehlt(const QString &pfad)
{
    return QStringLiteral("Datei ") + zitiert(QDir::toNativeSeparators(pfad)) + QString::fromUtf8(kSetupHinweis)
           + QStringLiteral(" nicht gefunden.");
}

QString informationsteil()
{
    const QString z = QString::fromLatin1(kZeile);
    return z + QStringLiteral("- Information -") + z
           + QStringLiteral("Kalumo ist ein Programm zum Erstellen und Bearbeiten digitaler Lern- und "
                            "Übungseinheiten.")
           + z + QStringLiteral("Um das angehängte Dokument zu öffnen, wird das Programm Kalumo benötigt.") + z
           + QStringLiteral("Weitere Informationen im Internet unter: ") + z + QString::fromLatin1(kProduktAdresse) + z;
}

struct SetupFund
{
    QString Datei;   // empty: none
    QString Zeile;   // the body line before its name
};

// The setup program of this release, else the first of another release.
SetupFund setupProgramm(const QString &setupOrdner)
{
    const QDir setup(setupOrdner);
    const QString programm = setup.filePath(QString::fromLatin1(kSetupProgramm));
    // The exact file name of this release wins. Only when it is absent does the pattern search
    // run, sorted by name ignoring case so the pick is stable, and the body line then uses the
    // more general label.
    if (QFileInfo(programm).isFile())
        return {programm, QStringLiteral("Kalumo-Setup: ")};
    const QStringList andere =
        setup.entryList({QString::fromLatin1(kSetupMuster)}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (!andere.isEmpty())
        return {setup.filePath(andere.first()), QStringLiteral("Setup-Programmdatei: ")};
    return {};
}

} // namespace

bool VersandoptionMoeglich(Versandoption option, const QString &setupOrdner)
{
    switch (option) {
    case Versandoption::NurDokument: return true;
    // An empty folder name is refused before QDir could treat it as the current directory.
    case Versandoption::MitSetupExe: return !setupOrdner.isEmpty() && !setupProgramm(setupOrdner).Datei.isEmpty();
    case Versandoption::MitSetupZip:
        return !setupOrdner.isEmpty() && QFileInfo(QDir(setupOrdner).filePath(QString::fromLatin1(kSetupZip))).isFile();
    }
    // Reached only for a value outside the enum's three members.
    return false;
}

QString VersandUngespeichertText()
{
    return QStringLiteral("Das aktuelle Dokument muss zunächst gespeichert werden, um es per E-Mail zu versenden.");
}

Versandvorbereitung DokumentVersandVorbereiten(const QString &dokumentPfad, Versandoption option,
                                               const QString &setupOrdner)
{
    const QString z = QString::fromLatin1(kZeile);
    Versandnachricht n;
    n.Betreff = QString::fromLatin1(kVersandBetreff);
    // The document is always the first attachment; setup files are appended after a comma.
    n.Anhaenge = zitiert(dokumentPfad);
    n.Text = QStringLiteral("Kalumo-Themendokument: ") + QFileInfo(dokumentPfad).fileName() + z;

    const QDir setup(setupOrdner);
    // programm is used only to name the file in the error message; when no setup program is found,
    // the message names this release's file.
    const QString programm = setup.filePath(QString::fromLatin1(kSetupProgramm));
    if (option == Versandoption::MitSetupExe) {
        const SetupFund fund = setupProgramm(setupOrdner);
        if (fund.Datei.isEmpty())
            return {std::nullopt, dateiFehlt(programm)};
        n.Anhaenge += u',' + zitiert(fund.Datei);
        n.Text += fund.Zeile + QFileInfo(fund.Datei).fileName() + z;
    } else if (option == Versandoption::MitSetupZip) {
        const QString zip = setup.filePath(QString::fromLatin1(kSetupZip));
        // The zip is not searched by pattern: only this release's file counts, and the hint tells
        // how to make it from the program file.
        if (!QFileInfo(zip).isFile())
            return {std::nullopt, dateiFehlt(zip) + z
                                      + QStringLiteral("Hinweis: Mit einem Zip-Programm können Sie die fehlende "
                                                       "Zip-Datei aus der Datei ")
                                      + zitiert(QString::fromLatin1(kSetupProgramm))
                                      + QStringLiteral(" selbst erzeugen und danach diese Funktion erneut ausführen.")};
        n.Anhaenge += u',' + zitiert(zip);
        n.Text += QStringLiteral("Kalumo-Setup: ") + QFileInfo(zip).fileName() + z;
    }
    // The information block comes last for every option.
    n.Text += informationsteil();
    return {n, QString()};
}

bool DokumentPerEMailVersenden(const QString &dokumentPfad, const QString &setupOrdner,
                               const std::function<std::optional<Versandoption>()> &optionenDialog,
                               EMailProgramm &programm, Meldungen &meldungen)
{
    // An empty path means the document has never been saved, and the options dialog does not open.
    if (dokumentPfad.isEmpty()) {
        meldungen.Information(VersandUngespeichertText());
        return false;
    }
    // Loops until the dialog is cancelled or a message can be built; each failure shows its error
    // and reopens the dialog, where NurDokument always succeeds.
    for (;;) {
        const std::optional<Versandoption> option = optionenDialog();
        if (!option)
            return false;
        const Versandvorbereitung v = DokumentVersandVorbereiten(dokumentPfad, *option, setupOrdner);
        if (!v.Nachricht) {
            // the dialog comes back: the user may choose another option
            meldungen.Fehler(v.Fehler);
            continue;
        }
        // Returns true once the mail is handed over; the mail program's own outcome reaches the
        // user through meldungen, not through this result.
        EMailSenden(programm, meldungen, v.Nachricht->Anhaenge, v.Nachricht->Text, v.Nachricht->Betreff);
        return true;
    }
}

} // namespace kalumo

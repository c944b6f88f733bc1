#include "peripheral/DokumentVersand.h"

#include "platform/EMail.h"
#include "platform/Produkt.h"

#include <QDir>
#include <QFileInfo>

namespace kalumo {

namespace {

constexpr char kZeile[] = "\r\n";
constexpr char kSetupHinweis[] = " (Kalumo-Setup)";

// one entry of the attachment list
QString zitiert(const QString &pfad)
{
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

} // namespace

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
    n.Anhaenge = zitiert(dokumentPfad);
    n.Text = QStringLiteral("Kalumo-Themendokument: ") + QFileInfo(dokumentPfad).fileName() + z;

    const QDir setup(setupOrdner);
    const QString programm = setup.filePath(QString::fromLatin1(kSetupProgramm));
    if (option == Versandoption::MitSetupExe) {
        QString datei;
        QString zeile;
        if (QFileInfo(programm).isFile()) {
            datei = programm;
            zeile = QStringLiteral("Kalumo-Setup: ");
        } else {
            // the setup program of another release
            const QStringList andere = setup.entryList({QString::fromLatin1(kSetupMuster)}, QDir::Files,
                                                       QDir::Name | QDir::IgnoreCase);
            if (!andere.isEmpty()) {
                datei = setup.filePath(andere.first());
                zeile = QStringLiteral("Setup-Programmdatei: ");
            }
        }
        if (datei.isEmpty())
            return {std::nullopt, dateiFehlt(programm)};
        n.Anhaenge += u',' + zitiert(datei);
        n.Text += zeile + QFileInfo(datei).fileName() + z;
    } else if (option == Versandoption::MitSetupZip) {
        const QString zip = setup.filePath(QString::fromLatin1(kSetupZip));
        if (!QFileInfo(zip).isFile())
            return {std::nullopt, dateiFehlt(zip) + z
                                      + QStringLiteral("Hinweis: Mit einem Zip-Programm können Sie die fehlende "
                                                       "Zip-Datei aus der Datei ")
                                      + zitiert(QString::fromLatin1(kSetupProgramm))
                                      + QStringLiteral(" selbst erzeugen und danach diese Funktion erneut ausführen.")};
        n.Anhaenge += u',' + zitiert(zip);
        n.Text += QStringLiteral("Kalumo-Setup: ") + QFileInfo(zip).fileName() + z;
    }
    n.Text += informationsteil();
    return {n, QString()};
}

int DokumentPerEMailVersenden(const QString &dokumentPfad, const QString &setupOrdner,
                              const std::function<std::optional<Versandoption>()> &optionenDialog,
                              EMailProgramm &programm, Meldungen &meldungen)
{
    if (dokumentPfad.isEmpty()) {
        meldungen.Information(VersandUngespeichertText());
        return -1;
    }
    for (;;) {
        const std::optional<Versandoption> option = optionenDialog();
        if (!option)
            return -1;
        const Versandvorbereitung v = DokumentVersandVorbereiten(dokumentPfad, *option, setupOrdner);
        if (!v.Nachricht) {
            // the dialog comes back: the user may choose another option
            meldungen.Fehler(v.Fehler);
            continue;
        }
        return EMailSenden(programm, meldungen, v.Nachricht->Anhaenge, v.Nachricht->Text, v.Nachricht->Betreff);
    }
}

} // namespace kalumo

/*
 * Holds the texts and checks of the dialog for the communication settings. The small validators
 * (row limit, method, channel) and two probes feed KommZugriffstest, which
 * `KommEinstellungenUebernehmen` runs after it has normalised and checked the dialog's values. The
 * folder probe writes, reads back and deletes a file. The port probe starts and stops the same UDP
 * receiver a running exercise uses. Messages go through the `Meldungen` passed in, and no state is
 * kept between calls. `KommEinstellungenUebernehmen` keeps a fixed order: the lock check, then the
 * folder, then the channel, then the silent test, and only then the store.
 */
#include "network/NetzKommunikation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace kalumo {

int NetzZeilengrenzeGueltig(int grenze, int vorgabe)
{
    // With kNetzHoechstzeilen 2000, a grenze of 0 or 2500 gives vorgabe back, while 1 and 2000
    // pass unchanged.
    return grenze >= 1 && grenze <= kNetzHoechstzeilen ? grenze : vorgabe;
}

int NetzVerfahrenGueltig(int verfahren)
{
    // Only the folder method 0 keeps its value; any other number, such as 7 or -1, becomes the
    // datagram method 1.
    return verfahren == netzVerfahrenOrdner ? netzVerfahrenOrdner : netzVerfahrenDatagramm;
}

QString KommDialogTitel()
{
    return QStringLiteral("Kommunikation für Netzwerk-Übungen");
}

QString KommOrdnerWahlTitel()
{
    return QStringLiteral("Kommunikationsordner festlegen");
}

QString KommGesperrtText()
{
    return QStringLiteral(
        "Die Einstellungen zur Netzwerk-Kommunikation können nicht während einer Netzwerk-Übung geändert werden.");
}

QString KommOrdnerUngueltigText()
{
    return QStringLiteral("Der angegebene Ordner ist ungültig.");
}

QString KommKanalZuLangText()
{
    return QStringLiteral("MailBox name cannot be greater than 8 characters long.");
}

QString KommKanalUngueltigText()
{
    return QStringLiteral("Der Kommunikationskanal darf die Zeichen / \\ : * ? \" < > | [ ] nicht enthalten.");
}

QString KommKanalLeerText()
{
    return QStringLiteral("Bitte einen Kommunikationskanal angeben (max. 8 Zeichen).");
}

QString KommPortFreiText(quint16 port)
{
    // The success text comes first, then the port line after a single CR LF.
    return KommTestErfolgreichText() + QStringLiteral("\r\n")
           + QStringLiteral("Als Lehrer-PC kann dieser Rechner die Nachrichten der Teilnehmer über UDP-Port %1 "
                            "empfangen.")
                 .arg(port);
}

QString KommPortBelegtText(const QString &grund)
{
    // grund stands between blank lines and gets a full stop appended, so it should come without
    // one.
    return KommTestErfolgreichText() + QStringLiteral("\r\n\r\n") + grund
           + QStringLiteral(".\r\n\r\nAls Lehrer-PC könnte dieser Rechner die Nachrichten der Teilnehmer nicht "
                            "empfangen. Wählen Sie einen anderen Kommunikationskanal oder beenden Sie das Programm, "
                            "das den Port belegt.");
}

QString KommTestErfolgreichText()
{
    return QStringLiteral("Test für Lese- und Schreibzugriff erfolgreich.");
}

QString KommRechteText(const QString &ordner, bool ausDialog)
{
    QString t = QStringLiteral("Sie verfügen nicht über ausreichende Zugriffsrechte für den angegebenen "
                               "Kommunikationsordner. Für diesen Ordner (")
                + ordner + QStringLiteral(") benötigen Sie Lese- und Schreibzugriffsrechte. ")
                + QStringLiteral("\r\n\r\n") + QStringLiteral("Setzen Sie die nötigen Zugriffsrechte oder wählen Sie ");
    if (!ausDialog)
        t += QStringLiteral("unter dem Menüpunkt \"Optionen / Kommunikationsordner...\" ");
    t += QStringLiteral("ein anderes Verzeichnis aus. ") + QStringLiteral("Wenden Sie sich ggf. an Ihren Netzwerkadministrator.");
    return t;
}

QString KommPortHinweis(const QString &kanal, int basisport)
{
    // The base port is made valid first, so the port shown and the range basis … basis +
    // kNetzPortBereich - 1 rest on the same base.
    const int basis = NetzBasisportGueltig(basisport);
    return QStringLiteral("Die Teilnehmer-PCs benötigen nur Lesezugriff auf den Kommunikationsordner. "
                          "Der Lehrer-PC empfängt die Nachrichten über UDP-Port %1 (Kanal \"%2\"; "
                          "Bereich %3 bis %4); dieser Port muss in einer Firewall des Lehrer-PCs geöffnet sein.")
        .arg(NetzPort(kanal, basis))
        .arg(kanal)
        .arg(basis)
        .arg(basis + kNetzPortBereich - 1);
}

bool KommEinstellungenAenderbar(bool uebungsmodus, int uebArt, Meldungen &meldungen)
{
    // UebArt 1 participant, 2 teacher computer of an active network exercise
    if (uebArt == 2 || (uebungsmodus && uebArt == 1)) {
        // The refusal is shown here, so the caller only has to act on false.
        meldungen.Information(KommGesperrtText());
        return false;
    }
    return true;
}

QString KommKanalPruefen(const QString &kanal)
{
    // Only the emptiness test trims. Length and characters are checked on the channel as given, so
    // " abc" counts four characters.
    if (kanal.trimmed().isEmpty())
        return KommKanalLeerText();
    if (kanal.size() > kNetzKanalHoechstlaenge)
        return KommKanalZuLangText();
    // the channel becomes part of file names and of the folder search pattern
    static const QString verboten = QStringLiteral("/\\:*?\"<>|[]");
    // Control characters below 0x20 and DEL are refused as well as the listed characters.
    for (const QChar c : kanal)
        if (verboten.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return KommKanalUngueltigText();
    // "." and ".." pass the character loop, so they are refused by name.
    if (kanal == QLatin1String(".") || kanal == QLatin1String(".."))
        return KommKanalUngueltigText();
    // An empty text means the channel can be used.
    return {};
}

namespace {

// Writes a new file into the folder, reads it back and deletes it.
bool OrdnerZugriffPruefen(const QString &ordner)
{
    // Fails at once on an empty path or one that is not an existing directory.
    QString basis = ordner;
    if (basis.isEmpty() || !QFileInfo(basis).isDir())
        return false;
    if (!basis.endsWith(QLatin1Char('/')))
        basis += QLatin1Char('/');
    // the first free name; a crowd of leftovers ends the search
    for (int n = 1; n <= 100000; ++n) {
        const QString pfad = basis + QStringLiteral("AVXZ_") + QString::number(n);
        if (QFileInfo::exists(pfad))
            continue;
        const QByteArray probe = QByteArrayLiteral("Kalumo-Zugriffstest ") + QByteArray::number(n);
        QFile f(pfad);
        // NewOnly makes open fail when the file appeared after the exists check, so no existing
        // file is overwritten; that failure counts as missing write access.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
        const bool geschrieben = f.write(probe) == probe.size();
        f.close();
        bool gelesen = false;
        if (geschrieben && f.open(QIODevice::ReadOnly)) {
            // Asking for one byte more than was written catches a file longer than the probe: the
            // read then returns more bytes and the comparison fails.
            gelesen = f.read(probe.size() + 1) == probe;
            f.close();
        }
        // Removal is tried even after a failed write or read, and a file that cannot be deleted
        // also fails the test.
        const bool geloescht = QFile::remove(pfad);
        return geschrieben && gelesen && geloescht;
    }
    return false;
}

} // namespace

QString KommPortPruefen(quint16 port)
{
    // the very receiver of a network exercise, started and stopped again
    const std::unique_ptr<NetzAnnahme> annahme = UdpAnnahme(port);
    QString fehler;
    // On success the receiver is stopped at once, so the port is free again.
    if (annahme->Starten(&fehler)) {
        annahme->Stoppen();
        return {};
    }
    // Fallback when the receiver gives no reason.
    return fehler.isEmpty() ? QStringLiteral("Port %1 kann nicht geöffnet werden").arg(port) : fehler;
}

bool KommZugriffstest(const QString &ordner, int verfahren, quint16 port, Meldungen &meldungen, bool ausDialog,
                      bool still)
{
    // The folder comes first; a folder failure ends the test before any port is opened.
    if (!OrdnerZugriffPruefen(ordner)) {
        meldungen.Warnung(KommRechteText(ordner, ausDialog));
        return false;
    }
    // The port is tried only with the datagram method and a port other than 0; otherwise only the
    // folder has been tested.
    if (NetzVerfahrenGueltig(verfahren) == netzVerfahrenDatagramm && port != 0) {
        if (const QString grund = KommPortPruefen(port); !grund.isEmpty()) {
            meldungen.Warnung(KommPortBelegtText(grund));
            return false;
        }
        if (!still)
            meldungen.Information(KommPortFreiText(port));
        return true;
    }
    if (!still)
        meldungen.Information(KommTestErfolgreichText());
    return true;
}

KommOkErgebnis KommEinstellungenUebernehmen(KommDialogWerte &werte, NetzKomTyp &kom, bool netzUebungAktiv,
                                            Meldungen &meldungen)
{
    if (netzUebungAktiv) {
        meldungen.Information(KommGesperrtText());
        return KommOkErgebnis::Gesperrt;
    }
    // The folder is normalised in werte itself, so the caller sees the stored form: " /srv/kom "
    // becomes "/srv/kom/".
    werte.Ordner = werte.Ordner.trimmed();
    if (!werte.Ordner.isEmpty() && !werte.Ordner.endsWith(QLatin1Char('/')))
        werte.Ordner += QLatin1Char('/');
    if (werte.Ordner.isEmpty() || !QFileInfo(werte.Ordner).isDir()) {
        meldungen.Fehler(KommOrdnerUngueltigText());
        return KommOkErgebnis::OrdnerUngueltig;
    }
    if (const QString f = KommKanalPruefen(werte.Kanal); !f.isEmpty()) {
        meldungen.Fehler(f);
        return KommOkErgebnis::KanalUngueltig;
    }
    // The method is made valid before the test and before it is stored.
    werte.Verfahren = NetzVerfahrenGueltig(werte.Verfahren);
    // the folder only: a participant's computer never opens the port
    const bool test = KommZugriffstest(werte.Ordner, werte.Verfahren, 0, meldungen, true, true);
    // The values are stored even when the test failed; only the result tells the caller which case
    // happened.
    kom.Ordner = werte.Ordner;
    kom.Kanal = werte.Kanal;
    kom.Verfahren = werte.Verfahren;
    return test ? KommOkErgebnis::Uebernommen : KommOkErgebnis::UebernommenTestFehlt;
}

} // namespace kalumo

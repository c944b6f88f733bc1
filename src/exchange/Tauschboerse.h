#pragma once
// The exchange client without a window: every operation of the exchange
// with the fields in their order, the local refusals that need no request,
// and the German messages the dialogs show. The selection and upload
// dialogs, the category dialogs, the registration dialog and
// "kalumo-tool tausch" all go through TauschClient.

#include "exchange/Tauschantworten.h"
#include "exchange/Tauschverbindung.h"
#include "platform/Meldungen.h"

#include <QImage>
#include <QString>

#include <optional>

namespace kalumo {

class IniDatei;

// The access data sent with every request ("TB-Benutzer", "TB-Zugangscode",
// "TB-Kennwort").
struct TauschZugang
{
    QString Benutzer;
    QString Zugangscode;
    QString Kennwort;
};
// The field "zugangscode": the code, and "#" and the password when there is one.
QString ZugangscodeFeld(const TauschZugang &z);
inline constexpr char kKalVersion[] = "5.5";

// The addresses an administrator configures (config.ini, sections
// "Tauschboerse" and "UpdateCheck"). All are empty unless configured: a
// school names its own server; nothing is ever sent anywhere else.
struct TauschKonfiguration
{
    QString Endpunkt;            // "Tauschboerse" / "Endpunkt"
    QString AgbAdresse;          // "Tauschboerse" / "AGB": the terms page; empty hides its entries
    QString StandardEndpunkt;    // "Tauschboerse" / "StandardEndpunkt": gets a registration a second time
    QString UpdateAdresse;       // "UpdateCheck" / "UpdateAdresse": the text with the newest version
    QString UpdateInfoseite;     // "UpdateCheck" / "UpdateInfoseite": the page "&Update-Informationen" opens
    int ZeitlimitSekunden = kTauschZeitlimitMs / 1000;                   // "Tauschboerse" / "Zeitlimit"
    qint64 AntwortgrenzeMB = kTauschAntwortgrenze / (1024 * 1024);       // "Tauschboerse" / "AntwortgrenzeMB"
};
TauschKonfiguration TauschKonfigurationLesen(const IniDatei &ini);
// Whether a registration goes to the standard endpoint once more (only
// when one is configured and it is not the endpoint itself).
bool ZweitmeldungNoetig(const TauschKonfiguration &k);

// How an operation ended.
enum class TauschStatus {
    Ok,
    Abgelehnt,            // the server refused (not "ok", or not HTTP 200)
    Uebertragungsfehler,  // no answer, time-out, reply too large, cancelled
    LokalAbgelehnt        // refused without a request
};

// The messages of the operations.
namespace tauschtext {
inline constexpr char Uebertragungsfehler[] =
    "Beim Datentransfer über das Internet ist ein Fehler aufgetreten. Bitte überprüfen Sie Ihre "
    "Internet-Verbindung, Firewall, etc.";
inline constexpr char KategorienFehler[] = "Fehler beim Einlesen der Kategorien.";
inline constexpr char DokumentlisteFehler[] = "Fehler beim Einlesen der Dokumentenliste.";
inline constexpr char DetailsFehler[] = "Fehler beim Einlesen der Dokumentenangaben.";
inline constexpr char KeinDokument[] = "Kein Dokument ausgewählt.";
inline constexpr char KeineKategorie[] = "Kein Fach/Kategorie ausgewählt.";
inline constexpr char KeinRechtAendern[] = "Sie haben keine Berechtigung, die Angaben zu diesem Dokument zu ändern.";
inline constexpr char KeinRechtLoeschen[] = "Sie haben keine Berechtigung, dieses Dokument zu löschen.";
inline constexpr char AendernFehler[] = "Die Angaben zum Dokument konnten nicht geändert werden.";
inline constexpr char LoeschenFehler[] = "Das Dokument konnte nicht gelöscht werden.";
inline constexpr char NeuNameFehlt[] = "Name der neuen Kategorie fehlt.";
inline constexpr char AnlegenFehler[] = "Die Kategorie konnte auf dem Server nicht angelegt werden.";
inline constexpr char NichtBearbeitbar[] =
    "Sie können diese Kategorie nicht bearbeiten. \nDas Umbenennen, Verschieben oder Löschen einer Kategorie ist "
    "nur dann möglich, wenn Sie diese selbst erstellt haben und darin keine fremden Dokumente enthalten sind.";
inline constexpr char NeuerNameFehlt[] = "Neuer Name der Kategorie fehlt.";
inline constexpr char UmbenennenFehler[] = "Die Kategorie konnte auf dem Server nicht umbenannt werden.";
inline constexpr char InSichSelbst[] =
    "Die Kategorie kann nicht in sich selbst oder in eine ihrer eigenen Unterkategorien verschoben werden.";
inline constexpr char VerschiebenFehler[] = "Die Kategorie konnte auf dem Server nicht verschoben werden.";
inline constexpr char NichtLeer[] =
    "Die Kategorie ist nicht leer und kann deshalb nicht gelöscht werden.\nEine Kategorie kann nur gelöscht "
    "werden, wenn Sie weder Dokumente noch Unterkategorien enthält.";
inline constexpr char KategLoeschenFehler[] = "Die Kategorie konnte auf dem Server nicht gelöscht werden.";
inline constexpr char ZugangEingerichtet[] =
    "Der Zugang zur Tauschbörse wurde eingerichtet.\nVerwenden Sie das Menü \"Tauschbörse\", um die Tauschbörse "
    "zu öffnen oder um ein eigenes Dokument hochzuladen.";
inline constexpr char ZugangFehler[] = "Der Zugang zur Tauschbörse konnte auf dem Server nicht angelegt werden.";
inline constexpr char KennwortNichtGeaendert[] =
    "Das Kennwort konnte auf dem Server nicht geändert werden; es gilt weiter das bisherige.";
inline constexpr char NameFehlt[] = "Name fehlt.";
inline constexpr char EmailFehlt[] = "E-Mail-Adresse fehlt.";
inline constexpr char ZugangscodeFehlt[] = "Zugangscode fehlt.";
inline constexpr char TitelFehlt[] = "Geben Sie einen Titel für das Dokument ein.";
inline constexpr char KategorieFehlt[] = "Wählen Sie ein Fach/Kategorie aus.";
inline constexpr char KlasseFehlt[] = "Wählen Sie mindestens eine Klassenstufe aus.";
inline constexpr char SchulartFehlt[] = "Wählen Sie mindestens eine Schulart aus.";
inline constexpr char HochladenFehler[] = "Das Dokument konnte nicht hochgeladen werden.";
inline constexpr char HerunterladenFehler[] = "Das Dokument konnte nicht heruntergeladen werden.";
inline constexpr char KeinEndpunkt[] =
    "Für die Tauschbörse ist keine Serveradresse eingerichtet. Die Adresse trägt der Administrator in die "
    "zentrale Konfigurationsdatei \"config.ini\" ein (Abschnitt \"Tauschboerse\", Schlüssel \"Endpunkt\").";
inline constexpr char ZugangNichtEingerichtet[] =
    "Der Zugang zur Tauschbörse ist noch nicht eingerichtet. Tragen Sie dazu im Menü \"Tauschbörse\" unter "
    "\"Zugang einrichten...\" Ihren Namen, Ihre E-Mail-Adresse und den Zugangscode ein.\n\nMöchten Sie den Zugang "
    "jetzt einrichten?";
inline constexpr char KeineUpdateAdresse[] =
    "Für die Prüfung auf Updates ist keine Adresse eingerichtet, deshalb wird beim Programmstart nicht geprüft. Die "
    "Adresse trägt der Administrator in die zentrale Konfigurationsdatei \"config.ini\" ein (Abschnitt "
    "\"UpdateCheck\", Schlüssel \"UpdateAdresse\").";
} // namespace tauschtext

// "Möchten Sie das ausgewählte Dokument mit dem Titel "…" wirklich löschen?"
QString DokumentLoeschenFrage(const QString &titel);
// A download whose file name is taken in the folder: replace it (Ja), keep
// both with the new one as freierName (Nein), or download nothing.
QString DownloadVorhandenFrage(const QString &name, const QString &freierName);
// "Möchten Sie die Kategorie "…" wirklich löschen?"
QString KategorieLoeschenFrage(const QString &knotenText);

// The values of the upload dialog (and of "Angaben zum Dokument ändern").
struct TauschDokAngaben
{
    int Id = 0;              // for a change
    QString Titel, Autor, Beschreibung;
    int Kategorie = -1;      // -1: none chosen
    QString Klassen;         // "1,2"
    QString Schularten;      // "3"
};
// The missing items, one message each, in the dialog's order; empty when complete.
QStringList AngabenFehlen(const TauschDokAngaben &a);

// The missing registration items ("Name fehlt.", …).
QStringList ZugangFehlt(const QString &name, const QString &email, const QString &code);

class TauschClient
{
public:
    TauschClient(TauschTransport &transport, Meldungen &meldungen, TauschZugang zugang);

    const TauschZugang &Zugang() const { return m_zugang; }
    void ZugangSetzen(const TauschZugang &z) { m_zugang = z; }

    // One request: the operation's fields after "aktion", then "benutzer",
    // "kalversion" and "zugangscode". A failed transfer shows the error box
    // unless still (a cancel by the user shows nothing).
    TauschAntwort Anfrage(const char *aktion, std::vector<TauschFeld> felder, bool still = false);

    // Every operation returns how it ended; refusals have shown their
    // message (error box for the server's, information for local ones).
    TauschStatus KategorienLaden(TauschKategorienBaum &baum);
    TauschStatus DokumenteLaden(const QString &kategliste, int klasse, int schulart,
                                std::vector<TTauschboerseDokListeObj> &liste);
    TauschStatus DetailsLaden(int kalid, AktDokTyp &dok);
    // An empty picture when the document has none.
    TauschStatus VorschauLaden(int kalid, QByteArray &png);
    TauschStatus AngabenAendern(const TauschDokAngaben &a);
    TauschStatus DokumentLoeschen(int kalid);
    TauschStatus KategorieAnlegen(const QString &name, int ober);
    TauschStatus KategorieUmbenennen(int kategid, const QString &name);
    // Refused locally when ziel is the category or lies in its subtree.
    TauschStatus KategorieVerschieben(const TauschKategorienBaum &baum, int kategid, int ziel);
    // Refused locally when the category has subcategories or documents.
    // The question before it is the dialog's.
    TauschStatus KategorieLoeschen(const TauschKategorienBaum &baum, int kategid);
    // Whether the category may be edited: flags 2 or 3 at once, flags 1
    // after the server said "ok"; otherwise the information box.
    TauschStatus KategorieBearbeitbar(const TauschKategorienBaum &baum, int kategid);
    // "createbenutzer"; with neuesKennwort the password is changed (the
    // access data carry the old one) and, once the server agrees, the
    // access data carry the new one.
    TauschStatus BenutzerAnlegen(const QString &name, const QString &email, bool still = false,
                                 const std::optional<QString> &neuesKennwort = std::nullopt);
    // "getkalinfo" for the file name, then "getkal"; the document is written
    // into ordner under a safe name (pfad). When that name is taken the
    // question DownloadVorhandenFrage comes first: Ja replaces the file,
    // Nein writes it under the next free name, Abbrechen downloads nothing
    // (LokalAbgelehnt).
    TauschStatus Herunterladen(int kalid, const QString &ordner, QString &pfad);
    // "kalhochladen": the document's bytes with its file name and the preview PNG.
    TauschStatus Hochladen(const TauschDokAngaben &a, const QString &dateiname, const QByteArray &dokument,
                           const QByteArray &vorschauPng);

    // The transfer error of the last operation ("" when none); for the tool.
    const QString &LetzterTransferfehler() const { return m_transferfehler; }

private:
    TauschStatus kommando(const char *aktion, std::vector<TauschFeld> felder, const char *fehlertext);
    TauschStatus abgelehnt(const char *text, const QByteArray &koerper);
    TauschStatus lokal(const QString &text);

    TauschTransport &m_transport;
    Meldungen &m_meldungen;
    TauschZugang m_zugang;
    QString m_transferfehler;
};

// Registration after the dialog's checks: "createbenutzer"; on "ok" the
// message that the access is set up, then, only when standard is given
// (ZweitmeldungNoetig), the same request once more there without any report.
TauschStatus ZugangEinrichten(TauschClient &client, Meldungen &meldungen, const QString &name, const QString &email,
                              TauschTransport *standard, const std::optional<QString> &neuesKennwort = std::nullopt);

} // namespace kalumo

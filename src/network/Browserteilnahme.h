#pragma once
// Pupils in a browser, on the teacher's side and without a window or a
// socket: the join code, the connections, the pupils' runs (one
// Browserlauf each), the reconnect tokens, and the checks every frame of
// the page goes through. The HTTP and WebSocket layer (Browserserver)
// hands each connection's frames in and sends out what comes back; tests
// call it directly. The protocol is docs/BROWSERTEILNAHME.md.
//
// Every frame is untrusted: at most kBrowserFrameBytes, one JSON object
// with a known "typ" and values of the right type and length, at most
// kBrowserFramesJeSekunde per connection (with a burst), joins only while
// registration is open and with the right code, so many runs per device
// address and per exercise. A refused frame changes nothing but the counts
// of its reason (NetzEmpfangsstatistik, as for datagrams).

#include "network/Browserlauf.h"
#include "network/NetzKommunikation.h"
#include "network/NetzLehrer.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kalumo {

inline constexpr int kBrowserFrameBytes = 4096;          // a frame of the page
inline constexpr int kBrowserNameZeichen = 20;           // "(max. 20 Zeichen)", as at the participant computer
inline constexpr int kBrowserFramesJeSekunde = 10;       // refill of a connection's allowance
inline constexpr int kBrowserFramesStoss = 30;           // the allowance when full
inline constexpr int kBrowserVerstoesseBisTrennung = 200; // refused frames before the connection is closed
inline constexpr qint64 kBrowserAufbewahrungMs = 10 * 60 * 1000; // a disconnected run is kept so long
inline constexpr int kBrowserPortVorgabe = 8780;         // config.ini "NetzKom" / "NetzKomBrowserport"
inline constexpr int kBrowserCodeLaenge = 6;

// The characters of a join code: capital letters and digits that cannot be
// confused (no O/0, no I/1/L).
inline constexpr char kBrowserCodeZeichen[] = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";

QString BrowserCodeErzeugen(QRandomGenerator &zufall);
// A code as typed: blanks and hyphens dropped, small letters raised;
// empty when it is no code of six such characters.
QString BrowserCodeNormal(const QString &eingabe);
// A name as the pupil typed it, as plain text: control characters and
// surrounding blanks dropped, runs of blanks made one; empty when nothing
// is left or it is longer than kBrowserNameZeichen.
QString BrowserNameNormal(const QString &eingabe);
// Whether a frame's "typ" is one of the page's actions.
bool BrowserIstAktion(const QString &typ);

// The reasons under which refused frames are counted (those the datagrams
// share are netzgrund's).
namespace browsergrund {
inline constexpr char KeinJson[] = "kein gültiges JSON-Objekt";
inline constexpr char ZuGross[] = "Nachricht zu groß";
inline constexpr char ZuSchnell[] = "zu viele Nachrichten";
inline constexpr char UnbekannterTyp[] = "unbekannte Nachricht";
inline constexpr char Feldfehler[] = "Nachricht mit falschen Werten";
inline constexpr char CodeFalsch[] = "Beitrittscode falsch";
inline constexpr char NameUngueltig[] = "Name ungültig";
inline constexpr char TokenUnbekannt[] = "unbekanntes Wiederkehr-Token";
inline constexpr char NichtAngemeldet[] = "Aktion ohne Anmeldung";
inline constexpr char FremdeKarte[] = "Karte oder Feld nicht im eigenen Lauf";
inline constexpr char Ergebnisversuch[] = "Ergebnis von der Seite";
inline constexpr char SchonAngemeldet[] = "Verbindung schon angemeldet";
} // namespace browsergrund

// The texts the page shows for a refusal.
namespace browsertext {
inline constexpr char CodeFalsch[] = "Der Beitrittscode stimmt nicht. Bitte den Code noch einmal abschreiben.";
inline constexpr char AnmeldungGeschlossen[] = "Die Anmeldung zu dieser Übung ist im Moment nicht möglich.";
inline constexpr char NameUngueltig[] = "Bitte einen Namen mit höchstens 20 Zeichen eingeben.";
inline constexpr char Voll[] = "Es können keine weiteren Teilnehmer aufgenommen werden.";
inline constexpr char GeraetVoll[] = "Von diesem Gerät kommen schon zu viele Anmeldungen.";
inline constexpr char TokenUnbekannt[] = "Die frühere Übung ist nicht mehr vorhanden. Bitte neu anmelden.";
inline constexpr char Uebernommen[] = "Die Übung wird jetzt auf einem anderen Gerät fortgesetzt.";
inline constexpr char Unverstanden[] = "Die Nachricht wurde nicht verstanden.";
} // namespace browsertext

// One browser pupil as the teacher sees them.
struct BrowserZeile
{
    QString Name;
    QString Adresse;            // of the device that joined
    bool Verbunden = false;     // false: "getrennt"
    const Browserlauf *Lauf = nullptr;   // nullptr once the run has expired
};

// A join the teacher refuses: counted under Grund, the page shows Text
// ("abgelehnt" with Kurz as its "grund"). Grund nullptr: taken.
struct BrowserAbsage
{
    const char *Grund = nullptr;
    const char *Text = nullptr;
    const char *Kurz = nullptr;
};

class Browserteilnahme
{
public:
    // uhr: the clock of the runs and of the limits; code: the join code
    // (empty: a new one from the system's source).
    Browserteilnahme(BrowserAufgabe aufgabe, Millisekundenquelle &uhr, QString code = {});
    ~Browserteilnahme();

    // The way out, set by the transport (or a test): a text frame to a
    // connection, and closing a connection.
    std::function<void(int verbindung, const QByteArray &text)> Senden;
    std::function<void(int verbindung)> Trennen;
    // The figures of row zeile of Zeilen() may have changed: its run took
    // an action (set by whoever shows the rows).
    std::function<void(int zeile)> BeiStandAenderung;
    // The teacher's rows (Browseranbindung); each may stay empty. A join
    // that passed the checks here goes to BeitrittPruefen before its run
    // starts; LaufBegonnen gets the started run; VerbindungGeaendert
    // follows a pupil's device (schueler: the index in Zeilen()).
    std::function<BrowserAbsage(const QString &name, const QString &adresse)> BeitrittPruefen;
    // The extra time of a pupil of that name (Zeitfaktor of the class list).
    std::function<int(const QString &name)> ZeitfaktorVon;
    std::function<void(int schueler, Browserlauf &lauf)> LaufBegonnen;
    std::function<void(int schueler, bool verbunden)> VerbindungGeaendert;

    // From the transport.
    void Verbunden(int verbindung, const QString &adresse);
    void Empfangen(int verbindung, const QByteArray &frame);
    void Getrennt(int verbindung);
    // A frame the transport refused itself (too large), under its reason.
    void Verworfen(int verbindung, const char *grund);
    // The 100 ms clock: the runs' clocks, the clock frames, the expiry of
    // runs whose device stayed away.
    void Takt();

    // The picture of a run by its picture key (in the view's "bild"), an
    // image card by the key, a dot and the card's name; empty when there is
    // none. A run's picture is encoded on a worker thread: BildAnfordern
    // hands out the PNG to come, Bild waits for it.
    QFuture<QByteArray> BildAnfordern(const QString &bildkennung);
    QByteArray Bild(const QString &bildkennung);

    const QString &Code() const { return m_code; }
    // Joins are taken only while registration is open.
    void AnmeldungZulassen(bool offen) { m_anmeldungOffen = offen; }
    bool AnmeldungOffen() const { return m_anmeldungOffen; }
    int HoechstTeilnehmer = kNetzHoechstzeilen;
    int LaeufeJeGeraet = kNetzZeilenJeRechnerVorgabe;

    std::vector<BrowserZeile> Zeilen() const;
    const NetzEmpfangsstatistik &Statistik() const { return m_statistik; }
    int Verbindungen() const { return int(m_verbindungen.size()); }
    // Whether a connection belongs to a pupil's run (it has joined or come back).
    bool BeiDerArbeit(int verbindung) const
    {
        const auto it = m_verbindungen.constFind(verbindung);
        return it != m_verbindungen.cend() && it->Teilnahme >= 0;
    }
    // Runs that have ended (completed, timed out).
    int BeendeteLaeufe() const;

private:
    struct Verbindung
    {
        QString Adresse;
        int Teilnahme = -1;      // index into m_teilnahmen
        double Guthaben = kBrowserFramesStoss;
        qint64 Stand = 0;        // clock time of the allowance
        int Verstoesse = 0;
    };
    struct Teilnahme
    {
        std::unique_ptr<Browserlauf> Lauf;
        QString Name;
        QString Token;
        QString Bildkennung;
        QString Adresse;
        int Verbindung = -1;
        qint64 GetrenntSeit = 0;
    };

    bool zulassen(Verbindung &v);
    void ablehnen(int verbindung, const char *grund, const char *text = nullptr, const char *kurz = nullptr);
    void senden(int verbindung, const QJsonObject &o);
    void beitreten(int verbindung, Verbindung &v, const QJsonObject &o);
    void wiederkehren(int verbindung, Verbindung &v, const QJsonObject &o);
    void aktion(int verbindung, Verbindung &v, const QJsonObject &o, const QString &typ);
    void binden(int verbindung, Verbindung &v, int teilnahme);
    QString geheimnis(int bytes) const;

    BrowserAufgabe m_aufgabe;
    Millisekundenquelle &m_uhr;
    QString m_code;
    bool m_anmeldungOffen = true;
    bool m_unterstuetzt = false;
    QHash<int, Verbindung> m_verbindungen;
    std::vector<Teilnahme> m_teilnahmen;
    QHash<QString, int> m_tokenVon;       // token → index
    QHash<QString, int> m_bildVon;        // picture key → index
    QHash<QString, int> m_laeufeVon;      // device address → runs
    NetzEmpfangsstatistik m_statistik;
};

} // namespace kalumo

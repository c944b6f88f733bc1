#pragma once
// The participant page of the control display ("Kontrollanzeige") without
// its window: one row per participant run, each cell as the grid shows it.
//
// Columns: "Nr.", "Rechner", "Teilnehmer", "Status", "Beginn", "Zeit"
// ("Restzeit" with a time limit), "Anz.", "Richtig", "Falsch", "Quote",
// "Offen", "Leistung", the scale word ("Note" or "Punkte"), then one
// column per query headed 1 … n (none for find words and text input).
// Rows are never removed during an exercise. A pupil in a browser whose
// device has lost its connection shows "getrennt" as status until it is
// back (a run that has ended keeps its end's status); a row may carry a note for its computer cell (the device address).

#include <QString>
#include <QStringList>

#include <vector>

namespace kalumo {

struct TnAktionTyp;

enum NetzSpalte : int {
    spNr = 0,
    spRechner,
    spTeilnehmer,
    spStatus,
    spBeginn,
    spZeit,
    spAnz,
    spRichtig,
    spFalsch,
    spQuote,
    spOffen,
    spLeistung,
    spNote,
    kNetzFesteSpalten,   // 13; the query columns follow
};

// The window title: "Netzwerk-Übung - Kontrollanzeige - Status: aktiv" / "… beendet".
QString KontrollanzeigeTitel(bool aktiv);

// The texts of the control display.
QString KontrollTeilnehmerSeiteText();   // "Teilnehmer- Protokoll"
QString KontrollInformationSeiteText();  // "Übungs- Information"
QString KontrollAnmeldungText();         // "Anmeldung weiterer Teilnehmer zulassen"
QString KontrollHinweisText();           // the note on joining while further participants are allowed
QString KontrollKommentarTitel();        // "Kommentar zur Übungsinformation hinzufügen"
QString KontrollGetrenntText();          // "getrennt"

// A comment on the information page is appended as the exercise
// protocol's comments are: KommentarAnhaengen (exercise/Protokolldatei.h).

class NetzKontrollModell
{
public:
    // abfragespalten: the number of queries (0 for find words and text input).
    void Einrichten(int abfragespalten, bool zeitlimit, const QString &skalaWort);

    int Spaltenzahl() const { return kNetzFesteSpalten + m_abfragespalten; }
    int Abfragespalten() const { return m_abfragespalten; }
    QStringList Kopfzeile() const;
    std::vector<int> Spaltenbreiten() const;     // 30, 60, 60, 45, 50, 40 …, "Leistung" 50, grade 30, queries 25
    std::vector<bool> Rechtsbuendig() const;     // all but "Rechner" and "Teilnehmer"

    int Zeilenzahl() const { return int(m_zeilen.size()); }
    const std::vector<QStringList> &Zeilen() const { return m_zeilen; }
    // The grid's body: the rows, or one empty row while there is none.
    std::vector<QStringList> AnzeigeZeilen() const;
    QString Zelle(int zeile, int spalte) const;

    // A participant joined: a new row ("Nr." its number from 1, "Status"
    // "aktiv"); returns its index.
    int TeilnehmerHinzufuegen(const QString &rechner, const QString &name, const QString &beginn);
    // A judged answer; loesungsnummer is the solution number of the
    // reported object (0 when there is none): its query column shows "f"
    // per failed attempt and " ok" when solved.
    void AktionEintragen(int zeile, const TnAktionTyp &m, int loesungsnummer);
    void FertigEintragen(int zeile, int endeGrund, const QString &uhr);
    // The connection of a browser pupil's row: while it is lost the status
    // cell says "getrennt", afterwards the run's status again.
    void GetrenntSetzen(int zeile, bool getrennt);
    bool Getrennt(int zeile) const;
    // The note of a row's computer cell (its tooltip); empty by default.
    void RechnerHinweisSetzen(int zeile, const QString &hinweis);
    QString RechnerHinweis(int zeile) const;

    // The cell of a query column: "f" × fehlversuche, then " ok" when the
    // reported Abgedeckt is 0 or -2, trimmed ("ok", "f", "ff ok").
    static QString AbfrageZelle(int fehlversuche, int abgedeckt);

    // Every grid row including the header, cells separated by a tab, each
    // row ended by CR LF (as the best list's text).
    QString Text() const;

private:
    int m_abfragespalten = 0;
    bool m_zeitlimit = false;
    QString m_skalaWort = QStringLiteral("Note");
    void statusSetzen(int zeile, const QString &status);

    std::vector<QStringList> m_zeilen;
    // per row: the run's own status (shown unless the row is "getrennt"),
    // the lost connection, the computer cell's note
    struct Zeilenzusatz
    {
        QString Status;
        bool Getrennt = false;
        QString Hinweis;
    };
    std::vector<Zeilenzusatz> m_zusatz;
};

} // namespace kalumo

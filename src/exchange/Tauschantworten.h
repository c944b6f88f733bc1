#pragma once
// The exchange's replies and what the dialogs make of them: list replies
// (lines of TAB-separated fields after "ok"), command replies (exactly
// "ok"), the category tree, the document list, the details text, sizes,
// class levels and school types. Every reader takes untrusted bytes: any
// length is checked, nothing crashes, missing fields read as "" or 0.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace kalumo {

// ---- reply forms ----

// A list reply: the first line "ok", then one record per line (a last line
// without a line feed is the last record; empty lines are no records).
struct ListenAntwort
{
    bool Ok = false;
    std::vector<QStringList> Datensaetze;
};
ListenAntwort ListenAntwortLesen(const QByteArray &koerper);

// Field i of a record: its text ("" when missing), or its number (0 when
// missing or not a number).
QString FeldText(const QStringList &satz, int i);
qint64 FeldZahl(const QStringList &satz, int i);
// A text field as the server escapes it: "\\" "\n" "\t" become backslash,
// line break (CR LF) and TAB; any other pair stays.
QString FeldTextEntschluesselt(const QStringList &satz, int i);

// A command reply: the body is exactly "ok".
bool KommandoOk(const QByteArray &koerper);

// The server's own line of an error reply ("fehler", LF, text); "" otherwise.
QString ServerFehlertext(const QByteArray &koerper);

// ---- category tree ----

inline constexpr int kKategorieDurchgaenge = 10;   // passes that place waiting records
inline constexpr int kHauptkategorie = -1;         // parent id of the top level
inline constexpr int kKategFlagsEigen1 = 1;        // flags 1 and 3: the user's own category
inline constexpr int kKategFlagsEigen3 = 3;
inline constexpr int kKategFlagsBearbeitbar2 = 2;  // flags 2 and 3: may be edited without asking

bool FlagsEigen(qint64 flags);           // 1 or 3
bool FlagsOhneNachfrage(qint64 flags);   // 2 or 3

// TTauschboerseKategObj: one node of the tree.
struct TTauschboerseKategObj
{
    int Id = 0;
    qint64 Anzahl = 0;     // documents of the category itself
    qint64 Gesamt = -1;    // with every subcategory; -1 until computed
    QString Name;
    int Flags = 0;
    int Ober = kHauptkategorie;   // parent id
    int Tiefe = 0;                // 0 = top level
    std::vector<int> Kinder;      // indices of the children, sorted by name
    QString Text;                 // "Name (*) (5)"
};

class TauschKategorienBaum
{
public:
    // From a "getkateg" reply's records: up to kKategorieDurchgaenge passes
    // place a record under a parent already in the tree (negative parent:
    // top level); records still waiting are dropped (Verworfen). A second
    // record with an id already placed is dropped too.
    static TauschKategorienBaum AusDatensaetzen(const std::vector<QStringList> &datensaetze);

    // Every node in tree order (depth first, children sorted by name).
    const std::vector<int> &Reihenfolge() const { return m_reihenfolge; }
    const TTauschboerseKategObj &Knoten(int index) const { return m_knoten[size_t(index)]; }
    int Anzahl() const { return int(m_knoten.size()); }
    // Index of the node with this id, or -1.
    int IndexVon(int id) const;
    const TTauschboerseKategObj *Suchen(int id) const;
    // Id of the category with this name below ober, or kHauptkategorie.
    int IdVon(const QString &name, int ober) const;
    const std::vector<int> &Verworfen() const { return m_verworfen; }

    // The id and the ids of every subcategory, depth first: "3,7,9".
    QString Unterbaumliste(int id) const;
    // Whether ziel is id itself or lies in its subtree.
    bool ImUnterbaum(int id, int ziel) const;

private:
    std::vector<TTauschboerseKategObj> m_knoten;
    std::vector<int> m_wurzeln;
    std::vector<int> m_reihenfolge;
    std::vector<int> m_verworfen;
};

// Whether a category may be deleted: no subcategories and no documents.
bool KategorieLoeschbar(const TTauschboerseKategObj &k);

// TTauschboerseKategComboObj: an entry of the parent lists.
struct TTauschboerseKategComboObj
{
    int Id = kHauptkategorie;
    QString Text;
};
// "(Hauptkategorie)" (id -1) when mitHaupt, then every node in tree order
// with "- " once per level below the top.
std::vector<TTauschboerseKategComboObj> Oberkategorieliste(const TauschKategorienBaum &baum, bool mitHaupt);

// ---- class levels and school types ----

struct TauschAuswahlEintrag
{
    int Nummer = 0;   // 1..50; 0 = "(alle)" in the filters
    QString Name;
};
inline constexpr int kTauschListeHoechstens = 50;
const std::vector<TauschAuswahlEintrag> &Klassenstufen();
const std::vector<TauschAuswahlEintrag> &Schularten();
// The filters: "(alle)" with number 0, then the list.
std::vector<TauschAuswahlEintrag> FilterListe(const std::vector<TauschAuswahlEintrag> &liste);
// Names of the numbers in a comma list, joined by ", "; numbers outside
// 1..50 or without a name are left out.
QString NamenDerNummern(const QString &kommaliste, const std::vector<TauschAuswahlEintrag> &liste);
// Whether nummer occurs in a list kept with commas at both ends.
bool NummerInListe(const QString &kommaRand, int nummer);
// "1,2,5" → ",1,2,5,"
QString MitKommaRand(const QString &kommaliste);

// ---- documents ----

inline constexpr int kDokFlagsEigen = 1;   // 1 or 3: own document

// TTauschboerseDokListeObj: one entry of the document list.
struct TTauschboerseDokListeObj
{
    int Id = 0;
    int Flags = 0;
    QString Titel;   // as sent, trimmed
    QString Text;    // shown: the title or "k.A.", " (*)" for own documents
    bool Aenderbar() const { return Flags > 0; }
};
// From a "getkalliste" reply's records, sorted by text.
std::vector<TTauschboerseDokListeObj> DokumentlisteAusDatensaetzen(const std::vector<QStringList> &datensaetze);
// "Verfügbare Dokumente (N):"
QString DokumentlisteBeschriftung(int anzahl);

// AktDokTyp: the details of the current document.
struct AktDokTyp
{
    int Id = 0;
    int Kategorie = 0;
    QString Titel, Autor, Beschreibung;   // trimmed, "k.A." when empty
    QString Dateiname;
    qint64 Groesse = 0;
    QString Datum;
    QString Klassen, Schularten;          // comma lists with a comma at both ends
    int Flags = 0;
    bool Aenderbar() const { return Flags > 0; }
};
// From the one record of a "getkalinfo" reply.
AktDokTyp DetailsAusDatensatz(const QStringList &satz);
// The details text as the selection dialog shows it (lines end in "\n").
QString DetailsText(const AktDokTyp &dok);
// "1.572.864 Bytes"
QString GroesseInBytes(qint64 bytes);
// "1,5 MB", "< 0,1 MB"
QString GroesseInMB(qint64 bytes);

// The fixed texts of the dialogs and messages.
inline constexpr char kKA[] = "k.A.";
inline constexpr char kHauptkategorieText[] = "(Hauptkategorie)";
inline constexpr char kEigenMarke[] = " (*)";

} // namespace kalumo

#pragma once
// Class lists ("Optionen / Klassenlisten..."): per class the pupils' names,
// each with an optional time factor (extra time for one pupil) and a note.
// Nothing else about a pupil is kept.
//
// A class is one file "<Klasse>.csv" in the class-list folder of the
// user's data folder, UTF-8, a header line "Name;Zeitfaktor;Notiz" and one
// pupil a line. Import takes plain text (one name a line) or CSV (name,
// factor, note; separated by ';', ',' or a tab). Every reader is bounded:
// files, lines, names and notes have a highest size, and what lies beyond
// is cut off or left out with a count, never read.
//
// The time factor stretches the time limit of a run (ZeitfaktorAnwenden);
// runs without a limit are not changed and carry no factor.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalumo {

// The time factors of a pupil, in the order the dialog offers them.
enum Zeitfaktor : int {
    zfKeiner = 0,        // no extra time
    zf125 = 1,           // × 1,25
    zf150 = 2,           // × 1,5
    zf200 = 3,           // × 2
    zfOhneLimit = 4,     // the run has no time limit ("ohne Zeitlimit")
};
inline constexpr int kZeitfaktorAnzahl = 5;

inline constexpr qint64 kKlassenlisteHoechstBytes = 256 * 1024;   // a file read or imported
inline constexpr int kKlassenlisteHoechstSchueler = 200;          // pupils of one class
inline constexpr int kSchuelerNameHoechstlaenge = 30;             // as the name dialog
inline constexpr int kSchuelerNotizHoechstlaenge = 200;
inline constexpr int kKlassennameHoechstlaenge = 40;

// The factor as the dialog's list shows it: "—", "1,25", "1,5", "2", "ohne Zeitlimit".
QString ZeitfaktorText(int faktor);
// What a protocol and a best list say of a stretched run:
// "Zeitverlängerung ×1,5", "Zeitverlängerung: ohne Zeitlimit"; empty for none.
QString ZeitverlaengerungText(int faktor);
// The name with the extra time behind it, "Anna (Zeitverlängerung ×1,5)";
// the name alone without a factor.
QString NameMitZeitverlaengerung(const QString &name, int faktor);
// A factor from a file's or an import's text ("1,5", "1.5", "x1,5", "×2",
// "ohne Zeitlimit", "ohne", empty). Unknown text: nullopt.
std::optional<int> ZeitfaktorAusText(const QString &text);

// Stretches the time limit of a run by the factor: with a limit
// (zeitlimit 1) ZLimit × factor, rounded up to whole seconds, or no limit
// with the clock shown for zfOhneLimit. True when the run changed; a run
// without a limit and the factor zfKeiner never change.
bool ZeitfaktorAnwenden(int faktor, int &zeitlimit, int &zlimit);

struct SchuelerTyp
{
    QString Name;
    int Faktor = zfKeiner;
    QString Notiz;
    bool operator==(const SchuelerTyp &) const = default;
};

struct KlassenlisteTyp
{
    QString Klasse;
    std::vector<SchuelerTyp> Schueler;

    // The factor of a name (compared without regard to case and to blanks
    // at the ends); zfKeiner when the name is not in the list.
    int FaktorVon(const QString &name) const;
    QStringList Namen() const;
    // -1 when the name is not in the list.
    int Index(const QString &name) const;
    bool operator==(const KlassenlisteTyp &) const = default;
};

// What an import or a file read brought: the pupils, and how many lines
// were left out (a name twice, too many pupils, an unknown factor counts
// as none and is not left out).
struct KlassenImportTyp
{
    std::vector<SchuelerTyp> Schueler;
    int Ausgelassen = 0;
};

// The lines of a class-list text split into fields: UTF-8 (with or
// without BOM), Windows-1252 when the bytes are no UTF-8; CR LF, LF or
// CR; ';', tab or ',' as separator (the first of them that occurs in the
// text); a field in double quotes may hold the separator. At most
// hoechstZeilen lines with text, each cut at 1000 characters.
std::vector<QStringList> KlassenZeilenLesen(const QByteArray &bytes, int hoechstZeilen);

// Plain text or CSV: the first field is the name, the second the factor,
// the third the note. Empty lines and a header line whose first field is
// "Name" are skipped; names and notes are cut to their highest length; a
// name already in the list (without regard to case) is left out.
KlassenImportTyp KlassenlisteAusText(const QByteArray &bytes);
// The file's bytes: header line, one pupil a line, fields quoted where needed.
QByteArray KlassenlisteBytes(const KlassenlisteTyp &k);

// Adds the imported pupils to the list: a name already there keeps its
// entry (its factor and note are not overwritten); the list stops at the
// highest number of pupils. Returns how many were added.
int KlassenlisteErgaenzen(KlassenlisteTyp &k, const std::vector<SchuelerTyp> &neu);

// The checks of a class name (a file name): empty when it can be used,
// else the German message.
QString KlassennamePruefen(const QString &klasse);

// The class-list folder and its files. Writes go through a temporary file
// that replaces the old one only when it was written completely.
class Klassenlistenspeicher
{
public:
    explicit Klassenlistenspeicher(QString ordner = StandardOrdner());

    // "Klassenlisten" in the user's data folder.
    static QString StandardOrdner();
    const QString &Ordner() const { return m_ordner; }
    void OrdnerSetzen(const QString &ordner) { m_ordner = ordner; }

    // The classes with a file, sorted without regard to case.
    QStringList Klassen() const;
    // nullopt with the message when the file is missing, too large or unreadable.
    std::optional<KlassenlisteTyp> Laden(const QString &klasse, QString *fehler = nullptr) const;
    bool Speichern(const KlassenlisteTyp &k, QString *fehler = nullptr) const;
    bool Loeschen(const QString &klasse) const;
    // A text or CSV file to import; nullopt with the message when it is
    // missing or larger than kKlassenlisteHoechstBytes.
    static std::optional<KlassenImportTyp> Importieren(const QString &pfad, QString *fehler = nullptr);

private:
    QString pfad(const QString &klasse) const;
    QString m_ordner;
};

// Messages of the class lists.
namespace klassentext {
inline constexpr char Titel[] = "Klassenlisten";
inline constexpr char KlasseLeer[] = "Bitte einen Namen für die Klasse eingeben.";
inline constexpr char KlasseUngueltig[] =
    "Der Name der Klasse darf höchstens 40 Zeichen lang sein und keines der Zeichen \\ / : * ? \" < > | enthalten.";
inline constexpr char KlasseVorhanden[] = "Diese Klasse gibt es bereits.";
inline constexpr char ZuGross[] = "Die Datei ist zu groß für eine Klassenliste (höchstens 256 KB).";
inline constexpr char LoeschenFrage[] = "Die Klassenliste wirklich löschen?";
inline constexpr char ImportTitel[] = "Klassenliste importieren";
inline constexpr char ImportFilter[] = "Text- und CSV-Dateien (*.txt *.csv);;Alle Dateien (*)";
} // namespace klassentext

} // namespace kalumo

#pragma once
// The gaps of a cloze text without a window: setting one gap around a
// selection, removing the marks, and the two generators "Lücken automatisch
// setzen" (every p-th word from word a, whole or in part) and "Lücken für
// C-Test automatisch setzen" (from the second sentence the back half of
// every second word).
//
// A character is what a reader sees as one (a grapheme cluster: an umlaut
// is one character, also when it is written as u plus a combining mark).
// Separators are the blank, CR and LF; the generators copy them unchanged,
// so that line breaks and runs of blanks survive and the output differs
// from the input only where gaps are set or dissolved.

#include <QString>

#include <vector>

namespace kalumo {

// The punctuation that is not part of a word or gap, by default.
inline const QString &StandardSatzzeichen()
{
    static const QString s = QStringLiteral(".,;:?!");
    return s;
}

inline constexpr char kLueckeAuf[] = "<<";
inline constexpr char kLueckeZu[] = ">>";
inline constexpr char kTokenAuf[] = "[[";
inline constexpr char kTokenZu[] = "]]";

// "Lücke << ... >> setzen": the text that replaces the selection (an empty
// selection gives "<<>>"): blanks at either end become one blank outside
// the gap, a last ! , . : ; ? goes behind it.
QString LueckeSetzen(const QString &auswahl);
// The same rule with other marks ("[[" and "]]" of the word search).
QString MarkierungSetzen(const QString &auswahl, const QString &auf, const QString &zu);

// Removes every opening and closing mark from text. With
// alternativenVerwerfen (gaps of a cloze text) the alternative spellings of
// a gap go with its marks: "<<vier|Vier|4>>" becomes "vier", so that no
// "|" list is left in the plain text. A "|" outside a gap, or in a gap whose
// closing mark lies outside text, stays.
QString MarkenEntfernen(const QString &text, const QString &auf, const QString &zu, bool alternativenVerwerfen);
// The gap marks of a cloze text, alternatives dropped.
QString LueckenAufloesen(const QString &text);

// " Wortteil als Lücke ".
enum class Wortteil { Ganz, Erste, Letzte };

// The lists of the dialogs.
inline constexpr int kAbWortMin = 1, kAbWortMax = 20, kAbWortVorgabe = 1;    // "1." … "20."
inline constexpr int kPeriodeMin = 1, kPeriodeMax = 20, kPeriodeVorgabe = 3; // "jedes", "jedes 2." … "jedes 20."
inline constexpr int kTeilMin = 1, kTeilMax = 20, kTeilVorgabe = 3;          // "Buchstaben" 1..20
inline constexpr int kCTestMaximumVorgabe = 20;
// "Maximale Lückenanzahl:": 1..50, then 60..400 in steps of 10.
const std::vector<int> &CTestMaxima();
bool CTestMaximumErlaubt(int m);

struct WortmusterOptionen
{
    int Ab = kAbWortVorgabe;           // the first gap word, counted from 1
    int Periode = kPeriodeVorgabe;     // the distance to the next gap word
    Wortteil Teil = Wortteil::Ganz;
    int Buchstaben = kTeilVorgabe;     // N of "nur erste/letzte N Buchstaben"
    QString Satzzeichen = StandardSatzzeichen();
};

struct CTestOptionen
{
    int Maximum = kCTestMaximumVorgabe;
    QString Satzzeichen = StandardSatzzeichen();
};

// The generators over a whole range (a text, a selection or one table
// cell); gaps already in the range are dissolved first. A gap the generator
// sets again on exactly the spot of a dissolved one keeps that gap's
// alternative spellings ("<<vier|Vier|4>>"); only a gap that goes keeps its
// first spelling alone. An empty range stays empty.
QString WortmusterLuecken(const QString &text, const WortmusterOptionen &o);
QString CTestLuecken(const QString &text, const CTestOptionen &o);

// The find-words text of "alle übrigen Wörter": every word of text that is
// not inside "<<...>>" or "[[...]]" is enclosed in "[[" and "]]" (its
// punctuation of ".,;:?!" outside), so that every other word is a wrong
// spot the pupil can click. Tags of the label markup ("<b>", "</b>",
// "<@LINIE>", colours, tabs) are never a word and stay outside the marks.
QString UebrigeWoerterMarkieren(const QString &text);

// Selection [von, bis) of text replaced by ersatz; the new selection is
// [von, von + ersatz.size()).
QString Ersetzen(const QString &text, int von, int bis, const QString &ersatz);

} // namespace kalumo

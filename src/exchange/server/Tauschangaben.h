#pragma once
// Reading and checking the fields of exchange requests, and the forms in
// which values are stored and sent back.

#include "exchange/server/Tauschboerse.h"

#include <QList>
#include <QString>

#include <optional>

namespace kalumo::tausch {

// Limits of the texts, in characters after trimming.
inline constexpr int kHoechstKategname = 255;
inline constexpr int kHoechstTitel = 255;
inline constexpr int kHoechstAutor = 255;
inline constexpr int kHoechstBeschreibung = 4096;
inline constexpr int kHoechstName = 50;
inline constexpr int kHoechstEmail = 50;
inline constexpr int kHoechstKennwort = 200;
// class levels and school types are numbered 1..50
inline constexpr int kHoechsteNummer = 50;

// "fehler", LF, the reason, LF.
Antwort Fehlerantwort(const QString &grund);

// A required id; false when missing or not a number.
bool IdLesen(const Formular &a, const QString &feld, qint64 *wert);
// A parent id: negative numbers mean the top level (-1).
bool OberLesen(const Formular &a, const QString &feld, qint64 *wert);
// A filter number of the document list: empty, missing or ≤ 0 is 0 ("all");
// false for text that is no number or a number above 50.
bool FilterLesen(const Formular &a, const QString &feld, int *wert);

// A comma list of numbers 1..50 ("1, 2,5"); sorted, each once. nullopt when an
// entry is no number or out of range.
std::optional<QList<int>> NummernLesen(const QString &text);
// ",1,2,5," and back to "1,2,5".
QString NummernZumSpeichern(const QList<int> &nummern);
QString NummernAusSpeicher(const QString &gespeichert);

// The title, author, description, class levels, school types and category
// of an upload or a change.
struct Dokumentangaben
{
    QString Titel;
    QString Autor;
    QString Beschreibung;
    QList<int> Klassen;
    QList<int> Schularten;
    qint64 Kateg = 0;
};
// The refusal when a field is missing or wrong; nullopt when all is well.
std::optional<Antwort> AngabenLesen(const Formular &a, Dokumentangaben &angaben);

// A category name: trimmed, not empty, at most 255 characters.
std::optional<Antwort> KategnameLesen(const Formular &a, QString &name);

// The file name under which an upload is kept: its last path element (both
// "/" and "\\"), no control characters, no leading dots or blanks, ".kal"
// appended unless it ends in ".kal" or ".vkd"; "dokument.kal" when nothing
// is left. At most 200 characters.
QString SichererDateiname(const QString &vomClient);

} // namespace kalumo::tausch

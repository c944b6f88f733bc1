#pragma once
// What the text editors (cloze, word search) do with a text field: the
// selection or the whole text replaced through a rule (one undo step of
// the field), "Aus Datei einfügen..." with "Textdatei öffnen", the font
// and margin buttons, the colour buttons and the discard question.

#include "document/DokumentModell.h"

#include <QPushButton>
#include <QString>

#include <array>
#include <functional>

class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;

namespace kalumo {

class Dateidialoge;
class Farbwahl;
class Meldungen;
class TRaenderForm;
class TSchriftartForm;

// The field's text as stored in it (line breaks as LF, nothing folded).
QString Feldtext(const QPlainTextEdit *feld);
// The selection [von, bis) of the field.
void Auswahl(const QPlainTextEdit *feld, int &von, int &bis);
// Replaces the selection by f(selection) and selects the result; with
// caretInnen >= 0 and an empty selection the caret goes to that offset in
// the inserted text instead.
void AuswahlUmformen(QPlainTextEdit *feld, const std::function<QString(const QString &)> &f, int caretInnen = -1);
// Replaces the whole text by f(text), as one step of the field's undo.
void TextUmformen(QPlainTextEdit *feld, const std::function<QString(const QString &)> &f);
void TextSetzen(QPlainTextEdit *feld, const QString &text);

// The "Schriftart..." and "Ränder..." buttons of the text editors work
// through the main window's dialogs; a button is enabled only while its
// dialog is given.
template<class Dialog>
void DialogGeben(Dialog *&ziel, Dialog *dialog, QPushButton *knopf)
{
    ziel = dialog;
    knopf->setEnabled(dialog != nullptr);
}
// The end of the editors' bottom row: "Schriftart..." and "Ränder..." (off
// until their dialogs are given), a stretch, "OK" and "Abbrechen"; the
// caller connects them.
struct Fusszeilenknoepfe
{
    QPushButton *Schrift = nullptr;
    QPushButton *Raender = nullptr;
    QPushButton *Ok = nullptr;
    QPushButton *Abbrechen = nullptr;
};
Fusszeilenknoepfe FusszeileAnhaengen(QHBoxLayout *zeile);
// A colour button with its label in front, at the end of the row.
QPushButton *FarbknopfAnhaengen(QHBoxLayout *zeile, const char *beschriftung, const char *name);
// "Schriftart...": schriftart changes only when a font was chosen.
void SchriftartWaehlen(TSchriftartForm *dialog, QString &schriftart);
// "Ränder...": the margins of the text page.
void RaenderWaehlen(TRaenderForm *dialog, Meldungen &meldungen, std::array<double, 4> &rand);

// "Aus Datei einfügen...": a text file (UTF-8 or Windows-1252, at most
// 16 MB) chosen in "Textdatei öffnen"; false when cancelled or refused
// (then with a message).
bool TextdateiLesen(Dateidialoge *dialoge, Meldungen &meldungen, const QString &ordner, QString &text);

// "Alle Änderungen werden verworfen. Möchten Sie tatsächlich verwerfen?",
// with "Nein" as the default button.
bool VerwerfenBestaetigt(Meldungen &meldungen);

// Ctrl+Y redoes in every editable text field of the application, as Ctrl+Z
// undoes there (Qt's own redo key on Linux is Shift+Ctrl+Z only): a field
// with the focus keeps the key, no window command takes it. The filter lives
// as long as eltern; the main window installs it once.
void WiederholtasteEinrichten(QObject *eltern);

// Colours of the files (0x00BBGGRR) and of Qt.
QRgb AlsQRgb(Farbwert f);
Farbwert AlsFarbwert(QRgb f);
// A colour button shows its colour as a swatch.
void FarbknopfZeigen(QPushButton *knopf, Farbwert f);
// Asks the colour dialog; true and farbe changed when one was chosen.
bool FarbeWaehlen(Farbwahl &wahl, Farbwert &farbe, const QString &titel);

} // namespace kalumo

#pragma once
// The symbol fonts of documents and stamp settings made on Windows
// ("Wingdings", "Webdings", "Symbol"): where the system lacks such a font,
// each of its characters is drawn as the Unicode symbol it stands for, in
// "DejaVu Sans" (the system's font fallback covers symbols DejaVu Sans does
// not have). A stamp setting or caption keeps its stored character and font
// name, so the same file shows the real font where it is installed.

#include <QChar>
#include <QFont>
#include <QString>

#include <vector>

namespace kalumo {

enum class Symbolschrift { Keine, Wingdings, Webdings, Symbol };

// The font the stand-ins are drawn with.
inline constexpr char kSymbolErsatzschrift[] = "DejaVu Sans";
// Character codes a symbol font has (the stamp dialog offers 1 … 255).
inline constexpr int kZeichenCodeMin = 1;
inline constexpr int kZeichenCodeMax = 255;

// Which symbol font a font name names (case does not matter).
Symbolschrift SymbolschriftVon(const QString &schriftart);
// The Unicode symbol of a symbol font's character code; for a code without
// a symbol (and for Symbolschrift::Keine) the code's own character.
QString SymbolZeichen(Symbolschrift schrift, int code);

// Whether the system has a font family of this name.
bool SchriftVorhanden(const QString &schriftart);
// Whether text in this font is drawn with the stand-ins: a symbol font the
// system lacks.
bool SymbolschriftErsetzen(const QString &schriftart);

// A stored character as a byte of the Windows code page (0 … 255; the
// byte '?' stands for a character the code page lacks) and back.
int ZeichenCode(QChar zeichen);
QChar ZeichenAusCode(int code);

// One character as it is drawn: the text and the font (pixel height given).
struct Zeichendarstellung
{
    QString Text;
    QFont Schrift;
};
Zeichendarstellung ZeichenDarstellen(QChar zeichen, const QString &schriftart, int pixel);

// Whether the character is drawn with a glyph of its own in the font it is
// drawn with (the stand-in of a symbol font the system lacks, else the font
// itself with the system's fallback fonts), not as the empty box of a
// missing glyph. Control characters and blanks draw nothing and count as
// not drawable.
bool ZeichenDarstellbar(QChar zeichen, const QString &schriftart);
// The codes kZeichenCodeMin … kZeichenCodeMax that are drawable in the font.
std::vector<int> DarstellbareZeichencodes(const QString &schriftart);

// A caption in a symbol font the system lacks: each character becomes its
// symbol (line breaks stay). Other fonts: the text unchanged.
QString SymboltextUmsetzen(const QString &text, const QString &schriftart);

} // namespace kalumo

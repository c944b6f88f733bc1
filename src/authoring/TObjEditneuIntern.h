#pragma once
// What the files of the object editor (TObjEditneuForm*.cpp) share: the
// layer list, the kinds with pictures, the colour conversion of the colour
// buttons and the limits of the text field.

#include "authoring/Editorfelder.h"
#include "authoring/Objektarten.h"
#include "document/DokumentModell.h"

#include <QColor>
#include <QString>

#include <array>

namespace kalumo::objedit {

// The layer list in the editor's order, with the stored values.
constexpr std::array<int, 4> kEbenen{ebeneBasisbild, ebeneLayout, ebeneTexteUndBilder, ebeneInfopunkte};

inline bool IstBildArt(int art)
{
    return art == artAbfrageBild || art == artFixesBild || art == artBildLink;
}

inline QColor AlsFarbe(Farbwert f)
{
    return QColor(int(f & 0xFF), int((f >> 8) & 0xFF), int((f >> 16) & 0xFF));
}

inline Farbwert AusFarbe(QRgb c)
{
    return Farbwert(qRed(c)) | (Farbwert(qGreen(c)) << 8) | (Farbwert(qBlue(c)) << 16);
}

// Marks the window's own pushes while they run.
struct Eigen
{
    explicit Eigen(int &z) : m_z(z) { ++m_z; }
    ~Eigen() { --m_z; }
    int &m_z;
};

constexpr qint64 kTextdateiHoechstens = 1 << 20; // a text file read into the field
constexpr int kTextHoechstens = kObjekttextHoechstens;

} // namespace kalumo::objedit

class QPlainTextEdit;

namespace kalumo {
class Meldungen;
namespace objedit {

// Puts text into the memo; a longer text than the object keeps is cut, and
// the author is told so.
void TextEinsetzen(QPlainTextEdit *memo, const QString &text, Meldungen *meldungen);

} // namespace objedit
} // namespace kalumo

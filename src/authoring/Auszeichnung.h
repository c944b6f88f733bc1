#pragma once
// The markup buttons of the editors ("Fett <b>...</b>", "Kursiv <i>...</i>",
// "Unterstr. <u>...</u>", and the gap marks of the cloze editor): the
// selection is trimmed of blanks before the marks are set, and a closing
// punctuation mark stays outside, so that " Wort. " becomes
// " <b>Wort</b>. ".

#include <QString>

namespace kalumo {

enum class Auszeichnung { Fett, Kursiv, Unterstrichen };

// The text that replaces the selection auswahl: one blank before the
// opening mark if the selection began with blanks, one after the rest if it
// ended with blanks; a last character of ! , . : ; ? goes behind the
// closing mark.
QString Auszeichnen(const QString &auswahl, const QString &oeffnen, const QString &schliessen);
QString Auszeichnen(const QString &auswahl, Auszeichnung art);

} // namespace kalumo

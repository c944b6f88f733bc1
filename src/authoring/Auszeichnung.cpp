/*
 * Wraps an editor selection in an opening and a closing mark, trimming its blanks first and
 * keeping one trailing punctuation mark outside. The overload that takes an Auszeichnung picks the
 * HTML tag pair and hands it to the string overload.
 */
#include "authoring/Auszeichnung.h"

namespace kalumo {

namespace {

// blanks as the editors trim them: every control character and the space
bool leer(QChar c)
{
    // Any code unit up to U+0020 counts, so a tab or line break at an edge also becomes a single
    // space in the result.
    return c.unicode() <= ' ';
}

} // namespace

QString Auszeichnen(const QString &auswahl, const QString &oeffnen, const QString &schliessen)
{
    // When the selection is only blanks, both flags are true and the core is empty, so "\t\n" with
    // <b> gives " <b></b> ".
    const bool vorne = !auswahl.isEmpty() && leer(auswahl.front());
    const bool hinten = !auswahl.isEmpty() && leer(auswahl.back());
    qsizetype anfang = 0, ende = auswahl.size();
    while (anfang < ende && leer(auswahl[anfang]))
        ++anfang;
    while (ende > anfang && leer(auswahl[ende - 1]))
        --ende;
    QString kern = auswahl.mid(anfang, ende - anfang);
    QString satzzeichen;
    // Only one mark moves out: "\tja?" gives " <i>ja</i>?", and "ja?!" gives "<i>ja?</i>!".
    if (!kern.isEmpty() && QStringLiteral("!,.:;?").contains(kern.back())) {
        satzzeichen = kern.back();
        kern.chop(1);
    }
    return (vorne ? QStringLiteral(" ") : QString()) + oeffnen + kern + schliessen + satzzeichen
           + (hinten ? QStringLiteral(" ") : QString());
}

QString Auszeichnen(const QString &auswahl, Auszeichnung art)
{
    switch (art) {
    case Auszeichnung::Fett: return Auszeichnen(auswahl, QStringLiteral("<b>"), QStringLiteral("</b>"));
    case Auszeichnung::Kursiv: return Auszeichnen(auswahl, QStringLiteral("<i>"), QStringLiteral("</i>"));
    case Auszeichnung::Unterstrichen: return Auszeichnen(auswahl, QStringLiteral("<u>"), QStringLiteral("</u>"));
    }
    // Reached only by a value outside the three enumerators, which returns the selection
    // unchanged.
    return auswahl;
}

} // namespace kalumo

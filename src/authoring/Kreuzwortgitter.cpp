/*
 * Implements the crossword editor's grid operations on KreuzGitter indexed [x][y]: classifying and
 * colouring cells, shifting the content by one cell, clearing, clue numbers, the grid's key
 * handling, and copying the editor's values from and to the header. The asking variants put a
 * Yes/No question through Meldungen with No as the default, and change the data only when the
 * answer is Ja. KreuzGitterVerschiebenFragen asks only when KreuzKanteBelegt finds content on the
 * edge that the move would drop.
 */
#include "authoring/Kreuzwortgitter.h"

#include <Qt>

namespace kalumo {

const char16_t *const kKreuzVerschiebenFrage =
    u"Beim Verschieben würden Eintragungen im Kreuzwortgitter verloren gehen. Dennoch verschieben?";
const char16_t *const kKreuzGitterLoeschenFrage = u"Wirklich alle Eintragungen im Kreuzwortgitter löschen?";
const char16_t *const kKreuzTexteLoeschenFrage =
    u"Wirklich alle Beschreibungstexte (waagerecht und senkrecht) löschen?";

namespace {
constexpr int kLetzte = kKreuzGroesse - 1;
}

KreuzZellart KreuzZellartVon(const QString &text)
{
    if (text.isEmpty())
        return kzLeer;
    // A text beginning with "#" is a marker whatever follows it; any other non-empty text counts
    // as a letter.
    return text.startsWith(QLatin1Char('#')) ? kzMarke : kzBuchstabe;
}

QColor KreuzZellfarbe(KreuzZellart art)
{
    switch (art) {
    case kzMarke:
        return QColor(255, 192, 192);
    case kzBuchstabe:
        return QColor(236, 244, 255);
    case kzLeer:
        break;
    }
    // An empty cell returns an invalid QColor, so the grid keeps its plain background.
    return QColor();
}

bool KreuzKanteBelegt(const KreuzGitterTyp &g, KreuzRichtung richtung)
{
    for (int i = 0; i < kKreuzGroesse; ++i) {
        const QString *zelle = nullptr;
        switch (richtung) {
        // krOben checks row y 0 and krUnten the last row; krLinks checks column x 0 and krRechts
        // the last column. These are the edges that KreuzGitterVerschieben drops.
        case krOben: zelle = &g[size_t(i)][0]; break;
        case krUnten: zelle = &g[size_t(i)][kLetzte]; break;
        case krLinks: zelle = &g[0][size_t(i)]; break;
        case krRechts: zelle = &g[kLetzte][size_t(i)]; break;
        }
        if (!zelle->isEmpty())
            return true;
    }
    return false;
}

void KreuzGitterVerschieben(KreuzGitterTyp &g, KreuzRichtung richtung)
{
    const int dx = richtung == krLinks ? -1 : richtung == krRechts ? 1 : 0;
    const int dy = richtung == krOben ? -1 : richtung == krUnten ? 1 : 0;
    // The result is built in a fresh empty grid, so no cell is overwritten before it is copied,
    // and the freed edge stays empty.
    KreuzGitterTyp neu{};
    for (int x = 0; x < kKreuzGroesse; ++x)
        for (int y = 0; y < kKreuzGroesse; ++y) {
            const int qx = x - dx, qy = y - dy; // the neighbour on the opposite side
            // Moving right (dx 1) fills x from x-1, so column 0 has no source and stays empty,
            // while the last column's content is dropped.
            if (qx >= 0 && qx < kKreuzGroesse && qy >= 0 && qy < kKreuzGroesse)
                neu[size_t(x)][size_t(y)] = g[size_t(qx)][size_t(qy)];
        }
    g = std::move(neu);
}

bool KreuzGitterVerschiebenFragen(KreuzGitterTyp &g, KreuzRichtung richtung, Meldungen &meldungen)
{
    // When the edge is empty, the grid moves without asking.
    if (KreuzKanteBelegt(g, richtung)
        && meldungen.Frage(QString::fromUtf16(kKreuzVerschiebenFrage), FrageKnoepfe::JaNeinVorgabeNein) != Antwort::Ja)
        return false;
    KreuzGitterVerschieben(g, richtung);
    return true;
}

bool KreuzGitterLoeschenFragen(KreuzGitterTyp &g, Meldungen &meldungen)
{
    if (meldungen.Frage(QString::fromUtf16(kKreuzGitterLoeschenFrage), FrageKnoepfe::JaNeinVorgabeNein) != Antwort::Ja)
        return false;
    // Assigning a value-initialised grid empties all of its cells.
    g = KreuzGitterTyp{};
    return true;
}

bool KreuzTexteLoeschenFragen(std::array<QString, kKreuzGroesse> &waagerecht,
                              std::array<QString, kKreuzGroesse> &senkrecht, Meldungen &meldungen)
{
    if (meldungen.Frage(QString::fromUtf16(kKreuzTexteLoeschenFrage), FrageKnoepfe::JaNeinVorgabeNein) != Antwort::Ja)
        return false;
    waagerecht = {};
    senkrecht = {};
    return true;
}

QString KreuzNummer(bool waagerecht, int zeile)
{
    // The row is 0-based and the label 1-based: (true, 0) gives "#W1", and (false, 4) gives "#S5".
    return (waagerecht ? QStringLiteral("#W") : QStringLiteral("#S")) + QString::number(zeile + 1);
}

KreuzTastenwirkung KreuzTaste(int taste, int spalte)
{
    KreuzTastenwirkung w;
    w.Spalte = spalte;
    switch (taste) {
    case Qt::Key_Left:
        w.Verbraucht = true;
        // At the left edge the column stays the same, but the key is still consumed.
        if (spalte > 0)
            w.Spalte = spalte - 1;
        break;
    case Qt::Key_Right:
        w.Verbraucht = true;
        if (spalte < kLetzte)
            w.Spalte = spalte + 1;
        break;
    case Qt::Key_Delete:
        w.Verbraucht = true;
        w.Leeren = true;
        break;
    // Other keys leave Verbraucht false, so the cell handles them itself.
    default:
        break;
    }
    return w;
}

QString KreuzFarbenName(KreuzFarbe farbe)
{
    switch (farbe) {
    case kfKaestchen: return QStringLiteral("Kästchenhtgd.");
    case kfRand: return QStringLiteral("Kästchenrand:");
    case kfMarke: return QStringLiteral("Startmarkierung:");
    case kfSchrift: return QStringLiteral("Kästchenschrift:");
    case kfTitel: return QStringLiteral("Titel Waag./Senk.");
    case kfBeschreibung: return QStringLiteral("Beschreibung:");
    }
    return {};
}

KreuzEditorDaten KreuzEditorDaten::AusKopf(const HeaderDataTyp &kopf)
{
    KreuzEditorDaten d;
    d.Gitter = kopf.KreuzGitter;
    d.Waagerecht = kopf.KreuzTexteWaagerecht;
    d.Senkrecht = kopf.KreuzTexteSenkrecht;
    d.Farben = kopf.KreuzFarben;
    d.Raender = kopf.EinrueckRand;
    return d;
}

void KreuzEditorDaten::InKopf(HeaderDataTyp &kopf) const
{
    kopf.KreuzGitter = Gitter;
    kopf.KreuzTexteWaagerecht = Waagerecht;
    kopf.KreuzTexteSenkrecht = Senkrecht;
    kopf.KreuzFarben = Farben;
    kopf.EinrueckRand = Raender;
}

} // namespace kalumo

/*
 * Paints the exercise panel with `QPainter` in layers: optionally the learning-view image at the
 * origin, then the background (separator bar, instruction, key hint, feedback or statistics), then
 * the visible elements in stacking order, the selection frame and the focus frame.
 * `ElementZeichnen` dispatches on `ElementArt`. Most element kinds have a normal look and a
 * readable large-type look (`gross`) with a white face and a strong black frame. `ElementBild`
 * renders one element at the origin onto a transparent image, and `UebungsBild` renders the whole
 * panel onto white. `UebungZeichnen` saves and restores the painter around its work, so the
 * caller's pen and clip survive.
 */
#include "exercise/Uebungszeichnung.h"

#include "exercise/Uebung.h"
#include "learnview/Zeichenhilfen.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace kalumo {

namespace {

constexpr int kBalken = 3;          // the bar right of the view
constexpr int kTextAbstand = 5;     // instruction text: pixels right of the bar
constexpr int kInnenrand = 2;       // cards: inner margin left and right
constexpr int kTickZeichen = 0xFC;  // Wingdings: tick
// The pen width of a cross-matching word marker and the gap it keeps around the word.
constexpr int kWortrahmen = 3;
// Pixels between the instruction's last line and the key hint.
constexpr int kTastenAbstand = 4;
constexpr int kFokusBreite = 2;     // the keyboard focus: a solid frame this wide   // the key line: pixels under the instruction      // cross matching: the marker's frame around the word

// The largest pixel height (down to the minimum) at which text fits the
// rectangle, word-wrapped.
QFont Passend(const QString &text, const QRect &r, int hoehe, int minimum, bool fett)
{
    // Tries sizes from `hoehe` downward and stops at the first that fits. If none fits, the loop
    // ends with `minimum` set, so the text may overflow but is never smaller. With `hoehe` below
    // `minimum` the loop never runs and `f` stays as `Schrift` made it.
    QFont f = Schrift(QStringLiteral("Arial"), hoehe, fett ? 1 : 0);
    for (int h = hoehe; h >= minimum; --h) {
        f.setPixelSize(h);
        const QRect noetig = QFontMetrics(f).boundingRect(r, Qt::AlignCenter | Qt::TextWordWrap, text);
        if (noetig.width() <= r.width() && noetig.height() <= r.height())
            break;
    }
    return f;
}

// A raised face with a black border: light edge top-left, dark bottom-right.
void Flaeche(QPainter &p, const QRect &r, const QColor &farbe)
{
    p.fillRect(r, farbe);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // A 1-pixel pen draws one pixel past a rectangle's right and bottom edges, so the -1 keeps the
    // border inside `r`.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // The bevel lines run one pixel inside the black border: light top and left, dark bottom and
    // right.
    const QRect innen = r.adjusted(1, 1, -2, -2);
    p.setPen(farbe.lighter(130));
    p.drawLine(innen.topLeft(), innen.topRight());
    p.drawLine(innen.topLeft(), innen.bottomLeft());
    p.setPen(farbe.darker(140));
    p.drawLine(innen.bottomLeft(), innen.bottomRight());
    p.drawLine(innen.topRight(), innen.bottomRight());
}

int Gross(int hoehe, bool gross)
{
    // Percent scaling in integers, so the result is truncated.
    return gross ? hoehe * kGrossFaktorProzent / 100 : hoehe;
}

// The readable face: white, a strong black frame.
void KontrastFlaeche(QPainter &p, const QRect &r)
{
    p.fillRect(r, Qt::white);
    p.setPen(QPen(Qt::black, kGrossRahmen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // Inset by one pixel so that more of the wide pen stays inside `r`.
    p.drawRect(r.adjusted(1, 1, -1, -1));
}

void Karte(QPainter &p, const UebElement &e, const Dokument &dok, bool gross)
{
    if (gross)
        KontrastFlaeche(p, e.Rechteck);
    else
        Flaeche(p, e.Rechteck, e.Flaeche);
    // An out-of-range object index falls through to drawing the card's text.
    if (e.MitBild && e.Objekt >= 0 && e.Objekt < int(dok.Objekte.size())) {
        const QImage &quelle = dok.Objekte[size_t(e.Objekt)].Bild;
        // The image is scaled to keep its aspect ratio within the face minus the border, then
        // centred with a 1-pixel shift.
        const QSize platz = e.Rechteck.size() - QSize(2, 2);
        if (!quelle.isNull() && platz.width() > 0 && platz.height() > 0) {
            const QImage klein = quelle.scaled(platz, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            p.drawImage(e.Rechteck.center() - QPoint(klein.width() / 2, klein.height() / 2) + QPoint(1, 1), klein);
        }
        // An image card never draws text, even when its image is null or has no room.
        return;
    }
    // The text area lies inside the border plus `kInnenrand`; `Passend` shrinks the font until the
    // wrapped text fits there.
    const QRect text = e.Rechteck.adjusted(kInnenrand + 1, 1, -kInnenrand - 1, -1);
    p.setFont(Passend(e.Text, text, Gross(kKartenSchrifthoehe, gross), kKartenSchriftMinimum, true));
    p.setPen(gross ? QColor(Qt::black) : e.Textfarbe);
    p.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, e.Text);
}

void Ankreuzfeld(QPainter &p, const UebElement &e)
{
    const QRect r = e.Rechteck.adjusted(0, 0, -1, -1);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(r.adjusted(2, 2, -2, -2));
    if (!e.Angekreuzt())
        return;
    // The glyph is 4 pixels shorter than the box, but at least 1, so a tiny box still gets a valid
    // font size.
    p.setFont(WingdingsSchrift(std::max(1, e.Rechteck.height() - 4)));
    p.setPen(QColor(0, 0, 160));
    p.drawText(e.Rechteck, Qt::AlignCenter, WingdingsZeichen(kTickZeichen));
}

void Eingabefeld(QPainter &p, const UebElement &e, bool fokus, bool gross)
{
    const QRect r = e.Rechteck.adjusted(0, 0, -1, -1);
    // the face: the field's colour, green or red once judged (also when
    // readable: the colour is the verdict), the frame strong when readable
    const QColor rahmen = fokus ? zeichnungsfarbe::Fokus : (gross ? QColor(Qt::black) : QColor(122, 122, 122));
    p.setPen(QPen(rahmen, gross ? kGrossRahmen : 1));
    p.setBrush(e.Flaeche);
    p.drawRect(r);
    QFont f = Schrift(QStringLiteral("Arial"), std::max(1, e.Schrifthoehe));
    if (gross)
        f.setBold(true);
    p.setFont(f);
    p.setPen(gross ? QColor(Qt::black) : e.Textfarbe);
    const QRect innen = e.Rechteck.adjusted(2, 0, -2, 0);
    // The clip keeps long text and the caret off the frame, and `restore` removes the clip before
    // the next element is drawn.
    p.save();
    p.setClipRect(innen);
    p.drawText(innen, Qt::AlignLeft | Qt::AlignVCenter, e.Text);
    if (fokus && !e.Hinweis) {
        // the caret stands after the text
        const QFontMetrics fm(f);
        // The caret sits one pixel after the text's advance width; past the field's end it is
        // clipped away.
        const int x = innen.left() + fm.horizontalAdvance(e.Text) + 1;
        const int h = fm.height();
        const int y = innen.center().y() - h / 2;
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(x, y, x, y + h - 1);
    }
    p.restore();
}

void Weiterknopf(QPainter &p, const UebElement &e, bool gross)
{
    if (gross)
        KontrastFlaeche(p, e.Rechteck);
    else
        Flaeche(p, e.Rechteck, QColor(240, 240, 240));
    // The font is fitted to the inset rectangle, but the caption is drawn centred in the full
    // rectangle without wrapping.
    p.setFont(Passend(e.Text, e.Rechteck.adjusted(2, 1, -2, -1), Gross(kKartenSchrifthoehe, gross),
                      kKartenSchriftMinimum, true));
    p.setPen(Qt::black);
    p.drawText(e.Rechteck, Qt::AlignCenter, e.Text);
}

void Kreuzflaeche(QPainter &p, const UebElement &e, const QRect &wort)
{
    // the hit area is transparent; only the marked one shows itself: a frame
    // around its word and the marked square beside it, never over the word
    if (e.Text.isEmpty())
        return;
    p.save();
    // The clip region is the square minus the word grown by `kWortrahmen`, so the square can never
    // paint over the word.
    QRegion frei(e.Rechteck);
    const QRect umWort = wort.adjusted(-kWortrahmen, -kWortrahmen, kWortrahmen, kWortrahmen);
    if (!wort.isEmpty())
        frei -= QRegion(umWort);
    p.setClipRegion(frei);
    Flaeche(p, e.Rechteck, e.Flaeche);
    p.setFont(Schrift(QStringLiteral("Arial"), kKartenSchrifthoehe, 1));
    p.setPen(e.Textfarbe);
    p.drawText(e.Rechteck, Qt::AlignCenter, e.Text);
    p.restore();
    if (!wort.isEmpty()) {
        p.setPen(QPen(e.Flaeche, kWortrahmen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        // Insets the rectangle by half the pen width (plus 1 pixel on the right and bottom), so
        // the `kWortrahmen`-wide stroke stays within `umWort`.
        const int halb = kWortrahmen / 2;
        p.drawRect(umWort.adjusted(halb, halb, -halb - 1, -halb - 1));
    }
}

void Hintergrund(QPainter &p, const Uebung &u)
{
    const bool gross = u.Optionen.GrosseSchrift;
    const QSize g = u.PanelGroesse();
    const int b = u.Daten().BildBreite;
    // The bar spans the full panel height at x = `BildBreite`; the text column starts `kBalken +
    // kTextAbstand` pixels to its right and keeps a bar's width free at the right edge.
    p.fillRect(QRect(b, 0, kBalken, g.height()), elementfarbe::Trennbalken);
    const int links = b + kBalken + kTextAbstand;
    const int breite = std::max(0, g.width() - links - kBalken);
    p.setFont(Schrift(QStringLiteral("Arial"), Gross(kAnweisungSchrifthoehe, gross), gross ? 1 : 0));
    p.setPen(Qt::black);
    QRect anweisung;
    // The instruction wraps inside a box that ends above `kRueckmeldungOben`, and its actual
    // bounding box goes into `anweisung` to place the key hint.
    p.drawText(QRect(links, 4, breite, kRueckmeldungOben - 8), Qt::TextWordWrap, u.Anweisung(), &anweisung);
    // the keys, in smaller grey type under the instruction
    const QString tasten = u.Tastenhinweis();
    if (!tasten.isEmpty()) {
        // With no instruction, `anweisung` is not used and the key hint starts at the top margin
        // of 4.
        const int oben = (u.Anweisung().isEmpty() ? 4 : anweisung.bottom() + 1) + kTastenAbstand;
        p.setFont(Schrift(QStringLiteral("Arial"), Gross(kTastenSchrifthoehe, gross)));
        p.setPen(gross ? QColor(Qt::black) : zeichnungsfarbe::Tastenhinweis);
        p.drawText(QRect(links, oben, breite, std::max(0, g.height() - oben)), Qt::TextWordWrap, tasten);
    }

    const RueckmeldungsAnzeige &r = u.Rueckmeldung();
    const QRect feld(links, kRueckmeldungOben, breite, 90);
    // The statistics take precedence over the feedback text; they are drawn without the large-type
    // scaling.
    if (r.StatistikSichtbar) {
        p.setFont(Schrift(QStringLiteral("Arial"), kAnweisungSchrifthoehe, 1));
        p.setPen(Qt::black);
        // The line step is the font height plus 2. The title uses baseline 1 and the three counts
        // use baselines 2 to 4, because `drawText` with a point places the baseline there.
        const int zeile = QFontMetrics(p.font()).height() + 2;
        p.drawText(feld.topLeft() + QPoint(0, zeile), r.StatistikTitel);
        const QString texte[] = {u.Texte.MCRichtig, u.Texte.MCFalsch, u.Texte.MCFehlend};
        const int werte[] = {r.Richtig, r.Falsch, r.Fehlend};
        for (int i = 0; i < 3; ++i)
            p.drawText(feld.topLeft() + QPoint(0, zeile * (i + 2)), texte[i] + QLatin1Char(' ') + QString::number(werte[i]));
    } else if (!r.Text.isEmpty()) {
        // Feedback text is drawn bold at twice the instruction height, in the colour the feedback
        // carries.
        p.setFont(Schrift(QStringLiteral("Arial"), 2 * kAnweisungSchrifthoehe, 1));
        p.setPen(r.Farbe);
        p.drawText(feld, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, r.Text);
    }
}

} // namespace

void ElementZeichnen(QPainter &p, const UebElement &e, const Dokument &dok, bool fokus, const QRect &wort, bool gross)
{
    // `wort` matters only to `Kreuzflaeche` and `fokus` only to input fields; `UebungZeichnen`
    // draws the focus frame for the other kinds.
    switch (e.Art) {
    case ElementArt::Karte: Karte(p, e, dok, gross); break;
    case ElementArt::Ankreuzfeld: Ankreuzfeld(p, e); break;
    case ElementArt::Eingabefeld: Eingabefeld(p, e, fokus, gross); break;
    case ElementArt::Weiter: Weiterknopf(p, e, gross); break;
    case ElementArt::Kreuzflaeche: Kreuzflaeche(p, e, wort); break;
    }
}

// `teile` is a bitmask of `zeichAnsicht`, `zeichHintergrund` and `zeichElemente`; the element
// whose `Kennung` equals `ohne` is left out.
void UebungZeichnen(QPainter &p, const Uebung &u, const Dokument &dok, const QImage &ansicht, unsigned teile, int ohne)
{
    p.save();
    if (teile & zeichAnsicht)
        p.drawImage(0, 0, ansicht);
    if (teile & zeichHintergrund)
        Hintergrund(p, u);
    if (teile & zeichElemente) {
        // drawn in stacking order: a card being dragged lies on top
        std::vector<const UebElement *> reihe;
        for (const UebElement &e : u.Elemente())
            if (e.Sichtbar && e.Kennung != ohne)
                reihe.push_back(&e);
        // `stable_sort` keeps list order among equal `Stapel` values, and a higher `Stapel` is
        // drawn later, so it lies on top.
        std::stable_sort(reihe.begin(), reihe.end(),
                         [](const UebElement *a, const UebElement *b) { return a->Stapel < b->Stapel; });
        for (const UebElement *e : reihe)
            ElementZeichnen(p, *e, dok, e->Kennung == u.Fokus(), u.KreuzWort(*e), u.Optionen.GrosseSchrift);
        // Drawn after the elements so that the selection frame stays visible over them.
        const QRect rahmen = u.Auswahlrahmen();
        if (!rahmen.isEmpty()) {
            p.setPen(QPen(zeichnungsfarbe::Auswahlrahmen, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(rahmen);
        }
        // Input fields show focus through their own frame and caret, so they are skipped here.
        if (const UebElement *f = u.Element(u.Fokus()); f && f->Sichtbar && f->Art != ElementArt::Eingabefeld) {
            // a cross-matching element shows the focus around its word
            const QRect wort = u.KreuzWort(*f);
            p.setPen(QPen(zeichnungsfarbe::Fokus, kFokusBreite));
            p.setBrush(Qt::NoBrush);
            // A cross-matching word gets 4 pixels of room first; then the frame moves outward (-2
            // / +1) so that it does not cover the element's edge.
            p.drawRect((wort.isEmpty() ? f->Rechteck : wort.adjusted(-4, -4, 4, 4)).adjusted(-2, -2, 1, 1));
        } else if (u.Fokus() < 0 && u.FokusObjekt() >= 0) {
            // a find-words spot
            const QRect r = u.ObjektRechteck(u.FokusObjekt());
            if (!r.isEmpty()) {
                p.setPen(QPen(zeichnungsfarbe::Fokus, kFokusBreite));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(-2, -2, 1, 1));
            }
        }
    }
    p.restore();
}

QImage ElementBild(const UebElement &e, const Dokument &dok)
{
    UebElement k = e;
    // The copy is moved to the origin so that it draws into the image at (0, 0). The image is at
    // least 1x1, so an empty rectangle still gives a valid image.
    k.Rechteck.moveTo(0, 0);
    QImage bild(k.Rechteck.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    ElementZeichnen(p, k, dok, false);
    // Painting is ended before the image is returned.
    p.end();
    return bild;
}

QImage UebungsBild(const Uebung &u, const Dokument &dok, const QImage &ansicht)
{
    QImage bild(u.PanelGroesse(), QImage::Format_ARGB32_Premultiplied);
    // The white fill shows wherever the view image does not reach.
    bild.fill(Qt::white);
    QPainter p(&bild);
    UebungZeichnen(p, u, dok, ansicht);
    return bild;
}

} // namespace kalumo

// What RenderObject draws into a placed card: worksheet boxes and answers,
// the card content by kind, and the screen marks (points, covers, numbers,
// exercise marks).

#include "learnview/Symbolschriften.h"
#include "learnview/Objektarten.h"
#include "learnview/ObjektzeichnungIntern.h"
#include "learnview/Seitenlayouts.h"
#include "learnview/Zeichenhilfen.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kalumo::zeichnung {

namespace {

// Fill and frame colour of a covered field.
const QColor kDeckFarbe(202, 228, 255);
const QColor kDeckRand(70, 125, 187);

// TAusr 1 centres, 2 aligns right, any other value aligns left.
int Ausrichtung(int tausr)
{
    switch (tausr) {
    case 1: return Qt::AlignHCenter;
    case 2: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

double Einrueck(const HeaderDataTyp &kopf, int i)
{
    const double v = kopf.EinrueckRand[size_t(i)];
    // Margins are fractions of the page; NaN or infinite values count as 0 and the rest are
    // clamped to 0..0.45.
    return std::isfinite(v) ? std::clamp(v, 0.0, 0.45) : 0.0;
}

// The plain caption: one line per caption line with the style of the font;
// the text flow may take it over through the layout hook.
void Beschriftung(Lernansicht &lv, QPainter &p, const ObjDataTyp &o, const QRect &r, const QFont &schrift,
                  const QColor &farbe, int flags, int tausr)
{
    // When the layout hook draws the caption itself, nothing else is drawn.
    if (lv.Haken && lv.Haken->KartentextSetzen(p, o, r, schrift, farbe, tausr))
        return;
    p.setFont(schrift);
    p.setPen(farbe);
    // CR LF pairs become a single line break so they do not count as two.
    p.drawText(r, flags | Qt::TextDontClip | Qt::AlignTop, QString(o.Cap).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void TextEinpassen(QPainter &p, const Karte &k, const ObjDataTyp &o, QRect r, int ausrichtung, int vertikal,
                   int maxHoehe)
{
    QString text = o.Cap;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QFont schrift = k.Schrift;
    // The text is mapped together with the font, since the symbols change with the replacement
    // font.
    if (SymbolschriftErsetzen(schrift.family())) {
        // a caption in a symbol font this system lacks shows its symbols
        text = SymboltextUmsetzen(text, schrift.family());
        schrift.setFamily(QString::fromLatin1(kSymbolErsatzschrift));
    }
    // At least 1 pixel of height, so FitText always gets a positive limit.
    FitText(&p, text, true, ausrichtung, vertikal, std::max(1, maxHoehe), r, schrift, k.Textfarbe);
}

void Symbol(QPainter &p, int codepunkt, QPoint mitte, const QColor &farbe)
{
    // 32 pt at 96 dpi
    const QFont f = WingdingsSchrift(43);
    p.setFont(f);
    p.setPen(farbe);
    // An 80-by-80 box centred on mitte, not clipped, so the symbol may stand out of the card.
    p.drawText(QRect(mitte.x() - 40, mitte.y() - 40, 80, 80), Qt::AlignCenter | Qt::TextDontClip,
               WingdingsZeichen(codepunkt));
}

} // namespace

// Lowers the pixel height one step at a time until a line fits the card; a start below 1 gives 1,
// and 1 is returned even when it is still too tall.
int FragezeichenHoehe(const QString &schrift, int start, int stil, int kartenhoehe)
{
    int h = std::max(1, start);
    // one pixel at a time, never below 1
    while (h > 1 && QFontMetrics(Schrift(schrift, h, stil)).height() > kartenhoehe)
        --h;
    return h;
}

void Kasten(QPainter &p, const Karte &k, const ObjDataTyp &o, int kastengroesse)
{
    // The box size is a percentage of the normal width, held to 30..200.
    const int groesse = std::clamp(kastengroesse, 30, 200);
    QRect r = k.Rechteck;
    // e is half of the extra width: Cw 200 at 150 percent gives e = 50.
    const int e = Runden(k.Cw * (groesse - 100) / 100.0 * 0.5);
    // KAusrAkt 1 grows the box only to the right, 3 only to the left, any other value both ways.
    if (o.KAusrAkt == 1)
        r.setRight(r.right() + 2 * e);
    else if (o.KAusrAkt == 3)
        r.setLeft(r.left() - 2 * e);
    else
        r.adjust(-e, 0, e, 0);
    // Padding of 1 percent of the card width at the sides and 10 percent of Ch above and below.
    const int dx = Runden(k.W * 0.01), dy = Runden(k.Ch * 0.1);
    r.adjust(-dx, -dy, dx, dy);
    const int rx = Runden(k.W * 0.005), ry = Runden(k.H * 0.005);
    // Kept inside the card minus a 0.5 percent margin; nothing is drawn when no area remains.
    r &= QRect(rx, ry, k.W - 2 * rx, k.H - 2 * ry);
    if (r.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // A double black frame on white: the outer line at the edge, the inner one a pixel inside.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(1, 1, -2, -2));
    p.restore();
}

void Antworttext(Lernansicht &lv, QPainter &p, const Karte &k, const ObjDataTyp &o, const QImage &bild)
{
    // Picture answers show the picture scaled to the card; a text answer without a picture draws
    // its caption.
    if ((k.Typ == objAbfrageBild || k.Typ == objTabelleAbfrageBild) && !bild.isNull()) {
        p.drawImage(k.Rechteck, bild);
        return;
    }
    const QFont f = Schrift(lv.Schriftart, BeschriftungsHoehe(o.Fsize, k.S), k.Stil);
    QRect r = k.Rechteck;
    // Kept at least a pixel wide so drawText has an area.
    if (r.width() < 1)
        r.setWidth(1);
    p.setFont(f);
    p.setPen(QColor(255, 0, 0));
    p.drawText(r, Ausrichtung(o.TAusr) | Qt::AlignTop | Qt::TextDontClip,
               QString(o.Cap).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void Inhalt(Lernansicht &lv, QPainter &p, const Karte &k, int index, const QImage &bild)
{
    const Dokument &dok = lv.Dok();
    const ObjDataTyp &o = dok.Objekte[size_t(index)];
    const HeaderDataTyp &kopf = dok.Kopf;
    const int typ = k.Typ;
    // Picture cards draw only the picture: scaled with the cover's opacity when BildDirekt,
    // otherwise at its own size.
    if (k.MitBild) {
        if (bild.isNull())
            return;
        if (k.BildDirekt) {
            p.save();
            p.setOpacity(Alpha(k.BildDeck) / 255.0);
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(QRect(k.Rechteck.topLeft(), QSize(k.BildBreite, k.Ch)), bild);
            p.restore();
        } else {
            p.drawImage(k.Rechteck.topLeft(), bild);
        }
        return;
    }
    // Cards shown as a point have no content here; Markierungen draws the point.
    if (k.AlsPunkt)
        return;
    // rand is the share of the page height left after margins 1 and 3; margin 2 sets the right
    // edge.
    const double rand = 1.0 - Einrueck(kopf, 1) - Einrueck(kopf, 3);
    const int rechts = Runden((1.0 - Einrueck(kopf, 2)) * k.W);
    // At least a pixel wide, even when the right margin lies left of the card.
    QRect bisRand(k.Rechteck.topLeft(), QPoint(std::max(rechts, k.Rechteck.left() + 1), k.Rechteck.bottom()));
    switch (typ) {
    case objFrageText:
        // With no margins and H 640 the question text may be 640 × 0.2 / 0.64 = 200 pixels high.
        TextEinpassen(p, k, o, bisRand, 1, 0, Runden(rand * k.H * 0.2 / 0.64));
        return;
    case objFrageAntwort:
        TextEinpassen(p, k, o, k.Rechteck, 0, 0, Runden(rand * k.H * 0.135 / 0.64));
        return;
    case objMCFragetext:
        TextEinpassen(p, k, o, bisRand, 0, 2, Runden(rand * k.H * 0.08 / 0.915));
        return;
    case objMCAntwort: {
        // the answer text starts at the card's left edge, beside its answer
        // box, and stays centred on the box's height when it wraps
        const int n = index > 0 ? std::clamp(dok.Objekte[size_t(index - 1)].AntwortAnz, 0, kMaxAntworten) : 0;
        // More answers leave less height each: 4 answers at S 1 give (2.8 − 0.6) × 28 = 61.6,
        // rounded to 62.
        TextEinpassen(p, k, o, bisRand, 0, 2, Runden((n * -0.15 + 2.8) * 28 * k.S));
        return;
    }
    case objClusterText: case objClusterAbfrageText: case objKreuzText: case objKreuzAbfrageText:
        // Crossword elements show text only once they have been generated.
        if (IstKreuzElement(typ) && !o.Generiert)
            return;
        TextEinpassen(p, k, o, k.Rechteck, o.TAusr, 2, k.Rechteck.height());
        return;
    case objTabelleAbfrageText:
        TextEinpassen(p, k, o, k.Rechteck, o.TAusr, 0, k.Rechteck.height());
        return;
    default:
        break;
    }
    // A background fill for a cover of 1 or more; gaps have none.
    if (k.HDeck >= 1 && typ != objAbfrageLuecke && !k.Rechteck.isEmpty())
        p.fillRect(k.Rechteck, Farbe(o.HFarbe, k.HDeck));
    if (k.Text.isEmpty())
        return;
    if (IstWortsucheElement(typ) && dok.Kopf.DokTyp == dokWoerterFinden && dok.Kopf.TextSchriftHoehe != 0) {
        // a word to find stands in the running text as the text flow set it:
        // its type, its baseline, its advance (the flow's card point lies
        // a small gap below the line's height, in the middle of the word)
        QFont f = k.Schrift;
        f.setPixelSize(std::clamp(std::abs(dok.Kopf.TextSchriftHoehe), 1, 2000));
        f.setKerning(false);
        const QFontMetrics fm(f);
        const QFontMetricsF fmf(f);
        // Summed character by character without kerning, to match the advance the text flow used.
        double breite = 0;
        for (const QChar c : k.Text)
            breite += fmf.horizontalAdvance(c);
        // The card point lies a small gap below the line, so the baseline is moved up by that gap
        // and the descent.
        const double grundlinie = o.Ky * k.H - 4.0 * k.H / 1100.0 - (fm.height() - fm.ascent());
        p.setFont(f);
        p.setPen(k.Textfarbe);
        // Centred horizontally on the card point Kx.
        p.drawText(QPointF(o.Kx * k.W - breite / 2.0, grundlinie), k.Text);
        return;
    }
    // A gap's caption is centred at the card's vertical offset.
    if (typ == objAbfrageLuecke) {
        Beschriftung(lv, p, o, k.Rechteck.translated(0, k.Oy), k.Schrift, k.Textfarbe, Qt::AlignHCenter, 1);
        return;
    }
    // the text block sits at the inner offset; TAusr aligns its lines
    const QRect block(k.Rechteck.left() + k.Ox, k.Rechteck.top() + k.Oy, std::max(1, k.TextBreite),
                      std::max(1, k.Rechteck.height() - 2 * k.Oy));
    Beschriftung(lv, p, o, block, k.Schrift, k.Textfarbe, k.TextFlags | Ausrichtung(o.TAusr), o.TAusr);
}

void Markierungen(Lernansicht &lv, QPainter &p, const Karte &k, int index, bool fest)
{
    const Dokument &dok = lv.Dok();
    const ObjDataTyp &o = dok.Objekte[size_t(index)];
    const HeaderDataTyp &kopf = dok.Kopf;
    const int typ = k.Typ;
    const QRect &r = k.Rechteck;
    const double s = k.S;
    // The number circle is 30 pixels at scale 1.
    const int durchmesser = Runden(30 * s);

    // points
    const bool mcPunkt = typ == objMCInfopunkt || typ == objMCLink;
    // Choice points appear only for the current question.
    if (IstPunktTyp(typ) || (mcPunkt && k.AktFrage)) {
        PunktArt art;
        art.Fuellung = Farbe(o.HFarbe, k.HDeck);
        // During a run, points not used by the exercise turn grey while keeping the cover's alpha.
        if (lv.UebungLaeuft && !o.PunktInUebung && !mcPunkt)
            art.Fuellung = QColor(192, 192, 192, Farbe(0, k.HDeck).alpha());
        art.Umriss = Abgedunkelt(art.Fuellung);
        art.Zeile1 = o.PktCap;
        art.Zeile2 = o.PktCap2;
        // 12 pixels at scale 1 for one line, 10 when a second line follows.
        art.Schrift = Schrift(QStringLiteral("Arial"), Runden((o.PktCap2.isEmpty() ? 12 : 10) * s), 1);
        art.Textfarbe = Farbe(o.Farbe);
        DrawPoint(p, r, art);
    }

    // the answer line of an open gap
    if (typ == objAbfrageLuecke && (o.Abgedeckt != abgAbgedeckt || fest)) {
        // At least as wide as the number circle, 4 pixels above the bottom.
        const int breite = std::max(r.width(), durchmesser);
        const int y = r.top() + r.height() - 4;
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(r.left(), y, r.left() + breite - 1, y);
        p.restore();
    }

    const bool knopf = IstNavKnopf(typ);
    const bool abdeckbar = IstAbfragefeld(typ) || (IstFrageabfrage(typ) && k.AktFrage && !lv.UebungLaeuft);
    // Navigation buttons are covered only during a run; question fields only for the current
    // question outside a run.
    if ((!knopf || lv.UebungLaeuft) && o.Abgedeckt == abgAbgedeckt && !fest && abdeckbar && lv.Zeichenbar(o)) {
        // the blue cover
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(r, kDeckFarbe);
        p.setPen(QPen(kDeckRand, 1));
        p.setBrush(Qt::NoBrush);
        if (r.width() > 0)
            p.drawRect(QRect(r.left(), r.top(), r.width() - 1, std::max(0, r.height() - 1)));
        const bool luecke = (typ == objAbfrageLuecke && kopf.DokTyp == dokLueckentext)
                            || (IstWortsucheElement(typ) && kopf.DokTyp == dokWoerterFinden);
        if (r.height() >= 1) {
            // Starts at 22 pixels times scale; gaps in cloze and find-words pages add
            // GapFontOffset, clamped to ±200.
            const int start = Runden(22 * s) + (luecke ? std::clamp(lv.GapFontOffset, -200, 200) : 0);
            // Only the low four bits of Stil count for the font style.
            const int h = FragezeichenHoehe(QStringLiteral("Arial"), start, o.Stil & 15, r.height());
            p.setFont(Schrift(QStringLiteral("Arial"), h, o.Stil & 15));
            p.setPen(Qt::black);
            p.drawText(r, Qt::AlignCenter | Qt::TextDontClip, QStringLiteral("?"));
        }
        if (o.AnzeigeNummer >= 1 && durchmesser > 0) {
            const QRect kreis(r.left() + Runden((r.width() - durchmesser) / 2.0),
                              r.top() + Runden((r.height() - durchmesser) / 2.0), durchmesser, durchmesser);
            const QRect sichtbar = kreis & r;
            if (!sichtbar.isEmpty()) {
                // Clipped to the card so the circle cannot spill over it.
                p.setClipRect(r);
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setPen(QPen(kDeckRand, 1));
                p.setBrush(Qt::white);
                p.drawEllipse(QRectF(kreis).adjusted(0.5, 0.5, -0.5, -0.5));
                // The digit size follows the visible share of the circle: diameter 30, 15 visible,
                // scale 1 gives 10 pixels.
                const int hoehe = Runden(20 * s * sichtbar.height() / durchmesser);
                p.setFont(Schrift(QStringLiteral("Arial"), hoehe, 1));
                p.setPen(QColor(255, 0, 0));
                p.drawText(kreis, Qt::AlignCenter | Qt::TextDontClip, lv.NumberText(index));
            }
        }
        p.restore();
    } else if (!fest) {
        switch (o.Abgedeckt) {
        case abgGeloest:
            // A green symbol for a solved field, a red one for a failed try.
            Symbol(p, 0xFC, QPoint(r.left() + 17, r.top() + 22), QColor(0, 196, 0));
            break;
        case abgFehlversuch:
            Symbol(p, 0xFB, QPoint(r.left() + 17, r.top() + 20), QColor(220, 0, 0));
            break;
        case abgOhneRueckmeldung: {
            PunktArt art;
            art.Fuellung = Qt::white;
            art.Umriss = Qt::black;
            art.Zeile1 = QStringLiteral("X");
            art.Schrift = Schrift(QStringLiteral("Arial"), Runden(24 * s), 1);
            art.Textfarbe = QColor(128, 128, 128);
            DrawPoint(p, r, art);
            break;
        }
        case abgAusstehend: {
            const int dt = kopf.DokTyp;
            // Question-page layouts show no pending target marks during a run.
            if (SeitenlayoutVon(kopf).Fragenseiten && lv.UebungLaeuft)
                break;
            PunktArt art;
            art.Zielpunkt = true;
            art.Zielpunktgroesse = std::clamp(kopf.Zielpunktgroesse, 0, kZielpunktgroesseMax);
            art.Fuellung = QColor(236, 237, 232);
            art.Umriss = Qt::black;
            bool mitNummer = true;
            if (lv.UebungLaeuft && (dt == dokBildbeschriftung || dt == dokLueckentext || dt == dokKreuzwortraetsel)) {
                // In single-query mode other targets turn grey without a number; ordered mode
                // hides all numbers.
                if (lv.AbfrageEinzeln && index != lv.AktAbfrageObjekt) {
                    mitNummer = false;
                    art.Fuellung = QColor(208, 208, 208);
                    art.Umriss = QColor(176, 176, 176);
                } else if (lv.AbfrageGeordnet) {
                    mitNummer = false;
                }
            }
            double h = 20 * s;
            // During a run the number height follows Zielpunktgroesse as a percentage: scale 1 at
            // 50 gives 10 pixels.
            if (lv.UebungLaeuft)
                h = h * art.Zielpunktgroesse / 100.0;
            if (mitNummer) {
                art.Zeile1 = lv.NumberText(index);
                art.Schrift = Schrift(QStringLiteral("Arial"), Runden(h), 1);
                art.Textfarbe = QColor(255, 0, 0);
            }
            DrawPoint(p, r, art);
            break;
        }
        default:
            break;
        }
    }

    // navigation buttons of question pages
    if (knopf && !lv.UebungLaeuft) {
        static const char *const zeichen[] = {"<", ">", "|<", ">|", "?"};
        PunktArt art;
        art.Fuellung = Farbe(kopf.FragBtnHtgdCol);
        art.Umriss = Abgedunkelt(art.Fuellung);
        // The label table follows the button kinds from objNavZurueck onwards.
        art.Zeile1 = QString::fromLatin1(zeichen[typ - objNavZurueck]);
        art.Schrift = Schrift(QStringLiteral("Arial"), Runden(16 * s), 1);
        art.Textfarbe = Farbe(kopf.FragBtnTextCol);
        DrawPoint(p, r, art);
    }
}

} // namespace kalumo::zeichnung

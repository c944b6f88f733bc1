// The sheet from top to bottom: logo, header fields, title, task, answer
// bank, body and footer; the page bitmaps the bodies of picture pages start
// from.

#include "worksheet/Arbeitsblatt.h"

#include "exercise/Kreuzzuordnung.h"
#include "exercise/Normtext.h"

#include "learnview/FragenLayouts.h"
#include "learnview/Objektarten.h"
#include "learnview/TextLayouts.h"
#include "learnview/Zeichenhilfen.h"
#include "worksheet/ArbeitsblattIntern.h"

#include <QCollator>
#include <QFontMetricsF>
#include <QLocale>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace kalumo {

using namespace blatt;

// Returns the sheet in page units: the short edge is always 1000 and the long edge 1625, and
// landscape only swaps the two.
QSizeF Blattgroesse(bool querformat)
{
    return querformat ? QSizeF(1625, 1000) : QSizeF(1000, 1625);
}

QImage AktuellesLernbild(const Lernansicht &ansicht)
{
    QImage bild = ansicht.PageBitmap;
    // The view is pasted over the page at its offset only when it was drawn, the page exists and
    // both formats match; otherwise the plain page bitmap is returned.
    if (ansicht.AnsichtGezeichnet && !bild.isNull() && ansicht.ViewBitmap.format() == bild.format())
        RechteckKopieren(bild, ansicht.AnsichtsVersatz(), ansicht.ViewBitmap, ansicht.ViewBitmap.rect());
    return bild;
}


// Keeps a leading space and the first letter and blanks the rest: each further character adds
// 1.9375 spaces, carried as a running balance, while line breaks pass through unchanged. For
// "Haus" the balance goes 1.9375, 1.875, 1.8125 and each step gives two spaces, so the result is "
// H" followed by six spaces.
QString ErsterBuchstabeVorgabe(const QString &antwort)
{
    if (antwort.isEmpty())
        return antwort;
    QString aus = QStringLiteral(" ") + antwort.at(0);
    double summe = 0;
    for (qsizetype i = 1; i < antwort.size(); ++i) {
        const QChar c = antwort.at(i);
        if (c == u'\r' || c == u'\n') {
            aus += c;
            continue;
        }
        // The deficit below zero carries over, so after sixteen characters one of them gets only a
        // single space.
        summe += 1.9375;
        while (summe > 0) {
            aus += QLatin1Char(' ');
            summe -= 1;
        }
    }
    return aus;
}

// ---- the generator ----

Arbeitsblattzeichner::Intern::Intern(Dokument &dok, const ArbeitsblattQuelle &q)
    : Ansicht(dok, q.Schriftart)
{
    // The four level switches come from the source, while the picture may still be null here;
    // Aufbauen then fills it from the rebuilt view.
    Ansicht.Haken = &StandardTextLayouts();
    Ansicht.Ebene0Check = q.Ebenen[0];
    Ansicht.Ebene1Check = q.Ebenen[1];
    Ansicht.Ebene2Check = q.Ebenen[2];
    Ansicht.Ebene3Check = q.Ebenen[3];
    Lernbild = q.Lernbild;
}

void Arbeitsblattzeichner::Intern::Aufbauen()
{
    // The flag is set before any work, so every later call returns at once, even if this one
    // stopped halfway.
    if (Aufgebaut)
        return;
    Aufgebaut = true;
    if (!Lernbild.isNull()) {
        Raster = Lernbild.size();
    } else {
        // print quality: the page twice as wide as a view of 870 pixels
        const QSize seite = Ansicht.SeitenRaster();
        // The sides are clamped to 1 so the ratio below never divides by zero.
        const double pw = std::max(1, seite.width()), ph = std::max(1, seite.height());
        constexpr int kKante = 1740;
        // The longer side becomes 1740 and the other keeps the page ratio. A page of 1000 by 1625
        // gives ph > pw, so width = Runden(1740 * 1000 / 1625) = Runden(1070.77) = 1071 and height
        // = 1740.
        Raster = ph > pw ? QSize(std::max(1, Runden(kKante * pw / ph)), kKante)
                         : QSize(kKante, std::max(1, Runden(kKante * ph / pw)));
    }
    // Size, zoom and window are reset before RebuildView so the page is drawn whole at raster
    // size.
    Ansicht.Ansichtsgroesse = Raster;
    Ansicht.ZoomStufe = 0;
    Ansicht.ViewWindow = {0, 0, 0, 0};
    if (TextLayoutsFehlen(Ansicht.Dok()))
        TextLayoutsNeuAufbauen(Ansicht);
    Ansicht.RebuildView();
    if (Lernbild.isNull())
        Lernbild = Ansicht.PageBitmap;
    // Every start image in Seitenbild is premultiplied ARGB, so the learning picture is brought to
    // that format once here.
    if (Lernbild.format() != QImage::Format_ARGB32_Premultiplied)
        Lernbild = Lernbild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Intern is handed the stored members, not the parameters: quelle has already been moved into
// m_quelle at this point.
Arbeitsblattzeichner::Arbeitsblattzeichner(const Dokument &dok, ArbeitsblattQuelle quelle)
    : m_dok(dok), m_quelle(std::move(quelle)), m_intern(std::make_unique<Intern>(m_dok, m_quelle))
{
}

Arbeitsblattzeichner::~Arbeitsblattzeichner() = default;

QSize Arbeitsblattzeichner::Seitenraster()
{
    // The raster is only known after the view has been built, so it is built on first use.
    m_intern->Aufbauen();
    return m_intern->Raster;
}

namespace blatt {

RenderPurpose Blatt::Zweck() const
{
    // The full solution and the answer overlay have their own purpose; every other variant renders
    // as a worksheet.
    switch (O.Variante) {
    case abLoesungKomplett: return rpSolution;
    case abLoesungFolie: return rpAnswers;
    }
    return rpWorksheet;
}

int Blatt::Flussmodus() const
{
    switch (O.Variante) {
    case abLoesungKomplett: return fmSolution;
    case abLoesungFolie: return fmAnswers;
    }
    return fmWorksheet;
}

void Blatt::Schrift(int hoehe, bool fett)
{
    // The sheet text is always Arial, whatever font the source names. Kerning is turned off.
    Aktuell = kalumo::Schrift(QStringLiteral("Arial"), hoehe, fett ? 1 : 0);
    Aktuell.setKerning(false);
    // Hx, the line height of the current font, is the vertical step that every section uses to
    // advance Y.
    Hx = QFontMetrics(Aktuell).height();
    P.setFont(Aktuell);
}

double Blatt::Breite(const QString &text) const
{
    return QFontMetricsF(Aktuell).horizontalAdvance(text);
}

void Blatt::Text(double x, double y, const QString &text, int ausrichtung, const QColor &farbe)
{
    // Empty text returns before the pen is touched.
    if (text.isEmpty())
        return;
    const QFontMetricsF fm(Aktuell);
    // x is the anchor: 0 means it is the left edge, 1 the centre and 2 the right edge of the text.
    if (ausrichtung == 1)
        x -= fm.horizontalAdvance(text) / 2;
    else if (ausrichtung == 2)
        x -= fm.horizontalAdvance(text);
    P.setFont(Aktuell);
    P.setPen(farbe);
    // y is the top of the text, and drawText wants the baseline, hence the ascent.
    P.drawText(QPointF(x, y + fm.ascent()), text);
}

void Blatt::Linie(double x1, double y1, double x2, double y2, const QColor &farbe, double dicke)
{
    // Flat caps end the line exactly at its end points.
    P.setPen(QPen(farbe, dicke, Qt::SolidLine, Qt::FlatCap));
    P.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void Blatt::Rahmenlinie(const QRectF &r)
{
    P.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    P.setBrush(Qt::NoBrush);
    P.drawRect(r);
}

void Blatt::Umgebung(TextFlowUmgebung &form) const
{
    form.Dok = &Dok;
    // An empty source font falls back to Arial.
    form.Schriftart = Q.Schriftart.isEmpty() ? QStringLiteral("Arial") : Q.Schriftart;
    form.Kastengroesse = O.Kaestchengroesse;
    form.Ebene1Check = true;
    form.UebungLaeuft = false;
}

int Blatt::Fluss(TextFlowUmgebung &form, bool zeichnen, const QColor &farbe, int modus, int hoehe,
                 const QString &absatz, double y, double links, double rechts)
{
    const int w = Runden(W);
    // The right edge x is passed as a margin, w minus that edge. Without drawing, no painter is
    // passed and the flow only measures. Callers take the returned value as the new y.
    return TextFlow(form, zeichnen ? &P : nullptr, w, w - Runden(rechts), !zeichnen, farbe, false, modus, hoehe, 0,
                    absatz, Runden(y), Runden(links), Runden(H));
}

QStringList Absaetze(const QString &text)
{
    QString t = text;
    // CRLF and lone CR both become LF before splitting. Empty text gives one empty paragraph.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList zeilen = t.split(QLatin1Char('\n'));
    for (QString &z : zeilen) {
        qsizetype e = z.size();
        // Only trailing spaces are cut; tabs stay.
        while (e > 0 && z[e - 1] == u' ')
            --e;
        z.truncate(e);
    }
    return zeilen;
}

QImage Seitenbild(Blatt &b, Startbild start, const std::function<int(const ObjDataTyp &)> &durchgang,
                  const QString &schluessel)
{
    Arbeitsblattzeichner::Intern &I = b.I;
    I.Aufbauen();
    // the box is offered for image labelling only: elsewhere it stays hidden and has no effect
    const bool vorgeben = b.O.Variante == abArbeitsblatt && b.O.ErstBuchstabeVorgabe
                          && OptionsfeldSichtbar(Optionsfeld::ErstBuchstabe, b.Typ());
    // The key covers everything that changes the picture. A call with the same key returns the
    // stored body image without drawing again.
    const QString s = QStringLiteral("%1|%2|%3|%4|%5").arg(int(start)).arg(int(b.Zweck())).arg(b.O.Kaestchengroesse)
                          .arg(vorgeben ? 1 : 0).arg(schluessel);
    if (s == I.BildSchluessel && !I.KoerperBild.isNull())
        return I.KoerperBild;

    QImage bild;
    switch (start) {
    // A copy, so drawing objects onto it leaves the learning picture unchanged.
    case Startbild::Lernbild: bild = I.Lernbild.copy(); break;
    case Startbild::Hintergrund:
        bild = I.Ansicht.BackgroundBitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        break;
    case Startbild::Weiss: break;
    }
    // This also catches Weiss, whose image is still null, and any start image of the wrong size:
    // it becomes a white page of raster size.
    if (bild.size() != I.Raster) {
        bild = QImage(I.Raster, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::white);
    }

    std::vector<ObjDataTyp> &objekte = b.Dok.Objekte;
    std::vector<int> folge(objekte.size());
    for (size_t i = 0; i < folge.size(); ++i)
        folge[i] = int(i);
    // Drawn in ZIndex order. Objects with equal ZIndex keep their document order because the sort
    // is stable.
    std::stable_sort(folge.begin(), folge.end(),
                     [&](int x, int y) { return objekte[size_t(x)].ZIndex < objekte[size_t(y)].ZIndex; });

    RenderOptionen opt;
    opt.Zweck = b.Zweck();
    opt.Kastengroesse = b.O.Kaestchengroesse;
    opt.LinieZeichnen = true;
    QPainter p(&bild);
    // Two rounds: durchgang puts each object into round 0 or 1, so anything it places elsewhere is
    // never drawn.
    for (int runde = 0; runde < 2; ++runde) {
        for (int i : folge) {
            ObjDataTyp &o = objekte[size_t(i)];
            // Cross-matching elements are drawn only once they have been generated.
            if (IstKreuzElement(o.Typ) && !o.Generiert)
                continue;
            if (durchgang(o) != runde)
                continue;
            if (vorgeben && o.Typ == objAbfrageBeschriftung) {
                const QString cap = o.Cap;
                const int tausr = o.TAusr;
                // The caption and alignment are changed on the document's own object, so both are
                // put back right after drawing.
                o.Cap = ErsterBuchstabeVorgabe(cap);
                o.TAusr = 0;
                RenderOptionen v = opt;
                v.AntwortVorgeben = true;
                I.Ansicht.RenderObject(p, bild.size(), i, v);
                o.Cap = cap;
                o.TAusr = tausr;
                continue;
            }
            I.Ansicht.RenderObject(p, bild.size(), i, opt);
        }
    }
    // The painter is ended before the image is stored and returned.
    p.end();
    I.BildSchluessel = s;
    I.KoerperBild = bild;
    return bild;
}

QRectF BildteilSetzen(Blatt &b, const QImage &bild, QRectF *sichtbar)
{
    ArbeitsblattOptionen &o = b.O;
    const double bw = std::max(1, bild.width()), bh = std::max(1, bild.height());
    // After a change of orientation, the width is recomputed so the picture fits between Y and
    // Unten, kept as a percentage with one decimal. With W=1000, Y=400, Unten=1600 and a picture
    // of 800 by 1200, full width would need a height of 1500, so the width becomes 1200 * 800 /
    // 1200 = 800, which is 80.0 percent.
    if (o.OrientierungGeaendert) {
        double breite = b.W;
        if (b.Y + breite * bh / bw > b.Unten)
            breite = std::max(0.0, (b.Unten - b.Y) * bw / bh);
        o.BasisbildGroesse = std::round(breite / b.W * 1000.0) / 10.0;
        o.BasisbildY = 0;
    }
    double breite = o.BasisbildGroesse / 100.0 * b.W;
    // The height is taken before Vollbreite widens the picture, so full width stretches it
    // sideways only.
    const double hoehe = breite * bh / bw;
    if (o.Vollbreite)
        breite = b.W;
    // Centred across the page; the X and Y offsets count in steps of 62.5 page units.
    const QRectF ziel((b.W - breite) / 2.0 + o.BasisbildX * 62.5, b.Y + o.BasisbildY * 62.5, breite, hoehe);
    const QRectF raum(0, b.Y, b.W, std::max(0.0, b.Unten - b.Y));
    // The picture is cut to the band between Y and Unten, and that visible part is what the caller
    // receives in sichtbar.
    const QRectF teil = ziel & raum;
    if (sichtbar)
        *sichtbar = teil;
    // Nothing is drawn when the picture has no area or lies wholly outside the band. The full
    // target rectangle is still returned.
    if (breite <= 0 || hoehe <= 0 || teil.isEmpty())
        return ziel;
    // the source is cut in proportion
    const double fx = bw / ziel.width(), fy = bh / ziel.height();
    const QRectF quelle((teil.left() - ziel.left()) * fx, (teil.top() - ziel.top()) * fy, teil.width() * fx,
                        teil.height() * fy);
    b.P.drawImage(teil, bild, quelle);
    return ziel;
}

} // namespace blatt

namespace {

// The answers of the bank: texts sorted, pictures shuffled.
struct Antwortbank
{
    QStringList Texte;
    std::vector<QImage> Bilder;
};

// Answers of these four query types are pictures and go to Bilder instead of Texte.
bool IstBildantwort(int typ)
{
    return typ == objAbfrageBild || typ == objTabelleAbfrageBild || typ == objClusterAbfrageBild || typ == objKreuzAbfrageBild;
}

// Decides per document type which objects feed the bank; the numeric types are matched as they
// stand. Document types not listed, multiple choice among them, collect nothing.
bool Gesammelt(const ObjDataTyp &o, const HeaderDataTyp &k, const ArbeitsblattOptionen &opt)
{
    const int t = o.Typ;
    const bool abfrage = t == objAbfrageBeschriftung || t == objAbfrageBild;
    switch (k.DokTyp) {
    case dokBildbeschriftung: return abfrage;
    case dokLueckentext:
        return t == objAbfrageLuecke || t == 32 || t == 34 || (opt.Objekte && abfrage)
               || (k.DokUnterTyp == subLueckentextFalschwoerter && t == objFalschwort);
    case dokEinzelfragen: return t == objFrageAntwort && o.FrageNummer >= opt.AbFrage;
    case dokCluster: return t == 41 || t == 43 || abfrage;
    case dokKreuzZuordnung: return (t == 51 || t == 53) && o.Generiert;
    case dokKreuzwortraetsel: return t == objKreuzwortGitter || abfrage;
    case dokWoerterFinden: return t == objWortsucheElement || (opt.Objekte && abfrage);
    }
    return false;
}

Antwortbank Sammeln(const Dokument &dok, const ArbeitsblattOptionen &opt, std::uint32_t saat)
{
    Antwortbank bank;
    const int typ = dok.Kopf.DokTyp;
    const bool ausschneiden = opt.Variante == abAusschneideblatt;
    // Multiple choice never gets a bank. Cross matching gets one only on the cut-out sheet.
    if (!((opt.Textvorgabe && typ != dokMultipleChoice && typ != dokKreuzZuordnung)
          || (ausschneiden && typ != dokMultipleChoice)))
        return bank;
    for (const ObjDataTyp &o : dok.Objekte) {
        if (!Gesammelt(o, dok.Kopf, opt))
            continue;
        if (IstBildantwort(o.Typ)) {
            // A missing picture is replaced by an empty one, so the count of answers stays the
            // same.
            bank.Bilder.push_back(o.Bild.isNull() ? Leerbild() : o.Bild);
            continue;
        }
        const QString t = normText(o.Cap);
        if (!t.isEmpty())
            bank.Texte << t;
    }
    QCollator sortierung{QLocale(QLocale::German, QLocale::Germany)};
    sortierung.setCaseSensitivity(Qt::CaseInsensitive);
    // Sorted case-insensitively by German collation. Texts that compare equal keep their document
    // order.
    std::stable_sort(bank.Texte.begin(), bank.Texte.end(),
                     [&](const QString &a, const QString &b) { return sortierung.compare(a, b) < 0; });
    // each position in turn swapped with a uniformly random one
    QRandomGenerator zufall(saat);
    const int n = int(bank.Bilder.size());
    for (int i = 0; i < n; ++i)
        std::swap(bank.Bilder[size_t(i)], bank.Bilder[size_t(zufall.bounded(n))]);
    return bank;
}

void Logo(Blatt &b)
{
    // Without a usable logo, Y is not moved at all.
    const QImage &logo = b.Dok.Kopf.ABLogo;
    if (logo.isNull() || logo.width() < 1 || logo.height() < 1)
        return;
    b.Teil(Blattteil::Logo);
    // The size is a fraction of 1000 units, clamped to 0 to 1, with 0.2 when it is not finite. At
    // 0.2 a logo of 400 by 100 becomes 200 by 50.
    const double groesse = std::isfinite(b.Dok.Kopf.LogoGroesse) ? std::clamp(b.Dok.Kopf.LogoGroesse, 0.0, 1.0) : 0.2;
    double w = groesse * 1000.0;
    double h = w * logo.height() / logo.width();
    // a very tall logo would leave no room for the sheet
    if (h > b.H / 2) {
        h = b.H / 2;
        w = h * logo.width() / logo.height();
    }
    // Alignment 0 puts the logo left and 1 centres it; any other value puts it right.
    double x = b.W - w;
    if (b.Dok.Kopf.LogoAusricht == 0)
        x = 0;
    else if (b.Dok.Kopf.LogoAusricht == 1)
        x = (b.W - w) / 2;
    // The logo is drawn only on framed variants, but Y advances in every variant, so positions
    // match across them.
    if (b.Rahmen && w > 0)
        b.P.drawImage(QRectF(x, 0, w, h), logo);
    b.Schrift(15);
    b.Y = h + b.Hx;
}

void Kopffelder(Blatt &b)
{
    b.Teil(Blattteil::Kopffelder);
    // Font 18 is set before the early return, so Titel always finds Hx of size 18.
    b.Schrift(18);
    // Each enabled field gets a share of the width by weight. Name and Datum alone sum to 4, so
    // Name starts at 0 and Datum at 750 on a width of 1000.
    const struct { bool An; const char *Text; int Gewicht; } felder[] = {
        {b.O.ABName, "Name:", 3}, {b.O.ABKlasse, "Klasse:", 1}, {b.O.ABDatum, "Datum:", 1},
        {b.O.ABFach, "Fach:", 1}, {b.O.ABBlattNr, "Blatt-Nr.:", 1},
    };
    int summe = 0;
    for (const auto &f : felder)
        summe += f.An ? f.Gewicht : 0;
    if (summe == 0)
        return;
    if (b.Rahmen) {
        b.Linie(0, b.Y + b.Hx, b.W, b.Y + b.Hx);
        double x = 0;
        for (const auto &f : felder) {
            if (!f.An)
                continue;
            b.Text(x, b.Y, QString::fromUtf8(f.Text));
            x += b.W * f.Gewicht / summe;
        }
    }
    // Y advances whether or not anything was drawn.
    b.Y += 2.5 * b.Hx;
}

void Titel(Blatt &b)
{
    if (b.O.Titel.isEmpty())
        return;
    b.Teil(Blattteil::Titel);
    b.Y += 0.5 * b.Hx; // of font 18
    b.Schrift(30, true);
    // The title is drawn on the worksheet, the solution and the cut-out sheet, not on the overlay.
    // Its frame runs from 0.3 lines above to 1.3 lines below the text.
    if (b.Rahmen || b.Ausschneiden) {
        b.Text(b.W / 2, b.Y, b.O.Titel, 1);
        b.Rahmenlinie(QRectF(0, b.Y - 0.3 * b.Hx, b.W, 1.6 * b.Hx));
    }
    b.Y += 2 * b.Hx;
}

void Aufgabe(Blatt &b)
{
    QString text = b.O.Aufgabe;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    qsizetype e = text.size();
    // Trailing spaces, line breaks and tabs are cut. A task that becomes empty leaves Y unchanged.
    while (e > 0 && (text[e - 1] == u' ' || text[e - 1] == u'\n' || text[e - 1] == u'\t'))
        --e;
    text.truncate(e);
    if (text.isEmpty())
        return;
    b.Teil(Blattteil::Aufgabe);
    b.Schrift(25);
    const int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
    // The box is four pages tall so measuring never clips the text.
    const QRectF raum(0, b.Y, b.W, b.H * 4);
    const QFontMetricsF fm(b.Aktuell);
    // the appended line break adds one empty line
    const double hoehe = fm.boundingRect(raum, flags, text).height() + fm.lineSpacing();
    if (b.Rahmen) {
        b.P.setPen(Qt::black);
        b.P.setFont(b.Aktuell);
        b.P.drawText(raum, flags, text);
    }
    b.Y += hoehe;
}

// A line of the bank wider than the page is set by the text flow.
void Bankzeile(Blatt &b, TextFlowUmgebung &form, const QString &zeile, int hoehe)
{
    // A line that fits is set as a single line with a step of 1.25 lines. Otherwise it flows from
    // 0.4 lines higher up to 97 percent of the width, and Y takes the end the flow returns.
    if (b.Breite(zeile) <= b.W) {
        if (b.Rahmen)
            b.Text(0, b.Y, zeile);
        b.Y += 1.25 * b.Hx;
        return;
    }
    b.Y = b.Fluss(form, b.Rahmen, Qt::black, fmPlain, hoehe, zeile, b.Y - 0.4 * b.Hx, 0, 0.97 * b.W);
}

void AntwortbankZeichnen(Blatt &b)
{
    // The source seed gives the same picture order on every variant of the sheet.
    const Antwortbank bank = Sammeln(b.Dok, b.O, b.Q.Saat);
    if (bank.Texte.isEmpty() && bank.Bilder.empty())
        return;
    b.Teil(Blattteil::Antwortbank);
    const int hoehe = b.Ausschneiden ? 25 : 22;
    b.Schrift(hoehe);
    const double h = b.Hx;
    const QString trenner = QStringLiteral(" - ");
    const double s = b.Breite(trenner);
    const int spalten = std::clamp(b.O.Spalten, 1, 20);
    // Left edge of column k, counted from 1 and rounded. With W=1000 and 3 columns, column 2
    // starts at 333.
    auto spalteX = [&](int k) { return double(Runden(b.W / spalten * (k - 1))); };
    TextFlowUmgebung form;
    b.Umgebung(form);

    // pictures first
    double x = 0;
    bool zeileMitBildern = false;
    for (size_t i = 0; i < bank.Bilder.size(); ++i) {
        const QImage &bild = bank.Bilder[i];
        const double bh = 2 * h;
        const double bw = bild.height() > 0 ? bh * bild.width() / bild.height() : bh;
        // On the cut-out sheet each picture is drawn once per column with its own frame, one row
        // per picture.
        if (b.Ausschneiden) {
            for (int k = 1; k <= spalten; ++k) {
                const double xk = spalteX(k);
                b.P.drawImage(QRectF(xk + Runden(s / 2), b.Y, bw, bh), bild);
                b.Rahmenlinie(QRectF(QPointF(xk, b.Y - 0.25 * h), QPointF(xk + bw + s, b.Y + 2.25 * h)));
            }
            b.Y += 2.5 * h + 6;
            continue;
        }
        // The separator space follows every picture except the very last answer of the bank.
        const bool letztes = i + 1 == bank.Bilder.size() && bank.Texte.isEmpty();
        const double mit = bw + (letztes ? 0 : s);
        // A row wraps only when it already holds a picture, so a picture wider than the page still
        // gets a row of its own.
        if (x > 0 && x + mit > b.W) {
            x = 0;
            b.Y += 2.5 * h;
        }
        if (b.Rahmen) {
            b.P.drawImage(QRectF(x, b.Y, bw, bh), bild);
            if (!letztes)
                b.Text(x + bw, b.Y + 0.5 * h, trenner);
        }
        x += mit;
        zeileMitBildern = true;
    }
    // This closes the last row of pictures; one more line follows when there are no texts after
    // them.
    if (zeileMitBildern)
        b.Y += 2.5 * h;
    if (!bank.Bilder.empty() && bank.Texte.isEmpty())
        b.Y += h;

    // then the texts
    if (b.Ausschneiden) {
        for (const QString &antwort : bank.Texte) {
            // Spaces pad the card so the text does not touch its frame.
            const QString karte = QLatin1Char(' ') + antwort + QLatin1Char(' ');
            const double kb = b.Breite(karte);
            if (kb <= b.W) {
                for (int k = 1; k <= spalten; ++k) {
                    const double xk = spalteX(k);
                    b.Text(xk, b.Y, karte);
                    b.Rahmenlinie(QRectF(QPointF(xk, b.Y - 0.125 * h), QPointF(xk + kb, b.Y + 1.125 * h)));
                }
                b.Y += 1.25 * h + 6;
                continue;
            }
            // A card wider than the page flows across the full width and is repeated once per
            // column, stacked downwards rather than side by side.
            for (int k = 1; k <= spalten; ++k) {
                const double y0 = b.Y;
                const int ende = b.Fluss(form, true, Qt::black, fmPlain, hoehe, karte, y0 - 0.4 * h, 0, 0.97 * b.W);
                b.Rahmenlinie(QRectF(QPointF(0, y0 - 0.125 * h), QPointF(b.W, ende - 0.125 * h)));
                b.Y = ende + 6;
            }
        }
        if (!bank.Texte.isEmpty())
            b.Y += 1.25 * h;
    } else {
        // the separator belongs to the layout in every variant, so that the
        // overlay keeps the worksheet's positions
        QString zeile;
        // Answers are packed greedily into lines as long as the joined text fits the width.
        for (qsizetype i = 0; i < bank.Texte.size(); ++i) {
            QString antwort = bank.Texte.at(i);
            if (i + 1 < bank.Texte.size())
                antwort += trenner;
            if (zeile.isEmpty()) {
                zeile = antwort;
            } else if (b.Breite(zeile + antwort) <= b.W) {
                zeile += antwort;
            } else {
                Bankzeile(b, form, zeile, hoehe);
                zeile = antwort;
            }
        }
        if (!zeile.isEmpty())
            Bankzeile(b, form, zeile, hoehe);
    }
    b.Y += h;
}

void Fusszeile(Blatt &b)
{
    b.Teil(Blattteil::Fusszeile);
    b.Schrift(15);
    const QString fuss = normText(b.Dok.Kopf.Fusszeile);
    // One line from the bottom, or two when a custom footer exists. This is the same as the Unten
    // that DrawSheet computes with font 15.
    const double yf = b.H - (fuss.isEmpty() ? 1 : 2) * b.Hx;
    // The overlay draws no footer.
    if (!(b.Rahmen || b.Ausschneiden))
        return;
    b.Linie(0, yf, b.W, yf);
    b.Text(0, yf, QString::fromUtf8(kErstelltMit));
    b.Text(b.W, yf, QString::fromUtf8(kProduktAdresse), 2);
    if (fuss.isEmpty())
        return;
    // The custom footer goes on the line below: 1 centres it, 2 puts it right, and anything else
    // puts it left.
    switch (b.Dok.Kopf.FusszeileAusricht) {
    case 1: b.Text(b.W / 2, yf + b.Hx, fuss, 1); break;
    case 2: b.Text(b.W, yf + b.Hx, fuss, 2); break;
    default: b.Text(0, yf + b.Hx, fuss, 0); break;
    }
}

} // namespace

Zeichenliste Arbeitsblattzeichner::DrawSheet(ArbeitsblattOptionen &o)
{
    // The options are clamped first and may be changed in the caller's copy.
    OptionenBegrenzen(o);
    Zeichenliste liste;
    liste.Seite = Blattgroesse(o.Querformat);
    Zeichenaufnahme geraet(liste);
    QPainter p(&geraet);
    Blatt b(p, geraet, o, *m_intern, m_dok, m_quelle);
    b.W = liste.Seite.width();
    b.H = liste.Seite.height();
    // Only the worksheet and the full solution draw their frame lines. The overlay computes the
    // same positions but leaves them empty.
    b.Rahmen = o.Variante == abArbeitsblatt || o.Variante == abLoesungKomplett;
    b.Antworten = o.Variante == abLoesungKomplett || o.Variante == abLoesungFolie;
    b.Ausschneiden = o.Variante == abAusschneideblatt;

    // The order matters: each section starts at the Y the one before it left.
    Logo(b);
    Kopffelder(b);
    Titel(b);
    Aufgabe(b);
    // the body may reach down to the footer
    b.Schrift(15);
    // Font 15 matches Fusszeile, so the body stops exactly where the footer begins.
    b.Unten = b.H - (normText(m_dok.Kopf.Fusszeile).isEmpty() ? 1 : 2) * b.Hx;
    AntwortbankZeichnen(b);
    // The cut-out sheet has no body. Document types not listed below get none either.
    if (!b.Ausschneiden) {
        b.Teil(Blattteil::Koerper);
        b.Schrift(25);
        switch (m_dok.Kopf.DokTyp) {
        case dokBildbeschriftung:
        case dokKreuzZuordnung:
        case dokKreuzwortraetsel: BildseitenKoerper(b); break;
        case dokLueckentext:
        case dokWoerterFinden: TextseitenKoerper(b); break;
        case dokEinzelfragen: FragenKoerper(b); break;
        case dokMultipleChoice: MultipleChoiceKoerper(b); break;
        case dokCluster: ClusterKoerper(b); break;
        }
    }
    Fusszeile(b);
    p.end();
    // Cleared after drawing, so later sheets keep the picture size that BildteilSetzen stored in
    // the options.
    o.OrientierungGeaendert = false;
    return liste;
}

void KreuzzuordnungVorbereiten(Dokument &dok, const QString &schriftart, bool mischen, std::uint32_t saat)
{
    // Only cross-matching documents are prepared; any other type is left unchanged.
    if (dok.Kopf.DokTyp != dokKreuzZuordnung)
        return;
    Lernansicht ansicht(dok, schriftart);
    ansicht.Haken = &StandardTextLayouts();
    // the elements are placed in fractions of the page: the page must exist first
    ansicht.Ansichtsgroesse = ansicht.SeitenRaster();
    ansicht.ZoomStufe = 0;
    ansicht.RebuildView();

    // The layout runs before the optional permutation, so the permutation works on elements that
    // already exist.
    LayoutCrossMatching(ansicht, true);
    if (!mischen)
        return;
    // the permutation of an exercise run: no query element beside its partner
    Zufall zufall(saat);
    KreuzElementePermutieren(dok, zufall);
}

Zeichenliste ArbeitsblattZeichnen(const Dokument &dok, ArbeitsblattOptionen o, const ArbeitsblattQuelle &quelle)
{
    // The options arrive by value, so clamping and the cleared orientation flag never reach the
    // caller.
    Arbeitsblattzeichner z(dok, quelle);
    return z.DrawSheet(o);
}

QStringList Antworttexte(const Dokument &dok, const ArbeitsblattOptionen &o, int *bilder)
{
    // A fixed seed is enough here: the seed affects only the picture order, and this returns the
    // sorted texts and just the number of pictures.
    const Antwortbank bank = Sammeln(dok, o, 1);
    if (bilder)
        *bilder = int(bank.Bilder.size());
    return bank.Texte;
}

} // namespace kalumo

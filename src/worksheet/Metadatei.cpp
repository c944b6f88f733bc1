/*
 * Turns a Zeichenliste into Enhanced Metafile and placeable Windows Metafile bytes. Zeichner walks
 * the commands and maps each state's transform into integer logical units. It keeps the current
 * pen, brush and font, creating a new object only when its value changes, and it calls the Geraet
 * interface. EmfGeraet and WmfGeraet implement that interface by appending records to their
 * Puffer, taking object numbers from an Objekttabelle and encoding pictures with Dib. EmfErzeugen
 * and WmfErzeugen write a header with placeholder fields, then the mapping records, the drawing
 * and the end record, and finally patch sizes and counts into the header.
 */
#include "worksheet/Metadatei.h"

#include "platform/Windows1252.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>
#include <vector>

namespace kalumo {

namespace {

// ---- what both formats share: the walk over the list and the objects ----

struct Stiftwert
{
    int Stil = 0;       // 0 solid, 1 dash, 2 dot, 5 null
    int Breite = 0;     // logical units, 0: one device pixel
    quint32 Farbe = 0;  // COLORREF
    bool operator==(const Stiftwert &) const = default;
};

// When Leer is set, Pinsel stores Farbe as 0, so any two empty brushes compare equal.
struct Pinselwert
{
    bool Leer = true;
    quint32 Farbe = 0;
    bool operator==(const Pinselwert &) const = default;
};

// Compared as a whole to decide whether a new font object is needed. Name holds at most 31
// characters.
struct Schriftwert
{
    int Hoehe = 0;      // negative: character height
    int Gewicht = 400;
    bool Kursiv = false;
    QString Name;
    bool operator==(const Schriftwert &) const = default;
};

// Each channel is blended with white by the alpha. Example: red 0 at alpha 128 gives (0 * 128 +
// 255 * 127) / 255 = 127, and an opaque colour keeps its channels. Red lands in the low byte and
// blue in the third, and the high byte is always 0.
quint32 Colorref(const QColor &c)
{
    // the formats know no transparency: a pale colour stays pale on white
    const int a = c.alpha();
    auto kanal = [a](int v) { return (v * a + 255 * (255 - a)) / 255; };
    return quint32(kanal(c.red())) | (quint32(kanal(c.green())) << 8) | (quint32(kanal(c.blue())) << 16);
}

// The resolution pictures are written with at most.
constexpr double kMetaDpi = 300;

// The part of a picture that is not white (empty when all of it is).
QRect NichtWeiss(const QImage &bild)
{
    // Only the colour bits are compared, so alpha is ignored.
    const int w = bild.width(), h = bild.height();
    int links = w, rechts = -1, oben = h, unten = -1;
    for (int y = 0; y < h; ++y) {
        const QRgb *z = reinterpret_cast<const QRgb *>(bild.constScanLine(y));
        int x0 = 0;
        while (x0 < w && (z[x0] & 0x00FFFFFF) == 0x00FFFFFF)
            ++x0;
        if (x0 == w)
            continue;
        // A row that reaches this point has a non-white pixel at x0, so the scan from the right
        // stops there at the latest and never runs below zero.
        int x1 = w - 1;
        while ((z[x1] & 0x00FFFFFF) == 0x00FFFFFF)
            --x1;
        links = std::min(links, x0);
        rechts = std::max(rechts, x1);
        oben = std::min(oben, y);
        unten = y;
    }
    // rechts stays -1 only when every row was white, which gives a null rectangle.
    return rechts < 0 ? QRect() : QRect(QPoint(links, oben), QPoint(rechts, unten));
}

double Massstab(const QTransform &t)
{
    // The square root of the determinant's magnitude is the mean linear scale: a uniform scale s
    // has determinant s * s and gives s, while a scale of 2 by 0.5 gives 1.
    return std::sqrt(std::abs(t.determinant()));
}

// The records of one format; the walk below calls these.
class Geraet
{
public:
    virtual ~Geraet() = default;
    // Each Erzeugen method returns the object number it took. Waehlen and Loeschen take such a
    // number, and Zeichner decides when each is called.
    virtual int StiftErzeugen(const Stiftwert &s) = 0;
    virtual int PinselErzeugen(const Pinselwert &p) = 0;
    virtual int SchriftErzeugen(const Schriftwert &s) = 0;
    virtual void Waehlen(int objekt) = 0;
    virtual void Loeschen(int objekt) = 0;
    virtual void LeererStift() = 0;
    virtual void LeererPinsel() = 0;
    virtual void Textfarbe(quint32 farbe) = 0;
    virtual void Fuellregel(bool gerade) = 0;
    virtual void Polylinie(const QPolygon &p) = 0;
    virtual void Vieleck(const QPolygon &p) = 0;
    virtual void Vielecke(const std::vector<QPolygon> &p) = 0;
    virtual void Rechteck(const QRect &r) = 0;
    virtual void Ellipse(const QRect &r) = 0;
    // abstaende holds one advance in logical units for each UTF-16 unit of text.
    virtual void Text(QPoint p, const QString &text, const std::vector<int> &abstaende) = 0;
    virtual void Bitmap(const QRect &ziel, const QImage &bild) = 0;
};

// Alles makes one pass over the list. At the end it selects the empty pen and brush and then
// deletes the last created ones, so no created pen or brush is left selected.
class Zeichner
{
public:
    // mmProEinheit: the printed millimetres of one page unit
    Zeichner(Geraet &g, const Zeichenliste &l, double mmProEinheit) : m_g(g), m_l(l), m_mmProEinheit(mmProEinheit) {}

    void Alles()
    {
        for (const Zeichenbefehl &b : m_l.Befehle)
            Befehl(b);
        if (m_stift > 0) {
            m_g.LeererStift();
            m_g.Loeschen(m_stift);
        }
        if (m_pinsel > 0) {
            m_g.LeererPinsel();
            m_g.Loeschen(m_pinsel);
        }
    }

private:
    QPoint Punkt(const QTransform &t, QPointF p) const
    {
        // The point is mapped by the state's transform, multiplied by kMetaEinheiten and rounded.
        // It is clamped to -32000..32000 so that it fits the 16-bit coordinates of the Windows
        // Metafile.
        const QPointF q = t.map(p) * kMetaEinheiten;
        auto ganz = [](double v) { return int(std::clamp(std::round(v), -32000.0, 32000.0)); };
        return {ganz(q.x()), ganz(q.y())};
    }

    QPolygon Vieleck(const QTransform &t, const QPolygonF &p) const
    {
        QPolygon aus;
        aus.reserve(p.size());
        for (const QPointF &q : p)
            aus << Punkt(t, q);
        return aus;
    }

    void Stift(const QPen &pen, const QTransform &t)
    {
        // No pen, or a pen without a brush, becomes the empty pen (style 5). Dash and dot are
        // kept, and every other style draws solid. A cosmetic pen gets width 0; any other width is
        // scaled by Massstab and kMetaEinheiten and is at least 1.
        if (pen.style() == Qt::NoPen || pen.brush().style() == Qt::NoBrush) {
            StiftSetzen({5, 0, 0});
            return;
        }
        Stiftwert s;
        s.Stil = pen.style() == Qt::DashLine ? 1 : pen.style() == Qt::DotLine ? 2 : 0;
        s.Breite = pen.isCosmetic() ? 0 : std::max(1, int(std::round(pen.widthF() * Massstab(t) * kMetaEinheiten)));
        s.Farbe = Colorref(pen.color());
        StiftSetzen(s);
    }

    void StiftSetzen(const Stiftwert &s)
    {
        // m_stift starts at -1, so the first call always writes a record. The value 0 marks the
        // empty pen, which never reaches Loeschen. The old pen is deleted only after the new one
        // is selected, so the deleted object is never the selected one.
        if (m_stift >= 0 && s == m_stiftwert)
            return;
        const int alt = m_stift;
        if (s.Stil == 5) {
            m_g.LeererStift();
            m_stift = 0;
        } else {
            m_stift = m_g.StiftErzeugen(s);
            m_g.Waehlen(m_stift);
        }
        if (alt > 0)
            m_g.Loeschen(alt);
        m_stiftwert = s;
    }

    void Pinsel(const QBrush &b)
    {
        // Follows the same caching and deletion order as StiftSetzen. Only NoBrush and the colour
        // are read, so every other brush style fills solid in b.color().
        Pinselwert p;
        p.Leer = b.style() == Qt::NoBrush;
        p.Farbe = p.Leer ? 0 : Colorref(b.color());
        if (m_pinsel >= 0 && p == m_pinselwert)
            return;
        const int alt = m_pinsel;
        if (p.Leer) {
            m_g.LeererPinsel();
            m_pinsel = 0;
        } else {
            m_pinsel = m_g.PinselErzeugen(p);
            m_g.Waehlen(m_pinsel);
        }
        if (alt > 0)
            m_g.Loeschen(alt);
        m_pinselwert = p;
    }

    void Schrift(const QFont &f, const QTransform &t)
    {
        // Without a pixel size, the point size is taken at 96 pixels per inch: 12 pt gives 16
        // pixels. The height then follows the vertical scale |m22|, and it is negative and at
        // least 1 in magnitude.
        double pixel = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * 96.0 / 72.0;
        Schriftwert s;
        s.Hoehe = -std::max(1, int(std::round(pixel * std::abs(t.m22()) * kMetaEinheiten)));
        s.Gewicht = std::clamp(int(f.weight()), 100, 900);
        s.Kursiv = f.italic();
        // Cut to 31 characters so that the 32-unit name field of the Enhanced Metafile keeps a
        // terminating zero.
        s.Name = f.family().left(31);
        // A font record is written only when height, weight, italic or name changes.
        if (m_schrift >= 0 && s == m_schriftwert)
            return;
        const int alt = m_schrift;
        m_schrift = m_g.SchriftErzeugen(s);
        m_g.Waehlen(m_schrift);
        if (alt > 0)
            m_g.Loeschen(alt);
        m_schriftwert = s;
    }

    void Befehl(const Zeichenbefehl &b)
    {
        // A command whose state index lies outside Zustaende is skipped.
        if (b.Zustand < 0 || b.Zustand >= int(m_l.Zustaende.size()))
            return;
        const Zeichenzustand &z = m_l.Zustaende[size_t(b.Zustand)];
        const QTransform &t = z.Transformation;
        switch (b.Typ) {
        case Befehlsart::Linien:
            Stift(z.Stift, t);
            // Each line becomes its own two-point polyline.
            for (const QLineF &l : b.Linien)
                m_g.Polylinie(QPolygon{Punkt(t, l.p1()), Punkt(t, l.p2())});
            break;
        case Befehlsart::Rechtecke:
            Stift(z.Stift, t);
            Pinsel(z.Pinsel);
            for (const QRectF &r : b.Rechtecke) {
                // Only a transform without rotation or shear keeps a rectangle axis-parallel.
                // Otherwise the four mapped corners are written as a polygon.
                if (t.type() <= QTransform::TxScale)
                    m_g.Rechteck(QRect(Punkt(t, r.topLeft()), Punkt(t, r.bottomRight())));
                else
                    m_g.Vieleck(Vieleck(t, QPolygonF(r)));
            }
            break;
        case Befehlsart::Ellipse:
            Stift(z.Stift, t);
            Pinsel(z.Pinsel);
            m_g.Ellipse(QRect(Punkt(t, b.Rechteck.topLeft()), Punkt(t, b.Rechteck.bottomRight())));
            break;
        case Befehlsart::Polygon:
            Stift(z.Stift, t);
            Pinsel(z.Pinsel);
            // b.Gerade picks the even-odd rule and otherwise winding. Both devices write the mode
            // only when it changes.
            m_g.Fuellregel(b.Gerade);
            m_g.Vieleck(Vieleck(t, b.Punkte));
            break;
        case Befehlsart::Polylinie:
            Stift(z.Stift, t);
            m_g.Polylinie(Vieleck(t, b.Punkte));
            break;
        case Befehlsart::Pfad: {
            // toSubpathPolygons already applies t, so the points pass Punkt with an identity
            // transform, which only scales and rounds them. Subpaths of fewer than two points are
            // dropped.
            const QList<QPolygonF> teile = b.Pfad.toSubpathPolygons(t);
            std::vector<QPolygon> vielecke;
            for (const QPolygonF &p : teile) {
                QPolygon q;
                for (const QPointF &x : p)
                    q << Punkt(QTransform(), x);
                if (q.size() >= 2)
                    vielecke.push_back(q);
            }
            if (vielecke.empty())
                break;
            // The fill comes first, with the empty pen and one multi-polygon record for all
            // subpaths, so the fill rule decides the holes. The outline then follows as one
            // polyline per subpath with the state's pen.
            if (z.Pinsel.style() != Qt::NoBrush) {
                StiftSetzen({5, 0, 0});
                Pinsel(z.Pinsel);
                m_g.Fuellregel(b.Pfad.fillRule() == Qt::OddEvenFill);
                m_g.Vielecke(vielecke);
            }
            if (z.Stift.style() != Qt::NoPen) {
                Stift(z.Stift, t);
                for (const QPolygon &q : vielecke)
                    m_g.Polylinie(q);
            }
            break;
        }
        case Befehlsart::Punkte: {
            // Each point becomes a filled square kMetaEinheiten units wide, in the pen's colour
            // and without an outline.
            StiftSetzen({5, 0, 0});
            QBrush punkt(z.Stift.color());
            Pinsel(punkt);
            for (const QPointF &p : b.Punkte) {
                const QPoint q = Punkt(t, p);
                m_g.Rechteck(QRect(q, q + QPoint(kMetaEinheiten, kMetaEinheiten)));
            }
            break;
        }
        case Befehlsart::Text: {
            Schrift(b.Schrift, t);
            m_g.Textfarbe(Colorref(z.Stift.color()));
            // advances of the characters, rounded without drift
            const QFontMetricsF fm(b.Schrift);
            // Horizontal advances follow |m11|, while the font height follows |m22|.
            const double faktor = std::abs(t.m11()) * kMetaEinheiten;
            std::vector<int> abstaende;
            abstaende.reserve(size_t(b.Text.size()));
            // Each running sum is rounded, and each advance is its difference from the previous
            // rounded sum, so rounding errors do not add up. Example: advances of 5.4 give sums
            // 5.4, 10.8 and 16.2, rounded 5, 11 and 16, so the advances are 5, 6 and 5. A low
            // surrogate gets 0 and its pair's width sits on the high surrogate.
            double summe = 0;
            int gesetzt = 0;
            for (qsizetype i = 0; i < b.Text.size(); ++i) {
                const QChar c = b.Text.at(i);
                if (c.isLowSurrogate()) {
                    abstaende.push_back(0);
                    continue;
                }
                const QString zeichen = c.isHighSurrogate() && i + 1 < b.Text.size() ? b.Text.mid(i, 2) : QString(c);
                summe += fm.horizontalAdvance(zeichen) * faktor;
                const int ziel = int(std::round(summe));
                abstaende.push_back(ziel - gesetzt);
                gesetzt = ziel;
            }
            m_g.Text(Punkt(t, b.Position), b.Text, abstaende);
            break;
        }
        case Befehlsart::Bild: {
            // An empty Quelle means the whole picture. The source is then cut to the picture's
            // bounds.
            const QRectF q = b.Quelle.isEmpty() ? QRectF(b.Bild.rect()) : b.Quelle;
            const QRect quelle = q.toAlignedRect() & b.Bild.rect();
            if (quelle.isEmpty())
                break;
            // the picture on white, cut to its source part
            QImage bild(quelle.size(), QImage::Format_RGB32);
            bild.fill(Qt::white);
            QPainter p(&bild);
            p.drawImage(QPoint(0, 0), b.Bild, quelle);
            p.end();
            // ziel is already transformed into page units. Below it passes Punkt with an identity
            // transform only to be scaled and rounded.
            QRectF ziel = t.mapRect(b.Rechteck);
            // white shows as the paper: a picture of nothing but white is
            // left out, white margins are cut off (the target in proportion)
            const QRect inhalt = NichtWeiss(bild);
            if (inhalt.isEmpty())
                break;
            // Example: a picture 100 pixels wide, drawn 50 units wide, whose content starts at
            // pixel 10 and is 80 wide gives fx = 0.5. The target then moves 5 units right and
            // becomes 40 wide.
            if (inhalt != bild.rect()) {
                const double fx = ziel.width() / bild.width(), fy = ziel.height() / bild.height();
                ziel = QRectF(ziel.left() + inhalt.left() * fx, ziel.top() + inhalt.top() * fy, inhalt.width() * fx,
                              inhalt.height() * fy);
                bild = bild.copy(inhalt);
            }
            // no more pixels than the picture prints with at 300 dots per inch
            const int hoechstB = std::max(1, int(std::ceil(ziel.width() * m_mmProEinheit / 25.4 * kMetaDpi)));
            const int hoechstH = std::max(1, int(std::ceil(ziel.height() * m_mmProEinheit / 25.4 * kMetaDpi)));
            // Example: a target 100 page units wide at 0.165 mm per unit is 16.5 mm, which allows
            // ceil(16.5 / 25.4 * 300) = 195 pixels. Each axis is capped on its own, and a picture
            // is never enlarged.
            if (bild.width() > hoechstB || bild.height() > hoechstH)
                bild = bild.scaled(std::min(bild.width(), hoechstB), std::min(bild.height(), hoechstH),
                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const QPoint a = Punkt(QTransform(), ziel.topLeft()), e = Punkt(QTransform(), ziel.bottomRight());
            // The size is the difference of the two rounded corners, not a rounded size.
            m_g.Bitmap(QRect(a, QSize(e.x() - a.x(), e.y() - a.y())), bild);
            break;
        }
        }
    }

    Geraet &m_g;
    const Zeichenliste &m_l;
    double m_mmProEinheit;
    int m_stift = -1, m_pinsel = -1, m_schrift = -1; // 0: a stock object, > 0: created
    Stiftwert m_stiftwert;
    Pinselwert m_pinselwert;
    Schriftwert m_schriftwert;
};

// Object slots: a created object takes the lowest free one.
class Objekttabelle
{
public:
    // erstes is the first number handed out: 1 for the Enhanced Metafile and 0 for the Windows
    // Metafile.
    explicit Objekttabelle(int erstes) : m_erstes(erstes) {}
    // Example with erstes 1: three objects take 1, 2 and 3. After 2 is freed, the next object
    // takes 2 again.
    int Belegen()
    {
        for (size_t i = 0; i < m_belegt.size(); ++i)
            if (!m_belegt[i]) {
                m_belegt[i] = true;
                return int(i) + m_erstes;
            }
        m_belegt.push_back(true);
        return int(m_belegt.size()) - 1 + m_erstes;
    }
    void Freigeben(int i)
    {
        // A number outside the table is ignored. With erstes 1, freeing 0 wraps to a huge index
        // and changes nothing.
        const size_t k = size_t(i - m_erstes);
        if (k < m_belegt.size())
            m_belegt[k] = false;
    }
    // The most numbers ever in use at once, which the headers report.
    int Groesste() const { return int(m_belegt.size()); }

private:
    int m_erstes;
    std::vector<bool> m_belegt;
};

// Little-endian writing.
class Puffer
{
public:
    // Every value is appended low byte first, and U32 writes its low half first.
    void U8(int v) { m_b.append(char(v & 0xFF)); }
    void U16(int v)
    {
        U8(v);
        U8(v >> 8);
    }
    void U32(quint32 v)
    {
        U16(int(v & 0xFFFF));
        U16(int(v >> 16));
    }
    void I32(qint32 v) { U32(quint32(v)); }
    void Bytes(const QByteArray &b) { m_b.append(b); }
    // Appends zero bytes until the size of the whole buffer is a multiple of vielfaches.
    void Auffuellen(int vielfaches)
    {
        while (m_b.size() % vielfaches)
            U8(0);
    }
    qsizetype Groesse() const { return m_b.size(); }
    QByteArray &Daten() { return m_b; }
    // Overwrites bytes at pos, which must already lie inside the buffer. Used to fill in sizes and
    // counts once they are known.
    void U32An(qsizetype pos, quint32 v) { qToLittleEndian<quint32>(v, m_b.data() + pos); }
    void U16An(qsizetype pos, quint16 v) { qToLittleEndian<quint16>(v, m_b.data() + pos); }

private:
    QByteArray m_b;
};

// The rows of 8-bit colour indices, bottom-up, run-length encoded (BI_RLE8):
// runs of equal pixels as (count, index), other stretches of at least three
// pixels literally as (0, count, indices, padding to a word), every row
// closed by (0, 0) and the bitmap by (0, 1).
QByteArray Rle8(const std::vector<quint8> &indizes, int w, int h)
{
    QByteArray aus;
    // Rows go from the last to the first, because the bitmap is stored bottom-up.
    for (int y = h - 1; y >= 0; --y) {
        const quint8 *z = indizes.data() + qsizetype(y) * w;
        int i = 0;
        while (i < w) {
            // A run of two or more equal pixels, at most 255 long, becomes one (count, index)
            // pair.
            int lauf = 1;
            while (i + lauf < w && lauf < 255 && z[i + lauf] == z[i])
                ++lauf;
            if (lauf >= 2) {
                aus.append(char(lauf));
                aus.append(char(z[i]));
                i += lauf;
                continue;
            }
            int j = i;
            // The literal stretch ends before the first three equal pixels, at the end of the row,
            // or after 255 pixels.
            while (j < w && j - i < 255 && !(j + 2 < w && z[j] == z[j + 1] && z[j] == z[j + 2]))
                ++j;
            const int n = j - i;
            // A literal of one or two pixels would read as the escapes (0, 1) or (0, 2), so such
            // pixels go as runs of one. Example: the row 2 2 2 2 6 gives (4, 2) and then (1, 6).
            if (n < 3) {
                for (int k = i; k < j; ++k) {
                    aus.append(char(1));
                    aus.append(char(z[k]));
                }
            } else {
                aus.append(char(0));
                aus.append(char(n));
                aus.append(reinterpret_cast<const char *>(z + i), n);
                // A literal of odd length is padded so that the next pair starts on a word
                // boundary.
                if (n % 2)
                    aus.append(char(0));
            }
            i = j;
        }
        aus.append(char(0));
        // The last row written, y == 0, is closed by the end-of-bitmap pair instead of
        // end-of-line.
        aus.append(char(y == 0 ? 1 : 0));
    }
    return aus;
}

// The share of the pixels the 256 most frequent colours must cover for a
// picture of more colours to go as 8 bits: a drawing whose only other
// colours are the soft edges of its shapes. A photo stays at 24 bits.
constexpr double kPaletteAnteil = 0.95;

// The colour of the palette nearest to c.
quint8 Naechste(const std::vector<QRgb> &farben, QRgb c)
{
    int beste = 0;
    int abstand = std::numeric_limits<int>::max();
    for (size_t i = 0; i < farben.size(); ++i) {
        const int dr = qRed(c) - qRed(farben[i]), dg = qGreen(c) - qGreen(farben[i]), db = qBlue(c) - qBlue(farben[i]);
        // Squared differences are weighted 3, 4 and 2 for red, green and blue. On a tie the lower
        // index wins, which is the more frequent colour because the palette is sorted by
        // frequency.
        const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < abstand) {
            abstand = d;
            beste = int(i);
        }
    }
    return quint8(beste);
}

// The bits of a bottom-up device-independent bitmap with its header (and
// colour table): a picture of at most 256 colours (the shapes and text of a
// sheet), or a drawing whose other colours are only soft edges (each such
// pixel takes the nearest of its 256 main colours), as 8-bit indices,
// run-length encoded when that is shorter; any other as 24 bits.
QByteArray Dib(const QImage &bild, QByteArray *kopf)
{
    const int w = bild.width(), h = bild.height();
    constexpr quint32 kBiRgb = 0, kBiRle8 = 1;

    // the colours by frequency
    std::unordered_map<QRgb, qint64> haeufigkeit;
    // Alpha is masked off, so colours are counted and written by red, green and blue only.
    for (int y = 0; y < h; ++y) {
        const QRgb *q = reinterpret_cast<const QRgb *>(bild.constScanLine(y));
        for (int x = 0; x < w; ++x)
            ++haeufigkeit[q[x] & 0x00FFFFFF];
    }
    std::vector<std::pair<QRgb, qint64>> liste(haeufigkeit.begin(), haeufigkeit.end());
    // Equal counts are ordered by colour value, so the palette does not depend on the order of the
    // map.
    std::sort(liste.begin(), liste.end(), [](const auto &x, const auto &y) {
        return x.second != y.second ? x.second > y.second : x.first < y.first;
    });
    std::vector<QRgb> farben;
    qint64 abgedeckt = 0;
    for (size_t i = 0; i < liste.size() && i < 256; ++i) {
        farben.push_back(liste[i].first);
        abgedeckt += liste[i].second;
    }
    // Example: a 1000 x 1000 picture with 300 colours whose 256 most frequent cover 960000 pixels
    // reaches 0.96 >= 0.95 and goes as 8 bits.
    const bool palette = liste.size() <= 256 || double(abgedeckt) >= kPaletteAnteil * double(qint64(w) * h);
    std::vector<quint8> indizes;
    if (palette) {
        std::unordered_map<QRgb, quint8> nummer;
        for (size_t i = 0; i < farben.size(); ++i)
            nummer.emplace(farben[i], quint8(i));
        indizes.resize(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y) {
            const QRgb *q = reinterpret_cast<const QRgb *>(bild.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                const QRgb c = q[x] & 0x00FFFFFF;
                // A colour outside the palette is matched to its nearest once and then cached in
                // nummer.
                auto it = nummer.find(c);
                if (it == nummer.end())
                    it = nummer.emplace(c, Naechste(farben, c)).first;
                indizes[size_t(y) * size_t(w) + size_t(x)] = it->second;
            }
        }
    }

    // Writes the 40-byte header followed by farbzahl table entries. The size field holds the byte
    // count of the bits as returned, compressed or not.
    auto kopfSchreiben = [&](int bits, quint32 kompression, qsizetype groesse, int farbzahl) {
        Puffer k;
        k.U32(40);
        k.I32(w);
        k.I32(h);
        k.U16(1);
        k.U16(quint16(bits));
        k.U32(kompression);
        k.U32(quint32(groesse));
        k.I32(0);
        k.I32(0);
        k.U32(quint32(farbzahl));
        k.U32(0);
        for (int i = 0; i < farbzahl; ++i)
            k.U32(farben[size_t(i)]);   // blue, green, red, 0: the bytes of a QRgb without alpha
        *kopf = k.Daten();
    };

    if (palette) {
        // Uncompressed 8-bit rows are padded to four bytes: width 5 gives 8 bytes a row. indizes
        // runs top-down, so row y of bits takes picture row h - 1 - y.
        const int zeile = (w + 3) / 4 * 4;
        QByteArray bits(qsizetype(zeile) * h, 0);
        for (int y = 0; y < h; ++y)
            std::copy_n(indizes.data() + qsizetype(h - 1 - y) * w, w,
                        reinterpret_cast<quint8 *>(bits.data()) + qsizetype(y) * zeile);
        const QByteArray rle = Rle8(indizes, w, h);
        // Run-length encoding is used only when it is shorter than the uncompressed rows.
        const bool kurz = rle.size() < bits.size();
        kopfSchreiben(8, kurz ? kBiRle8 : kBiRgb, kurz ? rle.size() : bits.size(), int(farben.size()));
        return kurz ? rle : bits;
    }

    // 24-bit rows take 3 bytes a pixel, padded to four: width 5 gives 15, rounded up to 16 bytes.
    // No colour table is written.
    const int zeile = (w * 3 + 3) / 4 * 4;
    kopfSchreiben(24, kBiRgb, qsizetype(zeile) * h, 0);
    QByteArray bits(qsizetype(zeile) * h, 0);
    for (int y = 0; y < h; ++y) {
        const QRgb *q = reinterpret_cast<const QRgb *>(bild.constScanLine(h - 1 - y));
        char *z = bits.data() + qsizetype(y) * zeile;
        for (int x = 0; x < w; ++x) {
            z[3 * x] = char(qBlue(q[x]));
            z[3 * x + 1] = char(qGreen(q[x]));
            z[3 * x + 2] = char(qRed(q[x]));
        }
    }
    return bits;
}

// ---- Enhanced Metafile ----

class EmfGeraet : public Geraet
{
public:
    // Numbers start at 1, and Handles adds one to the count of numbers used.
    EmfGeraet() : m_objekte(1) {}

    Puffer P;
    int Datensaetze = 0;
    int Handles() const { return m_objekte.Groesste() + 1; }

    // a record: type, size (filled in by Ende), then the fields
    qsizetype Anfang(int typ)
    {
        const qsizetype a = P.Groesse();
        P.U32(quint32(typ));
        P.U32(0);
        return a;
    }
    // Pads the record to four bytes, writes its length counted from anfang into the size field,
    // and counts it. The header of EmfErzeugen also goes through Anfang and Ende, so it is counted
    // too.
    void Ende(qsizetype anfang)
    {
        P.Auffuellen(4);
        P.U32An(anfang + 4, quint32(P.Groesse() - anfang));
        ++Datensaetze;
    }
    // A record whose fields are all 32-bit integers.
    void Einfach(int typ, std::initializer_list<qint32> werte)
    {
        const qsizetype a = Anfang(typ);
        for (qint32 v : werte)
            P.I32(v);
        Ende(a);
    }
    // Left, top, right and bottom as QRect gives them; right and bottom are inclusive.
    void Rechteckfeld(const QRect &r)
    {
        P.I32(r.left());
        P.I32(r.top());
        P.I32(r.right());
        P.I32(r.bottom());
    }

    int StiftErzeugen(const Stiftwert &s) override
    {
        // Each create takes the lowest free number and writes it as the record's first field, and
        // Waehlen and Loeschen refer to it later.
        const int i = m_objekte.Belegen();
        Einfach(38, {i, s.Stil, s.Breite, 0, qint32(s.Farbe)});
        return i;
    }
    int PinselErzeugen(const Pinselwert &p) override
    {
        const int i = m_objekte.Belegen();
        Einfach(39, {i, 0, qint32(p.Farbe), 0});
        return i;
    }
    int SchriftErzeugen(const Schriftwert &s) override
    {
        const int i = m_objekte.Belegen();
        // Writes the height, three zeros and the weight, then eight single bytes, the first being
        // italic and the fourth the character set. Then comes the name as 32 UTF-16 units padded
        // with zeros.
        const qsizetype a = Anfang(82);
        P.U32(quint32(i));
        P.I32(s.Hoehe);
        P.I32(0);
        P.I32(0);
        P.I32(0);
        P.I32(s.Gewicht);
        P.U8(s.Kursiv ? 1 : 0);
        P.U8(0);
        P.U8(0);
        P.U8(1);  // DEFAULT_CHARSET
        P.U8(0);
        P.U8(0);
        P.U8(0);
        P.U8(0);
        for (int k = 0; k < 32; ++k)
            P.U16(k < s.Name.size() ? s.Name.at(k).unicode() : 0);
        Ende(a);
        return i;
    }
    void Waehlen(int objekt) override { Einfach(37, {objekt}); }
    void Loeschen(int objekt) override
    {
        Einfach(40, {objekt});
        m_objekte.Freigeben(objekt);
    }
    // The empty pen and brush are selected by fixed numbers and never created, so Zeichner records
    // them as 0.
    void LeererStift() override { Einfach(37, {qint32(0x80000008)}); }
    void LeererPinsel() override { Einfach(37, {qint32(0x80000005)}); }
    void Textfarbe(quint32 farbe) override
    {
        // m_textfarbe starts with its high byte set, which Colorref never returns, so the first
        // colour is always written.
        if (farbe == m_textfarbe)
            return;
        m_textfarbe = farbe;
        Einfach(24, {qint32(farbe)});
    }
    void Fuellregel(bool gerade) override
    {
        // 1 is even-odd and 2 is winding. m_fuellregel starts at 0, so the first call always
        // writes.
        const int m = gerade ? 1 : 2;
        if (m == m_fuellregel)
            return;
        m_fuellregel = m;
        Einfach(19, {m});
    }
    void Punkte(int typ, const QPolygon &p)
    {
        // Polylines and polygons of fewer than two points are left out. The record holds the
        // bounding box, the count and the 32-bit coordinates.
        if (p.size() < 2)
            return;
        const qsizetype a = Anfang(typ);
        Rechteckfeld(p.boundingRect());
        P.U32(quint32(p.size()));
        for (const QPoint &q : p) {
            P.I32(q.x());
            P.I32(q.y());
        }
        Ende(a);
    }
    void Polylinie(const QPolygon &p) override { Punkte(4, p); }
    void Vieleck(const QPolygon &p) override { Punkte(3, p); }
    void Vielecke(const std::vector<QPolygon> &vielecke) override
    {
        // One record covers all polygons: the union of their bounds, the number of polygons, the
        // total number of points, each polygon's count, and then all points in order.
        const qsizetype a = Anfang(8);
        QRect umriss;
        quint32 anzahl = 0;
        for (const QPolygon &p : vielecke) {
            umriss |= p.boundingRect();
            anzahl += quint32(p.size());
        }
        Rechteckfeld(umriss);
        P.U32(quint32(vielecke.size()));
        P.U32(anzahl);
        for (const QPolygon &p : vielecke)
            P.U32(quint32(p.size()));
        for (const QPolygon &p : vielecke)
            for (const QPoint &q : p) {
                P.I32(q.x());
                P.I32(q.y());
            }
        Ende(a);
    }
    void Rechteck(const QRect &r) override
    {
        const qsizetype a = Anfang(43);
        Rechteckfeld(r);
        Ende(a);
    }
    void Ellipse(const QRect &r) override
    {
        const qsizetype a = Anfang(42);
        Rechteckfeld(r);
        Ende(a);
    }
    void Text(QPoint p, const QString &text, const std::vector<int> &abstaende) override
    {
        // The characters start at byte 76 of the record: 8 bytes of type and size, 16 of bounds,
        // 12 of mode and two scales, 8 of reference point, then the count, the text offset, the
        // options, a 16-byte rectangle and the offset of the advances. The advances follow the
        // characters padded to four bytes: 3 characters take 6 bytes, rounded up to 8.
        const qsizetype a = Anfang(84);
        Rechteckfeld(QRect(0, 0, 0, 0));
        P.U32(1); // GM_COMPATIBLE
        P.U32(0);
        P.U32(0);
        P.I32(p.x());
        P.I32(p.y());
        P.U32(quint32(text.size()));
        const quint32 textAb = 76;
        const quint32 zeichenBytes = quint32((text.size() * 2 + 3) / 4 * 4);
        P.U32(textAb);
        P.U32(0); // options
        P.I32(0);
        P.I32(0);
        P.I32(-1);
        P.I32(-1);
        P.U32(textAb + zeichenBytes);
        for (QChar c : text)
            P.U16(c.unicode());
        P.Auffuellen(4);
        // abstaende has one entry per UTF-16 unit, matching the character count written above.
        for (int d : abstaende)
            P.I32(d);
        Ende(a);
    }
    void Bitmap(const QRect &ziel, const QImage &bild) override
    {
        QByteArray kopf;
        const QByteArray bits = Dib(bild, &kopf);
        // The fixed part is 80 bytes long, so the bitmap header starts at 80 and the bits follow
        // it directly. The header's size is 40 plus four per colour, so no padding lies between
        // them.
        const qsizetype a = Anfang(81);
        Rechteckfeld(ziel);
        P.I32(ziel.left());
        P.I32(ziel.top());
        P.I32(0);
        P.I32(0);
        P.I32(bild.width());
        P.I32(bild.height());
        P.U32(80);
        P.U32(quint32(kopf.size()));
        P.U32(quint32(80 + kopf.size()));
        P.U32(quint32(bits.size()));
        P.U32(0);          // DIB_RGB_COLORS
        P.U32(0x00CC0020); // SRCCOPY
        P.I32(ziel.width());
        P.I32(ziel.height());
        P.Bytes(kopf);
        P.Bytes(bits);
        Ende(a);
    }

private:
    Objekttabelle m_objekte;
    quint32 m_textfarbe = 0xFFFFFFFF;
    int m_fuellregel = 0;
};

// ---- Windows Metafile ----

class WmfGeraet : public Geraet
{
public:
    // Numbers start at 0 here.
    WmfGeraet() : m_objekte(0) {}

    Puffer P;
    quint32 GroessterDatensatz = 0;
    int Objekte() const { return m_objekte.Groesste(); }

    // A record holds its length in 16-bit words (filled in by Ende), the function number, and then
    // the fields.
    qsizetype Anfang(int funktion)
    {
        const qsizetype a = P.Groesse();
        P.U32(0);
        P.U16(funktion);
        return a;
    }
    void Ende(qsizetype anfang)
    {
        // Example: a record of 10 bytes has length 5. The largest length is kept for the header.
        P.Auffuellen(2);
        const quint32 worte = quint32((P.Groesse() - anfang) / 2);
        P.U32An(anfang, worte);
        GroessterDatensatz = std::max(GroessterDatensatz, worte);
    }
    // A record whose fields are all 16-bit words.
    void Einfach(int funktion, std::initializer_list<int> worte)
    {
        const qsizetype a = Anfang(funktion);
        for (int w : worte)
            P.U16(w);
        Ende(a);
    }

    int StiftErzeugen(const Stiftwert &s) override
    {
        const int i = m_objekte.Belegen();
        const qsizetype a = Anfang(0x02FA);
        P.U16(s.Stil);
        // The width is capped at 32000 to fit its 16-bit field.
        P.U16(std::min(s.Breite, 32000));
        P.U16(0);
        P.U32(s.Farbe);
        Ende(a);
        return i;
    }
    int PinselErzeugen(const Pinselwert &p) override
    {
        const int i = m_objekte.Belegen();
        const qsizetype a = Anfang(0x02FC);
        P.U16(0);
        P.U32(p.Farbe);
        P.U16(0);
        Ende(a);
        return i;
    }
    int SchriftErzeugen(const Schriftwert &s) override
    {
        const int i = m_objekte.Belegen();
        const qsizetype a = Anfang(0x02FB);
        // The negative height is held at -32000 or above for the same reason.
        P.U16(std::max(s.Hoehe, -32000));
        P.U16(0);
        P.U16(0);
        P.U16(0);
        P.U16(s.Gewicht);
        P.U8(s.Kursiv ? 1 : 0);
        P.U8(0);
        P.U8(0);
        P.U8(0); // ANSI_CHARSET: the text is code page 1252
        P.U8(0);
        P.U8(0);
        P.U8(0);
        P.U8(0);
        // The name as code page 1252 bytes, at most 31 of them, followed by a terminating zero.
        QByteArray name = NachWindows1252(s.Name).left(31);
        name.append('\0');
        P.Bytes(name);
        Ende(a);
        return i;
    }
    void Waehlen(int objekt) override { Einfach(0x012D, {objekt}); }
    void Loeschen(int objekt) override
    {
        Einfach(0x01F0, {objekt});
        m_objekte.Freigeben(objekt);
    }
    // stock objects do not exist in these files: empty ones are made once
    void LeererStift() override
    {
        if (m_leererStift < 0) {
            m_leererStift = m_objekte.Belegen();
            const qsizetype a = Anfang(0x02FA);
            P.U16(5);
            P.U16(0);
            P.U16(0);
            P.U32(0);
            Ende(a);
        }
        // Each empty object stays in its number for the whole file and never reaches Loeschen,
        // because Zeichner records it as 0.
        Waehlen(m_leererStift);
    }
    void LeererPinsel() override
    {
        if (m_leererPinsel < 0) {
            m_leererPinsel = m_objekte.Belegen();
            const qsizetype a = Anfang(0x02FC);
            P.U16(1);
            P.U32(0);
            P.U16(0);
            Ende(a);
        }
        Waehlen(m_leererPinsel);
    }
    void Textfarbe(quint32 farbe) override
    {
        if (farbe == m_textfarbe)
            return;
        m_textfarbe = farbe;
        const qsizetype a = Anfang(0x0209);
        P.U32(farbe);
        Ende(a);
    }
    void Fuellregel(bool gerade) override
    {
        const int m = gerade ? 1 : 2;
        if (m == m_fuellregel)
            return;
        m_fuellregel = m;
        Einfach(0x0106, {m});
    }
    void Punkte(int funktion, const QPolygon &p)
    {
        if (p.size() < 2)
            return;
        const qsizetype a = Anfang(funktion);
        P.U16(int(p.size()));
        for (const QPoint &q : p) {
            // The coordinates fit 16 bits because Punkt clamps them to -32000..32000.
            P.U16(q.x());
            P.U16(q.y());
        }
        Ende(a);
    }
    // Long polylines are split into pieces of 16001 points that share their end points, so the
    // pieces join. Example: 40000 points give points 0..16000, 16000..32000 and 32000..39999. The
    // loop never starts a piece of a single point.
    void Polylinie(const QPolygon &p) override
    {
        // a record holds at most 32767 points
        for (qsizetype i = 0; i + 1 < p.size(); i += 16000)
            Punkte(0x0325, p.mid(i, 16001));
    }
    void Vieleck(const QPolygon &p) override { Punkte(0x0324, p.mid(0, 32000)); }
    void Vielecke(const std::vector<QPolygon> &vielecke) override
    {
        // Writes the number of polygons, each polygon's count, and then all points as 16-bit
        // words.
        const qsizetype a = Anfang(0x0538);
        P.U16(int(vielecke.size()));
        for (const QPolygon &p : vielecke)
            P.U16(int(p.size()));
        for (const QPolygon &p : vielecke)
            for (const QPoint &q : p) {
                P.U16(q.x());
                P.U16(q.y());
            }
        Ende(a);
    }
    void Kasten(int funktion, const QRect &r)
    {
        // The fields go in reverse order: bottom, right, top, left.
        Einfach(funktion, {r.bottom(), r.right(), r.top(), r.left()});
    }
    void Rechteck(const QRect &r) override { Kasten(0x041B, r); }
    void Ellipse(const QRect &r) override { Kasten(0x0418, r); }
    void Text(QPoint p, const QString &text, const std::vector<int> &abstaende) override
    {
        const QByteArray bytes = NachWindows1252(text);
        // Text that is empty or longer than 32000 bytes is not written.
        if (bytes.isEmpty() || bytes.size() > 32000)
            return;
        const qsizetype a = Anfang(0x0A32);
        // y comes before x, and the byte count before the bytes, which are padded to a word.
        P.U16(p.y());
        P.U16(p.x());
        P.U16(int(bytes.size()));
        P.U16(0);
        P.Bytes(bytes);
        P.Auffuellen(2);
        // one advance per byte; a character beyond the code page is one byte too
        for (qsizetype i = 0; i < bytes.size(); ++i)
            P.U16(size_t(i) < abstaende.size() ? abstaende[size_t(i)] : 0);
        Ende(a);
    }
    void Bitmap(const QRect &ziel, const QImage &bild) override
    {
        QByteArray kopf;
        const QByteArray bits = Dib(bild, &kopf);
        const qsizetype a = Anfang(0x0F43);
        // As in the other records of this format, the values come last-first: height before width
        // and top before left, for the picture and then for the target.
        P.U32(0x00CC0020);
        P.U16(0);
        P.U16(bild.height());
        P.U16(bild.width());
        P.U16(0);
        P.U16(0);
        P.U16(ziel.height());
        P.U16(ziel.width());
        P.U16(ziel.top());
        P.U16(ziel.left());
        P.Bytes(kopf);
        P.Bytes(bits);
        Ende(a);
    }

private:
    Objekttabelle m_objekte;
    int m_leererStift = -1, m_leererPinsel = -1;
    quint32 m_textfarbe = 0xFFFFFFFF;
    int m_fuellregel = 0;
};

} // namespace

QByteArray EmfErzeugen(const Zeichenliste &liste, QSizeF mm)
{
    // a reference device of 10 pixels per millimetre
    const int fensterB = int(std::ceil(liste.Seite.width() * kMetaEinheiten));
    const int fensterH = int(std::ceil(liste.Seite.height() * kMetaEinheiten));
    const int pixelB = std::max(1, int(std::round(mm.width() * 10))), pixelH = std::max(1, int(std::round(mm.height() * 10)));

    EmfGeraet g;
    Puffer &p = g.P;
    // the header, completed at the end
    const QString beschreibung = QStringLiteral("Kalumo") + QChar(0) + QStringLiteral("Arbeitsblatt") + QChar(0) + QChar(0);
    const qsizetype kopf = g.Anfang(1);
    // Bounds in reference pixels and frame in hundredths of a millimetre, both inclusive: a sheet
    // 165 mm wide has its frame's right edge at 16499.
    g.Rechteckfeld(QRect(QPoint(0, 0), QPoint(pixelB - 1, pixelH - 1)));
    g.Rechteckfeld(QRect(QPoint(0, 0), QPoint(int(std::round(mm.width() * 100)) - 1, int(std::round(mm.height() * 100)) - 1)));
    p.U32(0x464D4520);
    p.U32(0x00010000);
    // Byte size, record count and handle count start as 0. They are patched at bytes 48, 52 and 56
    // of the header once the drawing is done.
    p.U32(0); // bytes
    p.U32(0); // records
    p.U16(0); // handles
    p.U16(0);
    p.U32(quint32(beschreibung.size()));
    // The description starts at byte 108, directly after the micrometre size written last below.
    p.U32(108);
    p.U32(0);
    p.I32(2100); // reference device: 210 x 297 mm at 10 pixels per mm
    p.I32(2970);
    p.I32(210);
    p.I32(297);
    p.U32(0);
    p.U32(0);
    p.U32(0);
    p.I32(210000);
    p.I32(297000);
    for (QChar c : beschreibung)
        p.U16(c.unicode());
    g.Ende(kopf);

    // Mapping, transparent text background and baseline alignment are set once before the drawing,
    // and no Geraet call changes them later.
    g.Einfach(17, {8});                       // MM_ANISOTROPIC
    g.Einfach(10, {0, 0});                    // window origin
    g.Einfach(9, {fensterB, fensterH});       // window extent
    g.Einfach(12, {0, 0});                    // viewport origin
    g.Einfach(11, {pixelB, pixelH});          // viewport extent
    g.Einfach(18, {1});                       // TRANSPARENT
    g.Einfach(22, {24});                      // TA_BASELINE
    // mmProEinheit is the printed millimetres of one page unit, used to cap picture resolutions:
    // 165 mm over a page 1000 wide gives 0.165.
    Zeichner(g, liste, mm.width() / std::max(1.0, liste.Seite.width())).Alles();
    // The end record is written before the patching, so both it and its bytes are included in the
    // size and the count.
    g.Einfach(14, {0, 16, 20});               // EOF
    p.U32An(kopf + 48, quint32(p.Groesse()));
    p.U32An(kopf + 52, quint32(g.Datensaetze));
    // Handles is the most numbers in use at once, plus one.
    p.U16An(kopf + 56, quint16(g.Handles()));
    return p.Daten();
}

QByteArray WmfErzeugen(const Zeichenliste &liste, QSizeF mm)
{
    const int fensterB = int(std::ceil(liste.Seite.width() * kMetaEinheiten));
    const int fensterH = int(std::ceil(liste.Seite.height() * kMetaEinheiten));
    WmfGeraet g;
    Puffer &p = g.P;
    // the placeable header
    p.U32(0x9AC6CDD7);
    p.U16(0);
    p.U16(0);
    p.U16(0);
    // The bounding box is the whole page in logical units.
    p.U16(fensterB);
    p.U16(fensterH);
    // Logical units per inch of print, which set the printed size. Example: if the page is 10000
    // units across 165 mm, round(10000 * 25.4 / 165) = 1539.
    const int zoll = std::max(1, int(std::round(fensterB * 25.4 / std::max(1.0, mm.width()))));
    p.U16(zoll);
    p.U32(0);
    quint16 pruef = 0;
    // The checksum is the XOR of the ten 16-bit words before it.
    for (int i = 0; i < 10; ++i)
        pruef ^= qFromLittleEndian<quint16>(p.Daten().constData() + 2 * i);
    p.U16(pruef);
    // the metafile header, completed at the end
    const qsizetype kopf = p.Groesse();
    // A header of nine words: type, header size, version, file size in words (patched at byte 6),
    // object count (byte 10), largest record (byte 12) and a zero.
    p.U16(1);
    p.U16(9);
    p.U16(0x0300);
    p.U32(0);
    p.U16(0);
    p.U32(0);
    p.U16(0);

    g.Einfach(0x0103, {8});                   // MM_ANISOTROPIC
    g.Einfach(0x020B, {0, 0});                // window origin
    // Height comes before width, since this format reverses the parameters.
    g.Einfach(0x020C, {fensterH, fensterB});  // window extent
    g.Einfach(0x0102, {1});                   // TRANSPARENT
    g.Einfach(0x012E, {24});                  // TA_BASELINE
    Zeichner(g, liste, mm.width() / std::max(1.0, liste.Seite.width())).Alles();
    g.Einfach(0x0000, {});                    // EOF
    // The size counts words from the metafile header on, leaving out the 22-byte placeable header.
    const quint32 worte = quint32((p.Groesse() - kopf) / 2);
    p.U32An(kopf + 6, worte);
    // At least one object is reported, even when none was created.
    p.U16An(kopf + 10, quint16(std::max(1, g.Objekte())));
    p.U32An(kopf + 12, g.GroessterDatensatz);
    return p.Daten();
}

} // namespace kalumo

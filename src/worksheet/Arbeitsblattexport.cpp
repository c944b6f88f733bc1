/*
 * Maps file names to sheet formats, builds and checks the filter of the export dialog, and turns a
 * Zeichenliste into PDF, SVG, PNG or metafile bytes. Each format is first produced completely in
 * memory: BlattPdf and BlattSvg play the list through a QPainter, BlattBild renders a bitmap, and
 * the metafiles come from EmfErzeugen and WmfErzeugen. BlattSchreiben then writes those bytes in
 * one step, and BlattZwischenablage puts several of the same renderings on one clipboard object.
 * BlattMillimeter and StandardDrucklage give the printed size and position that the vector formats
 * share.
 */
#include "worksheet/Arbeitsblattexport.h"

#include "worksheet/Metadatei.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cmath>

namespace kalumo {

Blattformat BlattformatNachEndung(const QString &pfad)
{
    // suffix() takes the text after the last dot, and toLower lets "Blatt.PDF" match as well; no
    // extension, or any other one, gives Unbekannt.
    const QString e = QFileInfo(pfad).suffix().toLower();
    if (e == QLatin1String("emf"))
        return Blattformat::Emf;
    if (e == QLatin1String("wmf"))
        return Blattformat::Wmf;
    if (e == QLatin1String("pdf"))
        return Blattformat::Pdf;
    if (e == QLatin1String("svg"))
        return Blattformat::Svg;
    if (e == QLatin1String("png"))
        return Blattformat::Png;
    return Blattformat::Unbekannt;
}

namespace {

struct Filtereintrag
{
    const char *Text;
    Blattformat Format;
    const char *Endung;
};

// The order here is the order of the dialog's filter list. The last entry accepts any of the five
// extensions and supplies "emf" to a name that has none.
const Filtereintrag kFilter[] = {
    {"Enhanced Metafile (*.emf)", Blattformat::Emf, "emf"},
    {"Metafile (*.wmf)", Blattformat::Wmf, "wmf"},
    {"PDF-Dokument (*.pdf)", Blattformat::Pdf, "pdf"},
    {"SVG-Grafik (*.svg)", Blattformat::Svg, "svg"},
    {"PNG-Bild (*.png)", Blattformat::Png, "png"},
    {"Alle Dateien (*.*)", Blattformat::Unbekannt, "emf"},
};

} // namespace

QString ExportFilter()
{
    QStringList teile;
    for (const Filtereintrag &f : kFilter)
        teile << QString::fromUtf8(f.Text);
    return teile.join(QStringLiteral(";;"));
}

Blattformat ExportformatPruefen(QString &pfad, const QString &filterWahl)
{
    // When no entry matches the chosen text, gewaehlt stays null and the result rests on the
    // extension alone, as for "Alle Dateien".
    const Filtereintrag *gewaehlt = nullptr;
    for (const Filtereintrag &f : kFilter)
        if (filterWahl == QString::fromUtf8(f.Text))
            gewaehlt = &f;
    // Example: "blatt" under the PDF filter becomes "blatt.pdf" and gives Pdf. An empty name stays
    // empty and gives Unbekannt.
    if (QFileInfo(pfad).suffix().isEmpty() && !pfad.isEmpty())
        pfad += QLatin1Char('.') + QString::fromLatin1(gewaehlt ? gewaehlt->Endung : "emf");
    const Blattformat format = BlattformatNachEndung(pfad);
    if (!gewaehlt || gewaehlt->Format == Blattformat::Unbekannt)
        return format;
    // Under either metafile filter both metafile extensions pass, so "blatt.wmf" chosen with the
    // EMF filter is written as Wmf. Under the PNG filter, "blatt.pdf" gives Unbekannt.
    const bool metafilter = gewaehlt->Format == Blattformat::Emf || gewaehlt->Format == Blattformat::Wmf;
    if (metafilter)
        return format == Blattformat::Emf || format == Blattformat::Wmf ? format : Blattformat::Unbekannt;
    return format == gewaehlt->Format ? format : Blattformat::Unbekannt;
}

QSizeF BlattMillimeter(const Zeichenliste &liste)
{
    // An empty page falls back to 1000 by 1625 units. Example: 1000 x 1625 is portrait, so it is
    // 165 mm wide and 165 * 1625 / 1000 = 268.125 mm high.
    const QSizeF s = liste.Seite.isEmpty() ? QSizeF(1000, 1625) : liste.Seite;
    const bool quer = s.width() > s.height();
    const double breite = quer ? 268.0 : 165.0;
    return {breite, breite * s.height() / s.width()};
}

QRectF StandardDrucklage(bool querformat)
{
    return querformat ? QRectF(1.4, 2.2, 26.8, 16.5) : QRectF(2.2, 1.4, 16.5, 26.8);
}

QByteArray BlattPdf(const Zeichenliste &liste, const QString &titel)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&puffer);
        const bool quer = liste.Seite.width() > liste.Seite.height();
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), quer ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        // At 1200 dots per inch one centimetre is 1200 / 2.54, about 472.4 device units. The
        // centimetre layout of StandardDrucklage is scaled by that factor into the rectangle
        // handed to Abspielen.
        pdf.setResolution(1200);
        pdf.setTitle(titel);
        pdf.setCreator(QStringLiteral("Kalumo"));
        QPainter p(&pdf);
        // one page unit of the painter is one centimetre here
        const double proZentimeter = pdf.resolution() / 2.54;
        const QRectF lage = StandardDrucklage(quer);
        liste.Abspielen(p, QRectF(lage.left() * proZentimeter, lage.top() * proZentimeter,
                                  lage.width() * proZentimeter, lage.height() * proZentimeter));
        p.end();
    }
    return daten;
}

QByteArray BlattSvg(const Zeichenliste &liste, const QString &titel)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&puffer);
    const QSizeF mm = BlattMillimeter(liste);
    // The pixel size is the page size rounded up, and the view box is the page itself. Example: a
    // page 1000 wide printed 165 mm wide gives a resolution of round(1000 * 25.4 / 165) = 154, and
    // 1000 pixels at 154 per inch come to about 165 mm.
    const QSize groesse(int(std::ceil(liste.Seite.width())), int(std::ceil(liste.Seite.height())));
    svg.setSize(groesse);
    svg.setViewBox(QRectF(QPointF(0, 0), liste.Seite));
    // the size in millimetres follows from the resolution
    svg.setResolution(int(std::round(groesse.width() * 25.4 / mm.width())));
    svg.setTitle(titel);
    svg.setDescription(QStringLiteral("Erstellt mit Kalumo."));
    QPainter p(&svg);
    liste.Abspielen(p);
    p.end();
    return daten;
}

QImage BlattBild(const Zeichenliste &liste, int breite)
{
    // Example: width 1600 on a 1000 x 1625 page gives a height of round(1600 * 1.625) = 2600.
    // Width and height are always at least 1.
    const QSizeF s = liste.Seite.isEmpty() ? QSizeF(1000, 1625) : liste.Seite;
    const int w = std::max(1, breite);
    return liste.Bitmap(QSize(w, std::max(1, int(std::round(w * s.height() / s.width())))));
}

bool BlattSchreiben(const Zeichenliste &liste, const QString &pfad, Blattformat format, const QString &titel,
                    QString *fehler)
{
    QByteArray daten;
    // An empty result, such as that of a failed PNG encoding, counts below as a failed write.
    switch (format) {
    case Blattformat::Emf: daten = EmfErzeugen(liste, BlattMillimeter(liste)); break;
    case Blattformat::Wmf: daten = WmfErzeugen(liste, BlattMillimeter(liste)); break;
    case Blattformat::Pdf: daten = BlattPdf(liste, titel); break;
    case Blattformat::Svg: daten = BlattSvg(liste, titel); break;
    case Blattformat::Png: {
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        if (!BlattBild(liste).save(&puffer, "PNG"))
            daten.clear();
        break;
    }
    // Unbekannt returns before any file is opened, so an existing file is left untouched.
    case Blattformat::Unbekannt:
        if (fehler)
            *fehler = QString::fromUtf8(kSpeichernUngueltigeEndung);
        return false;
    }
    // QSaveFile replaces pfad only on commit, so a failure in open, write or commit leaves an
    // existing file as it was.
    QSaveFile datei(pfad);
    if (daten.isEmpty() || !datei.open(QIODevice::WriteOnly) || datei.write(daten) != daten.size() || !datei.commit()) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei \"") + pfad + QStringLiteral("\" kann nicht geschrieben werden.");
        return false;
    }
    return true;
}

QMimeData *BlattZwischenablage(const Zeichenliste &liste, const QString &titel)
{
    // The caller takes ownership of the returned object. The bitmap here is 1200 pixels wide,
    // narrower than the default of BlattBild.
    auto *daten = new QMimeData;
    daten->setData(QStringLiteral("image/svg+xml"), BlattSvg(liste, titel));
    daten->setData(QStringLiteral("application/pdf"), BlattPdf(liste, titel));
    daten->setData(QStringLiteral("image/x-emf"), EmfErzeugen(liste, BlattMillimeter(liste)));
    daten->setImageData(BlattBild(liste, 1200));
    return daten;
}

} // namespace kalumo

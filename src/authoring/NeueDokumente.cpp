/*
 * Builds new documents and runs the base-image commands of the authoring side. A new document is
 * reset, typed, given a white page whose height follows the preset ratio, and laid out straight
 * away. Each base-image command edits a copy of the stack's current document, applies the page to
 * that copy, and then pushes a single SeiteErsetzenBefehl built from the old and new document.
 * Undo therefore restores the whole page in one step. Picture files go through the program's own
 * PNG reader when they start with the PNG signature, and through QImageReader otherwise.
 */
#include "authoring/NeueDokumente.h"

#include "document/PngBild.h"
#include "learnview/TextLayouts.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kalumo {

namespace {

// A picture chosen by the user is never larger than this (megabytes of decoded pixels).
constexpr int kBilddateiMaxMegabyte = 400;
constexpr QRgb kWeiss = 0xFFFFFFFF;

// expandedTo makes a zero or negative size give a 1x1 picture, so a page is never a null image.
QImage weissesBild(QSize groesse)
{
    QImage b(groesse.expandedTo(QSize(1, 1)), QImage::Format_RGBA8888);
    b.fill(kWeiss);
    return b;
}

// Always returns true, so each command that ends here reports success once its checks have passed;
// the label is UTF-8 because it holds umlauts.
bool seiteErsetzen(Bearbeitungsstapel &s, const Dokument &neu, const char *text)
{
    s.Ausfuehren(std::make_unique<SeiteErsetzenBefehl>(s.Dok(), neu, QString::fromUtf8(text)));
    return true;
}

} // namespace

const std::array<Neudokumentart, 12> &Neudokumentarten()
{
    static const std::array<Neudokumentart, 12> arten{{
        {dokLueckentext, subLueckentext},
        {dokEinzelfragen, subLueckentext},
        {dokMultipleChoice, subLueckentext},
        {dokLueckentext, subTabelle},
        {dokBildbeschriftung, subLueckentext},
        {dokLueckentext, subCTest},
        {dokLueckentext, subLueckentextFalschwoerter},
        {dokLueckentext, subCTestFalschwoerter},
        {dokCluster, subLueckentext},
        {dokKreuzZuordnung, subLueckentext},
        {dokKreuzwortraetsel, subLueckentext},
        {dokWoerterFinden, subLueckentext},
    }};
    return arten;
}

QImage NeuesBasisbild(const SeitenVorgaben &v)
{
    const bool gueltig = v.SeitRatioBreite > 0 && v.SeitRatioHoehe > 0;
    // The ratio is height over width, so a 4:3 preset gives 0.75 and a height of 750; an invalid
    // preset falls back to 0.7, which gives 700.
    const double verhaeltnis = gueltig ? double(v.SeitRatioHoehe) / v.SeitRatioBreite : 0.7;
    // a ratio far off the screen still gives a page a teacher can see
    const int hoehe = int(std::lround(std::clamp(verhaeltnis * kNeueSeiteBreite, 100.0, 4.0 * kNeueSeiteBreite)));
    return weissesBild(QSize(kNeueSeiteBreite, hoehe));
}

void Seitenneuaufbau::LayoutsNeuAufbauen(Dokument &dok)
{
    TextLayoutsNeuAufbauen(dok, m_schriftart, m_ansicht);
}

void NeuesDokumentAnlegen(Dokument &dok, const Neudokumentart &art, const QString &schriftart)
{
    ObjekteLeeren(dok);
    NeuesDokument(dok);
    HeaderDataTyp &k = dok.Kopf;
    k.DokTyp = art.DokTyp;
    // Only cloze texts keep their subtype; every other type gets subLueckentext.
    k.DokUnterTyp = art.DokTyp == dokLueckentext ? art.DokUnterTyp : subLueckentext;
    k.EinrueckRand = StandardEinrueckRand(art.DokTyp);
    dok.Basisbild = NeuesBasisbild(dok.Vorgaben);
    // the page takes the preset ratio; the white picture fills it
    Seitenneuaufbau neuaufbau(schriftart);
    SeiteAnwenden(dok, false, &neuaufbau);
    ZIndexGrenzenAnpassen(dok);
    // Cleared last, after the layout steps, so the new document starts unchanged.
    k.Geaendert = false;
}

QString BasisbildDateifilter()
{
    return QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp);;PNG (*.png);;JPEG (*.jpg *.jpeg);;Bitmap (*.bmp);;"
                          "Alle Dateien (*)");
}

QImage BilddateiLesen(const QString &pfad, QString *fehler)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = datei.errorString();
        return {};
    }
    // PNG through the program's own reader, which keeps the datastream for a
    // fast saving; anything else as its content says
    static const QByteArray pngKennung("\x89PNG\r\n\x1a\n", 8);
    // peek leaves the bytes in the device, so whichever reader follows still sees the file from
    // its start.
    if (datei.peek(pngKennung.size()) == pngKennung)
        return PngLesen(datei, fehler);
    QImageReader leser(&datei);
    // Qt takes this limit in megabytes; larger pictures fail to decode with an error, and that
    // error is passed on through fehler.
    leser.setAllocationLimit(kBilddateiMaxMegabyte);
    // Applies the orientation stored in the file, as with EXIF data in a JPEG.
    leser.setAutoTransform(true);
    const QImage bild = leser.read();
    if (bild.isNull()) {
        if (fehler)
            *fehler = leser.errorString();
        return {};
    }
    return AlsRgba(bild);
}

bool BasisbildEinsetzen(Bearbeitungsstapel &s, const QImage &bild, DokumentNeuaufbau *neuaufbau)
{
    if (bild.isNull())
        return false;
    Dokument neu = s.Dok();
    neu.Basisbild = AlsRgba(bild);
    SeiteAnwenden(neu, false, neuaufbau);
    return seiteErsetzen(s, neu, "Basisbild einfügen");
}

bool BasisbildEntfernen(Bearbeitungsstapel &s, DokumentNeuaufbau *neuaufbau)
{
    Dokument neu = s.Dok();
    // The white page takes the size of the current picture, or, when there is none, the size a new
    // page of the presets would get.
    neu.Basisbild = weissesBild(s.Dok().Basisbild.isNull() ? NeuesBasisbild(neu.Vorgaben).size()
                                                           : s.Dok().Basisbild.size());
    SeiteAnwenden(neu, false, neuaufbau);
    return seiteErsetzen(s, neu, "Basisbild löschen");
}

bool BasisbildWerteAnwenden(Bearbeitungsstapel &s, const BasisbildAenderung &a, DokumentNeuaufbau *neuaufbau)
{
    Dokument neu = s.Dok();
    BasisbildAnwenden(neu, a);
    // BasisbildAnwenden applies the page without a rebuild, so the layouts are run here on the
    // copy before it is pushed.
    if (neuaufbau)
        neuaufbau->LayoutsNeuAufbauen(neu);
    return seiteErsetzen(s, neu, "Basisbild ändern");
}

bool SeitenverhaeltnisAnwenden(Bearbeitungsstapel &s, const SeitenVorgaben &seite, bool transformieren,
                               DokumentNeuaufbau *neuaufbau)
{
    Dokument neu = s.Dok();
    neu.Kopf.SeitenverhaeltnisArt = seite.SeitenverhaeltnisArt;
    neu.Kopf.SeitRatioBreite = seite.SeitRatioBreite;
    neu.Kopf.SeitRatioHoehe = seite.SeitRatioHoehe;
    SeiteAnwenden(neu, transformieren, neuaufbau);
    return seiteErsetzen(s, neu, "Seitenverhältnis ändern");
}

} // namespace kalumo

/*
 * Builds ordered JSON trees of a document for the command-line tool. DateiInhaltJson fills the
 * keys "format", "header", "UebEinst", "Schriftart", "objects" and "Basisbild", and it hands the
 * header to KopfJson, each object to ObjektJson and each picture to BildJson. KopfJson and
 * KurzkopfJson both start from kurzkopfFelder on an empty object, so the short header is a prefix
 * of the full one, with its keys in the same order. The mitDaten/mitBilddaten flag is passed down
 * through every level and decides whether each picture also carries its base64 PNG. Nothing is
 * kept between calls.
 */
#include "DokumentJson.h"

#include "document/PngBild.h"
#include "platform/Windows1252.h"

#include <QBuffer>
#include <QCryptographicHash>

#include <algorithm>

namespace kalumo {

Json BildJson(const QImage &quelle, bool mitDaten)
{
    // A null image becomes JSON null, with no size, hash or data.
    if (quelle.isNull())
        return Json();
    // Both the hash and the PNG are taken from this converted copy, not from quelle itself.
    const QImage bild = AlsRgba(quelle);
    QCryptographicHash h(QCryptographicHash::Sha256);
    // Only width*4 bytes of each row are hashed, so the digest covers the pixels and not any bytes
    // past them in the stored line; the qsizetype cast keeps the product out of int arithmetic.
    for (int y = 0; y < bild.height(); ++y)
        h.addData(QByteArrayView(reinterpret_cast<const char *>(bild.constScanLine(y)), qsizetype(bild.width()) * 4));
    Json j = Json::Objekt();
    j.Feld("width", bild.width())
        .Feld("height", bild.height())
        .Feld("rgba_sha256", QString::fromLatin1(h.result().toHex()));
    // Only with mitDaten is the picture encoded as PNG into an in-memory buffer and stored as
    // base64 text under "png".
    if (mitDaten) {
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        PngSchreiben(puffer, bild);
        j.Feld("png", QString::fromLatin1(png.toBase64()));
    }
    return j;
}

namespace {

// The fields up to the exercise-settings block, in model order.
void kurzkopfFelder(Json &o, const HeaderDataTyp &k)
{
    // The key order here is the order of the dump, and both header views share it; RandErw and
    // EinrueckRand become JSON lists through JsonListe.
    o.Feld("vers", k.vers)
        .Feld("titel", k.titel)
        .Feld("autor", k.autor)
        .Feld("bemerkung", k.bemerkung)
        .Feld("lueckentext", k.lueckentext)
        .Feld("fragentext", k.fragentext)
        .Feld("AnzFrageNummern", k.AnzFrageNummern)
        .Feld("DokTyp", k.DokTyp)
        .Feld("DokUnterTyp", k.DokUnterTyp)
        .Feld("RandErw", JsonListe(k.RandErw))
        .Feld("NumArt", k.NumArt)
        .Feld("GeordnetArt", k.GeordnetArt)
        .Feld("EinrueckRand", JsonListe(k.EinrueckRand))
        .Feld("HtgdCol", k.HtgdCol)
        .Feld("BasisbildDeck", k.BasisbildDeck)
        .Feld("MinLuecke", k.MinLuecke)
        .Feld("UebAusfuehrbar", k.UebAusfuehrbar)
        .Feld("LernansichtSperren", k.LernansichtSperren)
        .Feld("ArbeitsblattSperren", k.ArbeitsblattSperren)
        .Feld("UebEinstSpeichern", k.UebEinstSpeichern);
}

} // namespace

// Holds only the fields kurzkopfFelder writes: no passwords, colours, pictures, table or grid.
Json KurzkopfJson(const HeaderDataTyp &k)
{
    Json o = Json::Objekt();
    kurzkopfFelder(o, k);
    return o;
}

Json KopfJson(const HeaderDataTyp &k, bool mitBilddaten)
{
    Json o = Json::Objekt();
    // The full header repeats the short header's fields first and then appends the rest in model
    // order.
    kurzkopfFelder(o, k);
    o.Feld("BilderPasswort", k.BilderPasswort)
        .Feld("DokPasswort", k.DokPasswort)
        .Feld("Arbeitsblatt", k.Arbeitsblatt)
        .Feld("ABAufgabe", k.ABAufgabe)
        .Feld("TextCol", k.TextCol)
        .Feld("FragBtnHtgdCol", k.FragBtnHtgdCol)
        .Feld("FragBtnTextCol", k.FragBtnTextCol)
        .Feld("LueckentextCol", k.LueckentextCol)
        .Feld("ABLogo", BildJson(k.ABLogo, mitBilddaten))
        .Feld("LogoGroesse", k.LogoGroesse)
        .Feld("LogoAusricht", k.LogoAusricht)
        .Feld("Fusszeile", k.Fusszeile)
        .Feld("FusszeileAusricht", k.FusszeileAusricht)
        .Feld("Zielpunktgroesse", k.Zielpunktgroesse)
        .Feld("LueckenTabelleZeilen", k.LueckenTabelleZeilen)
        .Feld("LueckenTabelleSpalten", k.LueckenTabelleSpalten)
        .Feld("LueckenTabelleLinie", k.LueckenTabelleLinie)
        .Feld("LueckenTabelleLinieCol", k.LueckenTabelleLinieCol);

    Json tabelle = Json::Liste();
    // The row and column counts are clamped to 0..kTabelleMaxZeilen and 0..kTabelleMaxSpalten
    // before they index LueckenTabelle. A stored count of -3 therefore gives an empty
    // "LueckenTabelle" list, while the raw counts are still written unchanged as fields above.
    const int zeilen = std::clamp(k.LueckenTabelleZeilen, 0, kTabelleMaxZeilen);
    const int spalten = std::clamp(k.LueckenTabelleSpalten, 0, kTabelleMaxSpalten);
    for (int r = 0; r < zeilen; ++r) {
        Json zeile = Json::Liste();
        for (int c = 0; c < spalten; ++c) {
            // Each cell becomes an object, and its picture goes through BildJson with the same
            // data flag as the header.
            const lueckentabellearrtyp &z = k.LueckenTabelle[size_t(r)][size_t(c)];
            zeile.Element(Json::Objekt()
                              .Feld("Text", z.Text)
                              .Feld("Art", z.Art)
                              .Feld("Bild", BildJson(z.Bild, mitBilddaten))
                              .Feld("BildKenn", z.BildKenn)
                              .Feld("Groesse", z.Groesse)
                              .Feld("BildkarteAnpassen", z.BildkarteAnpassen)
                              .Feld("Link", z.Link)
                              .Feld("PunktInUebung", z.PunktInUebung));
        }
        tabelle.Element(std::move(zeile));
    }
    o.Feld("LueckenTabelle", std::move(tabelle));

    Json spaltenHtgd = Json::Liste();
    // Each column background is written as a two-element list [Farbe, Deckkraft].
    for (const SpaltenHintergrund &s : k.LueckentabelleSpaltenHtgd)
        spaltenHtgd.Element(Json::Liste().Element(s.Farbe).Element(s.Deckkraft));
    o.Feld("LueckentabelleSpaltenHtgd", std::move(spaltenHtgd));

    Json gitter = Json::Liste();
    // KreuzGitter becomes a list of lists, one inner list per element of the outer sequence.
    for (const auto &spalte : k.KreuzGitter)
        gitter.Element(JsonListe(spalte));
    o.Feld("KreuzGitter", std::move(gitter))
        .Feld("KreuzTexteWaagerecht", JsonListe(k.KreuzTexteWaagerecht))
        .Feld("KreuzTexteSenkrecht", JsonListe(k.KreuzTexteSenkrecht))
        .Feld("KreuzFarben", JsonListe(k.KreuzFarben))
        .Feld("SeitenverhaeltnisArt", k.SeitenverhaeltnisArt)
        .Feld("SeitRatioBreite", k.SeitRatioBreite)
        .Feld("SeitRatioHoehe", k.SeitRatioHoehe)
        .Feld("Rand", k.Rand)
        .Feld("BildGroesse", k.BildGroesse)
        .Feld("BildPosX", k.BildPosX)
        .Feld("BildPosY", k.BildPosY);
    return o;
}

Json ObjektJson(const ObjDataTyp &o, bool mitBilddaten)
{
    // Every entry of BildAntw is listed, null pictures as null, so a list position matches the
    // index in BildAntw.
    Json antworten = Json::Liste();
    for (const QImage &b : o.BildAntw)
        antworten.Element(BildJson(b, mitBilddaten));
    return Json::Objekt()
        .Feld("Typ", o.Typ)
        .Feld("Sx", o.Sx)
        .Feld("Sy", o.Sy)
        .Feld("Kx", o.Kx)
        .Feld("Ky", o.Ky)
        .Feld("Cap", o.Cap)
        .Feld("KAusr", o.KAusr)
        .Feld("TAusr", o.TAusr)
        .Feld("Ebene", o.Ebene)
        .Feld("Sline", o.Sline)
        .Feld("Fsize", o.Fsize)
        .Feld("KAusrAkt", o.KAusrAkt)
        .Feld("FrageNummer", o.FrageNummer)
        .Feld("Stil", o.Stil)
        .Feld("Farbe", o.Farbe)
        .Feld("LinieFarbe", o.LinieFarbe)
        .Feld("LinieDicke", o.LinieDicke)
        .Feld("Untertyp", o.Untertyp)
        .Feld("AntwortAnz", o.AntwortAnz)
        .Feld("ZIndex", o.ZIndex)
        .Feld("HFarbe", o.HFarbe)
        .Feld("HDeck", o.HDeck)
        .Feld("PktCap", o.PktCap)
        .Feld("PktCap2", o.PktCap2)
        .Feld("BildKenn", o.BildKenn)
        .Feld("BildDeck", o.BildDeck)
        .Feld("BildkarteAnpassen", o.BildkarteAnpassen)
        .Feld("PunktInUebung", o.PunktInUebung)
        .Feld("Bild", BildJson(o.Bild, mitBilddaten))
        .Feld("BildAntw", std::move(antworten))
        .Feld("MCInfoLinkData", JsonListe(o.MCInfoLinkData))
        .Feld("Tondatei", o.Tondatei);
}

// "format" records the file's Kennung and its Schluessel, which is converted from Windows-1252.
// UebEinst and Schriftart are written as null when their optional is empty.
Json DateiInhaltJson(const DateiInhalt &inhalt, bool mitBilddaten)
{
    Json objekte = Json::Liste();
    for (const ObjDataTyp &o : inhalt.Objekte)
        objekte.Element(ObjektJson(o, mitBilddaten));
    return Json::Objekt()
        .Feld("format", Json::Objekt().Feld("magic", inhalt.Kennung).Feld("keys", AusWindows1252(inhalt.Schluessel)))
        .Feld("header", KopfJson(inhalt.Kopf, mitBilddaten))
        .Feld("UebEinst", inhalt.UebEinst ? JsonListe(*inhalt.UebEinst) : Json())
        .Feld("Schriftart", inhalt.Schriftart ? Json(*inhalt.Schriftart) : Json())
        .Feld("objects", std::move(objekte))
        .Feld("Basisbild", BildJson(inhalt.Basisbild, mitBilddaten));
}

} // namespace kalumo

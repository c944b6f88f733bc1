/*
 * Reads and writes the binary document format: a short magic text, a raw key list naming the
 * optional fields, the header, the table, cluster and crossword blocks, passwords, font, logo, the
 * object records and finally the base picture as PNG. The reader follows the key list, reading a
 * field only when its key is present and using a default otherwise. Helpers throw LeseFehler on
 * damage, which the two entry points turn into a Beschaedigt result; a bad magic gives
 * UngueltigesFormat and a newer version NeuereVersion. The writer always stores the full key list
 * and then every field in the reader's order. It first encodes every picture, on several threads,
 * into streams keyed by cacheKey and then writes them in place.
 */
#include "document/DokumentDatei.h"

#include "document/Beschriftung.h"
#include "document/Bytestrom.h"
#include "document/PngBild.h"
#include "document/Schriftfaktoren.h"
#include "platform/Windows1252.h"

#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace kalumo {

namespace {

// The one byte every byte of the stored passwords is XOR-ed with.
constexpr char kXorSchluessel = 0x6B;
// The smallest object record: 4 doubles, an empty caption and 7 ints.
constexpr qint64 kMinObjektBytes = 4 * 8 + 4 + 7 * 4;
// The largest page (in pixels per side) a document may describe.
constexpr double kMaxSeitenPixel = 60000.0;

// XOR with the same byte is its own inverse, so this one function both encodes passwords for
// writing and decodes them after reading.
QByteArray geheimnis(QByteArray b)
{
    for (char &c : b)
        c = char(c ^ kXorSchluessel);
    return b;
}

// The key list, with the byte 0xFC of "HD-EinrückRand" in code page 1252.
QByteArray schluessellisteBauen()
{
    // The writer stores exactly this list, so every file it writes declares all optional fields,
    // and the writer must write each of them in the reader's order.
    QByteArray s = "|HD-vers|HD-titel|HD-autor|HD-bemerkung|HD-lueckentext|HD-fragentext|HD-AnzFrageNummern|"
                   "HD-DokTyp|HD-RandErw|HD-NumArt|HD-GeordnetArt|HD-EinrueckRand|HD-Einr\xFC"
                   "ckRand|OB-Sx|OB-Sy|OB-Kx|OB-Ky|OB-Cap|OB-KAusr|OB-TAusr|OB-Ebene|OB-Typ|OB-Sline|"
                   "OB-Fsize|OB-KAusrAkt|OB-FrageNummer|OB-Stil|OB-Farbe|OB-Untertyp|OB-BildAntw|"
                   "OB-AntwortAnz|OB-LinieFarbe|OB-LinieDicke|";
    s += "HD-HtgdCol|";
    s += "HD-MinLuecke|";
    s += "HD-LueckenTabelle|HD-LueckenTabelleZeilen|HD-LueckenTabelleSpalten|";
    s += "HD-LueckenTabelleLinie|HD-LueckenTabelleLinieCol|HD-DokUnterTyp|";
    s += "OB-ZIndex|";
    s += "OB-HFarbe|";
    s += "OB-HDeck|";
    s += "OB-PktCap|";
    s += "OB-BildKenn|";
    s += "OB-BildkarteAnpassen|";
    s += "OB-PunktInUebung|";
    s += "HD-BilderPasswort|";
    s += "HD-Schriftart|";
    s += "HD-LueckenTabelleBild|";
    s += "HD-Arbeitsblatt|";
    s += "HD-ABAufgabe|";
    s += "HD-TextCol|";
    s += "HD-FragBtnHtgdCol|";
    s += "HD-FragBtnTextCol|";
    s += "HD-LueckenTabelleBildLink|";
    s += "OB-PktHtgdDeck|";
    s += "HD-ABLogo|";
    s += "OB-PktCap2|";
    s += "HD-LueckentabelleSpaltenHtgd|";
    s += "HD-BasisbildDeck|";
    s += "OB-BildDeck|";
    s += "HD-CodePage|";
    s += "HD-LueckentextCol|";
    s += "HD-Zielpunktgroesse|";
    s += "OB-MCInfoLinkData|";
    s += "HD-DokPasswort|";
    s += "HD-UebAusfuehrbar|HD-UebEinst|";
    s += "HD-LernansichtSperren|HD-ArbeitsblattSperren|OB-Tondatei|";
    return s;
}

// Which optional fields a file holds.
class Schluessel
{
public:
    explicit Schluessel(const QByteArray &liste) : m_liste(liste) {}
    // A plain substring search in the raw list as read from the file.
    bool hat(const char *key) const { return m_liste.contains(key); }

private:
    QByteArray m_liste;
};

bool tabelleVorhanden(const HeaderDataTyp &k)
{
    // The three document kinds whose files hold the table block after the header.
    return (k.DokTyp == dokLueckentext && k.DokUnterTyp == subTabelle) || k.DokTyp == dokCluster
        || k.DokTyp == dokKreuzZuordnung;
}

struct Kennung
{
    QString text;
    LeseErgebnis ergebnis;
};

// Reads the magic. A file that does not start with a short string is no
// document at all, so it is reported as an invalid format, not as damaged.
Kennung kennungLesen(Leser &l)
{
    Kennung k;
    char laenge[4];
    // Fewer than four bytes cannot hold the length, so the file is not a document rather than a
    // damaged one.
    if (l.Rest() < 4) {
        k.ergebnis = {LeseStatus::UngueltigesFormat, QStringLiteral("Datei zu kurz")};
        return k;
    }
    l.Lesen(laenge, 4);
    const qint32 n = qFromLittleEndian<qint32>(laenge);
    // The length field is a little-endian int; the text must be 4 to 64 bytes and fit in what is
    // left, and it is decoded from Windows-1252 before the prefix test.
    if (n < 4 || n > 64 || n > l.Rest()) {
        k.ergebnis = {LeseStatus::UngueltigesFormat, QStringLiteral("keine Dokumentkennung")};
        return k;
    }
    QByteArray b(n, Qt::Uninitialized);
    l.Lesen(b.data(), n);
    k.text = AusWindows1252(b);
    if (!k.text.startsWith(QLatin1String("KAL-")) && !k.text.startsWith(QLatin1String("RUV-")))
        k.ergebnis = {LeseStatus::UngueltigesFormat, QStringLiteral("unbekannte Kennung ") + k.text};
    return k;
}

// Items 2 to 19 and the first int of item 20 (header fields before the
// blocks), shared by the full reader and the header reader.
void kopfLesen(Leser &l, const Schluessel &s, HeaderDataTyp &k, std::optional<UebEinstBlock> *uebEinst)
{
    // Both code pages are read only to step over them; the writer stores them from its options.
    if (s.hat("HD-CodePage")) {
        l.Int(); // ANSI code page of the writer
        l.Int(); // OEM code page of the writer
    }
    k.vers = l.Text();
    k.titel = l.Text();
    k.autor = l.Text();
    k.bemerkung = l.Text();
    if (s.hat("HD-lueckentext"))
        k.lueckentext = l.Text();
    if (s.hat("HD-fragentext"))
        k.fragentext = l.Text();
    if (s.hat("HD-AnzFrageNummern"))
        k.AnzFrageNummern = l.Int();
    if (s.hat("HD-DokTyp"))
        k.DokTyp = l.Int();
    if (s.hat("HD-RandErw"))
        for (double &d : k.RandErw)
            d = l.Double();
    if (s.hat("HD-NumArt"))
        k.NumArt = l.Int();
    if (s.hat("HD-GeordnetArt"))
        k.GeordnetArt = l.Int();
    // Either spelling of the indent key counts; without it the indents are the defaults of the
    // document kind just read.
    if (s.hat("HD-EinrueckRand") || s.hat("HD-Einr\xFC" "ckRand")) {
        for (double &d : k.EinrueckRand)
            d = l.Double();
    } else {
        k.EinrueckRand = StandardEinrueckRand(k.DokTyp);
    }
    if (s.hat("HD-HtgdCol"))
        k.HtgdCol = l.Int();
    if (s.hat("HD-BasisbildDeck"))
        k.BasisbildDeck = l.Int();
    if (s.hat("HD-MinLuecke"))
        k.MinLuecke = l.Int();
    if (s.hat("HD-DokUnterTyp"))
        k.DokUnterTyp = l.Int();
    if (s.hat("HD-UebAusfuehrbar"))
        k.UebAusfuehrbar = l.Int();
    if (s.hat("HD-LernansichtSperren"))
        k.LernansichtSperren = l.Int();
    if (s.hat("HD-ArbeitsblattSperren"))
        k.ArbeitsblattSperren = l.Int();

    k.UebEinstGeladen = 0;
    // The full reader takes the whole block and uses its first value as UebEinstSpeichern; the
    // header reader reads only that first value, since nothing after the header is read there.
    if (s.hat("HD-UebEinst")) {
        if (uebEinst) {
            UebEinstBlock b{};
            for (qint32 &v : b)
                v = l.Int();
            *uebEinst = b;
            k.UebEinstSpeichern = b[0];
        } else {
            k.UebEinstSpeichern = l.Int();
        }
        if (k.UebEinstSpeichern > 0)
            k.UebEinstGeladen = 1;
    }
}

// The picture at the reader's position; nurPruefen: its structure only
// checked, a null picture returned (groesse, if given, gets its size).
QImage bildLesen(Leser &l, bool nurPruefen, QSize *groesse = nullptr)
{
    QString grund;
    // In checking mode the PNG structure is checked in place and the picture is not decoded, but
    // groesse is still filled; failures in both modes throw LeseFehler with the reason.
    if (nurPruefen) {
        if (!PngStrukturPruefen(l.Geraet(), groesse, &grund))
            throw LeseFehler(grund.toStdString());
        return {};
    }
    QImage bild = PngLesen(l.Geraet(), &grund, nullptr, true);
    if (bild.isNull())
        throw LeseFehler(grund.toStdString());
    if (groesse)
        *groesse = bild.size();
    return bild;
}

void tabelleLesen(Leser &l, const Schluessel &s, HeaderDataTyp &k, bool nurPruefen)
{
    if (s.hat("HD-LueckenTabelleZeilen"))
        k.LueckenTabelleZeilen = l.Int();
    if (s.hat("HD-LueckenTabelleSpalten"))
        k.LueckenTabelleSpalten = l.Int();
    // The size is checked before the loop, so the cell loops below stay inside the fixed
    // LueckenTabelle array.
    if (k.LueckenTabelleZeilen < 1 || k.LueckenTabelleZeilen > kTabelleMaxZeilen || k.LueckenTabelleSpalten < 1
        || k.LueckenTabelleSpalten > kTabelleMaxSpalten)
        throw LeseFehler("Tabellengröße außerhalb der Grenzen");
    const bool mitArt = s.hat("HD-LueckenTabelleBild");
    const bool mitLink = s.hat("HD-LueckenTabelleBildLink");
    for (int r = 0; r < k.LueckenTabelleZeilen; ++r) {
        for (int c = 0; c < k.LueckenTabelleSpalten; ++c) {
            lueckentabellearrtyp &z = k.LueckenTabelle[size_t(r)][size_t(c)];
            z.Text = l.Text();
            // Files without the picture key hold only the text of each cell.
            if (!mitArt)
                continue;
            z.Art = l.Int();
            if (!ZelleTraegtBild(k.DokTyp, z.Art))
                continue;
            z.Bild = bildLesen(l, nurPruefen);
            z.BildKenn = l.Text();
            z.Groesse = l.Int();
            z.BildkarteAnpassen = l.Int();
            // Link and exercise flag follow only in files that declare the link key.
            if (mitLink) {
                z.Link = l.Text();
                z.PunktInUebung = l.Int();
            }
        }
    }
    if (s.hat("HD-LueckenTabelleLinie"))
        k.LueckenTabelleLinie = l.Int();
    if (s.hat("HD-LueckenTabelleLinieCol"))
        k.LueckenTabelleLinieCol = l.Int();
}

void kreuzwortLesen(Leser &l, HeaderDataTyp &k, const QString &version)
{
    // These three ignored ints are the sizes the writer stores as kKreuzGroesse; the grid and
    // lists have fixed sizes here.
    l.Int();
    l.Int();
    for (auto &spalte : k.KreuzGitter)
        for (QString &zelle : spalte)
            zelle = l.Text();
    l.Int();
    for (QString &t : k.KreuzTexteWaagerecht)
        t = l.Text();
    l.Int();
    for (QString &t : k.KreuzTexteSenkrecht)
        t = l.Text();
    // Versions before 2.21 (compared as text) store five colours; the sixth then repeats the
    // fifth.
    const bool fuenfFarben = version < QLatin1String("2.21");
    for (int i = 0; i < (fuenfFarben ? 5 : 6); ++i)
        k.KreuzFarben[size_t(i)] = l.Int();
    if (fuenfFarben)
        k.KreuzFarben[5] = k.KreuzFarben[4];
}

void objektLesen(Leser &l, const Schluessel &s, ObjDataTyp &o, bool nurPruefen)
{
    o.Sx = l.Double();
    o.Sy = l.Double();
    o.Kx = l.Double();
    o.Ky = l.Double();
    o.Cap = BeschriftungDekodieren(l.Text());
    o.KAusr = l.Int();
    o.TAusr = l.Int();
    o.Ebene = l.Int();
    o.Typ = l.Int();
    o.Sline = l.Int();
    o.Fsize = l.Int();
    o.KAusrAkt = l.Int();
    // Each optional field falls back to its default when the file does not declare it, and the
    // bytes are read only when it does.
    o.FrageNummer = s.hat("OB-FrageNummer") ? l.Int() : -1;
    o.Stil = s.hat("OB-Stil") ? l.Int() : 0;
    o.Farbe = s.hat("OB-Farbe") ? l.Int() : 0x000000;
    o.LinieFarbe = s.hat("OB-LinieFarbe") ? l.Int() : 0x000000;
    o.LinieDicke = s.hat("OB-LinieDicke") ? l.Int() : 1;
    o.Untertyp = s.hat("OB-Untertyp") ? l.Int() : 0;
    o.AntwortAnz = s.hat("OB-AntwortAnz") ? l.Int() : 0;
    o.ZIndex = s.hat("OB-ZIndex") ? l.Int() : 0;
    o.HFarbe = s.hat("OB-HFarbe") ? l.Int() : 0xFFFFFF;
    o.HDeck = s.hat("OB-HDeck") ? l.Int() : 0;
    // Before the point objects had an opacity of their own, they were always opaque.
    if (IstPunktTyp(o.Typ) && !s.hat("OB-PktHtgdDeck"))
        o.HDeck = 100;
    o.PktCap = s.hat("OB-PktCap") ? l.Text() : StandardPunktTitel(o.Typ);
    o.PktCap2 = s.hat("OB-PktCap2") ? l.Text() : QString();
    o.BildKenn = s.hat("OB-BildKenn") ? l.Text() : QString();
    o.BildDeck = s.hat("OB-BildDeck") ? l.Int() : 100;
    o.BildkarteAnpassen = s.hat("OB-BildkarteAnpassen") ? l.Int() : 0;
    o.PunktInUebung = s.hat("OB-PunktInUebung") ? l.Int() : 0;
    if (IstBildTyp(o.Typ))
        o.Bild = bildLesen(l, nurPruefen);
    const bool mc = o.Typ == objMCFrage || o.Typ == objMCFrageBild;
    // Picture answers are read only for that subtype and only up to the smaller of kMaxAntworten
    // and AntwortAnz, the same bound the writer uses.
    if (mc && o.Untertyp == kMCBildantworten && s.hat("OB-BildAntw"))
        for (int i = 0; i < kMaxAntworten && i < o.AntwortAnz; ++i)
            o.BildAntw[size_t(i)] = bildLesen(l, nurPruefen);
    if (mc && s.hat("OB-MCInfoLinkData")) {
        for (int &v : o.MCInfoLinkData)
            v = l.Int();
    } else {
        o.MCInfoLinkData = StandardMCInfoLinkData();
    }
    o.Tondatei = s.hat("OB-Tondatei") ? l.Text() : QString();
    // Applied after all fields are read, so for point objects from files without OB-PktCap these
    // colours replace any stored Farbe and HFarbe.
    if (IstPunktTyp(o.Typ) && !s.hat("OB-PktCap")) {
        o.Farbe = 0xFFFFFF;
        o.HFarbe = StandardPunktHintergrund(o.Typ);
    }
}

void seiteGrenzenPruefen(const HeaderDataTyp &k, QSize basis)
{
    // Example: margins of 0.5 on each side around a 1000×800 base give a page of 2000×1600 pixels.
    const double breite = (k.RandErw[0] + k.RandErw[2] + 1.0) * basis.width();
    const double hoehe = (k.RandErw[1] + k.RandErw[3] + 1.0) * basis.height();
    // The negated form also rejects NaN margins, since every comparison with NaN is false.
    if (!(breite >= 1.0 && hoehe >= 1.0 && breite <= kMaxSeitenPixel && hoehe <= kMaxSeitenPixel))
        throw LeseFehler("Seitengröße außerhalb der Grenzen");
}

} // namespace

const QByteArray &VollstaendigeSchluesselliste()
{
    // Built once on first use and shared by every write.
    static const QByteArray liste = schluessellisteBauen();
    return liste;
}

LeseErgebnis DokumentStromLesen(QIODevice &geraet, DateiInhalt &inhalt, const LeseOptionen &opt)
{
    // The result is reset and the page ratio comes from the options, so these defaults are in
    // place whatever the file holds.
    inhalt = DateiInhalt{};
    HeaderDataTyp &k = inhalt.Kopf;
    k.SeitenverhaeltnisArt = opt.Vorgaben.SeitenverhaeltnisArt;
    k.SeitRatioBreite = opt.Vorgaben.SeitRatioBreite;
    k.SeitRatioHoehe = opt.Vorgaben.SeitRatioHoehe;
    k.EinrueckRand = StandardEinrueckRand(dokBildbeschriftung);
    try {
        Leser l(geraet);
        Kennung kennung = kennungLesen(l);
        inhalt.Kennung = kennung.text;
        if (!kennung.ergebnis.ok())
            return kennung.ergebnis;
        const QString version = inhalt.Version();
        // The version is compared as text with the newest known one.
        if (version > QLatin1String(kNeuesteVersion))
            return {LeseStatus::NeuereVersion, QStringLiteral("Version ") + version};

        // The raw key list is kept in the result as well as used for the field tests.
        inhalt.Schluessel = l.Roh();
        const Schluessel s(inhalt.Schluessel);
        kopfLesen(l, s, k, &inhalt.UebEinst);

        // The table is cleared first, so cells the file does not describe stay empty.
        k.TabelleLeeren();
        if (tabelleVorhanden(k))
            tabelleLesen(l, s, k, opt.BilderNurPruefen);
        // One colour and opacity pair per table column, for cluster documents only.
        if (k.DokTyp == dokCluster && s.hat("HD-LueckentabelleSpaltenHtgd"))
            for (int c = 0; c < k.LueckenTabelleSpalten; ++c) {
                k.LueckentabelleSpaltenHtgd[size_t(c)].Farbe = l.Int();
                k.LueckentabelleSpaltenHtgd[size_t(c)].Deckkraft = l.Int();
            }
        if (k.DokTyp == dokKreuzwortraetsel)
            kreuzwortLesen(l, k, version);

        if (s.hat("HD-BilderPasswort"))
            k.BilderPasswort = AusWindows1252(geheimnis(l.Roh()));
        // The password flags start false on every read, even when the file holds no password.
        k.BilderPasswortOk = false;
        if (s.hat("HD-Schriftart"))
            inhalt.Schriftart = l.Text();
        // The file's font, else the option's; when a check is given and reports it as not
        // installed, Arial is used instead.
        inhalt.WirksameSchriftart = inhalt.Schriftart.value_or(opt.Schriftart);
        if (opt.SchriftInstalliert && !opt.SchriftInstalliert(inhalt.WirksameSchriftart))
            inhalt.WirksameSchriftart = QStringLiteral("Arial");
        if (s.hat("HD-Arbeitsblatt"))
            k.Arbeitsblatt = l.Text();
        if (s.hat("HD-ABAufgabe"))
            k.ABAufgabe = l.Text();
        if (s.hat("HD-TextCol"))
            k.TextCol = l.Int();
        if (s.hat("HD-FragBtnHtgdCol"))
            k.FragBtnHtgdCol = l.Int();
        if (s.hat("HD-FragBtnTextCol"))
            k.FragBtnTextCol = l.Int();
        if (s.hat("HD-LueckentextCol"))
            k.LueckentextCol = l.Int();
        if (s.hat("HD-ABLogo")) {
            // The logo picture follows only when the flag is 1, but size, alignment and footer are
            // read whenever the key is present.
            if (l.Int() == 1)
                k.ABLogo = bildLesen(l, opt.BilderNurPruefen);
            k.LogoGroesse = l.Double();
            k.LogoAusricht = l.Int();
            k.Fusszeile = l.Text();
            k.FusszeileAusricht = l.Int();
        }
        if (s.hat("HD-Zielpunktgroesse"))
            k.Zielpunktgroesse = l.Int();
        if (s.hat("HD-DokPasswort"))
            k.DokPasswort = AusWindows1252(geheimnis(l.Roh()));
        k.DokPasswortOk = false;

        const qint32 n = l.Int();
        // Example: with 6400 bytes left at most 6400 / 64 = 100 objects are accepted.
        if (n < 0 || n > l.Rest() / kMinObjektBytes)
            throw LeseFehler("ungültige Objektanzahl");
        const bool altesFsize = version < QLatin1String("2.17");
        // The font factor is looked up only for files before 2.17, where picture objects' Fsize is
        // converted with it.
        const double faktor = altesFsize ? (opt.SchriftFaktor ? opt.SchriftFaktor(inhalt.WirksameSchriftart)
                                                              : SchriftHoehenFaktor(inhalt.WirksameSchriftart))
                                         : 1.0;
        // grow while reading, so that a count the bytes cannot back fails before it costs memory
        inhalt.Objekte.reserve(size_t(std::min<qint32>(n, 1024)));
        // Both bounds start at 0, so ZIndexMin is never above 0 and ZIndexMax never below it.
        k.ZIndexMin = k.ZIndexMax = 0;
        for (qint32 i = 0; i < n; ++i) {
            ObjDataTyp &o = inhalt.Objekte.emplace_back();
            objektLesen(l, s, o, opt.BilderNurPruefen);
            if (altesFsize && (o.Typ == objAbfrageBild || o.Typ == objFixesBild || o.Typ == objBildLink))
                o.Fsize = AltesFsizeUmrechnen(o.Fsize, faktor);
            k.ZIndexMin = std::min(k.ZIndexMin, o.ZIndex);
            k.ZIndexMax = std::max(k.ZIndexMax, o.ZIndex);
            // Runtime state is reset for each object as read, depending on whether the object
            // editor is open.
            o.LaufzeitZuruecksetzen(opt.ObjekteditorOffen);
        }

        QSize basis;
        // The base picture comes last; its size, decoded or only checked, bounds the page and then
        // drives the geometry.
        inhalt.Basisbild = bildLesen(l, opt.BilderNurPruefen, &basis);
        seiteGrenzenPruefen(k, basis);
        SeitengeometrieAbleiten(k, basis.width(), basis.height());
    } catch (const LeseFehler &f) {
        return {LeseStatus::Beschaedigt, QString::fromStdString(f.what())};
    } catch (const std::bad_alloc &) {
        // A failed allocation while reading, such as for a large picture, is reported as damage
        // instead of leaving the function.
        return {LeseStatus::Beschaedigt, QStringLiteral("nicht genug Speicher")};
    }
    return {};
}

LeseErgebnis KopfStromLesen(QIODevice &geraet, HeaderDataTyp &kopf, QString *kennungText)
{
    // Only the magic and the header fields are read, with no version check; kennungText is set
    // even when the magic is not accepted.
    kopf = HeaderDataTyp{};
    try {
        Leser l(geraet);
        Kennung kennung = kennungLesen(l);
        if (kennungText)
            *kennungText = kennung.text;
        if (!kennung.ergebnis.ok())
            return kennung.ergebnis;
        const Schluessel s(l.Roh());
        kopfLesen(l, s, kopf, nullptr);
    } catch (const LeseFehler &f) {
        return {LeseStatus::Beschaedigt, QString::fromStdString(f.what())};
    } catch (const std::bad_alloc &) {
        return {LeseStatus::Beschaedigt, QStringLiteral("nicht genug Speicher")};
    }
    return {};
}

namespace {

// The datastreams of one write, by the cacheKey of their picture.
using Datenstroeme = std::unordered_map<qint64, QByteArray>;

const QImage &zuSchreiben(const QImage &bild)
{
    // A null picture is written as the placeholder, so collecting the streams and writing them
    // look up the same cacheKey.
    return bild.isNull() ? Leerbild() : bild;
}

void bildSchreiben(Schreiber &w, const QImage &quelle, const Datenstroeme &fertig)
{
    const QImage &bild = zuSchreiben(quelle);
    const auto f = fertig.find(bild.cacheKey());
    // A picture not among the prepared streams is encoded here; an empty stream ends the write
    // with SchreibFehler.
    const QByteArray png = f != fertig.end() ? f->second : PngDatenstrom(bild);
    if (png.isEmpty())
        throw SchreibFehler("Bild kann nicht geschrieben werden");
    w.Schreiben(png.constData(), png.size());
}

void objektSchreiben(Schreiber &w, const ObjDataTyp &o, const Datenstroeme &fertig)
{
    w.Double(o.Sx);
    w.Double(o.Sy);
    w.Double(o.Kx);
    w.Double(o.Ky);
    w.Text(BeschriftungKodieren(o.Cap));
    w.Int(o.KAusr);
    w.Int(o.TAusr);
    w.Int(o.Ebene);
    w.Int(o.Typ);
    w.Int(o.Sline);
    w.Int(o.Fsize);
    w.Int(o.KAusrAkt);
    w.Int(o.FrageNummer);
    w.Int(o.Stil);
    w.Int(o.Farbe);
    w.Int(o.LinieFarbe);
    w.Int(o.LinieDicke);
    w.Int(o.Untertyp);
    w.Int(o.AntwortAnz);
    w.Int(o.ZIndex);
    w.Int(o.HFarbe);
    w.Int(o.HDeck);
    w.Text(o.PktCap);
    w.Text(o.PktCap2);
    w.Text(o.BildKenn);
    w.Int(o.BildDeck);
    w.Int(o.BildkarteAnpassen);
    w.Int(o.PunktInUebung);
    // The picture and answer fields follow the same conditions as in objektLesen, so a file
    // written here reads back field by field.
    if (IstBildTyp(o.Typ))
        bildSchreiben(w, o.Bild, fertig);
    const bool mc = o.Typ == objMCFrage || o.Typ == objMCFrageBild;
    if (mc && o.Untertyp == kMCBildantworten)
        for (int i = 0; i < kMaxAntworten && i < o.AntwortAnz; ++i)
            bildSchreiben(w, o.BildAntw[size_t(i)], fertig);
    // The info link data is written for multiple-choice objects only, matching the reader, which
    // reads it only for them.
    if (mc)
        for (int v : o.MCInfoLinkData)
            w.Int(v);
    w.Text(o.Tondatei);
}

// Image kinds without an image fall back to their text kinds; an image link
// without one shows the placeholder picture.
void bildArtenAnpassen(ObjDataTyp &o)
{
    // Only objects without a picture are changed; a picture kind with one keeps its kind.
    if (!o.Bild.isNull())
        return;
    switch (o.Typ) {
    case objAbfrageBild: o.Typ = objAbfrageBeschriftung; break;
    case objFixesBild: o.Typ = objFixeBeschriftung; break;
    case objMCFrageBild: o.Typ = objMCFrage; break;
    // The image link keeps its kind and gets the placeholder picture instead.
    case objBildLink: o.Bild = Leerbild(); break;
    default: break;
    }
}

// Every picture the writer stores, in any order (the same picture may come
// more than once).
std::vector<QImage> bilderZumSchreiben(const Dokument &dok)
{
    std::vector<QImage> bilder;
    const HeaderDataTyp &k = dok.Kopf;
    // The table is walked with the same clamped size as in the writer, so the streams collected
    // here cover every cell picture it writes.
    if (tabelleVorhanden(k)) {
        const int zeilen = std::clamp(k.LueckenTabelleZeilen, 1, kTabelleMaxZeilen);
        const int spalten = std::clamp(k.LueckenTabelleSpalten, 1, kTabelleMaxSpalten);
        for (int r = 0; r < zeilen; ++r)
            for (int c = 0; c < spalten; ++c) {
                const lueckentabellearrtyp &z = k.LueckenTabelle[size_t(r)][size_t(c)];
                if (ZelleTraegtBild(k.DokTyp, z.Art))
                    bilder.push_back(zuSchreiben(z.Bild));
            }
    }
    if (!k.ABLogo.isNull())
        bilder.push_back(k.ABLogo);
    for (const ObjDataTyp &o : dok.Objekte) {
        // Objects that are never saved are skipped here as in the writer, so none of their
        // pictures is encoded.
        if (IstNieGespeichert(o.Typ))
            continue;
        if (IstBildTyp(o.Typ))
            bilder.push_back(zuSchreiben(o.Bild));
        if ((o.Typ == objMCFrage || o.Typ == objMCFrageBild) && o.Untertyp == kMCBildantworten)
            for (int i = 0; i < kMaxAntworten && i < o.AntwortAnz; ++i)
                bilder.push_back(zuSchreiben(o.BildAntw[size_t(i)]));
    }
    bilder.push_back(zuSchreiben(dok.Basisbild));
    return bilder;
}

// The datastreams of all pictures of dok: the kept ones as they are, the
// others encoded on as many threads as the machine has cores.
Datenstroeme bilderKodieren(const Dokument &dok)
{
    Datenstroeme fertig;
    std::vector<QImage> neu;
    // A picture occurring several times is encoded once; a picture whose kept stream is empty is
    // queued, and its empty entry is replaced below.
    for (const QImage &bild : bilderZumSchreiben(dok)) {
        const qint64 schluessel = bild.cacheKey();
        if (fertig.count(schluessel))
            continue;
        QByteArray png = GespeicherterDatenstrom(bild);
        if (png.isEmpty())
            neu.push_back(bild);
        fertig.emplace(schluessel, std::move(png));
    }
    if (neu.empty())
        return fertig;

    // the largest first, so that the threads end at about the same time
    std::stable_sort(neu.begin(), neu.end(), [](const QImage &a, const QImage &b) {
        return qint64(a.width()) * a.height() > qint64(b.width()) * b.height();
    });
    std::vector<QByteArray> ergebnis(neu.size());
    std::atomic<size_t> naechstes{0};
    const auto arbeiten = [&] {
        // Each thread takes the next free index from the shared counter and stops once it passes
        // the end, so every picture is encoded exactly once.
        for (size_t i = naechstes++; i < neu.size(); i = naechstes++)
            PngKodieren(neu[i], ergebnis[i]);
    };
    // Example: 3 pictures on 8 cores give min(3, 8) − 1 = 2 helpers, and this thread is the third
    // worker.
    const size_t helfer = std::min(neu.size(), size_t(std::max(1, QThread::idealThreadCount()))) - 1;
    std::vector<std::thread> faeden;
    try {
        for (size_t t = 0; t < helfer; ++t)
            faeden.emplace_back(arbeiten);
    } catch (const std::system_error &) {
        // no more threads: this one does the rest
    }
    // The calling thread always works too, so with no helper, or none started, it encodes
    // everything itself.
    arbeiten();
    for (std::thread &f : faeden)
        f.join();
    // Results go in by the sorted order, which the shared index refers to.
    for (size_t i = 0; i < neu.size(); ++i)
        fertig[neu[i].cacheKey()] = std::move(ergebnis[i]);
    return fertig;
}

} // namespace

void SchreibenVorbereiten(Dokument &dok)
{
    // Picture kinds without a picture are changed before writing, and whether the exercise can run
    // is recomputed from the objects.
    for (ObjDataTyp &o : dok.Objekte)
        if (!IstNieGespeichert(o.Typ))
            bildArtenAnpassen(o);
    dok.Kopf.UebAusfuehrbar = HatAbfrageobjekte(dok.Objekte) ? 1 : 0;
}

void DokumentStromSchreiben(QIODevice &geraet, Dokument &dok, const SchreibOptionen &opt)
{
    HeaderDataTyp &k = dok.Kopf;
    Schreiber w(geraet);

    // The kinds must be adjusted before encoding, so that bilderZumSchreiben collects the same
    // pictures the record loop writes.
    SchreibenVorbereiten(dok);
    const Datenstroeme fertig = bilderKodieren(dok);

    // The magic and then the full key list, which declares every optional field written below.
    w.Roh(kDokumentKennung);
    w.Roh(VollstaendigeSchluesselliste());
    w.Int(opt.AnsiCodepage);
    w.Int(opt.OemCodepage);
    w.Text(k.vers);
    w.Text(k.titel);
    w.Text(k.autor);
    w.Text(k.bemerkung);
    w.Text(k.lueckentext);
    w.Text(k.fragentext);
    w.Int(k.AnzFrageNummern);
    w.Int(k.DokTyp);
    for (double d : k.RandErw)
        w.Double(d);
    w.Int(k.NumArt);
    w.Int(k.GeordnetArt);
    for (double d : k.EinrueckRand)
        w.Double(d);
    w.Int(k.HtgdCol);
    w.Int(k.BasisbildDeck);
    w.Int(k.MinLuecke);
    w.Int(k.DokUnterTyp);
    w.Int(k.UebAusfuehrbar);
    w.Int(k.LernansichtSperren);
    w.Int(k.ArbeitsblattSperren);
    // The save flag, then the exercise settings from the options, read back by the full reader as
    // one block.
    w.Int(k.UebEinstSpeichern);
    for (qint32 v : opt.UebEinst)
        w.Int(v);

    if (tabelleVorhanden(k)) {
        // Clamped as in bilderZumSchreiben, so every cell picture written has a prepared stream.
        const int zeilen = std::clamp(k.LueckenTabelleZeilen, 1, kTabelleMaxZeilen);
        const int spalten = std::clamp(k.LueckenTabelleSpalten, 1, kTabelleMaxSpalten);
        w.Int(zeilen);
        w.Int(spalten);
        for (int r = 0; r < zeilen; ++r)
            for (int c = 0; c < spalten; ++c) {
                const lueckentabellearrtyp &z = k.LueckenTabelle[size_t(r)][size_t(c)];
                w.Text(z.Text);
                w.Int(z.Art);
                if (!ZelleTraegtBild(k.DokTyp, z.Art))
                    continue;
                bildSchreiben(w, z.Bild, fertig);
                w.Text(z.BildKenn);
                w.Int(z.Groesse);
                w.Int(z.BildkarteAnpassen);
                // Link and exercise flag are always written, because the key list declares the
                // link key.
                w.Text(z.Link);
                w.Int(z.PunktInUebung);
            }
        w.Int(k.LueckenTabelleLinie);
        w.Int(k.LueckenTabelleLinieCol);
    }
    if (k.DokTyp == dokCluster) {
        const int spalten = std::clamp(k.LueckenTabelleSpalten, 1, kTabelleMaxSpalten);
        for (int c = 0; c < spalten; ++c) {
            w.Int(k.LueckentabelleSpaltenHtgd[size_t(c)].Farbe);
            w.Int(k.LueckentabelleSpaltenHtgd[size_t(c)].Deckkraft);
        }
    }
    if (k.DokTyp == dokKreuzwortraetsel) {
        // These sizes are the three ints kreuzwortLesen steps over.
        w.Int(kKreuzGroesse);
        w.Int(kKreuzGroesse);
        for (const auto &spalte : k.KreuzGitter)
            for (const QString &zelle : spalte)
                w.Text(zelle);
        w.Int(kKreuzGroesse);
        for (const QString &t : k.KreuzTexteWaagerecht)
            w.Text(t);
        w.Int(kKreuzGroesse);
        for (const QString &t : k.KreuzTexteSenkrecht)
            w.Text(t);
        for (Farbwert f : k.KreuzFarben)
            w.Int(f);
    }

    // Passwords are converted to Windows-1252 and XOR-ed before being written raw.
    w.Roh(geheimnis(NachWindows1252(k.BilderPasswort)));
    // The font written is the option's, not one kept in the header.
    w.Text(opt.Schriftart);
    w.Text(k.Arbeitsblatt);
    w.Text(k.ABAufgabe);
    w.Int(k.TextCol);
    w.Int(k.FragBtnHtgdCol);
    w.Int(k.FragBtnTextCol);
    w.Int(k.LueckentextCol);
    const bool mitLogo = !k.ABLogo.isNull();
    w.Int(mitLogo ? 1 : 0);
    if (mitLogo)
        bildSchreiben(w, k.ABLogo, fertig);
    w.Double(k.LogoGroesse);
    w.Int(k.LogoAusricht);
    w.Text(k.Fusszeile);
    w.Int(k.FusszeileAusricht);
    w.Int(k.Zielpunktgroesse);
    w.Roh(geheimnis(NachWindows1252(k.DokPasswort)));

    // records in stacking order; equal ZIndex keeps the array order
    std::vector<size_t> reihenfolge;
    reihenfolge.reserve(dok.Objekte.size());
    for (size_t i = 0; i < dok.Objekte.size(); ++i)
        if (!IstNieGespeichert(dok.Objekte[i].Typ))
            reihenfolge.push_back(i);
    // Example: ZIndex values 2, 0, 2 at indices 0, 1, 2 are written as records 1, 0, 2.
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(),
                     [&](size_t a, size_t b) { return dok.Objekte[a].ZIndex < dok.Objekte[b].ZIndex; });
    // The count covers only the objects that are saved, which is what the reader reads as its
    // object count.
    w.Int(qint32(reihenfolge.size()));
    for (size_t i : reihenfolge)
        objektSchreiben(w, dok.Objekte[i], fertig);

    // The base picture ends the file, where the reader takes it last and sizes the page from it.
    bildSchreiben(w, dok.Basisbild, fertig);
}

} // namespace kalumo

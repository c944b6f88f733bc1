/*
 * Reads a document back from its JSON form: it parses the text, walks it with strict readers that
 * refuse unknown keys and wrong types, and fills a fresh JsonDokument that replaces the target
 * only on success. Every fault is thrown as Abbruch from deep inside a reader and caught once in
 * DokumentAusJson, where it becomes one German message naming the JSON path, such as
 * "header.RandErw[2]". Felder pairs each key with a lambda writing straight into a field, and
 * JsonLeser nests these for the header, the gap table, the objects and the images. Images come
 * from inline base64 PNG or from a file, and are checked against any width, height and checksum
 * given.
 */
#include "DokumentAusJson.h"

#include "DokumentJson.h"
#include "document/PngBild.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace kalumo {

namespace {

// The first fault ends the reading.
struct Abbruch
{
    // The German message shown to the user, already naming the JSON path.
    QString Meldung;
};

[[noreturn]] void abbrechen(const QString &meldung)
{
    // Caught only in DokumentAusJson; every reader relies on this never returning.
    throw Abbruch{meldung};
}

QString zitat(const QString &pfad)
{
    return QStringLiteral("\"") + pfad + QStringLiteral("\"");
}

[[noreturn]] void falscherTyp(const QString &pfad, const QString &was)
{
    abbrechen(zitat(pfad) + QStringLiteral(" muss ") + was + QStringLiteral(" sein."));
}

QString unter(const QString &pfad, const QString &schluessel)
{
    // The top level has an empty path, so "header" stays "header" and its key "titel" becomes
    // "header.titel".
    return pfad.isEmpty() ? schluessel : pfad + QLatin1Char('.') + schluessel;
}

QString element(const QString &pfad, qsizetype i)
{
    // "objects" with 3 gives "objects[3]".
    return pfad + QStringLiteral("[%1]").arg(i);
}

qint32 ganz(const QJsonValue &v, const QString &pfad)
{
    // The floor test refuses 2.5, and the range test keeps the cast defined, so 3e9 is refused;
    // JSON 2.0 is a double equal to 2 and is accepted.
    const double d = v.toDouble();
    if (!v.isDouble() || std::floor(d) != d || d < std::numeric_limits<qint32>::min()
        || d > std::numeric_limits<qint32>::max())
        falscherTyp(pfad, QStringLiteral("eine ganze Zahl"));
    return qint32(d);
}

double zahl(const QJsonValue &v, const QString &pfad)
{
    if (!v.isDouble())
        falscherTyp(pfad, QStringLiteral("eine Zahl"));
    return v.toDouble();
}

QString text(const QJsonValue &v, const QString &pfad)
{
    if (!v.isString())
        falscherTyp(pfad, QStringLiteral("ein Text"));
    return v.toString();
}

// A list of exactly n entries (n < 0: at most -n).
QJsonArray liste(const QJsonValue &v, const QString &pfad, qsizetype n)
{
    if (!v.isArray())
        falscherTyp(pfad, QStringLiteral("eine Liste"));
    const QJsonArray a = v.toArray();
    // An exact count: n = 4 with three entries gives "muss eine Liste mit 4 Einträgen sein".
    if (n >= 0 && a.size() != n)
        falscherTyp(pfad, QStringLiteral("eine Liste mit %1 Einträgen").arg(n));
    // A negative n is only an upper bound; fewer entries, even none, pass.
    if (n < 0 && a.size() > -n)
        falscherTyp(pfad, QStringLiteral("eine Liste mit höchstens %1 Einträgen").arg(-n));
    return a;
}

template <typename Feld, size_t N, typename Lesen>
void festeListe(const QJsonValue &v, const QString &pfad, std::array<Feld, N> &ziel, Lesen lesen)
{
    // The JSON list must have exactly N entries, so the std::array sizes fix the accepted shape;
    // each entry is read with its own indexed path.
    const QJsonArray a = liste(v, pfad, qsizetype(N));
    for (size_t i = 0; i < N; ++i)
        ziel[i] = lesen(a[qsizetype(i)], element(pfad, qsizetype(i)));
}

// The fields of one JSON object: each key has its reader; a key without
// one is refused.
class Felder
{
public:
    using Lesen = std::function<void(const QJsonValue &, const QString &)>;
    Felder &operator()(const char *schluessel, Lesen lesen)
    {
        // Keys are later found by linear search, so a key registered twice keeps its first reader.
        m_felder.emplace_back(QString::fromUtf8(schluessel), std::move(lesen));
        return *this;
    }
    Felder &ganzzahl(const char *s, int &ziel)
    {
        // These lambdas hold the target by reference, so a Felder must be applied while its
        // targets live; each builder here is applied inside the function owning them.
        return (*this)(s, [&ziel](const QJsonValue &v, const QString &p) { ziel = ganz(v, p); });
    }
    Felder &kommazahl(const char *s, double &ziel)
    {
        return (*this)(s, [&ziel](const QJsonValue &v, const QString &p) { ziel = zahl(v, p); });
    }
    Felder &zeichen(const char *s, QString &ziel)
    {
        return (*this)(s, [&ziel](const QJsonValue &v, const QString &p) { ziel = text(v, p); });
    }
    void anwenden(const QJsonValue &v, const QString &pfad) const
    {
        // An empty path means the top level, named "(oberste Ebene)" in the message.
        if (!v.isObject())
            falscherTyp(pfad.isEmpty() ? QStringLiteral("(oberste Ebene)") : pfad, QStringLiteral("ein Objekt"));
        const QJsonObject o = v.toObject();
        // Keys absent from the object are not required; their targets keep whatever value they
        // had.
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QString p = unter(pfad, it.key());
            const auto f = std::find_if(m_felder.begin(), m_felder.end(),
                                        [&](const auto &e) { return e.first == it.key(); });
            if (f == m_felder.end())
                abbrechen(QStringLiteral("Unbekannter Schlüssel ") + zitat(p) + QStringLiteral("."));
            f->second(it.value(), p);
        }
    }

private:
    std::vector<std::pair<QString, Lesen>> m_felder;
};

class JsonLeser
{
public:
    explicit JsonLeser(const QString &basisOrdner) : m_ordner(basisOrdner) {}

    // A JSON null stands for no image and yields a null QImage.
    QImage bild(const QJsonValue &v, const QString &pfad) const
    {
        if (v.isNull())
            return QImage();
        QString png, datei, sha;
        int breite = -1, hoehe = -1;
        // The flags record which of the three checks the JSON asked for; absent ones are not
        // compared.
        bool mitBreite = false, mitHoehe = false, mitSha = false;
        Felder()
            ("width", [&](const QJsonValue &w, const QString &p) { breite = ganz(w, p); mitBreite = true; })
            ("height", [&](const QJsonValue &w, const QString &p) { hoehe = ganz(w, p); mitHoehe = true; })
            ("rgba_sha256", [&](const QJsonValue &w, const QString &p) { sha = text(w, p); mitSha = true; })
            .zeichen("png", png)
            .zeichen("file", datei)
            .anwenden(v, pfad);

        QImage b;
        // When both "png" and "file" are given, the inline PNG is used and the file is ignored.
        if (!png.isEmpty()) {
            // AbortOnBase64DecodingErrors makes stray characters fail the decoding instead of
            // being skipped.
            const auto roh = QByteArray::fromBase64Encoding(png.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!roh)
                nichtLesbar(pfad, QStringLiteral("kein gültiges Base64"));
            // QBuffer needs a pointer to a mutable array, hence the copy out of the const result.
            QByteArray daten = *roh;
            QBuffer puffer(&daten);
            puffer.open(QIODevice::ReadOnly);
            QString grund;
            b = PngLesen(puffer, &grund);
            if (b.isNull())
                nichtLesbar(pfad, grund.isEmpty() ? QStringLiteral("kein PNG-Bild") : grund);
        } else if (!datei.isEmpty()) {
            // A relative file name is resolved against the base folder, not the working directory.
            const QString voll = QFileInfo(datei).isAbsolute() ? datei : QDir(m_ordner).filePath(datei);
            QImageReader leser(voll);
            b = leser.read();
            if (b.isNull())
                nichtLesbar(pfad, QStringLiteral("Datei \"") + voll + QStringLiteral("\": ") + leser.errorString());
            // Only images read from a file pass through AlsRgba; inline PNG data keeps what
            // PngLesen returned.
            b = AlsRgba(b);
        } else {
            abbrechen(QStringLiteral("Das Bild ") + zitat(pfad)
                      + QStringLiteral(" enthält keine Bilddaten (\"png\" oder \"file\"); "
                                       "\"kalumo-tool dump --images\" gibt sie mit aus."));
        }
        // The decoded image goes through BildJson and its JSON is read back, so the check uses the
        // same width, height and checksum a dump would write; a given width of 100 for an image
        // 120 wide is refused.
        const QJsonObject echt = QJsonDocument::fromJson(BildJson(b).Text()).object();
        if ((mitBreite && breite != echt["width"].toInt()) || (mitHoehe && hoehe != echt["height"].toInt())
            || (mitSha && sha != echt["rgba_sha256"].toString()))
            abbrechen(QStringLiteral("Das Bild ") + zitat(pfad)
                      + QStringLiteral(" passt nicht zu seinen Angaben \"width\", \"height\" und \"rgba_sha256\"."));
        return b;
    }

    void kopf(const QJsonValue &v, const QString &pfad, HeaderDataTyp &k) const
    {
        // Makes a reader for a list of exactly four numbers bound to one array.
        auto doubles4 = [](std::array<double, 4> &ziel) {
            return [&ziel](const QJsonValue &w, const QString &p) { festeListe(w, p, ziel, zahl); };
        };
        auto texte = [](std::array<QString, kKreuzGroesse> &ziel) {
            return [&ziel](const QJsonValue &w, const QString &p) { festeListe(w, p, ziel, text); };
        };
        Felder f;
        f.zeichen("vers", k.vers)
            .zeichen("titel", k.titel)
            .zeichen("autor", k.autor)
            .zeichen("bemerkung", k.bemerkung)
            .zeichen("lueckentext", k.lueckentext)
            .zeichen("fragentext", k.fragentext)
            .ganzzahl("AnzFrageNummern", k.AnzFrageNummern)
            .ganzzahl("DokTyp", k.DokTyp)
            .ganzzahl("DokUnterTyp", k.DokUnterTyp)
            ("RandErw", doubles4(k.RandErw))
            .ganzzahl("NumArt", k.NumArt)
            .ganzzahl("GeordnetArt", k.GeordnetArt)
            ("EinrueckRand", doubles4(k.EinrueckRand))
            .ganzzahl("HtgdCol", k.HtgdCol)
            .ganzzahl("BasisbildDeck", k.BasisbildDeck)
            .ganzzahl("MinLuecke", k.MinLuecke)
            .ganzzahl("UebAusfuehrbar", k.UebAusfuehrbar)
            .ganzzahl("LernansichtSperren", k.LernansichtSperren)
            .ganzzahl("ArbeitsblattSperren", k.ArbeitsblattSperren)
            .ganzzahl("UebEinstSpeichern", k.UebEinstSpeichern)
            .zeichen("BilderPasswort", k.BilderPasswort)
            .zeichen("DokPasswort", k.DokPasswort)
            .zeichen("Arbeitsblatt", k.Arbeitsblatt)
            .zeichen("ABAufgabe", k.ABAufgabe)
            .ganzzahl("TextCol", k.TextCol)
            .ganzzahl("FragBtnHtgdCol", k.FragBtnHtgdCol)
            .ganzzahl("FragBtnTextCol", k.FragBtnTextCol)
            .ganzzahl("LueckentextCol", k.LueckentextCol)
            ("ABLogo", [&](const QJsonValue &w, const QString &p) { k.ABLogo = bild(w, p); })
            .kommazahl("LogoGroesse", k.LogoGroesse)
            .ganzzahl("LogoAusricht", k.LogoAusricht)
            .zeichen("Fusszeile", k.Fusszeile)
            .ganzzahl("FusszeileAusricht", k.FusszeileAusricht)
            .ganzzahl("Zielpunktgroesse", k.Zielpunktgroesse)
            .ganzzahl("LueckenTabelleZeilen", k.LueckenTabelleZeilen)
            .ganzzahl("LueckenTabelleSpalten", k.LueckenTabelleSpalten)
            .ganzzahl("LueckenTabelleLinie", k.LueckenTabelleLinie)
            .ganzzahl("LueckenTabelleLinieCol", k.LueckenTabelleLinieCol)
            ("LueckenTabelle", [&](const QJsonValue &w, const QString &p) { tabelle(w, p, k); })
            ("LueckentabelleSpaltenHtgd",
             [&](const QJsonValue &w, const QString &p) {
                 // Each column background is a list of exactly two integers.
                 festeListe(w, p, k.LueckentabelleSpaltenHtgd, [](const QJsonValue &e, const QString &ep) {
                     const QJsonArray paar = liste(e, ep, 2);
                     return SpaltenHintergrund{ganz(paar[0], element(ep, 0)), ganz(paar[1], element(ep, 1))};
                 });
             })
            ("KreuzGitter",
             [&](const QJsonValue &w, const QString &p) {
                 // A fixed number of columns, each itself a fixed list of kKreuzGroesse texts.
                 festeListe(w, p, k.KreuzGitter, [](const QJsonValue &e, const QString &ep) {
                     std::array<QString, kKreuzGroesse> spalte;
                     festeListe(e, ep, spalte, text);
                     return spalte;
                 });
             })
            ("KreuzTexteWaagerecht", texte(k.KreuzTexteWaagerecht))
            ("KreuzTexteSenkrecht", texte(k.KreuzTexteSenkrecht))
            ("KreuzFarben", [&](const QJsonValue &w, const QString &p) { festeListe(w, p, k.KreuzFarben, ganz); })
            // derived from the stored fields when the document is read
            .ganzzahl("SeitenverhaeltnisArt", k.SeitenverhaeltnisArt)
            .ganzzahl("SeitRatioBreite", k.SeitRatioBreite)
            .ganzzahl("SeitRatioHoehe", k.SeitRatioHoehe)
            .kommazahl("Rand", k.Rand)
            .kommazahl("BildGroesse", k.BildGroesse)
            .kommazahl("BildPosX", k.BildPosX)
            .kommazahl("BildPosY", k.BildPosY);
        f.anwenden(v, pfad);
    }

    void tabelle(const QJsonValue &v, const QString &pfad, HeaderDataTyp &k) const
    {
        // The table may have at most kTabelleMaxZeilen rows and each row at most
        // kTabelleMaxSpalten cells, which keeps r and c below those limits; cells beyond a short
        // row keep their previous content.
        const QJsonArray zeilen = liste(v, pfad, -kTabelleMaxZeilen);
        for (qsizetype r = 0; r < zeilen.size(); ++r) {
            const QString pr = element(pfad, r);
            const QJsonArray zellen = liste(zeilen[r], pr, -kTabelleMaxSpalten);
            for (qsizetype c = 0; c < zellen.size(); ++c) {
                lueckentabellearrtyp &z = k.LueckenTabelle[size_t(r)][size_t(c)];
                Felder()
                    .zeichen("Text", z.Text)
                    .ganzzahl("Art", z.Art)
                    ("Bild", [&](const QJsonValue &w, const QString &p) { z.Bild = bild(w, p); })
                    .zeichen("BildKenn", z.BildKenn)
                    .ganzzahl("Groesse", z.Groesse)
                    .ganzzahl("BildkarteAnpassen", z.BildkarteAnpassen)
                    .zeichen("Link", z.Link)
                    .ganzzahl("PunktInUebung", z.PunktInUebung)
                    .anwenden(zellen[c], element(pr, c));
            }
        }
    }

    void objekt(const QJsonValue &v, const QString &pfad, ObjDataTyp &o) const
    {
        Felder()
            .ganzzahl("Typ", o.Typ)
            .kommazahl("Sx", o.Sx)
            .kommazahl("Sy", o.Sy)
            .kommazahl("Kx", o.Kx)
            .kommazahl("Ky", o.Ky)
            .zeichen("Cap", o.Cap)
            .ganzzahl("KAusr", o.KAusr)
            .ganzzahl("TAusr", o.TAusr)
            .ganzzahl("Ebene", o.Ebene)
            .ganzzahl("Sline", o.Sline)
            .ganzzahl("Fsize", o.Fsize)
            .ganzzahl("KAusrAkt", o.KAusrAkt)
            .ganzzahl("FrageNummer", o.FrageNummer)
            .ganzzahl("Stil", o.Stil)
            .ganzzahl("Farbe", o.Farbe)
            .ganzzahl("LinieFarbe", o.LinieFarbe)
            .ganzzahl("LinieDicke", o.LinieDicke)
            .ganzzahl("Untertyp", o.Untertyp)
            .ganzzahl("AntwortAnz", o.AntwortAnz)
            .ganzzahl("ZIndex", o.ZIndex)
            .ganzzahl("HFarbe", o.HFarbe)
            .ganzzahl("HDeck", o.HDeck)
            .zeichen("PktCap", o.PktCap)
            .zeichen("PktCap2", o.PktCap2)
            .zeichen("BildKenn", o.BildKenn)
            .ganzzahl("BildDeck", o.BildDeck)
            .ganzzahl("BildkarteAnpassen", o.BildkarteAnpassen)
            .ganzzahl("PunktInUebung", o.PunktInUebung)
            ("Bild", [&](const QJsonValue &w, const QString &p) { o.Bild = bild(w, p); })
            ("BildAntw",
             [&](const QJsonValue &w, const QString &p) {
                 // Each answer image may be null, which leaves that answer without an image.
                 festeListe(w, p, o.BildAntw, [&](const QJsonValue &e, const QString &ep) { return bild(e, ep); });
             })
            ("MCInfoLinkData", [&](const QJsonValue &w, const QString &p) { festeListe(w, p, o.MCInfoLinkData, ganz); })
            .zeichen("Tondatei", o.Tondatei)
            .anwenden(v, pfad);
    }

    void dokument(const QJsonValue &v, JsonDokument &z) const
    {
        // The cross check between UebEinst[0] and the header runs after all keys are read, so
        // their order in the JSON does not matter.
        Felder()
            ("format",
             [](const QJsonValue &w, const QString &p) {
                 // The format block is only checked for shape: just "magic" and "keys", both
                 // texts; their values are discarded.
                 QString magic, keys;
                 Felder().zeichen("magic", magic).zeichen("keys", keys).anwenden(w, p);
             })
            ("header", [&](const QJsonValue &w, const QString &p) { kopf(w, p, z.Dok.Kopf); })
            ("UebEinst",
             [&](const QJsonValue &w, const QString &p) {
                 // A null leaves z.UebEinst as it was instead of storing a block of zeros.
                 if (w.isNull())
                     return;
                 std::array<qint32, kUebEinstAnzahl> block{};
                 festeListe(w, p, block, ganz);
                 z.UebEinst = block;
             })
            ("Schriftart",
             [&](const QJsonValue &w, const QString &p) {
                 if (!w.isNull())
                     z.Schriftart = text(w, p);
             })
            ("objects",
             [&](const QJsonValue &w, const QString &p) {
                 // An upper bound of one million objects.
                 const QJsonArray a = liste(w, p, -1000000);
                 // All objects are reset to defaults first, so keys missing from an object give
                 // default values and the vector size matches the list.
                 z.Dok.Objekte.assign(size_t(a.size()), ObjDataTyp{});
                 for (qsizetype i = 0; i < a.size(); ++i)
                     objekt(a[i], element(p, i), z.Dok.Objekte[size_t(i)]);
             })
            ("Basisbild", [&](const QJsonValue &w, const QString &p) { z.Dok.Basisbild = bild(w, p); })
            .anwenden(v, QString());
        // the first setting is the header's UebEinstSpeichern, stored once
        if (z.UebEinst && (*z.UebEinst)[0] != z.Dok.Kopf.UebEinstSpeichern)
            abbrechen(QStringLiteral("\"UebEinst[0]\" muss gleich \"header.UebEinstSpeichern\" sein."));
    }

private:
    [[noreturn]] static void nichtLesbar(const QString &pfad, const QString &grund)
    {
        // Gives messages of the form: Das Bild "header.ABLogo" lässt sich nicht lesen: reason.
        abbrechen(QStringLiteral("Das Bild ") + zitat(pfad) + QStringLiteral(" lässt sich nicht lesen: ") + grund
                  + QStringLiteral("."));
    }

    // The folder that relative image file names are resolved against.
    QString m_ordner;
};

} // namespace

bool DokumentAusJson(const QByteArray &text, const QString &basisOrdner, JsonDokument &ziel, QString &fehler)
{
    QJsonParseError p{};
    const QJsonDocument d = QJsonDocument::fromJson(text, &p);
    if (p.error != QJsonParseError::NoError) {
        // The offset is the character position reported by the parser.
        fehler = QStringLiteral("Kein gültiges JSON: %1 (bei Zeichen %2).").arg(p.errorString()).arg(p.offset);
        return false;
    }
    // Reading into a fresh document leaves ziel unchanged on any fault.
    JsonDokument neu;
    try {
        // A top-level array is passed on so that Felder refuses it with the "(oberste Ebene) muss
        // ein Objekt sein" message.
        JsonLeser(basisOrdner).dokument(d.isObject() ? QJsonValue(d.object()) : QJsonValue(d.array()), neu);
    } catch (const Abbruch &a) {
        fehler = a.Meldung;
        return false;
    }
    // Only a complete read reaches this move into ziel.
    ziel = std::move(neu);
    return true;
}

} // namespace kalumo

// The exported web exercise and its SCORM 1.2 package: the manifest, what the
// package holds and refers to, the refusals, the writer. The page in a
// browser is webuebung_browser.py.

#include "document/DokumentDateien.h"
#include "learnview/TextLayouts.h"
#include "webexport/Webexport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <zip.h>

#include <map>

using namespace kalumo;

namespace {

// Tests the web exercise export of sample documents. One test checks that a SCORM 1.2 ZIP holds a
// well-formed manifest and a self-contained page. Another checks that unsupported document types
// and query modes, or a missing target folder, yield the expected message and leave no file
// behind. The rest check that the pass mark lands exactly on "ausreichend" for each grading scale
// and that the JSON block embedded in each page carries the right kind and counts. Samples are
// read through beispiel with fixed-size layouts, and packages are unpacked into memory by
// entpacken.
constexpr char kImscp[] = "http://www.imsproject.org/xsd/imscp_rootv1p1p2";
// An element counts as SCORM 1.2 only if its namespace URI equals one of these two strings;
// masteryscore and the scormtype attribute are looked up in this ADL namespace specifically.
constexpr char kAdlcp[] = "http://www.adlnet.org/xsd/adlcp_rootv1p2";

// Only the layout rebuild is overridden, so every sample read gets text layouts for a fixed
// 1024×700 area and the counts in the exported data do not depend on any screen.
class Dienste : public EinfacheDokumentDienste
{
public:
    using EinfacheDokumentDienste::EinfacheDokumentDienste;
    void LayoutsNeuAufbauen(Dokument &dok) override
    {
        TextLayoutsNeuAufbauen(dok, Schriftart(), QSize(1024, 700), numGeordnet);
    }
};

// A failed read is reported with EXPECT rather than ASSERT, so the test goes on with whatever the
// document holds; the sample's file name is streamed into the failure message.
Dokument beispiel(const char *name)
{
    SkriptMeldungen m;
    Dienste d(m);
    Dokument dok;
    EXPECT_TRUE(DokumentLesen(dok, d, QStringLiteral(KALUMO_BEISPIELE_ORDNER "/") + QString::fromUtf8(name), true))
        << name;
    return dok;
}

// name → bytes of every file in a ZIP
std::map<QString, QByteArray> entpacken(const QString &pfad)
{
    std::map<QString, QByteArray> dateien;
    int fehler = 0;
    // A path that cannot be opened yields an empty map, which the caller's size check then reports
    // instead of crashing.
    zip_t *z = zip_open(QFile::encodeName(pfad).constData(), ZIP_RDONLY, &fehler);
    if (!z)
        return dateien;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        // The buffer is sized from the entry's uncompressed size and filled by zip_fread, so it is
        // not zero-initialised first.
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        // Keys are the UTF-8 entry names; std::map keeps them sorted, which the manifest test
        // relies on when it compares against the sorted list of listed files.
        dateien[QString::fromUtf8(st.name)] = bytes;
    }
    zip_close(z);
    return dateien;
}

} // namespace

TEST(Webexport, ScormPaketHatEinVollstaendigesManifestUndNichtsVonAussen)
{
    QTemporaryDir tmp;
    const Dokument dok = beispiel("Blütenpflanze.kal");
    WebexportVorgaben v;
    // The pass mark of 75 must reappear verbatim as the text of adlcp:masteryscore.
    v.Bestehen = 75;
    const QString ziel = tmp.filePath(QStringLiteral("paket.zip"));
    // An empty string means success; any message fails the test before the package is opened.
    ASSERT_EQ(WebuebungExportieren(dok, v, Webexportart::Scorm, ziel), QString());
    const auto dateien = entpacken(ziel);
    // Exactly two entries: the manifest and the single page it lists.
    ASSERT_EQ(dateien.size(), 2u);
    ASSERT_TRUE(dateien.count(QStringLiteral("imsmanifest.xml")));

    // well-formed, SCORM 1.2 names and namespaces, one SCO, every file listed
    QXmlStreamReader x(dateien.at(QStringLiteral("imsmanifest.xml")));
    // pfad is a stack of open element names, pushed on each start and popped on each end, so a
    // size of 1 means the root element.
    QStringList gelistet, verwiesen, pfad;
    QString wurzel, schema, version, meisterschaft, scotyp, kennung, ressourceKennung, verweis;
    int organisationen = 0, eintraege = 0, ressourcen = 0;
    QStringList titel;
    while (!x.atEnd()) {
        x.readNext();
        // The pop happens before non-start events are skipped, so every end element balances its
        // push.
        if (x.isEndElement())
            pfad.removeLast();
        if (!x.isStartElement())
            continue;
        pfad << x.name().toString();
        const QString n = x.name().toString();
        const QString ns = x.namespaceUri().toString();
        if (pfad.size() == 1) {
            wurzel = ns + QLatin1Char('#') + n;
            kennung = x.attributes().value(QStringLiteral("identifier")).toString();
        } else if (n == QLatin1String("schema")) {
            // readElementText consumes up to the matching end element, so that end event never
            // reaches the pop above; removing the entry here keeps the stack balanced, and the
            // same holds for each text element below.
            schema = x.readElementText();
            pfad.removeLast();
        } else if (n == QLatin1String("schemaversion")) {
            version = x.readElementText();
            pfad.removeLast();
        } else if (n == QLatin1String("organization")) {
            ++organisationen;
        } else if (n == QLatin1String("item")) {
            ++eintraege;
            // Only the last item's identifierref survives; with exactly one item expected, it must
            // equal the resource's identifier.
            verweis = x.attributes().value(QStringLiteral("identifierref")).toString();
        } else if (n == QLatin1String("title")) {
            titel << x.readElementText();
            pfad.removeLast();
        } else if (n == QLatin1String("masteryscore") && ns == QLatin1String(kAdlcp)) {
            meisterschaft = x.readElementText();
            pfad.removeLast();
        } else if (n == QLatin1String("resource")) {
            ++ressourcen;
            // scormtype is read as a namespaced attribute, so an unprefixed or wrongly namespaced
            // attribute reads as empty and fails the "sco" check.
            scotyp = x.attributes().value(QString::fromLatin1(kAdlcp), QStringLiteral("scormtype")).toString();
            ressourceKennung = x.attributes().value(QStringLiteral("identifier")).toString();
            verwiesen << x.attributes().value(QStringLiteral("href")).toString();
        } else if (n == QLatin1String("file")) {
            gelistet << x.attributes().value(QStringLiteral("href")).toString();
        }
        if (pfad.size() > 1 && !pfad.isEmpty() && x.isStartElement() && ns != QLatin1String(kImscp)
            && ns != QLatin1String(kAdlcp))
            ADD_FAILURE() << "element outside the SCORM 1.2 namespaces: " << n.toStdString();
    }
    // A parse error fails the test here, before any of the collected values are trusted.
    ASSERT_FALSE(x.hasError()) << x.errorString().toStdString();
    EXPECT_EQ(wurzel, QString::fromLatin1(kImscp) + "#manifest");
    EXPECT_EQ(kennung, "kalumo-aufbau-einer-blutenpflanze");
    EXPECT_EQ(schema, "ADL SCORM");
    EXPECT_EQ(version, "1.2");
    EXPECT_EQ(organisationen, 1);
    EXPECT_EQ(eintraege, 1);
    EXPECT_EQ(ressourcen, 1);
    EXPECT_EQ(verweis, ressourceKennung);
    EXPECT_EQ(scotyp, "sco");
    // The title occurs twice, once for the organization and once for its item, and both carry the
    // document title.
    EXPECT_EQ(titel, (QStringList{"Aufbau einer Blütenpflanze", "Aufbau einer Blütenpflanze"}));
    EXPECT_EQ(meisterschaft, "75");
    // The manifest itself is not expected among the listed files; the rest come out in map key
    // order, so sorting gelistet is enough for an exact comparison.
    QStringList imPaket;
    for (const auto &[name, bytes] : dateien)
        if (name != QLatin1String("imsmanifest.xml"))
            imPaket << name;
    gelistet.sort();
    EXPECT_EQ(gelistet, imPaket);
    // Every href, from the resource and from each file entry, must name an entry that is actually
    // in the ZIP.
    for (const QString &h : verwiesen + gelistet)
        EXPECT_TRUE(dateien.count(h)) << "not in the package: " << h.toStdString();

    // the page refers to nothing outside itself
    const QString seite = QString::fromUtf8(dateien.at(QStringLiteral("index.html")));
    // Values of src, href, action, poster and data attributes may only be data: URIs or fragment
    // links, so the page loads nothing from outside itself.
    static const QRegularExpression attribut(QStringLiteral(R"((?:src|href|action|poster|data)\s*=\s*["']([^"']*)["'])"));
    for (auto it = attribut.globalMatch(seite); it.hasNext();) {
        const QString wert = it.next().captured(1);
        EXPECT_TRUE(wert.startsWith(QLatin1String("data:")) || wert.startsWith(u'#'))
            << "refers outside: " << wert.toStdString();
    }
    // The patterns cover other ways out: CSS url() not followed by data:, module imports, fetch,
    // XHR-like APIs and beacons, and any http(s) URL. MultilineOption lets ^ match a bare import
    // at the start of any line.
    for (const char *muster : {R"(url\(\s*['"]?(?!data:))", R"(\bimport\s*[({'"]|^\s*import\s)", R"(\bfetch\s*\()",
                               R"(XMLHttpRequest|WebSocket|EventSource|sendBeacon)", R"(https?://)"}) {
        const QRegularExpression r(QString::fromLatin1(muster), QRegularExpression::MultilineOption);
        EXPECT_FALSE(r.match(seite).hasMatch()) << muster << ": " << r.match(seite).captured(0).toStdString();
    }
    // the local judge is in it instead of the connection, with the solutions
    EXPECT_TRUE(seite.contains(QStringLiteral("\"schluessel\":\"Blüte\"")));
    EXPECT_TRUE(seite.contains(QLatin1String("Content-Security-Policy")));
}

// Two refusals are checked: a cross-matching document as HTML, and a cluster in single-position
// mode as SCORM. Both must return the kWebexportTypFehlt text.
TEST(Webexport, AndereTypenUndAbfragemodiWerdenAbgelehnt)
{
    QTemporaryDir tmp;
    const QString ziel = tmp.filePath(QStringLiteral("uebung.html"));
    EXPECT_EQ(WebuebungExportieren(beispiel("Kreuzzuordnung Länder.kal"), {}, Webexportart::Html, ziel),
              QString::fromUtf8(kWebexportTypFehlt));
    WebexportVorgaben positionen;
    positionen.Einstellungen.AbfrageModus = abfEinzelPositionen;
    EXPECT_EQ(WebuebungExportieren(beispiel("Cluster Tiere.kal"), positionen, Webexportart::Scorm, ziel),
              QString::fromUtf8(kWebexportTypFehlt));
    // Neither refusal may have created the target file.
    EXPECT_FALSE(QFile::exists(ziel));
    const Dokument dok = beispiel("Blütenpflanze.kal");
    // a folder that is not there: the message of the writer, no file
    const QString nirgends = tmp.filePath(QStringLiteral("fehlt/uebung.html"));
    // The folder "fehlt" does not exist, so the writer's MeldungNichtSchreibbar text for that
    // exact path is expected.
    EXPECT_EQ(WebuebungExportieren(dok, {}, Webexportart::Html, nirgends), MeldungNichtSchreibbar(nirgends));
    // The temporary directory stays empty, so neither the missing folder nor a partial file was
    // created.
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// For each scale, Bestehensgrenze is a performance fraction: 0.40 for the four grade and 15-point
// scales, 0.25 for the 0–12 point scale.
TEST(Webexport, BestehensgrenzeIstAusreichendDerSkala)
{
    NotenskalaTyp s;
    const std::pair<int, double> faelle[] = {{skalaNote1bis6, 0.40}, {skalaNote1bis5, 0.40}, {skalaNote5bis1, 0.40},
                                             {skalaPunkte0bis15, 0.40}, {skalaPunkte0bis12, 0.25}};
    for (const auto &[skala, grenze] : faelle) {
        s.BewertSkala = skala;
        EXPECT_DOUBLE_EQ(Bestehensgrenze(s), grenze) << skala;
        // the lowest performance that earns "ausreichend" or better
        EXPECT_EQ(NotenWort(NoteBerechnen(grenze, s), skala), "ausreichend") << skala;
        EXPECT_EQ(NotenWort(NoteBerechnen(grenze - 0.01, s), skala), "mangelhaft") << skala;
    }
}

// The data a page of each accepted type and mode carries: its kind, one
// field or card target per query, the pictures it draws from, and for text
// input the keys and the alternatives of the gaps.
TEST(Webexport, JedeArtMitIhrenDaten)
{
    // Each case gives the sample file, the query mode, the expected "art" of the page data and the
    // expected number of queries.
    struct Fall
    {
        const char *Name;
        int Modus;
        const char *Art;
        int Abfragen;
    };
    // The same file appears under several modes: Lückentext Rhein yields six targets both as texts
    // and as positions, and the Wald text has six fields in text input too.
    const Fall faelle[] = {{"Lückentext Wald mit Falschwörtern.kal", abfFrei, "zuordnung", 6},
                           {"Lückentext Rhein.kal", abfEinzelTexte, "zuordnung", 6},
                           {"Lückentext Rhein.kal", abfEinzelPositionen, "zuordnung", 6},
                           {"Einzelfragen Hauptstädte.kal", abfFrei, "fragen", 4},
                           {"Multiple Choice Formen und Tiere.kal", abfFrei, "ankreuzen", 3},
                           {"Wörter finden Namenwörter.kal", abfFrei, "finden", 6},
                           {"Cluster Tiere.kal", abfEinzelTexte, "zuordnung", 8},
                           {"Kreuzworträtsel.kal", abfFrei, "zuordnung", 8},
                           {"Lückentext Wald mit Falschwörtern.kal", abfTexteingabe, "eingabe", 6},
                           {"C-Test Jahreszeiten.kal", abfTexteingabe, "eingabe", 14},
                           {"Blütenpflanze.kal", abfTexteingabe, "eingabe", 5}};
    for (const Fall &f : faelle) {
        WebexportVorgaben v;
        v.Einstellungen.AbfrageModus = f.Modus;
        const Webuebung w = WebuebungErstellen(beispiel(f.Name), v);
        ASSERT_EQ(w.Fehler, QString()) << f.Name;
        // The page embeds its data in the element with id kalumo-uebung. The lazy match stops at
        // the first </script>, and DotMatchesEverything lets it span lines.
        static const QRegularExpression block(QStringLiteral(R"(id="kalumo-uebung">(.*?)</script>)"),
                                              QRegularExpression::DotMatchesEverythingOption);
        // The embedded JSON writes "</" as "<\/" so it cannot close the script early, so the
        // capture is unescaped before it is parsed.
        const QJsonObject d = QJsonDocument::fromJson(
                                  block.match(QString::fromUtf8(w.Html)).captured(1).replace(QStringLiteral("<\\/"), QStringLiteral("</")).toUtf8())
                                  .object();
        EXPECT_EQ(d.value(QStringLiteral("art")).toString(), QLatin1String(f.Art)) << f.Name;
        const QJsonArray felder = d.value(QStringLiteral("eingabefelder")).toArray();
        int ziele = 0;
        // Each "liste" entry is an array whose second element counts as a query target when it is
        // non-negative.
        for (const QJsonValue e : d.value(QStringLiteral("liste")).toArray())
            ziele += e.toArray().at(1).toInt() >= 0 ? 1 : 0;
        // Entries of "stellen" whose typ is 70 count as targets as well.
        for (const QJsonValue e : d.value(QStringLiteral("stellen")).toArray())
            ziele += e[QStringLiteral("typ")].toInt() == 70 ? 1 : 0;
        // In text input mode the count is the number of input fields; otherwise it is the targets
        // summed above.
        EXPECT_EQ(f.Modus == abfTexteingabe ? int(felder.size()) : ziele, f.Abfragen) << f.Name;
        // the pictures the page draws from: one start picture per question;
        // the single query of positions a piece of each field as the asked one
        const QJsonObject fragen = d[QStringLiteral("bild")][QStringLiteral("fragen")].toObject();
        const bool einzelfragen = QLatin1String(f.Art) == QLatin1String("fragen")
                                  || QLatin1String(f.Art) == QLatin1String("ankreuzen");
        EXPECT_EQ(int(fragen.size()), einzelfragen ? f.Abfragen : 0) << f.Name;
        int gefragtGezeichnet = 0;
        // Pieces are keyed by abgAusstehend written as a decimal string; only single-position mode
        // should give each queried object such a piece.
        for (const QJsonValue o : d.value(QStringLiteral("objekte")).toArray())
            gefragtGezeichnet += o[QStringLiteral("stuecke")][QString::number(abgAusstehend)].isObject() ? 1 : 0;
        EXPECT_EQ(gefragtGezeichnet, f.Modus == abfEinzelPositionen ? f.Abfragen : 0) << f.Name;
        // a cluster's baskets hold every card's cell once
        int zellen = 0;
        // The cells of all baskets together must equal the card count for the cluster sample, and
        // be zero for the others.
        for (const QJsonValue k : d.value(QStringLiteral("koerbe")).toArray())
            zellen += int(k[QStringLiteral("zellen")].toArray().size());
        EXPECT_EQ(zellen, QLatin1String(f.Name).startsWith(QLatin1String("Cluster")) ? f.Abfragen : 0) << f.Name;
        // For the Wald text in text input mode, the field keyed "Fichte" must list its
        // alternatives in the order Fichte, Tanne, Kiefer.
        if (QLatin1String(f.Name).startsWith(QLatin1String("Lückentext Wald")) && f.Modus == abfTexteingabe) {
            QStringList alternativen;
            for (const QJsonValue e : felder)
                if (e[QStringLiteral("schluessel")] == QLatin1String("Fichte"))
                    for (const QJsonValue a : e[QStringLiteral("alternativen")].toArray())
                        alternativen << a.toString();
            EXPECT_EQ(alternativen, (QStringList{"Fichte", "Tanne", "Kiefer"}));
        }
    }
}

// The SCORM 1.2 package: imsmanifest.xml at the root (one organization,
// one item, one shareable content object) and the page as index.html,
// packed by libzip in memory.

#include "webexport/Webexport.h"

#include <QXmlStreamWriter>

#include <zip.h>

#include <cmath>
#include <memory>

namespace kalumo {

namespace {

constexpr char kImscp[] = "http://www.imsproject.org/xsd/imscp_rootv1p1p2";
constexpr char kAdlcp[] = "http://www.adlnet.org/xsd/adlcp_rootv1p2";
constexpr char kSeite[] = "index.html";
constexpr char kManifest[] = "imsmanifest.xml";

} // namespace

// All identifiers come from Kennung plus a suffix. The organizations default must equal the
// organization identifier, and the item's identifierref must equal the resource identifier "-sco",
// for the item to reach the page.
QByteArray ScormManifest(const Webuebung &w, const QStringList &dateien)
{
    QByteArray xml;
    QXmlStreamWriter s(&xml);
    s.setAutoFormatting(true);
    s.writeStartDocument();
    s.writeDefaultNamespace(QString::fromLatin1(kImscp));
    s.writeNamespace(QString::fromLatin1(kAdlcp), QStringLiteral("adlcp"));
    s.writeStartElement(QString::fromLatin1(kImscp), QStringLiteral("manifest"));
    s.writeAttribute(QStringLiteral("identifier"), w.Kennung);
    s.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    s.writeStartElement(QStringLiteral("metadata"));
    s.writeTextElement(QStringLiteral("schema"), QStringLiteral("ADL SCORM"));
    s.writeTextElement(QStringLiteral("schemaversion"), QStringLiteral("1.2"));
    s.writeEndElement();
    s.writeStartElement(QStringLiteral("organizations"));
    s.writeAttribute(QStringLiteral("default"), w.Kennung + QStringLiteral("-org"));
    s.writeStartElement(QStringLiteral("organization"));
    s.writeAttribute(QStringLiteral("identifier"), w.Kennung + QStringLiteral("-org"));
    s.writeTextElement(QStringLiteral("title"), w.Titel);
    s.writeStartElement(QStringLiteral("item"));
    s.writeAttribute(QStringLiteral("identifier"), w.Kennung + QStringLiteral("-item"));
    s.writeAttribute(QStringLiteral("identifierref"), w.Kennung + QStringLiteral("-sco"));
    s.writeAttribute(QStringLiteral("isvisible"), QStringLiteral("true"));
    s.writeTextElement(QStringLiteral("title"), w.Titel);
    // The mastery score is a whole percent: lround turns 62.5 into 63.
    s.writeTextElement(QString::fromLatin1(kAdlcp), QStringLiteral("masteryscore"),
                       QString::number(int(std::lround(w.Bestehen))));
    s.writeEndElement();   // item
    s.writeEndElement();   // organization
    s.writeEndElement();   // organizations
    s.writeStartElement(QStringLiteral("resources"));
    s.writeStartElement(QStringLiteral("resource"));
    s.writeAttribute(QStringLiteral("identifier"), w.Kennung + QStringLiteral("-sco"));
    s.writeAttribute(QStringLiteral("type"), QStringLiteral("webcontent"));
    s.writeAttribute(QString::fromLatin1(kAdlcp), QStringLiteral("scormtype"), QStringLiteral("sco"));
    s.writeAttribute(QStringLiteral("href"), QString::fromLatin1(kSeite));
    // Each packaged file gets its own file element; ScormPaket passes only index.html.
    for (const QString &d : dateien) {
        s.writeEmptyElement(QStringLiteral("file"));
        s.writeAttribute(QStringLiteral("href"), d);
    }
    s.writeEndElement();   // resource
    s.writeEndElement();   // resources
    s.writeEndElement();   // manifest
    s.writeEndDocument();
    return xml;
}

QByteArray ScormPaket(const Webuebung &w, QString &fehler)
{
    // The message is set at the start and cleared only at the end, once bytes were read, so every
    // early return leaves it in place.
    fehler = QString::fromUtf8(kWebexportZipFehler);
    const QByteArray manifest = ScormManifest(w, {QString::fromLatin1(kSeite)});
    zip_error_t zf;
    zip_error_init(&zf);
    // An empty in-memory buffer becomes the archive that zip_open_from_source writes into.
    zip_source_t *quelle = zip_source_buffer_create(nullptr, 0, 0, &zf);
    zip_error_fini(&zf);
    if (!quelle)
        return {};
    // The extra reference keeps the source alive past zip_close so it can be read back; halter
    // drops that reference on every return path.
    zip_source_keep(quelle);
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> halter(quelle, zip_source_free);
    zip_t *zip = zip_open_from_source(quelle, ZIP_TRUNCATE, nullptr);
    if (!zip)
        return {};
    auto hinein = [zip](const char *name, const QByteArray &bytes) {
        // libzip reads the bytes at zip_close: they live until then
        zip_source_t *s = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!s)
            return false;
        // When the add fails, the archive has not taken the source, so it is freed here.
        if (zip_file_add(zip, name, s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(s);
            return false;
        }
        return true;
    };
    // zip_discard drops the archive without writing it.
    if (!hinein(kManifest, manifest) || !hinein(kSeite, w.Html) || zip_close(zip) < 0) {
        zip_discard(zip);
        return {};
    }
    QByteArray ergebnis;
    // The source has to be opened again to read back the finished archive.
    if (zip_source_open(quelle) < 0)
        return {};
    zip_stat_t st;
    // The size must be known and below 2^31 bytes; otherwise the result stays empty and the
    // message remains.
    if (zip_source_stat(quelle, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size < (zip_uint64_t(1) << 31)) {
        ergebnis.resize(qsizetype(st.size));
        // A short read empties the result, so a partial archive is never returned.
        if (zip_source_read(quelle, ergebnis.data(), st.size) != zip_int64_t(st.size))
            ergebnis.clear();
    }
    zip_source_close(quelle);
    if (!ergebnis.isEmpty())
        fehler.clear();
    return ergebnis;
}

} // namespace kalumo

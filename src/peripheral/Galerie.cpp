/*
 * Lists a picture gallery either one folder at a time or through a recursive name search, splits
 * the list into fixed-size pages, and loads preview tiles off the GUI thread. GalerieListe keeps a
 * root, a current folder and a flat list of folder and picture entries. Auflisten rebuilds that
 * list: without a search text it shows one level of subfolders and pictures; with one it runs a
 * recursive search that asks once, past a hit count, whether to stop. Page movement only shifts
 * m_erster, and Kachel maps a tile index on the page to an entry. GalerieVorschauen loads each
 * tile in a thread pool and tags the work with a generation counter, so results for a page that
 * has since been replaced never reach Fertig.
 */
#include "peripheral/Galerie.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>

namespace kalumo {

namespace {

// A search never descends further than this (a tree of links to itself).
constexpr int kGalerieTiefeMax = 64;

QString mitTrenner(QString ordner)
{
    // Folders are kept with a trailing slash so a file name can be appended directly, as Auflisten
    // and durchsuchen do.
    if (!ordner.endsWith(u'/'))
        ordner += u'/';
    return ordner;
}

// Folder paths compare as the file system spells them, without trailing separator.
QString ohneTrenner(const QString &ordner)
{
    QString o = QDir::cleanPath(ordner);
    return o;
}

QRegularExpression musterAusdruck(const QString &muster)
{
    // Translates a shell-style pattern: * becomes .*, ? becomes one character, and everything else
    // is escaped. Example: "ba?m*" becomes an anchored ba.m.*, which matches "Baum.png" ignoring
    // case.
    QString ausdruck;
    for (const QChar c : muster) {
        if (c == u'*')
            ausdruck += QStringLiteral(".*");
        else if (c == u'?')
            ausdruck += u'.';
        else
            ausdruck += QRegularExpression::escape(QString(c));
    }
    // The pattern is anchored so the whole name must match; DotMatchesEverything lets * and ? also
    // cover line breaks in a name.
    return QRegularExpression(QRegularExpression::anchoredPattern(ausdruck),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

QSize einpassen(QSize bild, QSize flaeche)
{
    // Never enlarges: a picture that already fits is returned unchanged. Example: 4000x3000 fitted
    // into 120x120 becomes 120x90. expandedTo keeps at least 1x1 for a very thin picture.
    if (bild.width() <= flaeche.width() && bild.height() <= flaeche.height())
        return bild;
    return bild.scaled(flaeche, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QByteArray formatNachEndung(const QString &pfad)
{
    // Picks the reader format from the extension and treats anything else as BMP; lesen falls back
    // to content detection when this guess fails to decode.
    const QString endung = QFileInfo(pfad).suffix().toLower();
    if (endung == QLatin1String("jpg"))
        return "jpeg";
    if (endung == QLatin1String("png"))
        return "png";
    return "bmp";
}

// The pictures of a folder: regular files only (hidden ones too). A FIFO,
// a socket or a device named like a picture is no picture, and reading it
// could wait for ever.
QFileInfoList bilddateien(const QDir &ordner)
{
    QFileInfoList bilder;
    // Hidden files are included, sorted by name ignoring case.
    for (const QFileInfo &d : ordner.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
        if (d.isFile() && IstGaleriebild(d.fileName()))
            bilder << d;
    return bilder;
}

// Reads a picture, at most of the size given (none: full size). Only a
// regular file is ever opened.
QImage lesen(const QString &pfad, QSize hoechstens)
{
    if (!QFileInfo(pfad).isFile())
        return {};
    QImageReader leser(pfad, formatNachEndung(pfad));
    // Applies the file's orientation metadata, so a photo taken on its side is shown upright.
    leser.setAutoTransform(true);
    // size() reads only the header; when the format cannot report a size it is invalid, and no
    // scaled decode is requested.
    const QSize groesse = leser.size();
    if (hoechstens.isValid() && groesse.isValid()) {
        const QSize ziel = einpassen(groesse, hoechstens);
        // JPEG scales while it decodes (a photo of 12 megapixels then costs
        // little more than its thumbnail)
        if (ziel != groesse && leser.supportsOption(QImageIOHandler::ScaledSize))
            leser.setScaledSize(ziel);
    }
    QImage bild = leser.read();
    if (bild.isNull()) {
        // the extension does not tell the truth: let the content decide
        QImageReader inhalt(pfad);
        inhalt.setAutoTransform(true);
        bild = inhalt.read();
    }
    if (bild.isNull())
        return {};
    // Scales again after decoding, because the decoder may not support ScaledSize; this step is
    // what guarantees the fit.
    if (hoechstens.isValid()) {
        const QSize ziel = einpassen(bild.size(), hoechstens);
        if (ziel != bild.size())
            bild = bild.scaled(ziel, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return bild;
}

} // namespace

QString GalerieTrefferFrageText()
{
    return QStringLiteral("Es gibt mehr als 500 Suchergebnisse. Suche abbrechen?\r\n(Wenn Sie \"nein\" wählen, wird "
                          "die Suche bis zum Ende fortgeführt, was ggf. einige Zeit dauern kann.)");
}

QString GalerieTitel(const GalerieDataTyp &eintrag)
{
    QString pfad = eintrag.Pfad;
    // Trailing slashes are removed but a lone "/" is kept. Example: "/a/bilder/" gives "bilder",
    // and "/" stays "/".
    while (pfad.size() > 1 && pfad.endsWith(u'/'))
        pfad.chop(1);
    const qsizetype i = pfad.lastIndexOf(u'/');
    return i < 0 ? pfad : pfad.mid(i + 1);
}

bool HatUmlaute(const QString &text)
{
    for (const QChar c : text)
        if (QStringLiteral("äÄöÖüÜß").contains(c))
            return true;
    return false;
}

QString UmlauteUmschreiben(const QString &text)
{
    // Converted to composed form first, so a decomposed umlaut becomes the single character the
    // table replaces. Example: "Bär" becomes "Baer".
    QString t = text.normalized(QString::NormalizationForm_C);
    static const std::pair<QChar, const char *> ersatz[] = {
        {QChar(0xE4), "ae"}, {QChar(0xC4), "AE"}, {QChar(0xF6), "oe"}, {QChar(0xD6), "OE"},
        {QChar(0xFC), "ue"}, {QChar(0xDC), "UE"}, {QChar(0xDF), "ss"}};
    for (const auto &[zeichen, neu] : ersatz)
        t.replace(zeichen, QLatin1String(neu));
    return t;
}

bool IstGaleriebild(const QString &dateiname)
{
    const QString endung = QFileInfo(dateiname).suffix().toLower();
    // Only the extension decides, compared in lower case.
    return endung == QLatin1String("jpg") || endung == QLatin1String("png") || endung == QLatin1String("bmp");
}

bool GalerieMusterPasst(const QString &dateiname, const QString &suchtext, bool ganzerName)
{
    // An empty search text matches every name.
    if (suchtext.isEmpty())
        return true;
    const QString text = suchtext.normalized(QString::NormalizationForm_C);
    // With ganzerName, the dot in ".*" is escaped by musterAusdruck, so the text must be the whole
    // base name before an extension: "Baum" matches "Baum.png" but not "Baumhaus.png" or
    // "Apfelbaum.png". Without it, "*Baum*" matches all three.
    const QString muster = ganzerName ? text + QStringLiteral(".*") : u'*' + text + u'*';
    // Both sides are normalised the same way, so composed and decomposed spellings compare equal.
    return musterAusdruck(muster).match(dateiname.normalized(QString::NormalizationForm_C)).hasMatch();
}

void GalerieListe::WurzelSetzen(const QString &wurzel)
{
    // An empty root means the current directory. The root is stored absolute with a trailing
    // slash, and the current folder starts there.
    m_wurzel = mitTrenner(QDir(wurzel.isEmpty() ? QStringLiteral(".") : wurzel).absolutePath());
    m_ordner = m_wurzel;
}

void GalerieListe::OrdnerSetzen(const QString &pfad)
{
    m_ordner = mitTrenner(QDir(pfad).absolutePath());
}

bool GalerieListe::hinzufuegen(int art, const QString &pfad, bool suche)
{
    // Asked at most once per listing and only during a search; answering Ja sets m_abgebrochen and
    // stops adding entries, while any other answer lets the search run to the end without asking
    // again.
    if (suche && !m_gefragt && Anzahl() >= kGalerieTrefferFrage) {
        m_gefragt = true;
        if (m_meldungen->Frage(GalerieTrefferFrageText()) == Antwort::Ja) {
            m_abgebrochen = true;
            return false;
        }
    }
    m_eintraege.push_back({art, pfad});
    return true;
}

bool GalerieListe::durchsuchen(const QString &ordner, const QString &suchtext, bool ganzerName, int tiefe)
{
    const QDir dir(ordner);
    for (const QFileInfo &d : bilddateien(dir)) {
        const QString name = d.fileName();
        if (!GalerieMusterPasst(name, suchtext, ganzerName))
            continue;
        // A false result means the user stopped the search; it is passed up through every level so
        // the whole recursion ends at once.
        if (!hinzufuegen(galBild, ordner + name, true))
            return false;
    }
    // Pictures in a folder at the depth limit are still listed; only its subfolders are skipped.
    if (tiefe >= kGalerieTiefeMax)
        return true;
    // linked folders are not followed: a link back up the tree would never end
    const QFileInfoList unter = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System
                                                      | QDir::NoSymLinks,
                                                  QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &u : unter)
        if (u.isDir() && !durchsuchen(ordner + u.fileName() + u'/', suchtext, ganzerName, tiefe + 1))
            return false;
    return true;
}

void GalerieListe::Auflisten(const QString &suchtext, bool ganzerName)
{
    // An empty current folder falls back to the root, and the path is made absolute with a
    // trailing slash on every listing.
    m_ordner = mitTrenner(QDir(m_ordner.isEmpty() ? m_wurzel : m_ordner).absolutePath());
    // Every listing starts from an empty list on the first page, with the question and the stop
    // flag reset.
    m_eintraege.clear();
    m_erster = 0;
    m_gefragt = false;
    m_abgebrochen = false;
    const QDir dir(m_ordner);
    if (!dir.exists())
        return;
    if (suchtext.isEmpty()) {
        // Both paths are cleaned and compared without a trailing separator, so "/g/" and "/g"
        // count as the same folder.
        const bool wurzel = ohneTrenner(m_ordner) == ohneTrenner(m_wurzel);
        const QFileInfoList ordner =
            dir.entryInfoList(QDir::Dirs | QDir::NoDot | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &o : ordner) {
            const QString name = o.fileName();
            if (name == QLatin1String("..") && wurzel)
                continue;   // nobody climbs above the gallery's root
            // "System" also lets FIFOs, sockets and devices through: no folders
            if (!o.isDir())
                continue;
            // Folders come first, then pictures, each sorted by name ignoring case; no question is
            // asked here because suche is false.
            hinzufuegen(galOrdner, m_ordner + name, false);
        }
        for (const QFileInfo &d : bilddateien(dir))
            hinzufuegen(galBild, m_ordner + d.fileName(), false);
        return;
    }
    // If the user stopped the first pass, the second pass is skipped as well.
    if (!durchsuchen(m_ordner, suchtext, ganzerName, 0))
        return;
    if (HatUmlaute(suchtext))
        durchsuchen(m_ordner, UmlauteUmschreiben(suchtext), ganzerName, 0);
}

int GalerieListe::SeitenEnde() const
{
    // Clamped to the entry count, so the last page can be short.
    return std::min(m_erster + kGalerieSeite, Anzahl());
}

QString GalerieListe::Seitentext() const
{
    // Numbering is shown 1-based: m_erster 0 appears as object 1. An empty list reads "Objekte 1
    // bis 0 von 0".
    return QStringLiteral("Objekte %1 bis %2 von %3").arg(m_erster + 1).arg(SeitenEnde()).arg(Anzahl());
}

void GalerieListe::Vorwaerts()
{
    if (VorwaertsMoeglich())
        m_erster += kGalerieSeite;
}

void GalerieListe::Zurueck()
{
    // Clamped at 0, so going back from the first page stays on it.
    m_erster = std::max(0, m_erster - kGalerieSeite);
}

const GalerieDataTyp *GalerieListe::Kachel(int k) const
{
    const int i = m_erster + k;
    // Returns nullptr for a tile outside the page or past the last entry, so the view can leave
    // such tiles empty.
    if (k < 0 || k >= kGalerieSeite || i >= Anzahl())
        return nullptr;
    return &m_eintraege[size_t(i)];
}

QImage GalerieVorschauLaden(const QString &pfad, const QColor &hintergrund, QSize flaeche)
{
    const QImage bild = lesen(pfad, flaeche);
    // Null when the path is not a regular file or cannot be decoded.
    if (bild.isNull())
        return {};
    // The tile covers the full area, filled with the background, with the picture centred.
    // Example: a 120x90 preview on a 120x120 tile is drawn starting at y 15.
    QImage kachel(flaeche, QImage::Format_ARGB32_Premultiplied);
    kachel.fill(hintergrund);
    QPainter p(&kachel);
    p.drawImage(QPoint((flaeche.width() - bild.width()) / 2, (flaeche.height() - bild.height()) / 2), bild);
    return kachel;
}

QImage GalerieBildMitHintergrund(const QString &pfad, const QColor &hintergrund)
{
    const QImage bild = lesen(pfad, QSize());
    if (bild.isNull())
        return {};
    // Drawn onto an opaque format, so transparent parts of a PNG take the given background colour.
    QImage ergebnis(bild.size(), QImage::Format_RGB32);
    ergebnis.fill(hintergrund);
    QPainter p(&ergebnis);
    p.drawImage(QPoint(0, 0), bild);
    return ergebnis;
}

// Draws a folder icon scaled to the area on white: a tab, the folder body and a lighter front
// flap.
QImage GalerieOrdnerbild(QSize flaeche)
{
    QImage b(flaeche, QImage::Format_ARGB32_Premultiplied);
    b.fill(Qt::white);
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = flaeche.width(), h = flaeche.height();
    const QRectF koerper(w * 0.15, h * 0.3, w * 0.7, h * 0.48);
    QPainterPath reiter;
    reiter.moveTo(koerper.left(), koerper.top() + 4);
    reiter.lineTo(koerper.left(), koerper.top() - h * 0.08);
    reiter.lineTo(koerper.left() + w * 0.25, koerper.top() - h * 0.08);
    reiter.lineTo(koerper.left() + w * 0.3, koerper.top());
    reiter.closeSubpath();
    p.setPen(QPen(QColor(176, 132, 20), 2));
    p.setBrush(QColor(240, 196, 72));
    p.drawPath(reiter);
    p.drawRoundedRect(koerper, 4, 4);
    p.setBrush(QColor(252, 214, 100));
    p.drawRoundedRect(koerper.adjusted(0, h * 0.07, 0, 0), 4, 4);
    return b;
}

GalerieVorschauen::GalerieVorschauen()
{
    // Uses at least one thread.
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

GalerieVorschauen::~GalerieVorschauen()
{
    // Pending work is invalidated first, then running tasks are awaited, because they capture this
    // and use m_generation and m_empfaenger.
    Verwerfen();
    m_pool.waitForDone();
}

void GalerieVorschauen::Verwerfen()
{
    // Raising the generation makes every task still running or queued from the previous Laden drop
    // its result; clear removes the tasks that have not started yet.
    ++m_generation;
    m_pool.clear();
}

void GalerieVorschauen::Laden(const std::vector<QString> &pfade, const QColor &hintergrund)
{
    Verwerfen();
    // Each task carries the generation of the Laden call that queued it.
    const quint64 generation = m_generation.load();
    for (size_t k = 0; k < pfade.size(); ++k) {
        // An empty path leaves its tile unloaded, but k still counts, so the other tiles keep
        // their positions.
        if (pfade[k].isEmpty())
            continue;
        const QString pfad = pfade[k];
        const int kachel = int(k);
        m_pool.start([this, generation, pfad, kachel, hintergrund] {
            if (m_generation.load() != generation)
                return;   // the page has changed meanwhile
            const QImage bild = GalerieVorschauLaden(pfad, hintergrund);
            // The image is handed to m_empfaenger's thread by a queued call, so Fertig runs there
            // and not in the pool. The generation is checked again there because Laden or
            // Verwerfen may have run while the result was queued.
            QMetaObject::invokeMethod(
                &m_empfaenger,
                [this, generation, kachel, bild] {
                    if (m_generation.load() == generation && Fertig)
                        Fertig(kachel, bild);
                },
                Qt::QueuedConnection);
        });
    }
}

} // namespace kalumo

#pragma once
// The image gallery without its window: the listing of a folder of the
// gallery tree (sub-folders and pictures), the search through the whole tree
// by file name, the pages of twelve tiles, and the pictures of one page
// decoded on worker threads.
//
// The list holds paths only; only the pictures of the page shown are ever
// decoded.

#include "platform/Meldungen.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <vector>

namespace kalumo {

// The kind of a tile.
enum GalerieArt : int { galOrdner = 0, galBild = 1 };

// One tile entry: a folder (without trailing separator; ".." for the
// parent) or a picture file.
struct GalerieDataTyp
{
    int Art = galBild;
    QString Pfad;
};

// The page grid and the tiles' geometry in pixels.
inline constexpr int kGalerieSpalten = 4;
inline constexpr int kGalerieZeilen = 3;
inline constexpr int kGalerieSeite = kGalerieSpalten * kGalerieZeilen;
inline constexpr int kGalerieBildKante = 160;      // picture area 160 x 160
inline constexpr int kGalerieAbstandX = 168;       // tile pitch
inline constexpr int kGalerieAbstandY = 188;
inline constexpr int kGalerieRand = 16;
inline constexpr int kGalerieTitelHoehe = 19;
inline constexpr int kGalerieTitelUeberstand = 11; // the strip starts 11 pixels above the next row's pitch
// After this many hits a search asks whether to stop.
inline constexpr int kGalerieTrefferFrage = 500;

// The question asked once when a search finds more than 500 pictures.
QString GalerieTrefferFrageText();

// The title of a tile: the last path component (".." for the parent).
QString GalerieTitel(const GalerieDataTyp &eintrag);

// Whether a search text holds German special letters, and the text with
// them written out ("ä" → "ae", "Ä" → "AE", …, "ß" → "ss").
bool HatUmlaute(const QString &text);
QString UmlauteUmschreiben(const QString &text);

// Whether a file name has one of the gallery's picture extensions (.jpg,
// .png, .bmp, in any case).
bool IstGaleriebild(const QString &dateiname);

// Whether a file name matches the gallery's search pattern: "*" + text + "*",
// or text + ".*" for a whole name; case does not matter, "*" and "?" in the
// text are wildcards.
bool GalerieMusterPasst(const QString &dateiname, const QString &suchtext, bool ganzerName);

class GalerieListe
{
public:
    explicit GalerieListe(Meldungen &meldungen) : m_meldungen(&meldungen) {}

    void MeldungenSetzen(Meldungen *m) { m_meldungen = m; }

    // The root of the tree (expanded to a full path) becomes the current folder.
    void WurzelSetzen(const QString &wurzel);
    const QString &Wurzel() const { return m_wurzel; }
    // The current folder, with trailing separator.
    const QString &Ordner() const { return m_ordner; }
    // A folder entry's path (its parent "…/..", too) as the new current folder.
    void OrdnerSetzen(const QString &pfad);

    // GalerieListe: lists the current folder (without search text) or
    // searches the tree below it; the page starts at the first entry.
    void Auflisten(const QString &suchtext = QString(), bool ganzerName = false);

    const std::vector<GalerieDataTyp> &Eintraege() const { return m_eintraege; }
    int Anzahl() const { return int(m_eintraege.size()); }
    int Erster() const { return m_erster; }
    // The index after the last entry of the page.
    int SeitenEnde() const;
    // "Objekte 1 bis 12 von 13"
    QString Seitentext() const;
    bool ZurueckMoeglich() const { return m_erster > 0; }
    bool VorwaertsMoeglich() const { return m_erster + kGalerieSeite < Anzahl(); }
    void Vorwaerts();
    void Zurueck();
    // The entry of tile k (0..11) of the page, or nullptr.
    const GalerieDataTyp *Kachel(int k) const;

private:
    // false when the search was stopped at the 500 question
    bool durchsuchen(const QString &ordner, const QString &suchtext, bool ganzerName, int tiefe);
    bool hinzufuegen(int art, const QString &pfad, bool suche);

    Meldungen *m_meldungen;
    QString m_wurzel;   // with trailing separator
    QString m_ordner;   // with trailing separator
    std::vector<GalerieDataTyp> m_eintraege;
    int m_erster = 0;
    bool m_gefragt = false;
    bool m_abgebrochen = false;
};

// One tile picture: the file decoded (by its extension, with the content
// deciding when the two disagree), scaled down smoothly to fit the area
// when it is larger and centred on the background colour. A null image
// when the file cannot be decoded.
QImage GalerieVorschauLaden(const QString &pfad, const QColor &hintergrund,
                            QSize flaeche = QSize(kGalerieBildKante, kGalerieBildKante));
// The whole picture blended over the background colour (its transparency
// replaced), as a left click puts it on the clipboard; null when it cannot
// be decoded.
QImage GalerieBildMitHintergrund(const QString &pfad, const QColor &hintergrund);
// The built-in folder picture (on white).
QImage GalerieOrdnerbild(QSize flaeche = QSize(kGalerieBildKante, kGalerieBildKante));

// Decodes the pictures of one page on worker threads and hands each tile to
// Fertig on the thread that made this object. A new page (Laden) drops what
// an older one has not delivered yet, so late results never reach the tiles.
class GalerieVorschauen
{
public:
    GalerieVorschauen();
    ~GalerieVorschauen();
    GalerieVorschauen(const GalerieVorschauen &) = delete;
    GalerieVorschauen &operator=(const GalerieVorschauen &) = delete;

    // Called with the tile number and the picture (null when it did not decode).
    std::function<void(int kachel, const QImage &bild)> Fertig;

    // Starts decoding: pfade[k] is the file of tile k, empty for tiles without a picture.
    void Laden(const std::vector<QString> &pfade, const QColor &hintergrund);
    // Drops what is pending.
    void Verwerfen();
    // Blocks until every started decoding is done (tests, benchmarks).
    void Abwarten() { m_pool.waitForDone(); }
    quint64 Generation() const { return m_generation.load(); }

private:
    QObject m_empfaenger;   // lives on the creating thread; results are queued to it
    QThreadPool m_pool;
    std::atomic<quint64> m_generation{0};
};

} // namespace kalumo

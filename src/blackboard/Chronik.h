#pragma once
// The chronicle of a program run: sheets stored as PNG files in the
// chronicle folder, listed newest first with a thumbnail each, recalled as
// new sheets, and deleted at the end of the run when the user agrees.
//
// A file is named date "-" time "-" number ".png" (20261213-114500-001.png),
// the number counting from 001 in each run. It is written under a temporary
// name beside its place and then renamed; an existing file is never
// replaced: when another run already used the name in the same second, the
// next free second is taken.

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace kalumo {

class Meldungen;

// The thumbnail height of the chronicle menu.
inline constexpr int kChronikVorschauHoehe = 120;

struct ChronikEintrag
{
    QString Text;   // "Nr. 001 - 11:45 Uhr"
    int Tag = -1;   // index into Chronik::Dateien()
    QImage Vorschau;
};

// "yyyyMMdd-hhmmss-NNN.png"
QString ChronikDateiname(const QDateTime &zeit, int nummer);
// "Nr. NNN - hh:mm Uhr"
QString ChronikBeschriftung(const QDateTime &zeit, int nummer);
// The thumbnail size for a screen: height 120, width round(screen width × 120 / screen height).
QSize ChronikVorschaugroesse(QSize bildschirm);
// The question at the end of the program for n stored pictures.
QString ChronikLoeschenFrage(int anzahl, const QString &ordner);
QString ChronikOrdnerFehler(const QString &ordner);

class Chronik
{
public:
    // The chronicle folder (with or without a trailing separator).
    void OrdnerSetzen(const QString &ordner) { m_ordner = ordner; }
    const QString &Ordner() const { return m_ordner; }
    void VorschaugroesseSetzen(QSize groesse) { m_vorschau = groesse; }
    QSize Vorschaugroesse() const { return m_vorschau; }

    // ChronikAnzahl: the pictures stored in this run.
    int Anzahl() const { return m_anzahl; }
    // ChronikDateien: the paths; the entry with tag i belongs to path i.
    const QStringList &Dateien() const { return m_dateien; }
    // The menu entries, newest first.
    const std::vector<ChronikEintrag> &Eintraege() const { return m_eintraege; }
    const ChronikEintrag *Eintrag(int tag) const;

    // Stores bild as the next picture; the folder is made when missing (one
    // level). On failure the message is shown and nothing is counted.
    // Returns the new entry, or nullptr.
    const ChronikEintrag *Ablegen(const QImage &bild, const QDateTime &jetzt, Meldungen &meldungen);

    // Deletes the run's files and forgets the entries; the count starts again at 0.
    void DateienLoeschen();

private:
    QString m_ordner;
    QSize m_vorschau{171, kChronikVorschauHoehe};
    int m_anzahl = 0;
    QStringList m_dateien;
    std::vector<ChronikEintrag> m_eintraege;
};

// LoadRaster: ".jpg" as JPEG, ".png" as PNG (alpha kept), any other
// extension as BMP (compared without regard to case). A null picture with
// fehler set when the file cannot be read.
QImage RasterLaden(const QString &pfad, QString *fehler = nullptr);
// Picture files a sheet may be opened from: ".bmp", ".png", ".jpg".
bool BilddateiEndungErlaubt(const QString &pfad);

} // namespace kalumo

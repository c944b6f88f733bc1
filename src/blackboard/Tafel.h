#pragma once
// The blackboard ("Tafelanschrieb") without a window: new sheets with their
// rulings as the current document's base image, the chronicle, sheets from
// picture files and from the clipboard, leaving the blackboard for the
// document shown before, and saving a written-on sheet as a document.
//
// A sheet is the current document emptied: no objects, the title "Neuer
// Tafelanschrieb", not modified, no margins, and the sheet picture as its
// base image. The drawings of the tools live in the view until it is
// rebuilt; storing the sheet captures the view.
//
// What the blackboard needs of the program (the save question, emptying the
// document, the file commands) is TafelDienste; the session implements it.

#include "blackboard/Blattlinien.h"
#include "blackboard/Chronik.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

namespace kalumo {

class Dateidialoge;
class Interaktion;
class Lernansicht;
class Meldungen;
struct Dokument;

class TafelDienste
{
public:
    virtual ~TafelDienste() = default;
    virtual Meldungen &Meldung() = 0;
    // The save question; false on Cancel.
    virtual bool AenderungenSpeichernFragen() = 0;
    // Empties the current document for a sheet (the base image stays): the
    // object editor closed, no objects, no best list entries, a new header,
    // the start panel hidden, the menus for the mode.
    virtual void FuerBlattLeeren() = 0;
    // The window title and the document title panel.
    virtual void TitelAnzeigen() = 0;
    virtual void Sanduhr(bool an) = 0;
    // The start panel (no document, no sheet) is shown.
    virtual bool StartseiteSichtbar() const = 0;
    // The commands "Schließen" and "&Zuvor angezeigtes Dokument".
    virtual bool Schliessen() = 0;
    virtual bool ZuvorAngezeigtesDokument() = 0;
    // Writes the current document to pfad through the safe save, then
    // rebuilds the library; false (with its message shown) on failure.
    virtual bool AlsDokumentSchreiben(const QString &pfad) = 0;
    // The save dialog "Dokument speichern unter" for the sheet; empty when cancelled.
    virtual QString SpeichernDialog() = 0;
    // The open dialog of picture files; empty when cancelled.
    virtual QString BilddateiDialog() = 0;
};

inline constexpr char kNeuerTafelanschrieb[] = "Neuer Tafelanschrieb";
inline constexpr char kTafelanschriebTitel[] = "Tafelanschrieb ";
inline constexpr char kChronikFrage[] = "Soll das Bild in die Chronik abgelegt werden?";
inline constexpr char kKeineBitmap[] = "Die Zwischenablage enthält keine Bitmap-Grafik.";
QString ZwischenablageFrage();

class Tafel
{
public:
    Tafel(Dokument &dok, Lernansicht &ansicht, Interaktion &interaktion, TafelDienste &dienste);

    Chronik &Chroniken() { return m_chronik; }
    const Chronik &Chroniken() const { return m_chronik; }
    BlattVorgaben &Vorgaben() { return m_vorgaben; }
    const BlattVorgaben &Vorgaben() const { return m_vorgaben; }
    // The clock of chronicle names; tests set a fixed one.
    void UhrSetzen(std::function<QDateTime()> uhr) { m_uhr = std::move(uhr); }

    // NeuesBlatt: the save question, the document emptied, a base image of
    // the view's size in the background colour, the title, the pen instead
    // of the pointer or the hand. False on Cancel. The view is not rebuilt.
    bool NeuesBlatt(QRgb hintergrund);
    // A whole sheet of the menu, rebuilt: empty, a ruling of a kind with n,
    // or a table. False when nothing was made.
    bool LeeresBlatt(QRgb hintergrund);
    bool GeregeltesBlatt(int art, int n, QRgb linie, QRgb hintergrund);
    bool TabellenBlatt(const BlattTabelleWerte &werte);
    // A "frei..." entry after its dialog: n clamped to the kind's range and
    // remembered for that kind, then the sheet.
    bool FreiesBlatt(int art, int n, QRgb linie, QRgb hintergrund);

    // InChronikAbgelegt: the picture shown was stored since it last changed.
    bool InChronikAbgelegt() const;
    // ChronikAblegen: the captured view (or area) into the chronicle; the
    // title names the entry. False when nothing was stored.
    bool ChronikAblegen();
    // ChronikAbrufen: the stored picture of entry tag as a new sheet.
    bool ChronikAbrufen(int tag);
    // "Bilddatei öffnen": a picture file as a new sheet in its own size.
    bool BilddateiOeffnen();
    // The same with a path chosen elsewhere (the save question, no dialog).
    bool BilddateiOeffnen(const QString &pfad);
    // "Bild aus Zwischenablage einfügen": bild is the clipboard's picture
    // (null when it holds none). Into the area selection when the area tool
    // has one, else, after the question, as a new sheet.
    bool AusZwischenablage(const QImage &bild);
    // TafelVerlassen: the chronicle question, then the document shown before,
    // with its question number put back.
    bool TafelVerlassen();
    // "&Tafelanschrieb als KAL speichern...": the dialog, then the view with
    // every field uncovered as the base image of a document written there.
    bool AlsDokumentSpeichern();
    bool AlsDokumentSpeichern(const QString &pfad);

private:
    void BlattKopf(const QString &titel);
    void Neuaufbau();
    void ZeichenwerkzeugWaehlen();
    bool bildAlsBlatt(const QString &pfad);
    // NeuesBlatt step 2, remembering the question number of the document replaced
    void leeren();

    Dokument &m_dok;
    Lernansicht &m_ansicht;
    Interaktion &m_interaktion;
    TafelDienste &m_dienste;
    Chronik m_chronik;
    BlattVorgaben m_vorgaben;
    std::function<QDateTime()> m_uhr = [] { return QDateTime::currentDateTime(); };
    bool m_abgelegt = false;
    std::uint64_t m_abgelegtStand = 0;
    int m_frage = 1; // AktFrageNummer of the document a sheet replaced
};

} // namespace kalumo

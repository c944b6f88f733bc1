#pragma once
// Reading and writing the current document, and the logic of the file
// commands "Öffnen...", "Speichern", "Speichern unter..." and "Schließen".
// The session implements DokumentDienste and only calls these functions;
// tests and the command-line tool use EinfacheDokumentDienste.

#include "document/DokumentDatei.h"
#include "document/DokumentModell.h"
#include "platform/Meldungen.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kalumo {

// Filter and titles of the open and save dialogs.
QString DokumentDateifilter();   // Qt notation of "Kalumo-Dokument (*.kal)|*.kal|VKD-Dokument (*.vkd)|*.vkd|Alle Dateien (*.*)|*.*"
inline constexpr char kOeffnenTitel[] = "Dokument öffnen";
inline constexpr char kSpeichernTitel[] = "Dokument speichern unter";

// What the window shows while a long read or write runs, and after how long.
inline constexpr char kSpeichernFortschritt[] = "Dokument wird gespeichert …";
inline constexpr char kOeffnenFortschritt[] = "Dokument wird geöffnet …";
inline constexpr int kFortschrittNachMs = 300;

// "Speichern" and "Speichern unter..." of a document without a title: the
// topic selection and the series would list it as "(ohne Titel)". Ja takes
// the file's name (%1) as the title, Nein saves it without one (and is not
// asked again for that file), Abbrechen saves nothing.
inline constexpr char kTitelFehltFrage[] =
    "Das Dokument hat keinen Titel, die Themenauswahl und die Übungsserien zeigen es als „(ohne Titel)“.\r\n"
    "Soll der Dateiname „%1“ als Titel eingetragen werden?\r\n(Ändern lässt er sich unter "
    "„Dokumenteigenschaften...“.)";

// The messages for files that cannot be read or written.
QString MeldungDateiFehlt(const QString &pfad);
QString MeldungNichtLesbar(const QString &pfad);
QString MeldungNichtSchreibbar(const QString &pfad);
QString MeldungUngueltigesFormat();
QString MeldungNeuereVersion();
QString MeldungObjekteditorGeschlossen();
// The messages a refused read shows, the specific one first.
QStringList LeseFehlerMeldungen(const LeseErgebnis &ergebnis, const QString &pfad);

// What reading and writing need from the rest of the program. The session
// implements every hook (a missing one is a compile error, not a skipped
// step); EinfacheDokumentDienste is the neutral implementation of the tools
// and tests.
class DokumentDienste
{
public:
    virtual ~DokumentDienste() = default;

    virtual Meldungen &Meldung() = 0;

    // The document font setting ("Opt-Schriftart").
    virtual QString Schriftart() const = 0;
    virtual void SchriftartSetzen(const QString &name) = 0;
    // The system's font database, the same for every caller (tests override
    // them to stand for a computer without a font).
    virtual bool SchriftInstalliert(const QString &name) const;
    virtual double SchriftFaktor(const QString &name) const;

    // Exercise settings: a stored block is handed over after reading
    // (inDialoge when the document's settings are to be used); for saving,
    // the nine settings after UebEinstSpeichern are collected for a type.
    virtual void UebEinstGelesen(const UebEinstBlock &block, bool inDialoge) = 0;
    virtual std::array<qint32, kUebEinstAnzahl - 1> UebEinstZumSpeichern(const HeaderDataTyp &kopf) const = 0;

    // Worksheet settings: the stored settings string (if any) and the task line.
    virtual void ArbeitsblattGelesen(const QString *einstellungen, const QString &aufgabe) = 0;
    virtual QString ArbeitsblattZumSpeichern(const HeaderDataTyp &kopf) const = 0;

    // Runs arbeit, the part of a read or write that touches only the file and
    // a document of its own (never the current one), and returns its answer.
    // The window runs it off its thread, keeps painting, refuses the commands
    // that would change the document meanwhile and shows text when it takes
    // longer than kFortschrittNachMs. Without a window it simply runs.
    virtual bool DateiVorgang(const QString &text, const std::function<bool()> &arbeit) = 0;

    // Window hooks.
    virtual void Sanduhr(bool an) = 0;
    virtual void WerkzeugZuruecksetzen() = 0;
    virtual void ObjekteditorAuswahlVerwerfen() = 0;
    virtual void ObjekteditorUebernehmen() = 0;
    virtual void ObjekteditorSchliessen() = 0;
    // Runs the layouts of the text-centred types in their rebuilding mode.
    virtual void LayoutsNeuAufbauen(Dokument &dok) = 0;
    // After a successful read: zoom 100 %, numbering, scroll position, and with
    // alsAktuell the start page hidden and the window laid out anew.
    virtual void NachDemLesen(Dokument &dok, bool alsAktuell) = 0;
    // After "Schließen" emptied the document: best list entries, blackboard,
    // library menu, start page information.
    virtual void NachDemSchliessen(Dokument &dok) = 0;
    // The picture shown when no document is open.
    virtual QImage Startbild() const = 0;

    // The file commands ask the exercise guard, show the dialogs and refresh
    // the window. Dialogs return an empty path when cancelled.
    virtual bool UebungAbbrechenErlaubt() = 0;
    virtual QString OeffnenDialog(const QString &startOrdner) = 0;
    virtual QString SpeichernDialog(const QString &startOrdner, const QString &vorschlag) = 0;
    virtual void BibliothekNeuAufbauen() = 0;
    virtual void TitelAnzeigen() = 0;
};

// Keeps the settings the file layer touches in memory; messages go to the
// given implementation.
class EinfacheDokumentDienste : public DokumentDienste
{
public:
    explicit EinfacheDokumentDienste(Meldungen &m) : m_meldungen(m) {}

    Meldungen &Meldung() override { return m_meldungen; }
    QString Schriftart() const override { return m_schriftart; }
    void SchriftartSetzen(const QString &name) override { m_schriftart = name; }
    void UebEinstGelesen(const UebEinstBlock &block, bool inDialoge) override;
    std::array<qint32, kUebEinstAnzahl - 1> UebEinstZumSpeichern(const HeaderDataTyp &kopf) const override;
    void ArbeitsblattGelesen(const QString *einstellungen, const QString &aufgabe) override;
    QString ArbeitsblattZumSpeichern(const HeaderDataTyp &kopf) const override { return kopf.Arbeitsblatt; }
    QImage Startbild() const override { return m_startbild; }
    bool DateiVorgang(const QString &, const std::function<bool()> &arbeit) override { return arbeit(); }

    // Without a window and an object editor there is nothing to show, reset
    // or take over; without dialogs every dialog counts as cancelled; no run
    // can be on.
    void Sanduhr(bool) override {}
    void WerkzeugZuruecksetzen() override {}
    void ObjekteditorAuswahlVerwerfen() override {}
    void ObjekteditorUebernehmen() override {}
    void ObjekteditorSchliessen() override {}
    void LayoutsNeuAufbauen(Dokument &) override {}
    void NachDemLesen(Dokument &, bool) override {}
    void NachDemSchliessen(Dokument &) override {}
    bool UebungAbbrechenErlaubt() override { return true; }
    QString OeffnenDialog(const QString &) override { return {}; }
    QString SpeichernDialog(const QString &, const QString &) override { return {}; }
    void BibliothekNeuAufbauen() override {}
    void TitelAnzeigen() override {}

    void StartbildSetzen(const QImage &bild) { m_startbild = bild; }
    std::array<qint32, kUebEinstAnzahl - 1> UebEinst{0, 0, 0, 1, 1, 0, 0, 180, 0};
    QString ArbeitsblattEinstellungen;
    QString ArbeitsblattAufgabe;

private:
    Meldungen &m_meldungen;
    QString m_schriftart = QStringLiteral("Arial");
    QImage m_startbild;
};

// Reads the file at pfad into dok. startOffset > 0 reads a document embedded
// at that byte offset (it ends with its base image; with laenge > 0 only
// those bytes are read); such a document gets no file name, so that it is
// saved as a new document. On failure the messages are shown and the
// document is closed (a missing file changes nothing).
bool DokumentLesen(Dokument &dok, DokumentDienste &dienste, const QString &pfad, bool alsAktuellesDokument,
                   qint64 startOffset = 0, qint64 laenge = 0);

// Writes dok to pfad through a temporary file beside it, so that a failed
// write leaves an existing file untouched.
bool DokumentSchreiben(Dokument &dok, DokumentDienste &dienste, const QString &pfad, bool alsAktuellesDokument);

// Reads only the header of a document file; false without any message when
// the file is missing or no readable document.
bool KopfLesen(const QString &pfad, HeaderDataTyp &kopf);

// Empties the document as "Schließen" does, without asking.
void DokumentLeeren(Dokument &dok, DokumentDienste &dienste);

// The save question: Yes saves, No continues, Cancel refuses.
bool AenderungenSpeichernFragen(Dokument &dok, DokumentDienste &dienste);

// The file commands of the menu "Datei".
bool BefehlOeffnen(Dokument &dok, DokumentDienste &dienste);
bool BefehlSpeichern(Dokument &dok, DokumentDienste &dienste);
bool BefehlSpeichernUnter(Dokument &dok, DokumentDienste &dienste);
bool BefehlSchliessen(Dokument &dok, DokumentDienste &dienste);

} // namespace kalumo

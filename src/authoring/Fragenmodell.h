#pragma once
// What the two question editors edit, without their windows.
//
// Single questions: the question text (one question per line, the answer
// after "//"), the colours of the navigation buttons and the text colour.
// The question pages made from it are stored with the document; the page
// written on OK drops them so that the layout makes them anew.
//
// Multiple choice: a list of questions, each with its text, its text or
// picture answers, an optional picture, info point and link. They are stored
// as question objects (Typ 20, or 21 with a picture) whose caption is a comma
// text of six fields: question, answers, info text, link file, info title,
// link title.

#include "document/DokumentModell.h"
#include "platform/Meldungen.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace kalumo {

// ---- single questions ----

// The counter beside the text: the non-empty (trimmed) lines followed by
// " Frage" for exactly one and " Fragen" otherwise.
QString FragenZaehlerText(const QString &text);

struct EinzelfragenWerte
{
    QString Text;                        // line breaks as the editor has them
    Farbwert KnopfHintergrund = 0xFF0000; // FragBtnHtgdCol
    Farbwert KnopfSymbole = 0xFFFFFF;     // FragBtnTextCol
    Farbwert Textfarbe = 0x000000;        // TextCol
    std::array<double, 4> Raender{0, 0, 0, 0}; // EinrueckRand
};

// "Aus Datei einfügen...": the text of a plain text file (UTF-8 or
// Windows-1252); nothing after a message when it cannot be read or is
// larger than kTextdateiGrenze bytes.
constexpr qint64 kTextdateiGrenze = 8 * 1024 * 1024;
std::optional<QString> TextdateiLesen(const QString &pfad, Meldungen &m);

EinzelfragenWerte EinzelfragenAus(const HeaderDataTyp &kopf);
// The page after OK: the header with the values (the text with CR LF), the
// stored question pages removed.
Dokument EinzelfragenSeite(const Dokument &dok, const EinzelfragenWerte &werte);

// ---- multiple choice ----

// Untertyp of a question object: what kind of answers it has.
enum MCAntwortart : int {
    mcTextantworten = 0,
    mcBildantworten = kMCBildantworten,
};

// The six values of MCInfoLinkData, in their stored order.
enum MCInfoLinkFeld : int {
    mcInfoTitelfarbe = 0,
    mcLinkTitelfarbe = 1,
    mcInfoHintergrund = 2,
    mcLinkHintergrund = 3,
    mcInfoDeckkraft = 4,
    mcLinkDeckkraft = 5,
};

// The six fields of a question's comma text.
enum MCKommafeld : int {
    mcFeldFrage = 0,
    mcFeldAntworten = 1,
    mcFeldInfotext = 2,
    mcFeldLinkdatei = 3,
    mcFeldInfotitel = 4,
    mcFeldLinktitel = 5,
    mcFeldAnzahl = 6,
};

struct MCBildantwort
{
    bool Zutreffend = true;
    QImage Bild; // null: the empty placeholder
};

struct MCFrage
{
    QString Fragetext;
    QString Antworten; // lines "+ answer" (correct) or "- answer" (wrong)
    QString Infotext;
    QString Linkdatei;
    QString Infotitel = QStringLiteral("Info");
    QString Linktitel = QStringLiteral("Link");
    std::array<int, 6> InfoLink = StandardMCInfoLinkData(); // by MCInfoLinkFeld
    QImage Bild;                                           // the question's picture, null for none
    int Antwortart = mcTextantworten;
    int BildantwortAnz = 1; // a new question has one empty picture answer
    std::array<MCBildantwort, kMaxAntworten> Bildantworten{};
};

// When the answers field loses the focus: every non-blank line that starts
// neither with "+" nor with "-" gets "+ " in front; the whole text trimmed.
QString AntwortenNormalisieren(const QString &antworten);

// The answers text a question is stored with: the generated "+ Bild" /
// "- Bild" lines for picture answers, "+ Antwort" for none.
QString GespeicherteAntworten(const MCFrage &frage);

// The question objects of a document, in object order.
std::vector<MCFrage> MCFragenLesen(const Dokument &dok);
// The object of the question at position nummer (from 1).
ObjDataTyp MCFrageObjekt(const MCFrage &frage, int nummer);
// Deletes the navigation buttons, labels and question objects and elements
// (Typ 12..17 and 20..29) and appends one object per question.
void MCFragenSchreiben(Dokument &dok, const std::vector<MCFrage> &fragen);
// The page after OK of the multiple-choice editor: the questions written,
// the colours and margins of the header from kopfwerte (its text unused).
Dokument MCSeite(const Dokument &dok, const std::vector<MCFrage> &fragen, const EinzelfragenWerte &kopfwerte);

// The list of questions of the multiple-choice editor with the selected
// question and its selected picture answer. The list is never empty.
class MCFragenliste
{
public:
    explicit MCFragenliste(std::vector<MCFrage> fragen = {});

    const std::vector<MCFrage> &Fragen() const { return m_fragen; }
    int Anzahl() const { return int(m_fragen.size()); }
    int Auswahl() const { return m_auswahl; }
    void Waehlen(int index);
    MCFrage &Aktuelle() { return m_fragen[size_t(m_auswahl)]; }
    const MCFrage &Aktuelle() const { return m_fragen[size_t(m_auswahl)]; }

    // "Frage 1", "Frage 2", ...
    QStringList Eintraege() const;

    // "Neue Frage": a new question at the end, selected.
    void NeueFrage();
    // "Duplizieren": a copy of the selected question at the end, its text
    // after "KOPIE von ", selected.
    void Duplizieren();
    // "Löschen" after the question; true when deleted.
    bool Loeschen(Meldungen &m);
    // "nach oben" / "nach unten": the selection moves with its question.
    void NachOben();
    void NachUnten();
    // "Alles löschen" after the question; true when cleared.
    bool AllesLoeschen(Meldungen &m);

    // ---- picture answers of the selected question ----
    int BildAuswahl() const { return m_bildAuswahl; }
    void BildWaehlen(int index);
    // "+ Bild 1", "- Bild 2", ...
    QStringList BildantwortEintraege() const;
    // "Neue Antwort": refused with the message at 12.
    bool NeueBildantwort(Meldungen &m);
    bool BildantwortLoeschen(Meldungen &m);
    void BildantwortNachOben();
    void BildantwortNachUnten();
    void BildantwortZutreffend(bool zutreffend);
    // Puts a picture into the selected answer; without one the message
    // asks to select or make one first.
    bool BildantwortSetzen(const QImage &bild, Meldungen &m);

private:
    void bildAuswahlAnpassen();

    std::vector<MCFrage> m_fragen;
    int m_auswahl = 0;
    int m_bildAuswahl = 0;
};

} // namespace kalumo

/*
 * Carries out the blackboard commands on the current document. Each sheet command asks the save
 * question through TafelDienste, then leeren empties the document and remembers the question
 * number shown. It then puts the new picture into Basisbild, and BlattKopf resets the header to
 * the base image's size. Neuaufbau rebuilds the view and the interaction last. Whether the picture
 * shown is already in the chronicle is tracked by m_abgelegt together with the interaction's
 * Bildstand at the moment of storing. Saving as a document briefly uncovers covered fields and
 * puts the header and base image back when the write fails.
 */
#include "blackboard/Tafel.h"

#include "document/DokumentDateien.h"
#include "document/DokumentModell.h"
#include "document/Dokumenteigenschaften.h"
#include "document/PngBild.h"
#include "learnview/Interaktion.h"
#include "learnview/Lernansicht.h"
#include "platform/Meldungen.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace kalumo {

QString ZwischenablageFrage()
{
    return QStringLiteral("Bild aus der Zwischenablage auf den gesamten Zeichenbereich kopieren?\r\n"
                          "(Hinweis: Verwenden Sie die Bereichsauswahlfunktion, um das Bild aus der Zwischenablage "
                          "nur in einem Teilbereich der Zeichenfläche einzufügen.)\r\n\r\n"
                          "Möchten Sie fortfahren und den gesamten Zeichenbereich ersetzen?");
}

Tafel::Tafel(Dokument &dok, Lernansicht &ansicht, Interaktion &interaktion, TafelDienste &dienste)
    : m_dok(dok)
    , m_ansicht(ansicht)
    , m_interaktion(interaktion)
    , m_dienste(dienste)
{
}

// Only the pointer and the hand are swapped for the pen; any other tool the user chose stays.
void Tafel::ZeichenwerkzeugWaehlen()
{
    if (m_interaktion.Werkzeug() == wzZeiger || m_interaktion.Werkzeug() == wzHand)
        m_interaktion.WerkzeugSetzen(wzStift);
}

void Tafel::BlattKopf(const QString &titel)
{
    // The margins are zeroed before the page geometry is derived from Basisbild, so the caller
    // must set the new base image first; the sheet starts as not modified.
    HeaderDataTyp &k = m_dok.Kopf;
    k.titel = titel;
    k.RandErw = {0, 0, 0, 0};
    SeitengeometrieAbleiten(k, m_dok.Basisbild.width(), m_dok.Basisbild.height());
    k.Geaendert = false;
    m_dienste.TitelAnzeigen();
    ZeichenwerkzeugWaehlen();
}

void Tafel::leeren()
{
    // the question shown by the document the sheet replaces comes back when the sheet is left
    if (!m_dok.Kopf.Dateiname.isEmpty())
        m_frage = m_ansicht.AktFrageNummer;
    m_dienste.FuerBlattLeeren();
}

void Tafel::Neuaufbau()
{
    m_ansicht.NeuesDokumentAnzeigen();
    m_interaktion.Neuaufbau();
}

bool Tafel::NeuesBlatt(QRgb hintergrund)
{
    // Cancel on the save question leaves everything untouched; the document is emptied only after
    // it.
    if (!m_dienste.AenderungenSpeichernFragen())
        return false;
    leeren();
    m_dok.Basisbild = kalumo::LeeresBlatt(m_ansicht.Ansichtsgroesse, hintergrund);
    BlattKopf(QString::fromUtf8(kNeuerTafelanschrieb));
    return true;
}

bool Tafel::LeeresBlatt(QRgb hintergrund)
{
    if (!NeuesBlatt(hintergrund))
        return false;
    Neuaufbau();
    return true;
}

bool Tafel::GeregeltesBlatt(int art, int n, QRgb linie, QRgb hintergrund)
{
    if (!NeuesBlatt(hintergrund))
        return false;
    // The ruling is drawn straight into the fresh base image, after BlattKopf, which does not
    // change the image's size.
    BlattZeichnen(m_dok.Basisbild, art, n, linie);
    Neuaufbau();
    return true;
}

bool Tafel::TabellenBlatt(const BlattTabelleWerte &werte)
{
    if (!NeuesBlatt(werte.Hintergrund))
        return false;
    BlattTabelle(m_dok.Basisbild, werte);
    Neuaufbau();
    return true;
}

bool Tafel::FreiesBlatt(int art, int n, QRgb linie, QRgb hintergrund)
{
    return GeregeltesBlatt(art, m_vorgaben.Merken(art, n), linie, hintergrund);
}

bool Tafel::InChronikAbgelegt() const
{
    // For example, storing at Bildstand 12 and then drawing once moves the stand on, so this turns
    // false until the next storing.
    return m_abgelegt && m_abgelegtStand == m_interaktion.Bildstand();
}

bool Tafel::ChronikAblegen()
{
    const QDateTime jetzt = m_uhr();
    // A null entry means nothing was stored, with any message left to Meldung; title and state
    // then stay as they were.
    const ChronikEintrag *e = m_chronik.Ablegen(m_interaktion.CaptureView(), jetzt, m_dienste.Meldung());
    if (!e)
        return false;
    m_dok.Kopf.titel = QString::fromUtf8(kTafelanschriebTitel) + e->Text;
    m_dienste.TitelAnzeigen();
    m_abgelegt = true;
    m_abgelegtStand = m_interaktion.Bildstand();
    return true;
}

bool Tafel::ChronikAbrufen(int tag)
{
    QImage bild;
    // The picture is loaded before the save question, so a missing or damaged file neither asks
    // nor empties the sheet shown; a negative tag loads nothing and just empties the document,
    // keeping its base image and title.
    if (tag >= 0) {
        // A tag past the end of the file list returns false without asking anything.
        if (tag >= m_chronik.Dateien().size())
            return false;
        const QString pfad = m_chronik.Dateien()[tag];
        m_dienste.Sanduhr(true);
        bild = RasterLaden(pfad);
        m_dienste.Sanduhr(false);
        if (bild.isNull()) {
            // the file went away or was damaged: the sheet shown stays
            m_dienste.Meldung().Fehler(MeldungNichtLesbar(pfad));
            return false;
        }
    }
    if (!m_dienste.AenderungenSpeichernFragen())
        return false;
    leeren();
    if (tag >= 0) {
        m_dok.Basisbild = bild;
        const ChronikEintrag *e = m_chronik.Eintrag(tag);
        // Without an entry for the tag the title is the prefix alone.
        BlattKopf(QString::fromUtf8(kTafelanschriebTitel) + (e ? e->Text : QString()));
    }
    Neuaufbau();
    return true;
}

bool Tafel::BilddateiOeffnen()
{
    if (!m_dienste.AenderungenSpeichernFragen())
        return false;
    const QString pfad = m_dienste.BilddateiDialog();
    if (pfad.isEmpty())
        return false;
    return bildAlsBlatt(pfad);
}

bool Tafel::BilddateiOeffnen(const QString &pfad)
{
    if (!m_dienste.AenderungenSpeichernFragen())
        return false;
    return bildAlsBlatt(pfad);
}

bool Tafel::bildAlsBlatt(const QString &pfad)
{
    // The file ending is checked before any loading, so a wrong ending shows only its error.
    if (!BilddateiEndungErlaubt(pfad)) {
        m_dienste.Meldung().Fehler(OeffnenUngueltigeEndungText());
        return false;
    }
    m_dienste.Sanduhr(true);
    const QImage bild = RasterLaden(pfad);
    m_dienste.Sanduhr(false);
    if (bild.isNull()) {
        m_dienste.Meldung().Fehler(MeldungNichtLesbar(pfad));
        return false;
    }
    leeren();
    m_dok.Basisbild = bild;
    BlattKopf(QString::fromUtf8(kNeuerTafelanschrieb));
    Neuaufbau();
    return true;
}

bool Tafel::AusZwischenablage(const QImage &bild)
{
    if (!m_dienste.AenderungenSpeichernFragen())
        return false;
    if (bild.isNull()) {
        m_dienste.Meldung().Information(QString::fromUtf8(kKeineBitmap));
        return false;
    }
    // In the area tool with a valid selection the picture is painted into the view like a drawing,
    // undoable through SaveUndo, and the document and its base image stay unchanged.
    if (m_interaktion.Werkzeug() == wzBereich && m_interaktion.BereichGueltig()) {
        // into the selected rectangle, as large as fits with its aspect
        // ratio, centred in the other direction; like a drawing
        const QRect b = m_interaktion.Bereich();
        QRect ziel;
        // Example: a picture of 200×100 into an area of 300×300 has ratio 0.5, not above 1, so h =
        // round(100·300/200) = 150 and the target is 300×150, moved down by (300−150)/2 = 75.
        if (double(bild.height()) / bild.width() > double(b.height()) / b.width()) {
            const int w = std::max(1, int(std::lround(double(bild.width()) * b.height() / bild.height())));
            ziel = QRect(b.left() + (b.width() - w) / 2, b.top(), w, b.height());
        } else {
            const int h = std::max(1, int(std::lround(double(bild.height()) * b.width() / bild.width())));
            ziel = QRect(b.left(), b.top() + (b.height() - h) / 2, b.width(), h);
        }
        m_interaktion.SaveUndo();
        {
            QPainter p(&m_ansicht.ViewBitmap);
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(ziel, bild);
        }
        m_ansicht.AnsichtGezeichnet = true;
        return true;
    }
    if (m_dienste.Meldung().Frage(ZwischenablageFrage(), FrageKnoepfe::JaNein) != Antwort::Ja)
        return false;
    leeren();
    // Outside the area tool the whole base image is replaced, and only after a Yes.
    m_dok.Basisbild = bild.convertToFormat(QImage::Format_RGBA8888);
    BlattKopf(QString::fromUtf8(kNeuerTafelanschrieb));
    Neuaufbau();
    return true;
}

bool Tafel::TafelVerlassen()
{
    // The chronicle question is skipped on the start panel and when the picture shown is already
    // stored since its last change.
    if (!m_dienste.StartseiteSichtbar() && !InChronikAbgelegt()
        && m_dienste.Meldung().Frage(QString::fromUtf8(kChronikFrage), FrageKnoepfe::JaNein) == Antwort::Ja)
        ChronikAblegen();
    // The number is taken before closing: for a sheet it is the one remembered by leeren, for a
    // document its current one.
    const int frage = m_dok.Kopf.Dateiname.isEmpty() ? m_frage : m_ansicht.AktFrageNummer;
    if (!m_dienste.Schliessen())
        return false;
    const bool gelesen = m_dienste.ZuvorAngezeigtesDokument();
    const HeaderDataTyp &k = m_dok.Kopf;
    // Only single-question and multiple-choice documents with questions get it back, clamped: a
    // remembered 7 with 5 questions becomes 5.
    if (gelesen && (k.DokTyp == dokEinzelfragen || k.DokTyp == dokMultipleChoice) && k.AnzFrageNummern > 0) {
        m_ansicht.AktFrageNummer = std::clamp(frage, 1, k.AnzFrageNummern);
        m_ansicht.RedrawObjects();
    }
    return true;
}

bool Tafel::AlsDokumentSpeichern()
{
    const QString pfad = m_dienste.SpeichernDialog();
    if (pfad.isEmpty())
        return false;
    return AlsDokumentSpeichern(pfad);
}

// Header and base image are changed in place for the write; covered fields are covered again
// afterwards whether or not the write succeeded.
bool Tafel::AlsDokumentSpeichern(const QString &pfad)
{
    // the picture shows the solutions: covered fields are opened for it
    std::vector<int> abgedeckt;
    for (size_t i = 0; i < m_dok.Objekte.size(); ++i)
        if (m_dok.Objekte[i].Abgedeckt == abgAbgedeckt) {
            abgedeckt.push_back(int(i));
            m_dok.Objekte[i].Abgedeckt = abgAufgedeckt;
            m_ansicht.ObjektAktualisieren(int(i));
        }
    // a failed write leaves the document as it was (the drawings stay in the view)
    const HeaderDataTyp kopf = m_dok.Kopf;
    const QImage basis = m_dok.Basisbild;
    m_dok.Kopf.titel = QFileInfo(pfad).completeBaseName();
    // The captured view, drawings included, becomes the base image, and the geometry follows its
    // size with zero margins.
    m_dok.Basisbild = AlsRgba(m_interaktion.CaptureView());
    m_dok.Kopf.RandErw = {0, 0, 0, 0};
    SeitengeometrieAbleiten(m_dok.Kopf, m_dok.Basisbild.width(), m_dok.Basisbild.height());
    const bool ok = m_dienste.AlsDokumentSchreiben(pfad);
    if (!ok) {
        m_dok.Kopf = kopf;
        m_dok.Basisbild = basis;
        m_dienste.TitelAnzeigen();
    }
    for (int i : abgedeckt) {
        m_dok.Objekte[size_t(i)].Abgedeckt = abgAbgedeckt;
        m_ansicht.ObjektAktualisieren(i);
    }
    return ok;
}

} // namespace kalumo

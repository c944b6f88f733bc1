// The session's part of the menu "&Autorenfunktion": new documents, the
// base image commands, the base image dialog's values and the
// transformation, each through the document's undo stack.

#include "app/Sitzung.h"

#include "authoring/Bildpruefung.h"
#include "document/Dokumenteigenschaften.h"
#include "learnview/Werkzeuge.h"
#include "platform/Dateidialoge.h"
#include "platform/Passwortabfrage.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

namespace kalumo {

namespace {

// Without a password dialog a protected document counts as cancelled.
class OhnePasswortabfrage : public Passwortabfrage
{
public:
    // Both question strings are ignored; AendernErlaubt and BasisbildKopieren hand this object to
    // the password checks whenever m_passwortabfrage is null.
    std::optional<QString> Fragen(const QString &, const QString &) override { return std::nullopt; }
};

} // namespace

// Asks nothing and checks nothing itself, so each caller must already have ended any exercise and
// settled the save question before the old document is replaced.
void Sitzung::neuesDokumentSetzen(const Neudokumentart &art)
{
    // The editor's selection is dropped while the old document is still in m_dok, before it is
    // overwritten.
    if (m_dok.ObjekteditorOffen)
        ObjekteditorAuswahlVerwerfen();
    // Qualified with kalumo:: so that the free function is called; unqualified, the name would
    // find the member Sitzung::NeuesDokumentAnlegen.
    kalumo::NeuesDokumentAnlegen(m_dok, art, Schriftart());
    // another document: nothing of the one before can be undone on it
    m_bearbeitung.DokumentGelesen();
    m_dokumentOffen = true;
    m_startHinweisVerborgen = false;
    // Every new document starts with the pointer tool, whatever tool was active before.
    m_interaktion.WerkzeugSetzen(wzZeiger);
    m_ansicht.NeuesDokumentAnzeigen();
    m_ansicht.AssignNumbers(m_ansicht.NummerierungsModus, false);
    if (m_anzeige)
        m_anzeige->DokumentGelesen(true);
    bibliothekMelden();
}

// Returns false and changes nothing during a run, when ending the exercise is refused, or when the
// save question is cancelled; otherwise it keeps a snapshot that NeuesDokumentZuruecknehmen can
// restore.
bool Sitzung::NeuesDokumentAnlegen(const Neudokumentart &art)
{
    if (m_lauf || !UebungAbbrechenErlaubt() || !AenderungenSpeichernFragen())
        return false;
    // The snapshot copies the whole document, both flags and the exercise settings; a second call
    // overwrites it, so only the latest new document can be taken back.
    m_vorNeuemDokument = VorNeuemDokument{m_dok, m_dokumentOffen, m_startHinweisVerborgen, m_dokUebEinst};
    m_vorNeuemDokument->Dok.ObjekteditorOffen = false; // the new document closes the editor
    neuesDokumentSetzen(art);
    return true;
}

// Without a snapshot it does nothing; the snapshot is moved out and reset first, so it can be
// restored only once.
void Sitzung::NeuesDokumentZuruecknehmen()
{
    if (!m_vorNeuemDokument)
        return;
    VorNeuemDokument vor = std::move(*m_vorNeuemDokument);
    m_vorNeuemDokument.reset();
    // Read before the undo stack is reset and written back after it.
    const bool geaendert = vor.Dok.Kopf.Geaendert;
    m_dok = std::move(vor.Dok);
    // The undo stack is cleared because its steps refer to the discarded new document.
    m_bearbeitung.DokumentGelesen();
    m_dok.Kopf.Geaendert = geaendert; // the save question still knows of its changes
    m_dokumentOffen = vor.Offen;
    m_startHinweisVerborgen = vor.StartHinweisVerborgen;
    m_dokUebEinst = vor.UebEinst;
    m_ansicht.NeuesDokumentAnzeigen();
    m_ansicht.AssignNumbers(m_ansicht.NummerierungsModus, false);
    // The view is told to show either the restored document or the start page, depending on the
    // restored open flag.
    if (m_anzeige) {
        if (m_dokumentOffen)
            m_anzeige->DokumentGelesen(true);
        else
            m_anzeige->DokumentGeschlossen();
    }
    bibliothekMelden();
}

// The check runs against the document header; without a configured password dialog, the answer is
// always nothing.
bool Sitzung::AendernErlaubt()
{
    OhnePasswortabfrage keine;
    return DokPasswortPruefen(m_dok.Kopf, m_passwortabfrage ? *m_passwortabfrage : keine, *m_meldungen);
}

// On the start page this creates a dokBildbeschriftung/subLueckentext document and skips the
// password check, since that document is new; in an open document the password must pass first.
bool Sitzung::basisbildEinsetzen(const QImage &bild)
{
    if (!m_dokumentOffen) {
        // on the start page the picture begins a new picture document
        if (!UebungAbbrechenErlaubt() || !AenderungenSpeichernFragen())
            return false;
        neuesDokumentSetzen(Neudokumentart{dokBildbeschriftung, subLueckentext});
    } else if (!AendernErlaubt()) {
        return false;
    }
    // The page rebuild is built from the current font and view size, and it lives only for this
    // call.
    Seitenneuaufbau neuaufbau(Schriftart(), m_ansicht.Ansichtsgroesse);
    return BasisbildEinsetzen(m_bearbeitung, bild, &neuaufbau);
}

// The dialog starts in the folder of the saved document file, for example "/home/u/a.kal" gives
// "/home/u", or in the library folder if the document has no file name yet; an empty path means
// the dialog was cancelled.
bool Sitzung::BasisbildAusDatei()
{
    if (!m_dialoge || m_lauf)
        return false;
    const QString ordner = m_dok.Kopf.Dateiname.isEmpty() ? m_dok.Bibliotheksordner
                                                          : QFileInfo(m_dok.Kopf.Dateiname).absolutePath();
    const QString pfad =
        m_dialoge->Oeffnen(QString::fromUtf8(kBasisbildDialogTitel), ordner, BasisbildDateifilter());
    if (pfad.isEmpty())
        return false;
    return BasisbildAusDatei(pfad);
}

bool Sitzung::BasisbildAusDatei(const QString &pfad)
{
    if (m_lauf)
        return false;
    // the check every editor runs: one message per fault naming the file,
    // the offer to scale a large picture down; the document stays as it was
    // when the picture is refused
    Sanduhr(true);
    const std::optional<QImage> bild = BildPruefen(pfad, *m_meldungen);
    Sanduhr(false);
    // A refused picture (nullopt) never reaches basisbildEinsetzen, so the document is not
    // touched.
    return bild && basisbildEinsetzen(*bild);
}

bool Sitzung::BasisbildAusZwischenablage()
{
    const QClipboard *ablage = QGuiApplication::clipboard();
    // When no clipboard exists, a null image is passed, and the overload reports that no bitmap
    // graphic is there.
    return BasisbildAusZwischenablage(ablage ? ablage->image() : QImage());
}

bool Sitzung::BasisbildAusZwischenablage(const QImage &bild)
{
    if (m_lauf)
        return false;
    if (bild.isNull()) {
        m_meldungen->Information(QString::fromUtf8(kKeineBitmapGrafik));
        return false;
    }
    // "Zwischenablage" takes the place of the file name in the check's messages.
    const std::optional<QImage> geprueft = BildPruefen(bild, QStringLiteral("Zwischenablage"), *m_meldungen);
    return geprueft && basisbildEinsetzen(*geprueft);
}

// Copying needs a base image and the picture password rather than the document password; it does
// not check m_lauf, so it also works during a run.
bool Sitzung::BasisbildKopieren()
{
    if (m_dok.Basisbild.isNull())
        return false;
    OhnePasswortabfrage keine;
    if (!BilderPasswortPruefen(m_dok.Kopf, m_passwortabfrage ? *m_passwortabfrage : keine, *m_meldungen))
        return false;
    QClipboard *ablage = QGuiApplication::clipboard();
    if (!ablage)
        return false;
    ablage->setImage(m_dok.Basisbild);
    return true;
}

bool Sitzung::BasisbildLoeschen()
{
    if (m_lauf || !AendernErlaubt())
        return false;
    // Only an explicit Ja goes on; No or closing the question keeps the picture.
    if (m_meldungen->Frage(QString::fromUtf8(kBasisbildLoeschenFrage), FrageKnoepfe::JaNein) != Antwort::Ja)
        return false;
    Seitenneuaufbau neuaufbau(Schriftart(), m_ansicht.Ansichtsgroesse);
    return BasisbildEntfernen(m_bearbeitung, &neuaufbau);
}

bool Sitzung::BasisbildWerteSetzen(const BasisbildAenderung &a)
{
    if (m_lauf || !AendernErlaubt())
        return false;
    Seitenneuaufbau neuaufbau(Schriftart(), m_ansicht.Ansichtsgroesse);
    return BasisbildWerteAnwenden(m_bearbeitung, a, &neuaufbau);
}

bool Sitzung::SeitenverhaeltnisSetzen(const SeitenVorgaben &seite, bool transformieren)
{
    if (m_lauf || !AendernErlaubt())
        return false;
    Seitenneuaufbau neuaufbau(Schriftart(), m_ansicht.Ansichtsgroesse);
    // transformieren is passed through unchanged to SeitenverhaeltnisAnwenden together with the
    // new page values.
    return SeitenverhaeltnisAnwenden(m_bearbeitung, seite, transformieren, &neuaufbau);
}

bool Sitzung::ObjekteTransformieren(const Transformation &t)
{
    // x' = 1 x + 0 moves nothing: no step to undo
    const bool nichts = t.FaktorX == 1.0 && t.FaktorY == 1.0 && t.OffsetX == 0 && t.OffsetY == 0;
    if (nichts || m_lauf || !AendernErlaubt())
        return false;
    // All objects are checked before anything is applied, so a refused transformation leaves the
    // document and its undo stack untouched.
    if (!BleibtAufDerSeite(m_dok.Objekte, t)) {
        m_meldungen->Warnung(QString::fromUtf8(kTransformationAusserhalb));
        return false;
    }
    return Transformieren(m_bearbeitung, t);
}

} // namespace kalumo

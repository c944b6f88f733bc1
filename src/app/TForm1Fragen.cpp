// The main window's part of the two question editors: opening them on the
// current document and taking their result over as one undo step.

#include "app/TForm1.h"
#include "authoring/Bearbeitungsstapel.h"
#include "authoring/Fragenmodell.h"
#include "authoring/TFragenEditForm.h"
#include "authoring/TMultipleChoiceEditForm.h"
#include "document/Dokumenteigenschaften.h"
#include "document/TRaenderForm.h"
#include "learnview/Lernansicht.h"
#include "learnview/TextLayouts.h"
#include "platform/TPasswortForm.h"

#include <memory>

namespace kalumo {

TFragenEditForm *TForm1::FragenEditForm()
{
    // The editor is made on the first call and kept. Its services are set again on every call, so
    // ones replaced later still reach it.
    if (!m_fragenEditForm) {
        m_fragenEditForm = new TFragenEditForm(*m_meldungen, *m_dialoge, *m_farbwahl, this);
        editorschriftAnwenden(m_fragenEditForm);
        m_fragenEditForm->SchriftartWaehlen = [this] { editorSchriftartWaehlen(); };
        // Both question editors share the one margins dialog, which edits the four margin values
        // in place.
        m_fragenEditForm->RaenderWaehlen = [this](std::array<double, 4> &rand) {
            m_raenderForm->MeldungenSetzen(*m_meldungen);
            return m_raenderForm->RaenderEinstellen(rand);
        };
    }
    m_fragenEditForm->DiensteSetzen(*m_meldungen, *m_dialoge, *m_farbwahl);
    return m_fragenEditForm;
}

TMultipleChoiceEditForm *TForm1::MultipleChoiceEditForm()
{
    if (!m_mcEditForm) {
        m_mcEditForm = new TMultipleChoiceEditForm(*m_meldungen, *m_dialoge, *m_farbwahl, this);
        editorschriftAnwenden(m_mcEditForm);
        m_mcEditForm->SchriftartWaehlen = [this] { editorSchriftartWaehlen(); };
        m_mcEditForm->RaenderWaehlen = [this](std::array<double, 4> &rand) {
            m_raenderForm->MeldungenSetzen(*m_meldungen);
            return m_raenderForm->RaenderEinstellen(rand);
        };
        // "Bildergalerie..." shows the main window's gallery
        m_mcEditForm->GalerieZeigen = m_bildergalerie;
    }
    m_mcEditForm->DiensteSetzen(*m_meldungen, *m_dialoge, *m_farbwahl);
    return m_mcEditForm;
}

bool TForm1::FragenEditorOeffnen()
{
    Dokument &dok = m_sitzung.Dok();
    // Returning false on a wrong password or on cancel keeps EditorOeffnen from redrawing. For a
    // new document, it also makes NeuesDokument1Click take the document back.
    if (!DokPasswortPruefen(dok.Kopf, dokPasswortabfrage(), *m_meldungen))
        return false;
    TFragenEditForm *form = FragenEditForm();
    form->Textordner = m_sitzung.BibliothekOrdner();
    form->Fuellen(EinzelfragenAus(dok.Kopf));
    // The document font is kept before editing and handed to editorSeiteUebernehmen with the
    // result.
    m_editorSchriftart = m_sitzung.Schriftart();
    if (!form->Bearbeiten())
        return false;
    // The page is built from the document as it is after editing. The title names the step on the
    // undo stack.
    editorSeiteUebernehmen(EinzelfragenSeite(m_sitzung.Dok(), form->Werte()), m_editorSchriftart,
                           QStringLiteral("Einzelfragen bearbeiten"));
    return true;
}

bool TForm1::MultipleChoiceEditorOeffnen()
{
    Dokument &dok = m_sitzung.Dok();
    if (!DokPasswortPruefen(dok.Kopf, dokPasswortabfrage(), *m_meldungen))
        return false;
    TMultipleChoiceEditForm *form = MultipleChoiceEditForm();
    form->Startordner = m_sitzung.BibliothekOrdner();
    // Unlike the single-question editor, this one is filled from the whole document rather than
    // only its header.
    form->Fuellen(dok);
    m_editorSchriftart = m_sitzung.Schriftart();
    if (!form->Bearbeiten())
        return false;
    // The questions and the header values are taken together into one page and one undo step.
    editorSeiteUebernehmen(MCSeite(m_sitzung.Dok(), form->Fragen(), form->Kopfwerte()), m_editorSchriftart,
                           QStringLiteral("Multiple-Choice-Fragen bearbeiten"));
    return true;
}

} // namespace kalumo

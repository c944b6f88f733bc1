// The main window's part of the crossword, cluster and cross-matching
// editors: each is made when first opened, edits the current document of
// its type and writes "OK" through the document's undo stack as one step;
// then the page is laid out and drawn again.

#include "app/TForm1.h"
#include "authoring/Editorabschluss.h"
#include "authoring/TKartenEditForm.h"
#include "authoring/TKreuzEditForm.h"
#include "document/TRaenderForm.h"
#include "document/TSchriftartForm.h"
#include "learnview/Lernansicht.h"

#include <QDialog>

namespace kalumo {

// Makes the crossword editor on the first call, with the main window as its Qt parent, and applies
// the editor font only then. Every call hands it the current message, colour and margin services
// and the font-choice callback, so services replaced after the window was made still reach the
// form.
TKreuzEditForm *TForm1::KreuzEditForm()
{
    if (!m_kreuzEditForm) {
        m_kreuzEditForm = new TKreuzEditForm(*m_meldungen, *m_farbwahl, this);
        editorschriftAnwenden(m_kreuzEditForm);
    }
    m_kreuzEditForm->MeldungenSetzen(*m_meldungen);
    m_kreuzEditForm->FarbwahlSetzen(*m_farbwahl);
    m_kreuzEditForm->RaenderFormSetzen(m_raenderForm);
    m_kreuzEditForm->SchriftartAendernSetzen([this] { editorSchriftartWaehlen(); });
    return m_kreuzEditForm;
}

// Returns false without showing a dialog when the current document is not a crossword, and false
// on cancel.
bool TForm1::KreuzwortEditorOeffnen()
{
    Dokument &dok = m_sitzung.Dok();
    if (dok.Kopf.DokTyp != dokKreuzwortraetsel)
        return false;
    TKreuzEditForm *form = KreuzEditForm();
    form->Fuellen(dok.Kopf);
    // The editor's font choice edits this copy of the session font, so each opening starts again
    // from the session's font even if an earlier cancelled run changed it.
    m_editorSchriftart = m_sitzung.Schriftart();
    if (form->exec() != QDialog::Accepted)
        return false;
    // The edit goes to a copy of the document: only its header takes the form's data, and the
    // whole copy goes to editorSeiteUebernehmen, with the form's window title as the text of the
    // step.
    Dokument neu = dok;
    form->Daten().InKopf(neu.Kopf);
    editorSeiteUebernehmen(std::move(neu), m_editorSchriftart, form->windowTitle());
    return true;
}

namespace {

// The setup shared by the cluster and cross-matching forms: the crossword form's services plus
// file dialogs and the picture gallery.
template <class Form>
void kartenformVorbereiten(Form *form, Meldungen &meldungen, Farbwahl &farbwahl, Dateidialoge *dialoge,
                           TRaenderForm *raender, std::function<void()> schrift, std::function<void()> galerie)
{
    form->MeldungenSetzen(meldungen);
    form->FarbwahlSetzen(farbwahl);
    form->DateidialogeSetzen(dialoge);
    form->RaenderFormSetzen(raender);
    form->SchriftartAendernSetzen(std::move(schrift));
    form->BildergalerieSetzen(std::move(galerie));
}

} // namespace

// Made once, as KreuzEditForm is; kartenformVorbereiten runs on every call so the services are
// current.
TKorbEditForm *TForm1::KorbEditForm()
{
    if (!m_korbEditForm) {
        m_korbEditForm = new TKorbEditForm(*m_meldungen, *m_farbwahl, this);
        editorschriftAnwenden(m_korbEditForm);
    }
    kartenformVorbereiten(m_korbEditForm, *m_meldungen, *m_farbwahl, m_dialoge, m_raenderForm,
                          [this] { editorSchriftartWaehlen(); }, m_bildergalerie);
    return m_korbEditForm;
}

TKreuzverbindungEditForm *TForm1::KreuzverbindungEditForm()
{
    if (!m_kreuzverbindungEditForm) {
        m_kreuzverbindungEditForm = new TKreuzverbindungEditForm(*m_meldungen, *m_farbwahl, this);
        editorschriftAnwenden(m_kreuzverbindungEditForm);
    }
    kartenformVorbereiten(m_kreuzverbindungEditForm, *m_meldungen, *m_farbwahl, m_dialoge, m_raenderForm,
                          [this] { editorSchriftartWaehlen(); }, m_bildergalerie);
    return m_kreuzverbindungEditForm;
}

// The cluster and the cross-matching editor write the same way.
bool TForm1::kartenEditorAusfuehren(TKartenEditForm &form)
{
    Dokument &dok = m_sitzung.Dok();
    // Each card form reports its own document type, so one routine serves both editors and refuses
    // a document of the other type.
    if (dok.Kopf.DokTyp != form.DokTyp())
        return false;
    form.Fuellen(dok.Kopf);
    m_editorSchriftart = m_sitzung.Schriftart();
    if (form.exec() != QDialog::Accepted)
        return false;
    Dokument neu = dok;
    form.Daten().InKopf(neu.Kopf);
    editorSeiteUebernehmen(std::move(neu), m_editorSchriftart, form.windowTitle());
    return true;
}

bool TForm1::KorbEditorOeffnen()
{
    return kartenEditorAusfuehren(*KorbEditForm());
}

bool TForm1::KreuzverbindungEditorOeffnen()
{
    return kartenEditorAusfuehren(*KreuzverbindungEditForm());
}

void TForm1::editorSchriftartWaehlen()
{
    // The font dialog changes m_editorSchriftart in place; it reaches the session only when the
    // editor is accepted.
    m_schriftForm->SchriftartWaehlen(m_editorSchriftart);
}

void TForm1::editorSeiteUebernehmen(Dokument neu, const QString &schriftart, const QString &text)
{
    Lernansicht &lv = m_sitzung.Ansicht();
    SeiteUebernehmen(m_sitzung.Bearbeitung(), std::move(neu), schriftart, lv.Ansichtsgroesse,
                     lv.NummerierungsModus, text);
    // the document font is the session's, not the page's: beside the stack
    if (schriftart != m_sitzung.Schriftart()) {
        m_sitzung.SchriftartSetzen(schriftart);
        m_sitzung.Dok().Kopf.Geaendert = true;
    }
    // The learning view takes the session font before its layouts are rebuilt, so the new layouts
    // are measured in it.
    lv.Schriftart = m_sitzung.Schriftart();
    LernansichtNeuaufbau neuaufbau(lv);
    neuaufbau.LayoutsNeuAufbauen(m_sitzung.Dok());
    // what the editor made is shown, not the start page's hint
    m_sitzung.StartHinweisVerbergen();
    lernbildZeigen();
    TitelAnzeigen();
    ZustandAnzeigen();
}

} // namespace kalumo

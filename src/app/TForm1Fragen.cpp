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
    if (!m_fragenEditForm) {
        m_fragenEditForm = new TFragenEditForm(*m_meldungen, *m_dialoge, *m_farbwahl, this);
        editorschriftAnwenden(m_fragenEditForm);
        m_fragenEditForm->SchriftartWaehlen = [this] { DokumentSchriftart1Click(); };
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
        m_mcEditForm->SchriftartWaehlen = [this] { DokumentSchriftart1Click(); };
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

namespace {

// The new page laid out (so that the undo step holds the question pages),
// pushed as one step; then the view's layout runs and it is drawn again.
void SeiteUebernehmen(Sitzung &s, Dokument neu, const QString &text)
{
    const Lernansicht &lv = s.Ansicht();
    TextLayoutsNeuAufbauen(neu, s.Schriftart(), lv.Ansichtsgroesse, lv.NummerierungsModus);
    Dokument &dok = s.Dok();
    s.Bearbeitung().Ausfuehren(std::make_unique<SeiteErsetzenBefehl>(dok, neu, text));
    LernansichtNeuaufbau neuaufbau(s.Ansicht());
    neuaufbau.LayoutsNeuAufbauen(dok);
    // what the editor made is shown, not the start page's hint
    s.StartHinweisVerbergen();
}

} // namespace

bool TForm1::FragenEditorOeffnen()
{
    Dokument &dok = m_sitzung.Dok();
    if (!DokPasswortPruefen(dok.Kopf, dokPasswortabfrage(), *m_meldungen))
        return false;
    TFragenEditForm *form = FragenEditForm();
    form->Textordner = m_sitzung.BibliothekOrdner();
    form->Fuellen(EinzelfragenAus(dok.Kopf));
    if (!form->Bearbeiten())
        return false;
    SeiteUebernehmen(m_sitzung, EinzelfragenSeite(m_sitzung.Dok(), form->Werte()),
                     QStringLiteral("Einzelfragen bearbeiten"));
    lernbildZeigen();
    TitelAnzeigen();
    ZustandAnzeigen();
    return true;
}

bool TForm1::MultipleChoiceEditorOeffnen()
{
    Dokument &dok = m_sitzung.Dok();
    if (!DokPasswortPruefen(dok.Kopf, dokPasswortabfrage(), *m_meldungen))
        return false;
    TMultipleChoiceEditForm *form = MultipleChoiceEditForm();
    form->Startordner = m_sitzung.BibliothekOrdner();
    form->Fuellen(dok);
    if (!form->Bearbeiten())
        return false;
    SeiteUebernehmen(m_sitzung, MCSeite(m_sitzung.Dok(), form->Fragen(), form->Kopfwerte()),
                     QStringLiteral("Multiple-Choice-Fragen bearbeiten"));
    lernbildZeigen();
    TitelAnzeigen();
    ZustandAnzeigen();
    return true;
}

} // namespace kalumo

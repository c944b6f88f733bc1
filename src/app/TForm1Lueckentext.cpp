// The main window's part of the cloze and word-search editors: the editor
// of the current document's type on a copy of it; "OK" replaces the page
// through the undo stack (one step: "Rückgängig" brings back text, table,
// colours and the generated gaps and tokens), then the layouts run again
// on the learning view and the view is redrawn.

#include "app/TForm1.h"

#include "authoring/Bearbeitungsstapel.h"
#include "authoring/TLueckEditForm.h"
#include "authoring/TWoerterFindenEditForm.h"
#include "document/Dokumenteigenschaften.h"
#include "learnview/TextLayouts.h"

namespace kalumo {

namespace {

// The page set in small type: the author hears of it at OK.
void LesbarkeitPruefen(Sitzung &s, Meldungen &m)
{
    if (const QString text = TextZuKleinMeldung(s.Ansicht()); !text.isEmpty())
        m.Warnung(text);
}

} // namespace

TLueckEditForm *TForm1::LueckEditForm()
{
    if (!m_lueckEditForm) {
        m_lueckEditForm = new TLueckEditForm(*m_meldungen, this);
        editorschriftAnwenden(m_lueckEditForm);
        m_lueckEditForm->SchriftartFormSetzen(m_schriftForm);
        m_lueckEditForm->RaenderFormSetzen(m_raenderForm);
    }
    // the services as they are now (tests replace them after the window is made)
    m_lueckEditForm->MeldungenSetzen(*m_meldungen);
    m_lueckEditForm->DateidialogeSetzen(m_dialoge);
    m_lueckEditForm->FarbwahlSetzen(m_farbwahl);
    m_lueckEditForm->GalerieSetzen(m_bildergalerie);
    return m_lueckEditForm;
}

TWoerterFindenEditForm *TForm1::WoerterFindenEditForm()
{
    if (!m_woerterEditForm) {
        m_woerterEditForm = new TWoerterFindenEditForm(*m_meldungen, this);
        editorschriftAnwenden(m_woerterEditForm);
        m_woerterEditForm->SchriftartFormSetzen(m_schriftForm);
        m_woerterEditForm->RaenderFormSetzen(m_raenderForm);
    }
    m_woerterEditForm->MeldungenSetzen(*m_meldungen);
    m_woerterEditForm->DateidialogeSetzen(m_dialoge);
    m_woerterEditForm->FarbwahlSetzen(m_farbwahl);
    return m_woerterEditForm;
}

void TForm1::BildergalerieSetzen(std::function<void()> galerie)
{
    m_bildergalerie = std::move(galerie);
    if (m_lueckEditForm)
        m_lueckEditForm->GalerieSetzen(m_bildergalerie);
}

bool TForm1::LueckentextEditorOeffnen()
{
    Dokument &dok = m_sitzung.Dok();
    if (dok.Kopf.DokTyp != dokLueckentext || m_sitzung.Modus() != modusLernansicht || m_sitzung.DateivorgangLaeuft())
        return false;
    if (!DokPasswortPruefen(dok.Kopf, dokPasswortabfrage(), *m_meldungen))
        return false;
    TLueckEditForm *form = LueckEditForm();
    form->Fuellen(dok, m_sitzung.Schriftart());
    if (form->exec() != QDialog::Accepted)
        return false;
    const QString text = form->UnterTyp() == subTabelle
                             ? QStringLiteral("Tabellarische Text-/Bild- / Bild-Text-Zuordnung")
                             : QStringLiteral("Lückentext bearbeiten");
    editorSeiteUebernehmen(form->Ergebnis(), form->Schriftart(), text);
    LesbarkeitPruefen(m_sitzung, *m_meldungen);
    return true;
}

bool TForm1::WoerterFindenEditorOeffnen()
{
    Dokument &dok = m_sitzung.Dok();
    if (dok.Kopf.DokTyp != dokWoerterFinden || m_sitzung.Modus() != modusLernansicht
        || m_sitzung.DateivorgangLaeuft())
        return false;
    if (!DokPasswortPruefen(dok.Kopf, dokPasswortabfrage(), *m_meldungen))
        return false;
    TWoerterFindenEditForm *form = WoerterFindenEditForm();
    form->Fuellen(dok, m_sitzung.Schriftart());
    if (form->exec() != QDialog::Accepted)
        return false;
    editorSeiteUebernehmen(form->Ergebnis(), form->Schriftart(),
                           QStringLiteral("Wörter/Wortbestandteile/Wortgruppen finden"));
    LesbarkeitPruefen(m_sitzung, *m_meldungen);
    return true;
}

} // namespace kalumo

// The main window's part of the menu "&Autorenfunktion": the entries of
// "&Neues Dokument anlegen" and "&Dokument bearbeiten..." (F2), which open
// the editor of the document's type through EditorOeffnen; the base image
// commands of "&Basisbild" with the dialog "Größe, Ausrichtung,
// Deckkraft..."; "&Transformieren..."; the author assistant; and Ctrl+Z /
// Ctrl+Y, which undo and redo the changes on the document's undo stack.

#include "app/TForm1.h"

#include "app/TEditorSchriftForm.h"
#include "app/TLernbild.h"
#include "authoring/Objektzieher.h"
#include "authoring/QtEditorhilfen.h"
#include "authoring/TAutorAssistForm.h"
#include "authoring/TBildErwForm.h"
#include "authoring/TFragenEditForm.h"
#include "authoring/TKartenEditForm.h"
#include "authoring/TKreuzEditForm.h"
#include "authoring/TLueckEditForm.h"
#include "authoring/TMultipleChoiceEditForm.h"
#include "authoring/TObjEditneuForm.h"
#include "authoring/TObjtransForm.h"
#include "authoring/TWoerterFindenEditForm.h"

#include <QAction>
#include <QMenu>

namespace kalumo {

void TForm1::autorenfunktionBauen()
{
    m_bildErwForm = new TBildErwForm(this);
    m_objtransForm = new TObjtransForm(this);
    m_bildErwForm->Seitenverhaeltnis = [this] { SeitenverhaeltnisAendern(true); };

    for (const NeudokumentEintrag &n : NeudokumentEintraege())
        connect(Aktion(QString::fromLatin1(n.Name)), &QAction::triggered, this,
                [this, art = n.Art] { NeuesDokument1Click(art); });
    auto verbinden = [&](const char *name, auto methode) {
        connect(Aktion(QString::fromLatin1(name)), &QAction::triggered, this, methode);
    };
    verbinden("DokumentBearbeiten1", &TForm1::DokumentBearbeiten1Click);
    // "&Lückentext bearbeiten..." (Shift+Ctrl+L): F2 for a cloze document, the only kind it is enabled for
    verbinden("LueckentextBearbeiten1", &TForm1::DokumentBearbeiten1Click);
    verbinden("BasisbildAusDatei1", &TForm1::BasisbildAusDatei1Click);
    verbinden("BasisbildAusZwischenablage1", &TForm1::BasisbildAusZwischenablage1Click);
    verbinden("BasisbildKopieren1", &TForm1::BasisbildKopieren1Click);
    verbinden("BasisbildLoeschen1", &TForm1::BasisbildLoeschen1Click);
    verbinden("BasisbildGroesse1", &TForm1::BasisbildGroesse1Click);
    verbinden("ObjekteTransformieren1", &TForm1::ObjekteTransformieren1Click);
    verbinden("AssistentEinblenden1", &TForm1::AssistentEinblenden1Click);
    verbinden("EditorSchriftart1", &TForm1::EditorSchriftart1Click);

    // every change on the undo stack (a command, undo, redo) shows at once
    m_sitzung.Bearbeitung().NachAenderung = [this] { nachDokumentaenderung(); };
    // Ctrl+Z / Ctrl+Y on the document in the learning view; not in the
    // menus, the window holds them (a text field with the focus keeps its own)
    auto tasten = [this](const char *name, const QKeySequence &taste, bool rueckgaengig) {
        auto *a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(taste);
        addAction(a);
        m_aktionen[a->objectName()] = a;
        connect(a, &QAction::triggered, this, [this, rueckgaengig] {
            if (m_sitzung.Modus() != modusLernansicht || m_sitzung.DateivorgangLaeuft())
                return;
            Bearbeitungsstapel &b = m_sitzung.Bearbeitung();
            if (rueckgaengig)
                b.Rueckgaengig();
            else
                b.Wiederherstellen();
        });
    };
    tasten("DokumentRueckgaengig1", QKeySequence(Qt::CTRL | Qt::Key_Z), true);
    tasten("DokumentWiederherstellen1", QKeySequence(Qt::CTRL | Qt::Key_Y), false);
    // ... and Ctrl+Y redoes in the text fields of every window, as Ctrl+Z undoes there
    WiederholtasteEinrichten(this);
}

void TForm1::nachDokumentaenderung()
{
    // a drag step draws the moving object itself and the drag engine
    // composes the page anew once the mouse is let go; composing it at every
    // step made dragging on a full page stutter
    // The object editor's own changes redraw the view as the editor says
    // ("Auto-Vorschau" off: not at every keystroke).
    if (!(m_objektzieher && m_objektzieher->Zieht()) && !(m_objEditor && m_objEditor->AendertSelbst()))
        lernbildZeigen();
    ZustandAnzeigen();
    TitelAnzeigen();
}

TEditorSchriftForm *TForm1::EditorSchriftForm()
{
    if (!m_editorSchriftForm)
        m_editorSchriftForm = new TEditorSchriftForm(this);
    return m_editorSchriftForm;
}

void TForm1::EditorSchriftart1Click()
{
    EditorSchriftTyp schrift = m_sitzung.Einstellungen().EditorSchrift;
    if (!EditorSchriftForm()->Ausfuehren(schrift))
        return;
    m_sitzung.Einstellungen().EditorSchrift = schrift;
    editorschriftUeberall();
}

void TForm1::editorschriftAnwenden(QWidget *editor)
{
    if (!editor)
        return;
    const EditorSchriftTyp &s = m_sitzung.Einstellungen().EditorSchrift;
    EditorschriftAnwenden(*editor, s.FontName, s.FontSize, s.FontFett);
}

void TForm1::editorschriftUeberall()
{
    for (QWidget *editor : std::initializer_list<QWidget *>{
             m_objEditor, m_lueckEditForm, m_woerterEditForm, m_fragenEditForm, m_mcEditForm, m_kreuzEditForm,
             m_korbEditForm, m_kreuzverbindungEditForm})
        editorschriftAnwenden(editor);
}

bool TForm1::EditorOeffnen(Editorart art)
{
    if (!EditorVorhanden(art))
        return false;
    bool geoeffnet = false;
    switch (art) {
    // ---- connected editors: one line per editor ----
    case Editorart::Objekteditor: geoeffnet = ObjekteditorOeffnen(); break;
    case Editorart::Lueckentext: geoeffnet = LueckentextEditorOeffnen(); break;
    case Editorart::WoerterFinden: geoeffnet = WoerterFindenEditorOeffnen(); break;
    case Editorart::Kreuzwort: geoeffnet = KreuzwortEditorOeffnen(); break;
    case Editorart::Fragen: geoeffnet = FragenEditorOeffnen(); break;
    case Editorart::MultipleChoice: geoeffnet = MultipleChoiceEditorOeffnen(); break;
    case Editorart::Korb: geoeffnet = KorbEditorOeffnen(); break;
    case Editorart::Kreuzverbindung: geoeffnet = KreuzverbindungEditorOeffnen(); break;
    // ---- end of connected editors ----
    default:
        break;
    }
    // the editor has changed the document (or left it as it was): show it
    if (geoeffnet)
        nachDokumentaenderung();
    return geoeffnet;
}

void TForm1::NeuesDokument1Click(const Neudokumentart &art)
{
    const Editorart editor = EditorFuerTyp(art.DokTyp);
    // the entry is disabled while its editor does not exist
    if (!EditorVorhanden(editor))
        return;
    // the new, empty document first; "Abbrechen" in its editor brings back
    // the document shown before
    if (!m_sitzung.NeuesDokumentAnlegen(art))
        return;
    if (EditorOeffnen(editor)) {
        m_sitzung.NeuesDokumentBehalten();
        return;
    }
    m_sitzung.NeuesDokumentZuruecknehmen();
    lernbildZeigen();
    ZustandAnzeigen();
    TitelAnzeigen();
}

void TForm1::DokumentBearbeiten1Click()
{
    if (m_sitzung.Modus() != modusLernansicht || !m_sitzung.DokumentOffen())
        return;
    const Editorart editor = EditorFuerTyp(m_sitzung.Dok().Kopf.DokTyp);
    if (!EditorVorhanden(editor) || !m_sitzung.AendernErlaubt())
        return;
    EditorOeffnen(editor);
}

void TForm1::BasisbildAusDatei1Click()
{
    m_sitzung.BasisbildAusDatei();
}

void TForm1::BasisbildAusZwischenablage1Click()
{
    m_sitzung.BasisbildAusZwischenablage();
}

void TForm1::BasisbildKopieren1Click()
{
    m_sitzung.BasisbildKopieren();
}

void TForm1::BasisbildLoeschen1Click()
{
    m_sitzung.BasisbildLoeschen();
}

void TForm1::BasisbildGroesse1Click()
{
    if (m_sitzung.Modus() != modusLernansicht || !m_sitzung.AendernErlaubt())
        return;
    m_bildErwForm->FarbwahlSetzen(m_farbwahl);
    m_bildErwForm->Fuellen(BasisbildWerte(m_sitzung.Dok()));
    if (m_bildErwForm->exec() != QDialog::Accepted)
        return;
    m_sitzung.BasisbildWerteSetzen(m_bildErwForm->Werte());
}

void TForm1::ObjekteTransformieren1Click()
{
    if (m_sitzung.Modus() != modusLernansicht || !m_sitzung.AendernErlaubt())
        return;
    m_objtransForm->Zuruecksetzen();
    if (m_objtransForm->exec() != QDialog::Accepted)
        return;
    m_sitzung.ObjekteTransformieren(m_objtransForm->Werte());
}

void TForm1::AssistentEinblenden1Click()
{
    if (!m_autorAssistForm) {
        m_autorAssistForm =
            new TAutorAssistForm([this](const QString &name) { return Aktion(name); },
                                 Menue(QStringLiteral("NeuesDokument1")), this);
        // its buttons follow their entries (TForm1::ZustandAnzeigen)
        // beside the main window's right edge, at the top
        m_autorAssistForm->adjustSize();
        m_autorAssistForm->move(geometry().right() - m_autorAssistForm->width() - 20, geometry().top() + 60);
    }
    m_autorAssistForm->ZustandAnzeigen();
    m_autorAssistForm->show();
    m_autorAssistForm->raise();
    m_autorAssistForm->activateWindow();
}

} // namespace kalumo

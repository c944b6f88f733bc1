// The main window's part of the object editor: the menu entries
// "&Bearbeiten..." (F3) and "Alle &löschen", the button "Beschriftung
// bearbeiten", the editing mode of the learning view (grid, marker, the
// drags of the input engine Objektzieher), the editor's commands attached to
// the main window, its arrow keys and the hand-over of Ctrl+C.

#include "app/TForm1.h"

#include "app/Hauptmenue.h"
#include "app/TLernbild.h"
#include "app/TWerkzeugleiste.h"
#include "authoring/Objektzieher.h"
#include "authoring/TObjEditneuForm.h"
#include "document/Dokumenteigenschaften.h"
#include "learnview/Werkzeuge.h"
#include "platform/Passwortabfrage.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>

namespace kalumo {

namespace {

inline constexpr char kNurBildbeschriftung[] =
    "Der Objekteditor bearbeitet Dokumente des Typs \"Freie Text-Bild-/Bild-Text-Zuordnung\". "
    "Inhalte anderer Dokumententypen werden mit \"Dokument bearbeiten...\" (F2) bearbeitet.";
inline constexpr char kFrageAlleLoeschen[] = "Alle Beschriftungen, Bilder und Infopunkte löschen?";

// Typ 0..2 and 4..8: the objects the editor makes ("Alle löschen" removes them).
bool Editorobjekt(int typ)
{
    return EditorArtDesTyps(typ) >= 0;
}

// While the editor is open: the main window's arrow keys move the selected
// object (Shift: the fine step), and every mouse event of the picture area
// tells the drag engine whether Ctrl is held.
class Editorfilter : public QObject
{
public:
    explicit Editorfilter(TForm1 &f) : QObject(&f), m_f(f) {}

    bool eventFilter(QObject *objekt, QEvent *e) override
    {
        TObjEditneuForm *editor = m_f.Objekteditor();
        if (!editor || !m_f.AktuellesDokument().ObjekteditorOffen)
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            if (objekt == m_f.Lernbild() && m_f.Objektziehen())
                m_f.Objektziehen()->Strg = static_cast<QMouseEvent *>(e)->modifiers() & Qt::ControlModifier;
            return false;
        case QEvent::KeyPress: {
            auto *w = qobject_cast<QWidget *>(objekt);
            if (!w || w->window() != &m_f)
                return false;
            auto *k = static_cast<QKeyEvent *>(e);
            const auto mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            if (mods != Qt::NoModifier && mods != Qt::ShiftModifier)
                return false;
            Richtung r;
            switch (k->key()) {
            case Qt::Key_Left: r = Richtung::Links; break;
            case Qt::Key_Right: r = Richtung::Rechts; break;
            case Qt::Key_Up: r = Richtung::Oben; break;
            case Qt::Key_Down: r = Richtung::Unten; break;
            default: return false;
            }
            editor->Verschieben(r, mods == Qt::ShiftModifier ? kSchrittFein : kSchrittNormal);
            return true;
        }
        default: return false;
        }
    }

private:
    TForm1 &m_f;
};

} // namespace

void TForm1::objekteditorVerbinden()
{
    connect(Aktion(QStringLiteral("ObjekteBearbeiten1")), &QAction::triggered, this, [this] { ObjekteditorOeffnen(); });
    connect(Aktion(QStringLiteral("ObjekteAlleLoeschen1")), &QAction::triggered, this,
            &TForm1::ObjekteAlleLoeschen1Click);
    // the button beside "Netz-Übung teilnehmen"
    auto *knopf = new QToolButton(m_infoPan);
    knopf->setObjectName(QStringLiteral("BeschriftungBearbeitenBtn"));
    knopf->setText(QStringLiteral("Beschriftung bearbeiten"));
    knopf->setToolTip(QStringLiteral("Beschriftung bearbeiten (F3)"));
    knopf->setAutoRaise(true);
    knopf->setFocusPolicy(Qt::NoFocus);
    if (auto *zeile = qobject_cast<QBoxLayout *>(m_infoPan->layout()))
        zeile->insertWidget(zeile->indexOf(m_netzKnopf) + 1, knopf);
    knopf->setEnabled(Aktion(QStringLiteral("ObjekteBearbeiten1"))->isEnabled());
    connect(knopf, &QToolButton::clicked, this, [this] { ObjekteditorOeffnen(); });
    // Ctrl+C belongs to the editor while it has the focus
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *jetzt) {
        if (m_objEditor && m_sitzung.Dok().ObjekteditorOffen && jetzt)
            objekteditorKopiertaste(jetzt->window() == m_objEditor);
    });
}

void TForm1::objekteditorZustandAnzeigen()
{
    // only in the learning view: a run's status panels take the bar's room
    if (auto *knopf = findChild<QToolButton *>(QStringLiteral("BeschriftungBearbeitenBtn"))) {
        knopf->setEnabled(Aktion(QStringLiteral("ObjekteBearbeiten1"))->isEnabled());
        knopf->setVisible(m_sitzung.Modus() == modusLernansicht);
    }
    // the blackboard or another part ended the editing mode: the window goes too
    if (m_objEditor && m_objEditor->isVisible() && !m_sitzung.Dok().ObjekteditorOffen) {
        m_sitzung.Dok().ObjekteditorOffen = true;
        ObjekteditorSchliessen();
    }
}

bool TForm1::ObjekteditorOeffnen()
{
    Dokument &dok = m_sitzung.Dok();
    if (m_objEditor && dok.ObjekteditorOffen) {
        m_objEditor->show();
        m_objEditor->raise();
        m_objEditor->activateWindow();
        return true;
    }
    if (m_sitzung.Modus() != modusLernansicht || m_sitzung.DateivorgangLaeuft())
        return false;
    if (dok.Kopf.DokTyp != dokBildbeschriftung) {
        m_meldungen->Information(QString::fromUtf8(kNurBildbeschriftung));
        return false;
    }
    if (!DokPasswortPruefen(dok.Kopf, dokPasswortabfrage(), *m_meldungen))
        return false;

    Lernansicht &ansicht = m_sitzung.Ansicht();
    Interaktion &interaktion = m_sitzung.Lerninteraktion();
    if (!m_objEditor) {
        m_objektzieher = std::make_unique<Objektzieher>(ansicht, m_sitzung.Bearbeitung(), interaktion);
        m_objektzieher->HandWerkzeug = [this] { return m_sitzung.Lerninteraktion().Werkzeug() == wzHand; };
        m_objEditor = new TObjEditneuForm(m_sitzung.Bearbeitung(), ansicht, this);
        editorschriftAnwenden(m_objEditor);
        m_objektzieher->AuswahlGeaendert = [this](int index) { m_objEditor->AuswahlSetzen(index); };
        m_objektzieher->PositionGeaendert = [this] { m_objEditor->FelderLaden(); };
        m_objEditor->Neuzeichnen = [this] { m_lernKartPicImg->Aktualisieren(); };
        m_objEditor->Testen = [this](int index) { ObjektAktivieren(index); };
        m_objEditor->Schriftart = [this] {
            DokumentSchriftart1Click();
            return true;
        };
        m_objEditor->Geschlossen = [this] { ObjekteditorSchliessen(); };
        m_objEditor->Ziehen = [this] { return m_objektzieher && m_objektzieher->Zieht(); };
        // "Bildergalerie..." shows the main window's gallery
        m_objEditor->GalerieSetzen(m_bildergalerie);
        m_editorFilter = new Editorfilter(*this);
        // the editor's context menu belongs to the main window while it is open
        connect(m_lernKartPicImg, &TLernbild::Kontextklick, this, [this](QPoint global) {
            if (m_objEditor && m_sitzung.Dok().ObjekteditorOffen)
                m_objEditor->Kontextmenue()->popup(global);
        });
    }
    m_objEditor->MeldungenSetzen(m_meldungen);
    m_objEditor->DateidialogeSetzen(m_dialoge);
    m_objEditor->FarbwahlSetzen(m_farbwahl);
    m_objEditor->Titelvorgaben = PunktTitelVorgaben{};

    // the editing mode: the fields open, the grid, the drags of the engine
    dok.ObjekteditorOffen = true;
    if (IstZeichenwerkzeug(interaktion.Werkzeug()) || interaktion.Werkzeug() == wzBereich)
        m_lernKartPicImg->WerkzeugSetzen(wzZeiger);
    for (ObjDataTyp &o : dok.Objekte)
        o.Abgedeckt = abgAufgedeckt;
    ansicht.GitterAnzeigen = true;
    Sitzung::Objekteditorhaken haken;
    haken.Eingabe = m_objektzieher.get();
    haken.AuswahlVerwerfen = [this] { m_objEditor->AuswahlSetzen(-1); };
    haken.Uebernehmen = [this] { m_objEditor->Uebernehmen(); };
    haken.Schliessen = [this] { m_objEditor->close(); };
    m_sitzung.ObjekteditorhakenSetzen(haken);
    qApp->installEventFilter(m_editorFilter);
    objekteditorBefehleAnhaengen(true);
    objekteditorKopiertaste(true);

    ansicht.RebuildView();
    m_lernKartPicImg->EingabeGewechselt();
    m_lernKartPicImg->Aktualisieren();
    m_objEditor->FelderLaden();
    ZustandAnzeigen();
    m_werkzeugleiste->ZustandAnzeigen();

    // below the main window's top edge, inside the screen
    if (!m_objEditor->isVisible()) {
        QRect frei = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        const QSize s = m_objEditor->size();
        const QPoint ecke(std::clamp(geometry().right() - s.width(), frei.left(), std::max(frei.left(), frei.right() - s.width())),
                          std::clamp(geometry().bottom() - s.height(), frei.top(), std::max(frei.top(), frei.bottom() - s.height())));
        m_objEditor->move(ecke);
    }
    m_objEditor->show();
    m_objEditor->raise();
    m_objEditor->activateWindow();
    return true;
}

void TForm1::ObjekteditorSchliessen()
{
    Dokument &dok = m_sitzung.Dok();
    if (!dok.ObjekteditorOffen)
        return;
    if (m_objEditor) {
        m_objEditor->Uebernehmen();
        m_objEditor->hide();
    }
    objekteditorBefehleAnhaengen(false);
    objekteditorKopiertaste(false);
    if (m_editorFilter)
        qApp->removeEventFilter(m_editorFilter);
    m_sitzung.ObjekteditorhakenSetzen({});
    Lernansicht &ansicht = m_sitzung.Ansicht();
    ansicht.AusgewaehltesObjekt = -1;
    ansicht.AuswahlRahmen = QRect();
    ansicht.GitterAnzeigen = false;
    dok.ObjekteditorOffen = false;
    // "Alle Abfragefelder aufdecken" rebuilds the view
    m_sitzung.Lerninteraktion().AlleAufdecken();
    m_lernKartPicImg->EingabeGewechselt();
    m_lernKartPicImg->Aktualisieren();
    ZustandAnzeigen();
    m_werkzeugleiste->ZustandAnzeigen();
}

void TForm1::ObjekteAlleLoeschen1Click()
{
    Dokument &dok = m_sitzung.Dok();
    if (m_sitzung.Modus() != modusLernansicht || dok.Kopf.DokTyp != dokBildbeschriftung)
        return;
    if (std::none_of(dok.Objekte.begin(), dok.Objekte.end(), [](const ObjDataTyp &o) { return Editorobjekt(o.Typ); }))
        return;
    if (m_meldungen->Frage(QString::fromUtf8(kFrageAlleLoeschen), FrageKnoepfe::JaNeinVorgabeNein) != Antwort::Ja)
        return;
    if (m_objEditor)
        m_objEditor->AuswahlSetzen(-1);
    std::vector<ObjDataTyp> bleiben;
    for (const ObjDataTyp &o : dok.Objekte)
        if (!Editorobjekt(o.Typ))
            bleiben.push_back(o);
    m_sitzung.Bearbeitung().Ausfuehren(
        std::make_unique<ObjekteErsetzenBefehl>(dok, std::move(bleiben), QStringLiteral("Alle löschen")));
    m_sitzung.Ansicht().RebuildView();
    m_lernKartPicImg->Aktualisieren();
    TitelAnzeigen();
}

void TForm1::objekteditorKopiertaste(bool anEditor)
{
    const QString name = QStringLiteral("InZwischenablageKopieren1");
    QAction *kopieren = Aktion(name);
    const MenuePunkt *punkt = MenuePunktSuchen(name);
    if (!kopieren || !punkt)
        return;
    kopieren->setShortcut(anEditor ? QKeySequence() : QKeySequence(punkt->Kurzwahl));
}

void TForm1::objekteditorBefehleAnhaengen(bool an)
{
    if (!m_objEditor)
        return;
    // One owner per key at any moment: while the editor is open its keys are
    // its own, in its window and in the main window (Ctrl+Z and Ctrl+Y act on
    // the same undo stack, Ctrl+Del deletes the selected object, Ctrl+N
    // offers a new one); the main window's actions give those keys up until
    // the editor closes. Ctrl+C follows the focus (objekteditorKopiertaste).
    const QKeySequence kopieren(Qt::CTRL | Qt::Key_C);
    if (!an) {
        for (QAction *a : m_objEditor->Befehle())
            removeAction(a);
        for (const auto &[aktion, taste] : m_abgegebeneTasten)
            aktion->setShortcut(taste);
        m_abgegebeneTasten.clear();
        return;
    }
    for (QAction *a : m_objEditor->Befehle()) {
        if (a->shortcut().isEmpty() || a->shortcut() == kopieren)
            continue;
        for (const auto &[name, aktion] : m_aktionen)
            if (aktion->shortcut() == a->shortcut()) {
                m_abgegebeneTasten.emplace_back(aktion, aktion->shortcut());
                aktion->setShortcut(QKeySequence());
            }
        addAction(a);
    }
}

} // namespace kalumo

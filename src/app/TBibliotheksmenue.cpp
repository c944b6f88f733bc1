/*
 * Keeps the document entries of the "Themenauswahl" menu in step with the session's library. The
 * constructor connects the fixed entries, found by name, to session commands and adds a widget
 * action whose TThemenspalten widget shows the entries in columns. Aktualisieren grows or shrinks
 * a pool of checkable actions in an exclusive group to match Sitzung::Themen().Menue, then copies
 * text, visibility, mark and column break onto them. Triggering an entry opens that library
 * document and rebuilds the entries. Paging asks the session for the next page and reopens the
 * menu under its menu bar entry.
 */
#include "app/TBibliotheksmenue.h"

#include "app/Sitzung.h"
#include "app/TThemenspalten.h"
#include "exercise/TThemenlisteForm.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidgetAction>

namespace kalumo {

// The menu is the QObject parent, so this object is deleted with it; m_gruppe belongs to this
// object.
TBibliotheksmenue::TBibliotheksmenue(Sitzung &sitzung, QMenu &menue,
                                     const std::function<QAction *(const QString &)> &aktion, QWidget *fenster)
    : QObject(&menue)
    , m_s(sitzung)
    , m_menue(menue)
    , m_fenster(fenster)
    , m_gruppe(new QActionGroup(this))
{
    m_gruppe->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    // A name that aktion does not find is skipped silently, and that command stays unconnected.
    auto verbinden = [&](const char *name, auto was) {
        if (QAction *a = aktion(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, was);
    };
    verbinden("Startseite1", [this] { m_s.Startseite(); });
    verbinden("ZuvorAngezeigt1", [this] { m_s.ZuvorAngezeigtesDokument(); });
    verbinden("VorherigesDokument1", [this] { m_s.VorherigesDokument(); });
    verbinden("NaechstesDokument1", [this] { m_s.NaechstesDokument(); });
    verbinden("OrdnerNeuEinlesen1", [this] { m_s.OrdnerNeuEinlesen(); });
    verbinden("OrdnerWaehlen1", [this] { m_s.OrdnerWaehlen(); });
    verbinden("ThemenlisteDrucken1", [this] { ThemenlisteDrucken(); });
    verbinden("Vorherige60Dokumente1", [this] { Blaettern(false); });
    verbinden("Naechste60Dokumente1", [this] { Blaettern(true); });
    m_themenliste = new TThemenlisteForm(fenster);
    // the documents follow the fixed entries in two real columns
    m_spaltenAktion = new QWidgetAction(&m_menue);
    m_spaltenAktion->setObjectName(QStringLiteral("ThemenSpaltenAktion"));
    m_spalten = new TThemenspalten(m_menue);
    m_spalten->AktionSetzen(m_spaltenAktion);
    m_spaltenAktion->setDefaultWidget(m_spalten);
    m_menue.addAction(m_spaltenAktion);
}

void TBibliotheksmenue::Aktualisieren()
{
    const BibliotheksMenue m = m_s.Themen().Menue(m_s.Dok().Bibliotheksindex);
    // entries are reused: a rebuild after every document read stays cheap
    while (m_eintraege.size() > m.Eintraege.size()) {
        QAction *a = m_eintraege.back();
        m_eintraege.pop_back();
        m_gruppe->removeAction(a);
        delete a;
    }
    while (m_eintraege.size() < m.Eintraege.size()) {
        const int index = int(m_eintraege.size());
        auto *a = new QAction(&m_menue);
        a->setObjectName(QStringLiteral("MenueThemaItem%1").arg(index));
        a->setCheckable(true);
        m_gruppe->addAction(a);
        // The index is captured by value when the action is created and stays valid because the
        // position of the action never changes.
        connect(a, &QAction::triggered, this, [this, index] {
            m_s.BibliotheksdokumentOeffnen(index);
            // The rebuild takes the marks from the session again, so the exclusive group's own
            // toggle does not last if the open fails.
            Aktualisieren(); // a refused or failed open keeps the old mark
        });
        m_eintraege.push_back(a);
    }
    bool markiert = false, sichtbar = false;
    for (size_t i = 0; i < m.Eintraege.size(); ++i) {
        const BibliotheksMenueEintrag &e = m.Eintraege[i];
        QAction *a = m_eintraege[i];
        // Text is set only when it differs, which avoids needless change signals on reused
        // actions.
        if (a->text() != e.Text)
            a->setText(e.Text);
        a->setVisible(e.Sichtbar);
        a->setChecked(e.Markiert);
        markiert = markiert || e.Markiert;
        // the entry that starts the second column of TThemenspalten
        a->setProperty("Spaltenumbruch", e.Spaltenumbruch);
        sichtbar = sichtbar || e.Sichtbar;
    }
    m_spalten->EintraegeSetzen(m_eintraege);
    // the menu measures the columns anew when their action changes
    m_spaltenAktion->setVisible(false);
    m_spaltenAktion->setVisible(sichtbar);
    // An exclusive group keeps its last checked action, so when no entry is marked that action
    // must be unchecked explicitly.
    if (!markiert)
        if (QAction *a = m_gruppe->checkedAction())
            a->setChecked(false);
}

QAction *TBibliotheksmenue::Spaltenumbruch() const
{
    // Returns the first entry whose property is true, or nullptr when none is.
    for (QAction *a : m_eintraege)
        if (a->property("Spaltenumbruch").toBool())
            return a;
    return nullptr;
}

void TBibliotheksmenue::ThemenlisteDrucken()
{
    // The protocol folder is set on every call, so changes to the settings since the last call are
    // used.
    m_themenliste->ProtokollordnerSetzen(m_s.Einstellungen().Ordner.Protokolle);
    m_themenliste->Zeigen(ThemenlisteText(m_s.Themen().Liste()), m_s.Dok().Kopf.Dateiname);
}

void TBibliotheksmenue::Blaettern(bool vor)
{
    m_s.BibliothekBlaettern(vor);
    // the menu again at its place in the menu bar, with the new page
    if (!m_fenster || !m_fenster->isVisible())
        return;
    QMenuBar *leiste = m_fenster->findChild<QMenuBar *>();
    if (!leiste)
        return;
    const QRect ort = leiste->actionGeometry(m_menue.menuAction());
    // Deferred to the event loop so that the popup runs after the handling of the current trigger
    // returns; it opens at the bottom left of the menu's entry in the menu bar, mapped to screen
    // coordinates.
    QTimer::singleShot(0, &m_menue, [this, leiste, ort] { m_menue.popup(leiste->mapToGlobal(ort.bottomLeft())); });
}

} // namespace kalumo

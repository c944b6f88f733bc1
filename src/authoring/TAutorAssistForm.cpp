/*
 * Builds the author assistant from a static table of steps, one group box per step with up to
 * three buttons per row. Every button remembers the control name of its menu entry; the QAction is
 * looked up again through the m_aktion callback on each click and in each ZustandAnzeigen call. A
 * button with an empty name pops up m_neuMenue instead. The constructor calls ZustandAnzeigen
 * once, and the main window calls it after each menu change.
 */
#include "authoring/TAutorAssistForm.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalumo {

namespace {

// One step: its group title, and per button the caption plus the control name. An empty name means
// the new-document menu.
struct Schritt
{
    const char *Titel;
    std::vector<std::pair<const char *, const char *>> Knoepfe; // caption, control name of the entry
};

const std::vector<Schritt> &Schritte()
{
    // A function-local static, built on first use and shared by every assistant window.
    static const std::vector<Schritt> schritte{
        {"1. Dokumententyp wählen", {{"Neues Dokument anlegen...", ""}}},
        {"2. Basisbild einfügen?",
         {{"aus Datei...", "BasisbildAusDatei1"},
          {"aus Zw.abl.", "BasisbildAusZwischenablage1"},
          {"Größe, Ausrichtung, Deckkraft...", "BasisbildGroesse1"},
          {"in Zw.abl. kop.", "BasisbildKopieren1"},
          {"Löschen", "BasisbildLoeschen1"},
          {"Bildergalerie...", "Bildergalerie1"}}},
        {"3. Inhalt nachbearbeiten?", {{"Dokument bearbeiten...", "DokumentBearbeiten1"}, {"Objekteditor...", "ObjekteBearbeiten1"}}},
        {"4. Titel eingeben", {{"Dokumenteigenschaften...", "Dokumenteigenschaften1"}}},
        {"5. Dokument speichern", {{"Speichern", "Speichern1"}, {"Speich. unter", "SpeichernUnter1"}}},
    };
    return schritte;
}

} // namespace

// Qt::Tool makes this a tool window rather than a normal top-level window.
TAutorAssistForm::TAutorAssistForm(std::function<QAction *(const QString &)> aktion, QMenu *neuMenue, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_aktion(std::move(aktion)), m_neuMenue(neuMenue)
{
    setObjectName(QStringLiteral("AutorAssistForm"));
    setWindowTitle(QStringLiteral("Autorenassistent"));
    auto *spalte = new QVBoxLayout(this);
    for (const Schritt &s : Schritte()) {
        auto *gruppe = new QGroupBox(QString::fromUtf8(s.Titel), this);
        auto *gitter = new QGridLayout(gruppe);
        int n = 0;
        for (const auto &[text, eintrag] : s.Knoepfe) {
            auto *k = new QPushButton(QString::fromUtf8(text), gruppe);
            const QString name = QString::fromLatin1(eintrag);
            // Named entries are looked up here only to read their shortcut for the tooltip.
            QAction *a = name.isEmpty() ? nullptr : m_aktion(name);
            // the hint names the entry's shortcut as the menu shows it
            const QKeySequence taste = a ? a->shortcut() : QKeySequence();
            if (!taste.isEmpty())
                k->setToolTip(QStringLiteral("Tastenkürzel: ") + taste.toString(QKeySequence::NativeText));
            // Pops the menu up just below the button: (0, height) in button coordinates is its
            // bottom-left corner. Nothing happens without a menu.
            if (name.isEmpty()) {
                connect(k, &QPushButton::clicked, this, [this, k] {
                    if (m_neuMenue)
                        m_neuMenue->popup(k->mapToGlobal(QPoint(0, k->height())));
                });
            } else {
                // Looks the action up again at click time and triggers it only if it exists and is
                // enabled, even if the button state is stale.
                connect(k, &QPushButton::clicked, this, [this, name] {
                    if (QAction *a = m_aktion(name); a && a->isEnabled())
                        a->trigger();
                });
            }
            // Three buttons per row: the fifth button (n = 4) goes to row 1, column 1.
            gitter->addWidget(k, n / 3, n % 3);
            ++n;
            // The button is recorded with its name so that ZustandAnzeigen and KnopfMitText can
            // find it later.
            m_knoepfe.push_back({k, name});
        }
        spalte->addWidget(gruppe);
    }
    spalte->addStretch(1);
    // Sets the enabled states once right away, before the main window's first call.
    ZustandAnzeigen();
}

// Linear search for an exact caption match; the first match wins.
QPushButton *TAutorAssistForm::KnopfMitText(const QString &text) const
{
    for (const Knopf &k : m_knoepfe)
        if (k.Taste->text() == text)
            return k.Taste;
    return nullptr;
}

void TAutorAssistForm::ZustandAnzeigen()
{
    for (const Knopf &k : m_knoepfe) {
        // The new-document button is enabled only if the menu exists, is enabled, and has at least
        // one enabled entry that is not a separator. An empty menu leaves it disabled.
        if (k.Eintrag.isEmpty()) {
            // only when one of its entries can make a document
            bool eins = false;
            if (m_neuMenue && m_neuMenue->isEnabled())
                for (const QAction *a : m_neuMenue->actions())
                    eins = eins || (a->isEnabled() && !a->isSeparator());
            k.Taste->setEnabled(eins);
            continue;
        }
        // An entry the callback cannot find (nullptr) disables the button.
        QAction *a = m_aktion(k.Eintrag);
        k.Taste->setEnabled(a && a->isEnabled());
    }
}

void TAutorAssistForm::keyPressEvent(QKeyEvent *e)
{
    // Only a plain Escape closes the window; Escape with modifiers and every other key go to
    // QWidget.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace kalumo

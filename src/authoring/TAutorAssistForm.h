#pragma once
// The author assistant "Autorenassistent": a small tool window of numbered
// steps whose buttons run the main window's authoring commands. Each button
// stands for one entry of the main menu (by its control name): a click
// triggers that entry, and the button is enabled exactly when the entry is,
// so the assistant never offers what the menu refuses. The first button
// pops up the menu of the new documents.

#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QPushButton;

namespace kalumo {

class TAutorAssistForm : public QWidget
{
    Q_OBJECT
public:
    // aktion: the main menu's entry of a control name (nullptr when there is
    // none); neuMenue: "&Neues Dokument anlegen".
    TAutorAssistForm(std::function<QAction *(const QString &)> aktion, QMenu *neuMenue, QWidget *parent = nullptr);

    struct Knopf
    {
        QPushButton *Taste = nullptr;
        QString Eintrag; // control name of the menu entry it runs (empty: the new-document menu)
    };
    const std::vector<Knopf> &Knoepfe() const { return m_knoepfe; }
    // The button with this caption, or nullptr.
    QPushButton *KnopfMitText(const QString &text) const;
    QMenu *NeuMenue() const { return m_neuMenue; }

    // The buttons follow the enabled state of their entries (called by the
    // main window after every change of the menu state).
    void ZustandAnzeigen();

protected:
    // Escape closes the assistant ("&Assistent einblenden" shows it again).
    void keyPressEvent(QKeyEvent *e) override;

private:
    std::function<QAction *(const QString &)> m_aktion;
    QMenu *m_neuMenue = nullptr;
    std::vector<Knopf> m_knoepfe;
};

} // namespace kalumo

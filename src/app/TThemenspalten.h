#pragma once
// The document entries of the menu "&Themenauswahl" as two real columns: the
// entry that starts the second column stands at its top, whatever the
// screen's height (Qt's menus break columns by height only). One widget in
// the menu draws the visible entries as menu items of the current style and
// keeps the menu's keyboard: arrows move within and between the columns and
// hand over to the menu's fixed entries above, Enter opens, the access keys
// "1" … "9" open their entry also while a fixed entry is highlighted.

#include <QWidget>

#include <vector>

class QAction;
class QMenu;
class QStyleOptionMenuItem;
class QWidgetAction;

namespace kalumo {

class TThemenspalten : public QWidget
{
    Q_OBJECT
public:
    // menue: the menu the widget stands in (its action is aktion).
    TThemenspalten(QMenu &menue, QWidget *eltern = nullptr);

    // The entries in list order; the visible ones are shown, the one whose
    // property "Spaltenumbruch" is set starts the second column.
    void EintraegeSetzen(const std::vector<QAction *> &eintraege);
    void AktionSetzen(QWidgetAction *aktion) { m_aktion = aktion; }

    // The visible entries of a column (0, 1) from the top.
    std::vector<QAction *> Spalte(int spalte) const;
    // Where an entry is drawn (widget coordinates); empty when not shown.
    QRect Ort(const QAction *a) const;
    // The highlighted entry, or nullptr.
    QAction *Markiert() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    struct Platz
    {
        QAction *Aktion = nullptr;
        int Spalte = 0, Zeile = 0;
        QRect Rechteck;
    };
    void anordnen();
    void stil(QStyleOptionMenuItem &opt, const Platz &p) const;
    int index(int spalte, int zeile) const;
    void markieren(int i);
    void oeffnen(QAction *a);
    QAction *zugriffstaste(const QString &text) const;

    QMenu &m_menue;
    QWidgetAction *m_aktion = nullptr;
    std::vector<QAction *> m_eintraege;
    std::vector<Platz> m_plaetze;
    int m_zeilen[2] = {0, 0};
    int m_markiert = -1;
    bool m_vonUnten = false;
    QSize m_groesse;
};

} // namespace kalumo

#pragma once
// A surface the program draws itself (the learning view, the exercise panel)
// for screen readers: one accessible widget whose children are its real
// child widgets and one accessible element for each ZugangsElement it
// presents, with its German name, role, state (as description and as
// checked/focused) and place on the screen. Each element reads the list
// afresh on every question, so the tree follows the surface without events.
// (The elements' interfaces stay registered as long as the program runs:
// the surfaces live as long as the main window.)

#include "learnview/Ansichtszugang.h"

#include <QAccessibleWidget>

#include <vector>

namespace kalumo {

class TZugangsflaeche : public QAccessibleWidget
{
public:
    TZugangsflaeche(QWidget *w, const QString &name);

    // The elements presented as children of their own, with rectangles in
    // the widget's pixels.
    virtual std::vector<ZugangsElement> Elemente() const = 0;
    int Widgetkinder() const;
    // The interface of the element at `nummer` of Elemente().
    QAccessibleInterface *Elementkind(int nummer) const;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text t) const override;

private:
    QString m_name;
    mutable std::vector<QAccessible::Id> m_kinder;
};

} // namespace kalumo

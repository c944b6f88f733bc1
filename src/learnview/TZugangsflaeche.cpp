/*
 * Presents a self-drawn widget to screen readers as one accessible client whose children are first
 * the widget's real child widgets and then one element for each entry of Elemente(). Elementkind
 * creates element interfaces on first use, registers them with QAccessible and keeps their ids in
 * m_kinder, so a position always answers with the same interface. An element stores only the
 * widget and its position; on every question it looks up the surface's interface again, calls
 * Elemente() and reads its own entry.
 */
#include "learnview/TZugangsflaeche.h"

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace kalumo {

namespace {

// Several kinds share a Qt role: Zuordnung and Textstelle both report as check boxes. A value that
// is not listed yields NoRole.
QAccessible::Role rolle(ZugangsRolle r)
{
    switch (r) {
    case ZugangsRolle::Karte: return QAccessible::Button;
    case ZugangsRolle::Eingabefeld: return QAccessible::EditableText;
    case ZugangsRolle::Ankreuzfeld: return QAccessible::CheckBox;
    case ZugangsRolle::Knopf: return QAccessible::Button;
    case ZugangsRolle::Zuordnung: return QAccessible::CheckBox;
    case ZugangsRolle::Ziel: return QAccessible::StaticText;
    case ZugangsRolle::Textstelle: return QAccessible::CheckBox;
    case ZugangsRolle::Ansage: return QAccessible::StatusBar;
    case ZugangsRolle::Text: return QAccessible::StaticText;
    case ZugangsRolle::Bild: return QAccessible::Graphic;
    case ZugangsRolle::Verweis: return QAccessible::Link;
    case ZugangsRolle::Feld: return QAccessible::StaticText;
    }
    return QAccessible::NoRole;
}

// The roles the focus can move to; state() marks every other role read-only.
bool waehlbar(ZugangsRolle r)
{
    switch (r) {
    case ZugangsRolle::Karte:
    case ZugangsRolle::Eingabefeld:
    case ZugangsRolle::Ankreuzfeld:
    case ZugangsRolle::Knopf:
    case ZugangsRolle::Zuordnung:
    case ZugangsRolle::Textstelle: return true;
    default: return false;
    }
}

// One element of a surface, found by its place among the surface's own
// children; it reads the surface afresh on every question.
class TElementZugang : public QAccessibleInterface
{
public:
    // The widget is held in a QPointer, so once it is gone every method sees null and gives an
    // empty or invalid answer.
    TElementZugang(QWidget *flaeche, int nummer) : m_flaeche(flaeche), m_nummer(nummer) {}

    bool isValid() const override { return m_flaeche && element().has_value(); }
    // No QObject stands behind an element; it is known only by its interface.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_flaeche ? m_flaeche->window()->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_flaeche); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        const auto e = element();
        if (!e)
            return {};
        switch (t) {
        case QAccessible::Name: return e->Name;
        case QAccessible::Description: return e->Zustand;
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        const auto e = element();
        if (!e || !m_flaeche)
            return {};
        // Element rectangles are in the widget's pixels; only the corner is mapped to global
        // screen coordinates and the size stays as given.
        return QRect(m_flaeche->mapToGlobal(e->Rechteck.topLeft()), e->Rechteck.size());
    }
    QAccessible::Role role() const override
    {
        const auto e = element();
        return e ? rolle(e->Rolle) : QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const auto e = element();
        if (!e) {
            s.invalid = true;
            return s;
        }
        s.invisible = !m_flaeche->isVisible();
        s.focusable = waehlbar(e->Rolle);
        s.focused = e->Fokus;
        // All three checkable roles are also focusable, so these elements are never read-only.
        s.checkable = e->Rolle == ZugangsRolle::Ankreuzfeld || e->Rolle == ZugangsRolle::Textstelle
                      || e->Rolle == ZugangsRolle::Zuordnung;
        s.checked = e->Angekreuzt;
        s.readOnly = !s.focusable;
        s.linked = e->Rolle == ZugangsRolle::Verweis;
        return s;
    }

private:
    std::optional<ZugangsElement> element() const
    {
        if (!m_flaeche)
            return std::nullopt;
        // The cast expects the widget's interface to be a TZugangsflaeche. The whole list is
        // copied for each question, and a position past its end gives no element.
        auto *flaeche = static_cast<TZugangsflaeche *>(QAccessible::queryAccessibleInterface(m_flaeche));
        const std::vector<ZugangsElement> elemente = flaeche ? flaeche->Elemente() : std::vector<ZugangsElement>();
        if (m_nummer < 0 || m_nummer >= int(elemente.size()))
            return std::nullopt;
        return elemente[size_t(m_nummer)];
    }

    QPointer<QWidget> m_flaeche;
    int m_nummer;
};

} // namespace

TZugangsflaeche::TZugangsflaeche(QWidget *w, const QString &name)
    : QAccessibleWidget(w, QAccessible::Client, name), m_name(name)
{
}

int TZugangsflaeche::Widgetkinder() const { return QAccessibleWidget::childCount(); }

QAccessibleInterface *TZugangsflaeche::Elementkind(int nummer) const
{
    if (nummer < 0)
        return nullptr;
    // Interfaces are registered for every position up to nummer in order, so m_kinder[i] always
    // belongs to element i; none is removed when Elemente() shrinks later.
    while (int(m_kinder.size()) <= nummer)
        m_kinder.push_back(
            QAccessible::registerAccessibleInterface(new TElementZugang(widget(), int(m_kinder.size()))));
    return QAccessible::accessibleInterface(m_kinder[size_t(nummer)]);
}

int TZugangsflaeche::childCount() const { return Widgetkinder() + int(Elemente().size()); }

QAccessibleInterface *TZugangsflaeche::child(int index) const
{
    const int w = Widgetkinder();
    // Indices below Widgetkinder() are the real child widgets and the elements follow: with 2
    // child widgets, index 5 is element 3.
    if (index < w)
        return QAccessibleWidget::child(index);
    const int nummer = index - w;
    if (nummer >= int(Elemente().size()))
        return nullptr;
    return Elementkind(nummer);
}

int TZugangsflaeche::indexOfChild(const QAccessibleInterface *kind) const
{
    // Searches the registered element interfaces first, including positions that Elemente() no
    // longer has, then the widget children.
    for (size_t i = 0; i < m_kinder.size(); ++i)
        if (QAccessible::accessibleInterface(m_kinder[i]) == kind)
            return Widgetkinder() + int(i);
    return QAccessibleWidget::indexOfChild(kind);
}

QAccessibleInterface *TZugangsflaeche::focusChild() const
{
    // The first element marked Fokus wins; only when none has it does the focus go to a child
    // widget.
    const std::vector<ZugangsElement> elemente = Elemente();
    for (size_t i = 0; i < elemente.size(); ++i)
        if (elemente[i].Fokus)
            return Elementkind(int(i));
    return QAccessibleWidget::focusChild();
}

QString TZugangsflaeche::text(QAccessible::Text t) const
{
    // Only the name is replaced by the one given to the constructor; every other text comes from
    // the widget.
    if (t == QAccessible::Name)
        return m_name;
    return QAccessibleWidget::text(t);
}

} // namespace kalumo

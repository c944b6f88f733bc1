#include "exercise/TUebungPanZugang.h"

#include "exercise/TUebungPan.h"

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace kalumo {

namespace {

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
    }
    return QAccessible::NoRole;
}

// One element of the panel, found by its place among the panel's own
// children; it reads the run afresh on every question.
class TUebElementZugang : public QAccessibleInterface
{
public:
    TUebElementZugang(TUebungPan *pan, int nummer) : m_pan(pan), m_nummer(nummer) {}

    bool isValid() const override { return m_pan && element().has_value(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_pan ? m_pan->window()->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_pan); }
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
        if (!e || !m_pan)
            return {};
        return QRect(m_pan->mapToGlobal(e->Rechteck.topLeft()), e->Rechteck.size());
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
        const bool waehlbar = e->Rolle != ZugangsRolle::Ziel && e->Rolle != ZugangsRolle::Ansage;
        s.focusable = waehlbar;
        s.focused = e->Fokus;
        s.checkable = e->Rolle == ZugangsRolle::Ankreuzfeld || e->Rolle == ZugangsRolle::Textstelle
                      || e->Rolle == ZugangsRolle::Zuordnung;
        s.checked = e->Angekreuzt;
        s.readOnly = !waehlbar;
        return s;
    }

private:
    std::optional<ZugangsElement> element() const
    {
        if (!m_pan)
            return std::nullopt;
        auto *panZugang = static_cast<TUebungPanZugang *>(QAccessible::queryAccessibleInterface(m_pan));
        const std::vector<ZugangsElement> elemente = panZugang->Elemente();
        if (m_nummer < 0 || m_nummer >= int(elemente.size()))
            return std::nullopt;
        return elemente[size_t(m_nummer)];
    }

    QPointer<TUebungPan> m_pan;
    int m_nummer;
};

QAccessibleInterface *fabrik(const QString &klasse, QObject *o)
{
    if (klasse == QLatin1String("kalumo::TUebungPan") && o && o->isWidgetType())
        if (auto *pan = qobject_cast<TUebungPan *>(o))
            return new TUebungPanZugang(pan);
    return nullptr;
}

} // namespace

void UebungPanZugangInstallieren()
{
    static bool installiert = false;
    if (!installiert) {
        QAccessible::installFactory(fabrik);
        installiert = true;
    }
}

TUebungPanZugang::TUebungPanZugang(TUebungPan *pan) : QAccessibleWidget(pan, QAccessible::Client, QStringLiteral("Übungsfläche"))
{
}

TUebungPan *TUebungPanZugang::pan() const { return static_cast<TUebungPan *>(widget()); }

std::vector<ZugangsElement> TUebungPanZugang::Elemente() const
{
    std::vector<ZugangsElement> aus;
    for (ZugangsElement &e : ZugangsElemente(pan()->Lauf()))
        if (e.Rolle != ZugangsRolle::Eingabefeld)
            aus.push_back(std::move(e));
    return aus;
}

int TUebungPanZugang::Widgetkinder() const { return QAccessibleWidget::childCount(); }

int TUebungPanZugang::childCount() const { return Widgetkinder() + int(Elemente().size()); }

QAccessibleInterface *TUebungPanZugang::child(int index) const
{
    const int w = Widgetkinder();
    if (index < w)
        return QAccessibleWidget::child(index);
    const int nummer = index - w;
    if (nummer >= int(Elemente().size()))
        return nullptr;
    while (int(m_kinder.size()) <= nummer)
        m_kinder.push_back(QAccessible::registerAccessibleInterface(
            new TUebElementZugang(pan(), int(m_kinder.size()))));
    return QAccessible::accessibleInterface(m_kinder[size_t(nummer)]);
}

int TUebungPanZugang::indexOfChild(const QAccessibleInterface *kind) const
{
    for (size_t i = 0; i < m_kinder.size(); ++i)
        if (QAccessible::accessibleInterface(m_kinder[i]) == kind)
            return Widgetkinder() + int(i);
    return QAccessibleWidget::indexOfChild(kind);
}

QAccessibleInterface *TUebungPanZugang::focusChild() const
{
    const std::vector<ZugangsElement> elemente = Elemente();
    for (size_t i = 0; i < elemente.size(); ++i)
        if (elemente[i].Fokus)
            return child(Widgetkinder() + int(i));
    return QAccessibleWidget::focusChild();
}

QString TUebungPanZugang::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return QStringLiteral("Übungsfläche");
    if (t == QAccessible::Description)
        return pan()->Lauf().Laeuft() ? pan()->Lauf().Tastenhinweis() : QString();
    return QAccessibleWidget::text(t);
}

void UebungPanZugangMelden(TUebungPan *pan, ZugangsStand &zuletzt)
{
    if (!QAccessible::isActive())
        return;
    auto *zugang = static_cast<TUebungPanZugang *>(QAccessible::queryAccessibleInterface(pan));
    if (!zugang)
        return;
    const std::vector<ZugangsElement> elemente = zugang->Elemente();
    int fokus = -1, ansage = -1;
    for (size_t i = 0; i < elemente.size(); ++i) {
        if (elemente[i].Fokus)
            fokus = int(i);
        if (elemente[i].Rolle == ZugangsRolle::Ansage)
            ansage = int(i);
    }
    if (fokus >= 0 && fokus != zuletzt.Fokus && pan->hasFocus()) {
        QAccessibleEvent e(zugang->child(zugang->Widgetkinder() + fokus), QAccessible::Focus);
        QAccessible::updateAccessibility(&e);
    }
    zuletzt.Fokus = fokus;
    const QString text = ZugangsAnsage(pan->Lauf());
    if (ansage >= 0 && text != zuletzt.Ansage && !text.isEmpty()) {
        QAccessibleEvent e(zugang->child(zugang->Widgetkinder() + ansage), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
        QAccessibleEvent alarm(zugang->child(zugang->Widgetkinder() + ansage), QAccessible::Alert);
        QAccessible::updateAccessibility(&alarm);
    }
    zuletzt.Ansage = text;
}

} // namespace kalumo

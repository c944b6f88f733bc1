/*
 * Gives the exercise panel an accessible interface and tells the accessibility bridge when focus
 * or the announcement changes. A factory is installed with Qt once; it builds a TUebungPanZugang
 * only for TUebungPan widgets. That interface lists the run's accessibility elements except the
 * input fields, and its description is the run's key hint while the run is going.
 * UebungPanZugangMelden compares the current focus element and announcement with the ZugangsStand
 * the caller keeps, and sends events only when they differ.
 */
#include "exercise/TUebungPanZugang.h"

#include "exercise/TUebungPan.h"

#include <QAccessibleInterface>

namespace kalumo {

namespace {

QAccessibleInterface *fabrik(const QString &klasse, QObject *o)
{
    // The class-name check comes first, so every other widget gets null from this factory.
    if (klasse == QLatin1String("kalumo::TUebungPan") && o && o->isWidgetType())
        if (auto *pan = qobject_cast<TUebungPan *>(o))
            return new TUebungPanZugang(pan);
    return nullptr;
}

} // namespace

void UebungPanZugangInstallieren()
{
    // Later calls do nothing, so the factory is installed only once.
    static bool installiert = false;
    if (!installiert) {
        QAccessible::installFactory(fabrik);
        installiert = true;
    }
}

TUebungPanZugang::TUebungPanZugang(TUebungPan *pan) : TZugangsflaeche(pan, QStringLiteral("Übungsfläche")) {}

TUebungPan *TUebungPanZugang::pan() const { return static_cast<TUebungPan *>(widget()); }

std::vector<ZugangsElement> TUebungPanZugang::Elemente() const
{
    std::vector<ZugangsElement> aus;
    for (ZugangsElement &e : ZugangsElemente(pan()->Lauf()))
        if (e.Rolle != ZugangsRolle::Eingabefeld)
            aus.push_back(std::move(e));
    return aus;
}

QString TUebungPanZugang::text(QAccessible::Text t) const
{
    if (t == QAccessible::Description)
        return pan()->Lauf().Laeuft() ? pan()->Lauf().Tastenhinweis() : QString();
    return TZugangsflaeche::text(t);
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
    // A focus event goes out only for a new element and only while the panel itself has keyboard
    // focus.
    if (fokus >= 0 && fokus != zuletzt.Fokus && pan->hasFocus()) {
        QAccessibleEvent e(zugang->Elementkind(fokus), QAccessible::Focus);
        QAccessible::updateAccessibility(&e);
    }
    // Stored even when it is -1, so returning to an element after no focus counts as a change.
    zuletzt.Fokus = fokus;
    const QString text = ZugangsAnsage(pan->Lauf());
    // An empty announcement is stored but never announced.
    if (ansage >= 0 && text != zuletzt.Ansage && !text.isEmpty()) {
        QAccessibleEvent e(zugang->Elementkind(ansage), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
        QAccessibleEvent alarm(zugang->Elementkind(ansage), QAccessible::Alert);
        QAccessible::updateAccessibility(&alarm);
    }
    zuletzt.Ansage = text;
}

} // namespace kalumo

#pragma once
// What a screen reader finds: the accessibility tree of a window walked
// through Qt's interfaces (queryAccessibleInterface, children, name,
// description, role, state), as the accessibility bridge walks it.

#include <QAccessible>
#include <QFile>
#include <QWidget>

#include <vector>

namespace kalumo::test {

struct Knoten
{
    QString Name, Beschreibung;
    QAccessible::Role Rolle;
    QAccessible::State Zustand;
};

inline void sammeln(QAccessibleInterface *i, std::vector<Knoten> &aus, QString *text, int tiefe = 0)
{
    if (!i || tiefe > 40)
        return;
    aus.push_back({i->text(QAccessible::Name), i->text(QAccessible::Description), i->role(), i->state()});
    if (text && (i->state().focusable || !aus.back().Name.isEmpty()) && !i->state().invisible)
        *text += QString(tiefe * 2, u' ') + QString::number(int(i->role()), 16) + u' ' + aus.back().Name
                 + (aus.back().Beschreibung.isEmpty() ? QString() : QStringLiteral(" [") + aus.back().Beschreibung + u']')
                 + (i->state().focused ? QStringLiteral(" (Fokus)") : QString())
                 + (i->state().checked ? QStringLiteral(" (angekreuzt)") : QString()) + u'\n';
    for (int k = 0; k < i->childCount(); ++k)
        sammeln(i->child(k), aus, text, tiefe + 1);
}

// The accessibility tree of a widget (the main window: all of it).
// KALUMO_ZUGANGSBAUM=FILE appends it as text (role in hex, name, [state]).
inline std::vector<Knoten> baum(QWidget &fenster, const char *wann)
{
    std::vector<Knoten> aus;
    QString text;
    const QString datei = qEnvironmentVariable("KALUMO_ZUGANGSBAUM");
    sammeln(QAccessible::queryAccessibleInterface(&fenster), aus, datei.isEmpty() ? nullptr : &text);
    if (!datei.isEmpty()) {
        QFile f(datei);
        if (f.open(QIODevice::Append))
            f.write((QStringLiteral("==== ") + fenster.window()->windowTitle() + u' ' + QString::fromUtf8(wann) + u'\n' + text).toUtf8());
    }
    return aus;
}

inline const Knoten *finde(const std::vector<Knoten> &b, const QString &name)
{
    for (const Knoten &k : b)
        if (k.Name == name)
            return &k;
    return nullptr;
}

} // namespace kalumo::test

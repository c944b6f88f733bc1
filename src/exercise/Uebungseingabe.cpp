/*
 * Turns the exercise panel's mouse, key and timer events into calls on the run `m_u` and returns
 * what each one caused as a `UebEingabeAntwort`. Every handler reads `Laeuft()` before it forwards
 * the event. `Antwort` then collects the run's pending changes and open request and detects
 * whether the run stopped during that call. Keys first go to the focused input field as typed
 * text, and only keys the field does not take reach `m_u.Taste`. `Ueberzeichnen` draws background
 * and elements over the view while the run is going.
 */
#include "exercise/Uebungseingabe.h"

#include "exercise/Uebungszeichnung.h"

#include <QPainter>

namespace kalumo {

namespace {

// An empty text, or one that holds a control character or DEL (0x7F), counts as not printable, so
// such key text is never appended to a field.
bool Druckbar(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c == QChar(0x7F))
            return false;
    return true;
}

} // namespace

// Both `...Abholen` calls run on every event, so changes and requests are consumed here and
// reported once. `LaufEnde` is true only for the change from running to stopped within this call,
// e.g. `liefVorher` true and `Laeuft()` now false.
UebEingabeAntwort UebungsEingabe::Antwort(bool verbraucht, bool liefVorher)
{
    UebEingabeAntwort a;
    a.Verbraucht = verbraucht;
    a.Neuzeichnen = m_u.AenderungenAbholen() != 0;
    a.Aktivieren = m_u.OeffnenAbholen();
    a.LaufEnde = liefVorher && !m_u.Laeuft();
    return a;
}

UebEingabeAntwort UebungsEingabe::MausDruck(QPoint p, Maustaste taste)
{
    // Read before forwarding, because the forwarded press may end the run.
    const bool lief = m_u.Laeuft();
    const bool genutzt = m_u.MausDruck(p, taste);
    return Antwort(genutzt, lief);
}

UebEingabeAntwort UebungsEingabe::MausBewegung(QPoint p, bool linksGedrueckt, bool rechtsGedrueckt)
{
    // Only the left button state reaches the run.
    Q_UNUSED(rechtsGedrueckt)
    const bool lief = m_u.Laeuft();
    const bool genutzt = m_u.MausBewegung(p, linksGedrueckt);
    return Antwort(genutzt, lief);
}

UebEingabeAntwort UebungsEingabe::MausLos(QPoint p, Maustaste taste)
{
    const bool lief = m_u.Laeuft();
    const bool genutzt = m_u.MausLos(p, taste);
    return Antwort(genutzt, lief);
}

UebEingabeAntwort UebungsEingabe::MausWeg()
{
    // Nothing is forwarded and the current state is passed as `liefVorher`, so `LaufEnde` stays
    // false. Only repaints and requests are collected.
    return Antwort(false, m_u.Laeuft());
}

// Returns false when the focus is not a visible input field, so `Taste` falls back to the run's
// own key handling.
bool UebungsEingabe::Tippen(int taste, const QString &text)
{
    const UebElement *feld = m_u.Element(m_u.Fokus());
    if (!feld || feld->Art != ElementArt::Eingabefeld || !feld->Sichtbar)
        return false;
    const int kennung = feld->Kennung;
    if (taste == Qt::Key_Backspace) {
        // While the hint shows, Backspace acts as a click on the field instead of removing a
        // character of the hint.
        if (feld->Hinweis)
            return m_u.FeldKlick(kennung);
        QString t = feld->Text;
        // `chop(1)` on an empty text leaves it empty, so Backspace in an empty field still calls
        // `FeldText` with "".
        t.chop(1);
        return m_u.FeldText(kennung, t);
    }
    if (!Druckbar(text))
        return false;
    // typing into a field that shows the "<n>" hint clears it first, as a click does
    if (feld->Hinweis)
        m_u.FeldKlick(kennung);
    // Looked up again after `FeldKlick`, which may have changed the field's text; appending to
    // `feld->Text` could keep the cleared hint.
    const UebElement *jetzt = m_u.Element(kennung);
    return jetzt && m_u.FeldText(kennung, jetzt->Text + text);
}

UebEingabeAntwort UebungsEingabe::Taste(int taste, int zusatz, const QString &text)
{
    const bool lief = m_u.Laeuft();
    bool genutzt = false;
    // Ctrl, Alt or Meta make a command, and Tab, Return, Enter and Escape steer; neither kind is
    // typed into a field. For example, Ctrl+A goes straight to `m_u.Taste`.
    const bool befehl = zusatz & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool steuer = taste == Qt::Key_Tab || taste == Qt::Key_Backtab || taste == Qt::Key_Return
                        || taste == Qt::Key_Enter || taste == Qt::Key_Escape;
    if (!befehl && !steuer)
        genutzt = Tippen(taste, text);
    // Only a key no field took is offered to the run.
    if (!genutzt)
        genutzt = m_u.Taste(taste, zusatz);
    return Antwort(genutzt, lief);
}

UebEingabeAntwort UebungsEingabe::Takt()
{
    const bool lief = m_u.Laeuft();
    m_u.Tick();
    return Antwort(false, lief);
}

void UebungsEingabe::Ueberzeichnen(QPainter &p) const
{
    // `zeichAnsicht` is not among the parts, so the empty `QImage` is never drawn; nothing is
    // drawn once the run has stopped.
    if (m_u.Laeuft())
        UebungZeichnen(p, m_u, m_u.Dok(), QImage(), zeichHintergrund | zeichElemente);
}

} // namespace kalumo

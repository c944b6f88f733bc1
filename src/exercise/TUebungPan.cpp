/*
 * Widget on which an exercise run is drawn and played. It makes itself the run's Oberflaeche and
 * answers the run's calls: redraws, pauses, glides of an element, and the clock. Mouse and key
 * input goes to its own handler m_eingabe, or, after WeiterleitungSetzen, to an external
 * Eingabemaschine whose reactions go to a callback. Three timers drive the clock tick, the end of
 * a pause and the frames of a glide. The run's input fields are real QLineEdits, keyed by element
 * id in m_felder, which FelderAbgleichen brings in line with the run's elements after each
 * relevant change. Keys pass between the panel, the fields and the run through keyPressEvent and
 * eventFilter.
 */
#include "exercise/TUebungPan.h"

#include "exercise/TUebStatusPan.h"
#include "exercise/Uebungszeichnung.h"
#include "learnview/Lernansicht.h"

#include "learnview/Zeichenhilfen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <set>

namespace kalumo {

namespace {

// The glide is drawn at the screen's pace; its path has one point per millisecond.
constexpr int kGleitBildMs = 15;

// Any button other than right or middle, extra buttons included, counts as the left button.
Maustaste Taste(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton: return Maustaste::Rechts;
    case Qt::MiddleButton: return Maustaste::Mitte;
    default: return Maustaste::Links;
    }
}

// Fadenkreuz and Kreuz both give the cross cursor, and any other shape gives the arrow.
Qt::CursorShape Zeiger(Zeigerform z)
{
    switch (z) {
    case Zeigerform::Handpunkt: return Qt::PointingHandCursor;
    case Zeigerform::Hand: return Qt::OpenHandCursor;   // the drag pointer over cards
    case Zeigerform::Text: return Qt::IBeamCursor;
    case Zeigerform::Fadenkreuz:
    case Zeigerform::Kreuz: return Qt::CrossCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

TUebungPan::TUebungPan(Uebung &uebung, Lernansicht &ansicht, QWidget *parent)
    : QWidget(parent), m_uebung(uebung), m_ansicht(ansicht), m_eingabe(uebung)
{
    setObjectName(QStringLiteral("UebungPan"));
    UebungPanZugangInstallieren();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The previous surface is kept and put back by the destructor, but only if this panel is still
    // the surface. A surface installed later is therefore not overwritten.
    m_vorher = m_uebung.Dienste.Oberflaeche;
    m_uebung.Dienste.Oberflaeche = this;

    m_takt.setInterval(kTaktMs);
    connect(&m_takt, &QTimer::timeout, this, [this] {
        // each tick stops the timer, moves the clock and starts it again
        m_takt.stop();
        Beantworten(m_eingabe.Takt());
        // The timer restarts only while the run goes on and EndeGrund is still endeLaeuft, so a
        // tick that ends the run also ends the clock.
        if (m_uebung.Laeuft() && m_uebung.Daten().EndeGrund == endeLaeuft)
            m_takt.start();
    });
    // Single shot: one timeout per pause. Pausieren restarts it with the new length.
    m_pause.setSingleShot(true);
    connect(&m_pause, &QTimer::timeout, this, &TUebungPan::PauseVorbei);
    m_gleitTakt.setInterval(kGleitBildMs);
    connect(&m_gleitTakt, &QTimer::timeout, this, &TUebungPan::Gleitschritt);
}

TUebungPan::~TUebungPan()
{
    if (m_uebung.Dienste.Oberflaeche == this)
        m_uebung.Dienste.Oberflaeche = m_vorher;
}

// While a machine is set, the own clock stays stopped, here and in ZeitgeberSetzen, and every
// reaction is also passed to antwort.
void TUebungPan::WeiterleitungSetzen(std::function<Eingabemaschine &()> maschine,
                                     std::function<void(const Eingabereaktion &)> antwort)
{
    m_maschine = std::move(maschine);
    m_antwort = std::move(antwort);
    if (m_maschine)
        m_takt.stop();
}

void TUebungPan::StatusSetzen(TUebStatusPan *status)
{
    m_status = status;
    // The status panel is filled at once when the run is already going, rather than waiting for
    // the next status change.
    if (m_status && m_uebung.Laeuft())
        m_status->Anzeigen(m_uebung.Status());
}

// ------------------------------------------------------- the run's surface

void TUebungPan::UebungsmodusBetreten()
{
    if (m_haupt)
        m_haupt->UebungsmodusBetreten();
    m_uebung.PanelGroesseSetzen(size());
    setFocus();
    update();
}

void TUebungPan::LernansichtAktivieren()
{
    // All three timers stop and the glide is dropped, so no tick, pause end or glide frame reaches
    // the run after this.
    m_takt.stop();
    m_pause.stop();
    m_gleitTakt.stop();
    m_gleitElement = -1;
    FelderAbgleichen();
    if (m_haupt)
        m_haupt->LernansichtAktivieren();
    update();
}

void TUebungPan::IndividualKnopf(bool gedrueckt)
{
    if (m_haupt)
        m_haupt->IndividualKnopf(gedrueckt);
}

void TUebungPan::ZeitgeberSetzen(bool an)
{
    if (an && !m_maschine)
        m_takt.start();
    else
        m_takt.stop();
}

// The status panel is refreshed only for status or clock bits, and the fields only for element or
// selection bits. Screen readers get a report for every change except a pure clock change: aendUhr
// alone repaints and refreshes the status panel, while aendUhr combined with another bit also
// reports.
void TUebungPan::Aktualisieren(unsigned aenderung)
{
    if (m_status && (aenderung & (aendStatus | aendUhr)) && m_uebung.Laeuft())
        m_status->Anzeigen(m_uebung.Status());
    if (aenderung & (aendElemente | aendAuswahl))
        FelderAbgleichen();
    update();
    if (aenderung != aendUhr)
        UebungPanZugangMelden(this, m_zugang);
}

bool TUebungPan::Pausieren(int ms)
{
    // A negative length becomes 0. The fields are resynced so their read-only state follows the
    // pause. The result is always true.
    m_pause.start(std::max(0, ms));
    FelderAbgleichen();
    update();
    return true;
}

bool TUebungPan::Gleiten(int element, const std::vector<QPoint> &bahn)
{
    // An empty path is refused with false. Otherwise the glide starts at the path's first point
    // and Gleitschritt moves it from there.
    if (bahn.empty())
        return false;
    m_gleitElement = element;
    m_bahn = bahn;
    m_gleitOrt = bahn.front();
    m_gleitUhr.start();
    m_gleitTakt.start();
    update();
    return true;
}

void TUebungPan::ObjektOeffnen(int objekt)
{
    if (m_haupt)
        m_haupt->ObjektOeffnen(objekt);
}

void TUebungPan::InfofensterSchliessen()
{
    if (m_haupt)
        m_haupt->InfofensterSchliessen();
}

// Also reached when a glide ends, so the run hears the same message after a pause and after a
// glide.
void TUebungPan::PauseVorbei()
{
    m_uebung.PauseBeendet();
    FelderAbgleichen();
    update();
    UebungPanZugangMelden(this, m_zugang);
}

// ----------------------------------------------------------- input fields

QLineEdit *TUebungPan::Feld(int kennung) const
{
    // Returns null for an id that has no line edit.
    const auto it = m_felder.find(kennung);
    return it == m_felder.end() ? nullptr : it->second;
}

QLineEdit *TUebungPan::FokusFeld() const
{
    // Null when the run's focus element is not an input field or its line edit does not exist yet.
    const UebElement *e = m_uebung.Element(m_uebung.Fokus());
    return e && e->Art == ElementArt::Eingabefeld ? Feld(e->Kennung) : nullptr;
}

void TUebungPan::FelderAbgleichen()
{
    // This guard makes nested calls return at once. Such calls arrive when a focus change made
    // here reaches the run through eventFilter and comes back as an update.
    if (m_gleicheAb)
        return;
    m_gleicheAb = true;
    std::map<int, ZugangsElement> zugang;   // the fields' names and states for screen readers
    for (ZugangsElement &z : ZugangsElemente(m_uebung))
        if (z.Rolle == ZugangsRolle::Eingabefeld)
            zugang[z.Kennung] = std::move(z);
    // Fields are editable only while the run is going and is not ended, paused or waiting.
    const bool bereit = m_uebung.Laeuft() && !m_uebung.Beendet() && !m_uebung.Pausiert() && !Wartet();
    std::set<int> gezeigt;
    if (m_uebung.Laeuft()) {
        for (const UebElement &e : m_uebung.Elemente()) {
            if (e.Art != ElementArt::Eingabefeld || !e.Sichtbar)
                continue;
            gezeigt.insert(e.Kennung);
            QLineEdit *f = Feld(e.Kennung);
            // Each field is created once per element id and reused on later passes.
            if (!f) {
                f = new QLineEdit(this);
                f->setObjectName(e.Name());
                f->setMaxLength(kFeldMaxLaenge);
                f->installEventFilter(this);
                const int kennung = e.Kennung;
                // The run decides whether to accept the typed text.
                connect(f, &QLineEdit::textEdited, this, [this, kennung](const QString &text) {
                    // a text the run does not take (during a pause) goes back to the run's
                    if (!m_uebung.FeldText(kennung, text))
                        FelderAbgleichen();
                    update();
                });
                m_felder[kennung] = f;
            }
            // Each pass copies geometry, font, colours, text and accessible texts from the
            // element. The inequality checks skip work when nothing changed; setText, for
            // instance, would reset the cursor position.
            f->setGeometry(e.Rechteck);
            // The font height is at least 1.
            const QFont schrift = Schrift(QStringLiteral("Arial"), std::max(1, e.Schrifthoehe));
            if (f->font() != schrift)
                f->setFont(schrift);
            // the face tells the outcome after the judging: green right, red wrong
            const QString stil = QStringLiteral("QLineEdit { background-color: %1; color: %2; border: 1px solid %3;"
                                                " padding: 0px; margin: 0px; }")
                                     .arg(e.Flaeche.name(), e.Textfarbe.name(), QColor(122, 122, 122).name());
            if (f->styleSheet() != stil)
                f->setStyleSheet(stil);
            if (f->text() != e.Text)
                f->setText(e.Text);
            f->setReadOnly(!bereit);
            // operator[] adds an empty entry for a field the accessibility list lacks, so the
            // field's name and state are then empty.
            f->setAccessibleName(zugang[e.Kennung].Name);
            f->setAccessibleDescription(zugang[e.Kennung].Zustand);
            f->show();
        }
    }
    // Fields not shown in this pass are removed. deleteLater is used because the field may be in
    // the middle of its own event. A field that had the focus hands it to the panel.
    for (auto it = m_felder.begin(); it != m_felder.end();) {
        if (gezeigt.count(it->first)) {
            ++it;
            continue;
        }
        QLineEdit *f = it->second;
        const bool fokus = f->hasFocus();
        f->removeEventFilter(this);
        f->hide();
        f->deleteLater();
        it = m_felder.erase(it);
        if (fokus)
            setFocus();
    }
    // the keyboard focus follows the run's: into its field, or back to the panel
    QWidget *jetzt = QApplication::focusWidget();
    // hier is true when the focus is nowhere or inside the panel. Only then does a field take the
    // focus, so focus held by another window is not taken. Without a target field, focus inside a
    // child field goes back to the panel.
    const bool hier = !jetzt || jetzt == this || isAncestorOf(jetzt);
    if (QLineEdit *ziel = FokusFeld()) {
        if (hier && jetzt != ziel)
            ziel->setFocus(Qt::OtherFocusReason);
    } else if (jetzt && jetzt != this && isAncestorOf(jetzt)) {
        setFocus(Qt::OtherFocusReason);
    }
    m_gleicheAb = false;
}

bool TUebungPan::Steuertaste(const QKeyEvent &e)
{
    // These keys belong to the run and never to a line edit.
    switch (e.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    default: return false;
    }
}

bool TUebungPan::eventFilter(QObject *o, QEvent *e)
{
    int kennung = -1;
    // The lookup scans every field. Events of objects that are not fields pass through unchanged.
    for (const auto &[k, f] : m_felder)
        if (f == o)
            kennung = k;
    if (kennung < 0)
        return QWidget::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
        // the run learns which field the pupil is in (a "<n>" hint goes)
        if (m_uebung.Fokus() != kennung || m_uebung.Element(kennung)->Hinweis) {
            m_uebung.FeldKlick(kennung);
            update();
        }
        break;
    case QEvent::KeyPress: {
        auto *taste = static_cast<QKeyEvent *>(e);
        // A control key in a field goes to the run, and returning true keeps it from the line
        // edit.
        if (Steuertaste(*taste)) {
            TasteAnDenLauf(taste);
            return true;
        }
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(o, e);
}

void TUebungPan::Gleitschritt()
{
    // step i belongs to millisecond i of the glide
    const qint64 i = m_gleitUhr.elapsed();
    // For example, with a 300-point path the element is at point 150 after 150 ms, and the glide
    // ends at 299 ms or later. Frames come every 15 ms, so most points are never shown. Ending the
    // glide calls PauseVorbei to tell the run.
    if (i >= qint64(m_bahn.size()) - 1) {
        m_gleitTakt.stop();
        m_gleitElement = -1;
        m_bahn.clear();
        PauseVorbei();
        return;
    }
    m_gleitOrt = m_bahn[size_t(i)];
    update();
}

// ------------------------------------------------------------- painting

void TUebungPan::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The panel is marked opaque, so it paints its own white background on every event.
    p.fillRect(rect(), Qt::white);
    if (!m_uebung.Laeuft())
        return;
    UebungZeichnen(p, m_uebung, m_uebung.Dok(), m_ansicht.ViewBitmap, zeichAlles, m_gleitElement);
    // While a glide runs, UebungZeichnen receives m_gleitElement, and the element is drawn again
    // as a copy moved to m_gleitOrt.
    if (const UebElement *e = m_uebung.Element(m_gleitElement)) {
        UebElement bild = *e;
        bild.Rechteck.moveTopLeft(m_gleitOrt);
        ElementZeichnen(p, bild, m_uebung.Dok(), false, QRect(), m_uebung.Optionen.GrosseSchrift);
    }
}

void TUebungPan::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Keeps the run's idea of the panel size current while it runs.
    if (m_uebung.Laeuft())
        m_uebung.PanelGroesseSetzen(size());
}

// ---------------------------------------------------------------- input

void TUebungPan::Beantworten(const UebEingabeAntwort &a)
{
    // an info point to open was handed on through ObjektOeffnen already
    if (a.Neuzeichnen)
        update();
}

void TUebungPan::Beantworten(const Eingabereaktion &r)
{
    if (r.Neuzeichnen)
        update();
    // The external callback is called after the repaint request, and only when one is set.
    if (m_antwort)
        m_antwort(r);
}

void TUebungPan::Zeigerwahl(QPoint p)
{
    // The cursor shape comes from whichever handler currently receives the input.
    setCursor(Zeiger(m_maschine ? m_maschine().ZeigerFuer(p) : m_eingabe.ZeigerFuer(p)));
}

void TUebungPan::mousePressEvent(QMouseEvent *e)
{
    // Focus comes first so that keys after a click reach the panel.
    setFocus();
    const QPoint p = e->position().toPoint();
    if (m_maschine)
        Beantworten(m_maschine().MausDruck(p, Taste(e->button())));
    else
        Beantworten(m_eingabe.MausDruck(p, Taste(e->button())));
}

void TUebungPan::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    const bool links = e->buttons() & Qt::LeftButton;
    const bool rechts = e->buttons() & Qt::RightButton;
    if (m_maschine)
        Beantworten(m_maschine().MausBewegung(p, links, rechts));
    else
        Beantworten(m_eingabe.MausBewegung(p, links, rechts));
    Zeigerwahl(p);
}

void TUebungPan::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    if (m_maschine)
        Beantworten(m_maschine().MausLos(p, Taste(e->button())));
    else
        Beantworten(m_eingabe.MausLos(p, Taste(e->button())));
    Zeigerwahl(p);
}

void TUebungPan::leaveEvent(QEvent *e)
{
    QWidget::leaveEvent(e);
    if (m_maschine)
        Beantworten(m_maschine().MausWeg());
    else
        Beantworten(m_eingabe.MausWeg());
}

void TUebungPan::keyPressEvent(QKeyEvent *e)
{
    // while the run's focus is in an input field its line edit takes the
    // keys (also those sent to the panel); what it does not use comes back
    // here through the parent chain and goes to the run
    if (!m_leiteWeiter && !Steuertaste(*e)) {
        if (QLineEdit *f = FokusFeld()) {
            // While this flag is set, the forwarded key comes back here through the parent chain
            // and goes to the run instead of being forwarded again.
            m_leiteWeiter = true;
            QCoreApplication::sendEvent(f, e);
            m_leiteWeiter = false;
            // the forwarded event has gone its whole way already
            e->accept();
            return;
        }
    }
    TasteAnDenLauf(e);
}

void TUebungPan::TasteAnDenLauf(QKeyEvent *e)
{
    bool verbraucht = false;
    if (m_maschine) {
        const Eingabereaktion r = m_maschine().Taste(e->key(), int(e->modifiers()), e->text());
        verbraucht = r.Verbraucht;
        Beantworten(r);
    } else {
        const UebEingabeAntwort a = m_eingabe.Taste(e->key(), int(e->modifiers()), e->text());
        verbraucht = a.Verbraucht;
        Beantworten(a);
    }
    // A key the run did not consume gets QWidget's default handling.
    if (!verbraucht)
        QWidget::keyPressEvent(e);
}

bool TUebungPan::focusNextPrevChild(bool next)
{
    // Tab belongs to the run while it lasts
    return !m_uebung.Laeuft() && QWidget::focusNextPrevChild(next);
}

} // namespace kalumo

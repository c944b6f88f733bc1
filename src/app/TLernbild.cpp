/*
 * Every mouse position is turned into ViewBitmap pixels with ZuAnsicht before it reaches the
 * session's current input engine, and every engine step goes through Sicher, which hands the
 * resulting Eingabereaktion to Reagieren; Reagieren alone repaints, opens the text field and emits
 * the signals. The text field and the area panel are child widgets placed at bitmap coordinates
 * plus Bildversatz, so they are moved again whenever the selection, the text or the view changes.
 * The screen-reader factory is registered once per process, on the first construction.
 */
#include "app/TLernbild.h"

#include "app/Mauszeiger.h"
#include "app/TAbdeckblatt.h"
#include "learnview/TZugangsflaeche.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace kalumo {

namespace {

// The cursor takes the drawn image's hotspot, so the click point matches the tip drawn in the
// picture.
QCursor Zeiger(MauszeigerArt art)
{
    const MauszeigerBild b = MauszeigerZeichnen(art);
    return QCursor(QPixmap::fromImage(b.Bild), b.Hotspot.x(), b.Hotspot.y());
}

// Any button other than right or middle, including back, forward or no button, counts as left.
Maustaste Taste(Qt::MouseButton knopf)
{
    switch (knopf) {
    case Qt::RightButton: return Maustaste::Rechts;
    case Qt::MiddleButton: return Maustaste::Mitte;
    default: return Maustaste::Links;
    }
}

// The learning view for screen readers: "Lernansicht" with one element for
// each text, picture, info point, link and query field the page shows.
class TLernbildZugang : public TZugangsflaeche
{
public:
    explicit TLernbildZugang(TLernbild *bild) : TZugangsflaeche(bild, QStringLiteral("Lernansicht")) {}
    // AnsichtsElemente gives rectangles in bitmap pixels; shifting each by Bildversatz gives
    // widget coordinates, where the picture is actually painted.
    std::vector<ZugangsElement> Elemente() const override
    {
        auto *bild = static_cast<TLernbild *>(widget());
        std::vector<ZugangsElement> aus = AnsichtsElemente(bild->Ansicht());
        for (ZugangsElement &e : aus)
            e.Rechteck.translate(bild->Bildversatz());
        return aus;
    }
};

// Qt asks the factory for each accessible object by class name; anything that is not a TLernbild
// gets nullptr, so Qt falls back to its own interface.
QAccessibleInterface *zugangsfabrik(const QString &klasse, QObject *o)
{
    if (klasse == QLatin1String("kalumo::TLernbild") && o && o->isWidgetType())
        if (auto *bild = qobject_cast<TLernbild *>(o))
            return new TLernbildZugang(bild);
    return nullptr;
}

} // namespace

TLernbild::TLernbild(Sitzung &sitzung, QWidget *parent)
    : QWidget(parent)
    , m_sitzung(sitzung)
{
    setObjectName(QStringLiteral("LernKartPicImg"));
    // The function-local static makes installFactory run only for the first TLernbild; the comma
    // operator only gives the static a value.
    static const bool fabrik = (QAccessible::installFactory(zugangsfabrik), true);
    Q_UNUSED(fabrik);
    setMouseTracking(true);
    setMinimumSize(320, 240);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setFocusPolicy(Qt::ClickFocus);

    // The array is indexed by Zeigerform; ten entries are set here, Fadenkreuz reusing the
    // standard pointer.
    m_zeiger[size_t(Zeigerform::Standard)] = Zeiger(MauszeigerArt::Ziehen);
    m_zeiger[size_t(Zeigerform::Handpunkt)] = QCursor(Qt::PointingHandCursor);
    m_zeiger[size_t(Zeigerform::Hand)] = Zeiger(MauszeigerArt::Hand);
    m_zeiger[size_t(Zeigerform::Stift)] = Zeiger(MauszeigerArt::Stift);
    m_zeiger[size_t(Zeigerform::Marker)] = Zeiger(MauszeigerArt::Marker);
    m_zeiger[size_t(Zeigerform::Radierer)] = Zeiger(MauszeigerArt::Radierer);
    m_zeiger[size_t(Zeigerform::Stempel)] = Zeiger(MauszeigerArt::Stempel);
    m_zeiger[size_t(Zeigerform::Kreuz)] = Zeiger(MauszeigerArt::Kreuz);
    m_zeiger[size_t(Zeigerform::Text)] = Zeiger(MauszeigerArt::Text);
    m_zeiger[size_t(Zeigerform::Fadenkreuz)] = m_zeiger[size_t(Zeigerform::Standard)];
    setCursor(m_zeiger[size_t(Zeigerform::Standard)]);

    m_textfeld = new QLineEdit(this);
    m_textfeld->setObjectName(QStringLiteral("TexteingabeEdit"));
    m_textfeld->setToolTip(QStringLiteral("Text übernehmen mit Enter, abbrechen mit ESC"));
    m_textfeld->setFrame(false);
    m_textfeld->hide();
    // The filter lets eventFilter take Enter and Escape before the line edit sees them.
    m_textfeld->installEventFilter(this);
    // Each keystroke resizes the field, since its rectangle depends on the text.
    connect(m_textfeld, &QLineEdit::textChanged, this, [this] { TextfeldAnpassen(); });

    m_bereichInfo = new QLabel(this);
    m_bereichInfo->setObjectName(QStringLiteral("BereichInfoPan"));
    m_bereichInfo->setAutoFillBackground(true);
    m_bereichInfo->setCursor(Qt::SizeAllCursor);
    m_bereichInfo->hide();
    m_bereichInfo->installEventFilter(this);

    m_abdeckblatt = new TAbdeckblatt(this);
}

TLernbild::~TLernbild() = default;

QPoint TLernbild::Bildversatz() const
{
    const QSize b = m_sitzung.Ansicht().ViewBitmap.size();
    // Half the free space, clamped at 0: a widget 800 wide with a bitmap 600 wide gives x 100; a
    // bitmap wider than the widget stays at 0 and is cut off on the right and bottom.
    return QPoint(std::max(0, (width() - b.width()) / 2), std::max(0, (height() - b.height()) / 2));
}

bool TLernbild::WerkzeugSetzen(int werkzeug)
{
    // A refused tool leaves the field, the panel and the pointer untouched.
    if (!Logik().WerkzeugSetzen(werkzeug))
        return false;
    // Leaving the text tool drops an open field without taking its text.
    if (werkzeug != wzText)
        TextfeldSchliessen(false);
    BereichAnzeigen();
    // m_maus is the last position in bitmap pixels, (-1, -1) before any movement.
    ZeigerAnpassen(m_maus);
    update();
    emit WerkzeugGeaendert(Logik().Werkzeug());
    return true;
}

void TLernbild::Aktualisieren()
{
    BereichAnzeigen();
    update();
}

void TLernbild::EingabeGewechselt()
{
    // The field belongs to the learning view's interaction, so it closes without commit; the
    // pointer is then asked of the new engine.
    TextfeldSchliessen(false);
    Aktualisieren();
    ZeigerAnpassen(m_maus);
}

void TLernbild::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QImage &bild = m_sitzung.Ansicht().ViewBitmap;
    const QPoint o = Bildversatz();
    if (!bild.isNull())
        p.drawImage(o, bild);
    // After the translation the engine's overlay draws in bitmap pixels, the same coordinates its
    // mouse events carry.
    p.translate(o);
    m_sitzung.Eingabe().Ueberzeichnen(p);
}

void TLernbild::Reagieren(const Eingabereaktion &r)
{
    // Each flag is handled on its own; one reaction may repaint, open the field and end the run
    // together.
    if (r.Neuzeichnen) {
        BereichAnzeigen();
        update();
        emit AnsichtGeaendert();
    }
    if (r.TextfeldOeffnen)
        TextfeldOeffnen(r.Textposition);
    if (r.Aktivieren >= 0)
        emit ObjektAktivieren(r.Aktivieren);
    if (r.LaufEnde)
        emit LaufBeendet();
}

void TLernbild::Sicher(const std::function<Eingabereaktion()> &schritt)
{
    // an error while drawing (a picture too large for memory, say) is
    // reported; the view stays as it is and keeps working
    Eingabereaktion r;
    try {
        r = schritt();
    } catch (const std::exception &fehler) {
        // Forcing a repaint puts the view back in its last drawn state. Only std::exception is
        // caught; anything else still propagates.
        r.Neuzeichnen = true;
        m_sitzung.Meldung().Information(QStringLiteral("Fehler aufgetreten (%1)").arg(QString::fromLocal8Bit(fehler.what())));
    }
    Reagieren(r);
}

void TLernbild::ZeigerAnpassen(QPoint ansichtspunkt)
{
    setCursor(m_zeiger[size_t(m_sitzung.Eingabe().ZeigerFuer(ansichtspunkt))]);
}

void TLernbild::mousePressEvent(QMouseEvent *e)
{
    emit MausGedrueckt();
    // Kept in widget coordinates, as the release compares against the widget position.
    if (e->button() == Qt::RightButton)
        m_rechtsDruck = e->position().toPoint();
    if (m_textfeld->isVisible() && e->button() == Qt::LeftButton && Logik().Werkzeug() == wzText)
        TextfeldSchliessen(false); // a new click places a new field
    const QPoint p = ZuAnsicht(e->position().toPoint());
    // The lambda captures by reference, which holds because Sicher calls it at once.
    Sicher([&] { return m_sitzung.Eingabe().MausDruck(p, Taste(e->button())); });
    ZeigerAnpassen(p);
}

void TLernbild::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint p = ZuAnsicht(e->position().toPoint());
    m_maus = p;
    Sicher([&] { return m_sitzung.Eingabe().MausBewegung(p, e->buttons() & Qt::LeftButton, e->buttons() & Qt::RightButton); });
    ZeigerAnpassen(p);
}

void TLernbild::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint p = ZuAnsicht(e->position().toPoint());
    Sicher([&] { return m_sitzung.Eingabe().MausLos(p, Taste(e->button())); });
    ZeigerAnpassen(p);
    // the right button pans when it moves; held still it asks for the menu
    if (e->button() == Qt::RightButton
        && (e->position().toPoint() - m_rechtsDruck).manhattanLength() < QApplication::startDragDistance())
        emit Kontextklick(e->globalPosition().toPoint());
}

void TLernbild::leaveEvent(QEvent *)
{
    // The widget repaints even when the engine's reaction asks for nothing.
    Reagieren(m_sitzung.Eingabe().MausWeg());
    update();
}

void TLernbild::keyPressEvent(QKeyEvent *e)
{
    const Eingabereaktion r = m_sitzung.Eingabe().Taste(e->key(), int(e->modifiers()), e->text());
    Reagieren(r);
    // QWidget's handler ignores the event, so unused keys travel on to the parent widgets.
    if (!r.Verbraucht)
        QWidget::keyPressEvent(e);
}

void TLernbild::resizeEvent(QResizeEvent *)
{
    // Once the sheet has been touched it keeps its own geometry; only an untouched, visible sheet
    // follows the widget's size.
    if (m_abdeckblatt->isVisible() && !m_abdeckblatt->Beruehrt())
        m_abdeckblatt->setGeometry(rect());
    emit GroesseGeaendert(size());
}

// ---- text tool ----

void TLernbild::TextfeldOeffnen(QPoint klick)
{
    // The click stays in bitmap pixels; TextfeldAnpassen converts it each time.
    m_textKlick = klick;
    m_textfeld->clear();
    m_textfeld->setFont(Logik().TextfeldSchrift());
    QPalette farben = m_textfeld->palette();
    farben.setColor(QPalette::Text, Logik().Zeichenfarbe());
    m_textfeld->setPalette(farben);
    TextfeldAnpassen();
    m_textfeld->show();
    // Raised because the cover sheet, made later, would otherwise lie above it.
    m_textfeld->raise();
    m_textfeld->setFocus();
}

void TLernbild::TextfeldSchriftAnwenden()
{
    if (!m_textfeld->isVisible())
        return;
    m_textfeld->setFont(Logik().TextfeldSchrift());
    QPalette farben = m_textfeld->palette();
    farben.setColor(QPalette::Text, Logik().Zeichenfarbe());
    m_textfeld->setPalette(farben);
    TextfeldAnpassen();
}

void TLernbild::TextfeldAnpassen()
{
    // The interaction sizes the field from the click and the current text; only the offset is
    // added here.
    const QRect r = Logik().TextfeldRechteck(m_textKlick, m_textfeld->text());
    m_textfeld->setGeometry(r.translated(Bildversatz()));
}

void TLernbild::TextfeldSchliessen(bool uebernehmen)
{
    // A closed field makes this a no-op, so callers can close it without checking.
    if (!m_textfeld->isVisible())
        return;
    if (uebernehmen) {
        // the text stands where the field stands, without the field's inner margin
        const QRect r = m_textfeld->geometry().translated(-Bildversatz());
        const QMargins rand = m_textfeld->textMargins();
        Logik().TextUebernehmen(r.topLeft() + QPoint(rand.left() + 2, rand.top()), m_textfeld->text());
        emit AnsichtGeaendert();
    }
    m_textfeld->clear();
    m_textfeld->hide();
    update();
}

// ---- area selection ----

void TLernbild::BereichAnzeigen()
{
    if (!Logik().BereichVorhanden()) {
        m_bereichInfo->hide();
        return;
    }
    m_bereichInfo->setText(Logik().BereichInfo());
    m_bereichInfo->adjustSize();
    const QRect b = Logik().Bereich().translated(Bildversatz());
    // The panel sits 2 pixels above the selection; with no room above, e.g. top 10 and height 20
    // giving -12, it is clamped to 0 and overlaps the selection.
    m_bereichInfo->move(b.left(), std::max(0, b.top() - m_bereichInfo->height() - 2));
    m_bereichInfo->show();
    m_bereichInfo->raise();
}

// ---- cover sheet ----

void TLernbild::AbdeckblattKnopf()
{
    // The same test as in resizeEvent: a hidden or touched sheet is shown again, an untouched
    // visible one hidden.
    if (m_abdeckblatt->isVisible() && !m_abdeckblatt->Beruehrt())
        AbdeckblattAusblenden();
    else
        AbdeckblattEinblenden();
}

void TLernbild::AbdeckblattEinblenden()
{
    m_abdeckblatt->Einblenden();
}

void TLernbild::AbdeckblattAusblenden()
{
    m_abdeckblatt->hide();
}

bool TLernbild::eventFilter(QObject *objekt, QEvent *e)
{
    // Only Return, Enter and Escape are consumed; every other key reaches the line edit.
    if (objekt == m_textfeld && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent *>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            TextfeldSchliessen(true);
            return true;
        }
        if (taste == Qt::Key_Escape) {
            TextfeldSchliessen(false);
            return true;
        }
    }
    if (objekt == m_bereichInfo) {
        // dragging the info panel moves the whole selection
        auto *maus = static_cast<QMouseEvent *>(e);
        if (e->type() == QEvent::MouseButtonPress && maus->button() == Qt::LeftButton) {
            m_infoZiehen = maus->globalPosition().toPoint();
            return true;
        }
        // x >= 0 marks a drag begun on the panel; screen positions are used because the panel
        // itself moves under the mouse, and the screen delta is passed on unscaled as the shift.
        if (e->type() == QEvent::MouseMove && m_infoZiehen.x() >= 0 && (maus->buttons() & Qt::LeftButton)) {
            const QPoint jetzt = maus->globalPosition().toPoint();
            Logik().BereichVerschieben(jetzt - m_infoZiehen);
            m_infoZiehen = jetzt;
            BereichAnzeigen();
            update();
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            // Any button's release ends the drag and is consumed.
            m_infoZiehen = QPoint(-1, -1);
            return true;
        }
    }
    return QWidget::eventFilter(objekt, e);
}

} // namespace kalumo

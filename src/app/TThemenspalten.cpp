/*
 * Lays out the document entries of a menu in two columns inside one widget that stands in the
 * menu. It reserves its own size, paints the entries with the current style's menu items and takes
 * over mouse and keyboard inside that area. anordnen turns the visible entries into Platz records
 * (action, column, row, rectangle) and must run after every change to the entries. The menu's
 * hovered signal and an event filter on the menu hand the keyboard between the menu's own entries
 * and the columns: m_markiert is the highlighted Platz index (or -1), and m_vonUnten records
 * whether the last key came from below or above. Opening an entry closes the whole menu chain
 * first and then triggers the entry's action.
 */
#include "app/TThemenspalten.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QWidgetAction>

#include <algorithm>

namespace kalumo {

namespace {

// What a menu's frame and margins take from the screen's height, at most.
constexpr int kMenueRand = 8;

// The access key of a caption ("&1:  Titel": "1"), or empty.
QString Zugriffstaste(const QString &text)
{
    // Stops one short of the end: a trailing '&' has no key after it. Example: "&1:  Titel"
    // returns "1", "A&&B" returns empty.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        // "&&" is an escaped literal ampersand, so both characters are skipped.
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text.mid(i + 1, 1).toLower();
    }
    return {};
}

} // namespace

TThemenspalten::TThemenspalten(QMenu &menue, QWidget *eltern) : QWidget(eltern), m_menue(menue)
{
    setObjectName(QStringLiteral("ThemenSpalten"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // the access keys of the documents also while a fixed entry is highlighted
    m_menue.installEventFilter(this);
    // the menu's keyboard moves onto the columns or away from them
    connect(&m_menue, &QMenu::hovered, this, [this](QAction *a) {
        // Any other menu entry took the highlight, so the column highlight is dropped and the
        // menu's own keyboard handling goes on.
        if (a != m_aktion) {
            if (m_markiert >= 0) {
                m_markiert = -1;
                update();
            }
            return;
        }
        // An entry that is already highlighted, for example one under the mouse, is kept.
        if (m_markiert < 0 && !m_plaetze.empty()) {
            // from the fixed entries above (Down) the first entry, from the
            // menu's top (Up, wrapping round) the last
            m_markiert = m_vonUnten ? int(m_plaetze.size()) - 1 : 0;
            update();
        }
        // The key presses that follow then reach keyPressEvent instead of the menu.
        setFocus(Qt::OtherFocusReason);
    });
}

void TThemenspalten::EintraegeSetzen(const std::vector<QAction *> &eintraege)
{
    m_eintraege = eintraege;
    anordnen();
}

void TThemenspalten::stil(QStyleOptionMenuItem &opt, const Platz &p) const
{
    opt.initFrom(this);
    opt.menuItemType = QStyleOptionMenuItem::Normal;
    opt.checkType = QStyleOptionMenuItem::Exclusive;
    opt.checked = p.Aktion->isChecked();
    opt.text = p.Aktion->text();
    opt.font = font();
    opt.fontMetrics = fontMetrics();
    opt.maxIconWidth = 0;
    opt.reservedShortcutWidth = 0;
    opt.menuHasCheckableItems = true;
    opt.state = QStyle::State_None;
    if (p.Aktion->isEnabled())
        opt.state |= QStyle::State_Enabled;
    // Compared by action, so the highlight follows the entry and not a stale index.
    if (m_markiert >= 0 && m_plaetze[size_t(m_markiert)].Aktion == p.Aktion)
        opt.state |= QStyle::State_Selected;
    opt.rect = p.Rechteck;
    opt.menuRect = rect();
}

void TThemenspalten::anordnen()
{
    // Remembered by action, so the same entry stays highlighted after the rows are rebuilt.
    QAction *alt = Markiert();
    m_plaetze.clear();
    m_zeilen[0] = m_zeilen[1] = 0;
    int spalte = 0;
    for (QAction *a : m_eintraege) {
        if (!a->isVisible())
            continue;
        // Once an entry with the property set is reached, every later entry goes to column 1,
        // whatever its own property says.
        if (a->property("Spaltenumbruch").toBool())
            spalte = 1;
        m_plaetze.push_back({a, spalte, m_zeilen[spalte]++, {}});
    }
    // every item as high and each column as wide as the style wants its widest item
    int hoehe = 0;
    int breite[2] = {0, 0};
    for (Platz &p : m_plaetze) {
        QStyleOptionMenuItem opt;
        stil(opt, p);
        // The text width is measured without the '&' markers, since those are drawn as underlines
        // and not as characters.
        const QSize inhalt(fontMetrics().horizontalAdvance(QString(p.Aktion->text()).remove(u'&')), fontMetrics().height());
        const QSize s = style()->sizeFromContents(QStyle::CT_MenuItem, &opt, inhalt, this);
        hoehe = std::max(hoehe, s.height());
        breite[p.Spalte] = std::max(breite[p.Spalte], s.width());
    }
    // a column taller than the screen moves its items closer, down to the
    // height of the text, so that the last entry stays reachable
    const int zeilen = std::max(m_zeilen[0], m_zeilen[1]);
    if (const QScreen *bildschirm = m_menue.screen(); bildschirm && zeilen > 0) {
        const int platz = bildschirm->availableGeometry().height() - 2 * kMenueRand;
        // Example: an available height of 800 leaves 784; 40 rows of 24 need 960, so the row
        // height becomes max(text height + 2, 784 / 40 = 19).
        if (zeilen * hoehe > platz)
            hoehe = std::max(fontMetrics().height() + 2, platz / zeilen);
    }
    for (Platz &p : m_plaetze)
        p.Rechteck = QRect(p.Spalte == 0 ? 0 : breite[0], p.Zeile * hoehe, breite[p.Spalte], hoehe);
    m_groesse = QSize(breite[0] + breite[1], std::max(m_zeilen[0], m_zeilen[1]) * hoehe);
    m_markiert = -1;
    for (size_t i = 0; i < m_plaetze.size(); ++i)
        if (m_plaetze[i].Aktion == alt)
            m_markiert = int(i);
    // A new size hint and an immediate resize, so the menu reserves the new space.
    updateGeometry();
    resize(m_groesse);
    update();
}

std::vector<QAction *> TThemenspalten::Spalte(int spalte) const
{
    std::vector<QAction *> aus;
    for (const Platz &p : m_plaetze)
        if (p.Spalte == spalte)
            aus.push_back(p.Aktion);
    return aus;
}

QRect TThemenspalten::Ort(const QAction *a) const
{
    for (const Platz &p : m_plaetze)
        if (p.Aktion == a)
            return p.Rechteck;
    return {};
}

QAction *TThemenspalten::Markiert() const
{
    return m_markiert >= 0 && size_t(m_markiert) < m_plaetze.size() ? m_plaetze[size_t(m_markiert)].Aktion : nullptr;
}

QSize TThemenspalten::sizeHint() const
{
    return m_groesse;
}

int TThemenspalten::index(int spalte, int zeile) const
{
    for (size_t i = 0; i < m_plaetze.size(); ++i)
        if (m_plaetze[i].Spalte == spalte && m_plaetze[i].Zeile == zeile)
            return int(i);
    return -1;
}

void TThemenspalten::markieren(int i)
{
    if (i == m_markiert)
        return;
    m_markiert = i;
    // Makes the menu treat its widget action as the active entry, so it does not keep another
    // entry highlighted next to the column highlight.
    if (i >= 0 && m_aktion && m_menue.activeAction() != m_aktion)
        m_menue.setActiveAction(m_aktion);
    if (i >= 0)
        setFocus(Qt::OtherFocusReason);
    update();
}

void TThemenspalten::oeffnen(QAction *a)
{
    if (!a || !a->isEnabled())
        return;
    // the menu closes first, as after any entry; then the document opens
    for (QWidget *w = &m_menue; w; w = w->parentWidget()) {
        if (auto *m = qobject_cast<QMenu *>(w))
            m->hide();
    }
    m_markiert = -1;
    a->trigger();
}

QAction *TThemenspalten::zugriffstaste(const QString &text) const
{
    // Only keys that start with a digit count as access keys; letters stay with the menu.
    if (text.isEmpty() || !text[0].isDigit())
        return nullptr;
    for (const Platz &p : m_plaetze)
        if (Zugriffstaste(p.Aktion->text()) == text.toLower())
            return p.Aktion;
    return nullptr;
}

bool TThemenspalten::event(QEvent *e)
{
    // Tab is an arrow here, as in every menu
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Tab and Backtab are passed straight to keyPressEvent, before QWidget::event could use
        // them to move the focus.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QWidget::event(e);
}

bool TThemenspalten::eventFilter(QObject *o, QEvent *e)
{
    if (o == &m_menue && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // which way the menu moves into the columns
        m_vonUnten = k->key() == Qt::Key_Up || k->key() == Qt::Key_Backtab;
        // Ctrl and Alt combinations stay with the menu.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (QAction *a = zugriffstaste(k->text())) {
            oeffnen(a);
            return true;
        }
    }
    // A hidden menu must not reopen with an old highlight.
    if (o == &m_menue && e->type() == QEvent::Hide)
        m_markiert = -1;
    // Every other event also goes on to the menu.
    return false;
}

void TThemenspalten::keyPressEvent(QKeyEvent *e)
{
    // Without entries the key goes back to the menu.
    if (m_plaetze.empty()) {
        e->ignore();
        return;
    }
    if (m_markiert < 0)
        m_markiert = 0;
    const Platz &p = m_plaetze[size_t(m_markiert)];
    // A second column exists only when at least one entry landed in it.
    const int spalten = m_zeilen[1] > 0 ? 2 : 1;
    switch (e->key()) {
    case Qt::Key_Down:
    case Qt::Key_Tab:
        // Down moves to the next row, then to the top of the next column; only below the last
        // entry of the last column does the menu get the key.
        if (p.Zeile + 1 < m_zeilen[p.Spalte]) {
            markieren(index(p.Spalte, p.Zeile + 1));
            return;
        }
        if (p.Spalte + 1 < spalten) {
            markieren(index(p.Spalte + 1, 0));
            return;
        }
        break;   // below the last entry: the menu wraps to its first
    case Qt::Key_Up:
    case Qt::Key_Backtab:
        if (p.Zeile > 0) {
            markieren(index(p.Spalte, p.Zeile - 1));
            return;
        }
        if (p.Spalte > 0) {
            // Up from the top of column 1 goes to the bottom of column 0.
            markieren(index(0, m_zeilen[0] - 1));
            return;
        }
        break;   // above the first entry: the menu's entries above
    case Qt::Key_Right:
        if (p.Spalte + 1 < spalten) {
            // Right keeps the row and clamps it to the shorter column: row 7 of column 0 goes to
            // the last row of column 1 when that column has only 5 rows.
            markieren(index(1, std::min(p.Zeile, m_zeilen[1] - 1)));
            return;
        }
        break;   // the next menu of the menu bar
    case Qt::Key_Left:
        if (p.Spalte > 0) {
            markieren(index(0, std::min(p.Zeile, m_zeilen[0] - 1)));
            return;
        }
        break;
    case Qt::Key_Home:
        markieren(0);
        return;
    case Qt::Key_End:
        markieren(int(m_plaetze.size()) - 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        oeffnen(p.Aktion);
        return;
    default:
        if (QAction *a = zugriffstaste(e->text())) {
            oeffnen(a);
            return;
        }
        break;
    }
    // the menu goes on: its entries above, the menu bar, Escape, letters
    m_markiert = -1;
    update();
    e->ignore();
}

void TThemenspalten::mouseMoveEvent(QMouseEvent *e)
{
    // Only a pointer over an entry changes the highlight; over empty space the old one stays.
    for (size_t i = 0; i < m_plaetze.size(); ++i)
        if (m_plaetze[i].Rechteck.contains(e->position().toPoint())) {
            markieren(int(i));
            return;
        }
}

void TThemenspalten::mouseReleaseEvent(QMouseEvent *e)
{
    // Only a left-button release opens an entry.
    if (e->button() != Qt::LeftButton)
        return;
    for (const Platz &p : m_plaetze)
        if (p.Rechteck.contains(e->position().toPoint())) {
            oeffnen(p.Aktion);
            return;
        }
}

void TThemenspalten::leaveEvent(QEvent *e)
{
    QWidget::leaveEvent(e);
    // The highlight disappears as soon as the pointer leaves the widget.
    m_markiert = -1;
    update();
}

void TThemenspalten::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (const Platz &platz : m_plaetze) {
        QStyleOptionMenuItem opt;
        stil(opt, platz);
        style()->drawControl(QStyle::CE_MenuItem, &opt, &p, this);
    }
}

} // namespace kalumo

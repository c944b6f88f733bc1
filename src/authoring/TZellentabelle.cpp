/*
 * Shows a table model as a scrollable grid of cells, each with a kind list, a text field and, for
 * image kinds, a picture and a "Bild..." button. All kTabelleMaxZeilen × kTabelleMaxSpalten cells
 * are created once in the constructor; the model's size only decides which of them are visible.
 * Edits in a cell's list or text are written straight into the model, while AusModellLaden copies
 * the model into the widgets with m_laden set, so that those writes are suppressed. anordnen
 * derives the cell width from the viewport and places the visible cells, and the event filter
 * routes wheel events and tracks the current cell.
 */
#include "authoring/TZellentabelle.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace kalumo {

namespace {
constexpr int kAbstand = 4;          // between cells
constexpr int kZellhoehe = 128;      // one row
constexpr int kMinZellbreite = 56;   // below this the table scrolls sideways
// The height of each cell's kind list and of its image button.
constexpr int kListenhoehe = 22;
// The image button never gets wider than this.
constexpr int kKnopfbreite = 44;
constexpr int kKurzerKnopf = 26;     // narrower buttons read "B."
} // namespace

TZellentabelle::TZellentabelle(Zellentabelle &modell, QWidget *parent) : QScrollArea(parent), m_modell(modell)
{
    setObjectName(QStringLiteral("Zellentabelle"));
    // The inner widget is not resized by the scroll area; anordnen sizes it itself, so a table
    // wider than the viewport scrolls sideways.
    setWidgetResizable(false);
    m_flaeche = new QWidget;
    m_flaeche->setObjectName(QStringLiteral("Zellenflaeche"));
    setWidget(m_flaeche);
    const QStringList arten = m_modell.Artnamen();
    for (int z = 0; z < kTabelleMaxZeilen; ++z)
        for (int s = 0; s < kTabelleMaxSpalten; ++s) {
            Zellsteuerung &c = m_zellen[size_t(z)][size_t(s)];
            // Each cell's number goes into the object names of its widgets.
            const QString nr = QString::number(Zellentabelle::Nummer(z, s));
            c.Rahmen = new QWidget(m_flaeche);
            c.Rahmen->setObjectName(QStringLiteral("Zelle") + nr);
            c.Art = new QComboBox(c.Rahmen);
            c.Art->setObjectName(QStringLiteral("ZellArt") + nr);
            c.Art->addItems(arten);
            // the wheel over a cell scrolls the table; the kind changes only
            // by the wheel when the list has the focus (clicked or tabbed to)
            c.Art->setFocusPolicy(Qt::StrongFocus);
            c.Art->installEventFilter(this);
            c.Text = new QPlainTextEdit(c.Rahmen);
            c.Text->setObjectName(QStringLiteral("ZellText") + nr);
            c.Text->setAccessibleName(QStringLiteral("Zeile %1, Spalte %2").arg(z + 1).arg(s + 1));
            // Tab moves the focus on instead of inserting a tab into the cell.
            c.Text->setTabChangesFocus(true);
            // The filter sees FocusIn on the text, which makes this cell the current one.
            c.Text->installEventFilter(this);
            c.Bild = new QLabel(c.Rahmen);
            c.Bild->setObjectName(QStringLiteral("ZellBild") + nr);
            c.Bild->setAlignment(Qt::AlignCenter);
            c.Bild->setFrameShape(QFrame::Box);
            c.Knopf = new QPushButton(QStringLiteral("Bild..."), c.Rahmen);
            c.Knopf->setObjectName(QStringLiteral("ZellBildBtn") + nr);
            connect(c.Art, &QComboBox::currentIndexChanged, this, [this, z, s](int art) {
                // While loading, setCurrentIndex would otherwise write the kind back into the
                // model and emit ArtGeaendert.
                if (m_laden)
                    return;
                m_modell.ArtSetzen(z, s, art);
                const Zellsteuerung &c2 = zelle(z, s);
                // The cell is laid out again, because image kinds get a button and a picture area
                // that other kinds lack.
                zelleAnordnen(z, s, c2.Rahmen->width(), c2.Rahmen->height());
                BildZeigen(z, s);
                emit ArtGeaendert(z, s);
            });
            connect(c.Text, &QPlainTextEdit::textChanged, this, [this, z, s] {
                if (!m_laden)
                    m_modell.Zelle(z, s).Text = AlsGespeichert(zelle(z, s).Text->toPlainText());
            });
            connect(c.Knopf, &QPushButton::clicked, this, [this, z, s] {
                // The clicked cell becomes current before the signal goes out.
                AktuelleZelleSetzen(z, s);
                emit BildKnopfGeklickt(z, s);
            });
        }
    AusModellLaden();
}

QString TZellentabelle::AlsFeldtext(const QString &gespeichert)
{
    QString t = gespeichert;
    // CRLF is replaced before a lone CR, so "a\r\nb\rc" becomes "a\nb\nc".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QString TZellentabelle::AlsGespeichert(const QString &feldtext)
{
    QString t = feldtext;
    // Each '\n' becomes CRLF, so "a\nb" is stored as "a\r\nb".
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

void TZellentabelle::GroesseSetzen(int zeilen, int spalten)
{
    m_modell.GroesseSetzen(zeilen, spalten);
    // If the current cell lies outside the new size, the current cell goes back to (0, 0).
    if (!m_modell.Sichtbar(m_aktZeile, m_aktSpalte))
        AktuelleZelleSetzen(0, 0);
    anordnen();
}

void TZellentabelle::AusModellLaden()
{
    m_laden = true;
    for (int z = 0; z < kTabelleMaxZeilen; ++z)
        for (int s = 0; s < kTabelleMaxSpalten; ++s) {
            const Zellsteuerung &c = zelle(z, s);
            const lueckentabellearrtyp &d = m_modell.Zelle(z, s);
            c.Art->setCurrentIndex(d.Art);
            const QString text = AlsFeldtext(d.Text);
            // setPlainText runs only on a real difference, leaving the caret and undo history of
            // unchanged cells alone.
            if (c.Text->toPlainText() != text)
                c.Text->setPlainText(text);
            BildZeigen(z, s);
        }
    m_laden = false;
    anordnen();
}

void TZellentabelle::BildZeigen(int zeile, int spalte)
{
    const Zellsteuerung &c = zelle(zeile, spalte);
    const lueckentabellearrtyp &d = m_modell.Zelle(zeile, spalte);
    // The picture stays empty for kinds without an image, for a missing image, or when the label
    // is under 2 pixels (the scaled size below would then be zero or less). "(kein Bild)" is shown
    // only for an image kind that has no image.
    if (!m_modell.TraegtBild(d.Art) || d.Bild.isNull() || c.Bild->width() < 2 || c.Bild->height() < 2) {
        c.Bild->setPixmap({});
        c.Bild->setText(m_modell.TraegtBild(d.Art) && d.Bild.isNull() ? QStringLiteral("(kein Bild)") : QString());
        return;
    }
    c.Bild->setText({});
    // The picture is shrunk by 2 pixels to stay inside the box frame and keeps its aspect ratio.
    c.Bild->setPixmap(QPixmap::fromImage(
        d.Bild.scaled(c.Bild->size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TZellentabelle::AktuelleZelleSetzen(int zeile, int spalte)
{
    // Coordinates outside the table are ignored, so the current cell always stays valid.
    if (!Zellentabelle::Gueltig(zeile, spalte))
        return;
    m_aktZeile = zeile;
    m_aktSpalte = spalte;
}

void TZellentabelle::resizeEvent(QResizeEvent *e)
{
    QScrollArea::resizeEvent(e);
    anordnen();
}

bool TZellentabelle::eventFilter(QObject *objekt, QEvent *e)
{
    if (e->type() == QEvent::Wheel) {
        auto *liste = qobject_cast<QComboBox *>(objekt);
        // A wheel over an unfocused kind list scrolls the table and is consumed, so the list never
        // sees it.
        if (liste && !liste->hasFocus()) {
            wheelEvent(static_cast<QWheelEvent *>(e));
            return true;
        }
    }
    // Gaining focus in a text field makes its cell current; the lookup runs over every cell.
    if (e->type() == QEvent::FocusIn)
        for (int z = 0; z < kTabelleMaxZeilen; ++z)
            for (int s = 0; s < kTabelleMaxSpalten; ++s)
                if (zelle(z, s).Text == objekt)
                    AktuelleZelleSetzen(z, s);
    return QScrollArea::eventFilter(objekt, e);
}

void TZellentabelle::anordnen()
{
    const int zeilen = m_modell.Zeilen(), spalten = m_modell.Spalten();
    const int verfuegbar = viewport()->width() - kAbstand;
    // Example: a viewport 600 pixels wide gives 596 pixels available; 3 columns get (596 - 12) / 3
    // = 194 each, while 20 columns would get 25 and are raised to 56. std::max(1, spalten) avoids
    // a division by zero.
    const int breite = std::max(kMinZellbreite, (verfuegbar - kAbstand * spalten) / std::max(1, spalten));
    for (int z = 0; z < kTabelleMaxZeilen; ++z)
        for (int s = 0; s < kTabelleMaxSpalten; ++s) {
            const Zellsteuerung &c = zelle(z, s);
            const bool sichtbar = m_modell.Sichtbar(z, s);
            c.Rahmen->setVisible(sichtbar);
            if (!sichtbar)
                continue;
            // Cells sit on a grid that starts 4 pixels in: x = 4 + s × (breite + 4), y = 4 + z ×
            // 132.
            c.Rahmen->setGeometry(kAbstand + s * (breite + kAbstand), kAbstand + z * (kZellhoehe + kAbstand), breite,
                                  kZellhoehe);
            zelleAnordnen(z, s, breite, kZellhoehe);
            BildZeigen(z, s);
        }
    // The inner area covers exactly the visible cells; with 3 columns of 194 that is 4 + 3 × 198 =
    // 598 pixels wide.
    m_flaeche->resize(kAbstand + spalten * (breite + kAbstand), kAbstand + zeilen * (kZellhoehe + kAbstand));
}

void TZellentabelle::zelleAnordnen(int z, int s, int breite, int hoehe)
{
    const Zellsteuerung &c = zelle(z, s);
    const bool bild = m_modell.TraegtBild(m_modell.Zelle(z, s).Art);
    // The button takes up to a third of the width: a 56-pixel cell gives 18 (shown as "B."), a
    // 194-pixel cell gives 44.
    const int knopf = bild ? std::min(kKnopfbreite, breite / 3) : 0;
    // For image kinds the list shrinks by the button width plus a 2-pixel gap.
    c.Art->setGeometry(0, 0, breite - (bild ? knopf + 2 : 0), kListenhoehe);
    c.Knopf->setVisible(bild);
    c.Bild->setVisible(bild);
    if (bild) {
        c.Knopf->setGeometry(breite - knopf, 0, knopf, kListenhoehe);
        c.Knopf->setText(knopf < kKurzerKnopf ? QStringLiteral("B.") : QStringLiteral("Bild..."));
    }
    const int oben = kListenhoehe + 2;
    const int rest = hoehe - oben;
    // Image cells give the text 2/5 of the space below the list: 128 - 24 leaves 104 pixels, the
    // text gets 41, and the picture gets 104 - 41 - 2 = 61 starting at y = 67.
    const int textHoehe = bild ? rest * 2 / 5 : rest;
    c.Text->setGeometry(0, oben, breite, textHoehe);
    if (bild)
        c.Bild->setGeometry(0, oben + textHoehe + 2, breite, rest - textHoehe - 2);
}

} // namespace kalumo

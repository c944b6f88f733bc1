/*
 * Builds and runs the crossword editor dialog. The grid and both clue lists exist only as texts in
 * table widgets, while m_daten keeps the colours and margins: Fuellen writes a header's data into
 * both, and Daten reads the tables back over a copy of m_daten. The clue tables move between two
 * always-on-top tool windows and tabs beside the grid, and showEvent applies the current mode.
 * Zuruecknahme is a counted guard that takes those windows out of the top layer while it lives.
 * Schutzmeldungen wraps every message box in such a guard. The m_fuellen flag keeps text written
 * by code from triggering the per-edit recolouring.
 */
#include "authoring/TKreuzEditForm.h"

#include "authoring/Editorabschluss.h"
#include "authoring/TTextfeldhilfen.h"
#include "document/TRaenderForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kalumo {

namespace {

// Pixel width and height of a grid cell; the clue tables use the same height plus 2.
constexpr int kZellBreite = 40;
constexpr int kZellHoehe = 19;
// Column widths of the clue tables' number column and text column, in pixels.
constexpr int kNummernBreite = 70;
constexpr int kBeschreibungsBreite = 596;
// Starting size of each clue tool window; werkzeugfensterPlatzieren also uses these as the largest
// width and height it gives the windows.
constexpr int kFensterBreite = 500;
constexpr int kFensterHoehe = 300;

const char16_t *const kTitelW = u"Beschreibungstexte waagerecht (#W...)";
const char16_t *const kTitelS = u"Beschreibungstexte senkrecht (#S...)";

// Gives an empty string for a cell that has no item, so Daten can read any cell without a null
// check.
QString zellText(const QTableWidget *t, int zeile, int spalte)
{
    const QTableWidgetItem *i = t->item(zeile, spalte);
    return i ? i->text() : QString();
}

// The grid's cell editor shows the colour of what is typed, key by key.
class Gitterzellen : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // For line-edit editors, recolours the editor's base colour on every text change with the same
    // colour rule that zelleFaerben applies to the finished cell. An invalid colour means the text
    // has no colour of its own, so the application's base colour is used.
    QWidget *createEditor(QWidget *eltern, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *e = QStyledItemDelegate::createEditor(eltern, option, index);
        if (auto *zeile = qobject_cast<QLineEdit *>(e)) {
            auto faerben = [zeile](const QString &text) {
                QPalette p = zeile->palette();
                const QColor c = KreuzZellfarbe(KreuzZellartVon(text));
                p.setColor(QPalette::Base, c.isValid() ? c : QApplication::palette().color(QPalette::Base));
                zeile->setPalette(p);
            };
            // The editor itself is the connection's context object, so the connection ends when
            // the editor is destroyed.
            QObject::connect(zeile, &QLineEdit::textChanged, zeile, faerben);
            // Colours the editor at once from the cell's current text, before any key is typed.
            faerben(index.data().toString());
        }
        return e;
    }
};

} // namespace

// Takes the clue tool windows out of the always-on-top layer for as long as
// it lives.
class TKreuzEditForm::Zuruecknahme
{
public:
    // Guards nest through the counter m_zuruecknahmen: only the first living guard drops the
    // always-on-top flag. For example, RaenderClick holds one guard, and a message inside it
    // raises the count to 2 and back to 1 without touching the windows.
    explicit Zuruecknahme(TKreuzEditForm &f) : m_f(f)
    {
        if (m_f.m_zuruecknahmen++ == 0)
            m_f.obenHalten(false);
    }
    // Only the last guard to end puts the tool windows back on top.
    ~Zuruecknahme()
    {
        if (--m_f.m_zuruecknahmen == 0)
            m_f.obenHalten(true);
    }

private:
    TKreuzEditForm &m_f;
};

// The editor's messages: every box shown steps the tool windows back first.
class TKreuzEditForm::Schutzmeldungen : public Meldungen
{
public:
    // Reads m_f.m_meldungen at each call, so messages always go to the sink that is set at that
    // moment.
    explicit Schutzmeldungen(TKreuzEditForm &f) : m_f(f) {}
    void Information(const QString &text) override
    {
        Zuruecknahme z(m_f);
        m_f.m_meldungen->Information(text);
    }
    void Warnung(const QString &text) override
    {
        Zuruecknahme z(m_f);
        m_f.m_meldungen->Warnung(text);
    }
    void Fehler(const QString &text) override
    {
        Zuruecknahme z(m_f);
        m_f.m_meldungen->Fehler(text);
    }
    Antwort Frage(const QString &text, FrageKnoepfe knoepfe) override
    {
        Zuruecknahme z(m_f);
        return m_f.m_meldungen->Frage(text, knoepfe);
    }

private:
    TKreuzEditForm &m_f;
};

TKreuzEditForm::TKreuzEditForm(Meldungen &meldungen, Farbwahl &farbwahl, QWidget *parent)
    : QDialog(parent), m_meldungen(&meldungen), m_farbwahl(&farbwahl)
{
    setObjectName(QStringLiteral("KreuzEditForm"));
    setWindowTitle(QStringLiteral("Kreuzworträtsel bearbeiten"));
    setSizeGripEnabled(true);
    // Fixed starting size and position. werkzeugfensterPlatzieren later works from the frame
    // geometry that results.
    resize(938, 510);
    move(100, 150);

    auto *haupt = new QHBoxLayout(this);
    auto *links = new QVBoxLayout;
    haupt->addLayout(links, 1);
    auto *hinweis = new QLabel(QStringLiteral(
        "Definieren Sie das Kreuzwortgitter, indem Sie die Lösungsbuchstaben waagerecht und senkrecht eintragen. "
        "Unbenutzte Felder werden automatisch ignoriert."));
    hinweis->setWordWrap(true);
    links->addWidget(hinweis);

    m_reiter = new QTabWidget;
    m_reiter->setObjectName(QStringLiteral("KreuzReiter"));
    links->addWidget(m_reiter, 1);
    m_gitterSeite = new QWidget;
    auto *gitterLayout = new QVBoxLayout(m_gitterSeite);
    auto *anleitung = new QLabel(QStringLiteral(
        "Startmarkierung für waagerechte Wörter: #W1, #W2, #W3,... ins Feld davor eintragen (z.B. #W8 | B | A | U | M), "
        "für senkrechte Wörter entsprechend #S1, #S2, #S3, ...."));
    anleitung->setWordWrap(true);
    gitterLayout->addWidget(anleitung);
    // Square grid of kKreuzGroesse rows and columns. Columns are x and rows are y everywhere in
    // this class.
    m_gitter = new QTableWidget(kKreuzGroesse, kKreuzGroesse);
    m_gitter->setObjectName(QStringLiteral("KreuzGitter"));
    m_gitter->setAccessibleName(QStringLiteral("Gitter des Kreuzworträtsels"));
    m_gitter->horizontalHeader()->setDefaultSectionSize(kZellBreite);
    m_gitter->horizontalHeader()->setMinimumSectionSize(10);
    m_gitter->verticalHeader()->setDefaultSectionSize(kZellHoehe);
    m_gitter->verticalHeader()->setMinimumSectionSize(10);
    // Fixed row height keeps the grid rows the same height as the clue table rows.
    m_gitter->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_gitter->setItemDelegate(new Gitterzellen(m_gitter));
    // AnyKeyPressed lets typing on a selected cell start editing it straight away.
    m_gitter->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed);
    m_gitter->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every cell gets an item up front, so gitterZeigen, zelleFaerben and the key filter can use
    // item() without a null check.
    for (int y = 0; y < kKreuzGroesse; ++y)
        for (int x = 0; x < kKreuzGroesse; ++x) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            m_gitter->setItem(y, x, item);
        }
    // Lets eventFilter see the grid's key presses before the table handles them.
    m_gitter->installEventFilter(this);
    // Recolours a cell only for edits by the user. Bulk fills set m_fuellen and colour everything
    // at the end.
    connect(m_gitter, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_fuellen)
            zelleFaerben(item->row(), item->column());
    });
    gitterLayout->addWidget(m_gitter, 1);
    m_reiter->addTab(m_gitterSeite, QStringLiteral("  Kreuzwortgitter  "));
    connect(m_reiter, &QTabWidget::currentChanged, this, [this] { seiteGewechselt(); });

    // The tables are made before their tool windows, which place them in their layouts. Window
    // mode is therefore the starting state, matching m_eingabe.
    m_waagerecht = beschreibungstabelle(true);
    m_senkrecht = beschreibungstabelle(false);
    m_fensterW = werkzeugfenster(true, m_waagerecht);
    m_fensterS = werkzeugfenster(false, m_senkrecht);

    // the column of buttons on the right
    auto *rechts = new QVBoxLayout;
    haupt->addLayout(rechts);
    auto *eingabe = new QGroupBox(QStringLiteral(" Beschreibungseingabe "));
    auto *eingabeLayout = new QHBoxLayout(eingabe);
    m_fensterKnopf = new QRadioButton(QStringLiteral(" Fenster "));
    m_reiterKnopf = new QRadioButton(QStringLiteral(" Reiter "));
    m_fensterKnopf->setChecked(true);
    eingabeLayout->addWidget(m_fensterKnopf);
    eingabeLayout->addWidget(m_reiterKnopf);
    // toggled fires both for the button turned off and for the one turned on. Reacting only to
    // "an" runs EingabeartSetzen once per change.
    connect(m_fensterKnopf, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            EingabeartSetzen(eingabeFenster);
    });
    connect(m_reiterKnopf, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            EingabeartSetzen(eingabeReiter);
    });
    rechts->addWidget(eingabe);

    auto *verschieben = new QGroupBox(QStringLiteral(" Verschieben "));
    auto *verschiebenLayout = new QGridLayout(verschieben);
    // Places the four move buttons in a cross on a 3×3 grid. Each button is stored under its
    // KreuzRichtung value, which VerschiebenKnopf uses.
    const struct { KreuzRichtung r; const char *text; int zeile, spalte; } knoepfe[] = {
        {krOben, "Oben", 0, 1}, {krLinks, "Links", 1, 0}, {krRechts, "Rechts", 1, 2}, {krUnten, "Unten", 2, 1}};
    for (const auto &k : knoepfe) {
        auto *b = new QPushButton(QString::fromLatin1(k.text));
        m_verschieben[size_t(k.r)] = b;
        verschiebenLayout->addWidget(b, k.zeile, k.spalte);
        connect(b, &QPushButton::clicked, this, [this, r = k.r] { Verschieben(r); });
    }
    rechts->addWidget(verschieben);

    m_gitterLoeschen = new QPushButton(QStringLiteral("Kreuzwortgitter löschen"));
    m_texteLoeschen = new QPushButton(QStringLiteral("Beschreibungstexte löschen"));
    connect(m_gitterLoeschen, &QPushButton::clicked, this, &TKreuzEditForm::GitterLoeschenClick);
    connect(m_texteLoeschen, &QPushButton::clicked, this, &TKreuzEditForm::TexteLoeschenClick);
    rechts->addWidget(m_gitterLoeschen);
    rechts->addWidget(m_texteLoeschen);

    auto *farben = new QGroupBox(QStringLiteral(" Farben "));
    auto *farbenLayout = new QGridLayout(farben);
    // Rows follow kKreuzFarbenReihe, while each button is stored under its KreuzFarbe value. This
    // is how farbKnopfZeigen and FarbKnopf find it whatever the display order.
    for (int i = 0; i < 6; ++i) {
        const KreuzFarbe f = kKreuzFarbenReihe[i];
        farbenLayout->addWidget(new QLabel(KreuzFarbenName(f)), i, 0);
        auto *b = new QPushButton;
        b->setFixedSize(48, 20);
        b->setToolTip(KreuzFarbenName(f));
        m_farbKnoepfe[size_t(f)] = b;
        farbenLayout->addWidget(b, i, 1);
        connect(b, &QPushButton::clicked, this, [this, f] { FarbeClick(f); });
    }
    rechts->addWidget(farben);

    auto *schrift = new QHBoxLayout;
    m_schriftart = new QPushButton(QStringLiteral("Schriftart..."));
    m_raender = new QPushButton(QStringLiteral("Ränder..."));
    // Both buttons stay disabled until RaenderFormSetzen or SchriftartAendernSetzen provides
    // something for them to open.
    m_schriftart->setEnabled(false);
    m_raender->setEnabled(false);
    connect(m_schriftart, &QPushButton::clicked, this, &TKreuzEditForm::SchriftartClick);
    connect(m_raender, &QPushButton::clicked, this, &TKreuzEditForm::RaenderClick);
    schrift->addWidget(m_schriftart);
    schrift->addWidget(m_raender);
    rechts->addLayout(schrift);
    rechts->addStretch(1);

    auto *knopfzeile = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"));
    m_abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    m_ok->setDefault(true);
    // OK accepts without a question; only Abbrechen goes through the asking reject.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_abbrechen, &QPushButton::clicked, this, &TKreuzEditForm::reject);
    knopfzeile->addWidget(m_ok);
    knopfzeile->addWidget(m_abbrechen);
    rechts->addLayout(knopfzeile);

    // Starts from an empty header, so the tables and colour buttons show what
    // KreuzEditorDaten::AusKopf makes of it.
    Fuellen(HeaderDataTyp{});
}

TKreuzEditForm::~TKreuzEditForm() = default;

// Column 0 holds the fixed number label from KreuzNummer and can be selected but not edited.
// Column 1 holds the clue text, which Fuellen, Daten and TexteLoeschenClick read or write.
QTableWidget *TKreuzEditForm::beschreibungstabelle(bool waagerecht)
{
    auto *t = new QTableWidget(kKreuzGroesse, 2);
    t->setObjectName(waagerecht ? QStringLiteral("TexteWaagerecht") : QStringLiteral("TexteSenkrecht"));
    t->setHorizontalHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Beschreibung")});
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(kZellHoehe + 2);
    t->setColumnWidth(0, kNummernBreite);
    t->setColumnWidth(1, kBeschreibungsBreite);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (int z = 0; z < kKreuzGroesse; ++z) {
        auto *nummer = new QTableWidgetItem(KreuzNummer(waagerecht, z));
        nummer->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        t->setItem(z, 0, nummer);
        t->setItem(z, 1, new QTableWidgetItem);
    }
    return t;
}

QWidget *TKreuzEditForm::werkzeugfenster(bool waagerecht, QTableWidget *tabelle)
{
    // A separate tool window owned by the dialog, kept on top, with only a title hint in its
    // customised frame.
    auto *w = new QWidget(this, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    w->setObjectName(waagerecht ? QStringLiteral("FensterWaagerecht") : QStringLiteral("FensterSenkrecht"));
    w->setWindowTitle(QString::fromUtf16(waagerecht ? kTitelW : kTitelS));
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(tabelle);
    w->resize(kFensterBreite, kFensterHoehe); // placed when shown (werkzeugfensterPlatzieren)
    return w;
}

void TKreuzEditForm::RaenderFormSetzen(TRaenderForm *form)
{
    m_raenderForm = form;
    m_raender->setEnabled(form != nullptr);
}

void TKreuzEditForm::SchriftartAendernSetzen(std::function<void()> f)
{
    m_schriftartAendern = std::move(f);
    m_schriftart->setEnabled(bool(m_schriftartAendern));
}

// m_daten is set first, because farbKnopfZeigen reads its colours. At the end the dialog switches
// to the grid page and calls seiteGewechselt directly, since setCurrentWidget does not signal when
// the grid page is already current.
void TKreuzEditForm::Fuellen(const HeaderDataTyp &kopf)
{
    m_daten = KreuzEditorDaten::AusKopf(kopf);
    gitterZeigen(m_daten.Gitter);
    m_fuellen = true;
    for (int z = 0; z < kKreuzGroesse; ++z) {
        m_waagerecht->item(z, 1)->setText(m_daten.Waagerecht[size_t(z)]);
        m_senkrecht->item(z, 1)->setText(m_daten.Senkrecht[size_t(z)]);
    }
    m_fuellen = false;
    for (int i = 0; i < 6; ++i)
        farbKnopfZeigen(KreuzFarbe(i));
    m_reiter->setCurrentWidget(m_gitterSeite);
    m_gitter->setCurrentCell(0, 0);
    m_gitter->scrollToTop();
    seiteGewechselt();
}

// Starts from m_daten for colours and margins, then overwrites the grid and clues from the tables.
// Gitter is indexed [x][y]: the cell in row 2, column 5 goes to Gitter[5][2].
KreuzEditorDaten TKreuzEditForm::Daten() const
{
    KreuzEditorDaten d = m_daten;
    for (int x = 0; x < kKreuzGroesse; ++x)
        for (int y = 0; y < kKreuzGroesse; ++y)
            d.Gitter[size_t(x)][size_t(y)] = zellText(m_gitter, y, x);
    for (int z = 0; z < kKreuzGroesse; ++z) {
        d.Waagerecht[size_t(z)] = zellText(m_waagerecht, z, 1);
        d.Senkrecht[size_t(z)] = zellText(m_senkrecht, z, 1);
    }
    return d;
}

// Writes every text with m_fuellen set, so itemChanged does not recolour cell by cell. One
// alleFaerben pass then colours the whole grid.
void TKreuzEditForm::gitterZeigen(const KreuzGitterTyp &gitter)
{
    m_fuellen = true;
    for (int x = 0; x < kKreuzGroesse; ++x)
        for (int y = 0; y < kKreuzGroesse; ++y)
            m_gitter->item(y, x)->setText(gitter[size_t(x)][size_t(y)]);
    m_fuellen = false;
    alleFaerben();
}

// setBackground itself emits itemChanged. Setting m_fuellen around it stops the handler from
// calling zelleFaerben again. The earlier value is restored so that a caller's fill state
// survives.
void TKreuzEditForm::zelleFaerben(int zeile, int spalte)
{
    QTableWidgetItem *item = m_gitter->item(zeile, spalte);
    if (!item)
        return;
    const QColor c = KreuzZellfarbe(KreuzZellartVon(item->text()));
    const bool vorher = m_fuellen;
    m_fuellen = true; // the colour is no edit
    // An invalid colour means no colour for this text, and the empty brush goes back to the
    // default background.
    item->setBackground(c.isValid() ? QBrush(c) : QBrush());
    m_fuellen = vorher;
}

void TKreuzEditForm::alleFaerben()
{
    for (int y = 0; y < kKreuzGroesse; ++y)
        for (int x = 0; x < kKreuzGroesse; ++x)
            zelleFaerben(y, x);
}

// Draws a 36×12 swatch in the stored colour with a black one-pixel border. The rectangle is shrunk
// by one so the border's right and bottom edges stay inside the pixmap.
void TKreuzEditForm::farbKnopfZeigen(KreuzFarbe f)
{
    QPixmap muster(36, 12);
    muster.fill(QColor::fromRgb(AlsQRgb(m_daten.Farben[size_t(f)])));
    QPainter p(&muster);
    p.setPen(Qt::black);
    p.drawRect(muster.rect().adjusted(0, 0, -1, -1));
    p.end();
    m_farbKnoepfe[size_t(f)]->setIcon(QIcon(muster));
    m_farbKnoepfe[size_t(f)]->setIconSize(muster.size());
}

// Sets both radio buttons with their signals blocked, so the toggled lambdas do not call back into
// this method.
void TKreuzEditForm::EingabeartSetzen(Eingabeart art)
{
    const bool reiter = art == eingabeReiter;
    m_eingabe = art;
    {
        const QSignalBlocker a(m_fensterKnopf), b(m_reiterKnopf);
        m_fensterKnopf->setChecked(!reiter);
        m_reiterKnopf->setChecked(reiter);
    }
    if (reiter) {
        werkzeugfensterZeigen(false);
        // Adds the tabs only when they are missing, so calling the method twice does not duplicate
        // them. addTab also moves the tables out of the tool windows.
        if (m_reiter->indexOf(m_waagerecht) < 0) {
            m_reiter->addTab(m_waagerecht, QStringLiteral("  Beschreibungstexte waagerecht (#W...)    "));
            m_reiter->addTab(m_senkrecht, QStringLiteral("  Beschreibungstexte senkrecht (#S...)  "));
        }
    } else {
        for (QTableWidget *t : {m_waagerecht, m_senkrecht})
            if (const int i = m_reiter->indexOf(t); i >= 0)
                m_reiter->removeTab(i);
        // Putting a table back into a window layout reparents it, and Qt hides a widget when its
        // parent changes, so each table is shown again.
        m_fensterW->layout()->addWidget(m_waagerecht);
        m_fensterS->layout()->addWidget(m_senkrecht);
        m_waagerecht->show();
        m_senkrecht->show();
        // The tool windows appear only while the editor is visible. showEvent calls this method
        // again to show them later.
        werkzeugfensterZeigen(isVisible());
    }
    // Adding or removing tabs can change the current page, so the move buttons are updated.
    seiteGewechselt();
}

void TKreuzEditForm::werkzeugfensterZeigen(bool sichtbar)
{
    // Placement happens just before showing, so it uses the editor's current frame and screen.
    if (sichtbar)
        werkzeugfensterPlatzieren();
    for (QWidget *w : {m_fensterW, m_fensterS})
        w->setVisible(sichtbar);
}

// Worked example: with available width 0–1919 and the editor's right edge at 1037, the windows
// start at x 1038 with width 500. With the right edge at 1500, 1501 + 500 overflows, so they start
// 8 px inside the editor's left edge. Their width is then clamped to 200–500 so they end 6 px
// before the leftmost button column widget.
void TKreuzEditForm::werkzeugfensterPlatzieren()
{
    const QScreen *schirm = screen();
    if (!schirm)
        return;
    const QRect frei = schirm->availableGeometry();
    const QRect editor = frameGeometry();
    // the column of buttons on the right stays free: the windows stand
    // beside the editor where the screen has room, else over the grid
    int spalte = editor.right();
    for (const QWidget *w : std::initializer_list<const QWidget *>{m_ok, m_fensterKnopf->parentWidget(),
                                                                   m_gitterLoeschen, m_farbKnoepfe[0]->parentWidget()})
        spalte = std::min(spalte, w->mapToGlobal(QPoint(0, 0)).x());
    const int rahmenBreite = std::max(0, m_fensterW->frameGeometry().width() - m_fensterW->width());
    // A window's title height can only be measured once it has been shown; before that, 30 px is
    // assumed.
    const int titel = m_fensterW->isVisible() ? m_fensterW->frameGeometry().height() - m_fensterW->height() : 30;
    int links = editor.right() + 1, breite = kFensterBreite;
    if (links + breite + rahmenBreite > frei.right() + 1) {
        links = std::max(frei.left(), editor.left() + 8);
        breite = std::clamp(spalte - 6 - links - rahmenBreite, 200, kFensterBreite);
    }
    const int oben = std::max(frei.top(), editor.top() + 40);
    // Splits the free height below oben between two windows with their titles and an 8 px gap,
    // clamped to 120–300. For example, with oben 190 and bottom 1079: (1080 − 190 − 60 − 8) / 2 =
    // 411, which becomes 300.
    const int hoehe = std::clamp((frei.bottom() + 1 - oben - 2 * titel - 8) / 2, 120, kFensterHoehe);
    m_fensterW->resize(breite, hoehe);
    m_fensterS->resize(breite, hoehe);
    m_fensterW->move(links, oben);
    m_fensterS->move(links, oben + titel + hoehe + 8);
}

// setWindowFlag hides a visible window, so visibility is read first and each window that was
// visible is shown again. m_oben records the state for WerkzeugfensterOben.
void TKreuzEditForm::obenHalten(bool oben)
{
    m_oben = oben;
    for (QWidget *w : {m_fensterW, m_fensterS}) {
        const bool sichtbar = w->isVisible();
        w->setWindowFlag(Qt::WindowStaysOnTopHint, oben);
        if (sichtbar)
            w->show(); // changing the flags hides a window
    }
}

// Moving applies only to the grid, so the move buttons are enabled only while the grid page is
// current.
void TKreuzEditForm::seiteGewechselt()
{
    const bool gitter = m_reiter->currentWidget() == m_gitterSeite;
    for (QPushButton *b : m_verschieben)
        b->setEnabled(gitter);
}

// Also checks the page itself, because the method can be called directly while the buttons are
// disabled. It works on a copy read from the table and shows it only if
// KreuzGitterVerschiebenFragen returns true.
void TKreuzEditForm::Verschieben(KreuzRichtung richtung)
{
    if (m_reiter->currentWidget() != m_gitterSeite)
        return;
    KreuzGitterTyp gitter = Daten().Gitter;
    Schutzmeldungen m(*this);
    if (KreuzGitterVerschiebenFragen(gitter, richtung, m))
        gitterZeigen(gitter);
}

void TKreuzEditForm::GitterLoeschenClick()
{
    KreuzGitterTyp gitter = Daten().Gitter;
    Schutzmeldungen m(*this);
    if (KreuzGitterLoeschenFragen(gitter, m))
        gitterZeigen(gitter);
}

// Clears only column 1 of the tables; m_daten is untouched, since the clues live in the tables.
void TKreuzEditForm::TexteLoeschenClick()
{
    KreuzEditorDaten d = Daten();
    Schutzmeldungen m(*this);
    if (!KreuzTexteLoeschenFragen(d.Waagerecht, d.Senkrecht, m))
        return;
    for (int z = 0; z < kKreuzGroesse; ++z) {
        m_waagerecht->item(z, 1)->setText(QString());
        m_senkrecht->item(z, 1)->setText(QString());
    }
}

// The guard covers only the colour dialog, so the tool windows return to the top before the button
// is updated. If the dialog returns false, the stored colour stays as it was.
void TKreuzEditForm::FarbeClick(KreuzFarbe farbe)
{
    QRgb c = AlsQRgb(m_daten.Farben[size_t(farbe)]);
    bool gewaehlt;
    {
        Zuruecknahme z(*this);
        gewaehlt = m_farbwahl->Waehlen(c, KreuzFarbenName(farbe));
    }
    if (!gewaehlt)
        return;
    m_daten.Farben[size_t(farbe)] = AlsFarbwert(c);
    farbKnopfZeigen(farbe);
}

// The margins form's messages are routed through a guarded sink for this one call, then pointed
// back at m_meldungen. The margins are edited in m_daten.Raender in place, and the guard z keeps
// the tool windows back for the whole dialog.
void TKreuzEditForm::RaenderClick()
{
    if (!m_raenderForm)
        return;
    Zuruecknahme z(*this);
    Schutzmeldungen m(*this);
    m_raenderForm->MeldungenSetzen(m);
    m_raenderForm->RaenderEinstellen(m_daten.Raender);
    m_raenderForm->MeldungenSetzen(*m_meldungen);
}

void TKreuzEditForm::SchriftartClick()
{
    if (!m_schriftartAendern)
        return;
    Zuruecknahme z(*this);
    m_schriftartAendern();
}

// Closes only when VerwerfenBestaetigt answers yes; its question is guarded like every other
// message.
void TKreuzEditForm::reject()
{
    Schutzmeldungen m(*this);
    if (VerwerfenBestaetigt(m))
        QDialog::reject();
}

// KreuzTaste decides from the key and the current column whether the key is used, which column to
// go to and whether to clear that cell. The current row is used with the result and otherwise
// unchanged. std::max keeps -1, meaning no current cell, from reaching item() and KreuzTaste.
bool TKreuzEditForm::eventFilter(QObject *objekt, QEvent *e)
{
    if (objekt == m_gitter && e->type() == QEvent::KeyPress) {
        const auto *taste = static_cast<QKeyEvent *>(e);
        const int zeile = std::max(0, m_gitter->currentRow());
        const KreuzTastenwirkung w = KreuzTaste(taste->key(), std::max(0, m_gitter->currentColumn()));
        if (w.Verbraucht) {
            if (w.Leeren)
                m_gitter->item(zeile, w.Spalte)->setText(QString());
            m_gitter->setCurrentCell(zeile, w.Spalte);
            return true;
        }
    }
    // After each key release the current cell is recoloured from its text.
    if (objekt == m_gitter && e->type() == QEvent::KeyRelease && m_gitter->currentItem())
        zelleFaerben(m_gitter->currentRow(), m_gitter->currentColumn());
    return QDialog::eventFilter(objekt, e);
}

// Walks from the focus widget up towards the dialog. Any item view on the way, such as the grid, a
// clue table or the view holding a cell editor, consumes Return. Otherwise QDialog would press the
// default OK button.
void TKreuzEditForm::keyPressEvent(QKeyEvent *e)
{
    // Return in the grid or a clue table (or in a cell's input) ends the
    // input there; it never closes the editor as OK
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        for (const QWidget *w = QApplication::focusWidget(); w && w != this; w = w->parentWidget())
            if (qobject_cast<const QAbstractItemView *>(w)) {
                e->accept();
                return;
            }
    QDialog::keyPressEvent(e);
}

// The base showEvent runs first, so isVisible is true when EingabeartSetzen places and shows the
// tool windows in window mode.
void TKreuzEditForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    EingabeartSetzen(m_eingabe);
}

// The tool windows are separate windows and would otherwise stay open after the editor hides.
void TKreuzEditForm::hideEvent(QHideEvent *e)
{
    werkzeugfensterZeigen(false);
    QDialog::hideEvent(e);
}

} // namespace kalumo

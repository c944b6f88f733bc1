/*
 * Builds the tool group for the drawing sheet: icon buttons for new sheet, chronicle store and
 * recall, picture file and clipboard, a wide leave button, and the menus behind them. The Tafel is
 * fetched through m_tafel on every action rather than held. Buttons are kept in m_knoepfe by
 * object name, and anordnen places them from that map. This lets the two drawing buttons handed
 * over later by ZeichenknoepfeAufnehmen join the fixed order. Each action reports through fertig,
 * which emits Geaendert only when the Tafel call succeeded; cancelled dialogs return without it.
 */
#include "blackboard/TTafelgruppe.h"

#include "blackboard/TBlattAnzahlForm.h"
#include "blackboard/TBlattTabelleForm.h"
#include "blackboard/Tafel.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QWidgetAction>

#include <cmath>

namespace kalumo {

namespace {

// Size of each icon button; the leave button's size is derived from it.
const QSize kKnopf(33, 26);

// The small pictures of the group's buttons.
enum class Symbol { Blatt, ZuChronik, VonChronik, Bild, Zwischenablage };

QIcon SymbolZeichnen(Symbol s)
{
    // Drawn on a 24×24 transparent image. Coordinates ending in .5 put 1-pixel lines on pixel
    // centres.
    QImage b(24, 24, QImage::Format_ARGB32_Premultiplied);
    b.fill(Qt::transparent);
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    auto pfeil = [&p](QPointF von, QPointF nach) {
        p.setPen(QPen(QColor(0, 110, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(von, nach);
        // r is the unit direction scaled to 4.5, and n is r turned by 90 degrees. The two head
        // strokes run from the tip back by r and sideways by ±n. For (12,1.5)→(12,12): r =
        // (0,4.5), n = (−4.5,0), so the head ends are (16.5,7.5) and (7.5,7.5).
        const QPointF r = (nach - von) / std::hypot((nach - von).x(), (nach - von).y()) * 4.5;
        const QPointF n(-r.y(), r.x());
        p.drawLine(nach, nach - r + n);
        p.drawLine(nach, nach - r - n);
    };
    switch (s) {
    case Symbol::Blatt:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 2.5, 15, 19));
        p.setPen(QPen(QColor(150, 150, 150), 1));
        // Three ruled lines, at y 7.5, 11.5 and 15.5.
        for (int y = 7; y <= 18; y += 4)
            p.drawLine(QPointF(6.5, y + 0.5), QPointF(17.5, y + 0.5));
        break;
    case Symbol::ZuChronik:
    case Symbol::VonChronik:
        p.setBrush(QColor(200, 170, 110));
        p.drawRect(QRectF(2.5, 13.5, 19, 8));
        // Both symbols share the tray; the arrow points into it for storing and out of it for
        // recalling.
        if (s == Symbol::ZuChronik)
            pfeil(QPointF(12, 1.5), QPointF(12, 12));
        else
            pfeil(QPointF(12, 12), QPointF(12, 1.5));
        break;
    case Symbol::Bild:
        p.setBrush(QColor(170, 210, 250));
        p.drawRect(QRectF(2.5, 4.5, 19, 15));
        p.setBrush(QColor(60, 140, 60));
        p.drawPolygon(QPolygonF({QPointF(3, 19), QPointF(9, 11), QPointF(14, 16), QPointF(17, 13), QPointF(21, 19)}));
        p.setBrush(QColor(250, 210, 60));
        p.drawEllipse(QPointF(16.5, 8.5), 2, 2);
        break;
    case Symbol::Zwischenablage:
        p.setBrush(QColor(190, 140, 80));
        p.drawRoundedRect(QRectF(4.5, 4.5, 15, 17), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 7.5, 10, 12));
        p.setBrush(QColor(120, 120, 120));
        p.drawRect(QRectF(9, 2.5, 6, 4));
        break;
    }
    return QIcon(QPixmap::fromImage(b));
}

} // namespace

TTafelgruppe::TTafelgruppe(std::function<Tafel &()> tafel, Farbwahl &farbwahl, QWidget *parent)
    : QGroupBox(QStringLiteral("Tafelanschrieb"), parent)
    , m_tafel(std::move(tafel))
    , m_farbwahl(&farbwahl)
    , m_zwischenablage([] { return QGuiApplication::clipboard()->image(); })
{
    setObjectName(QStringLiteral("TafelanschriebBox"));
    QToolButton *blatt = neuerKnopf(QStringLiteral("BlattBtn"), QStringLiteral("Neues Blatt"), SymbolZeichnen(Symbol::Blatt));
    QToolButton *zu = neuerKnopf(QStringLiteral("ZuChronikBtn"), QStringLiteral("In Chronik ablegen"),
                                 SymbolZeichnen(Symbol::ZuChronik));
    QToolButton *von = neuerKnopf(QStringLiteral("VonChronikBtn"), QStringLiteral("Aus Chronik abrufen"),
                                  SymbolZeichnen(Symbol::VonChronik));
    QToolButton *bild = neuerKnopf(QStringLiteral("BildOeffnenBtn"), QString::fromUtf8("Bilddatei öffnen"),
                                   SymbolZeichnen(Symbol::Bild));
    QToolButton *ablage = neuerKnopf(QStringLiteral("AusClipboardBtn"), QString::fromUtf8("Bild aus Zwischenablage einfügen"),
                                     SymbolZeichnen(Symbol::Zwischenablage));
    auto *verlassen = new QToolButton(this);
    verlassen->setObjectName(QStringLiteral("BlattVerlassenPan"));
    verlassen->setText(QStringLiteral("Tafelanschrieb\nverlassen"));
    verlassen->setToolTip(QStringLiteral("Zeichenblatt verlassen"));
    verlassen->setAutoRaise(false);
    QFont klein = verlassen->font();
    klein.setPixelSize(10);
    verlassen->setFont(klein);
    // Three buttons wide plus spacing, and two rows high minus a little: 3×33+2 = 101 by 2×26−6 =
    // 46 pixels.
    verlassen->setFixedSize(3 * kKnopf.width() + 2, 2 * kKnopf.height() - 6);
    m_knoepfe[verlassen->objectName()] = verlassen;

    // The layout must exist before anordnen runs, because anordnen reads it back through layout().
    auto *raster = new QGridLayout(this);
    raster->setContentsMargins(2, 2, 2, 2);
    raster->setSpacing(1);
    anordnen();

    // the sheet menu from its table
    m_blattMenu = new QMenu(this);
    m_blattMenu->setObjectName(QStringLiteral("BlattMenu"));
    const auto &tabelle = BlattMenue();
    // The indices are captured per action, so BlattMenuePunkt reads the same table entry when the
    // action is triggered.
    for (int u = 0; u < int(tabelle.size()); ++u) {
        QMenu *unter = m_blattMenu->addMenu(tabelle[size_t(u)].Text);
        for (int i = 0; i < int(tabelle[size_t(u)].Punkte.size()); ++i) {
            QAction *a = unter->addAction(tabelle[size_t(u)].Punkte[size_t(i)].Text);
            connect(a, &QAction::triggered, this, [this, u, i] { BlattMenuePunkt(u, i); });
        }
    }
    m_chronikMenu = new QMenu(this);
    m_chronikMenu->setObjectName(QStringLiteral("ChronikMenu"));
    // Built once now; rebuilt before each showing and after each change.
    ChronikMenuAufbauen();

    m_anzahlForm = new TBlattAnzahlForm(m_weiterwahl, this);
    m_tabelleForm = new TBlattTabelleForm(m_weiterwahl, this);

    connect(blatt, &QToolButton::clicked, this, &TTafelgruppe::NeuesBlattKlick);
    connect(zu, &QToolButton::clicked, this, &TTafelgruppe::ZuChronikKlick);
    connect(von, &QToolButton::clicked, this, &TTafelgruppe::VonChronikKlick);
    connect(bild, &QToolButton::clicked, this, &TTafelgruppe::BildOeffnenKlick);
    connect(ablage, &QToolButton::clicked, this, &TTafelgruppe::AusClipboardKlick);
    connect(verlassen, &QToolButton::clicked, this, &TTafelgruppe::BlattVerlassenKlick);
}

void TTafelgruppe::anordnen()
{
    auto *raster = static_cast<QGridLayout *>(layout());
    // the order of the group: new sheet, remove drawings, undo, chronicle in
    // and out, picture file, clipboard, then "Tafelanschrieb verlassen"
    int n = 0;
    // Names missing from m_knoepfe are skipped without leaving a gap. Before
    // ZeichenknoepfeAufnehmen, the five buttons fill (0,0) to (1,1).
    for (const char *name : {"BlattBtn", "MarkEntfBtn", "RueckgaengigBtn", "ZuChronikBtn", "VonChronikBtn",
                             "BildOeffnenBtn", "AusClipboardBtn"})
        if (QToolButton *k = Knopf(QString::fromLatin1(name))) {
            raster->addWidget(k, n / 3, n % 3);
            ++n;
        }
    // The leave button takes the row after the last used one: n = 5 gives row (5+2)/3 = 2, and n =
    // 7 gives row 3.
    raster->addWidget(Knopf(QStringLiteral("BlattVerlassenPan")), (n + 2) / 3, 0, 1, 3);
}

void TTafelgruppe::ZeichenknoepfeAufnehmen(QToolButton *entfernen, QToolButton *zurueck)
{
    // Both buttons are needed; if either is missing, nothing changes.
    if (!entfernen || !zurueck)
        return;
    auto *raster = static_cast<QGridLayout *>(layout());
    // Every button leaves the grid first so that anordnen can re-add them without duplicates.
    for (const auto &[name, k] : m_knoepfe)
        raster->removeWidget(k);
    for (QToolButton *k : {entfernen, zurueck}) {
        k->setParent(this);
        k->show();
        // Buttons are keyed by object name, so only ones named MarkEntfBtn and RueckgaengigBtn get
        // a place in anordnen. A later call with the same names replaces the entries.
        m_knoepfe[k->objectName()] = k;
    }
    anordnen();
}

void TTafelgruppe::FarbwahlSetzen(Farbwahl *f)
{
    // A null argument keeps the current Farbwahl.
    if (f)
        m_farbwahl = f;
}

QToolButton *TTafelgruppe::neuerKnopf(const QString &name, const QString &hinweis, const QIcon &symbol)
{
    auto *k = new QToolButton(this);
    k->setObjectName(name);
    k->setToolTip(hinweis);
    k->setFixedSize(kKnopf);
    k->setIconSize(QSize(22, 22));
    k->setIcon(symbol);
    k->setAutoRaise(true);
    m_knoepfe[name] = k;
    return k;
}

QToolButton *TTafelgruppe::Knopf(const QString &name) const
{
    const auto it = m_knoepfe.find(name);
    // Returns nullptr for a name that was never registered.
    return it == m_knoepfe.end() ? nullptr : it->second;
}

void TTafelgruppe::menuUnterKnopf(QMenu *menue, QToolButton *knopf)
{
    // Opens the menu without blocking, at the button's lower left corner mapped to screen
    // coordinates.
    menue->popup(knopf->mapToGlobal(QPoint(0, knopf->height())));
}

void TTafelgruppe::fertig(bool geaendert)
{
    if (geaendert)
        emit Geaendert();
}

bool TTafelgruppe::BlattMenuePunkt(int untermenue, int punkt)
{
    const auto &tabelle = BlattMenue();
    // Indices outside the table are rejected with false and no signal.
    if (untermenue < 0 || untermenue >= int(tabelle.size()) || punkt < 0
        || punkt >= int(tabelle[size_t(untermenue)].Punkte.size()))
        return false;
    const kalumo::BlattMenuePunkt &p = tabelle[size_t(untermenue)].Punkte[size_t(punkt)];
    Tafel &t = m_tafel();
    bool ok = false;
    switch (p.Sorte) {
    case Blattsorte::Leer: {
        QRgb farbe = p.Hintergrund;
        // For a free empty sheet the user picks the background; cancel returns false without
        // calling the Tafel.
        if (p.Frei && !m_farbwahl->Waehlen(farbe, QStringLiteral("Hintergrundfarbe")))
            return false;
        // The colour is made opaque before it reaches the Tafel.
        ok = t.LeeresBlatt(farbe | 0xFF000000u);
        break;
    }
    case Blattsorte::Geregelt:
        if (p.Frei) {
            int n = 0;
            QRgb linie = kBlattLinienfarbe, grund = kBlattWeiss;
            // The dialog supplies the count and colours. Fixed entries use the table's count with
            // the default line colour and white.
            if (!m_anzahlForm->Ausfuehren(p.Art, t.Vorgaben(), n, linie, grund))
                return false;
            ok = t.GeregeltesBlatt(p.Art, n, linie, grund);
        } else {
            ok = t.GeregeltesBlatt(p.Art, p.Anzahl, kBlattLinienfarbe, kBlattWeiss);
        }
        break;
    case Blattsorte::Tabelle: {
        BlattTabelleWerte w;
        if (p.Frei) {
            if (!m_tabelleForm->Ausfuehren(w))
                return false;
        } else {
            // Fixed table entries set only rows and columns; the other values stay as
            // BlattTabelleWerte initialises them.
            w.Zeilen = p.Zeilen;
            w.Spalten = p.Spalten;
        }
        ok = t.TabellenBlatt(w);
        break;
    }
    }
    fertig(ok);
    return ok;
}

void TTafelgruppe::ChronikMenuAufbauen()
{
    // clear drops the old entries so each call shows the chronicle as it stands now.
    m_chronikMenu->clear();
    // the hidden first entry stands for the current screen
    QAction *aktuell = m_chronikMenu->addAction(QStringLiteral("Aktueller Bildschirm"));
    // The data -1 is a tag no stored picture can have, since tags start at 0.
    aktuell->setData(-1);
    aktuell->setVisible(false);
    const Chronik &c = m_tafel().Chroniken();
    // Entries come newest first, in the chronicle's own order, and each action carries its tag as
    // data.
    for (const ChronikEintrag &e : c.Eintraege()) {
        auto *aktion = new QWidgetAction(m_chronikMenu);
        aktion->setText(e.Text);
        aktion->setData(e.Tag);
        auto *knopf = new QToolButton(m_chronikMenu);
        knopf->setObjectName(QStringLiteral("ChronikEintrag%1").arg(e.Tag));
        knopf->setText(e.Text);
        knopf->setIcon(QIcon(QPixmap::fromImage(e.Vorschau)));
        knopf->setIconSize(e.Vorschau.size());
        knopf->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        knopf->setAutoRaise(true);
        knopf->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        aktion->setDefaultWidget(knopf);
        const int tag = e.Tag;
        // A click on the embedded button closes the menu itself, while the action's triggered
        // signal covers choosing it through the menu. Both paths recall the same captured tag.
        connect(knopf, &QToolButton::clicked, this, [this, tag] {
            m_chronikMenu->close();
            fertig(m_tafel().ChronikAbrufen(tag));
        });
        connect(aktion, &QAction::triggered, this, [this, tag] { fertig(m_tafel().ChronikAbrufen(tag)); });
        m_chronikMenu->addAction(aktion);
    }
}

void TTafelgruppe::NeuesBlattKlick()
{
    menuUnterKnopf(m_blattMenu, Knopf(QStringLiteral("BlattBtn")));
}

void TTafelgruppe::ZuChronikKlick()
{
    // The menu is rebuilt only when a picture was actually stored.
    const bool ok = m_tafel().ChronikAblegen();
    if (ok)
        ChronikMenuAufbauen();
    fertig(ok);
}

void TTafelgruppe::VonChronikKlick()
{
    // Rebuilt before showing, so the entries match the chronicle at this moment.
    ChronikMenuAufbauen();
    menuUnterKnopf(m_chronikMenu, Knopf(QStringLiteral("VonChronikBtn")));
}

void TTafelgruppe::BildOeffnenKlick()
{
    fertig(m_tafel().BilddateiOeffnen());
}

void TTafelgruppe::AusClipboardKlick()
{
    fertig(m_tafel().AusZwischenablage(m_zwischenablage()));
}

void TTafelgruppe::BlattVerlassenKlick()
{
    const bool ok = m_tafel().TafelVerlassen();
    // Rebuilt whatever the result, so the menu matches the chronicle after leaving.
    ChronikMenuAufbauen();
    fertig(ok);
}

} // namespace kalumo

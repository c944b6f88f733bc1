#include "authoring/TObjEditneuForm.h"

#include "authoring/Auszeichnung.h"
#include "authoring/Editorfelder.h"
#include "learnview/Lernansicht.h"
#include "platform/Dateidialoge.h"
#include "platform/Farbwahl.h"
#include "platform/Meldungen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace kalumo {

namespace {

struct ArtKnopf
{
    const char *Liste;   // entry of the kind list
    const char *Knopf;   // caption of the hover button
    const char *Hinweis; // its hint
};

constexpr std::array<ArtKnopf, kEditorArten> kArtKnoepfe{{
    {"Abfrage-Beschriftung", "Abfrage- Beschrift.", "Abdeckbare Beschriftung zur Abfrage in der Übung"},
    {"Abfrage-Bild", "  Abfrage-  Bild", "Abdeckbares Bild zur Abfrage in der Übung"},
    {"Fixe Beschriftung", "Statische Beschrift.", "Feststehende Beschriftung"},
    {"Fixes Bild", "Statisches Bild", "Feststehendes Bild"},
    {"Infopunkt", "Info- punkt", "Infopunkt mit Informationstext"},
    {"Link: Externe Verknüpf.", "Link ext.", "Externe Verknüpfung zu anderer Datei"},
    {"Dok.: Interne Verknüpf.", "KAL Dok.", "Interne Verknüpfung zu anderem Kalumo-Dokument (.kal)"},
    {"Bild-Link", "Bild- Link", "Bild mit externer Verknüpfung zu anderen Datei"},
}};

// "&Neu..." pops up the kinds in this order.
constexpr std::array<std::pair<const char *, int>, kEditorArten> kNeuEintraege{{
    {"&Abfrage-Beschriftung", artAbfrageBeschriftung},
    {"Ab&frage-Bild", artAbfrageBild},
    {"&Statische Beschriftung", artFixeBeschriftung},
    {"Statisches &Bild", artFixesBild},
    {"Bild-Lin&k", artBildLink},
    {"&Infopunkt", artInfopunkt},
    {"&Link extern", artLinkExtern},
    {"Link zu &Kalumo-Dok. (KAL)", artLinkIntern},
}};

// The layer list in the editor's order, with the stored values.
constexpr std::array<int, 4> kEbenen{ebeneBasisbild, ebeneLayout, ebeneTexteUndBilder, ebeneInfopunkte};

// Kinds as bit masks (bit i: editor kind i).
constexpr unsigned Arten(std::initializer_list<int> arten)
{
    unsigned m = 0;
    for (int a : arten)
        m |= 1u << a;
    return m;
}
constexpr unsigned kAlle = 0xFF;

struct Feldregel
{
    const char *Name;
    unsigned Arten;
};

constexpr Feldregel kFeldregeln[] = {
    {"TextPanel", Arten({0, 2, 4})},
    {"FettBtn", Arten({4})},
    {"KursivBtn", Arten({4})},
    {"UnterstrBtn", Arten({4})},
    {"TAusrCombo", Arten({0, 2})},
    {"FsizeCombo", Arten({0, 1, 2, 3, 7})},
    {"FettCheck", Arten({0, 2})},
    {"KursivCheck", Arten({0, 2})},
    {"UnterstrichenCheck", Arten({0, 2})},
    {"SchriftfarbeBtn", Arten({0, 2, 4, 5, 6})},
    {"HtgdfarbeBtn", Arten({0, 2, 4, 5, 6})},
    {"PunktTitelEdit", Arten({4, 5, 6})},
    {"PunktTitel2Edit", Arten({4, 5, 6})},
    {"PasswortEdit", Arten({4, 5, 7})},
    {"LinkPanel", Arten({5, 6})},
    {"BildPanel", Arten({1, 3, 7})},
    {"BildLinkPanel", Arten({7})},
    {"BildkennungEdit", Arten({1, 3})},
    {"BildkarteAnpassenCheck", Arten({1})},
    {"PunktInUebungCheck", Arten({4, 5, 6, 7})},
    {"TondateiBtn", Arten({0, 1})},
    {"TonPanel", Arten({0, 1})},
};

bool IstBildArt(int art)
{
    return art == artAbfrageBild || art == artFixesBild || art == artBildLink;
}

QColor AlsFarbe(Farbwert f)
{
    return QColor(int(f & 0xFF), int((f >> 8) & 0xFF), int((f >> 16) & 0xFF));
}

Farbwert AusFarbe(QRgb c)
{
    return Farbwert(qRed(c)) | (Farbwert(qGreen(c)) << 8) | (Farbwert(qBlue(c)) << 16);
}

// Marks the window's own pushes while they run.
struct Eigen
{
    explicit Eigen(int &z) : m_z(z) { ++m_z; }
    ~Eigen() { --m_z; }
    int &m_z;
};

constexpr qint64 kTextdateiHoechstens = 1 << 20; // a text file read into the field
constexpr int kTextHoechstens = kObjekttextHoechstens;

// Puts text into the memo; a longer text than the object keeps is cut, and
// the author is told so.
void textEinsetzen(QPlainTextEdit *memo, const QString &text, Meldungen *meldungen)
{
    if (text.size() <= kTextHoechstens) {
        memo->setPlainText(text);
        return;
    }
    memo->setPlainText(text.left(kTextHoechstens));
    memo->moveCursor(QTextCursor::End);
    if (meldungen)
        meldungen->Information(QString::fromUtf8(kObjekttextGekuerzt));
}

} // namespace

bool EditorFeldGilt(const QString &steuerelement, int art)
{
    if (art < 0 || art >= kEditorArten)
        return false;
    for (const Feldregel &r : kFeldregeln)
        if (steuerelement == QLatin1String(r.Name))
            return (r.Arten >> art) & 1u;
    return (kAlle >> art) & 1u;
}

TObjEditneuForm::TObjEditneuForm(Bearbeitungsstapel &stapel, Lernansicht &ansicht, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_stapel(stapel), m_ansicht(ansicht)
{
    setObjectName(QStringLiteral("ObjEditneuForm"));
    setWindowTitle(QStringLiteral("Beschriftungs- und Bildobjekte bearbeiten"));
    m_vorschauTimer = new QTimer(this);
    m_vorschauTimer->setSingleShot(true);
    m_vorschauTimer->setInterval(16); // at most once per frame while the author types
    connect(m_vorschauTimer, &QTimer::timeout, this, &TObjEditneuForm::vorschauJetzt);
    befehleBauen();
    bauen();
    groesseSetzen();
    FelderLaden();
}

TObjEditneuForm::~TObjEditneuForm() = default;

void TObjEditneuForm::GalerieSetzen(std::function<void()> galerie)
{
    m_galerie = std::move(galerie);
    GalerieBtn->setEnabled(bool(m_galerie) && m_art >= 0);
}

QAction *TObjEditneuForm::befehl(const QString &name, const QString &text, const QKeySequence &taste,
                                 const std::function<void()> &tun)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    if (!taste.isEmpty())
        a->setShortcut(taste);
    connect(a, &QAction::triggered, this, [tun] { tun(); });
    addAction(a);
    m_befehle.push_back(a);
    return a;
}

QAction *TObjEditneuForm::Befehl(const QString &name) const
{
    for (QAction *a : m_befehle)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void TObjEditneuForm::befehleBauen()
{
    m_neuMenue = new QMenu(this);
    for (const auto &[text, art] : kNeuEintraege) {
        QAction *a = m_neuMenue->addAction(QString::fromUtf8(text));
        a->setObjectName(QStringLiteral("Neu%1").arg(art));
        connect(a, &QAction::triggered, this, [this, a = art] { NeuesObjekt(a); });
    }
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("EditorPopupMenu1"));
    QAction *neu = befehl(QStringLiteral("Neu1"), QStringLiteral("&Neu"), QKeySequence(Qt::CTRL | Qt::Key_N), [] {});
    neu->setMenu(m_neuMenue);
    m_popup->addAction(neu);
    m_popup->addAction(befehl(QStringLiteral("Duplizieren1"), QStringLiteral("&Duplizieren"),
                              QKeySequence(Qt::CTRL | Qt::Key_D), [this] { duplizieren(); }));
    m_popup->addAction(befehl(QStringLiteral("Kopieren1"), QStringLiteral("&Kopieren"),
                              QKeySequence(Qt::CTRL | Qt::Key_C), [this] { kopieren(); }));
    m_popup->addAction(befehl(QStringLiteral("Einfuegen1"), QStringLiteral("&Einfügen"),
                              QKeySequence(Qt::CTRL | Qt::Key_V), [this] { einfuegen(); }));
    m_popup->addAction(befehl(QStringLiteral("Loeschen1"), QStringLiteral("&Löschen"),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { loeschen(); }));
    m_popup->addSeparator();
    m_popup->addAction(befehl(QStringLiteral("Rueckgaengig1"), QStringLiteral("Rückgängig"),
                              QKeySequence(Qt::CTRL | Qt::Key_Z), [this] {
                                  Uebernehmen();
                                  m_stapel.Rueckgaengig();
                              }));
    m_popup->addAction(befehl(QStringLiteral("Wiederherstellen1"), QStringLiteral("Wiederherstellen"),
                              QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { m_stapel.Wiederherstellen(); }));
    m_popup->addSeparator();
    m_popup->addAction(befehl(QStringLiteral("Vorschau1"), QStringLiteral("&Vorschau"), QKeySequence(Qt::Key_F5),
                              [this] { Vorschau(); }));
    QAction *auto1 = befehl(QStringLiteral("AutoVorschau1"), QStringLiteral("&Auto-Vorschau"), {}, [] {});
    auto1->setCheckable(true);
    auto1->setChecked(true);
    m_popup->addAction(auto1);
    m_popup->addAction(befehl(QStringLiteral("Testen1"), QStringLiteral("Infopunkt / Verknüpfung &testen..."),
                              QKeySequence(Qt::CTRL | Qt::Key_T), [this] { testen(); }));
    m_popup->addAction(befehl(QStringLiteral("TextMarkieren1"), QStringLiteral("Text &markieren"),
                              QKeySequence(Qt::CTRL | Qt::Key_A), [this] {
                                  if (BezMemo->isVisible()) {
                                      BezMemo->setFocus();
                                      BezMemo->selectAll();
                                  }
                              }));
    m_popup->addAction(befehl(QStringLiteral("AmRaster1"), QStringLiteral("Am &Raster ausrichten"),
                              QKeySequence(Qt::CTRL | Qt::Key_R), [this] { amRaster(); }));
    QMenu *schieben = m_popup->addMenu(QStringLiteral("Ver&schieben"));
    schieben->addAction(befehl(QStringLiteral("NachLinks1"), QStringLiteral("nach &links"), {},
                               [this] { Verschieben(Richtung::Links); }));
    schieben->addAction(befehl(QStringLiteral("NachRechts1"), QStringLiteral("nach &rechts"), {},
                               [this] { Verschieben(Richtung::Rechts); }));
    schieben->addAction(befehl(QStringLiteral("NachOben1"), QStringLiteral("&nach oben"), {},
                               [this] { Verschieben(Richtung::Oben); }));
    schieben->addAction(befehl(QStringLiteral("NachUnten1"), QStringLiteral("nach &unten"), {},
                               [this] { Verschieben(Richtung::Unten); }));
    QMenu *anker = m_popup->addMenu(QStringLiteral("Position zum &Ankerpunkt"));
    const std::pair<const char *, QKeySequence> seiten[] = {
        {"&automatisch", QKeySequence(Qt::ALT | Qt::Key_NumberSign)},
        {"&rechts", QKeySequence(Qt::ALT | Qt::Key_Right)},
        {"&oben", QKeySequence(Qt::ALT | Qt::Key_Up)},
        {"&links", QKeySequence(Qt::ALT | Qt::Key_Left)},
        {"&unten", QKeySequence(Qt::ALT | Qt::Key_Down)},
        {"&mittig", QKeySequence(Qt::ALT | Qt::Key_0)},
    };
    for (int i = 0; i < 6; ++i)
        anker->addAction(befehl(QStringLiteral("Ankerpunkt%1").arg(i), QString::fromUtf8(seiten[i].first),
                                seiten[i].second, [this, i] { kausrSetzen(i); }));
    m_popup->addSeparator();
    m_popup->addAction(befehl(QStringLiteral("Vordergrund1"), QStringLiteral("&In den Vordergrund setzen"), {},
                              [this] { zReihenfolge(true); }));
    m_popup->addAction(befehl(QStringLiteral("Hintergrund1"), QStringLiteral("In den &Hintergrund setzen"), {},
                              [this] { zReihenfolge(false); }));
    m_popup->addAction(befehl(QStringLiteral("Schriftart1"), QStringLiteral("Schriftart..."), {},
                              [this] { schriftartDialog(); }));
    m_popup->addSeparator();
    m_popup->addAction(befehl(QStringLiteral("Schliessen1"), QStringLiteral("Schließen"), QKeySequence(Qt::Key_Escape),
                              [this] { close(); }));
}

namespace {

QPushButton *Knopf(const QString &text, QWidget *eltern, const char *name = nullptr)
{
    auto *k = new QPushButton(text, eltern);
    if (name)
        k->setObjectName(QString::fromLatin1(name));
    k->setAutoDefault(false);
    return k;
}

QSpinBox *Positionsfeld(QWidget *eltern, const char *name)
{
    auto *s = new QSpinBox(eltern);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(0, kPositionEinheiten);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setFixedWidth(48);
    s->setKeyboardTracking(true);
    return s;
}

QLineEdit *Zeile(QWidget *eltern, const char *name)
{
    auto *e = new QLineEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

void TObjEditneuForm::bauen()
{
    QFont schrift = font();
    schrift.setPointSizeF(std::min(schrift.pointSizeF(), 8.0));
    setFont(schrift);
    setStyleSheet(QStringLiteral("QPushButton { padding: 2px 4px; }"));

    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(4, 3, 4, 3);
    haupt->setSpacing(2);

    // the hover buttons of the eight kinds, the hidden kind list, the size button
    auto *artZeile = new QHBoxLayout;
    artZeile->setSpacing(1);
    TypCombo = new QComboBox(this);
    TypCombo->setObjectName(QStringLiteral("TypCombo"));
    for (const ArtKnopf &k : kArtKnoepfe)
        TypCombo->addItem(QString::fromUtf8(k.Liste));
    TypCombo->hide();
    for (int art = 0; art < kEditorArten; ++art) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Art%1Btn").arg(art));
        // the caption in two lines, broken where its blank is
        QString text = QString::fromUtf8(kArtKnoepfe[size_t(art)].Knopf).simplified();
        const int umbruch = text.indexOf(QLatin1Char(' '));
        if (umbruch > 0)
            text[umbruch] = QLatin1Char('\n');
        b->setText(text);
        b->setToolTip(QString::fromUtf8(kArtKnoepfe[size_t(art)].Hinweis));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, [this, art] { artKnopf(art); });
        Artknoepfe[size_t(art)] = b;
        artZeile->addWidget(b);
    }
    artZeile->addStretch(1);
    EbeneCombo = new QComboBox(this);
    EbeneCombo->setObjectName(QStringLiteral("EbeneCombo"));
    EbeneCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (int e : kEbenen)
        EbeneCombo->addItem(EbeneName(e));
    artZeile->addWidget(new QLabel(QStringLiteral("Ebene:"), this));
    artZeile->addWidget(EbeneCombo);
    SizeBtn = Knopf(QStringLiteral("<"), this, "SizeBtn");
    SizeBtn->setFixedWidth(22);
    SizeBtn->setToolTip(QStringLiteral("Fenstergröße umschalten"));
    connect(SizeBtn, &QPushButton::clicked, this, &TObjEditneuForm::GroesseUmschalten);
    artZeile->addWidget(SizeBtn);
    haupt->addLayout(artZeile);

    auto *mitte = new QHBoxLayout;
    mitte->setSpacing(6);
    haupt->addLayout(mitte, 1);

    // left: the text, the link target or the picture
    auto *links = new QVBoxLayout;
    links->setSpacing(1);
    mitte->addLayout(links, 1);

    TextPanel = new QWidget(this);
    TextPanel->setObjectName(QStringLiteral("TextPanel"));
    auto *tl = new QHBoxLayout(TextPanel);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(3);
    BezMemo = new QPlainTextEdit(TextPanel);
    BezMemo->setObjectName(QStringLiteral("BezMemo"));
    BezMemo->setTabChangesFocus(true);
    BezMemo->setMinimumWidth(90);
    tl->addWidget(BezMemo, 1);
    auto *textKnoepfe = new QVBoxLayout;
    textKnoepfe->setSpacing(1);
    QPushButton *tz = Knopf(QStringLiteral("aus Zwisch.abl."), TextPanel, "TextAusZwischenablageBtn");
    QPushButton *td = Knopf(QStringLiteral("aus Datei..."), TextPanel, "TextAusDateiBtn");
    QPushButton *tk = Knopf(QStringLiteral("In Zw.abl. kopieren"), TextPanel, "TextKopierenBtn");
    FettBtn = Knopf(QStringLiteral("Fett <b>...</b>"), TextPanel, "FettBtn");
    KursivBtn = Knopf(QStringLiteral("Kursiv <i>...</i>"), TextPanel, "KursivBtn");
    UnterstrBtn = Knopf(QStringLiteral("Unterstr. <u>...</u>"), TextPanel, "UnterstrBtn");
    for (QPushButton *k : {tz, td, tk, FettBtn, KursivBtn, UnterstrBtn})
        textKnoepfe->addWidget(k);
    textKnoepfe->addStretch(1);
    tl->addLayout(textKnoepfe);
    connect(tz, &QPushButton::clicked, this, &TObjEditneuForm::textAusZwischenablage);
    connect(td, &QPushButton::clicked, this, &TObjEditneuForm::textAusDatei);
    connect(tk, &QPushButton::clicked, this, &TObjEditneuForm::textKopieren);
    connect(FettBtn, &QPushButton::clicked, this, [this] { auszeichnen(0); });
    connect(KursivBtn, &QPushButton::clicked, this, [this] { auszeichnen(1); });
    connect(UnterstrBtn, &QPushButton::clicked, this, [this] { auszeichnen(2); });
    links->addWidget(TextPanel, 1);

    auto dateiZeile = [this](QWidget *panel, QLineEdit *feld, const QString &titel, bool untereinander) {
        auto *l = new QGridLayout(panel);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        l->addWidget(new QLabel(titel, panel), 0, 0, 1, 2);
        l->addWidget(feld, 1, 0, 1, 2);
        QPushButton *d = Knopf(QStringLiteral("Durchsuchen..."), panel);
        QPushButton *r = Knopf(QStringLiteral("In relativen Pfad umwandeln"), panel);
        if (untereinander) {
            l->addWidget(d, 2, 0, Qt::AlignLeft);
            l->addWidget(r, 3, 0, Qt::AlignLeft);
        } else {
            l->addWidget(d, 2, 0);
            l->addWidget(r, 2, 1);
        }
        connect(d, &QPushButton::clicked, this, &TObjEditneuForm::durchsuchen);
        connect(r, &QPushButton::clicked, this, &TObjEditneuForm::relativerPfad);
        return l;
    };
    LinkPanel = new QWidget(this);
    LinkPanel->setObjectName(QStringLiteral("LinkPanel"));
    DateiEdit = Zeile(LinkPanel, "DateiEdit");
    dateiZeile(LinkPanel, DateiEdit, QStringLiteral("Verknüpfte Datei:"), true)->setRowStretch(4, 1);
    links->addWidget(LinkPanel, 1);

    BildPanel = new QWidget(this);
    BildPanel->setObjectName(QStringLiteral("BildPanel"));
    auto *bl = new QHBoxLayout(BildPanel);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(3);
    BildAnzeige = new QLabel(BildPanel);
    BildAnzeige->setObjectName(QStringLiteral("BildAnzeige"));
    BildAnzeige->setFrameShape(QFrame::Box);
    BildAnzeige->setAlignment(Qt::AlignCenter);
    BildAnzeige->setMinimumSize(72, 56);
    BildAnzeige->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    bl->addWidget(BildAnzeige, 1);
    auto *bk = new QVBoxLayout;
    bk->setSpacing(1);
    QPushButton *bz = Knopf(QStringLiteral("aus Zwisch.abl."), BildPanel, "BildAusZwischenablageBtn");
    QPushButton *bd = Knopf(QStringLiteral("aus Datei..."), BildPanel, "BildAusDateiBtn");
    QPushButton *bc = Knopf(QStringLiteral("In Zw.abl. kopieren"), BildPanel, "BildKopierenBtn");
    GalerieBtn = Knopf(QStringLiteral("Bildergalerie..."), BildPanel, "GalerieBtn");
    for (QPushButton *k : {bz, bd, bc, GalerieBtn})
        bk->addWidget(k);
    bk->addStretch(1);
    bl->addLayout(bk);
    connect(bz, &QPushButton::clicked, this, &TObjEditneuForm::bildAusZwischenablage);
    connect(bd, &QPushButton::clicked, this, &TObjEditneuForm::bildAusDatei);
    connect(bc, &QPushButton::clicked, this, &TObjEditneuForm::bildKopieren);
    connect(GalerieBtn, &QPushButton::clicked, this, [this] {
        if (m_galerie)
            m_galerie();
    });
    links->addWidget(BildPanel, 1);

    BildLinkPanel = new QWidget(this);
    BildLinkPanel->setObjectName(QStringLiteral("BildLinkPanel"));
    DateiEdit2 = Zeile(BildLinkPanel, "DateiEdit2");
    dateiZeile(BildLinkPanel, DateiEdit2, QStringLiteral("Verknüpfte Datei:"), false);
    links->addWidget(BildLinkPanel);

    TonPanel = new QWidget(this);
    TonPanel->setObjectName(QStringLiteral("TonPanel"));
    {
        auto *l = new QGridLayout(TonPanel);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        l->addWidget(new QLabel(QStringLiteral("Verknüpfte Tondatei:"), TonPanel), 0, 0, 1, 2);
        TondateiEdit = Zeile(TonPanel, "TondateiEdit");
        l->addWidget(TondateiEdit, 0, 2, 1, 3);
        QPushButton *d = Knopf(QStringLiteral("Durchsuchen..."), TonPanel, "TonDurchsuchenBtn");
        QPushButton *r = Knopf(QStringLiteral("In relativen Pfad umwandeln"), TonPanel, "TonRelativBtn");
        QPushButton *x = Knopf(QStringLiteral("Löschen"), TonPanel, "TonLoeschenBtn");
        QPushButton *s = Knopf(QStringLiteral("Eingabe Tondatei schließen"), TonPanel, "TonSchliessenBtn");
        l->addWidget(d, 1, 0);
        l->addWidget(r, 1, 1, 1, 2);
        l->addWidget(x, 1, 3);
        l->addWidget(s, 1, 4);
        connect(d, &QPushButton::clicked, this, &TObjEditneuForm::durchsuchen);
        connect(r, &QPushButton::clicked, this, &TObjEditneuForm::relativerPfad);
        connect(x, &QPushButton::clicked, this, &TObjEditneuForm::tonLoeschen);
        connect(s, &QPushButton::clicked, this, [this] {
            TonPanel->hide();
            sichtbarkeitAnpassen();
        });
    }
    TonPanel->hide();
    links->addWidget(TonPanel);

    // middle: positions, alignment, size and style
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(1);
    mitte->addLayout(g);
    PositionLabel = new QLabel(QStringLiteral("Textposition:"), this);
    KxEdit = Positionsfeld(this, "KxEdit");
    KyEdit = Positionsfeld(this, "KyEdit");
    g->addWidget(PositionLabel, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("X:"), this), 0, 1);
    g->addWidget(KxEdit, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Y:"), this), 0, 3);
    g->addWidget(KyEdit, 0, 4);
    SlineCheck = new QCheckBox(QStringLiteral("mit Linie ab Pos.:"), this);
    SlineCheck->setObjectName(QStringLiteral("SlineCheck"));
    SxEdit = Positionsfeld(this, "SxEdit");
    SyEdit = Positionsfeld(this, "SyEdit");
    g->addWidget(SlineCheck, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("X:"), this), 1, 1);
    g->addWidget(SxEdit, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Y:"), this), 1, 3);
    g->addWidget(SyEdit, 1, 4);
    KAusrCombo = new QComboBox(this);
    KAusrCombo->setObjectName(QStringLiteral("KAusrCombo"));
    KAusrCombo->addItems({QStringLiteral("automatisch"), QStringLiteral("rechts"), QStringLiteral("oben"),
                          QStringLiteral("links"), QStringLiteral("unten"), QStringLiteral("mittig")});
    auto *ankerLabel = new QLabel(QStringLiteral("Position zum Ankerpunkt:"), this);
    ankerLabel->setWordWrap(true);
    g->addWidget(ankerLabel, 2, 0);
    g->addWidget(KAusrCombo, 2, 1, 1, 4);
    TAusrCombo = new QComboBox(this);
    TAusrCombo->setObjectName(QStringLiteral("TAusrCombo"));
    TAusrCombo->addItems({QStringLiteral("Linksbündig"), QStringLiteral("Zentriert"), QStringLiteral("Rechtsbündig")});
    auto *tausrLabel = new QLabel(QStringLiteral("Textsatz:"), this);
    tausrLabel->setObjectName(QStringLiteral("TAusrLabel"));
    g->addWidget(tausrLabel, 3, 0);
    g->addWidget(TAusrCombo, 3, 1, 1, 4);
    FsizeCombo = new QComboBox(this);
    FsizeCombo->setObjectName(QStringLiteral("FsizeCombo"));
    for (int i = 0; i < kFsizeEintraege; ++i)
        FsizeCombo->addItem(FsizeEintragText(i));
    FsizeLabel = new QLabel(QStringLiteral("Textgröße:"), this);
    g->addWidget(FsizeLabel, 4, 0);
    g->addWidget(FsizeCombo, 4, 1, 1, 4);
    auto *stil = new QHBoxLayout;
    stil->setSpacing(2);
    FettCheck = new QCheckBox(QStringLiteral("F"), this);
    FettCheck->setObjectName(QStringLiteral("FettCheck"));
    KursivCheck = new QCheckBox(QStringLiteral("K"), this);
    KursivCheck->setObjectName(QStringLiteral("KursivCheck"));
    UnterstrichenCheck = new QCheckBox(QStringLiteral("U"), this);
    UnterstrichenCheck->setObjectName(QStringLiteral("UnterstrichenCheck"));
    FettCheck->setToolTip(QStringLiteral("Fett"));
    KursivCheck->setToolTip(QStringLiteral("Kursiv"));
    UnterstrichenCheck->setToolTip(QStringLiteral("Unterstrichen"));
    auto *stilLabel = new QLabel(QStringLiteral("Schriftstil:"), this);
    stilLabel->setObjectName(QStringLiteral("StilLabel"));
    g->addWidget(stilLabel, 5, 0);
    stil->addWidget(FettCheck);
    stil->addWidget(KursivCheck);
    stil->addWidget(UnterstrichenCheck);
    stil->addStretch(1);
    g->addLayout(stil, 5, 1, 1, 4);
    g->setRowStretch(6, 1);

    // right: colours, opacity, line, titles, password, ids, checks
    auto *r = new QGridLayout;
    r->setHorizontalSpacing(3);
    r->setVerticalSpacing(1);
    mitte->addLayout(r);
    SchriftfarbeBtn = Knopf(QString(), this, "SchriftfarbeBtn");
    HtgdfarbeBtn = Knopf(QString(), this, "HtgdfarbeBtn");
    LinienfarbeBtn = Knopf(QString(), this, "LinienfarbeBtn");
    for (QPushButton *k : {SchriftfarbeBtn, HtgdfarbeBtn, LinienfarbeBtn})
        k->setFixedSize(34, 16);
    auto *sfl = new QLabel(QStringLiteral("Schriftfarbe:"), this);
    sfl->setObjectName(QStringLiteral("SchriftfarbeLabel"));
    auto *hfl = new QLabel(QStringLiteral("Hintergrund:"), this);
    hfl->setObjectName(QStringLiteral("HtgdfarbeLabel"));
    r->addWidget(sfl, 0, 0);
    r->addWidget(SchriftfarbeBtn, 0, 1);
    r->addWidget(hfl, 0, 2);
    r->addWidget(HtgdfarbeBtn, 0, 3);
    HtgdDeckCombo = new QComboBox(this);
    HtgdDeckCombo->setObjectName(QStringLiteral("HtgdDeckCombo"));
    for (int i = 0; i < kDeckkraftEintraege; ++i)
        HtgdDeckCombo->addItem(DeckkraftEintragText(i));
    HtgdDeckLabel = new QLabel(QStringLiteral("Deckkraft:"), this);
    HtgdDeckLabel->setWordWrap(true);
    r->addWidget(HtgdDeckLabel, 1, 0);
    r->addWidget(HtgdDeckCombo, 1, 1, 1, 3);
    LsizeCombo = new QComboBox(this);
    LsizeCombo->setObjectName(QStringLiteral("LsizeCombo"));
    for (int i = 1; i <= 5; ++i)
        LsizeCombo->addItem(QString::number(i));
    r->addWidget(new QLabel(QStringLiteral("Linienfarbe:"), this), 2, 0);
    r->addWidget(LinienfarbeBtn, 2, 1);
    r->addWidget(new QLabel(QStringLiteral("Dicke:"), this), 2, 2);
    r->addWidget(LsizeCombo, 2, 3);
    PunktTitelEdit = Zeile(this, "PunktTitelEdit");
    PunktTitel2Edit = Zeile(this, "PunktTitel2Edit");
    PasswortEdit = Zeile(this, "PasswortEdit");
    PasswortEdit->setEchoMode(QLineEdit::Password);
    BildkennungEdit = Zeile(this, "BildkennungEdit");
    auto zeilenLabel = [this](const QString &text, const char *name) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    r->addWidget(zeilenLabel(QStringLiteral("Punkttitel:"), "PunktTitelLabel"), 3, 0);
    r->addWidget(PunktTitelEdit, 3, 1, 1, 3);
    r->addWidget(zeilenLabel(QStringLiteral("2. Zeile:"), "PunktTitel2Label"), 4, 0);
    r->addWidget(PunktTitel2Edit, 4, 1, 1, 3);
    r->addWidget(zeilenLabel(QStringLiteral("Passwort:"), "PasswortLabel"), 5, 0);
    r->addWidget(PasswortEdit, 5, 1, 1, 3);
    r->addWidget(zeilenLabel(QStringLiteral("Bildkennung (nur bei gleichen Abfr.-Bild.):"), "BildkennungLabel"), 3, 0,
                 1, 4);
    r->addWidget(BildkennungEdit, 4, 0, 1, 4);
    BildkarteAnpassenCheck = new QCheckBox(QStringLiteral("Bildkärtchen anpassen (Übung)"), this);
    BildkarteAnpassenCheck->setObjectName(QStringLiteral("BildkarteAnpassenCheck"));
    PunktInUebungCheck = new QCheckBox(QStringLiteral("Auch in der Übung verfügbar"), this);
    PunktInUebungCheck->setObjectName(QStringLiteral("PunktInUebungCheck"));
    r->addWidget(BildkarteAnpassenCheck, 6, 0, 1, 4);
    r->addWidget(PunktInUebungCheck, 6, 0, 1, 4);
    TondateiBtn = Knopf(QStringLiteral("Tondatei..."), this, "TondateiBtn");
    connect(TondateiBtn, &QPushButton::clicked, this, [this] {
        TonPanel->setVisible(!TonPanel->isVisible());
        sichtbarkeitAnpassen();
    });
    r->addWidget(TondateiBtn, 7, 0);
    r->setRowStretch(8, 1);

    // the command buttons
    auto *unten = new QHBoxLayout;
    unten->setSpacing(1);
    auto knopfFuer = [this, unten](const QString &text, const char *aktion, const char *name) {
        QPushButton *k = Knopf(text, this, name);
        k->setProperty("befehl", true);
        QAction *a = Befehl(QString::fromLatin1(aktion));
        k->setEnabled(a->isEnabled());
        connect(k, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, k, [k, a] { k->setEnabled(a->isEnabled()); });
        unten->addWidget(k);
        return k;
    };
    QPushButton *neuKnopf = Knopf(QStringLiteral("&Neu..."), this, "NeuBtn");
    neuKnopf->setProperty("befehl", true);
    connect(neuKnopf, &QPushButton::clicked, this,
            [this, neuKnopf] { m_neuMenue->popup(neuKnopf->mapToGlobal(QPoint(0, neuKnopf->height()))); });
    unten->addWidget(neuKnopf);
    knopfFuer(QStringLiteral("&Duplizieren"), "Duplizieren1", "DuplizierenBtn");
    knopfFuer(QStringLiteral("&Löschen"), "Loeschen1", "LoeschenBtn");
    for (const auto &[aktion, name, symbol] :
         {std::tuple{"Rueckgaengig1", "RueckgaengigBtn", QStyle::SP_ArrowBack},
          std::tuple{"Wiederherstellen1", "WiederherstellenBtn", QStyle::SP_ArrowForward}}) {
        auto *k = new QToolButton(this);
        k->setObjectName(QString::fromLatin1(name));
        QAction *a = Befehl(QString::fromLatin1(aktion));
        a->setIcon(style()->standardIcon(symbol));
        a->setToolTip(a->text() + QStringLiteral(" (") + a->shortcut().toString(QKeySequence::NativeText)
                      + QLatin1Char(')'));
        k->setDefaultAction(a);
        k->setToolButtonStyle(Qt::ToolButtonIconOnly);
        k->setAutoRaise(true);
        // in the top row, after the kinds
        artZeile->insertWidget(kEditorArten + 1 + (name[0] == 'W' ? 1 : 0), k);
    }
    knopfFuer(QStringLiteral("&Vorschau"), "Vorschau1", "VorschauBtn");
    AutoVorschauCheck = new QCheckBox(QStringLiteral("&Auto-Vorschau"), this);
    AutoVorschauCheck->setObjectName(QStringLiteral("AutoVorschauCheck"));
    AutoVorschauCheck->setChecked(true);
    QAction *autoAktion = Befehl(QStringLiteral("AutoVorschau1"));
    connect(AutoVorschauCheck, &QCheckBox::toggled, autoAktion, &QAction::setChecked);
    connect(autoAktion, &QAction::toggled, AutoVorschauCheck, &QCheckBox::setChecked);
    unten->addWidget(AutoVorschauCheck);
    knopfFuer(QStringLiteral("&Testen"), "Testen1", "TestenBtn");
    knopfFuer(QStringLiteral("In Vordergrund"), "Vordergrund1", "VordergrundBtn");
    knopfFuer(QStringLiteral("In Hintergrund"), "Hintergrund1", "HintergrundBtn");
    knopfFuer(QStringLiteral("Schriftart..."), "Schriftart1", "SchriftartBtn");
    unten->addStretch(1);
    knopfFuer(QStringLiteral("Schließen"), "Schliessen1", "SchliessenBtn");
    haupt->addLayout(unten);

    // every change of a control goes into the object
    auto geaendert = [this](QObject *feld) { return [this, feld] { feldGeaendert(feld); }; };
    connect(BezMemo, &QPlainTextEdit::textChanged, this, [this, weiter = geaendert(BezMemo)] {
        // typed beyond the limit: cut here, with a word, not silently when stored
        if (!m_laden && BezMemo->toPlainText().size() > kTextHoechstens)
            textEinsetzen(BezMemo, BezMemo->toPlainText(), m_meldungen);
        else
            weiter();
    });
    for (QSpinBox *s : {KxEdit, KyEdit, SxEdit, SyEdit})
        connect(s, &QSpinBox::valueChanged, this, geaendert(s));
    for (QCheckBox *c : {SlineCheck, FettCheck, KursivCheck, UnterstrichenCheck, BildkarteAnpassenCheck,
                         PunktInUebungCheck})
        connect(c, &QCheckBox::toggled, this, geaendert(c));
    for (QComboBox *c : {KAusrCombo, TAusrCombo, FsizeCombo, HtgdDeckCombo, LsizeCombo, EbeneCombo})
        connect(c, &QComboBox::currentIndexChanged, this, geaendert(c));
    for (QLineEdit *e : {PunktTitelEdit, PunktTitel2Edit, PasswortEdit, DateiEdit, DateiEdit2, BildkennungEdit,
                         TondateiEdit})
        connect(e, &QLineEdit::textChanged, this, geaendert(e));
    connect(DateiEdit, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!m_laden && m_art == artBildLink)
            return;
        const QSignalBlocker b(DateiEdit2);
        DateiEdit2->setText(t);
    });
    connect(SlineCheck, &QCheckBox::toggled, this, [this](bool an) {
        SxEdit->setEnabled(an);
        SyEdit->setEnabled(an);
    });
    connect(SchriftfarbeBtn, &QPushButton::clicked, this, [this] { farbeWaehlen(0); });
    connect(HtgdfarbeBtn, &QPushButton::clicked, this, [this] { farbeWaehlen(1); });
    connect(LinienfarbeBtn, &QPushButton::clicked, this, [this] { farbeWaehlen(2); });
    connect(&m_stapel.Stapel(), &QUndoStack::indexChanged, this, &TObjEditneuForm::stapelGeaendert);
}

// ---- selection and loading ----

int TObjEditneuForm::Auswahl() const
{
    const int i = m_ansicht.AusgewaehltesObjekt;
    return i >= 0 && i < int(m_ansicht.Dok().Objekte.size()) ? i : -1;
}

void TObjEditneuForm::AuswahlSetzen(int index)
{
    Uebernehmen();
    if (index < 0 || index >= int(m_ansicht.Dok().Objekte.size()))
        index = -1;
    m_ansicht.AusgewaehltesObjekt = index;
    m_letztesFeld = nullptr;
    FelderLaden();
    emit AuswahlGewechselt(index);
}

void TObjEditneuForm::FelderLaden()
{
    m_laden = true;
    const QSignalBlocker sperre(this);
    const int index = Auswahl();
    const ObjDataTyp leer;
    const ObjDataTyp &o = index >= 0 ? m_ansicht.Dok().Objekte[size_t(index)] : leer;
    m_art = index >= 0 ? EditorArtDesTyps(o.Typ) : -1;
    auto setzen = [](auto *w, auto tun) {
        const QSignalBlocker b(w);
        tun(w);
    };
    for (int art = 0; art < kEditorArten; ++art)
        Artknoepfe[size_t(art)]->setChecked(art == m_art);
    setzen(TypCombo, [&](QComboBox *c) { c->setCurrentIndex(m_art); });
    const auto ebene = std::find(kEbenen.begin(), kEbenen.end(), o.Ebene);
    setzen(EbeneCombo, [&](QComboBox *c) { c->setCurrentIndex(ebene == kEbenen.end() ? -1 : int(ebene - kEbenen.begin())); });
    const bool text = m_art == artAbfrageBeschriftung || m_art == artFixeBeschriftung || m_art == artInfopunkt;
    setzen(BezMemo, [&](QPlainTextEdit *m) {
        if (m->toPlainText() != (text ? o.Cap : QString()))
            m->setPlainText(text ? o.Cap : QString());
    });
    setzen(KxEdit, [&](QSpinBox *s) { s->setValue(AlsEinheiten(o.Kx)); });
    setzen(KyEdit, [&](QSpinBox *s) { s->setValue(AlsEinheiten(o.Ky)); });
    setzen(SxEdit, [&](QSpinBox *s) { s->setValue(AlsEinheiten(o.Sx)); });
    setzen(SyEdit, [&](QSpinBox *s) { s->setValue(AlsEinheiten(o.Sy)); });
    setzen(SlineCheck, [&](QCheckBox *c) { c->setChecked(o.Sline == 1); });
    SxEdit->setEnabled(o.Sline == 1);
    SyEdit->setEnabled(o.Sline == 1);
    setzen(KAusrCombo, [&](QComboBox *c) { c->setCurrentIndex(std::clamp(o.KAusr, 0, 5)); });
    setzen(TAusrCombo, [&](QComboBox *c) { c->setCurrentIndex(std::clamp(o.TAusr, 0, 2)); });
    setzen(FsizeCombo, [&](QComboBox *c) { c->setCurrentIndex(EintragDerFsize(o.Fsize)); });
    setzen(FettCheck, [&](QCheckBox *c) { c->setChecked(o.Stil & 1); });
    setzen(KursivCheck, [&](QCheckBox *c) { c->setChecked(o.Stil & 2); });
    setzen(UnterstrichenCheck, [&](QCheckBox *c) { c->setChecked(o.Stil & 4); });
    setzen(HtgdDeckCombo,
           [&](QComboBox *c) { c->setCurrentIndex(EintragDerDeckkraft(IstBildArt(m_art) ? o.BildDeck : o.HDeck)); });
    setzen(LsizeCombo, [&](QComboBox *c) { c->setCurrentIndex(std::clamp(o.LinieDicke, 1, 5) - 1); });
    setzen(PunktTitelEdit, [&](QLineEdit *e) { e->setText(o.PktCap); });
    setzen(PunktTitel2Edit, [&](QLineEdit *e) { e->setText(o.PktCap2); });
    const bool mitPasswort = m_art == artInfopunkt || m_art == artLinkExtern || m_art == artBildLink;
    setzen(PasswortEdit, [&](QLineEdit *e) { e->setText(mitPasswort ? o.BildKenn : QString()); });
    setzen(BildkennungEdit, [&](QLineEdit *e) { e->setText(IstBildArt(m_art) && !mitPasswort ? o.BildKenn : QString()); });
    const bool link = m_art == artLinkExtern || m_art == artLinkIntern || m_art == artBildLink;
    setzen(DateiEdit, [&](QLineEdit *e) { e->setText(link ? o.Cap : QString()); });
    setzen(DateiEdit2, [&](QLineEdit *e) { e->setText(link ? o.Cap : QString()); });
    setzen(TondateiEdit, [&](QLineEdit *e) { e->setText(o.Tondatei); });
    setzen(BildkarteAnpassenCheck, [&](QCheckBox *c) { c->setChecked(o.BildkarteAnpassen != 0); });
    setzen(PunktInUebungCheck, [&](QCheckBox *c) { c->setChecked(o.PunktInUebung != 0); });
    m_farben[0] = o.Farbe;
    m_farben[1] = o.HFarbe;
    m_farben[2] = o.LinieFarbe;
    farbknopfZeigen(SchriftfarbeBtn, o.Farbe);
    farbknopfZeigen(HtgdfarbeBtn, o.HFarbe);
    farbknopfZeigen(LinienfarbeBtn, o.LinieFarbe);
    if (IstBildArt(m_art) && !o.Bild.isNull())
        BildAnzeige->setPixmap(QPixmap::fromImage(o.Bild.scaled(BildAnzeige->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                                Qt::SmoothTransformation)));
    else
        BildAnzeige->clear();
    if (!o.Tondatei.isEmpty() && (m_art == artAbfrageBeschriftung || m_art == artAbfrageBild))
        TonPanel->show();
    sichtbarkeitAnpassen();
    befehleFreigeben();
    m_laden = false;
}

void TObjEditneuForm::sichtbarkeitAnpassen()
{
    const int art = m_art;
    const bool da = art >= 0;
    auto zeigen = [&](QWidget *w, const QString &name) { w->setVisible(da && EditorFeldGilt(name, art)); };
    for (QWidget *w : std::initializer_list<QWidget *>{TextPanel, FettBtn, KursivBtn, UnterstrBtn, TAusrCombo, FsizeCombo,
                                                       FettCheck, KursivCheck, UnterstrichenCheck, SchriftfarbeBtn,
                                                       HtgdfarbeBtn, PunktTitelEdit, PunktTitel2Edit, PasswortEdit,
                                                       LinkPanel, BildPanel, BildLinkPanel, BildkennungEdit,
                                                       BildkarteAnpassenCheck, PunktInUebungCheck, TondateiBtn})
        zeigen(w, w->objectName());
    TonPanel->setVisible(TonPanel->isVisibleTo(this) && da && EditorFeldGilt(QStringLiteral("TonPanel"), art));
    // the labels follow their controls
    auto label = [this](const char *name, QWidget *steuer) {
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(name)))
            l->setVisible(!steuer->isHidden());
    };
    label("TAusrLabel", TAusrCombo);
    label("StilLabel", FettCheck);
    label("SchriftfarbeLabel", SchriftfarbeBtn);
    label("HtgdfarbeLabel", HtgdfarbeBtn);
    label("PunktTitelLabel", PunktTitelEdit);
    label("PunktTitel2Label", PunktTitel2Edit);
    label("PasswortLabel", PasswortEdit);
    label("BildkennungLabel", BildkennungEdit);
    FsizeLabel->setVisible(!FsizeCombo->isHidden());
    const bool bild = IstBildArt(art);
    const bool punkt = art >= artInfopunkt && art <= artLinkIntern;
    PositionLabel->setText(bild ? QStringLiteral("Bildposition:")
                                : punkt ? QStringLiteral("Punktposition:") : QStringLiteral("Textposition:"));
    FsizeLabel->setText(bild ? QStringLiteral("Bildgröße:") : QStringLiteral("Textgröße:"));
    HtgdDeckLabel->setText(bild ? QStringLiteral("Deckkraft des Bildes:") : QStringLiteral("Deckkraft:"));
    // the text field takes the room the panels leave
    if (!TextPanel->isHidden())
        TextPanel->setMaximumHeight(QWIDGETSIZE_MAX);
    // the property controls need a selected object; the command buttons follow their actions
    for (QWidget *w : findChildren<QWidget *>()) {
        if (w == TypCombo || w == SizeBtn || w == AutoVorschauCheck || w->property("befehl").toBool()
            || w->parentWidget() != this)
            continue;
        if (qobject_cast<QSpinBox *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w)
            || qobject_cast<QLineEdit *>(w) || qobject_cast<QPushButton *>(w))
            w->setEnabled(da && ((w != SxEdit && w != SyEdit) || SlineCheck->isChecked()));
    }
    GalerieBtn->setEnabled(bool(m_galerie) && da);
}

void TObjEditneuForm::befehleFreigeben()
{
    const bool da = Auswahl() >= 0;
    auto frei = [this](const char *name, bool an) {
        if (QAction *a = Befehl(QString::fromLatin1(name)))
            a->setEnabled(an);
    };
    for (const char *n : {"Duplizieren1", "Kopieren1", "Loeschen1", "NachLinks1", "NachRechts1", "NachOben1",
                          "NachUnten1", "Vordergrund1", "Hintergrund1", "TextMarkieren1"})
        frei(n, da);
    for (int i = 0; i < 6; ++i)
        frei(QStringLiteral("Ankerpunkt%1").arg(i).toLatin1().constData(), da);
    frei("Einfuegen1", m_ablageVoll);
    frei("Testen1", da && m_art >= artInfopunkt);
    frei("Rueckgaengig1", m_stapel.KannRueckgaengig());
    frei("Wiederherstellen1", m_stapel.KannWiederherstellen());
}

void TObjEditneuForm::farbknopfZeigen(QPushButton *knopf, Farbwert farbe)
{
    knopf->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(AlsFarbe(farbe).name()));
}

void TObjEditneuForm::stapelGeaendert()
{
    befehleFreigeben();
    if (m_laden || m_eigen > 0 || (Ziehen && Ziehen()))
        return;
    FelderLaden();
    vorschauAnfordern();
}

// ---- storing ----

ObjDataTyp TObjEditneuForm::ausFeldern(const ObjDataTyp &alt) const
{
    ObjDataTyp o = alt;
    const int art = m_art;
    auto gilt = [art](const char *name) { return EditorFeldGilt(QString::fromLatin1(name), art); };
    if (gilt("TextPanel"))
        o.Cap = BezMemo->toPlainText().left(kTextHoechstens);
    if (art == artLinkExtern || art == artLinkIntern)
        o.Cap = DateiEdit->text();
    if (art == artBildLink)
        o.Cap = DateiEdit2->text();
    auto position = [](const QSpinBox *s, double bisher) {
        // an unchanged field keeps the stored fraction exactly
        return s->value() == AlsEinheiten(bisher) ? bisher : AusEinheiten(s->value());
    };
    o.Kx = position(KxEdit, alt.Kx);
    o.Ky = position(KyEdit, alt.Ky);
    o.Sx = position(SxEdit, alt.Sx);
    o.Sy = position(SyEdit, alt.Sy);
    o.Sline = SlineCheck->isChecked() ? 1 : 0;
    if (KAusrCombo->currentIndex() != alt.KAusr) {
        o.KAusr = KAusrCombo->currentIndex();
        o.KAusrAkt = 0; // the view chooses the side anew
    }
    if (gilt("TAusrCombo"))
        o.TAusr = TAusrCombo->currentIndex();
    if (gilt("FsizeCombo"))
        o.Fsize = FsizeDesEintrags(FsizeCombo->currentIndex());
    if (gilt("FettCheck"))
        o.Stil = (o.Stil & ~7) | (FettCheck->isChecked() ? 1 : 0) | (KursivCheck->isChecked() ? 2 : 0)
                 | (UnterstrichenCheck->isChecked() ? 4 : 0);
    if (gilt("SchriftfarbeBtn")) {
        o.Farbe = m_farben[0];
        o.HFarbe = m_farben[1];
    }
    o.LinieFarbe = m_farben[2];
    if (IstBildArt(art))
        o.BildDeck = DeckkraftDesEintrags(HtgdDeckCombo->currentIndex());
    else
        o.HDeck = DeckkraftDesEintrags(HtgdDeckCombo->currentIndex());
    o.LinieDicke = LsizeCombo->currentIndex() + 1;
    if (gilt("PunktTitelEdit")) {
        o.PktCap = PunktTitelEdit->text();
        o.PktCap2 = PunktTitel2Edit->text();
    }
    if (gilt("PasswortEdit"))
        o.BildKenn = PasswortEdit->text();
    if (gilt("BildkennungEdit"))
        o.BildKenn = BildkennungEdit->text();
    if (gilt("BildkarteAnpassenCheck"))
        o.BildkarteAnpassen = BildkarteAnpassenCheck->isChecked() ? 1 : 0;
    if (gilt("PunktInUebungCheck"))
        o.PunktInUebung = PunktInUebungCheck->isChecked() ? 1 : 0;
    if (gilt("TondateiBtn"))
        o.Tondatei = TondateiEdit->text();
    const int ebene = EbeneCombo->currentIndex();
    if (ebene >= 0 && ebene < int(kEbenen.size()))
        o.Ebene = kEbenen[size_t(ebene)];
    return o;
}

namespace {

// The stored fields the editor writes (run-time fields left aside).
bool GleicheFelder(const ObjDataTyp &a, const ObjDataTyp &b)
{
    return a.Cap == b.Cap && a.Kx == b.Kx && a.Ky == b.Ky && a.Sx == b.Sx && a.Sy == b.Sy && a.Sline == b.Sline
           && a.KAusr == b.KAusr && a.TAusr == b.TAusr && a.Fsize == b.Fsize && a.Stil == b.Stil
           && a.Farbe == b.Farbe && a.HFarbe == b.HFarbe && a.LinieFarbe == b.LinieFarbe && a.HDeck == b.HDeck
           && a.BildDeck == b.BildDeck && a.LinieDicke == b.LinieDicke && a.PktCap == b.PktCap
           && a.PktCap2 == b.PktCap2 && a.BildKenn == b.BildKenn && a.BildkarteAnpassen == b.BildkarteAnpassen
           && a.PunktInUebung == b.PunktInUebung && a.Tondatei == b.Tondatei && a.Ebene == b.Ebene
           && a.Typ == b.Typ;
}

} // namespace

void TObjEditneuForm::feldGeaendert(const QObject *feld)
{
    if (m_laden)
        return;
    const int index = Auswahl();
    if (index < 0)
        return;
    const ObjDataTyp &alt = m_ansicht.Dok().Objekte[size_t(index)];
    const ObjDataTyp neu = ausFeldern(alt);
    if (GleicheFelder(alt, neu))
        return;
    // typing in one field is one undo step
    const bool tippfeld = qobject_cast<const QLineEdit *>(feld) || qobject_cast<const QPlainTextEdit *>(feld)
                          || qobject_cast<const QSpinBox *>(feld);
    if (feld != m_letztesFeld || !tippfeld)
        m_tippZug = m_stapel.NeuerZug();
    m_letztesFeld = feld;
    const Eigen e(m_eigen); // the fields are not loaded again under the author's caret
    ObjektAendern(m_stapel, index, neu, m_tippZug);
    if (AutoVorschauCheck->isChecked())
        vorschauAnfordern();
}

void TObjEditneuForm::Uebernehmen()
{
    m_letztesFeld = nullptr;
    if (m_vorschauTimer->isActive()) {
        m_vorschauTimer->stop();
        vorschauJetzt();
    }
}

void TObjEditneuForm::vorschauAnfordern()
{
    if (!m_vorschauTimer->isActive())
        m_vorschauTimer->start();
}

bool TObjEditneuForm::VorschauAnsteht() const
{
    return m_vorschauTimer->isActive();
}

void TObjEditneuForm::vorschauJetzt()
{
    ++m_vorschauzahl;
    m_ansicht.RebuildView();
    if (Neuzeichnen)
        Neuzeichnen();
}

void TObjEditneuForm::Vorschau()
{
    m_vorschauTimer->stop();
    vorschauJetzt();
}

// ---- commands ----

void TObjEditneuForm::artKnopf(int art)
{
    const int index = Auswahl();
    if (index < 0) {
        NeuesObjekt(art);
        return;
    }
    ObjDataTyp o = m_ansicht.Dok().Objekte[size_t(index)];
    if (EditorArtDesTyps(o.Typ) == art) {
        Artknoepfe[size_t(art)]->setChecked(true);
        return;
    }
    ArtWechseln(o, art, true, Titelvorgaben);
    if (art >= artInfopunkt && art <= artLinkIntern && o.HFarbe == 0 && o.HDeck == 0) {
        o.HFarbe = StandardPunktHintergrund(o.Typ);
        o.HDeck = 100;
    }
    {
        const Eigen e(m_eigen);
        ObjektAendern(m_stapel, index, o);
    }
    FelderLaden();
    vorschauJetzt();
}

int TObjEditneuForm::NeuesObjekt(int art)
{
    Uebernehmen();
    Dokument &dok = m_ansicht.Dok();
    Dokument vorlage;
    vorlage.Kopf.TextCol = dok.Kopf.TextCol;
    const int typ = TypDerEditorArt(art);
    ObjektHinzufuegen(vorlage, typ, StandardEbene(art), QString(), 0, 0, 0.55, 0.45, -1);
    ObjDataTyp o = vorlage.Objekte.front();
    o.Generiert = false;
    o.Abgedeckt = abgAufgedeckt;
    o.AnzeigeNummer = -1;
    o.KartRect = {-1, -1, -1, -1};
    o.Sline = 1;
    o.Sx = 0.5;
    o.Sy = 0.5;
    o.LinieDicke = 1;
    if (art >= artInfopunkt && art <= artLinkIntern) {
        o.HFarbe = StandardPunktHintergrund(typ);
        o.Farbe = 0xFFFFFF;
    } else {
        o.HFarbe = 0xFFFFFF;
    }
    ArtWechseln(o, art, true, Titelvorgaben);
    int index = -1;
    {
        const Eigen e(m_eigen);
        index = ObjektAnfuegen(m_stapel, o);
    }
    AuswahlSetzen(index);
    vorschauJetzt();
    return index;
}

bool TObjEditneuForm::Verschieben(Richtung r, int schritt)
{
    Uebernehmen();
    bool ok = false;
    {
        const Eigen e(m_eigen);
        ok = MitTasteVerschieben(m_stapel, Auswahl(), r, schritt);
    }
    if (ok) {
        FelderLaden();
        vorschauJetzt();
    }
    return ok;
}

void TObjEditneuForm::duplizieren()
{
    const int index = Auswahl();
    if (index < 0)
        return;
    Uebernehmen();
    ObjDataTyp o = m_ansicht.Dok().Objekte[size_t(index)];
    int neu = -1;
    {
        const Eigen e(m_eigen);
        neu = ObjektAnfuegen(m_stapel, o);
    }
    AuswahlSetzen(neu);
    vorschauJetzt();
}

void TObjEditneuForm::kopieren()
{
    const int index = Auswahl();
    if (index < 0)
        return;
    Uebernehmen();
    m_ablage = m_ansicht.Dok().Objekte[size_t(index)];
    m_ablageVoll = true;
    befehleFreigeben();
}

void TObjEditneuForm::einfuegen()
{
    if (!m_ablageVoll)
        return;
    Uebernehmen();
    int neu = -1;
    {
        const Eigen e(m_eigen);
        neu = ObjektAnfuegen(m_stapel, m_ablage);
    }
    AuswahlSetzen(neu);
    vorschauJetzt();
}

void TObjEditneuForm::loeschen()
{
    const int index = Auswahl();
    if (index < 0)
        return;
    Uebernehmen();
    m_ansicht.AusgewaehltesObjekt = -1;
    {
        const Eigen e(m_eigen);
        ObjektEntfernen(m_stapel, index);
    }
    AuswahlSetzen(-1);
    vorschauJetzt();
}

void TObjEditneuForm::testen()
{
    const int index = Auswahl();
    if (index < 0 || m_art < artInfopunkt)
        return;
    Uebernehmen();
    if (Testen)
        Testen(index);
}

void TObjEditneuForm::amRaster()
{
    Uebernehmen();
    if (!m_meldungen)
        return;
    bool ok = false;
    {
        const Eigen e(m_eigen);
        ok = AmRasterAusrichten(m_stapel, Auswahl(), *m_meldungen);
    }
    if (ok) {
        FelderLaden();
        vorschauJetzt();
    }
}

void TObjEditneuForm::zReihenfolge(bool vordergrund)
{
    Uebernehmen();
    bool ok = false;
    {
        const Eigen e(m_eigen);
        ok = vordergrund ? InVordergrund(m_stapel, Auswahl()) : InHintergrund(m_stapel, Auswahl());
    }
    if (ok)
        vorschauJetzt();
}

void TObjEditneuForm::kausrSetzen(int wert)
{
    if (Auswahl() < 0)
        return;
    KAusrCombo->setCurrentIndex(wert);
}

void TObjEditneuForm::schriftartDialog()
{
    Uebernehmen();
    if (Schriftart && Schriftart())
        vorschauJetzt();
}

void TObjEditneuForm::farbeWaehlen(int welche)
{
    if (!m_farbwahl || Auswahl() < 0)
        return;
    static const char *const titel[] = {"Schriftfarbe", "Hintergrund", "Linienfarbe"};
    QRgb farbe = AlsFarbe(m_farben[welche]).rgb();
    if (!m_farbwahl->Waehlen(farbe, QString::fromUtf8(titel[welche])))
        return;
    m_farben[welche] = AusFarbe(farbe);
    farbknopfZeigen(welche == 0 ? SchriftfarbeBtn : welche == 1 ? HtgdfarbeBtn : LinienfarbeBtn, m_farben[welche]);
    m_letztesFeld = nullptr;
    feldGeaendert(welche == 0 ? SchriftfarbeBtn : welche == 1 ? HtgdfarbeBtn : LinienfarbeBtn);
}

void TObjEditneuForm::auszeichnen(int art)
{
    QTextCursor c = BezMemo->textCursor();
    const QString auswahl = c.selectedText().replace(QChar(0x2029), QLatin1Char('\n'));
    if (auswahl.isEmpty())
        return;
    c.insertText(Auszeichnen(auswahl, static_cast<Auszeichnung>(art)));
    BezMemo->setTextCursor(c);
}

void TObjEditneuForm::textAusZwischenablage()
{
    const QString t = QApplication::clipboard()->text();
    if (!t.isEmpty())
        textEinsetzen(BezMemo, t, m_meldungen);
}

void TObjEditneuForm::textAusDatei()
{
    if (!m_dialoge)
        return;
    const QString pfad = m_dialoge->Oeffnen(QStringLiteral("Textdatei öffnen"),
                                            QFileInfo(m_ansicht.Dok().Kopf.Dateiname).absolutePath(),
                                            QStringLiteral("Textdateien (*.txt);;Alle Dateien (*)"));
    if (pfad.isEmpty())
        return;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        if (m_meldungen)
            m_meldungen->Fehler(QStringLiteral("Die Datei \"") + pfad + QStringLiteral("\" kann nicht gelesen werden."));
        return; // the text stays as it was
    }
    const QByteArray daten = f.read(kTextdateiHoechstens);
    QString text = QString::fromUtf8(daten);
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(daten);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    textEinsetzen(BezMemo, text, m_meldungen);
}

void TObjEditneuForm::textKopieren()
{
    QApplication::clipboard()->setText(BezMemo->toPlainText());
}

void TObjEditneuForm::bildSetzen(const QImage &bild)
{
    const int index = Auswahl();
    if (index < 0 || bild.isNull() || !IstBildArt(m_art))
        return;
    Uebernehmen();
    ObjDataTyp o = m_ansicht.Dok().Objekte[size_t(index)];
    o.Bild = bild.convertToFormat(QImage::Format_RGBA8888);
    {
        const Eigen e(m_eigen);
        ObjektAendern(m_stapel, index, o);
    }
    FelderLaden();
    vorschauJetzt();
}

void TObjEditneuForm::bildAusZwischenablage()
{
    bildSetzen(QApplication::clipboard()->image());
}

void TObjEditneuForm::bildAusDatei()
{
    if (!m_dialoge)
        return;
    const QString pfad = m_dialoge->Oeffnen(QStringLiteral("Bild öffnen"),
                                            QFileInfo(m_ansicht.Dok().Kopf.Dateiname).absolutePath(),
                                            QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp *.gif);;Alle Dateien (*)"));
    if (pfad.isEmpty())
        return;
    QImage bild(pfad);
    if (bild.isNull()) {
        if (m_meldungen)
            m_meldungen->Fehler(QStringLiteral("Das Bild \"") + pfad + QStringLiteral("\" kann nicht gelesen werden."));
        return;
    }
    bildSetzen(bild);
}

void TObjEditneuForm::bildKopieren()
{
    const int index = Auswahl();
    if (index >= 0 && !m_ansicht.Dok().Objekte[size_t(index)].Bild.isNull())
        QApplication::clipboard()->setImage(m_ansicht.Dok().Objekte[size_t(index)].Bild);
}

void TObjEditneuForm::durchsuchen()
{
    if (!m_dialoge || Auswahl() < 0)
        return;
    QString titel, filter;
    const QString alle = QStringLiteral("Alle Dateien (*)");
    const QString dokumente = QStringLiteral("Kalumo-Dokumente (*.kal)");
    const bool ton = m_art == artAbfrageBeschriftung || m_art == artAbfrageBild;
    if (m_art == artLinkIntern) {
        titel = QStringLiteral("Zu verknüpfendes Kalumo-Dokument auswählen");
        filter = dokumente + QStringLiteral(";;") + alle;
    } else if (ton) {
        titel = QStringLiteral("Zu verknüpfende Tondatei auswählen");
        filter = alle + QStringLiteral(";;Tondateien (*.wav *.mp3 *.ogg)");
    } else {
        titel = QStringLiteral("Zu verknüpfende Datei auswählen");
        filter = alle + QStringLiteral(";;") + dokumente;
    }
    const QString ordner = QFileInfo(m_ansicht.Dok().Kopf.Dateiname).absolutePath();
    const QString pfad = m_dialoge->Oeffnen(titel, ordner, filter);
    if (pfad.isEmpty())
        return;
    if (ton) {
        TondateiEdit->setText(pfad);
    } else {
        DateiEdit->setText(pfad);
        DateiEdit2->setText(pfad);
    }
}

void TObjEditneuForm::relativerPfad()
{
    if (Auswahl() < 0)
        return;
    const QString dokument = m_ansicht.Dok().Kopf.Dateiname;
    if (m_art == artAbfrageBeschriftung || m_art == artAbfrageBild) {
        TondateiEdit->setText(RelativerPfad(TondateiEdit->text(), dokument));
        return;
    }
    QLineEdit *feld = m_art == artBildLink ? DateiEdit2 : DateiEdit;
    const QString neu = RelativerPfad(feld->text(), dokument);
    feld->setText(neu);
    DateiEdit2->setText(neu);
}

void TObjEditneuForm::tonLoeschen()
{
    TondateiEdit->clear();
}

void TObjEditneuForm::groesseSetzen()
{
    // never narrower than the controls need: with a wider system font the
    // bottom row of buttons would be cut off at the small size (the height
    // stays, the panels of the kinds share it)
    QSize s = m_gross ? kEditorGross : kEditorKlein;
    s.setWidth(std::max(s.width(), layout()->minimumSize().width()));
    setMinimumSize(s);
    resize(s);
}

void TObjEditneuForm::GroesseUmschalten()
{
    m_gross = !m_gross;
    groesseSetzen();
    SizeBtn->setText(m_gross ? QStringLiteral(">") : QStringLiteral("<"));
    // the window stays on the screen
    if (QScreen *bildschirm = screen()) {
        const QRect frei = bildschirm->availableGeometry();
        if (x() + width() > frei.right())
            move(std::max(frei.left(), frei.right() - width()), y());
    }
}

// ---- events ----

void TObjEditneuForm::closeEvent(QCloseEvent *e)
{
    Uebernehmen();
    QWidget::closeEvent(e);
    if (Geschlossen)
        Geschlossen();
}

void TObjEditneuForm::keyPressEvent(QKeyEvent *e)
{
    QWidget::keyPressEvent(e);
}

void TObjEditneuForm::contextMenuEvent(QContextMenuEvent *e)
{
    m_popup->popup(e->globalPos());
}

} // namespace kalumo

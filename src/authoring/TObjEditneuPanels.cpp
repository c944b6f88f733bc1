// The object editor's controls: the kind buttons, the panels of text, link,
// picture and sound, the property grids and the row of command buttons.

#include "authoring/TObjEditneuForm.h"

#include "authoring/Editorfelder.h"
#include "authoring/TObjEditneuIntern.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalumo {

using namespace objedit;

namespace {

// One row of text for each editor kind, indexed by the kind number; the Liste strings fill the
// hidden TypCombo in this order, so a combo index is the kind itself.
struct ArtKnopf
{
    const char *Liste;   // entry of the kind list
    const char *Knopf;   // caption of the hover button
    const char *Hinweis; // its hint
};

// Exactly one entry per editor kind, in kind order 0 to 7; the hover buttons and the kind list are
// both built from this table, so moving an entry moves its kind's caption, hint and list text
// together.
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

// Makes a push button for the editor; the optional object name is what EditorFeldGilt matches to
// show or hide the control per kind, and buttons made without a name carry none.
QPushButton *Knopf(const QString &text, QWidget *eltern, const char *name = nullptr)
{
    auto *k = new QPushButton(text, eltern);
    if (name)
        k->setObjectName(QString::fromLatin1(name));
    // With auto-default off the button never becomes the one that Return presses while focus sits
    // in one of the editor's fields.
    k->setAutoDefault(false);
    return k;
}

// A position field without arrows, limited to 0..kPositionEinheiten and named for EditorFeldGilt
// and the tests.
QSpinBox *Positionsfeld(QWidget *eltern, const char *name)
{
    auto *s = new QSpinBox(eltern);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(0, kPositionEinheiten);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setFixedWidth(48);
    // Keyboard tracking sends valueChanged for every digit typed, so each keystroke reaches
    // feldGeaendert at once instead of only when the field loses focus.
    s->setKeyboardTracking(true);
    return s;
}

// A named line edit; the name ties it to EditorFeldGilt and to the tests.
QLineEdit *Zeile(QWidget *eltern, const char *name)
{
    auto *e = new QLineEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

// Builds every control and connects it; the commands must exist before this runs, because
// knopfFuer, the undo and redo buttons and the auto-preview check dereference what Befehl returns.
void TObjEditneuForm::bauen()
{
    QFont schrift = font();
    // Caps the window font at 8 points so the three columns fit the small window size; a smaller
    // font is kept as it is.
    schrift.setPointSizeF(std::min(schrift.pointSizeF(), 8.0));
    setFont(schrift);
    setStyleSheet(QStringLiteral("QPushButton { padding: 2px 4px; }"));

    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(4, 3, 4, 3);
    haupt->setSpacing(2);

    // the hover buttons of the eight kinds, the hidden kind list, the size button
    auto *artZeile = new QHBoxLayout;
    artZeile->setSpacing(1);
    // The kind list stays hidden; the hover buttons below stand in for it.
    TypCombo = new QComboBox(this);
    TypCombo->setObjectName(QStringLiteral("TypCombo"));
    for (const ArtKnopf &k : kArtKnoepfe)
        TypCombo->addItem(QString::fromUtf8(k.Liste));
    TypCombo->hide();
    // Creates the buttons Art0Btn to Art7Btn; each click hands its own kind number to artKnopf.
    for (int art = 0; art < kEditorArten; ++art) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Art%1Btn").arg(art));
        // the caption in two lines, broken where its blank is
        QString text = QString::fromUtf8(kArtKnoepfe[size_t(art)].Knopf).simplified();
        const int umbruch = text.indexOf(QLatin1Char(' '));
        // indexOf gives -1 when there is no blank, and the caption then stays on one line; after
        // simplified() a blank can never stand at index 0.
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
    // The layer entries follow kEbenen, so a combo index selects a position in kEbenen, not the
    // stored layer value itself.
    EbeneCombo = new QComboBox(this);
    EbeneCombo->setObjectName(QStringLiteral("EbeneCombo"));
    EbeneCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (int e : kEbenen)
        EbeneCombo->addItem(EbeneName(e));
    artZeile->addWidget(new QLabel(QStringLiteral("Ebene:"), this));
    artZeile->addWidget(EbeneCombo);
    // The "<" button switches the window between kEditorKlein and kEditorGross.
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
    // Tab moves on to the next control instead of putting a tab into the object's text.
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
    // The numbers 0, 1 and 2 pick bold, italic and underline for auszeichnen, matching the tags in
    // the button captions.
    connect(FettBtn, &QPushButton::clicked, this, [this] { auszeichnen(0); });
    connect(KursivBtn, &QPushButton::clicked, this, [this] { auszeichnen(1); });
    connect(UnterstrBtn, &QPushButton::clicked, this, [this] { auszeichnen(2); });
    links->addWidget(TextPanel, 1);

    // Builds the file row of a link panel: the title and the field each span two columns, and the
    // two buttons sit either below each other (untereinander) or side by side in row 2.
    auto dateiZeile = [this](QWidget *panel, QLineEdit *feld, const QString &titel, bool untereinander) {
        auto *l = new QGridLayout(panel);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        l->addWidget(new QLabel(titel, panel), 0, 0, 1, 2);
        l->addWidget(feld, 1, 0, 1, 2);
        // These two buttons get no object name, so they appear and disappear together with the
        // panel that holds them.
        QPushButton *d = Knopf(QStringLiteral("Durchsuchen..."), panel);
        QPushButton *r = Knopf(QStringLiteral("In relativen Pfad umwandeln"), panel);
        if (untereinander) {
            l->addWidget(d, 2, 0, Qt::AlignLeft);
            l->addWidget(r, 3, 0, Qt::AlignLeft);
        } else {
            l->addWidget(d, 2, 0);
            l->addWidget(r, 2, 1);
        }
        // The link panels and the sound panel all call the same durchsuchen and relativerPfad
        // slots.
        connect(d, &QPushButton::clicked, this, &TObjEditneuForm::durchsuchen);
        connect(r, &QPushButton::clicked, this, &TObjEditneuForm::relativerPfad);
        return l;
    };
    LinkPanel = new QWidget(this);
    LinkPanel->setObjectName(QStringLiteral("LinkPanel"));
    DateiEdit = Zeile(LinkPanel, "DateiEdit");
    // The empty row 4 takes up the spare height, so the stacked rows stay at the top of the panel.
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
    // The picture preview keeps at least 72 by 56 pixels and takes all the room its panel offers.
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
    // GalerieSetzen leaves the button disabled when no gallery is set; the check here also keeps a
    // missing function from ever being called.
    connect(GalerieBtn, &QPushButton::clicked, this, [this] {
        if (m_galerie)
            m_galerie();
    });
    links->addWidget(BildPanel, 1);

    // The picture-link panel puts its buttons side by side and gets no stretch, so the picture
    // panel above it keeps most of the height.
    BildLinkPanel = new QWidget(this);
    BildLinkPanel->setObjectName(QStringLiteral("BildLinkPanel"));
    DateiEdit2 = Zeile(BildLinkPanel, "DateiEdit2");
    dateiZeile(BildLinkPanel, DateiEdit2, QStringLiteral("Verknüpfte Datei:"), false);
    links->addWidget(BildLinkPanel);

    // The sound panel is hidden at the start and shown only through TondateiBtn; its close button
    // hides it again.
    TonPanel = new QWidget(this);
    TonPanel->setObjectName(QStringLiteral("TonPanel"));
    {
        auto *l = new QGridLayout(TonPanel);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        l->addWidget(new QLabel(QStringLiteral("Verknüpfte Tondatei:"), TonPanel), 0, 0, 1, 2);
        TondateiEdit = Zeile(TonPanel, "TondateiEdit");
        // The field stands in row 0 beside its title, in columns 2 to 4.
        l->addWidget(TondateiEdit, 0, 2, 1, 3);
        QPushButton *d = Knopf(QStringLiteral("Durchsuchen..."), TonPanel, "TonDurchsuchenBtn");
        QPushButton *r = Knopf(QStringLiteral("In relativen Pfad umwandeln"), TonPanel, "TonRelativBtn");
        QPushButton *x = Knopf(QStringLiteral("Löschen"), TonPanel, "TonLoeschenBtn");
        QPushButton *s = Knopf(QStringLiteral("Eingabe Tondatei schließen"), TonPanel, "TonSchliessenBtn");
        // two rows, so that the panel fits beside the property grids on a small screen
        l->addWidget(d, 1, 0);
        l->addWidget(r, 1, 1, 1, 4);
        l->addWidget(x, 2, 0);
        l->addWidget(s, 2, 1, 1, 4);
        connect(d, &QPushButton::clicked, this, &TObjEditneuForm::durchsuchen);
        connect(r, &QPushButton::clicked, this, &TObjEditneuForm::relativerPfad);
        connect(x, &QPushButton::clicked, this, &TObjEditneuForm::tonLoeschen);
        connect(s, &QPushButton::clicked, this, [this] {
            // Hiding the panel alone is not enough: sichtbarkeitAnpassen is called afterwards so
            // the rest of the window follows the change.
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
    // Both rows of position fields are labelled only "X:" and "Y:", so accessible names tell the
    // four fields apart.
    KxEdit->setAccessibleName(QStringLiteral("Textposition X"));
    KyEdit->setAccessibleName(QStringLiteral("Textposition Y"));
    SlineCheck = new QCheckBox(QStringLiteral("mit Linie ab Pos.:"), this);
    SlineCheck->setObjectName(QStringLiteral("SlineCheck"));
    SxEdit = Positionsfeld(this, "SxEdit");
    SyEdit = Positionsfeld(this, "SyEdit");
    g->addWidget(SlineCheck, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("X:"), this), 1, 1);
    g->addWidget(SxEdit, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Y:"), this), 1, 3);
    g->addWidget(SyEdit, 1, 4);
    SxEdit->setAccessibleName(QStringLiteral("Linie ab Position X"));
    SyEdit->setAccessibleName(QStringLiteral("Linie ab Position Y"));
    // The order of these six entries fixes the index that this combo reports to feldGeaendert.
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
    // There are kFsizeEintraege size entries, and their texts come from FsizeEintragText.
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
    // The colour buttons have no caption; the colour they show is kept in m_farben, where 0, 1 and
    // 2 are text, background and line, as in the farbeWaehlen calls below.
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
    // Index i shows thickness i + 1, so index 2 reads "3".
    for (int i = 1; i <= 5; ++i)
        LsizeCombo->addItem(QString::number(i));
    r->addWidget(new QLabel(QStringLiteral("Linienfarbe:"), this), 2, 0);
    r->addWidget(LinienfarbeBtn, 2, 1);
    LinienfarbeBtn->setAccessibleName(QStringLiteral("Linienfarbe"));
    r->addWidget(new QLabel(QStringLiteral("Dicke:"), this), 2, 2);
    r->addWidget(LsizeCombo, 2, 3);
    PunktTitelEdit = Zeile(this, "PunktTitelEdit");
    PunktTitel2Edit = Zeile(this, "PunktTitel2Edit");
    PasswortEdit = Zeile(this, "PasswortEdit");
    // The password is masked while it is typed.
    PasswortEdit->setEchoMode(QLineEdit::Password);
    BildkennungEdit = Zeile(this, "BildkennungEdit");
    auto zeilenLabel = [this](const QString &text, const char *name) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    // The point-title rows and the picture-id rows share grid rows 3 and 4, and the two checks
    // below share row 6; such controls lie on top of each other wherever both are visible at once.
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
    // Toggles the sound panel and then lays the window out again for the new state.
    connect(TondateiBtn, &QPushButton::clicked, this, [this] {
        TonPanel->setVisible(!TonPanel->isVisible());
        sichtbarkeitAnpassen();
    });
    r->addWidget(TondateiBtn, 7, 0);
    // Row 8 takes up the spare height, keeping rows 0 to 7 at the top.
    r->setRowStretch(8, 1);

    // the command buttons
    auto *unten = new QHBoxLayout;
    unten->setSpacing(1);
    // A command button mirrors its action: it takes the action's enabled state now and on every
    // later change, and a click triggers the action, so the button and the context menu run the
    // same command.
    auto knopfFuer = [this, unten](const QString &text, const char *aktion, const char *name) {
        QPushButton *k = Knopf(text, this, name);
        // The "befehl" property marks the buttons of the command row.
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
    // The menu opens just below the button's lower left corner.
    connect(neuKnopf, &QPushButton::clicked, this,
            [this, neuKnopf] { m_neuMenue->popup(neuKnopf->mapToGlobal(QPoint(0, neuKnopf->height()))); });
    unten->addWidget(neuKnopf);
    knopfFuer(QStringLiteral("&Duplizieren"), "Duplizieren1", "DuplizierenBtn");
    knopfFuer(QStringLiteral("&Löschen"), "Loeschen1", "LoeschenBtn");
    // Undo and redo become icon buttons with the style's arrow icons; each tooltip joins the
    // action text and its shortcut in native form, for example "X" with Ctrl+Z gives "X (Ctrl+Z)".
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
    // Auto-preview starts out on, and the check and the action copy each other's state; this
    // cannot loop, because setting a state they already have emits no toggled.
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
    // After the stretch, the close button sits at the right end of the row.
    knopfFuer(QStringLiteral("Schließen"), "Schliessen1", "SchliessenBtn");
    haupt->addLayout(unten);

    // every change of a control goes into the object
    auto geaendert = [this](QObject *feld) { return [this, feld] { feldGeaendert(feld); }; };
    // The length check is skipped while fields are loading; otherwise, text longer than
    // kTextHoechstens goes through TextEinsetzen, which cuts it and tells the author, instead of
    // reaching feldGeaendert at its full length.
    connect(BezMemo, &QPlainTextEdit::textChanged, this, [this, weiter = geaendert(BezMemo)] {
        // typed beyond the limit: cut here, with a word, not silently when stored
        if (!m_laden && BezMemo->toPlainText().size() > kTextHoechstens)
            TextEinsetzen(BezMemo, BezMemo->toPlainText(), m_meldungen);
        else
            weiter();
    });
    // With keyboard tracking on, each digit arrives here as its own change.
    for (QSpinBox *s : {KxEdit, KyEdit, SxEdit, SyEdit})
        connect(s, &QSpinBox::valueChanged, this, geaendert(s));
    for (QCheckBox *c : {SlineCheck, FettCheck, KursivCheck, UnterstrichenCheck, BildkarteAnpassenCheck,
                         PunktInUebungCheck})
        connect(c, &QCheckBox::toggled, this, geaendert(c));
    // The layer combo counts as a field too, so changing the layer is written to the object like
    // any other value.
    for (QComboBox *c : {KAusrCombo, TAusrCombo, FsizeCombo, HtgdDeckCombo, LsizeCombo, EbeneCombo})
        connect(c, &QComboBox::currentIndexChanged, this, geaendert(c));
    for (QLineEdit *e : {PunktTitelEdit, PunktTitel2Edit, PasswortEdit, DateiEdit, DateiEdit2, BildkennungEdit,
                         TondateiEdit})
        connect(e, &QLineEdit::textChanged, this, geaendert(e));
    // The second file field follows the first; while a picture link is being edited by hand the
    // two are kept apart, and while fields are loading the copy always happens.
    connect(DateiEdit, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!m_laden && m_art == artBildLink)
            return;
        // The blocker keeps the mirrored text from reporting a second change for DateiEdit2.
        const QSignalBlocker b(DateiEdit2);
        DateiEdit2->setText(t);
    });
    // The line-start fields can be edited only while the line is switched on.
    connect(SlineCheck, &QCheckBox::toggled, this, [this](bool an) {
        SxEdit->setEnabled(an);
        SyEdit->setEnabled(an);
    });
    connect(SchriftfarbeBtn, &QPushButton::clicked, this, [this] { farbeWaehlen(0); });
    connect(HtgdfarbeBtn, &QPushButton::clicked, this, [this] { farbeWaehlen(1); });
    connect(LinienfarbeBtn, &QPushButton::clicked, this, [this] { farbeWaehlen(2); });
    // Every change of the undo stack index, from undo, redo, a drag or another window, reaches
    // stapelGeaendert so the fields can follow the object.
    connect(&m_stapel.Stapel(), &QUndoStack::indexChanged, this, &TObjEditneuForm::stapelGeaendert);
}

} // namespace kalumo

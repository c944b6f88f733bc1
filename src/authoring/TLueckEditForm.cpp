/*
 * Builds and runs the cloze editor dialog. The constructor places one text field and a table part
 * in the same column, and UnterTypSetzen decides which of the two is visible. Fuellen copies a
 * document into m_dok and loads its header fields into the widgets and into the cell model
 * m_modell, with signals blocked so that nothing is written back while loading. Ergebnis reads the
 * widgets back into m_dok and returns it. The gap buttons and the two generators act on
 * AktuellesFeld or, in the table subtype, on every cell of m_modell, and then reload the table
 * view from the model. The image panel is given the same model and is closed whenever its cell
 * disappears or the table part is hidden.
 */
#include "authoring/TLueckEditForm.h"

#include "authoring/TAutoCTestForm.h"
#include "authoring/TAutoLueckeForm.h"
#include "authoring/TBildeinstellungen.h"
#include "authoring/TLueckFalschwoerterForm.h"
#include "authoring/TTextfeldhilfen.h"
#include "authoring/TZellentabelle.h"
#include "platform/Meldungen.h"
#include "platform/QtFarbwahl.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace kalumo {

namespace {

// The combo index doubles as the stored DokUnterTyp, so the order of these names must match the
// sub* subtype constants.
const char *const kUnterTypNamen[] = {"Fließ-Lückentext", "Tabellarischer Lückentext", "C-Test",
                                      "Lückentext mit Falschwörtern", "C-Test mit Falschwörtern"};
// Must equal the number of names above. It is used to clamp subtype values; for example, a stored
// 7 becomes 4 and a stored -1 becomes 0.
constexpr int kUnterTypen = 5;

// True only for the two wrong-word subtypes. It decides whether the "Falschwörter eingeben..."
// button is visible and whether Ergebnis writes fragentext.
bool MitFalschwoertern(int unterTyp)
{
    return unterTyp == subLueckentextFalschwoerter || unterTyp == subCTestFalschwoerter;
}

} // namespace

// m_meldungen is kept as a pointer so that MeldungenSetzen can replace it later. The cell model is
// built from LueckentabellenArten before any widget that uses it is created.
TLueckEditForm::TLueckEditForm(Meldungen &meldungen, QWidget *parent)
    : QDialog(parent), m_meldungen(&meldungen), m_modell(LueckentabellenArten())
{
    setObjectName(QStringLiteral("LueckEditForm"));
    setWindowTitle(QStringLiteral("Lückentext bearbeiten"));
    setSizeGripEnabled(true);
    resize(938, 486);
    // The dialog's own colour chooser is the default. FarbwahlSetzen only redirects m_farbwahl,
    // while m_eigeneFarbwahl keeps the own chooser alive until the dialog is destroyed.
    m_eigeneFarbwahl = std::make_unique<QtFarbwahl>(this);
    m_farbwahl = m_eigeneFarbwahl.get();

    auto *haupt = new QVBoxLayout(this);
    m_art = new QComboBox(this);
    m_art->setObjectName(QStringLiteral("LueckTextArt"));
    for (const char *n : kUnterTypNamen)
        m_art->addItem(QString::fromUtf8(n));
    // The subtype combo is never shown; the subtype comes from Fuellen or UnterTypSetzen. It stays
    // connected, so a change of its index from code still switches the view.
    m_art->hide();
    connect(m_art, &QComboBox::currentIndexChanged, this, [this](int i) { UnterTypSetzen(i); });

    m_anleitung = new QLabel(QStringLiteral(
        "Geben Sie hier den Text ein. Textstellen, die später als Lücke erscheinen sollen, mit '<<' und '>>' "
        "umschließen, z.B. \"Die Sonne geht im <<Osten>> auf.\"\n"
        "Erlaubte Alternativschreibweisen können mit '|' angefügt werden, z.B. \"<<vier|Vier|4>>\""));
    m_anleitung->setObjectName(QStringLiteral("AnleitungLabel"));
    m_anleitung->setWordWrap(true);
    haupt->addWidget(m_anleitung);

    auto *mitte = new QHBoxLayout;
    auto *links = new QVBoxLayout;
    m_memo = new QPlainTextEdit;
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setAccessibleName(QStringLiteral("Lückentext"));
    // With setTabChangesFocus(false) the Tab key types a tab character into the text instead of
    // moving the focus.
    m_memo->setTabChangesFocus(false);
    links->addWidget(m_memo, 1);

    // the table of subtype 1 with its options and the image panel
    m_tabellenTeil = new QWidget;
    m_tabellenTeil->setObjectName(QStringLiteral("TabellenTeil"));
    auto *tl = new QVBoxLayout(m_tabellenTeil);
    tl->setContentsMargins(0, 0, 0, 0);
    auto *optionen = new QHBoxLayout;
    optionen->addWidget(new QLabel(QStringLiteral("Zeilen:")));
    m_zeilen = new QSpinBox;
    m_zeilen->setObjectName(QStringLiteral("ZeilenBox"));
    m_zeilen->setAccessibleName(QStringLiteral("Zeilen"));
    // Both spin boxes are limited to the model's bounds, so tabelleGroesse can only ask for sizes
    // the model allows.
    m_zeilen->setRange(m_modell.Grenzen().ZeilenMin, m_modell.Grenzen().ZeilenMax);
    optionen->addWidget(m_zeilen);
    optionen->addWidget(new QLabel(QStringLiteral("Spalten:")));
    m_spalten = new QSpinBox;
    m_spalten->setObjectName(QStringLiteral("SpaltenBox"));
    m_spalten->setAccessibleName(QStringLiteral("Spalten"));
    m_spalten->setRange(m_modell.Grenzen().SpaltenMin, m_modell.Grenzen().SpaltenMax);
    optionen->addWidget(m_spalten);
    m_linie = new QCheckBox(QStringLiteral("Gitterlinien anzeigen"));
    m_linie->setObjectName(QStringLiteral("LinieCheck"));
    optionen->addWidget(m_linie);
    optionen->addWidget(new QLabel(QStringLiteral("Gitterfarbe:")));
    m_linienfarbe = new QPushButton;
    m_linienfarbe->setObjectName(QStringLiteral("LinienfarbeBtn"));
    m_linienfarbe->setAccessibleName(QStringLiteral("Gitterfarbe"));
    optionen->addWidget(m_linienfarbe);
    optionen->addStretch();
    m_galerie = new QPushButton(QStringLiteral("Bildergalerie..."));
    m_galerie->setObjectName(QStringLiteral("BildergalerieBtn"));
    // The button stays disabled until GalerieSetzen supplies a callback.
    m_galerie->setEnabled(false);
    optionen->addWidget(m_galerie);
    tl->addLayout(optionen);
    // The table view and the image panel are both handed m_modell. The ArtGeaendert handler below
    // reads the cell kind back from m_modell after the table reports a change.
    m_tabelle = new TZellentabelle(m_modell);
    tl->addWidget(m_tabelle, 1);
    m_bildpanel = new TBildeinstellungen(m_modell, meldungen);
    tl->addWidget(m_bildpanel);
    links->addWidget(m_tabellenTeil, 1);
    mitte->addLayout(links, 1);
    // A change in either spin box resizes the table right away. Fuellen blocks these signals while
    // it sets both values, so the table is resized only once there.
    connect(m_zeilen, &QSpinBox::valueChanged, this, [this] { tabelleGroesse(); });
    connect(m_spalten, &QSpinBox::valueChanged, this, [this] { tabelleGroesse(); });
    connect(m_linienfarbe, &QPushButton::clicked, this, [this] {
        farbeWaehlen(m_dok.Kopf.LueckenTabelleLinieCol, m_linienfarbe, QStringLiteral("Gitterfarbe"));
    });
    connect(m_galerie, &QPushButton::clicked, this, [this] {
        if (m_galerieAufruf)
            m_galerieAufruf();
    });
    // Clicking a cell's picture button opens the panel for that cell. Saving in the panel sends
    // the picture back to the table, which shows it in the cell.
    connect(m_tabelle, &TZellentabelle::BildKnopfGeklickt, m_bildpanel, &TBildeinstellungen::Oeffnen);
    connect(m_bildpanel, &TBildeinstellungen::Gespeichert, m_tabelle, &TZellentabelle::BildZeigen);
    // The panel is closed only if it is open for exactly cell (z, s) and that cell's new kind no
    // longer carries a picture; panels of other cells stay open.
    connect(m_tabelle, &TZellentabelle::ArtGeaendert, this, [this](int z, int s) {
        // a cell that no longer carries a picture closes its panel
        if (m_bildpanel->Offen() && m_bildpanel->Zeile() == z && m_bildpanel->Spalte() == s
            && !m_modell.TraegtBild(m_modell.Zelle(z, s).Art))
            m_bildpanel->Schliessen();
    });

    // the buttons on the right
    auto *rechts = new QVBoxLayout;
    // The helper creates one right-hand button. It sets the object name that Knopf() looks up,
    // turns off autoDefault so Enter in a text field does not press it, and connects it to a
    // member slot. It captures rechts by reference, so it is only usable inside this constructor.
    auto knopf = [&](const char *name, const QString &text, void (TLueckEditForm::*aktion)()) {
        auto *k = new QPushButton(text);
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, aktion);
        rechts->addWidget(k);
        return k;
    };
    QPushButton *setzen = knopf("LueckeSetzenBtn", QStringLiteral("Lücke << ... >> setzen"),
                                &TLueckEditForm::LueckeSetzenClick);
    // F4 sets a gap without the mouse; the tooltip is the only place the shortcut is shown to the
    // user.
    setzen->setShortcut(QKeySequence(Qt::Key_F4));
    setzen->setToolTip(QStringLiteral("Tastenkürzel: F4"));
    knopf("MarkierteEntfernenBtn", QStringLiteral("Markierte << ... >> entfernen"),
          &TLueckEditForm::MarkierteEntfernenClick);
    knopf("AlleEntfernenBtn", QStringLiteral("Alle << ... >> entfernen"), &TLueckEditForm::AlleEntfernenClick);
    knopf("AllesLoeschenBtn", QStringLiteral("Alles löschen"), &TLueckEditForm::AllesLoeschenClick);
    rechts->addSpacing(8);
    knopf("AusZwischenablageBtn", QStringLiteral("Aus Zwischenablage einfügen"),
          &TLueckEditForm::AusZwischenablageClick);
    knopf("InZwischenablageBtn", QStringLiteral("In Zwischenablage kopieren"),
          &TLueckEditForm::InZwischenablageClick);
    knopf("AusDateiBtn", QStringLiteral("Aus Datei einfügen..."), &TLueckEditForm::AusDateiClick);
    rechts->addSpacing(8);
    knopf("AutoLueckeBtn", QStringLiteral("Wörter oder Wortteile als Lücken automatisch setzen..."),
          &TLueckEditForm::AutoLueckeClick);
    m_autoCTestKnopf = knopf("AutoCTestBtn", QStringLiteral("Lücken für C-Test automatisch setzen..."),
                             &TLueckEditForm::AutoCTestClick);
    m_falschKnopf = knopf("FalschwoerterBtn", QStringLiteral("Falschwörter eingeben..."),
                          &TLueckEditForm::FalschwoerterClick);
    rechts->addStretch();
    mitte->addLayout(rechts);
    haupt->addLayout(mitte, 1);

    // the bottom row
    auto *unten = new QHBoxLayout;
    unten->addWidget(new QLabel(QStringLiteral("Mindestlückengröße:")));
    m_minLuecke = new QComboBox;
    m_minLuecke->setObjectName(QStringLiteral("MinLueckeCombo"));
    // Each item's data holds the number itself, and its index is that number minus kMinLueckeMin.
    // For example, the value 5 sits at index 2.
    for (int i = kMinLueckeMin; i <= kMinLueckeMax; ++i)
        m_minLuecke->addItem(QString::number(i), i);
    unten->addWidget(m_minLuecke);
    unten->addSpacing(8);
    m_textCol = FarbknopfAnhaengen(unten, "Textfarbe:", "TextCol");
    m_lueckCol = FarbknopfAnhaengen(unten, "Lückentextfarbe:", "LueckentextCol");
    connect(m_textCol, &QPushButton::clicked, this,
            [this] { farbeWaehlen(m_dok.Kopf.TextCol, m_textCol, QStringLiteral("Textfarbe")); });
    connect(m_lueckCol, &QPushButton::clicked, this,
            [this] { farbeWaehlen(m_dok.Kopf.LueckentextCol, m_lueckCol, QStringLiteral("Lückentextfarbe")); });
    // FusszeileAnhaengen appends the font, margins, OK and cancel buttons and returns them, so
    // they can be wired here.
    const Fusszeilenknoepfe knoepfe = FusszeileAnhaengen(unten);
    m_schriftKnopf = knoepfe.Schrift;
    m_raenderKnopf = knoepfe.Raender;
    connect(knoepfe.Schrift, &QPushButton::clicked, this, &TLueckEditForm::SchriftartClick);
    connect(knoepfe.Raender, &QPushButton::clicked, this, &TLueckEditForm::RaenderClick);
    // OK accepts at once, while Abbrechen goes through the reject override below, which asks for
    // confirmation first.
    connect(knoepfe.Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(knoepfe.Abbrechen, &QPushButton::clicked, this, &TLueckEditForm::reject);
    haupt->addLayout(unten);

    // The three sub-dialogs are parented to the editor, so Qt deletes them along with it. They are
    // created once and reused on every click.
    m_autoLuecke = new TAutoLueckeForm(this);
    m_autoCTest = new TAutoCTestForm(this);
    m_falschwoerter = new TLueckFalschwoerterForm(this);
    // Loading an empty document puts every widget into a consistent state, with the subtype 0
    // view, before the first real Fuellen.
    Fuellen(Dokument{}, QString());
}

// Defined here rather than in the header, so that the unique_ptr<Farbwahl> member is destroyed
// where its type is complete.
TLueckEditForm::~TLueckEditForm() = default;

// The new message sink is also passed to the image panel, so both report through the same object.
void TLueckEditForm::MeldungenSetzen(Meldungen &m)
{
    m_meldungen = &m;
    m_bildpanel->MeldungenSetzen(m);
}

void TLueckEditForm::DateidialogeSetzen(Dateidialoge *d)
{
    m_dialoge = d;
    m_bildpanel->DateidialogeSetzen(d);
}

void TLueckEditForm::SchriftartFormSetzen(TSchriftartForm *f)
{
    DialogGeben(m_schriftForm, f, m_schriftKnopf);
}

void TLueckEditForm::RaenderFormSetzen(TRaenderForm *f)
{
    DialogGeben(m_raenderForm, f, m_raenderKnopf);
}

// The button is enabled exactly when the function is non-empty. Passing an empty function disables
// it again.
void TLueckEditForm::GalerieSetzen(std::function<void()> galerie)
{
    m_galerieAufruf = std::move(galerie);
    m_galerie->setEnabled(bool(m_galerieAufruf));
}

// Looks a button up by the object name set in the constructor, for example "AutoLueckeBtn", and
// returns nullptr when no button has that name.
QPushButton *TLueckEditForm::Knopf(const QString &objektname) const
{
    return findChild<QPushButton *>(objektname);
}

// m_bildpanel->Verwerfen runs before m_modell.Laden, so the panel is not left tied to a cell of
// the previous table. Stored text goes through AlsFeldtext on the way in; Ergebnis and the
// clipboard button convert it back with AlsGespeichert.
void TLueckEditForm::Fuellen(const Dokument &dok, const QString &schriftart)
{
    m_dok = dok;
    m_schriftart = schriftart;
    const HeaderDataTyp &k = m_dok.Kopf;
    m_bildpanel->Verwerfen();
    m_bildpanel->DokumentdateiSetzen(k.Dateiname);
    m_memo->setPlainText(TZellentabelle::AlsFeldtext(k.lueckentext));
    m_falschwoerterText = k.fragentext;
    m_modell.Laden(k.LueckenTabelle, k.LueckenTabelleZeilen, k.LueckenTabelleSpalten);
    // The current cell is reset to (0, 0) before the cells are loaded, so AktuellesFeld always
    // points at a cell of the new table.
    m_tabelle->AktuelleZelleSetzen(0, 0);
    m_tabelle->AusModellLaden();
    {
        // The blockers stop valueChanged from calling tabelleGroesse with a half-updated size,
        // such as new rows with old columns. GroesseSetzen then runs once with both values.
        const QSignalBlocker a(m_zeilen), b(m_spalten);
        m_zeilen->setValue(m_modell.Zeilen());
        m_spalten->setValue(m_modell.Spalten());
    }
    m_tabelle->GroesseSetzen(m_modell.Zeilen(), m_modell.Spalten());
    m_linie->setChecked(k.LueckenTabelleLinie != 0);
    FarbknopfZeigen(m_linienfarbe, k.LueckenTabelleLinieCol);
    FarbknopfZeigen(m_textCol, k.TextCol);
    FarbknopfZeigen(m_lueckCol, k.LueckentextCol);
    // Out-of-range values are clamped before they become an index. For example, MinLuecke 0
    // becomes 3, which is index 0, and 40 becomes 30, which is index 27.
    m_minLuecke->setCurrentIndex(std::clamp(k.MinLuecke, kMinLueckeMin, kMinLueckeMax) - kMinLueckeMin);
    const int unterTyp = std::clamp(k.DokUnterTyp, 0, kUnterTypen - 1);
    {
        // The blocker stops the combo from calling UnterTypSetzen. It is called explicitly below,
        // because the signal would not fire at all when the index is unchanged.
        const QSignalBlocker b(m_art);
        m_art->setCurrentIndex(unterTyp);
    }
    UnterTypSetzen(unterTyp);
}

void TLueckEditForm::UnterTypSetzen(int unterTyp)
{
    // Clamped again because this method is public and can be called with any value.
    unterTyp = std::clamp(unterTyp, 0, kUnterTypen - 1);
    // The index is set only when it differs, and with signals blocked, so currentIndexChanged does
    // not call this method again.
    if (m_art->currentIndex() != unterTyp) {
        const QSignalBlocker b(m_art);
        m_art->setCurrentIndex(unterTyp);
    }
    const bool tabelle = unterTyp == subTabelle;
    setWindowTitle(tabelle ? QStringLiteral("Tabellarische Text-/Bild- / Bild-Text-Zuordnung")
                           : QStringLiteral("Lückentext bearbeiten"));
    m_memo->setVisible(!tabelle);
    m_tabellenTeil->setVisible(tabelle);
    // Leaving the table subtype closes the panel, so it does not stay open on a hidden table.
    if (!tabelle)
        m_bildpanel->Schliessen();
    m_falschKnopf->setVisible(MitFalschwoertern(unterTyp));
}

int TLueckEditForm::UnterTyp() const
{
    // The combo index is the subtype number itself.
    return m_art->currentIndex();
}

QPlainTextEdit *TLueckEditForm::AktuellesFeld() const
{
    // In the table subtype this is the current cell's field; in every other subtype it is the text
    // field.
    return UnterTyp() == subTabelle ? m_tabelle->AktuellesFeld() : m_memo;
}

Dokument TLueckEditForm::Ergebnis()
{
    // The panel is closed first so that its pending picture settings reach m_modell before the
    // cells are copied out.
    m_bildpanel->Schliessen();
    HeaderDataTyp &k = m_dok.Kopf;
    k.DokUnterTyp = UnterTyp();
    // In the table subtype, lueckentext keeps the value loaded by Fuellen. The table fields below
    // are written for every subtype.
    if (k.DokUnterTyp != subTabelle)
        k.lueckentext = TZellentabelle::AlsGespeichert(Feldtext(m_memo));
    k.LueckenTabelle = m_modell.Zellen();
    k.LueckenTabelleZeilen = m_modell.Zeilen();
    k.LueckenTabelleSpalten = m_modell.Spalten();
    k.LueckenTabelleLinie = m_linie->isChecked() ? 1 : 0;
    // currentData holds the minimum gap size itself, for example 5, not the combo index.
    k.MinLuecke = m_minLuecke->currentData().toInt();
    // fragentext is written only for the wrong-word subtypes; all others keep the value loaded by
    // Fuellen.
    if (MitFalschwoertern(k.DokUnterTyp))
        k.fragentext = m_falschwoerterText;
    return m_dok;
}

void TLueckEditForm::tabelleGroesse()
{
    // After resizing, the panel's cell is checked with Sichtbar, because shrinking the table can
    // hide the cell whose panel is open.
    m_tabelle->GroesseSetzen(m_zeilen->value(), m_spalten->value());
    // a panel of a cell that is now hidden is stored and closed
    if (m_bildpanel->Offen() && !m_modell.Sichtbar(m_bildpanel->Zeile(), m_bildpanel->Spalte()))
        m_bildpanel->Schliessen();
}

void TLueckEditForm::farbeWaehlen(Farbwert &farbe, QPushButton *knopf, const QString &titel)
{
    // Does nothing while m_farbwahl is null. farbe refers into m_dok.Kopf, so a confirmed choice
    // is written straight into the working copy, and the button is repainted only then.
    if (m_farbwahl && FarbeWaehlen(*m_farbwahl, farbe, titel))
        FarbknopfZeigen(knopf, farbe);
}

void TLueckEditForm::LueckeSetzenClick()
{
    QPlainTextEdit *feld = AktuellesFeld();
    AuswahlUmformen(feld, LueckeSetzen, 2);
    // The focus goes back to the field, so typing can continue after F4 or a button click.
    feld->setFocus();
}

void TLueckEditForm::MarkierteEntfernenClick()
{
    // Only the selection of the current field loses its gap marks.
    AuswahlUmformen(AktuellesFeld(), LueckenAufloesen);
}

void TLueckEditForm::AlleEntfernenClick()
{
    if (UnterTyp() == subTabelle) {
        // every cell, also those outside the rows and columns shown
        m_modell.TexteUmformen(LueckenAufloesen);
        m_tabelle->AusModellLaden();
        return;
    }
    TextUmformen(m_memo, LueckenAufloesen);
}

void TLueckEditForm::AllesLoeschenClick()
{
    if (UnterTyp() == subTabelle) {
        // The panel is reset before the cells are cleared, so it is not left showing a cell that
        // no longer exists.
        m_bildpanel->Verwerfen();
        m_modell.AllesLoeschen();
        m_tabelle->AusModellLaden();
        return;
    }
    TextSetzen(m_memo, QString());
}

void TLueckEditForm::AusZwischenablageClick()
{
    const QString text = QGuiApplication::clipboard()->text();
    // Clipboard text is converted to field form and replaces the whole current field, whether that
    // is the text field or a cell.
    TextSetzen(AktuellesFeld(), TZellentabelle::AlsFeldtext(text));
}

void TLueckEditForm::InZwischenablageClick()
{
    // The reverse of pasting: the field text goes to the clipboard in its stored form.
    QGuiApplication::clipboard()->setText(TZellentabelle::AlsGespeichert(Feldtext(AktuellesFeld())));
}

void TLueckEditForm::AusDateiClick()
{
    // The file dialog starts in the document's folder, or with an empty folder while the document
    // has no file name.
    const QString ordner = m_dok.Kopf.Dateiname.isEmpty() ? QString() : QFileInfo(m_dok.Kopf.Dateiname).absolutePath();
    QString text;
    // The field is replaced only when TextdateiLesen succeeds.
    if (TextdateiLesen(m_dialoge, *m_meldungen, ordner, text))
        TextSetzen(AktuellesFeld(), text);
}

void TLueckEditForm::WortmusterAnwenden(const WortmusterOptionen &o, bool nurMarkiert)
{
    // The rule captures the options by reference; this is fine because every use below runs before
    // the method returns.
    auto regel = [&o](const QString &t) { return WortmusterLuecken(t, o); };
    // With nurMarkiert, only the current field's selection is changed, even in the table subtype.
    // Without it, every cell of the model is changed, including those outside the visible size.
    if (nurMarkiert) {
        AuswahlUmformen(AktuellesFeld(), regel);
    } else if (UnterTyp() == subTabelle) {
        m_modell.TexteUmformen(regel);
        m_tabelle->AusModellLaden();
    } else {
        TextUmformen(m_memo, regel);
    }
}

void TLueckEditForm::CTestAnwenden(const CTestOptionen &o, bool nurMarkiert)
{
    auto regel = [&o](const QString &t) { return CTestLuecken(t, o); };
    // Text subtypes: either the selection or the whole text field.
    if (UnterTyp() != subTabelle) {
        if (nurMarkiert)
            AuswahlUmformen(m_memo, regel);
        else
            TextUmformen(m_memo, regel);
        return;
    }
    if (!nurMarkiert) {
        m_modell.TexteUmformen(regel);
        m_tabelle->AusModellLaden();
        return;
    }
    // each cell's own selection, rows first
    for (int z = 0; z < m_modell.Zeilen(); ++z)
        for (int s = 0; s < m_modell.Spalten(); ++s) {
            // Cells without a selection are skipped, so selections in several cells are each
            // converted on their own.
            QPlainTextEdit *feld = m_tabelle->Textfeld(z, s);
            if (feld->textCursor().hasSelection())
                AuswahlUmformen(feld, regel);
        }
}

void TLueckEditForm::AutoLueckeClick()
{
    // The generator dialog is told whether there is a selection, so it can offer the "only
    // selection" choice.
    m_autoLuecke->Vorbereiten(AktuellesFeld()->textCursor().hasSelection());
    if (m_autoLuecke->exec() == QDialog::Accepted)
        WortmusterAnwenden(m_autoLuecke->Optionen(), m_autoLuecke->NurMarkiert());
}

void TLueckEditForm::AutoCTestClick()
{
    // The C-test looks for a selection in any visible cell, matching CTestAnwenden, which walks
    // every cell. The || stops checking further cells once one selection is found.
    bool auswahl = AktuellesFeld()->textCursor().hasSelection();
    if (UnterTyp() == subTabelle)
        for (int z = 0; z < m_modell.Zeilen(); ++z)
            for (int s = 0; s < m_modell.Spalten(); ++s)
                auswahl = auswahl || m_tabelle->Textfeld(z, s)->textCursor().hasSelection();
    m_autoCTest->Vorbereiten(auswahl);
    if (m_autoCTest->exec() == QDialog::Accepted)
        CTestAnwenden(m_autoCTest->Optionen(), m_autoCTest->NurMarkiert());
}

void TLueckEditForm::FalschwoerterClick()
{
    // The dialog is refilled from m_falschwoerterText each time, and its result is kept only on
    // OK. Ergebnis then stores it only for the wrong-word subtypes.
    m_falschwoerter->Fuellen(m_falschwoerterText);
    if (m_falschwoerter->exec() == QDialog::Accepted)
        m_falschwoerterText = m_falschwoerter->Falschwoerter();
}

void TLueckEditForm::SchriftartClick()
{
    // Called with m_schriftart, the font that Schriftart() hands back to the caller.
    SchriftartWaehlen(m_schriftForm, m_schriftart);
}

void TLueckEditForm::RaenderClick()
{
    // Acts on the margins in the m_dok header, which Raender() returns.
    RaenderWaehlen(m_raenderForm, *m_meldungen, m_dok.Kopf.EinrueckRand);
}

void TLueckEditForm::reject()
{
    // If the user declines, the editor stays open and nothing is discarded. Escape comes through
    // here as well.
    if (!VerwerfenBestaetigt(*m_meldungen))
        return;
    // The panel is reset before the dialog closes, so its edits are not kept.
    m_bildpanel->Verwerfen();
    QDialog::reject();
}

} // namespace kalumo

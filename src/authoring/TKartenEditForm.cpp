/*
 * Builds the editor for the card table of a cluster or cross-matching document. It is a
 * TZellentabelle view over a Zellentabelle model, with spin boxes for the size, colour buttons,
 * and two panels floating over the table: TBildeinstellungen for one cell's picture, and in
 * cluster mode a column background panel. Fuellen turns a HeaderDataTyp into KartenEditorDaten and
 * loads the model. Cell edits go to the model and the other settings to m_daten. Daten merges the
 * model's cells and size into a copy of m_daten. Each panel writes back only when it is closed, so
 * accept closes both panels before QDialog::accept.
 */
#include "authoring/TKartenEditForm.h"

#include "authoring/Editorabschluss.h"
#include "authoring/TTextfeldhilfen.h"
#include "authoring/TBildeinstellungen.h"
#include "authoring/TZellentabelle.h"
#include "document/TRaenderForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace kalumo {

namespace {

constexpr int kAbstand = 4; // between the cells of the table, as TZellentabelle lays them out

// The position in KartenzellartNamen is the kind number: entry i is marked as a picture kind
// exactly when KarteIstBild(i) holds. The third field is false for every kind.
std::vector<Zellenart> kartenArten()
{
    std::vector<Zellenart> arten;
    const QStringList namen = KartenzellartNamen();
    for (int i = 0; i < namen.size(); ++i)
        arten.push_back({namen[i], KarteIstBild(i), false});
    return arten;
}

// Copies the six limits field by field, so the model and the spin boxes' ranges come from the same
// KartentabelleGrenzenFuer.
Tabellengrenzen grenzenFuer(int dokTyp)
{
    const KartentabelleGrenzen g = KartentabelleGrenzenFuer(dokTyp);
    Tabellengrenzen t;
    t.ZeilenMin = g.ZeilenMin;
    t.ZeilenMax = g.ZeilenMax;
    t.ZeilenVorgabe = g.ZeilenVorgabe;
    t.SpaltenMin = g.SpaltenMin;
    t.SpaltenMax = g.SpaltenMax;
    t.SpaltenVorgabe = g.SpaltenVorgabe;
    return t;
}

// The label is created without a parent; it gets one when a layout puts it into the dialog.
QLabel *hinweis(const QString &text)
{
    auto *l = new QLabel(text);
    l->setWordWrap(true);
    return l;
}

} // namespace

// Any dokTyp other than dokKreuzZuordnung is treated as dokCluster. The model is built with the
// card kinds and with the limits for the resulting type.
TKartenEditForm::TKartenEditForm(int dokTyp, Meldungen &meldungen, Farbwahl &farbwahl, QWidget *parent)
    : QDialog(parent), m_dokTyp(dokTyp == dokKreuzZuordnung ? dokKreuzZuordnung : dokCluster),
      m_meldungen(&meldungen), m_farbwahl(&farbwahl), m_modell(kartenArten(), grenzenFuer(m_dokTyp))
{
    // This flag picks the object name, title, hint texts, and which controls are shown: the column
    // background bar, the separator checkbox, and the picture panel's fields.
    const bool cluster = m_dokTyp == dokCluster;
    setObjectName(cluster ? QStringLiteral("KorbEditForm") : QStringLiteral("KreuzverbindungEditForm"));
    setWindowTitle(cluster ? QStringLiteral("Cluster-Übung bearbeiten") : QStringLiteral("Über-Kreuz-Zuordnung bearbeiten"));
    setSizeGripEnabled(true);
    resize(938, 486);

    auto *haupt = new QHBoxLayout(this);
    auto *links = new QVBoxLayout;
    haupt->addLayout(links, 1);
    links->addWidget(hinweis(
        cluster ? QStringLiteral("Definieren Sie die Körbe spaltenweise, indem Sie in die Felder jeweils wahlweise einen "
                                 "Abfrage-Text oder ein Abfrage-Bild einfügen.")
                : QStringLiteral("Definieren Sie die Paarungen zeilenweise, indem Sie in die Felder jeweils wahlweise "
                                 "einen Abfrage-Text oder ein Abfrage-Bild einfügen.")));
    links->addWidget(hinweis(
        cluster ? QStringLiteral("Mittels statischer Texte und statischer Bilder können Sie den Clustern (Körben) "
                                 "Überschriften hinzufügen oder Beispiele vorgeben. Ggf. Zeilenumbrüche einfügen.")
                : QStringLiteral("Mittels statischer Texte und statischer Bilder können Sie den Paarungen Überschriften "
                                 "hinzufügen oder Beispiele vorgeben. Ggf. Zeilenumbrüche einfügen.")));
    if (cluster) {
        auto *warnung = hinweis(QStringLiteral("Bitte beachten Sie, dass die Cluster-Übung nicht mit anderen "
                                               "Abfrage-Objekten kombiniert werden kann (außer Lernansicht)."));
        warnung->setStyleSheet(QStringLiteral("color: #A00000"));
        links->addWidget(warnung);
    }

    // the column background buttons above the columns
    m_htgdLeiste = new QWidget;
    m_htgdLeiste->setObjectName(QStringLiteral("SpaltenhintergrundLeiste"));
    m_htgdLeiste->setFixedHeight(26);
    // One button is created for each possible column, up to kTabelleMaxSpalten.
    // htgdKnoepfeAnordnen shows only the first Spalten() of them and places them over their
    // columns. s is captured by value, so each button opens its own column.
    for (int s = 0; s < kTabelleMaxSpalten; ++s) {
        auto *b = new QPushButton(QStringLiteral("Spaltenhintergrund..."), m_htgdLeiste);
        b->setObjectName(QStringLiteral("SpaltenHtgdBtn%1").arg(s));
        connect(b, &QPushButton::clicked, this, [this, s] { SpaltenhintergrundOeffnen(s); });
        m_htgdKnoepfe[size_t(s)] = b;
    }
    m_htgdLeiste->setVisible(cluster);
    links->addWidget(m_htgdLeiste);

    m_tabelle = new TZellentabelle(m_modell);
    links->addWidget(m_tabelle, 1);
    connect(m_tabelle, &TZellentabelle::ArtGeaendert, this, &TKartenEditForm::artGeaendert);
    connect(m_tabelle, &TZellentabelle::BildKnopfGeklickt, this, &TKartenEditForm::BildeinstellungenOeffnen);
    // Horizontal scrolling of the table moves the column buttons along with it.
    connect(m_tabelle->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { htgdKnoepfeAnordnen(); });

    // the picture settings: in the cross-matching editor only "Größe:"
    m_bildpanel = new TBildeinstellungen(m_modell, meldungen, this);
    m_bildpanel->setAutoFillBackground(true);
    // The cross-matching editor hides the identifier field, the fit checkbox and the labels found
    // by their text, a "Bildkennung" prefix or exactly "(Übung)". This depends on the panel's
    // label texts staying as they are.
    if (!cluster) {
        m_bildpanel->KennungFeld()->hide();
        m_bildpanel->AnpassenCheck()->hide();
        for (QLabel *l : m_bildpanel->findChildren<QLabel *>())
            if (l->text().startsWith(QStringLiteral("Bildkennung")) || l->text() == QStringLiteral("(Übung)"))
                l->hide();
    }
    // After the panel has stored a cell, the table redraws that cell's picture.
    connect(m_bildpanel, &TBildeinstellungen::Gespeichert, this, [this](int z, int s) { m_tabelle->BildZeigen(z, s); });

    // the background panel of a column
    m_htgdPanel = new QGroupBox(QStringLiteral("Spaltenhintergrund"), this);
    m_htgdPanel->setObjectName(QStringLiteral("Hintergrundpanel"));
    m_htgdPanel->setAutoFillBackground(true);
    auto *htgd = new QGridLayout(m_htgdPanel);
    htgd->addWidget(new QLabel(QStringLiteral("Hintergrundfarbe:")), 0, 0);
    m_htgdFarbe = new QPushButton;
    m_htgdFarbe->setObjectName(QStringLiteral("HintergrundfarbeBtn"));
    m_htgdFarbe->setFixedSize(48, 20);
    connect(m_htgdFarbe, &QPushButton::clicked, this, &TKartenEditForm::HintergrundfarbeClick);
    htgd->addWidget(m_htgdFarbe, 0, 1);
    htgd->addWidget(new QLabel(QStringLiteral("Hintergrunddeckkraft:")), 1, 0);
    m_htgdDeckkraft = new QComboBox;
    m_htgdDeckkraft->setObjectName(QStringLiteral("DeckkraftCombo"));
    // The combo index stands for opacity in steps of 10: on closing, index 5 is stored as 50, and
    // DeckkraftEintrag maps a stored opacity back to an index when the panel opens.
    m_htgdDeckkraft->addItems(DeckkraftNamen());
    htgd->addWidget(m_htgdDeckkraft, 1, 1);
    auto *htgdSchliessen = new QPushButton(QStringLiteral("Schließen"));
    connect(htgdSchliessen, &QPushButton::clicked, this, &TKartenEditForm::SpaltenhintergrundSchliessen);
    htgd->addWidget(htgdSchliessen, 2, 1);
    m_htgdPanel->adjustSize();
    m_htgdPanel->hide();

    // the settings on the right
    auto *rechts = new QVBoxLayout;
    haupt->addLayout(rechts);
    const KartentabelleGrenzen g = KartentabelleGrenzenFuer(m_dokTyp);
    auto *zahlen = new QGridLayout;
    zahlen->addWidget(new QLabel(cluster ? QStringLiteral("Max. Objekte pro Cluster:")
                                         : QStringLiteral("Anzahl Zuordnungs-Zeilen:")),
                      0, 0);
    m_zeilen = new QSpinBox;
    m_zeilen->setObjectName(QStringLiteral("ZeilenEdit"));
    m_zeilen->setAccessibleName(cluster ? QStringLiteral("Max. Objekte pro Cluster") : QStringLiteral("Anzahl Zuordnungs-Zeilen"));
    m_zeilen->setRange(g.ZeilenMin, g.ZeilenMax);
    zahlen->addWidget(m_zeilen, 0, 1);
    zahlen->addWidget(new QLabel(cluster ? QStringLiteral("Anzahl Cluster (Spalten):")
                                         : QStringLiteral("Anzahl Zuordnungs-Spalten:")),
                      1, 0);
    m_spalten = new QSpinBox;
    m_spalten->setObjectName(QStringLiteral("SpaltenEdit"));
    m_spalten->setAccessibleName(cluster ? QStringLiteral("Anzahl Cluster (Spalten)") : QStringLiteral("Anzahl Zuordnungs-Spalten"));
    m_spalten->setRange(g.SpaltenMin, g.SpaltenMax);
    zahlen->addWidget(m_spalten, 1, 1);
    // Both spin boxes go through groesseGeaendert, which ignores the changes that Fuellen makes
    // itself.
    connect(m_zeilen, &QSpinBox::valueChanged, this, [this] { groesseGeaendert(); });
    connect(m_spalten, &QSpinBox::valueChanged, this, [this] { groesseGeaendert(); });
    rechts->addLayout(zahlen);

    m_linie = new QCheckBox(QStringLiteral("Trennlinien anzeigen"));
    m_linie->setObjectName(QStringLiteral("LinieCheck"));
    // Only shown for clusters; Daten writes Linie only in cluster mode.
    m_linie->setVisible(cluster);
    rechts->addWidget(m_linie);
    auto *farben = new QGridLayout;
    farben->addWidget(new QLabel(QStringLiteral("Linienfarbe:")), 0, 0);
    m_linienfarbe = new QPushButton;
    m_linienfarbe->setObjectName(QStringLiteral("LinienfarbeBtn"));
    m_linienfarbe->setAccessibleName(QStringLiteral("Linienfarbe"));
    m_linienfarbe->setFixedSize(48, 20);
    connect(m_linienfarbe, &QPushButton::clicked, this, &TKartenEditForm::LinienfarbeClick);
    farben->addWidget(m_linienfarbe, 0, 1);
    farben->addWidget(new QLabel(QStringLiteral("Textfarbe:")), 1, 0);
    m_textfarbe = new QPushButton;
    m_textfarbe->setObjectName(QStringLiteral("TextfarbeBtn"));
    m_textfarbe->setAccessibleName(QStringLiteral("Textfarbe"));
    m_textfarbe->setFixedSize(48, 20);
    connect(m_textfarbe, &QPushButton::clicked, this, &TKartenEditForm::TextfarbeClick);
    farben->addWidget(m_textfarbe, 1, 1);
    rechts->addLayout(farben);

    m_allesLoeschen = new QPushButton(QStringLiteral("Alles löschen"));
    connect(m_allesLoeschen, &QPushButton::clicked, this, &TKartenEditForm::AllesLoeschenClick);
    rechts->addWidget(m_allesLoeschen);
    m_schriftart = new QPushButton(QStringLiteral("Schriftart..."));
    m_raender = new QPushButton(QStringLiteral("Ränder..."));
    m_galerie = new QPushButton(QStringLiteral("Bildergalerie..."));
    // These stay disabled until their setters provide a hook or a form.
    m_schriftart->setEnabled(false);
    m_raender->setEnabled(false);
    m_galerie->setEnabled(false);
    connect(m_schriftart, &QPushButton::clicked, this, [this] {
        if (m_schriftartAendern)
            m_schriftartAendern();
    });
    connect(m_raender, &QPushButton::clicked, this, &TKartenEditForm::RaenderClick);
    connect(m_galerie, &QPushButton::clicked, this, [this] {
        if (m_bildergalerie)
            m_bildergalerie();
    });
    rechts->addWidget(m_schriftart);
    rechts->addWidget(m_raender);
    rechts->addWidget(m_galerie);
    rechts->addStretch(1);
    auto *knopfzeile = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"));
    m_abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    m_ok->setAutoDefault(false);
    // accept and reject are the overrides below, so OK and "Abbrechen" take the same paths as
    // Enter, Esc or closing the window.
    connect(m_ok, &QPushButton::clicked, this, &TKartenEditForm::accept);
    connect(m_abbrechen, &QPushButton::clicked, this, &TKartenEditForm::reject);
    knopfzeile->addWidget(m_ok);
    knopfzeile->addWidget(m_abbrechen);
    rechts->addLayout(knopfzeile);

    // An empty header of this type brings the model, spin boxes, colour buttons and column buttons
    // into one consistent starting state.
    HeaderDataTyp leer;
    leer.DokTyp = m_dokTyp;
    Fuellen(leer);
}

TKartenEditForm::~TKartenEditForm() = default;

// The picture panel gets the same message service, so both report through it.
void TKartenEditForm::MeldungenSetzen(Meldungen &m)
{
    m_meldungen = &m;
    m_bildpanel->MeldungenSetzen(m);
}

// Only the picture panel uses the file dialogs; this form keeps no pointer of its own.
void TKartenEditForm::DateidialogeSetzen(Dateidialoge *d)
{
    m_bildpanel->DateidialogeSetzen(d);
}

// A null form disables "Ränder..."; RaenderClick then does nothing.
void TKartenEditForm::RaenderFormSetzen(TRaenderForm *form)
{
    m_raenderForm = form;
    m_raender->setEnabled(form != nullptr);
}

void TKartenEditForm::SchriftartAendernSetzen(std::function<void()> f)
{
    m_schriftartAendern = std::move(f);
    m_schriftart->setEnabled(bool(m_schriftartAendern));
}

void TKartenEditForm::BildergalerieSetzen(std::function<void()> f)
{
    m_bildergalerie = std::move(f);
    m_galerie->setEnabled(bool(m_bildergalerie));
}

// The open picture panel is discarded without storing, because its cell belongs to the old
// contents. The background panel is hidden and m_htgdSpalte is reset directly, without storing
// either. DokTyp is forced to the editor's own type before conversion.
void TKartenEditForm::Fuellen(const HeaderDataTyp &kopf)
{
    m_bildpanel->Verwerfen();
    m_htgdPanel->hide();
    m_htgdSpalte = -1;
    HeaderDataTyp k = kopf;
    k.DokTyp = m_dokTyp;
    m_daten = KartenEditorDaten::AusKopf(k);
    m_bildpanel->DokumentdateiSetzen(kopf.Dateiname);
    // setValue emits valueChanged when the value changes; m_fuellen keeps groesseGeaendert from
    // resizing the table before the model is fully loaded. The table is sized explicitly
    // afterwards.
    m_fuellen = true;
    m_modell.Laden(m_daten.Zellen, m_daten.Zeilen, m_daten.Spalten);
    m_zeilen->setValue(m_daten.Zeilen);
    m_spalten->setValue(m_daten.Spalten);
    m_linie->setChecked(m_daten.Linie != 0);
    m_fuellen = false;
    m_tabelle->AusModellLaden();
    m_tabelle->GroesseSetzen(m_daten.Zeilen, m_daten.Spalten);
    farbKnopfZeigen(m_linienfarbe, m_daten.LinieCol);
    farbKnopfZeigen(m_textfarbe, m_daten.TextCol);
    htgdKnoepfeAnordnen();
}

// Cells and size come from the model; colours, margins and column backgrounds come from m_daten.
// In cross-matching mode Linie keeps the value loaded by Fuellen.
KartenEditorDaten TKartenEditForm::Daten() const
{
    KartenEditorDaten d = m_daten;
    d.Zellen = m_modell.Zellen();
    d.Zeilen = m_modell.Zeilen();
    d.Spalten = m_modell.Spalten();
    if (m_dokTyp == dokCluster)
        d.Linie = m_linie->isChecked() ? 1 : 0;
    return d;
}

// If the picture panel's cell is no longer visible after resizing, the panel is closed and its
// values are stored. The background panel closes when its column index reaches the new column
// count: with column 3 open and the count lowered to 3, it closes.
void TKartenEditForm::groesseGeaendert()
{
    if (m_fuellen)
        return;
    m_tabelle->GroesseSetzen(m_zeilen->value(), m_spalten->value());
    if (m_bildpanel->Offen() && !m_modell.Sichtbar(m_bildpanel->Zeile(), m_bildpanel->Spalte()))
        m_bildpanel->Schliessen();
    if (m_htgdSpalte >= m_modell.Spalten())
        SpaltenhintergrundSchliessen();
    htgdKnoepfeAnordnen();
}

void TKartenEditForm::artGeaendert(int zeile, int spalte)
{
    // The row rule works on a copy of all cells; the model and the whole view are then reloaded
    // from that copy.
    if (m_dokTyp == dokKreuzZuordnung) {
        Tabellenzellen zellen = m_modell.Zellen();
        ZeilenregelAnwenden(zellen, zeile, spalte, m_modell.Spalten());
        m_modell.Laden(zellen, m_modell.Zeilen(), m_modell.Spalten());
        m_tabelle->AusModellLaden();
    }
    // Read after the reload, so z shows the kind the rule left in the cell.
    const lueckentabellearrtyp &z = m_modell.Zelle(zeile, spalte);
    // The panel open on this cell is closed, with its values stored, when the cell is no longer a
    // picture kind.
    if (m_bildpanel->Offen() && m_bildpanel->Zeile() == zeile && m_bildpanel->Spalte() == spalte && !KarteIstBild(z.Art))
        m_bildpanel->Schliessen();
    // a picture kind for a cell that has a picture: its settings at once
    if (KarteIstBild(z.Art) && !z.Bild.isNull())
        BildeinstellungenOeffnen(zeile, spalte);
}

void TKartenEditForm::BildeinstellungenOeffnen(int zeile, int spalte)
{
    // Cells outside the current size are ignored. Oeffnen first stores the cell opened before.
    // adjustSize runs before positioning so the size used there fits the contents.
    if (!m_modell.Sichtbar(zeile, spalte))
        return;
    m_bildpanel->Oeffnen(zeile, spalte);
    m_bildpanel->adjustSize();
    panelNebenZelle(m_bildpanel, m_tabelle->Zellrahmen(zeile, spalte));
    m_bildpanel->raise();
}

void TKartenEditForm::panelNebenZelle(QWidget *panel, QWidget *zelle)
{
    // right of the cell if it fits, else left of it; always over the table,
    // so that the buttons on the right stay free
    const QRect r(zelle->mapTo(this, QPoint()), zelle->size());
    const QRect flaeche(m_tabelle->mapTo(this, QPoint()), m_tabelle->size());
    // expandedTo keeps a panel that is already larger than its hint at its current size.
    const QSize g = panel->sizeHint().expandedTo(panel->size());
    int x = r.right() + kAbstand;
    if (x + g.width() > flaeche.right())
        x = r.left() - kAbstand - g.width();
    x = std::clamp(x, flaeche.left(), std::max(flaeche.left(), flaeche.right() - g.width()));
    const int y = std::clamp(r.top(), 0, std::max(0, height() - g.height()));
    panel->setGeometry(QRect(QPoint(x, y), g));
}

void TKartenEditForm::AllesLoeschenClick()
{
    // The picture panel is discarded first, so its old values are not written back into a cleared
    // cell. Only the cells change here; colours and column backgrounds in m_daten stay.
    m_bildpanel->Verwerfen();
    Tabellenzellen zellen = m_modell.Zellen();
    KartenAllesLoeschen(zellen);
    m_modell.Laden(zellen, m_modell.Zeilen(), m_modell.Spalten());
    m_tabelle->AusModellLaden();
}

// farbe is changed only when the colour dialog is confirmed; the result tells the caller whether
// to repaint.
bool TKartenEditForm::farbeWaehlen(Farbwert &farbe, const QString &titel)
{
    QRgb c = AlsQRgb(farbe);
    if (!m_farbwahl->Waehlen(c, titel))
        return false;
    farbe = AlsFarbwert(c);
    return true;
}

void TKartenEditForm::farbKnopfZeigen(QPushButton *knopf, Farbwert farbe)
{
    // A 36×12 swatch with a black frame. A 1-pixel outline is drawn one pixel wider and taller
    // than its QRect, so the adjustment keeps the right and bottom lines inside the image.
    QPixmap muster(36, 12);
    muster.fill(QColor::fromRgb(AlsQRgb(farbe)));
    QPainter p(&muster);
    p.setPen(Qt::black);
    p.drawRect(muster.rect().adjusted(0, 0, -1, -1));
    p.end();
    knopf->setIcon(QIcon(muster));
    knopf->setIconSize(muster.size());
}

void TKartenEditForm::LinienfarbeClick()
{
    if (farbeWaehlen(m_daten.LinieCol, QStringLiteral("Linienfarbe")))
        farbKnopfZeigen(m_linienfarbe, m_daten.LinieCol);
}

void TKartenEditForm::TextfarbeClick()
{
    if (farbeWaehlen(m_daten.TextCol, QStringLiteral("Textfarbe")))
        farbKnopfZeigen(m_textfarbe, m_daten.TextCol);
}

void TKartenEditForm::RaenderClick()
{
    // Without a form nothing happens. The form gets the current message service, then
    // m_daten.Raender.
    if (!m_raenderForm)
        return;
    m_raenderForm->MeldungenSetzen(*m_meldungen);
    m_raenderForm->RaenderEinstellen(m_daten.Raender);
}

void TKartenEditForm::SpaltenhintergrundOeffnen(int spalte)
{
    // Only in cluster mode and only for existing columns. Any open column is stored and closed
    // first, so one column at a time is edited. Changes go to the copy m_htgdWert and reach
    // m_daten only on closing.
    if (m_dokTyp != dokCluster || spalte < 0 || spalte >= m_modell.Spalten())
        return;
    SpaltenhintergrundSchliessen();
    m_htgdSpalte = spalte;
    m_htgdWert = m_daten.SpaltenHtgd[size_t(spalte)];
    // Columns count from 1 in the title: column 0 shows "Cluster 1".
    m_htgdPanel->setTitle(QStringLiteral("Spaltenhintergrund (Cluster %1)").arg(spalte + 1));
    farbKnopfZeigen(m_htgdFarbe, m_htgdWert.Farbe);
    m_htgdDeckkraft->setCurrentIndex(DeckkraftEintrag(m_htgdWert.Deckkraft));
    m_htgdPanel->adjustSize();
    panelNebenZelle(m_htgdPanel, m_htgdKnoepfe[size_t(spalte)]);
    m_htgdPanel->show();
    m_htgdPanel->raise();
}

void TKartenEditForm::HintergrundfarbeClick()
{
    // Ignored while no column is open.
    if (m_htgdSpalte >= 0 && farbeWaehlen(m_htgdWert.Farbe, QStringLiteral("Hintergrundfarbe")))
        farbKnopfZeigen(m_htgdFarbe, m_htgdWert.Farbe);
}

void TKartenEditForm::SpaltenhintergrundSchliessen()
{
    // With no column open, this only hides the panel. Opacity is index times 10, e.g. index 7
    // gives 70.
    if (m_htgdSpalte >= 0) {
        m_htgdWert.Deckkraft = m_htgdDeckkraft->currentIndex() * 10;
        m_daten.SpaltenHtgd[size_t(m_htgdSpalte)] = m_htgdWert;
    }
    m_htgdSpalte = -1;
    m_htgdPanel->hide();
}

void TKartenEditForm::htgdKnoepfeAnordnen()
{
    // the same widths as the table's columns, moved with its scroll bar
    const int spalten = m_modell.Spalten();
    // Example: viewport 604 wide with 3 columns: verfuegbar 600, width (600 - 12) / 3 = 196,
    // button s at 4 + s·200. Widths never drop below 56. max(1, …) avoids a division by zero.
    // Subtracting frameWidth from the scroll value shifts unscrolled buttons right by the frame,
    // in line with the viewport.
    const int verfuegbar = m_tabelle->viewport()->width() - kAbstand;
    const int breite = std::max(56, (verfuegbar - kAbstand * spalten) / std::max(1, spalten));
    const int versatz = m_tabelle->horizontalScrollBar()->value() - m_tabelle->frameWidth();
    for (int s = 0; s < kTabelleMaxSpalten; ++s) {
        QPushButton *b = m_htgdKnoepfe[size_t(s)];
        b->setVisible(s < spalten);
        b->setGeometry(kAbstand + s * (breite + kAbstand) - versatz, 0, breite, m_htgdLeiste->height());
    }
}

void TKartenEditForm::resizeEvent(QResizeEvent *e)
{
    // Runs after the base class so the new viewport width is used.
    QDialog::resizeEvent(e);
    htgdKnoepfeAnordnen();
}

void TKartenEditForm::accept()
{
    // Both panels store their values first, so Daten includes them after "OK".
    m_bildpanel->Schliessen();
    SpaltenhintergrundSchliessen();
    QDialog::accept();
}

void TKartenEditForm::reject()
{
    // If discarding is not confirmed, the dialog stays open with everything as it was.
    if (!VerwerfenBestaetigt(*m_meldungen))
        return;
    m_bildpanel->Verwerfen();
    SpaltenhintergrundSchliessen();
    QDialog::reject();
}

} // namespace kalumo

/*
 * A modal dialog that builds a worksheet from a document. It has a settings column on the left and
 * a scaled preview with buttons on the right. Zeigen is the entry point: it creates the form once,
 * brackets the session with KreuzzuordnungVorbereiten, binds document and options in Oeffnen, runs
 * exec and ends with Schliessen. Data moves in a fixed cycle: anzeigen copies the options into the
 * controls under the m_fuellen flag, and a user edit calls geaendert, which reads the controls
 * back (einlesen), redraws through the Arbeitsblattzeichner, then shows the limited values again.
 * Printing goes through TArbblattDruckForm, which replays the drawing list onto the printer and
 * swaps the layout for landscape.
 */
#include "worksheet/TArbeitsblattForm.h"

#include "worksheet/Arbeitsblattexport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleHints>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace kalumo {

namespace {

// Scope guard for the wait cursor: it is set on construction and restored on destruction, so every
// return path of a long operation restores it.
class Sanduhr
{
public:
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

// Formats with one decimal in German notation, so 12.5 becomes "12,5"; DezimalLesen reads such
// text back.
QString Dezimal(double v)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(v, 'f', 1);
}

// Parses user text that may use a comma or a point and contain spaces. For example " 1 2,5 "
// becomes "12.5" and then 12.5. Text that is empty, cannot be parsed, or gives infinity or NaN
// returns ersatz, so a bad entry keeps the previous value.
double DezimalLesen(const QString &text, double ersatz)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : ersatz;
}

Drucklage Getauscht(const Drucklage &l)
{
    // The aggregate is built with the fields in the order Oben, Links, Hoehe, Breite. This
    // converts a layout between portrait and landscape, and applying it twice gives the layout
    // back.
    return {l.Oben, l.Links, l.Hoehe, l.Breite};
}

} // namespace

// ---- print dialog ----

TArbblattDruckForm::TArbblattDruckForm(Drucker &drucker, Meldungen &meldungen, QWidget *parent)
    : TDruckForm(QStringLiteral("Arbeitsblatt drucken"), drucker, meldungen, parent)
{
    // The orientation label goes at position 2 of the base dialog's column. The print job reads
    // m_blatt, which Vorbereiten sets.
    setObjectName(QStringLiteral("ArbblattDruckForm"));
    m_orientierung = new QLabel(this);
    m_orientierung->setObjectName(QStringLiteral("OrientierungLabel"));
    Spalte()->insertWidget(2, m_orientierung);
    // With no sheet prepared, the job is cancelled. Otherwise it fills the job with title, copy
    // count and orientation, and the drawer callback replays the drawing list into the rectangle
    // derived from the chosen layout and the printer's offset.
    AuftragSetzen([this, &drucker](const Drucklage &lage, int kopien, QString &fehler) {
        if (!m_blatt)
            return Druckausgang::Abgebrochen;
        Druckauftrag auftrag;
        auftrag.Titel = m_titel;
        auftrag.Kopien = kopien;
        auftrag.Querformat = m_quer;
        const Zeichenliste &blatt = *m_blatt;
        return drucker.Drucken(
            auftrag, [&](QPainter &p, QPointF versatz) { blatt.Abspielen(p, DruckRechteck(lage, versatz)); }, fehler);
    });
}

void TArbblattDruckForm::Vorbereiten(const Zeichenliste &blatt, const QString &titel, const Drucklage &lage,
                                     bool verhaeltnis, int kopien, bool querformat)
{
    // Only a pointer is kept, so the drawing list must stay alive until printing has finished.
    m_blatt = &blatt;
    m_titel = titel;
    m_quer = querformat;
    // The page's aspect ratio for the dialog, falling back to 1 for a zero height; a 2600 × 1600
    // page gives 1.625.
    const double r = blatt.Seite.height() > 0 ? blatt.Seite.width() / blatt.Seite.height() : 1.0;
    // The stored layout is kept in portrait terms and is swapped only while the dialog shows a
    // landscape print.
    Setzen(querformat ? Getauscht(lage) : lage, verhaeltnis, kopien, r);
    m_orientierung->setText(querformat ? QStringLiteral("Ausdruck erfolgt im Querformat")
                                       : QStringLiteral("Ausdruck erfolgt im Hochformat"));
}

Drucklage TArbblattDruckForm::LageHochformat() const
{
    // Converts the dialog's result back to portrait terms, so the form stores one orientation no
    // matter how the sheet was printed.
    return m_quer ? Getauscht(Lage()) : Lage();
}

// ---- the window ----

TArbeitsblattForm::TArbeitsblattForm(Meldungen &meldungen, Dateidialoge &dialoge, Drucker &drucker, QWidget *parent)
    : QDialog(parent), m_meldungen(meldungen), m_dialoge(dialoge), m_drucker(drucker),
      m_drucklage(Drucklage{2.2, 1.4, 16.5, 26.8})
{
    // The widgets are built in aufbauen, so nothing may touch a control before this constructor
    // has finished.
    setObjectName(QStringLiteral("ArbeitsblattForm"));
    setWindowTitle(QStringLiteral("Arbeitsblatt"));
    setModal(true);
    setSizeGripEnabled(true);
    resize(932, 662);
    aufbauen();
}

TArbeitsblattForm::~TArbeitsblattForm() = default;

void TArbeitsblattForm::aufbauen()
{
    auto *haupt = new QHBoxLayout(this);
    // the settings column: on a projector's 768 pixels it shows all its
    // fields without a scroll bar (the scroll area serves smaller screens)
    auto *linksBox = new QScrollArea(this);
    linksBox->setObjectName(QStringLiteral("EinstellungenBox"));
    linksBox->setWidgetResizable(true);
    linksBox->setFixedWidth(390);
    linksBox->setFrameShape(QFrame::NoFrame);
    // Kept so that hoeheAnpassen can measure the inner widget of the settings column.
    m_einstellungen = linksBox;
    auto *links = new QWidget(linksBox);
    auto *spalte = new QVBoxLayout(links);
    spalte->setContentsMargins(0, 0, 4, 0);
    spalte->setSpacing(4);
    linksBox->setWidget(links);
    haupt->addWidget(linksBox);

    // Every checkbox made through this helper redraws the sheet via geaendert when it is toggled.
    auto check = [&](QWidget *eltern, const QString &name, const QString &text) {
        auto *c = new QCheckBox(text, eltern);
        c->setObjectName(name);
        connect(c, &QCheckBox::toggled, this, &TArbeitsblattForm::geaendert);
        return c;
    };

    // what is made
    auto *was = new QGroupBox(QStringLiteral(" Was soll erstellt werden "), links);
    was->setObjectName(QStringLiteral("ModeRadio"));
    auto *wasSpalte = new QGridLayout(was);
    wasSpalte->setVerticalSpacing(2);
    // The button ids 0 to 3 are the Variante values. The grid puts variants 0 and 1 in the first
    // column and 2 and 3 in the second. VariantenTexte must supply at least four texts.
    auto *gruppe = new QButtonGroup(this);
    const QStringList varianten = VariantenTexte();
    for (int i = 0; i < 4; ++i) {
        m_mode[size_t(i)] = new QRadioButton(varianten.at(i), was);
        gruppe->addButton(m_mode[size_t(i)], i);
        wasSpalte->addWidget(m_mode[size_t(i)], i % 2, i / 2);
    }
    // idToggled fires for the button turned off as well as the one turned on; reacting only to the
    // latter keeps one switch to one redraw.
    connect(gruppe, &QButtonGroup::idToggled, this, [this](int, bool an) {
        if (an)
            geaendert();
    });
    spalte->addWidget(was);

    // layout of the sheet
    auto *gestaltung = new QGroupBox(QStringLiteral(" Gestaltung "), links);
    auto *g = new QVBoxLayout(gestaltung);
    g->setSpacing(3);
    auto *kopfZeile = new QGridLayout;
    kopfZeile->setVerticalSpacing(2);
    const char *kopfTexte[] = {"Name", "Klasse", "Datum", "Fach", "Blatt-Nr."};
    const char *kopfNamen[] = {"ABNameBox", "ABKlasseBox", "ABDatumBox", "ABFachBox", "ABBlattNrBox"};
    for (int i = 0; i < 5; ++i) {
        m_kopf[size_t(i)] = check(gestaltung, QString::fromLatin1(kopfNamen[i]), QString::fromUtf8(kopfTexte[i]));
        // Three per row: Datum is the last entry of the first row, and Fach and Blatt-Nr. fill the
        // second row.
        kopfZeile->addWidget(m_kopf[size_t(i)], i / 3, i % 3);
    }
    g->addLayout(kopfZeile);
    g->addWidget(new QLabel(QStringLiteral("Titelzeile (frei lassen, falls nicht gewünscht)"), gestaltung));
    m_titelEdit = new QLineEdit(gestaltung);
    m_titelEdit->setObjectName(QStringLiteral("TitelEdit"));
    // textEdited fires only for user input, so the setText in anzeigen does not trigger a redraw.
    connect(m_titelEdit, &QLineEdit::textEdited, this, &TArbeitsblattForm::geaendert);
    g->addWidget(m_titelEdit);
    m_titelCheck = new QCheckBox(QStringLiteral("Titel des Dokuments verwenden"), gestaltung);
    m_titelCheck->setObjectName(QStringLiteral("TitelCheck"));
    // The title checkbox has its own handler, because turning it off can ask before the title line
    // is cleared.
    connect(m_titelCheck, &QCheckBox::toggled, this, &TArbeitsblattForm::titelUmschalten);
    g->addWidget(m_titelCheck);
    g->addWidget(new QLabel(QStringLiteral("Aufgabenstellung"), gestaltung));
    m_aufgMemo = new QPlainTextEdit(gestaltung);
    m_aufgMemo->setObjectName(QStringLiteral("AufgMemo"));
    m_aufgMemo->setFixedHeight(60);
    // textChanged also fires for setPlainText, which is why anzeigen replaces the text only when
    // it differs and runs under m_fuellen.
    connect(m_aufgMemo, &QPlainTextEdit::textChanged, this, &TArbeitsblattForm::geaendert);
    g->addWidget(m_aufgMemo);

    // Registers the widget under its option field, so Oeffnen can show or hide it by document type
    // and Feld can return it.
    auto feld = [&](Optionsfeld f, QWidget *w) {
        m_felder[f] = w;
        g->addWidget(w);
    };
    m_textvorgabe = check(gestaltung, QStringLiteral("TextvorgabeCheck"), QStringLiteral("Antworttexte vorgeben"));
    feld(Optionsfeld::Textvorgabe, m_textvorgabe);

    auto *kaestchen = new QWidget(gestaltung);
    auto *kz = new QHBoxLayout(kaestchen);
    kz->setContentsMargins(0, 0, 0, 0);
    kz->addWidget(new QLabel(QStringLiteral("Kästchengröße:"), kaestchen));
    m_kaestchen = new QComboBox(kaestchen);
    m_kaestchen->setObjectName(QStringLiteral("KaestchengroesseCombo"));
    // Item index i stands for box size 30 + 10·i; anzeigen and einlesen convert in both
    // directions.
    m_kaestchen->addItems(KaestchengroessenTexte());
    connect(m_kaestchen, &QComboBox::currentIndexChanged, this, &TArbeitsblattForm::geaendert);
    kz->addWidget(m_kaestchen);
    kz->addStretch(1);
    feld(Optionsfeld::Kaestchengroesse, kaestchen);

    m_erstBuchstabe = check(gestaltung, QStringLiteral("ErstBuchstabeVorgabeCheck"),
                            QStringLiteral("ersten Buchstaben voreintragen"));
    feld(Optionsfeld::ErstBuchstabe, m_erstBuchstabe);
    m_zeichnungen0 = check(gestaltung, QStringLiteral("ZeichnungenEinbindenCheck"),
                           QStringLiteral("Zeichnungen einbinden (wie Lernansicht)"));
    feld(Optionsfeld::ZeichnungenEinbinden, m_zeichnungen0);
    m_basisbild0 = check(gestaltung, QStringLiteral("BasisbildCheck0"), QStringLiteral("Basisbild anzeigen"));
    feld(Optionsfeld::Basisbild0, m_basisbild0);

    // the picture options of text and cluster pages
    auto *bild = new QWidget(gestaltung);
    auto *bg = new QGridLayout(bild);
    bg->setContentsMargins(0, 0, 0, 0);
    bg->setVerticalSpacing(2);
    m_basisbild = check(bild, QStringLiteral("BasisbildCheck"), QStringLiteral("Basisbild anzeigen"));
    bg->addWidget(m_basisbild, 0, 0, 1, 4);
    // Builds one grid row with a label, a 60-pixel edit that commits on editingFinished, and two
    // step buttons. The buttons are registered in m_knoepfe under the row name plus "Minus" or
    // "Plus".
    auto stufe = [&](int zeile, const QString &name, const QString &text, QLineEdit *&edit, const QString &minus,
                     const QString &plus, std::function<void()> weniger, std::function<void()> mehr) {
        bg->addWidget(new QLabel(text, bild), zeile, 0);
        edit = new QLineEdit(bild);
        edit->setObjectName(name);
        edit->setFixedWidth(60);
        connect(edit, &QLineEdit::editingFinished, this, &TArbeitsblattForm::geaendert);
        bg->addWidget(edit, zeile, 1);
        auto *a = new QPushButton(minus, bild);
        auto *b = new QPushButton(plus, bild);
        a->setObjectName(name + QStringLiteral("Minus"));
        b->setObjectName(name + QStringLiteral("Plus"));
        m_knoepfe[a->objectName()] = a;
        m_knoepfe[b->objectName()] = b;
        connect(a, &QPushButton::clicked, this, weniger);
        connect(b, &QPushButton::clicked, this, mehr);
        bg->addWidget(a, zeile, 2);
        bg->addWidget(b, zeile, 3);
    };
    // The size moves in steps of 1 and the positions in steps of 0.1. The step buttons bypass
    // geaendert and call BildSchritt directly.
    stufe(1, QStringLiteral("BasisbildGroesse"), QStringLiteral("Bildgröße (%):"), m_groesse, QStringLiteral("kleiner"),
          QStringLiteral("größer"), [this] { BildSchritt(-1, 0, 0); }, [this] { BildSchritt(1, 0, 0); });
    stufe(2, QStringLiteral("BasisbildX"), QStringLiteral("X-Bildposition:"), m_x, QStringLiteral("links"),
          QStringLiteral("rechts"), [this] { BildSchritt(0, -0.1, 0); }, [this] { BildSchritt(0, 0.1, 0); });
    stufe(3, QStringLiteral("BasisbildY"), QStringLiteral("Y-Bildposition:"), m_y, QStringLiteral("höher"),
          QStringLiteral("tiefer"), [this] { BildSchritt(0, 0, -0.1); }, [this] { BildSchritt(0, 0, 0.1); });
    m_vollbreite = check(bild, QStringLiteral("VollbreiteCheck"), QStringLiteral("Basisbild auf volle Seitenbreite fixieren"));
    bg->addWidget(m_vollbreite, 4, 0, 1, 4);
    m_raender = check(bild, QStringLiteral("RaenderCheck"), QStringLiteral("Ränder für Lückentext übernehmen"));
    bg->addWidget(m_raender, 5, 0, 1, 4);
    // Font steps of 1; FontSchritt keeps the value within −10 to 10.
    stufe(6, QStringLiteral("MaxFontSize"), QStringLiteral("Schriftanpassung:"), m_maxFont, QStringLiteral("kleiner"),
          QStringLiteral("größer"), [this] { FontSchritt(-1); }, [this] { FontSchritt(1); });
    feld(Optionsfeld::Bildoptionen, bild);

    m_objekte = check(gestaltung, QStringLiteral("ObjekteCheck"), QStringLiteral("Weitere Objekte zeigen"));
    feld(Optionsfeld::Objekte, m_objekte);

    auto *ab = new QWidget(gestaltung);
    auto *az = new QGridLayout(ab);
    az->setContentsMargins(0, 0, 0, 0);
    az->addWidget(new QLabel(QStringLiteral("Ab Frage Nr.:"), ab), 0, 0);
    m_abFrage = new QSpinBox(ab);
    m_abFrage->setObjectName(QStringLiteral("AbFrageEdit"));
    // The first question is 1, so the spin box never offers 0.
    m_abFrage->setRange(1, 99999);
    connect(m_abFrage, &QSpinBox::valueChanged, this, &TArbeitsblattForm::geaendert);
    az->addWidget(m_abFrage, 0, 1);
    az->addWidget(new QLabel(QStringLiteral("(falls nicht alles auf eine Seite passt)"), ab), 1, 0, 1, 2);
    feld(Optionsfeld::AbFrage, ab);
    spalte->addWidget(gestaltung);

    // the columns and the orientation side by side
    auto *unten = new QHBoxLayout;
    unten->addWidget(new QLabel(QStringLiteral("Spalten:"), links));
    m_spalten = new QComboBox(links);
    m_spalten->setObjectName(QStringLiteral("SpaltenComboBox"));
    // The items are "1" to "20", so the column count is always the index plus 1.
    for (int i = 1; i <= 20; ++i)
        m_spalten->addItem(QString::number(i));
    connect(m_spalten, &QComboBox::currentIndexChanged, this, &TArbeitsblattForm::geaendert);
    unten->addWidget(m_spalten);
    unten->addSpacing(12);

    auto *orient = new QGroupBox(QStringLiteral(" Orientierung "), links);
    orient->setObjectName(QStringLiteral("OrientRadio"));
    auto *oz = new QHBoxLayout(orient);
    m_hoch = new QRadioButton(QStringLiteral("Hochformat"), orient);
    m_quer = new QRadioButton(QStringLiteral("Querformat"), orient);
    oz->addWidget(m_hoch);
    oz->addWidget(m_quer);
    // Both buttons share one group box and exclude each other, so this one signal covers a switch
    // in either direction. It marks the orientation as set by the user, except while the controls
    // are being filled or no options are bound.
    connect(m_quer, &QRadioButton::toggled, this, [this] {
        if (m_fuellen || !m_opt)
            return;
        m_opt->OrientierungGeaendert = true;
        geaendert();
    });
    unten->addWidget(orient, 1);
    spalte->addLayout(unten);
    spalte->addStretch(1);

    // preview and buttons
    auto *rechts = new QVBoxLayout;
    m_box = new QScrollArea(this);
    m_box->setObjectName(QStringLiteral("VorschauBox"));
    m_box->setAlignment(Qt::AlignCenter);
    m_box->setBackgroundRole(QPalette::Dark);
    m_bild = new QLabel(m_box);
    m_bild->setObjectName(QStringLiteral("VorschauPan"));
    m_bild->setAlignment(Qt::AlignCenter);
    m_box->setWidget(m_bild);
    // The filter on both the label and the viewport provides drag and wheel scrolling over the
    // preview, and resize tracking of the viewport.
    m_bild->installEventFilter(this);
    m_box->viewport()->installEventFilter(this);
    rechts->addWidget(m_box, 1);
    // two rows of buttons: the window fits a projector's 1024 pixels
    auto *knoepfe = new QGridLayout;
    knoepfe->setVerticalSpacing(4);
    int nummer = 0;
    // Five buttons, three in the first row and two in the second. The stretch in column 3 pushes
    // Schließen, at row 1 column 4, to the right edge.
    const struct { const char *Name; const char *Text; void (TArbeitsblattForm::*Methode)(); } k[] = {
        {"ZuruecksetzenBtn", "Zurücksetzen", &TArbeitsblattForm::ZuruecksetzenClick},
        {"VorschauBtn", "Vorschau aktualisieren", &TArbeitsblattForm::DrawSheet},
        {"DruckenBtn", "Drucken...", &TArbeitsblattForm::DruckenClick},
        {"ExportierenBtn", "Exportieren...", &TArbeitsblattForm::ExportierenClick},
        {"ZwischenablageBtn", "In Zwischenablage kopieren", &TArbeitsblattForm::ZwischenablageClick},
    };
    for (const auto &e : k) {
        auto *b = new QPushButton(QString::fromUtf8(e.Text), this);
        b->setObjectName(QString::fromLatin1(e.Name));
        connect(b, &QPushButton::clicked, this, e.Methode);
        m_knoepfe[b->objectName()] = b;
        knoepfe->addWidget(b, nummer / 3, nummer % 3);
        ++nummer;
    }
    knoepfe->setColumnStretch(3, 1);
    auto *schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("SchliessenBtn"));
    m_knoepfe[schliessen->objectName()] = schliessen;
    // accept ends in done, which runs Schliessen, so closing here also writes the task text back.
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    knoepfe->addWidget(schliessen, 1, 4);
    rechts->addLayout(knoepfe);
    haupt->addLayout(rechts, 1);
}

// Looks a button up by its object name; unknown names give nullptr.
QPushButton *TArbeitsblattForm::Knopf(const QString &name) const
{
    auto it = m_knoepfe.find(name);
    return it == m_knoepfe.end() ? nullptr : it->second;
}

QWidget *TArbeitsblattForm::Feld(Optionsfeld f) const
{
    auto it = m_felder.find(f);
    return it == m_felder.end() ? nullptr : it->second;
}

const ArbeitsblattOptionen &TArbeitsblattForm::Optionen() const
{
    // Before any options are bound, the form's own m_eigene stands in, so anzeigen and the print
    // dialog always have options to read.
    return m_opt ? *m_opt : m_eigene;
}

void TArbeitsblattForm::anzeigen()
{
    const ArbeitsblattOptionen &o = Optionen();
    // While set, every handler fed by the setters below returns at once, so filling the controls
    // neither feeds back into the options nor redraws.
    m_fuellen = true;
    // Out-of-range variants are clamped, so a stored 7 selects the last button.
    m_mode[size_t(std::clamp(o.Variante, 0, 3))]->setChecked(true);
    const bool kopf[] = {o.ABName, o.ABKlasse, o.ABDatum, o.ABFach, o.ABBlattNr};
    for (int i = 0; i < 5; ++i)
        m_kopf[size_t(i)]->setChecked(kopf[i]);
    m_titelEdit->setText(o.Titel);
    m_titelCheck->setChecked(o.TitelVerwenden);
    // Replacing only changed text keeps the cursor and the undo history of the task field.
    if (m_aufgMemo->toPlainText() != o.Aufgabe)
        m_aufgMemo->setPlainText(o.Aufgabe);
    m_textvorgabe->setChecked(o.Textvorgabe);
    // Inverse of einlesen: a size of 50 gives (50 − 30) / 10 = 2. Sizes below 30 or beyond the
    // list are clamped to the first or last item.
    m_kaestchen->setCurrentIndex(std::clamp((o.Kaestchengroesse - 30) / 10, 0, m_kaestchen->count() - 1));
    m_erstBuchstabe->setChecked(o.ErstBuchstabeVorgabe);
    m_zeichnungen0->setChecked(o.ZeichnungenEinbinden);
    m_basisbild0->setChecked(o.Basisbild);
    m_basisbild->setChecked(o.Basisbild);
    m_groesse->setText(Dezimal(o.BasisbildGroesse));
    m_x->setText(Dezimal(o.BasisbildX));
    m_y->setText(Dezimal(o.BasisbildY));
    m_vollbreite->setChecked(o.Vollbreite);
    m_raender->setChecked(o.Raender);
    m_maxFont->setText(QString::number(o.MaxFontSize));
    m_objekte->setChecked(o.Objekte);
    m_abFrage->setValue(o.AbFrage);
    // A stored column count of 0 selects "1" and 25 selects "20".
    m_spalten->setCurrentIndex(std::clamp(o.Spalten, 1, 20) - 1);
    (o.Querformat ? m_quer : m_hoch)->setChecked(true);
    m_fuellen = false;
}

void TArbeitsblattForm::einlesen()
{
    // Without bound options, the controls have nowhere to write.
    if (!m_opt)
        return;
    ArbeitsblattOptionen &o = *m_opt;
    for (int i = 0; i < 4; ++i)
        if (m_mode[size_t(i)]->isChecked())
            o.Variante = i;
    o.ABName = m_kopf[0]->isChecked();
    o.ABKlasse = m_kopf[1]->isChecked();
    o.ABDatum = m_kopf[2]->isChecked();
    o.ABFach = m_kopf[3]->isChecked();
    o.ABBlattNr = m_kopf[4]->isChecked();
    o.Titel = m_titelEdit->text();
    o.TitelVerwenden = m_titelCheck->isChecked();
    o.Aufgabe = m_aufgMemo->toPlainText();
    o.Textvorgabe = m_textvorgabe->isChecked();
    // An empty selection (index −1) counts as index 0, so the size becomes 30.
    o.Kaestchengroesse = 30 + 10 * std::max(0, m_kaestchen->currentIndex());
    o.ErstBuchstabeVorgabe = m_erstBuchstabe->isChecked();
    o.ZeichnungenEinbinden = m_zeichnungen0->isChecked();
    // the two base-image boxes are kept equal: the one the user changed wins
    QObject *quelle = sender();
    // When m_basisbild0 sent the signal, its state wins; for any other caller m_basisbild decides.
    // anzeigen then mirrors the result into both boxes.
    o.Basisbild = quelle == m_basisbild0 ? m_basisbild0->isChecked() : m_basisbild->isChecked();
    o.BasisbildGroesse = DezimalLesen(m_groesse->text(), o.BasisbildGroesse);
    o.BasisbildX = DezimalLesen(m_x->text(), o.BasisbildX);
    o.BasisbildY = DezimalLesen(m_y->text(), o.BasisbildY);
    o.Vollbreite = m_vollbreite->isChecked();
    o.Raender = m_raender->isChecked();
    // The font value is read as a decimal, cut toward zero and clamped: "3,7" gives 3 and "−12"
    // gives −10.
    o.MaxFontSize = std::clamp(int(DezimalLesen(m_maxFont->text(), o.MaxFontSize)), -10, 10);
    o.Objekte = m_objekte->isChecked();
    o.AbFrage = m_abFrage->value();
    o.Spalten = m_spalten->currentIndex() + 1;
    o.Querformat = m_quer->isChecked();
    // The image limits are applied to the options before anything is drawn.
    BildoptionenBegrenzen(o);
}

void TArbeitsblattForm::geaendert()
{
    // Ignores signals while anzeigen fills the controls and while no document is open.
    if (m_fuellen || !m_offen)
        return;
    einlesen();
    DrawSheet();
    // the limits and the mirrored box show in the controls
    anzeigen();
}

void TArbeitsblattForm::BildSchritt(double groesse, double x, double y)
{
    if (!m_opt)
        return;
    // Reads the controls first, so a value typed but not yet confirmed is the base of the step.
    einlesen();
    // Rounds to one decimal so repeated steps do not drift: 12.34 + 0.1 gives round(124.4) / 10 =
    // 12.4.
    m_opt->BasisbildGroesse = std::round((m_opt->BasisbildGroesse + groesse) * 10) / 10;
    m_opt->BasisbildX = std::round((m_opt->BasisbildX + x) * 10) / 10;
    m_opt->BasisbildY = std::round((m_opt->BasisbildY + y) * 10) / 10;
    BildoptionenBegrenzen(*m_opt);
    anzeigen();
    DrawSheet();
}

void TArbeitsblattForm::FontSchritt(int schritt)
{
    if (!m_opt)
        return;
    // As in BildSchritt, the pending entries are read before stepping.
    einlesen();
    m_opt->MaxFontSize = std::clamp(m_opt->MaxFontSize + schritt, -10, 10);
    anzeigen();
    DrawSheet();
}

void TArbeitsblattForm::titelUmschalten(bool an)
{
    if (m_fuellen || !m_offen || !m_opt || !m_dok)
        return;
    // Turning the box on copies the document title into the edit. Turning it off clears the line
    // only if the user confirms; otherwise the text stays. In both cases geaendert then stores the
    // box state.
    if (an) {
        m_titelEdit->setText(m_dok->Kopf.titel);
    } else if (m_meldungen.Frage(QStringLiteral("Titelzeile ganz entfernen?")) == Antwort::Ja) {
        m_titelEdit->clear();
    }
    geaendert();
}

void TArbeitsblattForm::Oeffnen(Dokument &dok, const ArbeitsblattQuelle &quelle, ArbeitsblattOptionen &optionen)
{
    // The document and options are held by pointer, so both must outlive the session until
    // Schliessen.
    m_dok = &dok;
    m_opt = &optionen;
    // Each opening gets a new drawer for this document and source.
    m_zeichner = std::make_unique<Arbeitsblattzeichner>(dok, quelle);
    if (optionen.TitelVerwenden)
        optionen.Titel = dok.Kopf.titel;
    // The task text always comes from the document, and Schliessen writes it back there.
    optionen.Aufgabe = dok.Kopf.ABAufgabe;
    const int typ = dok.Kopf.DokTyp;
    for (const auto &[f, w] : m_felder)
        w->setVisible(OptionsfeldSichtbar(f, typ));
    anzeigen();
    // Set after anzeigen and before DrawSheet, which draws only while the form is open.
    m_offen = true;
    DrawSheet();
}

void TArbeitsblattForm::Schliessen()
{
    // The flag makes a second call a no-op. Zeigen calls this after exec, and done has usually run
    // it already.
    if (!m_offen)
        return;
    m_offen = false;
    if (m_dok) {
        // the task typed here goes back into the document
        const QString aufgabe = m_aufgMemo->toPlainText();
        // The document is marked changed only when the task text really differs.
        if (aufgabe != m_dok->Kopf.ABAufgabe) {
            m_dok->Kopf.ABAufgabe = aufgabe;
            m_dok->Kopf.Geaendert = true;
        }
    }
    // Drops the sheet, preview and drawer, so nothing refers to the document once it is released.
    m_blatt = Zeichenliste{};
    m_vorschau = QImage();
    m_bild->clear();
    m_zeichner.reset();
    m_dok = nullptr;
}

void TArbeitsblattForm::done(int r)
{
    // Every way of closing the dialog (accept, reject, Escape) passes through done, so the task is
    // always written back.
    Schliessen();
    QDialog::done(r);
}

void TArbeitsblattForm::DrawSheet()
{
    // Draws only while open, with a drawer and bound options.
    if (!m_offen || !m_zeichner || !m_opt)
        return;
    Sanduhr sanduhr;
    m_blatt = m_zeichner->DrawSheet(*m_opt);
    ++m_zeichnungen;
    // the picture of the page's own size, shown scaled
    const QSizeF s = m_blatt.Seite;
    // The bitmap has the page's own size with rounded sides; a 1600.4 × 2600.6 page gives 1601 ×
    // 2601.
    m_vorschau = m_blatt.Bitmap(QSize(int(std::round(s.width())) + 1, int(std::round(s.height()))));
    vorschauZeigen();
}

void TArbeitsblattForm::vorschauZeigen()
{
    // The flag below blocks the nested call. A scroll bar that appears after setPixmap resizes the
    // viewport, and the filter then calls this again.
    if (m_vorschau.isNull() || m_vorschauLaeuft)
        return;
    // a scroll bar that comes or goes resizes the box once more
    const QScopedValueRollback laeuft(m_vorschauLaeuft, true);
    // the sheet keeps 1600 : 2600 (or 2600 : 1600) with a border of 20 pixels
    const bool quer = m_blatt.Seite.width() > m_blatt.Seite.height();
    // Height over width of the shown sheet: 1.625 in portrait, about 0.615 in landscape.
    const double verhaeltnis = quer ? 1600.0 / 2600.0 : 2600.0 / 1600.0;
    // the width of the box without scroll bars, less the vertical one when
    // the panel will be taller than the box
    const QSize platz = m_box->maximumViewportSize();
    int breite = platz.width() - 2;
    // Example: a viewport of 800 × 600 gives a width of 798. The sheet would be round(758 · 1.625)
    // + 40 = 1272 pixels high, more than 600, so the vertical scroll bar's width is subtracted.
    if (int(std::round((breite - 40) * verhaeltnis)) + 40 > platz.height())
        breite -= m_box->verticalScrollBar()->sizeHint().width();
    // At least 60 pixels, which leaves a 20-pixel sheet inside the 20-pixel border.
    breite = std::max(60, breite);
    const int blattB = breite - 40;
    const int blattH = int(std::round(blattB * verhaeltnis));
    QImage panel(blattB + 40, blattH + 40, QImage::Format_ARGB32_Premultiplied);
    panel.fill(QColor(128, 128, 128));
    QPainter p(&panel);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRect(20, 20, blattB, blattH), m_vorschau);
    p.end();
    m_bild->setPixmap(QPixmap::fromImage(panel));
    m_bild->resize(panel.size());
}

void TArbeitsblattForm::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // After every resize of the dialog, the preview panel is rebuilt to fit the box.
    vorschauZeigen();
}

bool TArbeitsblattForm::eventFilter(QObject *o, QEvent *e)
{
    QScrollBar *leiste = m_box->verticalScrollBar();
    // This also catches the viewport's first sizing, before any resize of the dialog has arrived.
    if (e->type() == QEvent::Resize && o == m_box->viewport()) {
        // the panel follows its box, also the first time it gets its size
        vorschauZeigen();
        return QDialog::eventFilter(o, e);
    }
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto *m = static_cast<QMouseEvent *>(e);
        if (m->button() == Qt::LeftButton) {
            // Global coordinates are used because the label moves under the cursor while it
            // scrolls; local positions would jump.
            m_ziehenY = int(m->globalPosition().y());
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *m = static_cast<QMouseEvent *>(e);
        if (m_ziehenY >= 0 && (m->buttons() & Qt::LeftButton)) {
            const int y = int(m->globalPosition().y());
            // Dragging down moves the sheet down, that is, it scrolls up by the same number of
            // pixels.
            leiste->setValue(leiste->value() - (y - m_ziehenY));
            m_ziehenY = y;
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: m_ziehenY = -1; break;
    case QEvent::Wheel: {
        auto *w = static_cast<QWheelEvent *>(e);
        // One notch is 120 units. With a delta of 240, 3 lines per notch and a single step of 20,
        // the view moves 120 pixels up. Deltas below 120 give no steps.
        const int schritte = w->angleDelta().y() / 120;
        const int zeilen = QApplication::wheelScrollLines();
        leiste->setValue(leiste->value() - schritte * zeilen * leiste->singleStep());
        // The wheel event is always consumed, so the scroll area does not scroll a second time.
        return true;
    }
    default: break;
    }
    return QDialog::eventFilter(o, e);
}

void TArbeitsblattForm::ZuruecksetzenClick()
{
    if (!m_opt || !m_dok)
        return;
    // Stored settings are reloaded only if the document holds some; otherwise the options keep
    // their current values.
    if (!m_dok->Kopf.Arbeitsblatt.isEmpty())
        ArbeitsblattEinstellungenLesen(m_dok->Kopf.Arbeitsblatt, *m_opt);
    m_opt->Aufgabe = m_dok->Kopf.ABAufgabe;
    anzeigen();
    DrawSheet();
}

void TArbeitsblattForm::DruckenClick()
{
    if (!m_dok || m_blatt.Leer())
        return;
    QString titel = m_dok->Kopf.titel;
    // Without a document title, the file name is used as the print title.
    if (titel.isEmpty())
        titel = QFileInfo(m_dok->Kopf.Dateiname).fileName();
    TArbblattDruckForm dialog(m_drucker, m_meldungen, this);
    dialog.Vorbereiten(m_blatt, titel, m_drucklage, m_druckVerhaeltnis, m_kopien, Optionen().Querformat);
    // When the hook is set, the dialog is activated and handed to it instead of running modally.
    if (DruckdialogPruefen) {
        dialog.Aktivieren();
        DruckdialogPruefen(dialog);
    } else {
        dialog.exec();
    }
    // Layout, ratio and copy count are kept for the next print, whether or not a print was made.
    m_drucklage = dialog.LageHochformat();
    m_druckVerhaeltnis = dialog.Verhaeltnis();
    m_kopien = dialog.Kopien();
}

void TArbeitsblattForm::ExportierenClick()
{
    if (!m_dok || m_blatt.Leer())
        return;
    QString wahl;
    // Starts in the document's folder with the title as the file name; the chosen filter comes
    // back in wahl.
    QString pfad = m_dialoge.SpeichernMitFilter(QString::fromUtf8(kExportTitel), QFileInfo(m_dok->Kopf.Dateiname).path(),
                                                ExportFilter(), m_dok->Kopf.titel, QString(), &wahl);
    if (pfad.isEmpty())
        return;
    const Blattformat format = ExportformatPruefen(pfad, wahl);
    // The format is judged from both the path and the filter; if neither identifies it, nothing is
    // written.
    if (format == Blattformat::Unbekannt) {
        m_meldungen.Fehler(QString::fromUtf8(kSpeichernUngueltigeEndung));
        return;
    }
    QString fehler;
    Sanduhr sanduhr;
    if (!BlattSchreiben(m_blatt, pfad, format, m_dok->Kopf.titel, &fehler))
        m_meldungen.Fehler(fehler);
}

void TArbeitsblattForm::ZwischenablageClick()
{
    if (!m_dok || m_blatt.Leer())
        return;
    Sanduhr sanduhr;
    // The clipboard takes ownership of the mime data.
    QApplication::clipboard()->setMimeData(BlattZwischenablage(m_blatt, m_dok->Kopf.titel));
}

// As high as the settings column of this document needs, within the
// screen (a window frame's title bar left aside): no scroll bar on a
// projector's 768 pixels.
void TArbeitsblattForm::hoeheAnpassen()
{
    // Example: a size hint of 700 plus margins of 11 and 11 needs 722. A screen with 740 available
    // pixels leaves 708, so the window becomes 708 high. Without a screen, the full need is used.
    // The window only grows here.
    constexpr int kTitelleiste = 32;
    const QWidget *spalte = m_einstellungen->widget();
    const QMargins r = layout()->contentsMargins();
    const int noetig = spalte->sizeHint().height() + r.top() + r.bottom();
    const QScreen *schirm = parentWidget() ? parentWidget()->screen() : screen();
    const int platz = schirm ? schirm->availableGeometry().height() - kTitelleiste : noetig;
    if (height() < noetig)
        resize(width(), std::min(noetig, platz));
}

void TArbeitsblattForm::Zeigen(TArbeitsblattForm *&form, QWidget *eltern, Dokument &dok,
                               const ArbeitsblattQuelle &quelle, ArbeitsblattOptionen &optionen, Meldungen &meldungen,
                               Dateidialoge &dialoge, Drucker &drucker)
{
    // A locked worksheet shows a message and opens nothing.
    if (dok.Kopf.ArbeitsblattSperren == 1) {
        meldungen.Information(QString::fromUtf8(kArbeitsblattGesperrt));
        return;
    }
    // The form is created once with eltern as parent and reused through the caller's pointer.
    if (!form)
        form = new TArbeitsblattForm(meldungen, dialoge, drucker, eltern);
    // The cross assignment is prepared with the source's font and seed before the session and
    // reset with false and 0 afterwards.
    KreuzzuordnungVorbereiten(dok, quelle.Schriftart, true, quelle.Saat);
    form->Oeffnen(dok, quelle, optionen);
    form->hoeheAnpassen();
    form->exec();
    form->Schliessen();
    KreuzzuordnungVorbereiten(dok, quelle.Schriftart, false, 0);
}

} // namespace kalumo

/*
 * Edits a document's multiple-choice questions in a dialog built by bauen. The question list is on
 * the left; the selected question's text, its answers (either text or a list of pictures), its
 * picture, info point and link are on the right; page-wide colours and buttons are along the
 * bottom. Fuellen loads the list m_liste and the header copy m_kopf, and the widgets always show
 * m_liste.Aktuelle(). Edits reach the model either at once through change signals or through
 * felderUebernehmen before each list operation. m_laden is raised while code fills the widgets, so
 * those signals do not write half-loaded values back.
 */
#include "authoring/TMultipleChoiceEditForm.h"

#include "authoring/Bildpruefung.h"
#include "authoring/Editorfelder.h"
#include "authoring/QtEditorhilfen.h"
#include "platform/QtDialogknoepfe.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kalumo {

namespace {

// The preview area; each preview label is 4 px larger in each direction to leave room for its
// frame.
const QSize kVorschau(150, 110);

const QString kBildfilter = QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp);;Alle Dateien (*)");
const QString kTextfilter = QStringLiteral("Textdateien (*.txt);;Alle Dateien (*)");

void vorschauZeigen(QLabel *l, const QImage &bild)
{
    // A null picture is replaced by Leerbild, so the label never keeps showing the previous
    // pixmap. Scaling keeps the aspect ratio; for example, 300×100 becomes 150×50.
    const QImage &b = bild.isNull() ? Leerbild() : bild;
    l->setPixmap(QPixmap::fromImage(b.scaled(kVorschau, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

QLabel *vorschauFlaeche(QWidget *eltern, const char *name)
{
    auto *l = new QLabel(eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setFixedSize(kVorschau + QSize(4, 4));
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

// One entry for each opacity step. Indices map to values through DeckkraftDesEintrags and back
// through EintragDerDeckkraft.
QComboBox *deckkraftListe(QWidget *eltern, const char *name)
{
    auto *c = new QComboBox(eltern);
    c->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < kDeckkraftEintraege; ++i)
        c->addItem(DeckkraftEintragText(i));
    return c;
}

// Replaces the text through the cursor, so that Ctrl+Z brings it back.
void textErsetzen(QPlainTextEdit *memo, const QString &text)
{
    // Because it edits through the cursor, textChanged fires, so the memo's handler copies the new
    // text into the current question unless m_laden is set.
    QTextCursor c = memo->textCursor();
    c.select(QTextCursor::Document);
    c.insertText(text);
    memo->setTextCursor(c);
}

} // namespace

// Keeps pointers to the three services, so they must outlive the dialog. bauen must run before
// listeZeigen, which fills the widgets that bauen creates.
TMultipleChoiceEditForm::TMultipleChoiceEditForm(Meldungen &meldungen, Dateidialoge &dialoge, Farbwahl &farbwahl,
                                                 QWidget *parent)
    : QDialog(parent), m_meldungen(&meldungen), m_dialoge(&dialoge), m_farbwahl(&farbwahl)
{
    setObjectName(QStringLiteral("MultipleChoiceEditForm"));
    setWindowTitle(QStringLiteral("Multiple-Choice-Fragen bearbeiten"));
    resize(992, 598);
    bauen();
    listeZeigen();
}

// Every button gets an object name that Knopf() can find. autoDefault is turned off so that Enter
// inside a text field does not press it.
QPushButton *TMultipleChoiceEditForm::knopf(QWidget *eltern, const QString &text, const char *name)
{
    auto *k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setAutoDefault(false);
    return k;
}

QPushButton *TMultipleChoiceEditForm::Knopf(const QString &name) const
{
    return findChild<QPushButton *>(name);
}

void TMultipleChoiceEditForm::bauen()
{
    // ---- the question list ----
    auto *listenSpalte = new QVBoxLayout;
    auto *nummer = new QLabel(QStringLiteral("Frage-&Nummer:"), this);
    m_fragenListe = new QListWidget(this);
    m_fragenListe->setObjectName(QStringLiteral("FragenListe"));
    m_fragenListe->setAccessibleName(QStringLiteral("Frage-Nummer"));
    m_fragenListe->setFixedWidth(130);
    nummer->setBuddy(m_fragenListe);
    listenSpalte->addWidget(nummer);
    listenSpalte->addWidget(m_fragenListe, 1);
    // Ignored while listeZeigen repopulates the list, and for row -1 when the list is cleared. The
    // fields are saved into the old question before Waehlen switches to the new one.
    connect(m_fragenListe, &QListWidget::currentRowChanged, this, [this](int zeile) {
        if (m_laden || zeile < 0)
            return;
        felderUebernehmen();
        m_liste.Waehlen(zeile);
        frageZeigen();
    });
    struct Listenknopf
    {
        const char *Text, *Name;
        std::function<void()> Tat;
    };
    const Listenknopf listenKnoepfe[] = {
        {"Neue Frage", "NeueFrageBtn", [this] { m_liste.NeueFrage(); }},
        {"Duplizieren", "DuplizierenBtn", [this] { m_liste.Duplizieren(); }},
        {"Löschen", "FrageLoeschenBtn", [this] { m_liste.Loeschen(*m_meldungen); }},
        {"nach oben", "FrageHochBtn", [this] { m_liste.NachOben(); }},
        {"nach unten", "FrageRunterBtn", [this] { m_liste.NachUnten(); }},
        {"Alles löschen", "AllesLoeschenBtn", [this] { m_liste.AllesLoeschen(*m_meldungen); }},
    };
    for (const Listenknopf &k : listenKnoepfe) {
        QPushButton *b = knopf(this, QString::fromUtf8(k.Text), k.Name);
        listenSpalte->addWidget(b);
        // Fields are saved and answers normalised before the action, so duplicating, moving or
        // deleting works on the current edits. The action is copied into the lambda because the
        // array is local to bauen.
        connect(b, &QPushButton::clicked, this, [this, tat = k.Tat] {
            felderUebernehmen();
            antwortenNormalisieren();
            tat();
            listeZeigen();
        });
    }

    // ---- the question and its answers ----
    auto *frageSpalte = new QVBoxLayout;
    auto *frageLabel = new QLabel(QStringLiteral("&Fragetext:"), this);
    m_frageMemo = new QPlainTextEdit(this);
    m_frageMemo->setObjectName(QStringLiteral("FrageMemo"));
    m_frageMemo->setFixedHeight(64);
    frageLabel->setBuddy(m_frageMemo);
    frageSpalte->addWidget(frageLabel);
    frageSpalte->addWidget(m_frageMemo);

    auto *artZeile = new QHBoxLayout;
    artZeile->addWidget(new QLabel(QStringLiteral("Art der Antwortvorgaben:"), this));
    m_textRadio = new QRadioButton(QStringLiteral(" &Text-Antworten "), this);
    m_textRadio->setObjectName(QStringLiteral("TextAntwortenRadio"));
    m_bildRadio = new QRadioButton(QStringLiteral(" &Bild-Antworten "), this);
    m_bildRadio->setObjectName(QStringLiteral("BildAntwortenRadio"));
    auto *artGruppe = new QButtonGroup(this);
    artGruppe->addButton(m_textRadio);
    artGruppe->addButton(m_bildRadio);
    artZeile->addWidget(m_textRadio);
    artZeile->addWidget(m_bildRadio);
    artZeile->addStretch(1);
    frageSpalte->addLayout(artZeile);
    // Only the picture radio is connected. Because toggled fires on both checking and unchecking,
    // it also covers choosing text answers. The page switches even while loading, but Antwortart
    // is written only on user changes.
    connect(m_bildRadio, &QRadioButton::toggled, this, [this](bool bild) {
        m_antwortSeiten->setCurrentIndex(bild ? 1 : 0);
        if (m_laden)
            return;
        m_liste.Aktuelle().Antwortart = bild ? mcBildantworten : mcTextantworten;
    });

    // Page 0 holds the text answers and page 1 the picture answers, matching the "bild ? 1 : 0"
    // above.
    m_antwortSeiten = new QStackedWidget(this);
    m_antwortSeiten->setObjectName(QStringLiteral("Antwortseiten"));
    m_antwortSeiten->addWidget(antwortTextSeite());
    m_antwortSeiten->addWidget(antwortBildSeite());
    frageSpalte->addWidget(m_antwortSeiten, 1);

    m_reiter = new QTabWidget(this);
    m_reiter->setObjectName(QStringLiteral("Reiterleiste"));
    m_reiter->addTab(bildReiter(), QStringLiteral("Bild zur Frage (optional)"));
    m_reiter->addTab(infoReiter(), QStringLiteral("Infopunkt zur Frage (optional)"));
    m_reiter->addTab(linkReiter(), QStringLiteral("Ext. Link zur Frage (optional)"));
    m_reiter->setFixedHeight(190);
    frageSpalte->addWidget(m_reiter);

    auto *mitte = new QHBoxLayout;
    mitte->addLayout(listenSpalte);
    mitte->addLayout(frageSpalte, 1);

    // ---- the page: colours, font, margins, gallery ----
    auto *farben = new QGroupBox(QStringLiteral("Farben der Navigationsknöpfe"), this);
    auto *farbZeile = new QHBoxLayout(farben);
    m_knopfHintergrund = knopf(farben, QString(), "KnopfHintergrundBtn");
    m_knopfSymbole = knopf(farben, QString(), "KnopfSymboleBtn");
    farbZeile->addWidget(new QLabel(QStringLiteral("Hintergr.:"), farben));
    farbZeile->addWidget(m_knopfHintergrund);
    farbZeile->addWidget(new QLabel(QStringLiteral("Symb.:"), farben));
    farbZeile->addWidget(m_knopfSymbole);
    m_textfarbe = knopf(this, QStringLiteral("Textfarbe"), "TextfarbeBtn");
    m_schriftart = knopf(this, QStringLiteral("Schriftart..."), "SchriftartBtn");
    m_raender = knopf(this, QStringLiteral("Ränder..."), "RaenderBtn");
    m_galerie = knopf(this, QStringLiteral("Bildergalerie..."), "BildergalerieBtn");
    // Page colours go into m_kopf, not into a question, and the button is repainted only after a
    // confirmed choice.
    auto seitenfarbe = [this](Farbwert &wert, QPushButton *k, const QString &titel) {
        QRgb rgb = AlsQRgb(wert);
        if (!m_farbwahl->Waehlen(rgb, titel))
            return;
        wert = AlsFarbwert(rgb);
        FarbknopfZeigen(k, wert);
    };
    connect(m_knopfHintergrund, &QPushButton::clicked, this, [this, seitenfarbe] {
        seitenfarbe(m_kopf.KnopfHintergrund, m_knopfHintergrund, QStringLiteral("Hintergrund"));
    });
    connect(m_knopfSymbole, &QPushButton::clicked, this,
            [this, seitenfarbe] { seitenfarbe(m_kopf.KnopfSymbole, m_knopfSymbole, QStringLiteral("Symbole")); });
    connect(m_textfarbe, &QPushButton::clicked, this,
            [this, seitenfarbe] { seitenfarbe(m_kopf.Textfarbe, m_textfarbe, QStringLiteral("Textfarbe")); });
    connect(m_schriftart, &QPushButton::clicked, this, [this] {
        // These callbacks are public members set by the owner; showEvent enables each button only
        // when its callback is set.
        if (SchriftartWaehlen)
            SchriftartWaehlen();
    });
    connect(m_raender, &QPushButton::clicked, this, [this] {
        // Works on a copy, so a cancelled margins dialog leaves m_kopf unchanged.
        std::array<double, 4> rand = m_kopf.Raender;
        if (RaenderWaehlen && RaenderWaehlen(rand))
            m_kopf.Raender = rand;
    });
    connect(m_galerie, &QPushButton::clicked, this, [this] {
        if (GalerieZeigen)
            GalerieZeigen();
    });

    QPushButton *abbrechen = nullptr;
    // OkAbbrechenZeile returns the row and hands back both buttons through its reference
    // parameters.
    QHBoxLayout *unten = OkAbbrechenZeile(this, m_ok, abbrechen);
    abbrechen->setObjectName(QStringLiteral("AbbrechenBtn"));
    m_ok->setObjectName(QStringLiteral("OkBtn"));
    m_ok->setDefault(false);
    m_ok->setAutoDefault(false); // Enter makes a new line in the texts
    // The current fields are saved and answers normalised before accepting. m_ohneFrage, the flag
    // that EditorAusfuehren and VerwerfenErlaubt receive, is set first.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        felderUebernehmen();
        antwortenNormalisieren();
        m_ohneFrage = true;
        accept();
    });
    // The page controls are inserted at indices 0 to 4, ahead of what OkAbbrechenZeile already
    // placed in the row.
    unten->insertWidget(0, farben);
    unten->insertWidget(1, m_textfarbe);
    unten->insertWidget(2, m_schriftart);
    unten->insertWidget(3, m_raender);
    unten->insertWidget(4, m_galerie);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(mitte, 1);
    layout->addLayout(unten);

    // every field goes into the selected question as it changes
    for (QPlainTextEdit *memo : {m_frageMemo, m_antwortenMemo, m_infoMemo})
        connect(memo, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_laden)
                felderUebernehmen();
        });
    for (QLineEdit *feld : {m_infoTitel, m_linkTitel, m_linkDatei})
        connect(feld, &QLineEdit::textChanged, this, [this] {
            if (!m_laden)
                felderUebernehmen();
        });
    // The filter catches focus leaving the answers field; eventFilter then normalises the answers.
    m_antwortenMemo->installEventFilter(this);
    // Paints the colour buttons before any question is loaded, so they never appear blank.
    farbknoepfeZeigen();
}

QWidget *TMultipleChoiceEditForm::antwortTextSeite()
{
    auto *seite = new QWidget(this);
    auto *raster = new QGridLayout(seite);
    raster->setContentsMargins(0, 0, 0, 0);
    auto *titel = new QLabel(QStringLiteral("Text-&Antworten  (+ zutreffende, - nicht zutreffende, insgesamt maximal "
                                            "12 Antwortvorgaben zu jeder Frage möglich):"),
                             seite);
    m_antwortenMemo = new QPlainTextEdit(seite);
    m_antwortenMemo->setObjectName(QStringLiteral("AntwortenMemo"));
    m_antwortenMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    titel->setBuddy(m_antwortenMemo);
    raster->addWidget(titel, 0, 0, 1, 2);
    raster->addWidget(m_antwortenMemo, 1, 0);
    auto *rechts = new QVBoxLayout;
    QPushButton *datei = knopf(seite, QStringLiteral("aus Datei einfügen..."), "AntwortenDateiBtn");
    QPushButton *ein = knopf(seite, QStringLiteral("aus Zw.abl. einfügen"), "AntwortenZwablBtn");
    QPushButton *kop = knopf(seite, QStringLiteral("In Zw.abl. kopieren"), "AntwortenKopierenBtn");
    for (QPushButton *k : {datei, ein, kop})
        rechts->addWidget(k);
    rechts->addSpacing(6);
    rechts->addWidget(new QLabel(QStringLiteral("+ zutreffende Antwort"), seite));
    rechts->addWidget(new QLabel(QStringLiteral("- nicht zutreffende Antwort"), seite));
    auto *br = new QLabel(QStringLiteral("Zeilenumbrüche in den Antworten können mittels <br> erzwungen werden."), seite);
    br->setTextFormat(Qt::PlainText);
    br->setWordWrap(true);
    br->setFixedWidth(190);
    rechts->addWidget(br);
    rechts->addStretch(1);
    raster->addLayout(rechts, 1, 1);
    connect(datei, &QPushButton::clicked, this, [this] {
        const QString pfad = m_dialoge->Oeffnen(QStringLiteral("Textdatei öffnen"), Startordner, kTextfilter);
        if (pfad.isEmpty())
            return;
        // Nothing is replaced when reading yields no text. When it does, the answers are
        // normalised right away, because no focus-out follows a button click.
        if (const std::optional<QString> text = TextdateiLesen(pfad, *m_meldungen)) {
            textErsetzen(m_antwortenMemo, *text);
            antwortenNormalisieren();
        }
    });
    connect(ein, &QPushButton::clicked, this, [this] {
        // Pasting replaces all answers and normalises them at once, as the file import does.
        textErsetzen(m_antwortenMemo, QGuiApplication::clipboard()->text());
        antwortenNormalisieren();
    });
    // Copies the memo text as shown, without normalising it first.
    connect(kop, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_antwortenMemo->toPlainText()); });
    return seite;
}

QWidget *TMultipleChoiceEditForm::antwortBildSeite()
{
    auto *seite = new QWidget(this);
    auto *zeile = new QHBoxLayout(seite);
    zeile->setContentsMargins(0, 0, 0, 0);

    auto *listenSpalte = new QVBoxLayout;
    auto *titel = new QLabel(QStringLiteral("&Antwortbild-Nr.:"), seite);
    m_bildListe = new QListWidget(seite);
    m_bildListe->setObjectName(QStringLiteral("BildListe"));
    m_bildListe->setFixedWidth(110);
    titel->setBuddy(m_bildListe);
    listenSpalte->addWidget(titel);
    listenSpalte->addWidget(m_bildListe, 1);
    zeile->addLayout(listenSpalte);
    // Selecting a row makes it the current picture answer, and bildlisteZeigen then shows its
    // picture and flag.
    connect(m_bildListe, &QListWidget::currentRowChanged, this, [this](int z) {
        if (m_laden)
            return;
        m_liste.BildWaehlen(z);
        bildlisteZeigen();
    });

    auto *knopfSpalte = new QVBoxLayout;
    struct Bildknopf
    {
        const char *Text, *Name;
        std::function<void()> Tat;
    };
    const Bildknopf bildKnoepfe[] = {
        {"Neue Antwort", "NeueAntwortBtn", [this] { m_liste.NeueBildantwort(*m_meldungen); }},
        {"Löschen", "AntwortLoeschenBtn", [this] { m_liste.BildantwortLoeschen(*m_meldungen); }},
        {"nach oben", "AntwortHochBtn", [this] { m_liste.BildantwortNachOben(); }},
        {"nach unten", "AntwortRunterBtn", [this] { m_liste.BildantwortNachUnten(); }},
    };
    for (const Bildknopf &k : bildKnoepfe) {
        QPushButton *b = knopf(seite, QString::fromUtf8(k.Text), k.Name);
        // The minimum width is the label's text width plus 24 px, so the caption is never cut off.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
        knopfSpalte->addWidget(b);
        // These actions touch only the picture answers, so felderUebernehmen is not needed before
        // them.
        connect(b, &QPushButton::clicked, this, [this, tat = k.Tat] {
            tat();
            bildlisteZeigen();
        });
    }
    knopfSpalte->addStretch(1);
    zeile->addLayout(knopfSpalte);

    auto *bildSpalte = new QVBoxLayout;
    bildSpalte->addWidget(new QLabel(QStringLiteral("Antwortbild ist..."), seite));
    m_zutreffend = new QRadioButton(QStringLiteral(" &zutreffend (+) "), seite);
    m_zutreffend->setObjectName(QStringLiteral("ZutreffendRadio"));
    m_nichtZutreffend = new QRadioButton(QStringLiteral(" n&icht zutreffend (-) "), seite);
    m_nichtZutreffend->setObjectName(QStringLiteral("NichtZutreffendRadio"));
    auto *gruppe = new QButtonGroup(seite);
    gruppe->addButton(m_zutreffend);
    gruppe->addButton(m_nichtZutreffend);
    auto *radios = new QHBoxLayout;
    radios->addWidget(m_zutreffend);
    radios->addWidget(m_nichtZutreffend);
    radios->addStretch(1);
    bildSpalte->addLayout(radios);
    // Only the "zutreffend" radio is connected. The two radios are exclusive, so choosing "nicht
    // zutreffend" arrives here as an=false.
    connect(m_zutreffend, &QRadioButton::toggled, this, [this](bool an) {
        if (m_laden)
            return;
        m_liste.BildantwortZutreffend(an);
        bildlisteZeigen();
    });
    auto *bildZeile = new QHBoxLayout;
    m_antwortBild = vorschauFlaeche(seite, "Antwortbild");
    bildZeile->addWidget(m_antwortBild);
    auto *bildKnopfSpalte = new QVBoxLayout;
    QPushButton *zw = knopf(seite, QStringLiteral("aus Zwisch.abl."), "AntwortbildZwablBtn");
    QPushButton *datei = knopf(seite, QStringLiteral("aus Datei..."), "AntwortbildDateiBtn");
    QPushButton *kop = knopf(seite, QStringLiteral("In Zw.abl. kopieren"), "AntwortbildKopierenBtn");
    for (QPushButton *k : {zw, datei, kop})
        bildKnopfSpalte->addWidget(k);
    bildKnopfSpalte->addStretch(1);
    bildZeile->addLayout(bildKnopfSpalte);
    bildZeile->addStretch(1);
    bildSpalte->addLayout(bildZeile);
    bildSpalte->addStretch(1);
    zeile->addLayout(bildSpalte, 1);
    connect(zw, &QPushButton::clicked, this, [this] { bildEinfuegen(Bildziel::Antwort, false); });
    connect(datei, &QPushButton::clicked, this, [this] { bildEinfuegen(Bildziel::Antwort, true); });
    connect(kop, &QPushButton::clicked, this, [this] { bildKopieren(Bildziel::Antwort); });
    return seite;
}

QWidget *TMultipleChoiceEditForm::bildReiter()
{
    auto *seite = new QWidget(this);
    auto *zeile = new QHBoxLayout(seite);
    m_frageBild = vorschauFlaeche(seite, "Fragebild");
    zeile->addWidget(m_frageBild);
    auto *spalte = new QVBoxLayout;
    QPushButton *zw = knopf(seite, QStringLiteral("aus Zwisch.abl."), "FragebildZwablBtn");
    QPushButton *datei = knopf(seite, QStringLiteral("aus Datei..."), "FragebildDateiBtn");
    QPushButton *loeschen = knopf(seite, QStringLiteral("Löschen"), "FragebildLoeschenBtn");
    QPushButton *kop = knopf(seite, QStringLiteral("In Zw.abl. kopieren"), "FragebildKopierenBtn");
    for (QPushButton *k : {zw, datei, loeschen, kop})
        spalte->addWidget(k);
    spalte->addStretch(1);
    zeile->addLayout(spalte);
    zeile->addStretch(1);
    connect(zw, &QPushButton::clicked, this, [this] { bildEinfuegen(Bildziel::Frage, false); });
    connect(datei, &QPushButton::clicked, this, [this] { bildEinfuegen(Bildziel::Frage, true); });
    connect(kop, &QPushButton::clicked, this, [this] { bildKopieren(Bildziel::Frage); });
    // Deletes the question picture directly in the model, and the preview falls back to Leerbild.
    connect(loeschen, &QPushButton::clicked, this, [this] {
        m_liste.Aktuelle().Bild = QImage();
        vorschauZeigen(m_frageBild, QImage());
    });
    return seite;
}

QWidget *TMultipleChoiceEditForm::infoReiter()
{
    auto *seite = new QWidget(this);
    auto *zeile = new QHBoxLayout(seite);
    m_infoMemo = new QPlainTextEdit(seite);
    m_infoMemo->setObjectName(QStringLiteral("InfoMemo"));
    zeile->addWidget(m_infoMemo, 1);
    auto *textKnoepfe = new QVBoxLayout;
    QPushButton *datei = knopf(seite, QStringLiteral("aus Datei einfügen..."), "InfoDateiBtn");
    QPushButton *ein = knopf(seite, QStringLiteral("aus Zw.abl. einfügen"), "InfoZwablBtn");
    QPushButton *kop = knopf(seite, QStringLiteral("In Zw.abl. kopieren"), "InfoKopierenBtn");
    QPushButton *loeschen = knopf(seite, QStringLiteral("Löschen"), "InfoLoeschenBtn");
    for (QPushButton *k : {datei, ein, kop, loeschen})
        textKnoepfe->addWidget(k);
    textKnoepfe->addStretch(1);
    zeile->addLayout(textKnoepfe);
    connect(datei, &QPushButton::clicked, this, [this] {
        const QString pfad = m_dialoge->Oeffnen(QStringLiteral("Textdatei öffnen"), Startordner, kTextfilter);
        if (pfad.isEmpty())
            return;
        if (const std::optional<QString> text = TextdateiLesen(pfad, *m_meldungen))
            textErsetzen(m_infoMemo, *text);
    });
    connect(ein, &QPushButton::clicked, this,
            [this] { textErsetzen(m_infoMemo, QGuiApplication::clipboard()->text()); });
    connect(kop, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_infoMemo->toPlainText()); });
    connect(loeschen, &QPushButton::clicked, this, [this] { textErsetzen(m_infoMemo, QString()); });

    auto *raster = new QGridLayout;
    m_infoTitel = new QLineEdit(seite);
    m_infoTitel->setObjectName(QStringLiteral("InfoTitelEdit"));
    m_infoTitelFarbe = knopf(seite, QString(), "InfoTitelfarbeBtn");
    m_infoHintergrund = knopf(seite, QString(), "InfoHintergrundBtn");
    m_infoDeck = deckkraftListe(seite, "InfoDeckkraftCombo");
    raster->addWidget(new QLabel(QStringLiteral("Punkttitel:"), seite), 0, 0);
    raster->addWidget(m_infoTitel, 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Titelfarbe:"), seite), 1, 0);
    raster->addWidget(m_infoTitelFarbe, 1, 1, Qt::AlignLeft);
    raster->addWidget(new QLabel(QStringLiteral("Hintergrundfarbe:"), seite), 2, 0);
    raster->addWidget(m_infoHintergrund, 2, 1, Qt::AlignLeft);
    raster->addWidget(new QLabel(QStringLiteral("Deckkraft:"), seite), 3, 0);
    raster->addWidget(m_infoDeck, 3, 1, Qt::AlignLeft);
    raster->setRowStretch(4, 1);
    zeile->addLayout(raster);
    connect(m_infoTitelFarbe, &QPushButton::clicked, this,
            [this] { farbeWaehlen(mcInfoTitelfarbe, m_infoTitelFarbe, QStringLiteral("Titelfarbe")); });
    connect(m_infoHintergrund, &QPushButton::clicked, this,
            [this] { farbeWaehlen(mcInfoHintergrund, m_infoHintergrund, QStringLiteral("Hintergrundfarbe")); });
    // i >= 0 skips the -1 a combo reports when it has no current item. The opacity goes into the
    // question's InfoLink slot.
    connect(m_infoDeck, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_laden && i >= 0)
            m_liste.Aktuelle().InfoLink[mcInfoDeckkraft] = DeckkraftDesEintrags(i);
    });
    return seite;
}

QWidget *TMultipleChoiceEditForm::linkReiter()
{
    auto *seite = new QWidget(this);
    auto *raster = new QGridLayout(seite);
    m_linkDatei = new QLineEdit(seite);
    m_linkDatei->setObjectName(QStringLiteral("LinkDateiEdit"));
    QPushButton *suchen = knopf(seite, QStringLiteral("Durchsuchen..."), "LinkDurchsuchenBtn");
    QPushButton *relativ = knopf(seite, QStringLiteral("In relativen Pfad umwandeln"), "LinkRelativBtn");
    QPushButton *loeschen = knopf(seite, QStringLiteral("Löschen"), "LinkLoeschenBtn");
    raster->addWidget(new QLabel(QStringLiteral("Verknüpfte Datei:"), seite), 0, 0);
    raster->addWidget(m_linkDatei, 0, 1, 1, 3);
    auto *dateiKnoepfe = new QHBoxLayout;
    dateiKnoepfe->addWidget(suchen);
    dateiKnoepfe->addWidget(relativ);
    dateiKnoepfe->addWidget(loeschen);
    dateiKnoepfe->addStretch(1);
    raster->addLayout(dateiKnoepfe, 1, 1, 1, 3);
    connect(suchen, &QPushButton::clicked, this, [this] {
        const QString pfad = m_dialoge->Oeffnen(QStringLiteral("Verknüpfte Datei auswählen"), Startordner,
                                                QStringLiteral("Alle Dateien (*)"));
        if (!pfad.isEmpty())
            m_linkDatei->setText(pfad);
    });
    // Rewrites the path relative to the document file m_dokumentDatei, which Fuellen sets.
    connect(relativ, &QPushButton::clicked, this,
            [this] { m_linkDatei->setText(RelativerPfad(m_linkDatei->text(), m_dokumentDatei)); });
    connect(loeschen, &QPushButton::clicked, this, [this] { m_linkDatei->clear(); });

    m_linkTitel = new QLineEdit(seite);
    m_linkTitel->setObjectName(QStringLiteral("LinkTitelEdit"));
    m_linkHintergrund = knopf(seite, QString(), "LinkHintergrundBtn");
    m_linkTitelFarbe = knopf(seite, QString(), "LinkTitelfarbeBtn");
    m_linkDeck = deckkraftListe(seite, "LinkDeckkraftCombo");
    raster->addWidget(new QLabel(QStringLiteral("Punkttitel:"), seite), 2, 0);
    raster->addWidget(m_linkTitel, 2, 1);
    raster->addWidget(new QLabel(QStringLiteral("Hintergrundfarbe:"), seite), 3, 0);
    raster->addWidget(m_linkHintergrund, 3, 1, Qt::AlignLeft);
    raster->addWidget(new QLabel(QStringLiteral("Titelfarbe:"), seite), 3, 2);
    raster->addWidget(m_linkTitelFarbe, 3, 3, Qt::AlignLeft);
    raster->addWidget(new QLabel(QStringLiteral("Deckkraft:"), seite), 4, 0);
    raster->addWidget(m_linkDeck, 4, 1, Qt::AlignLeft);
    raster->setRowStretch(5, 1);
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 1);
    connect(m_linkTitelFarbe, &QPushButton::clicked, this,
            [this] { farbeWaehlen(mcLinkTitelfarbe, m_linkTitelFarbe, QStringLiteral("Titelfarbe")); });
    connect(m_linkHintergrund, &QPushButton::clicked, this,
            [this] { farbeWaehlen(mcLinkHintergrund, m_linkHintergrund, QStringLiteral("Hintergrundfarbe")); });
    connect(m_linkDeck, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_laden && i >= 0)
            m_liste.Aktuelle().InfoLink[mcLinkDeckkraft] = DeckkraftDesEintrags(i);
    });
    return seite;
}

void TMultipleChoiceEditForm::Fuellen(const Dokument &dok)
{
    // Replaces the whole question list. m_kopf holds the page fields, which are edited apart from
    // the questions.
    m_liste = MCFragenliste(MCFragenLesen(dok));
    m_kopf = EinzelfragenAus(dok.Kopf);
    m_dokumentDatei = dok.Kopf.Dateiname;
    // Each load starts on the picture tab.
    m_reiter->setCurrentIndex(reiterBild);
    farbknoepfeZeigen();
    listeZeigen();
}

bool TMultipleChoiceEditForm::Bearbeiten()
{
    // m_fahrer and m_ohneFrage are handed to EditorAusfuehren, which runs the dialog.
    return EditorAusfuehren(*this, m_fahrer, m_ohneFrage);
}

void TMultipleChoiceEditForm::showEvent(QShowEvent *e)
{
    // Re-checked on every show, so callbacks set after construction still enable their buttons.
    m_schriftart->setEnabled(bool(SchriftartWaehlen));
    m_raender->setEnabled(bool(RaenderWaehlen));
    m_galerie->setEnabled(bool(GalerieZeigen));
    m_frageMemo->setFocus();
    QDialog::showEvent(e);
}

void TMultipleChoiceEditForm::reject()
{
    // The dialog closes only if VerwerfenErlaubt agrees; otherwise it stays open with its edits.
    if (VerwerfenErlaubt(m_ohneFrage, *m_meldungen))
        QDialog::reject();
}

bool TMultipleChoiceEditForm::eventFilter(QObject *objekt, QEvent *e)
{
    // Base handling still runs afterwards, so the focus change itself is not swallowed.
    if (objekt == m_antwortenMemo && e->type() == QEvent::FocusOut)
        antwortenNormalisieren();
    return QDialog::eventFilter(objekt, e);
}

void TMultipleChoiceEditForm::antwortenNormalisieren()
{
    const QString alt = m_antwortenMemo->toPlainText();
    // Stored answers use CR LF, while the field uses LF. The field is rewritten only when
    // normalising changed something, which avoids an extra undo step; the model always gets the LF
    // text.
    const QString neu = AntwortenNormalisieren(alt).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (neu != alt)
        textErsetzen(m_antwortenMemo, neu);
    m_liste.Aktuelle().Antworten = neu;
}

void TMultipleChoiceEditForm::felderUebernehmen()
{
    // Copies the six text fields of the current question. Colours, opacity, pictures and the
    // answer kind are written elsewhere, directly when they change.
    MCFrage &f = m_liste.Aktuelle();
    f.Fragetext = m_frageMemo->toPlainText();
    f.Antworten = m_antwortenMemo->toPlainText();
    f.Infotext = m_infoMemo->toPlainText();
    f.Infotitel = m_infoTitel->text();
    f.Linktitel = m_linkTitel->text();
    f.Linkdatei = m_linkDatei->text();
}

void TMultipleChoiceEditForm::listeZeigen()
{
    // setCurrentRow emits currentRowChanged; without m_laden, that handler would save the widgets
    // into the wrong question.
    m_laden = true;
    m_fragenListe->clear();
    m_fragenListe->addItems(m_liste.Eintraege());
    m_fragenListe->setCurrentRow(m_liste.Auswahl());
    m_laden = false;
    frageZeigen();
}

void TMultipleChoiceEditForm::frageZeigen()
{
    m_laden = true;
    const MCFrage &f = m_liste.Aktuelle();
    m_frageMemo->setPlainText(f.Fragetext);
    // Stored CR LF line breaks are shown as LF in the field.
    m_antwortenMemo->setPlainText(QString(f.Antworten).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_infoMemo->setPlainText(f.Infotext);
    m_infoTitel->setText(f.Infotitel);
    m_linkTitel->setText(f.Linktitel);
    m_linkDatei->setText(f.Linkdatei);
    m_infoDeck->setCurrentIndex(EintragDerDeckkraft(f.InfoLink[mcInfoDeckkraft]));
    m_linkDeck->setCurrentIndex(EintragDerDeckkraft(f.InfoLink[mcLinkDeckkraft]));
    const bool bild = f.Antwortart == mcBildantworten;
    (bild ? m_bildRadio : m_textRadio)->setChecked(true);
    m_antwortSeiten->setCurrentIndex(bild ? 1 : 0);
    vorschauZeigen(m_frageBild, f.Bild);
    m_laden = false;
    // Runs after m_laden is cleared. The info and link colours belong to the question, so the
    // buttons are repainted for each question.
    farbknoepfeZeigen();
    bildlisteZeigen();
}

void TMultipleChoiceEditForm::bildlisteZeigen()
{
    m_laden = true;
    const MCFrage &f = m_liste.Aktuelle();
    m_bildListe->clear();
    m_bildListe->addItems(m_liste.BildantwortEintraege());
    const int wahl = m_liste.BildAuswahl();
    m_bildListe->setCurrentRow(wahl);
    // wahl can be -1 or past the end. In that case a blank answer is shown and the radios are
    // disabled.
    const bool gewaehlt = wahl >= 0 && wahl < f.BildantwortAnz;
    const MCBildantwort leer;
    const MCBildantwort &a = gewaehlt ? f.Bildantworten[size_t(wahl)] : leer;
    (a.Zutreffend ? m_zutreffend : m_nichtZutreffend)->setChecked(true);
    m_zutreffend->setEnabled(gewaehlt);
    m_nichtZutreffend->setEnabled(gewaehlt);
    vorschauZeigen(m_antwortBild, a.Bild);
    m_laden = false;
}

void TMultipleChoiceEditForm::bildEinfuegen(Bildziel ziel, bool ausDatei)
{
    QImage bild;
    if (ausDatei) {
        const QString pfad = m_dialoge->Oeffnen(QStringLiteral("Bild öffnen"), Startordner, kBildfilter);
        if (pfad.isEmpty())
            return;
        // BildPruefen yields nothing for a picture it refuses, and the method then stops.
        const std::optional<QImage> gelesen = BildPruefen(pfad, *m_meldungen);
        if (!gelesen)
            return;
        bild = *gelesen;
    } else {
        const QImage zw = QGuiApplication::clipboard()->image();
        if (zw.isNull()) {
            m_meldungen->Information(QStringLiteral("Die Zwischenablage enthält kein Bild."));
            return;
        }
        const std::optional<QImage> geprueft = BildPruefen(zw, QStringLiteral("Zwischenablage"), *m_meldungen);
        if (!geprueft)
            return;
        bild = *geprueft;
    }
    if (ziel == Bildziel::Frage) {
        m_liste.Aktuelle().Bild = bild;
        vorschauZeigen(m_frageBild, bild);
    } else if (m_liste.BildantwortSetzen(bild, *m_meldungen)) {
        bildlisteZeigen();
    }
}

void TMultipleChoiceEditForm::bildKopieren(Bildziel ziel)
{
    const MCFrage &f = m_liste.Aktuelle();
    const int wahl = m_liste.BildAuswahl();
    // An answer picture is used only when the selection is valid. A null picture leaves the
    // clipboard untouched.
    const QImage bild = ziel == Bildziel::Frage ? f.Bild
                        : (wahl >= 0 && wahl < f.BildantwortAnz) ? f.Bildantworten[size_t(wahl)].Bild
                                                                  : QImage();
    if (!bild.isNull())
        QGuiApplication::clipboard()->setImage(bild);
}

void TMultipleChoiceEditForm::farbeWaehlen(int feld, QPushButton *k, const QString &titel)
{
    // wert refers into the current question's InfoLink, where colours are stored as int; they are
    // converted both ways around the chooser.
    int &wert = m_liste.Aktuelle().InfoLink[size_t(feld)];
    QRgb rgb = AlsQRgb(Farbwert(wert));
    if (!m_farbwahl->Waehlen(rgb, titel))
        return;
    wert = int(AlsFarbwert(rgb));
    FarbknopfZeigen(k, Farbwert(wert));
}

void TMultipleChoiceEditForm::farbknoepfeZeigen()
{
    FarbknopfZeigen(m_knopfHintergrund, m_kopf.KnopfHintergrund);
    FarbknopfZeigen(m_knopfSymbole, m_kopf.KnopfSymbole);
    FarbknopfZeigen(m_textfarbe, m_kopf.Textfarbe);
    // InfoLink holds six ints indexed by the mc* constants; four of them are the colours painted
    // here.
    const std::array<int, 6> &il = m_liste.Aktuelle().InfoLink;
    FarbknopfZeigen(m_infoTitelFarbe, Farbwert(il[mcInfoTitelfarbe]));
    FarbknopfZeigen(m_infoHintergrund, Farbwert(il[mcInfoHintergrund]));
    FarbknopfZeigen(m_linkTitelFarbe, Farbwert(il[mcLinkTitelfarbe]));
    FarbknopfZeigen(m_linkHintergrund, Farbwert(il[mcLinkHintergrund]));
}

} // namespace kalumo

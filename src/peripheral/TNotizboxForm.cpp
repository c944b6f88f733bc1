/*
 * Builds the notes window with three value lists for font size, width and height, a rich-text
 * field and buttons for clipboard, file, print, delete and close. anwenden sets the chosen size
 * and the document font on the text field and resizes the window; it runs at construction, on
 * showing, on each activation and on a width or height choice. A font size choice also forces that
 * size onto every character. The text field's focus is reported through TextfeldFokus on focus in
 * and out, on deactivation and on hiding. Opening and saving need a Dateidialoge and printing a
 * Drucker; without them those buttons do nothing.
 */
#include "peripheral/TNotizboxForm.h"

#include "document/DokumentDateien.h"
#include "peripheral/Rtf.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace kalumo {

namespace {

constexpr int kStandardSchriftgroesse = 12;
constexpr int kStandardBreite = 400;
constexpr int kStandardHoehe = 350;

constexpr char kNotizFrageErsetzen[] =
    "Der aktuelle Text wird durch den Inhalt der zu öffnenden Datei ersetzt.\r\nMöchten Sie fortfahren?";
constexpr char kNotizFrageLoeschen[] = "Notiz wirklich löschen?";
constexpr char kNotizOeffnenTitel[] = "Text- oder RTF-Datei öffnen";
// "Alle Dateien" lists every file, also one without an extension
constexpr char kNotizOeffnenFilter[] = "Rich Text Dokument (*.rtf);;Text (*.txt);;Alle Dateien (*)";
constexpr char kNotizOeffnenVorwahl[] = "Alle Dateien (*)";
constexpr char kNotizSpeichernTitel[] = "Notiz in Datei speichern";
constexpr char kNotizSpeichernFilter[] = "Rich Text Dokument (*.rtf);;Alle Dateien (*)";
constexpr char kNotizDruckauftrag[] = "Notiz";

// A list of the values von, von + schritt, … bis with one of them chosen.
QComboBox *werteliste(QWidget *eltern, int von, int bis, int schritt, int gewaehlt)
{
    // Each item carries its number as data, e.g. 250..1200 step 50 gives the 20 entries 250, 300,
    // …, 1200; if gewaehlt is not among them, findData gives -1 and no entry is chosen.
    auto *liste = new QComboBox(eltern);
    for (int w = von; w <= bis; w += schritt)
        liste->addItem(QString::number(w), w);
    liste->setCurrentIndex(liste->findData(gewaehlt));
    return liste;
}

QPushButton *knopf(const char *text, QWidget *eltern)
{
    auto *k = new QPushButton(QString::fromUtf8(text), eltern);
    k->setAutoDefault(false);
    return k;
}

} // namespace

// Tool window that stays above the other windows.
TNotizboxForm::TNotizboxForm(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("NotizboxForm"));
    setWindowTitle(QStringLiteral("Notizbox"));

    // The starting values 12, 400 and 350 are all in their lists, so each list starts with an
    // entry chosen.
    m_schriftgroesse = werteliste(this, 10, 20, 1, kStandardSchriftgroesse);
    m_breite = werteliste(this, 250, 1200, 50, kStandardBreite);
    m_hoehe = werteliste(this, 350, 1000, 50, kStandardHoehe);
    m_schriftgroesse->setObjectName(QStringLiteral("SchriftgroesseBox"));
    m_breite->setObjectName(QStringLiteral("BreiteBox"));
    m_hoehe->setObjectName(QStringLiteral("HoeheBox"));

    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("NotizMemo"));
    m_text->setAccessibleName(QStringLiteral("Notiz"));
    m_text->setAcceptRichText(true);
    // Lets eventFilter see the text field's focus changes and Escape key.
    m_text->installEventFilter(this);

    auto *einfuegen = new QGroupBox(QStringLiteral("Einfügen..."), this);
    m_ausZwischenablage = knopf("aus Zwischenablage", einfuegen);
    m_ausDatei = knopf("aus Datei...", einfuegen);
    auto *einfuegenZeile = new QVBoxLayout(einfuegen);
    einfuegenZeile->addWidget(m_ausZwischenablage);
    einfuegenZeile->addWidget(m_ausDatei);

    m_inZwischenablage = knopf("In Zwischenablage", this);
    m_speichern = knopf("Speichern...", this);
    m_drucken = knopf("Drucken...", this);
    m_loeschen = knopf("Löschen", this);
    m_schliessen = knopf("Schließen", this);

    auto *einstellungen = new QGridLayout;
    // The label is the list's buddy, so its & mnemonic (e.g. Alt+S) moves the focus to the list.
    auto beschriftet = [&](const char *text, QComboBox *liste, int zeile, int spalte) {
        auto *l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(liste);
        einstellungen->addWidget(l, zeile, spalte);
        einstellungen->addWidget(liste, zeile, spalte + 1);
    };
    beschriftet("&Schriftgröße:", m_schriftgroesse, 0, 0);
    beschriftet("Fenster&breite:", m_breite, 0, 2);
    beschriftet("Fenster&höhe:", m_hoehe, 1, 2);
    // Stretching the empty column 4 keeps the labels and lists packed to the left.
    einstellungen->setColumnStretch(4, 1);

    auto *knoepfe = new QGridLayout;
    // The "Einfügen..." group spans rows 0 and 1 of column 0, beside the two button columns.
    knoepfe->addWidget(einfuegen, 0, 0, 2, 1);
    knoepfe->addWidget(m_inZwischenablage, 0, 1);
    knoepfe->addWidget(m_speichern, 1, 1);
    knoepfe->addWidget(m_drucken, 0, 2);
    knoepfe->addWidget(m_loeschen, 1, 2);
    knoepfe->addWidget(m_schliessen, 2, 2);

    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(einstellungen);
    spalte->addWidget(m_text, 1);
    spalte->addLayout(knoepfe);
    // the chosen client size holds even below what the controls would like
    spalte->setSizeConstraint(QLayout::SetNoConstraint);

    // A size choice goes through schriftgroesseGewaehlt, which also overrides sizes of pasted
    // text; width and height only resize.
    connect(m_schriftgroesse, &QComboBox::currentIndexChanged, this, &TNotizboxForm::schriftgroesseGewaehlt);
    connect(m_breite, &QComboBox::currentIndexChanged, this, &TNotizboxForm::anwenden);
    connect(m_hoehe, &QComboBox::currentIndexChanged, this, &TNotizboxForm::anwenden);
    connect(m_ausZwischenablage, &QPushButton::clicked, this, &TNotizboxForm::AusZwischenablageClick);
    connect(m_ausDatei, &QPushButton::clicked, this, &TNotizboxForm::AusDateiClick);
    connect(m_inZwischenablage, &QPushButton::clicked, this, &TNotizboxForm::InZwischenablageClick);
    connect(m_speichern, &QPushButton::clicked, this, &TNotizboxForm::SpeichernClick);
    connect(m_drucken, &QPushButton::clicked, this, &TNotizboxForm::DruckenClick);
    connect(m_loeschen, &QPushButton::clicked, this, &TNotizboxForm::LoeschenClick);
    connect(m_schliessen, &QPushButton::clicked, this, &TNotizboxForm::SchliessenClick);

    // Applies 12 pt and 400 by 350 before the first showing.
    anwenden();
}

void TNotizboxForm::Zeigen()
{
    show();
    // Runs again so a document font changed while hidden is picked up.
    anwenden();
    raise();
    activateWindow();
    m_schliessen->setFocus();
}

int TNotizboxForm::schriftgroesse() const
{
    // The data of the chosen item; with no item chosen it converts to 0.
    return m_schriftgroesse->currentData().toInt();
}

void TNotizboxForm::anwenden()
{
    // Starts from the current font so its other attributes stay; the family changes only when
    // Schriftart is set and returns a non-empty name.
    QFont schrift = m_text->font();
    if (Schriftart) {
        const QString name = Schriftart();
        if (!name.isEmpty())
            schrift.setFamily(name);
    }
    schrift.setPointSize(schriftgroesse());
    // the document's default font: every character without a size or font of its own
    m_text->setFont(schrift);
    // SetNoConstraint on the layout lets this size hold even below the controls' preferred size.
    resize(m_breite->currentData().toInt(), m_hoehe->currentData().toInt());
}

void TNotizboxForm::schriftgroesseGewaehlt()
{
    // anwenden first sets the default font size; the merge below then reaches characters that
    // carry a size of their own.
    anwenden();
    // characters with a size of their own (pasted text) take the chosen one too
    QTextCursor alles(m_text->document());
    alles.select(QTextCursor::Document);
    // A format with only the point size set, so merging keeps each character's family, weight and
    // colour.
    QTextCharFormat groesse;
    groesse.setFontPointSize(schriftgroesse());
    alles.mergeCharFormat(groesse);
}

void TNotizboxForm::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && TextfeldFokus) {
        // Ctrl+C goes back to the main window as soon as the note is left
        TextfeldFokus(false);
    } else if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        anwenden();
        raise();
        if (!m_text->hasFocus())
            m_schliessen->setFocus();
    }
}

bool TNotizboxForm::eventFilter(QObject *objekt, QEvent *e)
{
    if (objekt == m_text) {
        if (e->type() == QEvent::FocusIn && TextfeldFokus)
            TextfeldFokus(true);
        else if (e->type() == QEvent::FocusOut && TextfeldFokus)
            TextfeldFokus(false);
        else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape
                 && static_cast<QKeyEvent *>(e)->modifiers() == Qt::NoModifier) {
            SchliessenClick();
            return true;
        }
    }
    return QWidget::eventFilter(objekt, e);
}

void TNotizboxForm::AusZwischenablageClick()
{
    // Inserts the clipboard at the cursor; rich text stays formatted because the field accepts
    // rich text.
    m_text->paste();
}

void TNotizboxForm::AusDateiClick()
{
    // Asks only when the note has text; any answer but Ja leaves it unchanged.
    if (!m_text->document()->isEmpty()
        && m_meldungen->Frage(QString::fromUtf8(kNotizFrageErsetzen)) != Antwort::Ja)
        return;
    if (!m_dialoge)
        return;
    // Starts with "Alle Dateien" chosen and "rtf" appended to a typed name without an extension.
    const QString pfad =
        m_dialoge->OeffnenMitVorwahl(QString::fromUtf8(kNotizOeffnenTitel), m_ordner,
                                     QString::fromUtf8(kNotizOeffnenFilter), QString::fromUtf8(kNotizOeffnenVorwahl),
                                     QStringLiteral("rtf"));
    if (pfad.isEmpty())
        return;
    QFile datei(pfad);
    QByteArray bytes;
    bool gelesen = datei.open(QIODevice::ReadOnly);
    if (gelesen) {
        bytes = datei.readAll();
        // A read error after a successful open counts as unreadable too.
        gelesen = datei.error() == QFileDevice::NoError;
    }
    // a file that is not read, or says it is RTF and is none, leaves the text as it was
    if (gelesen && IstRtf(bytes))
        gelesen = RtfInTextdokument(*m_text->document(), bytes);
    else if (gelesen)
        m_text->setPlainText(TextAusBytes(bytes));
    if (!gelesen) {
        m_meldungen->Fehler(MeldungNichtLesbar(pfad));
        return;
    }
    // The folder is kept only after a successful read, so the next open or save dialog starts
    // there.
    m_ordner = QFileInfo(pfad).absolutePath();
    m_text->moveCursor(QTextCursor::Start);
}

void TNotizboxForm::InZwischenablageClick()
{
    // Selects everything for the copy, then puts the cursor back where it was, but without any
    // selection it had.
    const QTextCursor vorher = m_text->textCursor();
    m_text->selectAll();
    m_text->copy();
    QTextCursor ohneAuswahl = vorher;
    ohneAuswahl.clearSelection();
    m_text->setTextCursor(ohneAuswahl);
}

void TNotizboxForm::SpeichernClick()
{
    if (!m_dialoge)
        return;
    const QString pfad = m_dialoge->Speichern(QString::fromUtf8(kNotizSpeichernTitel), m_ordner,
                                              QString::fromUtf8(kNotizSpeichernFilter), QString(), QStringLiteral("rtf"));
    if (pfad.isEmpty())
        return;
    // The field's font family and the chosen size are passed as the RTF defaults.
    const QByteArray bytes = TextdokumentAlsRtf(*m_text->document(), m_text->font().family(), schriftgroesse());
    QSaveFile datei(pfad);
    // QSaveFile replaces the target only on commit, so an open error, a short write or a failed
    // commit leaves any old file as it was.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size() || !datei.commit()) {
        m_meldungen->Fehler(MeldungNichtSchreibbar(pfad));
        return;
    }
    m_ordner = QFileInfo(pfad).absolutePath();
}

void TNotizboxForm::DruckenClick()
{
    if (!m_drucker)
        return;
    Druckauftrag auftrag;
    auftrag.Titel = QString::fromUtf8(kNotizDruckauftrag);
    QString fehler;
    const Druckausgang ausgang = m_drucker->SeitenDrucken(
        auftrag,
        [this](QPagedPaintDevice &ziel) {
            // the printer's pages lay the text out anew; the window's text stays as it is
            const std::unique_ptr<QTextDocument> kopie(m_text->document()->clone());
            kopie->print(&ziel);
            return true;
        },
        fehler);
    // Only a failed job shows a message, with the printer's own text when it gave one; any other
    // outcome stays silent.
    if (ausgang == Druckausgang::Fehlgeschlagen)
        m_meldungen->Fehler(fehler.isEmpty() ? QString::fromUtf8(kDruckFehlgeschlagen) : fehler);
}

void TNotizboxForm::LoeschenClick()
{
    // The text is cleared only when the answer is Ja.
    if (m_meldungen->Frage(QString::fromUtf8(kNotizFrageLoeschen)) == Antwort::Ja)
        m_text->clear();
}

void TNotizboxForm::SchliessenClick()
{
    // Hiding keeps the text; Zeigen shows it again.
    hide();
}

void TNotizboxForm::hideEvent(QHideEvent *e)
{
    // The main window gets its Ctrl+C back whenever the note is hidden, whatever had the focus.
    QWidget::hideEvent(e);
    if (TextfeldFokus)
        TextfeldFokus(false);
}

} // namespace kalumo

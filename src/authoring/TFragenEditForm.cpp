/*
 * Builds a dialog around a plain-text memo that holds the question lines, with a bold counter
 * label refreshed on every text change and buttons that replace the whole text from nothing, the
 * clipboard or a file. Fuellen copies an EinzelfragenWerte into m_werte and the memo. The colour
 * and margin buttons edit m_werte directly, and Werte returns m_werte with the memo's current text
 * put in. The font and margin buttons only call the public hooks SchriftartWaehlen and
 * RaenderWaehlen. m_ohneFrage, set by OK, is handed to both EditorAusfuehren and VerwerfenErlaubt.
 */
#include "authoring/TFragenEditForm.h"

#include "authoring/QtEditorhilfen.h"
#include "platform/QtDialogknoepfe.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalumo {

// Ends with zaehlen and knoepfeFaerben, so the counter and the colour swatches show the default
// m_werte before any Fuellen.
TFragenEditForm::TFragenEditForm(Meldungen &meldungen, Dateidialoge &dialoge, Farbwahl &farbwahl, QWidget *parent)
    : QDialog(parent), m_meldungen(&meldungen), m_dialoge(&dialoge), m_farbwahl(&farbwahl)
{
    setObjectName(QStringLiteral("FragenEditForm"));
    setWindowTitle(QStringLiteral("Einzelfragen bearbeiten"));
    resize(896, 486);

    auto *hilfe = new QLabel(QStringLiteral(
        "Geben Sie hier Ihre Einzelfragen ein. Jede Zeile entspricht dabei einer Frage. Die Antwort jeder Frage "
        "mit '//' anfügen, z.B. \"In Welchem Monat ist Sommeranfang? // Juni\""), this);
    hilfe->setWordWrap(true);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setAccessibleName(QStringLiteral("Fragen und Antworten"));
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_zaehler = new QLabel(this);
    m_zaehler->setObjectName(QStringLiteral("ZaehlerLabel"));
    QFont fett = m_zaehler->font();
    fett.setBold(true);
    m_zaehler->setFont(fett);
    connect(m_memo, &QPlainTextEdit::textChanged, this, &TFragenEditForm::zaehlen);

    // Each button gets the dialog as parent and an object name, so Knopf(name) can find it later.
    // autoDefault is off, as for OK below, so no button takes the dialog's default on focus.
    auto knopf = [this](const QString &text, const char *name) {
        auto *k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        return k;
    };
    QPushButton *allesLoeschen = knopf(QStringLiteral("Alles löschen"), "AllesLoeschenBtn");
    QPushButton *zwablEin = knopf(QStringLiteral("Aus Zwischenablage einfügen"), "ZwablEinfuegenBtn");
    QPushButton *zwablKop = knopf(QStringLiteral("In Zwischenablage kopieren"), "ZwablKopierenBtn");
    QPushButton *datei = knopf(QStringLiteral("Aus Datei einfügen..."), "DateiEinfuegenBtn");
    m_schriftart = knopf(QStringLiteral("Schriftart..."), "SchriftartBtn");
    m_raender = knopf(QStringLiteral("Ränder..."), "RaenderBtn");
    connect(allesLoeschen, &QPushButton::clicked, this, &TFragenEditForm::AllesLoeschenClick);
    connect(zwablEin, &QPushButton::clicked, this, &TFragenEditForm::ZwablEinfuegenClick);
    connect(zwablKop, &QPushButton::clicked, this, &TFragenEditForm::ZwablKopierenClick);
    connect(datei, &QPushButton::clicked, this, &TFragenEditForm::DateiEinfuegenClick);
    connect(m_schriftart, &QPushButton::clicked, this, [this] {
        if (SchriftartWaehlen)
            SchriftartWaehlen();
    });
    // Works on a local copy, so when the hook returns false (cancelled) m_werte.Raender stays as
    // it was; only a true result is written back.
    connect(m_raender, &QPushButton::clicked, this, [this] {
        std::array<double, 4> rand = m_werte.Raender;
        if (RaenderWaehlen && RaenderWaehlen(rand))
            m_werte.Raender = rand;
    });

    auto *farben = new QGroupBox(QStringLiteral("Farben der Navigationsknöpfe"), this);
    auto *farbRaster = new QGridLayout(farben);
    // These two buttons have no text; knoepfeFaerben gives them their colour icon.
    m_hintergrund = knopf(QStringLiteral(""), "HintergrundBtn");
    m_symbole = knopf(QStringLiteral(""), "SymboleBtn");
    farbRaster->addWidget(new QLabel(QStringLiteral("Hintergrund:"), farben), 0, 0);
    farbRaster->addWidget(m_hintergrund, 0, 1);
    farbRaster->addWidget(new QLabel(QStringLiteral("Symbole:"), farben), 1, 0);
    farbRaster->addWidget(m_symbole, 1, 1);
    m_textfarbe = knopf(QStringLiteral("Textfarbe"), "TextfarbeBtn");
    // Each lambda passes a reference into m_werte, so FarbeClick writes the chosen colour straight
    // into the values that Werte returns.
    connect(m_hintergrund, &QPushButton::clicked, this,
            [this] { FarbeClick(m_werte.KnopfHintergrund, m_hintergrund, QStringLiteral("Hintergrund")); });
    connect(m_symbole, &QPushButton::clicked, this,
            [this] { FarbeClick(m_werte.KnopfSymbole, m_symbole, QStringLiteral("Symbole")); });
    connect(m_textfarbe, &QPushButton::clicked, this,
            [this] { FarbeClick(m_werte.Textfarbe, m_textfarbe, QStringLiteral("Textfarbe")); });

    auto *rechts = new QVBoxLayout;
    rechts->addWidget(m_zaehler);
    rechts->addSpacing(8);
    for (QPushButton *k : {allesLoeschen, zwablEin, zwablKop, datei})
        rechts->addWidget(k);
    rechts->addSpacing(8);
    rechts->addWidget(m_schriftart);
    rechts->addWidget(m_raender);
    rechts->addSpacing(8);
    rechts->addWidget(farben);
    rechts->addWidget(m_textfarbe);
    rechts->addStretch(1);

    auto *mitte = new QHBoxLayout;
    mitte->addWidget(m_memo, 1);
    mitte->addLayout(rechts);

    // OkAbbrechenZeile fills m_ok and abbrechen through its reference parameters; the next lines
    // dereference both.
    QPushButton *abbrechen = nullptr;
    QHBoxLayout *unten = OkAbbrechenZeile(this, m_ok, abbrechen);
    abbrechen->setObjectName(QStringLiteral("AbbrechenBtn"));
    m_ok->setObjectName(QStringLiteral("OkBtn"));
    m_ok->setDefault(false);
    m_ok->setAutoDefault(false); // Enter makes a new line in the text
    // m_ohneFrage is set before accept, and Bearbeiten and reject both read it.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_ohneFrage = true;
        accept();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hilfe);
    layout->addLayout(mitte, 1);
    layout->addLayout(unten);
    zaehlen();
    knoepfeFaerben();
}

// findChild searches all descendants, so the buttons inside the colour group box are found too.
// Gives nullptr for an unknown name; the names are the ones given by the knopf lambda, e.g.
// "ZwablEinfuegenBtn".
QPushButton *TFragenEditForm::Knopf(const QString &name) const
{
    return findChild<QPushButton *>(name);
}

// setPlainText replaces the text and also clears the memo's undo history, unlike textErsetzen. The
// swatches are repainted because the colours in m_werte may have changed.
void TFragenEditForm::Fuellen(const EinzelfragenWerte &werte)
{
    m_werte = werte;
    m_memo->setPlainText(werte.Text);
    knoepfeFaerben();
    zaehlen();
}

// Colours and margins come from m_werte as last edited; only Text is read from the memo.
EinzelfragenWerte TFragenEditForm::Werte() const
{
    EinzelfragenWerte w = m_werte;
    w.Text = m_memo->toPlainText();
    return w;
}

bool TFragenEditForm::Bearbeiten()
{
    return EditorAusfuehren(*this, m_fahrer, m_ohneFrage);
}

// The hooks can be set after construction, so each show enables the two buttons by whether their
// hook is set.
void TFragenEditForm::showEvent(QShowEvent *e)
{
    m_schriftart->setEnabled(bool(SchriftartWaehlen));
    m_raender->setEnabled(bool(RaenderWaehlen));
    m_memo->setFocus();
    QDialog::showEvent(e);
}

// Esc, "Abbrechen" and closing the window all come here. The dialog only closes when
// VerwerfenErlaubt returns true; otherwise it stays open with its text.
void TFragenEditForm::reject()
{
    if (VerwerfenErlaubt(m_ohneFrage, *m_meldungen))
        QDialog::reject();
}

// Runs on every textChanged, i.e. on each keystroke, and recounts from the whole text.
void TFragenEditForm::zaehlen()
{
    m_zaehler->setText(FragenZaehlerText(m_memo->toPlainText()));
}

void TFragenEditForm::knoepfeFaerben()
{
    FarbknopfZeigen(m_hintergrund, m_werte.KnopfHintergrund);
    FarbknopfZeigen(m_symbole, m_werte.KnopfSymbole);
    FarbknopfZeigen(m_textfarbe, m_werte.Textfarbe);
}

void TFragenEditForm::textErsetzen(const QString &text)
{
    // through the cursor, so that Ctrl+Z brings the old text back
    QTextCursor c = m_memo->textCursor();
    // Selecting the whole document makes insertText replace everything; with an empty string this
    // clears the memo and keeps the step undoable.
    c.select(QTextCursor::Document);
    c.insertText(text);
    m_memo->setTextCursor(c);
    m_memo->setFocus();
}

void TFragenEditForm::AllesLoeschenClick()
{
    textErsetzen(QString());
}

void TFragenEditForm::ZwablEinfuegenClick()
{
    // When the clipboard holds no text, text() is empty and the memo is cleared.
    textErsetzen(QGuiApplication::clipboard()->text());
}

void TFragenEditForm::ZwablKopierenClick()
{
    QGuiApplication::clipboard()->setText(m_memo->toPlainText());
}

void TFragenEditForm::DateiEinfuegenClick()
{
    const QString pfad = m_dialoge->Oeffnen(QStringLiteral("Textdatei öffnen"), Textordner,
                                            QStringLiteral("Textdateien (*.txt);;Alle Dateien (*)"));
    // An empty path means the dialog was cancelled; the text stays unchanged.
    if (pfad.isEmpty())
        return;
    // With no value from TextdateiLesen the memo is left as it was.
    if (const std::optional<QString> text = TextdateiLesen(pfad, *m_meldungen))
        textErsetzen(*text);
}

// Farbwahl edits rgb in place and returns false on cancel; then farbe and the button stay
// unchanged.
void TFragenEditForm::FarbeClick(Farbwert &farbe, QPushButton *knopf, const QString &titel)
{
    QRgb rgb = AlsQRgb(farbe);
    if (!m_farbwahl->Waehlen(rgb, titel))
        return;
    farbe = AlsFarbwert(rgb);
    FarbknopfZeigen(knopf, farbe);
}

} // namespace kalumo

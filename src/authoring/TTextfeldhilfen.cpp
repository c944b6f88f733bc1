/*
 * Holds the helpers that the text editors share for their plain text fields, their dialogs and
 * their buttons. Feldtext and Auswahl give text and selection in the same position scheme, so
 * AuswahlUmformen can cut out the selection, pass it through a rule and put the result back as one
 * undo step. TextSetzen and TextUmformen replace the whole text the same way, and TextdateiLesen
 * feeds a size-checked, line-end-normalized file into them. The rest builds the footer and colour
 * buttons, converts colours between the file layout and QRgb, wraps the font and margin dialogs
 * and installs an application-wide Ctrl+Y redo filter.
 */
#include "authoring/TTextfeldhilfen.h"

#include "document/TRaenderForm.h"
#include "document/TSchriftartForm.h"
#include "peripheral/Rtf.h"
#include "platform/Dateidialoge.h"
#include "platform/Farbwahl.h"
#include "platform/Meldungen.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <functional>

namespace kalumo {

namespace {
// 16 × 1024 × 1024 = 16,777,216 bytes, the limit for files read into a text field.
constexpr qint64 kTextdateiMax = 16 * 1024 * 1024;
}

QString Feldtext(const QPlainTextEdit *feld)
{
    // The raw text separates blocks with U+2029; turning each separator into one '\n' keeps string
    // indexes equal to the cursor positions, since a block break counts as one position in both.
    QString t = feld->document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return t;
}

// selectionStart is never greater than selectionEnd, whichever direction the user selected in;
// with no selection both equal the caret position.
void Auswahl(const QPlainTextEdit *feld, int &von, int &bis)
{
    const QTextCursor c = feld->textCursor();
    von = c.selectionStart();
    bis = c.selectionEnd();
}

void AuswahlUmformen(QPlainTextEdit *feld, const std::function<QString(const QString &)> &f, int caretInnen)
{
    int von = 0, bis = 0;
    Auswahl(feld, von, bis);
    // Because Feldtext keeps positions aligned with the cursor, mid cuts exactly the selected
    // characters; an empty selection passes an empty string to f.
    const QString neu = f(Feldtext(feld).mid(von, bis - von));
    QTextCursor c = feld->textCursor();
    c.beginEditBlock();
    // The field's own cursor still holds the selection, so insertText replaces it, and the edit
    // block makes the change a single undo step.
    c.insertText(neu);
    c.endEditBlock();
    // For example, with the caret at 10, no selection, caretInnen 2 and a four-character result,
    // the caret ends at 12; std::min keeps the caret inside a shorter result. Otherwise the whole
    // inserted text is selected from von to von + its length.
    if (caretInnen >= 0 && von == bis) {
        c.setPosition(von + std::min(caretInnen, int(neu.size())));
    } else {
        c.setPosition(von);
        c.setPosition(von + int(neu.size()), QTextCursor::KeepAnchor);
    }
    feld->setTextCursor(c);
}

void TextUmformen(QPlainTextEdit *feld, const std::function<QString(const QString &)> &f)
{
    TextSetzen(feld, f(Feldtext(feld)));
}

void TextSetzen(QPlainTextEdit *feld, const QString &text)
{
    // An unchanged text returns early, so no empty undo step is recorded and the caret stays where
    // it is.
    if (Feldtext(feld) == text)
        return;
    // Selecting the whole document and inserting keeps the replacement undoable, whereas
    // setPlainText would clear the field's undo history.
    QTextCursor c(feld->document());
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.insertText(text);
    c.endEditBlock();
    // After a replacement of the whole text the caret goes to the start.
    c.movePosition(QTextCursor::Start);
    feld->setTextCursor(c);
}

bool TextdateiLesen(Dateidialoge *dialoge, Meldungen &meldungen, const QString &ordner, QString &text)
{
    // Without a file dialog provider the call fails quietly, with no message.
    if (!dialoge)
        return false;
    const QString pfad = dialoge->Oeffnen(QStringLiteral("Textdatei öffnen"), ordner,
                                          QStringLiteral("Textdateien (*.txt);;Alle Dateien (*)"));
    if (pfad.isEmpty())
        return false;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        meldungen.Fehler(QStringLiteral("Die Datei \"") + pfad + QStringLiteral("\" konnte nicht gelesen werden."));
        return false;
    }
    // The size is checked after opening, so an unreadable file and an oversized one get different
    // messages; a file of exactly 16 MB is still accepted.
    if (datei.size() > kTextdateiMax) {
        meldungen.Fehler(QStringLiteral("Die Datei \"") + pfad
                         + QStringLiteral("\" ist zu groß für einen Text (höchstens 16 MB)."));
        return false;
    }
    // Reading stops at the limit.
    text = TextAusBytes(datei.read(kTextdateiMax));
    // CRLF must be replaced before a lone CR, or "\r\n" would become two line breaks; "a\r\nb\rc"
    // ends up as "a\nb\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return true;
}

bool VerwerfenBestaetigt(Meldungen &meldungen)
{
    // Only an explicit "Ja" confirms; "Nein" or closing the question keeps the changes.
    return meldungen.Frage(QStringLiteral("Alle Änderungen werden verworfen. Möchten Sie tatsächlich verwerfen?"),
                           FrageKnoepfe::JaNeinVorgabeNein)
           == Antwort::Ja;
}

namespace {

class Wiederholtaste : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *objekt, QEvent *e) override
    {
        // ShortcutOverride is handled as well, because accepting it makes Qt deliver the key to
        // the focused widget as a key press instead of firing a window shortcut.
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
            return false;
        const auto *taste = static_cast<QKeyEvent *>(e);
        // KeypadModifier is masked out, but any other modifier besides Ctrl, such as Shift, makes
        // the key not match.
        if (taste->key() != Qt::Key_Y || (taste->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
            return false;
        std::function<void()> wiederholen;
        // Only editable line edits, plain text edits and rich text edits take the key; in a
        // read-only field or any other widget it passes on unchanged.
        if (auto *z = qobject_cast<QLineEdit *>(objekt); z && !z->isReadOnly())
            wiederholen = [z] { z->redo(); };
        else if (auto *p = qobject_cast<QPlainTextEdit *>(objekt); p && !p->isReadOnly())
            wiederholen = [p] { p->redo(); };
        else if (auto *r = qobject_cast<QTextEdit *>(objekt); r && !r->isReadOnly())
            wiederholen = [r] { r->redo(); };
        if (!wiederholen)
            return false;
        e->accept(); // the field keeps the key
        // The redo runs only on KeyPress, so one press redoes once even though ShortcutOverride
        // comes first.
        if (e->type() == QEvent::KeyPress)
            wiederholen();
        return true;
    }
};

} // namespace

void WiederholtasteEinrichten(QObject *eltern)
{
    // Installed on the application object, the filter sees key events for every widget; it is a
    // child of eltern and is deleted with it, which also removes it as a filter.
    QCoreApplication::instance()->installEventFilter(new Wiederholtaste(eltern));
}

// Red sits in the lowest byte: 0x00FF8000 becomes red 0x00, green 0x80 and blue 0xFF.
QRgb AlsQRgb(Farbwert f)
{
    const quint32 v = quint32(f);
    return qRgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

Farbwert AlsFarbwert(QRgb f)
{
    // This is the reverse packing; the alpha of the QRgb is dropped.
    return Farbwert(quint32(qRed(f)) | (quint32(qGreen(f)) << 8) | (quint32(qBlue(f)) << 16));
}

void FarbknopfZeigen(QPushButton *knopf, Farbwert f)
{
    // The icon size is set to the pixmap's own size, so the 28 by 14 swatch is not scaled down.
    QPixmap p(28, 14);
    p.fill(QColor(AlsQRgb(f)));
    knopf->setIcon(QIcon(p));
    knopf->setIconSize(p.size());
}

bool FarbeWaehlen(Farbwahl &wahl, Farbwert &farbe, const QString &titel)
{
    // farbe is written only after a colour was chosen; a cancelled dialog leaves it unchanged.
    QRgb q = AlsQRgb(farbe);
    if (!wahl.Waehlen(q, titel))
        return false;
    farbe = AlsFarbwert(q);
    return true;
}

Fusszeilenknoepfe FusszeileAnhaengen(QHBoxLayout *zeile)
{
    // With autoDefault off, a focused button does not become the dialog's default, so Enter does
    // not press it.
    auto knopf = [](const char *text, const char *name) {
        auto *k = new QPushButton(QString::fromUtf8(text));
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        return k;
    };
    Fusszeilenknoepfe f;
    f.Schrift = knopf("Schriftart...", "SchriftartBtn");
    f.Raender = knopf("Ränder...", "RaenderBtn");
    // Both buttons stay disabled until DialogGeben is given their dialog.
    f.Schrift->setEnabled(false);
    f.Raender->setEnabled(false);
    f.Ok = knopf("OK", "OkBtn");
    f.Abbrechen = knopf("Abbrechen", "AbbrechenBtn");
    zeile->addSpacing(8);
    zeile->addWidget(f.Schrift);
    zeile->addWidget(f.Raender);
    zeile->addStretch();
    zeile->addWidget(f.Ok);
    zeile->addWidget(f.Abbrechen);
    return f;
}

QPushButton *FarbknopfAnhaengen(QHBoxLayout *zeile, const char *beschriftung, const char *name)
{
    zeile->addWidget(new QLabel(QString::fromUtf8(beschriftung)));
    auto *knopf = new QPushButton;
    knopf->setObjectName(QString::fromLatin1(name));
    // The accessible name drops the colon, so "Textfarbe:" is read out as "Textfarbe".
    knopf->setAccessibleName(QString::fromUtf8(beschriftung).remove(QLatin1Char(':')));
    knopf->setAutoDefault(false);
    zeile->addWidget(knopf);
    return knopf;
}

void SchriftartWaehlen(TSchriftartForm *dialog, QString &schriftart)
{
    // Working on a copy keeps schriftart untouched when there is no dialog or the choice is
    // declined.
    QString s = schriftart;
    if (dialog && dialog->SchriftartWaehlen(s))
        schriftart = s;
}

void RaenderWaehlen(TRaenderForm *dialog, Meldungen &meldungen, std::array<double, 4> &rand)
{
    if (!dialog)
        return;
    // The editor's current message sink is set before every use, because the margin dialog is
    // handed around between editors.
    dialog->MeldungenSetzen(meldungen);
    dialog->RaenderEinstellen(rand);
}

} // namespace kalumo

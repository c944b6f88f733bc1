#pragma once
// The question editors use the same small pieces as the text editors: colour
// buttons that show their colour, the document's colour values (0x00BBGGRR)
// as Qt colours, the discard question of closing without "OK", running a
// modal editor with a test's driver in place of its loop, and the editor
// font of the text fields.

#include "authoring/TTextfeldhilfen.h"
#include "platform/Meldungen.h"

#include <QColor>
#include <QIcon>
#include <QPushButton>

#include <QDialog>
#include <QVariant>

namespace kalumo {

// Runs a modal editor. A test's driver (fahrer) replaces the modal loop: the
// editor is shown and driven, and one it left open is closed without the
// discard question. ohneFrage is the editor's flag that its reject() reads.
template<class Editor, class Fahrer>
bool EditorAusfuehren(Editor &editor, const Fahrer &fahrer, bool &ohneFrage)
{
    ohneFrage = false;
    editor.setResult(QDialog::Rejected);
    if (!fahrer)
        return editor.exec() == QDialog::Accepted;
    editor.show();
    fahrer(editor);
    if (editor.isVisible()) {
        ohneFrage = true;
        editor.reject();
    }
    return editor.result() == QDialog::Accepted;
}

// What reject() asks first: nothing after "OK" or a test's driver, else the
// discard question. The flag is reset for the next run.
inline bool VerwerfenErlaubt(bool &ohneFrage, Meldungen &meldungen)
{
    if (!ohneFrage && !VerwerfenBestaetigt(meldungen))
        return false;
    ohneFrage = false;
    return true;
}

// The font of every text field (QPlainTextEdit) of an editor, also of the
// fields it makes later (the rows of a table): a style rule on the editor,
// after the editor's own style, which is kept.
inline void EditorschriftAnwenden(QWidget &editor, QString name, int groesse, bool fett)
{
    constexpr char kEigenerStil[] = "kalumoEigenerStil";
    QVariant eigen = editor.property(kEigenerStil);
    if (!eigen.isValid()) {
        eigen = editor.styleSheet();
        editor.setProperty(kEigenerStil, eigen);
    }
    name.remove(QLatin1Char('"')).remove(QLatin1Char('\\'));
    const QString regel = QStringLiteral("QPlainTextEdit { font-family: \"%1\"; font-size: %2pt; font-weight: %3; }")
                              .arg(name, QString::number(groesse),
                                   fett ? QStringLiteral("bold") : QStringLiteral("normal"));
    const QString stil = eigen.toString();
    editor.setStyleSheet(stil.isEmpty() ? regel : stil + QLatin1Char('\n') + regel);
}

} // namespace kalumo

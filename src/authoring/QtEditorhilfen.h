#pragma once
// The question editors use the same small pieces as the text editors: colour
// buttons that show their colour, the document's colour values (0x00BBGGRR)
// as Qt colours, the discard question of closing without "OK", and running
// a modal editor with a test's driver in place of its loop.

#include "authoring/TTextfeldhilfen.h"
#include "platform/Meldungen.h"

#include <QColor>
#include <QIcon>
#include <QPushButton>

#include <QDialog>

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

} // namespace kalumo

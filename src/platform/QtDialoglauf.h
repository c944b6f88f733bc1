#pragma once
// Running a modal dialog so that a test can drive it: with a driver
// (fahrer) the dialog is shown and driven instead of entering its modal
// loop, and one the driver left open is rejected.

#include <QDialog>

namespace kalumo {

// True when the dialog was accepted.
template<class Dialog, class Fahrer>
bool DialogAusfuehren(Dialog &dialog, const Fahrer &fahrer)
{
    dialog.setResult(QDialog::Rejected);
    if (fahrer) {
        dialog.show();
        fahrer(dialog);
        if (dialog.isVisible())
            dialog.reject();
    } else {
        dialog.exec();
    }
    return dialog.result() == QDialog::Accepted;
}

} // namespace kalumo

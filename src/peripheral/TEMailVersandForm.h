#pragma once
// The dialog "Dokument per E-Mail versenden": the choice " Versandoptionen "
// between the document alone and the document with the program's setup as
// exe or zip file. A test installs a Fahrer instead of the modal loop.

#include "peripheral/DokumentVersand.h"

#include <QDialog>

#include <functional>
#include <optional>

class QPushButton;
class QRadioButton;

namespace kalumo {

class TEMailVersandForm : public QDialog
{
    Q_OBJECT
public:
    explicit TEMailVersandForm(QWidget *parent = nullptr);

    // Shows the dialog modally ("OK" has the focus; the last choice is kept
    // while it can be sent); nullopt after "Abbrechen" or Escape. The
    // options with the setup for Windows are enabled only when setupOrdner
    // holds their file.
    std::optional<Versandoption> Ausfuehren(const QString &setupOrdner);

    using Fahrer = std::function<void(TEMailVersandForm &)>;
    void FahrerSetzen(Fahrer f) { m_fahrer = std::move(f); }

    QRadioButton *Option(Versandoption o) const;
    QPushButton *OkKnopf() const { return m_ok; }
    QPushButton *AbbrechenKnopf() const { return m_abbrechen; }

private:
    Fahrer m_fahrer;
    QRadioButton *m_nurDokument = nullptr;
    QRadioButton *m_exe = nullptr;
    QRadioButton *m_zip = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_abbrechen = nullptr;
};

} // namespace kalumo

// The main window's part of "Per E-&Mail versenden..." (Ctrl+M and the
// tool bar's button): the save question, the options dialog and the mail
// program; what goes into the mail is DokumentVersand.

#include "app/TForm1.h"

#include "app/TWerkzeugleiste.h"
#include "peripheral/DokumentVersand.h"
#include "peripheral/TEMailVersandForm.h"

#include <QAction>

namespace kalumo {

void TForm1::emailVerbinden()
{
    connect(Aktion(QStringLiteral("EMailVersenden1")), &QAction::triggered, this, &TForm1::EMailVersenden1Click);
    connect(m_werkzeugleiste, &TWerkzeugleiste::EMailAngefordert, this, &TForm1::EMailVersenden1Click);
}

TEMailVersandForm *TForm1::EMailVersandForm()
{
    if (!m_emailVersandForm)
        m_emailVersandForm = new TEMailVersandForm(this);
    return m_emailVersandForm;
}

void TForm1::EMailVersenden1Click()
{
    if (m_sitzung.DateivorgangLaeuft())
        return;   // the document is being written: its file is not ready to be sent
    if (!m_sitzung.AenderungenSpeichernFragen())
        return;
    TEMailVersandForm *dialog = EMailVersandForm();
    const QString setup = m_sitzung.Einstellungen().Ordner.Setup;
    DokumentPerEMailVersenden(m_sitzung.Dok().Kopf.Dateiname, setup, [dialog, setup] { return dialog->Ausfuehren(setup); },
                              *m_email, *m_meldungen);
}

} // namespace kalumo

// The main window's document dialogs: "Dokumenteigenschaften", the password
// dialogs and "Passwortgeschützt speichern unter...", the page ratio, the
// document font and the margins.

#include "app/TForm1.h"
#include "document/TDokEigenschaftenForm.h"
#include "document/TRaenderForm.h"
#include "document/TSchriftartForm.h"
#include "document/TSeitenverhaeltnisForm.h"
#include "learnview/Lernansicht.h"
#include "platform/TPasswortForm.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kalumo {

// Needs m_meldungen set, because the properties and margins dialogs take it by reference. The
// password form is made first because bilderPasswortabfrage() may hand it to the properties dialog
// on the next line. Each dialog is made once here and reused by every later menu call.
void TForm1::DokumentdialogeBauen()
{
    m_bilderPasswortForm = new TPasswortForm(this);
    m_eigenschaftenForm = new TDokEigenschaftenForm(*m_meldungen, bilderPasswortabfrage(), this);
    m_seitenForm = new TSeitenverhaeltnisForm(this);
    m_schriftForm = new TSchriftartForm(this);
    m_raenderForm = new TRaenderForm(*m_meldungen, this);
    m_eigenschaftenForm->SeitenverhaeltnisZeigen = [this] { Seitenverhaeltnis1Click(); };
    // Runs when the properties dialog applies logo and footer to all documents. The progress
    // dialog has no cancel button and a minimum duration of 0, so it shows from the first step and
    // the run cannot be stopped halfway.
    m_eigenschaftenForm->FuerAlleUebernehmen = [this](const LogoFusszeile &werte) {
        QProgressDialog fortschritt(m_eigenschaftenForm);
        fortschritt.setWindowTitle(QStringLiteral("Kalumo"));
        fortschritt.setCancelButton(nullptr);
        fortschritt.setMinimumDuration(0);
        m_sitzung.LogoFuerAlleUebernehmen(werte, [&fortschritt](int n, int anzahl) {
            fortschritt.setMaximum(anzahl);
            // n counts from 1 and the document being worked on is not yet done, so at n = 3 of
            // anzahl = 10 the bar stands at 2 of 10. Each '|' in the step text becomes a line
            // break in the label.
            fortschritt.setValue(n - 1);
            fortschritt.setLabelText(FuerAlleFortschrittText(n, anzahl).replace(QLatin1Char('|'), QLatin1Char('\n')));
        });
        // the dialog goes on with the document as it was read again
        m_eigenschaftenForm->Fuellen(m_sitzung.Dok().Kopf, m_sitzung.BibliothekOrdner());
        lernbildZeigen();
    };
    auto verbinden = [&](const char *name, auto methode) {
        connect(Aktion(QString::fromLatin1(name)), &QAction::triggered, this, methode);
    };
    // Both property entries open the same dialog.
    verbinden("Dokumenteigenschaften1", &TForm1::Dokumenteigenschaften1Click);
    verbinden("Dokumenteigenschaften2", &TForm1::Dokumenteigenschaften1Click);
    verbinden("PasswortSpeichernUnter1", &TForm1::PasswortSpeichernUnter1Click);
    verbinden("Seitenverhaeltnis1", &TForm1::Seitenverhaeltnis1Click);
    verbinden("DokumentSchriftart1", &TForm1::DokumentSchriftart1Click);
}

Passwortabfrage &TForm1::dokPasswortabfrage()
{
    // A set m_passwortabfrage takes the place of both password forms. Otherwise the document
    // password is asked by m_passwortForm and the image password by m_bilderPasswortForm.
    return m_passwortabfrage ? *m_passwortabfrage : *m_passwortForm;
}

Passwortabfrage &TForm1::bilderPasswortabfrage()
{
    return m_passwortabfrage ? *m_passwortabfrage : *m_bilderPasswortForm;
}

void TForm1::Dokumenteigenschaften1Click()
{
    HeaderDataTyp &kopf = m_sitzung.Dok().Kopf;
    // A wrong or cancelled password ends here, before the dialog is filled.
    if (!DokPasswortPruefen(kopf, dokPasswortabfrage(), *m_meldungen))
        return;
    // The services are handed over again on each call, so the dialog always uses the current ones
    // and not those it was made with.
    m_eigenschaftenForm->MeldungenSetzen(*m_meldungen);
    m_eigenschaftenForm->BilderAbfrageSetzen(bilderPasswortabfrage());
    m_eigenschaftenForm->DateidialogeSetzen(m_dialoge);
    m_eigenschaftenForm->Fuellen(kopf, m_sitzung.BibliothekOrdner());
    if (m_eigenschaftenForm->exec() != QDialog::Accepted)
        return;
    const EigenschaftenFolgen folgen = EigenschaftenUebernehmen(m_sitzung.Dok().Kopf, m_eigenschaftenForm->Werte());
    // The view is renumbered only when it numbers in numGeordnet mode. A redraw follows either
    // flag, and the title and state are refreshed in every case.
    if (folgen.Neunummerieren && m_sitzung.Ansicht().NummerierungsModus == numGeordnet)
        m_sitzung.Ansicht().AssignNumbers(numGeordnet, false);
    if (folgen.Neuzeichnen || folgen.Neunummerieren)
        lernbildZeigen();
    TitelAnzeigen();
    ZustandAnzeigen();
}

void TForm1::PasswortSpeichernUnter1Click()
{
    // If the new password is not set, nothing is saved.
    if (!DokPasswortNeuSetzen(m_sitzung.Dok().Kopf, dokPasswortabfrage(), *m_meldungen))
        return;
    m_sitzung.SpeichernUnter();
    TitelAnzeigen();
}

void TForm1::Seitenverhaeltnis1Click()
{
    SeitenverhaeltnisAendern(false);
}

void TForm1::SeitenverhaeltnisAendern(bool seiteAktuell)
{
    EinstellungenTyp &einst = m_sitzung.Einstellungen();
    m_seitenForm->Fuellen(m_sitzung.Dok().Kopf, einst.Seite, einst.NeuesBlattVollflaeche);
    // With seiteAktuell (the base image dialog's call), the dialog opens on the tab for the
    // current page rather than the defaults.
    if (seiteAktuell)
        m_seitenForm->Seiten()->setCurrentIndex(TSeitenverhaeltnisForm::seiteAktuell);
    if (m_seitenForm->exec() != QDialog::Accepted)
        return;
    // the defaults for new sheets are settings; the current document's
    // ratio is one step on its undo stack, applied at once
    einst.Seite = m_seitenForm->Vorgabe();
    einst.NeuesBlattVollflaeche = m_seitenForm->NeuesBlattVollflaeche();
    // The document takes the new default as well, so its Vorgaben match the settings.
    m_sitzung.Dok().Vorgaben = einst.Seite;
    m_sitzung.SeitenverhaeltnisSetzen(m_seitenForm->Aktuell(), m_seitenForm->Transformieren());
}

void TForm1::DokumentSchriftart1Click()
{
    QString schrift = m_sitzung.Schriftart();
    if (!m_schriftForm->SchriftartWaehlen(schrift))
        return;
    m_sitzung.SchriftartSetzen(schrift);
    // The font is changed outside the undo stack, so the document is marked as changed by hand. It
    // is redrawn only in the learning view.
    m_sitzung.Dok().Kopf.Geaendert = true;
    if (m_sitzung.Modus() == modusLernansicht)
        lernbildZeigen();
}

void TForm1::DateivorgangGeaendert()
{
    ZustandAnzeigen();
}

void TForm1::FortschrittAnzeigen(const QString &text)
{
    // not modal: the window goes on painting and keeps what does not change the document
    auto *fortschritt = findChild<QDialog *>(QStringLiteral("Dateifortschritt"));
    if (text.isEmpty()) {
        if (fortschritt)
            fortschritt->hide();
        return;
    }
    if (!fortschritt) {
        // With CustomizeWindowHint and only a title hint, the window has no close button, so it
        // goes away only when it gets an empty text.
        fortschritt = new QDialog(this, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        fortschritt->setObjectName(QStringLiteral("Dateifortschritt"));
        fortschritt->setWindowTitle(QStringLiteral("Kalumo"));
        fortschritt->setModal(false);
        auto *spalte = new QVBoxLayout(fortschritt);
        auto *text = new QLabel(fortschritt);
        text->setObjectName(QStringLiteral("Fortschrittstext"));
        spalte->addWidget(text);
        auto *balken = new QProgressBar(fortschritt);
        balken->setRange(0, 0); // no steps to count: a moving bar
        balken->setTextVisible(false);
        spalte->addWidget(balken);
    }
    // The label is found by its object name, because the dialog is kept only as a child of the
    // window.
    fortschritt->findChild<QLabel *>(QStringLiteral("Fortschrittstext"))->setText(text);
    fortschritt->show();
}

bool TForm1::RaenderEinstellen()
{
    m_raenderForm->MeldungenSetzen(*m_meldungen);
    // Edits the document's EinrueckRand in place and returns the margins dialog's result.
    return m_raenderForm->RaenderEinstellen(m_sitzung.Dok().Kopf.EinrueckRand);
}

} // namespace kalumo

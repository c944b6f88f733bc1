#pragma once
// The dialog "Themenliste": the library's list in the protocol markup, shown
// and handled as an exercise protocol is (TProtokollAnzeige): "Schließen"
// (also Escape), "In Zwischenablage kopieren", "Speichern..." (rich text),
// "Drucken..." (job "Themenliste"), "Kommentar hinzufügen..." (the comment
// dialog of the protocol window) and "Per E-Mail versenden" (saved into the
// protocol folder and handed to the mail program as a protocol is, with the
// same hint to the folder settings when the file cannot be written). Every
// outside service can be replaced, so that tests drive the dialog without
// any real dialog.

#include "exercise/TProtokollAnzeige.h"
#include "platform/Dateidialoge.h"
#include "platform/EMail.h"
#include "platform/Meldungen.h"

#include <QDateTime>
#include <QDialog>

#include <functional>

namespace kalumo {

class TThemenlisteForm : public QDialog
{
    Q_OBJECT
public:
    explicit TThemenlisteForm(QWidget *parent = nullptr);

    void MeldungenSetzen(Meldungen *m) { m_meldungen = m ? m : &m_stderr; }
    void DateidialogeSetzen(Dateidialoge *d) { m_dialoge = d; }
    void DruckzielSetzen(TProtokollAnzeige::Druckziel ziel) { m_druckziel = std::move(ziel); }
    void KommentardialogSetzen(TProtokollAnzeige::Kommentardialog d) { m_kommentar = std::move(d); }
    // The mail program, and the folder the attachment is saved to.
    void EMailSetzen(EMailProgramm *programm) { m_email = programm; }
    void ProtokollordnerSetzen(const QString &ordner) { m_protokollordner = ordner; }
    // The time of the e-mail file's name (now unless a test sets one).
    std::function<QDateTime()> Jetzt = [] { return QDateTime::currentDateTime(); };

    // Shows the text (the current document's file goes into the mail body).
    void Zeigen(const QString &text, const QString &dokument);
    const QString &Text() const { return m_text; }
    TProtokollAnzeige *Anzeige() const { return m_anzeige; }

    // The buttons.
    void ZwischenablageClick();
    void SpeichernClick();
    void DruckenClick();
    void KommentarClick();
    void EMailClick();

private:
    StderrMeldungen m_stderr;
    Meldungen *m_meldungen = &m_stderr;
    Dateidialoge *m_dialoge = nullptr;
    TProtokollAnzeige::Druckziel m_druckziel;
    TProtokollAnzeige::Kommentardialog m_kommentar;
    EMailProgramm *m_email = nullptr;
    QString m_protokollordner;
    QString m_ordner;
    QString m_text;
    QString m_dokument;
    TProtokollAnzeige *m_anzeige = nullptr;
};

} // namespace kalumo

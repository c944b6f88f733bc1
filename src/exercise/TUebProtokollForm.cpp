/*
 * Shows a run's protocol as text in a TProtokollAnzeige inside a window that stays on top, with a
 * grid of buttons each wired to one handler. Fuellen or Zeigen stores a pointer to the caller's
 * protocol. The comment and e-mail actions work on that protocol and do nothing before one is set,
 * and an added comment is written into the protocol itself. Printing, the comment dialog and the
 * time for file names are replaceable hooks: a Drucker, a print target factory, a comment dialog
 * function and Jetzt. Errors are reported through Meldungen.
 */
#include "exercise/TUebProtokollForm.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalumo {

// Meldungen and Dateidialoge are held by reference and the mail program by pointer, so all three
// must outlive the form. The save dialog starts in the home directory until SpeicherOrdnerSetzen
// changes it.
TUebProtokollForm::TUebProtokollForm(Meldungen &meldungen, Dateidialoge &dialoge, EMailProgramm &email,
                                     QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
    , m_meldungen(meldungen)
    , m_dialoge(dialoge)
    , m_email(&email)
    , m_speicherOrdner(QDir::homePath())
    , m_druckziel(TProtokollAnzeige::StandardDruckziel())
    , m_kommentar(TProtokollAnzeige::StandardKommentardialog(QString::fromUtf8(protokolltext::KommentarTitel)))
{
    setObjectName(QStringLiteral("UebProtokollForm"));
    setWindowTitle(QString::fromUtf8(protokolltext::Titel));
    m_anzeige = new TProtokollAnzeige(this);
    m_anzeige->setObjectName(QStringLiteral("ProtokollMemo"));

    m_kopieren = new QPushButton(QStringLiteral("In Zwischenablage kopieren"), this);
    m_speichern = new QPushButton(QStringLiteral("Speichern..."), this);
    m_drucken = new QPushButton(QStringLiteral("Drucken..."), this);
    m_kommentarKnopf = new QPushButton(QStringLiteral("Kommentar hinzufügen..."), this);
    m_emailKnopf = new QPushButton(QStringLiteral("Per E-Mail versenden"), this);
    m_schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    // Escape closes the window (QDialog rejects on Escape); Enter adds no default action
    for (QPushButton *k : {m_kopieren, m_speichern, m_drucken, m_kommentarKnopf, m_emailKnopf, m_schliessen})
        k->setAutoDefault(false);
    connect(m_schliessen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_kopieren, &QPushButton::clicked, this, &TUebProtokollForm::KopierenClick);
    connect(m_speichern, &QPushButton::clicked, this, &TUebProtokollForm::SpeichernClick);
    connect(m_drucken, &QPushButton::clicked, this, &TUebProtokollForm::DruckenClick);
    connect(m_kommentarKnopf, &QPushButton::clicked, this, &TUebProtokollForm::KommentarClick);
    connect(m_emailKnopf, &QPushButton::clicked, this, &TUebProtokollForm::EMailClick);

    // The grid has two rows. Column 3 stretches and holds only "Schließen", which pushes that
    // button to the right edge of the second row.
    auto *knoepfe = new QGridLayout;
    knoepfe->addWidget(m_kopieren, 0, 0);
    knoepfe->addWidget(m_speichern, 0, 1);
    knoepfe->addWidget(m_drucken, 0, 2);
    knoepfe->addWidget(m_kommentarKnopf, 1, 0);
    knoepfe->addWidget(m_emailKnopf, 1, 1);
    knoepfe->addWidget(m_schliessen, 1, 3);
    knoepfe->setColumnStretch(3, 1);
    knoepfe->setAlignment(m_schliessen, Qt::AlignRight);

    auto *spalte = new QVBoxLayout(this);
    // The stretch factor gives all extra height to the protocol display.
    spalte->addWidget(m_anzeige, 1);
    spalte->addLayout(knoepfe);
    resize(620, 560);
}

void TUebProtokollForm::Fuellen(UebungsprotokollTyp &protokoll)
{
    // Only the address is kept, so the protocol must stay alive while this form can act on it.
    // Comments later go into protokoll.Text.
    m_protokoll = &protokoll;
    m_anzeige->ProtokollSetzen(protokoll.Text);
}

void TUebProtokollForm::Zeigen(UebungsprotokollTyp &protokoll, bool modal)
{
    Fuellen(protokoll);
    // show() returns at once even when modal; ApplicationModal only blocks input to the other
    // windows.
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    show();
    // raise and activateWindow bring the window forward when it was already open behind others.
    raise();
    activateWindow();
}

void TUebProtokollForm::KopierenClick()
{
    m_anzeige->Kopieren();
}

void TUebProtokollForm::SpeichernClick()
{
    // The save starts in m_speicherOrdner with "uebungsprotokoll.rtf" proposed as the file name.
    m_anzeige->Speichern(m_dialoge, m_meldungen, QString::fromUtf8(protokolltext::SpeichernTitel), m_speicherOrdner,
                         QStringLiteral("uebungsprotokoll.rtf"));
}

void TUebProtokollForm::DruckenClick()
{
    // With a Drucker set, printing goes through it. The callback paints the display onto its
    // target and reports success. Only the Fehlgeschlagen outcome shows an error, using the
    // returned text or the standard message when that is empty. Any other outcome is silent.
    if (m_drucker) {
        Druckauftrag auftrag;
        auftrag.Titel = QString::fromUtf8(protokolltext::Druckauftrag);
        QString fehler;
        const Druckausgang ausgang = m_drucker->SeitenDrucken(
            auftrag,
            [this](QPagedPaintDevice &ziel) {
                m_anzeige->Drucken(ziel);
                return true;
            },
            fehler);
        if (ausgang == Druckausgang::Fehlgeschlagen)
            m_meldungen.Fehler(fehler.isEmpty() ? QString::fromUtf8(kDruckFehlgeschlagen) : fehler);
        return;
    }
    // Without a factory, or when it yields no target, nothing is printed and no message appears.
    std::unique_ptr<QPagedPaintDevice> ziel =
        m_druckziel ? m_druckziel(this, QString::fromUtf8(protokolltext::Druckauftrag)) : nullptr;
    if (ziel)
        m_anzeige->Drucken(*ziel);
}

void TUebProtokollForm::KommentarClick()
{
    if (!m_protokoll || !m_kommentar)
        return;
    // No text from the dialog, or a false result from KommentarAnhaengen, leaves both the protocol
    // and the display unchanged.
    const std::optional<QString> k = m_kommentar(this);
    if (!k || !KommentarAnhaengen(m_protokoll->Text, *k))
        return;
    // the comment goes below what is shown; the protocol is not cleared
    m_anzeige->ProtokollSetzen(m_protokoll->Text);
    // The whole text is reloaded, then the cursor moves to the end so the new comment is in view.
    m_anzeige->moveCursor(QTextCursor::End);
}

void TUebProtokollForm::EMailClick()
{
    if (!m_protokoll)
        return;
    // The file goes into m_protokollOrdner, named using Jetzt(). Without a returned path no mail
    // is sent.
    const std::optional<QString> pfad =
        ProtokollFuerEMailSpeichern(m_protokoll->Text, m_protokollOrdner, Jetzt(), m_meldungen);
    if (!pfad)
        return;
    EMailSenden(*m_email, m_meldungen, AnhaengeAlsListe({*pfad}), ProtokollEMailText(*m_protokoll),
                ProtokollEMailBetreff());
}

} // namespace kalumo

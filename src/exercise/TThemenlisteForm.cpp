/*
 * Shows a text in a TProtokollAnzeige and offers the protocol window's actions on it through a row
 * of buttons. Zeigen stores the text and the document file; every action then works on m_text, and
 * a comment changes m_text itself. Outside services are held as pointers or functions: an unset
 * Dateidialoge, print target, comment dialog or mail program makes its button do nothing, while
 * messages fall back to m_stderr.
 */
#include "exercise/TThemenlisteForm.h"

#include "exercise/Protokolldatei.h"
#include "exercise/TUebProtokollForm.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalumo {

TThemenlisteForm::TThemenlisteForm(QWidget *parent)
    : QDialog(parent),
      m_druckziel(TProtokollAnzeige::StandardDruckziel()),
      m_kommentar(TProtokollAnzeige::StandardKommentardialog(QString::fromUtf8(protokolltext::KommentarTitel))),
      m_ordner(QDir::homePath())
{
    setWindowTitle(QStringLiteral("Themenliste"));
    setObjectName(QStringLiteral("ThemenlisteForm"));

    m_anzeige = new TProtokollAnzeige(this);
    m_anzeige->setAccessibleName(QStringLiteral("Themenliste"));
    auto *knoepfe = new QHBoxLayout;
    auto knopf = [&](const QString &text, const QString &name, auto was) {
        auto *k = new QPushButton(text, this);
        k->setObjectName(name);
        // No button becomes the dialog's default, so Enter does not trigger the button that holds
        // the focus.
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, was);
        knoepfe->addWidget(k);
        return k;
    };
    knopf(QStringLiteral("In Zwischenablage kopieren"), QStringLiteral("ZwischenablageKnopf"),
          [this] { ZwischenablageClick(); });
    knopf(QStringLiteral("Speichern..."), QStringLiteral("SpeichernKnopf"), [this] { SpeichernClick(); });
    knopf(QStringLiteral("Drucken..."), QStringLiteral("DruckenKnopf"), [this] { DruckenClick(); });
    knopf(QStringLiteral("Kommentar hinzufügen..."), QStringLiteral("KommentarKnopf"), [this] { KommentarClick(); });
    knopf(QStringLiteral("Per E-Mail versenden"), QStringLiteral("EMailKnopf"), [this] { EMailClick(); });
    knoepfe->addStretch();
    // Closes by reject(), the same result Escape gives.
    knopf(QStringLiteral("Schließen"), QStringLiteral("SchliessenKnopf"), [this] { reject(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_anzeige);
    layout->addLayout(knoepfe);
    resize(720, 520);
}

void TThemenlisteForm::Zeigen(const QString &text, const QString &dokument)
{
    m_text = text;
    m_dokument = dokument;
    m_anzeige->ProtokollSetzen(m_text);
    // The dialog is modeless; raise and activateWindow bring an already open window to the front
    // when Zeigen is called again.
    show();
    raise();
    activateWindow();
}

void TThemenlisteForm::ZwischenablageClick()
{
    m_anzeige->Kopieren();
}

void TThemenlisteForm::SpeichernClick()
{
    if (m_dialoge)
        m_anzeige->Speichern(*m_dialoge, *m_meldungen, QStringLiteral("Themenliste in Datei speichern"), m_ordner,
                             QStringLiteral("themenliste.rtf"));
}

void TThemenlisteForm::DruckenClick()
{
    std::unique_ptr<QPagedPaintDevice> ziel = m_druckziel ? m_druckziel(this, QStringLiteral("Themenliste")) : nullptr;
    if (ziel)
        m_anzeige->Drucken(*ziel);
}

void TThemenlisteForm::KommentarClick()
{
    if (!m_kommentar)
        return;
    const std::optional<QString> k = m_kommentar(this);
    // A cancelled dialog, or a comment KommentarAnhaengen does not accept, leaves the text and the
    // display unchanged.
    if (!k || !KommentarAnhaengen(m_text, *k))
        return;
    m_anzeige->ProtokollSetzen(m_text);
    // ProtokollSetzen puts the cursor at the start, so it is moved to the end afterwards to bring
    // the appended comment into view.
    m_anzeige->moveCursor(QTextCursor::End);
}

void TThemenlisteForm::EMailClick()
{
    if (!m_email)
        return;
    // The text is first written into the protocol folder; when that yields no path, no mail is
    // started.
    const std::optional<QString> pfad = ProtokollFuerEMailSpeichern(m_text, m_protokollordner, Jetzt(), *m_meldungen);
    if (!pfad)
        return;
    // Only the text and the document file are filled, which is what the mail body is built from
    // here.
    UebungsprotokollTyp liste;
    liste.Text = m_text;
    liste.DokumentDatei = m_dokument;
    EMailSenden(*m_email, *m_meldungen, AnhaengeAlsListe({*pfad}), ProtokollEMailText(liste), ProtokollEMailBetreff());
}

} // namespace kalumo

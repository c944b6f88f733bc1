/*
 * Builds and runs the dialog that collects the exchange access data: four length-limited line
 * edits in a group, two hint labels, an optional terms link, and the acceptance check box that
 * enables OK. Fuellen resets the fields and check boxes for each opening and remembers the stored
 * password in m_bisherKennwort. okKlick reads that value to decide whether a password change is
 * requested. On OK, the trimmed fields are checked with ZugangFehlt, saved through Speichern,
 * written into the client's access, and registered with ZugangEinrichten. Only a status of Ok
 * closes the dialog.
 */
#include "exchange/TTauschboerseZugangForm.h"

#include "platform/QtDialogknoepfe.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kalumo {

// setMaxLength cuts typed or pasted text in each of the four fields at this many characters.
inline constexpr int kZugangFeldHoechstens = 50;

TTauschboerseZugangForm::TTauschboerseZugangForm(TauschClient &client, Meldungen &meldungen, QWidget *parent)
    : QDialog(parent), m_client(client), m_meldungen(meldungen)
{
    setObjectName(QStringLiteral("TauschboerseZugangForm"));
    setWindowTitle(QStringLiteral("Zugang zur Tauschbörse einrichten"));
    auto *gruppe = new QGroupBox(QStringLiteral(" Zugangsdaten "), this);
    // Every field gets the same limit and minimum width; the object name given here is how each
    // edit can be found by name.
    auto feld = [&](const char *name) {
        auto *e = new QLineEdit(gruppe);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(kZugangFeldHoechstens);
        e->setMinimumWidth(260);
        return e;
    };
    m_name = feld("NameEdit");
    m_email = feld("EmailEdit");
    m_code = feld("ZugangscodeEdit");
    m_kennwort = feld("KennwortEdit");
    m_kennwort->setEchoMode(QLineEdit::Password);
    m_anzeigen = new QCheckBox(QStringLiteral("Anzeigen"), gruppe);
    m_anzeigen->setObjectName(QStringLiteral("AnzeigenCheck"));
    // textEdited fires only on user edits, not on setText, so the setText inside the handler does
    // not call it again. The cursor position is saved and restored because setText moves the
    // cursor to the end.
    connect(m_code, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = m_code->cursorPosition();
        m_code->setText(t.toUpper());
        m_code->setCursorPosition(pos);
    });
    connect(m_anzeigen, &QCheckBox::toggled, this,
            [this](bool an) { m_kennwort->setEchoMode(an ? QLineEdit::Normal : QLineEdit::Password); });
    auto *formular = new QFormLayout(gruppe);
    formular->addRow(QStringLiteral("Ihr Name:"), m_name);
    formular->addRow(QStringLiteral("Ihre E-Mail-Adresse:"), m_email);
    formular->addRow(QStringLiteral("Zugangscode:"), m_code);
    formular->addRow(QStringLiteral("Kennwort (optional):"), m_kennwort);
    // below the field it belongs to: beside it the row was wider than the window
    formular->addRow(QString(), m_anzeigen);

    auto *hinweisCode =
        new QLabel(QStringLiteral("Den Zugangscode zur Tauschbörse haben Sie zusammen mit der Software erhalten."), this);
    hinweisCode->setWordWrap(true);
    auto *hinweisKennwort = new QLabel(
        QStringLiteral("Wenn mehrere Personen denselben Zugangscode verwenden, schützt ein persönliches Kennwort Ihre "
                       "eigenen Dokumente und Kategorien: Nur wer Ihr Kennwort kennt, kann sie ändern oder löschen."),
        this);
    hinweisKennwort->setWordWrap(true);
    m_agbLink = new QLabel(QStringLiteral("<a href=\"agb\">Link zu den AGB</a>"), this);
    m_agbLink->setObjectName(QStringLiteral("AGBLink"));
    // The href "agb" is not used; a click only calls AgbOeffnen, and does nothing when that is
    // empty.
    connect(m_agbLink, &QLabel::linkActivated, this, [this] {
        if (AgbOeffnen)
            AgbOeffnen();
    });
    m_agb = new QCheckBox(QStringLiteral("AGB gelesen und akzeptiert."), this);
    m_agb->setObjectName(QStringLiteral("AGBCheck"));
    QPushButton *abbrechen = nullptr;
    QHBoxLayout *knoepfe = OkAbbrechenZeile(this, m_ok, abbrechen);
    // From here on, OK's enabled state follows every change of the terms box.
    connect(m_agb, &QCheckBox::toggled, m_ok, &QPushButton::setEnabled);
    connect(m_ok, &QPushButton::clicked, this, &TTauschboerseZugangForm::okKlick);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gruppe);
    layout->addWidget(hinweisCode);
    layout->addWidget(hinweisKennwort);
    layout->addWidget(m_agbLink);
    layout->addWidget(m_agb);
    layout->addLayout(knoepfe);
    // at least this wide, never narrower than its rows need
    setMinimumWidth(480);
}

void TTauschboerseZugangForm::Fuellen(const TauschZugangsdaten &d, bool agbLink)
{
    m_name->setText(d.Name);
    m_email->setText(d.Email);
    // The stored code is shown in upper case, matching what the textEdited handler enforces while
    // typing.
    m_code->setText(d.Zugangscode.toUpper());
    m_kennwort->setText(d.Kennwort);
    m_bisherKennwort = d.Kennwort;
    m_anzeigen->setChecked(false);
    // setChecked(false) on an already unchecked box emits no toggled signal, so the next line
    // disables OK explicitly.
    m_agb->setChecked(false);
    m_ok->setEnabled(false);
    m_agbLink->setVisible(agbLink);
}

bool TTauschboerseZugangForm::Ausfuehren(const TauschZugangsdaten &d, bool agbLink)
{
    Fuellen(d, agbLink);
    return exec() == QDialog::Accepted;
}

void TTauschboerseZugangForm::okKlick()
{
    // Guard in case clicked is emitted while the terms box is unchecked.
    if (!m_agb->isChecked())
        return;
    // Name, e-mail and code are trimmed, and the code is upper-cased. The password is taken as
    // typed, so its spaces count.
    const TauschZugangsdaten d{m_name->text().trimmed(), m_email->text().trimmed(), m_code->text().trimmed().toUpper(),
                               m_kennwort->text()};
    // A non-empty list is shown as one message with one line per entry; nothing is stored and the
    // dialog stays open.
    if (const QStringList f = ZugangFehlt(d.Name, d.Email, d.Zugangscode); !f.isEmpty()) {
        m_meldungen.Fehler(f.join(QLatin1Char('\n')));
        return;
    }
    // a changed password goes with the old one; it is stored only once the server has taken it
    const bool aendern = !m_bisherKennwort.isEmpty() && d.Kennwort != m_bisherKennwort;
    // While a change is pending, vorerst keeps the old password, so the settings and the client
    // hold the one the server still knows.
    TauschZugangsdaten vorerst = d;
    if (aendern)
        vorerst.Kennwort = m_bisherKennwort;
    if (Speichern)
        Speichern(vorerst);
    // Takes a copy of the client's current access, replaces the code and password, and sets it
    // back; the other fields of z stay as they were.
    TauschZugang z = m_client.Zugang();
    z.Zugangscode = d.Zugangscode;
    z.Kennwort = vorerst.Kennwort;
    m_client.ZugangSetzen(z);
    TauschTransport *standard = Standardendpunkt ? Standardendpunkt() : nullptr;
    // The new password is passed only when a change is requested. Any status other than Ok returns
    // here, keeping the old password in the settings.
    if (ZugangEinrichten(m_client, m_meldungen, d.Name, d.Email, standard,
                         aendern ? std::optional<QString>(d.Kennwort) : std::nullopt) != TauschStatus::Ok)
        return;
    // Only after success is the new password saved; without a change, the earlier save already
    // holds everything.
    if (aendern && Speichern)
        Speichern(d);
    m_bisherKennwort = d.Kennwort;
    accept();
}

} // namespace kalumo

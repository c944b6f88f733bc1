#pragma once
// "Zugang zur Tauschbörse einrichten": name, e-mail address, access code
// (upper case) and an optional password (masked unless "Anzeigen"), each at
// most 50 characters. "OK" is enabled only while "AGB gelesen und
// akzeptiert." is checked (unchecked on every opening). OK checks the
// fields, stores them and registers; a failure keeps the dialog open. A
// password that differs from the stored one is changed on the server with
// the stored one, and stored only once the server has taken it.

#include "exchange/Tauschboerse.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalumo {

struct TauschZugangsdaten
{
    QString Name, Email, Zugangscode, Kennwort;
};

class TTauschboerseZugangForm : public QDialog
{
    Q_OBJECT
public:
    TTauschboerseZugangForm(TauschClient &client, Meldungen &meldungen, QWidget *parent = nullptr);

    // Stores the four values in the settings (before the request).
    std::function<void(const TauschZugangsdaten &)> Speichern;
    // The standard endpoint's transport for the second registration, or
    // null (the default: nothing is sent a second time).
    std::function<TauschTransport *()> Standardendpunkt;
    // Opens the terms page; null or an empty agbAdresse hides the link.
    std::function<void()> AgbOeffnen;

    void Fuellen(const TauschZugangsdaten &d, bool agbLink);
    bool Ausfuehren(const TauschZugangsdaten &d, bool agbLink);

    QLineEdit *NameFeld() const { return m_name; }
    QLineEdit *EmailFeld() const { return m_email; }
    QLineEdit *ZugangscodeFeld() const { return m_code; }
    QLineEdit *KennwortFeld() const { return m_kennwort; }
    QCheckBox *AnzeigenCheck() const { return m_anzeigen; }
    QCheckBox *AgbCheck() const { return m_agb; }
    QLabel *AgbLink() const { return m_agbLink; }
    QPushButton *OkKnopf() const { return m_ok; }

private:
    void okKlick();

    TauschClient &m_client;
    Meldungen &m_meldungen;
    QLineEdit *m_name = nullptr, *m_email = nullptr, *m_code = nullptr, *m_kennwort = nullptr;
    QCheckBox *m_anzeigen = nullptr, *m_agb = nullptr;
    QLabel *m_agbLink = nullptr;
    QPushButton *m_ok = nullptr;
    QString m_bisherKennwort;  // the stored password the dialog was filled with
};

} // namespace kalumo

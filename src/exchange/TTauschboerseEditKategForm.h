#pragma once
// "Kategorie bearbeiten": the category's text in quotes and three choices,
// renaming (the default; typing a name selects it), moving (choosing a
// parent selects it) and deleting; the OK button names the choice. A
// refusal, local or the server's, keeps the dialog open.

#include "exchange/Tauschboerse.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalumo {

class TTauschboerseEditKategForm : public QDialog
{
    Q_OBJECT
public:
    TTauschboerseEditKategForm(TauschClient &client, Meldungen &meldungen, QWidget *parent = nullptr);

    void Fuellen(const TauschKategorienBaum &baum, int kategid);
    // Fuellen, then the dialog; true when the server carried out the change.
    bool Ausfuehren(const TauschKategorienBaum &baum, int kategid);

    QLabel *KategorieText() const { return m_text; }
    QRadioButton *UmbenennenWahl() const { return m_umbenennen; }
    QRadioButton *VerschiebenWahl() const { return m_verschieben; }
    QRadioButton *LoeschenWahl() const { return m_loeschen; }
    QLineEdit *NameFeld() const { return m_name; }
    QComboBox *OberkategorieListe() const { return m_ober; }
    QPushButton *OkKnopf() const { return m_ok; }

private:
    void okText();
    void okKlick();

    TauschClient &m_client;
    Meldungen &m_meldungen;
    TauschKategorienBaum m_baum;
    int m_id = 0;
    QLabel *m_text = nullptr;
    QRadioButton *m_umbenennen = nullptr, *m_verschieben = nullptr, *m_loeschen = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_ober = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace kalumo

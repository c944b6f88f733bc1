#pragma once
// "Neue Kategorie erstellen": the name (at most 255 characters, empty on
// every opening) and the parent list with "(Hauptkategorie)". OK sends
// "createkateg"; a refusal keeps the dialog open.

#include "exchange/Tauschboerse.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kalumo {

class TTauschboerseNeueKategForm : public QDialog
{
    Q_OBJECT
public:
    TTauschboerseNeueKategForm(TauschClient &client, QWidget *parent = nullptr);

    // Fills the controls for this tree; the parent list starts at "(Hauptkategorie)".
    void Fuellen(const TauschKategorienBaum &baum);
    // Fuellen, then the dialog; true when the server created the category.
    bool Ausfuehren(const TauschKategorienBaum &baum);
    // The category the server created last: its name and parent.
    const QString &AngelegterName() const { return m_angelegt; }
    int AngelegteOber() const { return m_angelegtOber; }

    QLineEdit *NameFeld() const { return m_name; }
    QComboBox *OberkategorieListe() const { return m_ober; }
    QPushButton *OkKnopf() const { return m_ok; }

private:
    void okKlick();

    TauschClient &m_client;
    QLineEdit *m_name = nullptr;
    QComboBox *m_ober = nullptr;
    QPushButton *m_ok = nullptr;
    QString m_angelegt;
    int m_angelegtOber = kHauptkategorie;
};

// Fills a parent list (each entry's data is the category id) with
// "(Hauptkategorie)" first and selected.
void OberkategorienFuellen(QComboBox *liste, const TauschKategorienBaum &baum);

} // namespace kalumo

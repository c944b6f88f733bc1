#pragma once
// "Teilnehmername eingeben": the participant's name before an individual
// run (group "Übungsteilnehmer", "&Name:", at most 30 characters, "OK").
// The name may stay empty; closing the window keeps what was typed. The
// field offers the names of the class chosen under "Klassenlisten..." in
// its list; typing another name stays possible.

#include "exercise/UebungsDienste.h"

#include <QDialog>

#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kalumo {

inline constexpr int kTeilnehmerNameMaxLaenge = 30;

class TNameEingabeForm : public QDialog, public Namensabfrage
{
    Q_OBJECT
public:
    explicit TNameEingabeForm(QWidget *parent = nullptr);

    // Namensabfrage: shows the dialog modally with the last name selected.
    QString NameErfragen() override;

    // The names offered in the field's list, asked each time the dialog opens.
    std::function<QStringList()> Vorschlaege;

    QLineEdit *NameEdit() const;
    QComboBox *NamenListe() const { return m_name; }
    QPushButton *OkKnopf() const { return m_ok; }

private:
    QComboBox *m_name = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace kalumo

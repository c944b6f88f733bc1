/*
 * Builds the dialog that asks for a participant's name: an editable combo box whose line edit
 * holds the name, a hint line and an OK button that accepts. NameErfragen refills the list from
 * Vorschlaege on every call, keeps the previously typed name, runs the dialog modally and returns
 * the field's text cut to kTeilnehmerNameMaxLaenge characters.
 */
#include "exercise/TNameEingabeForm.h"

#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalumo {

TNameEingabeForm::TNameEingabeForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NameEingabeForm"));
    setWindowTitle(QStringLiteral("Teilnehmername eingeben"));
    auto *spalte = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(QStringLiteral("Übungsteilnehmer"), this);
    auto *gruppenSpalte = new QVBoxLayout(gruppe);
    auto *zeile = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("&Name:"), gruppe);
    m_name = new QComboBox(gruppe);
    m_name->setObjectName(QStringLiteral("NameEdit"));
    m_name->setEditable(true);
    // Typed names are not added to the list on Enter, so the list holds only what Vorschlaege
    // returned for this opening.
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->lineEdit()->setMaxLength(kTeilnehmerNameMaxLaenge);
    // Completion ignores case, so typing "mü" can propose "Müller" from the list.
    m_name->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_name->setMinimumWidth(220);
    label->setBuddy(m_name);
    zeile->addWidget(label);
    zeile->addWidget(m_name, 1);
    gruppenSpalte->addLayout(zeile);
    auto *hinweis = new QLabel(QStringLiteral("Bitte Name für Protokoll und Bestenliste eingeben."), gruppe);
    gruppenSpalte->addWidget(hinweis);
    spalte->addWidget(gruppe);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    knoepfe->addWidget(m_ok);
    spalte->addLayout(knoepfe);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

QLineEdit *TNameEingabeForm::NameEdit() const
{
    return m_name->lineEdit();
}

QString TNameEingabeForm::NameErfragen()
{
    // the class's names in the list; the last name stays in the field
    const QString letzter = NameEdit()->text();
    // clear() also empties the edit text, so the last name is read before this and set back after
    // the new items are added.
    m_name->clear();
    if (Vorschlaege)
        m_name->addItems(Vorschlaege());
    NameEdit()->setText(letzter);
    NameEdit()->selectAll();
    m_name->setFocus();
    // The result of exec() is not checked: closing the window returns the typed name just as OK
    // does.
    exec();
    return NameEdit()->text().left(kTeilnehmerNameMaxLaenge);
}

} // namespace kalumo

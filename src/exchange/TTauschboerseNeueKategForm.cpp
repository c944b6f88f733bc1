/*
 * Builds the dialog that creates a category under a chosen parent, together with
 * OberkategorienFuellen, which the edit dialog also uses to fill its parent list. Fuellen empties
 * the name and refills the parent list from the given tree, and Ausfuehren runs the dialog modally
 * after it. okKlick asks the client to create the category and closes only on TauschStatus::Ok,
 * keeping the trimmed name and the parent for the caller.
 */
#include "exchange/TTauschboerseNeueKategForm.h"

#include "platform/QtDialogknoepfe.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kalumo {

inline constexpr int kKategNameHoechstens = 255;

void OberkategorienFuellen(QComboBox *liste, const TauschKategorienBaum &baum)
{
    liste->clear();
    // Each entry shows its text and keeps the id as item data, which both dialogs read with
    // currentData.
    for (const TTauschboerseKategComboObj &e : Oberkategorieliste(baum, true))
        liste->addItem(e.Text, e.Id);
    // The first entry starts selected; with no entries the combo has no current item.
    liste->setCurrentIndex(0);
}

TTauschboerseNeueKategForm::TTauschboerseNeueKategForm(TauschClient &client, QWidget *parent)
    : QDialog(parent), m_client(client)
{
    setObjectName(QStringLiteral("TauschboerseNeueKategForm"));
    setWindowTitle(QStringLiteral("Neue Kategorie erstellen"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("NameEdit"));
    m_name->setMaxLength(kKategNameHoechstens);
    m_ober = new QComboBox(this);
    m_ober->setObjectName(QStringLiteral("OberkategorieCombo"));
    m_ober->setMinimumWidth(360);
    auto *nameText = new QLabel(QStringLiteral("Name der neuen &Kategorie:"), this);
    nameText->setBuddy(m_name);
    auto *oberText = new QLabel(QStringLiteral("&Oberkategorie:"), this);
    oberText->setBuddy(m_ober);
    QPushButton *abbrechen = nullptr;
    QHBoxLayout *knoepfe = OkAbbrechenZeile(this, m_ok, abbrechen);
    connect(m_ok, &QPushButton::clicked, this, &TTauschboerseNeueKategForm::okKlick);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(nameText);
    layout->addWidget(m_name);
    layout->addWidget(oberText);
    layout->addWidget(m_ober);
    layout->addLayout(knoepfe);
}

void TTauschboerseNeueKategForm::Fuellen(const TauschKategorienBaum &baum)
{
    m_name->clear();
    OberkategorienFuellen(m_ober, baum);
    m_name->setFocus();
}

bool TTauschboerseNeueKategForm::Ausfuehren(const TauschKategorienBaum &baum)
{
    Fuellen(baum);
    return exec() == QDialog::Accepted;
}

void TTauschboerseNeueKategForm::okKlick()
{
    // With no current item currentData is invalid and toInt yields 0.
    const int ober = m_ober->currentData().toInt();
    // The name goes to the client untrimmed; any result other than Ok keeps the dialog open with
    // its input.
    if (m_client.KategorieAnlegen(m_name->text(), ober) != TauschStatus::Ok)
        return;
    m_angelegt = m_name->text().trimmed();
    // A negative parent id is stored as kHauptkategorie, so callers receive that constant rather
    // than the raw value.
    m_angelegtOber = ober < 0 ? kHauptkategorie : ober;
    accept();
}

} // namespace kalumo

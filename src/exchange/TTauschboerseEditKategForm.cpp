/*
 * Builds and runs the dialog that renames, moves or deletes one category of the exchange's
 * category tree. Fuellen copies the tree and the id, fills the texts and preselects renaming, and
 * Ausfuehren calls it before exec. The checked radio button decides which client call okKlick
 * makes, and okText relabels OK on every toggle. The dialog closes as Accepted only when that call
 * returns TauschStatus::Ok; any other result, or a declined question, leaves it open.
 */
#include "exchange/TTauschboerseEditKategForm.h"

#include "exchange/TTauschboerseNeueKategForm.h"
#include "platform/QtDialogknoepfe.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalumo {

TTauschboerseEditKategForm::TTauschboerseEditKategForm(TauschClient &client, Meldungen &meldungen, QWidget *parent)
    : QDialog(parent), m_client(client), m_meldungen(meldungen)
{
    setObjectName(QStringLiteral("TauschboerseEditKategForm"));
    setWindowTitle(QStringLiteral("Kategorie bearbeiten"));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("KategLabel"));
    m_umbenennen = new QRadioButton(QStringLiteral(" ... &umbenennen in:"), this);
    m_verschieben = new QRadioButton(QStringLiteral(" ... &verschieben nach:"), this);
    m_loeschen = new QRadioButton(QStringLiteral(" ... &löschen"), this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("NameEdit"));
    m_name->setMaxLength(255);
    m_ober = new QComboBox(this);
    m_ober->setObjectName(QStringLiteral("OberkategorieCombo"));
    m_ober->setMinimumWidth(320);
    m_name->setAccessibleName(QStringLiteral("Neuer Name der Kategorie"));
    m_ober->setAccessibleName(QStringLiteral("Neue Oberkategorie"));
    auto *raster = new QGridLayout;
    raster->addWidget(m_umbenennen, 0, 0);
    raster->addWidget(m_name, 0, 1);
    raster->addWidget(m_verschieben, 1, 0);
    raster->addWidget(m_ober, 1, 1);
    raster->addWidget(m_loeschen, 2, 0);
    QPushButton *abbrechen = nullptr;
    QHBoxLayout *knoepfe = OkAbbrechenZeile(this, m_ok, abbrechen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(raster);
    layout->addLayout(knoepfe);
    for (QRadioButton *r : {m_umbenennen, m_verschieben, m_loeschen})
        connect(r, &QRadioButton::toggled, this, &TTauschboerseEditKategForm::okText);
    // textEdited fires only on user edits, so Fuellen's setText leaves the choice alone; typing or
    // picking a parent checks the matching button, whose toggled signal then relabels OK.
    connect(m_name, &QLineEdit::textEdited, this, [this] { m_umbenennen->setChecked(true); });
    connect(m_ober, &QComboBox::activated, this, [this] { m_verschieben->setChecked(true); });
    connect(m_ok, &QPushButton::clicked, this, &TTauschboerseEditKategForm::okKlick);
}

void TTauschboerseEditKategForm::Fuellen(const TauschKategorienBaum &baum, int kategid)
{
    // The tree is copied because okKlick needs it later, when moving and when checking whether a
    // category may be deleted.
    m_baum = baum;
    m_id = kategid;
    const TTauschboerseKategObj *k = baum.Suchen(kategid);
    // An id not in the tree gives empty quotes and an empty name field; m_id is still kept and
    // sent by okKlick.
    m_text->setText(QStringLiteral("Kategorie \"") + (k ? k->Text : QString()) + QStringLiteral("\""));
    m_name->setText(k ? k->Name : QString());
    OberkategorienFuellen(m_ober, baum);
    // If renaming is already checked, no toggled signal fires, so okText is called explicitly to
    // reset the button label.
    m_umbenennen->setChecked(true);
    okText();
}

bool TTauschboerseEditKategForm::Ausfuehren(const TauschKategorienBaum &baum, int kategid)
{
    Fuellen(baum, kategid);
    return exec() == QDialog::Accepted;
}

void TTauschboerseEditKategForm::okText()
{
    if (m_verschieben->isChecked())
        m_ok->setText(QStringLiteral("Kategorie verschieben"));
    else if (m_loeschen->isChecked())
        m_ok->setText(QStringLiteral("Kategorie löschen"));
    else
        m_ok->setText(QStringLiteral("Kategorie umbenennen"));
}

void TTauschboerseEditKategForm::okKlick()
{
    TauschStatus s = TauschStatus::LokalAbgelehnt;
    if (m_umbenennen->isChecked()) {
        s = m_client.KategorieUmbenennen(m_id, m_name->text());
    } else if (m_verschieben->isChecked()) {
        // The combo's item data is the parent id that OberkategorienFuellen stored.
        s = m_client.KategorieVerschieben(m_baum, m_id, m_ober->currentData().toInt());
    } else {
        const TTauschboerseKategObj *k = m_baum.Suchen(m_id);
        // A category that KategorieLoeschbar rejects gets the NichtLeer notice and no question,
        // and the dialog stays open.
        if (k && !KategorieLoeschbar(*k)) {
            m_meldungen.Information(QString::fromUtf8(tauschtext::NichtLeer));
            return;
        }
        if (m_meldungen.Frage(KategorieLoeschenFrage(k ? k->Text : QString())) != Antwort::Ja)
            return;
        s = m_client.KategorieLoeschen(m_baum, m_id);
    }
    if (s == TauschStatus::Ok)
        accept();
}

} // namespace kalumo

#include "platform/TPasswortForm.h"

#include "platform/QtDialogknoepfe.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kalumo {

namespace {

// Beside the caption the title bar holds the window's icon and its buttons.
constexpr int kTitelleisteRand = 160;

// The width the title bar needs to show the caption in full (title bars set
// it in bold).
int titelBreite(const QString &titel)
{
    QFont schrift = QApplication::font();
    schrift.setBold(true);
    return QFontMetrics(schrift).horizontalAdvance(titel) + kTitelleisteRand;
}

} // namespace

TPasswortForm::TPasswortForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PasswortForm"));
    auto *spalte = new QVBoxLayout(this);
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    spalte->addWidget(m_text);
    auto *form = new QFormLayout;
    m_feld = new QLineEdit(this);
    m_feld->setEchoMode(QLineEdit::Password);
    // every typed character shows as "*" (not the style's bullet)
    m_feld->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    auto *beschriftung = new QLabel(QStringLiteral("&Passwort:"), this);
    beschriftung->setBuddy(m_feld);
    form->addRow(beschriftung, m_feld);
    spalte->addLayout(form);
    QPushButton *ok = nullptr;
    QPushButton *abbrechen = nullptr;
    spalte->addLayout(OkAbbrechenZeile(this, ok, abbrechen));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

std::optional<QString> TPasswortForm::Fragen(const QString &titel, const QString &text)
{
    setWindowTitle(titel);
    // never so narrow that the caption is cut ("Bitte Pass... eingeben")
    setMinimumWidth(titelBreite(titel));
    m_text->setText(text);
    m_feld->clear();
    m_feld->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_feld->text();
}

} // namespace kalumo

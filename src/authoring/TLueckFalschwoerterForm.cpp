/*
 * A small dialog with one unwrapped text field and an OK button. Fuellen converts the stored list
 * into field text with TZellentabelle::AlsFeldtext, and Falschwoerter converts the field back with
 * AlsGespeichert, so the caller only ever holds the stored form.
 */
#include "authoring/TLueckFalschwoerterForm.h"

#include "authoring/TZellentabelle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalumo {

TLueckFalschwoerterForm::TLueckFalschwoerterForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LueckFalschwoerterForm"));
    setWindowTitle(QStringLiteral("Falschwörter"));
    resize(360, 380);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Geben Sie hier zeilenweise die Falschwörter ein.")));
    m_memo = new QPlainTextEdit;
    m_memo->setObjectName(QStringLiteral("FalschwoerterMemo"));
    // With NoWrap, a long entry stays on one visible line, so each line the user sees is one
    // stored line.
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    l->addWidget(m_memo);
    auto *zeile = new QHBoxLayout;
    zeile->addStretch();
    m_ok = new QPushButton(QStringLiteral("OK"));
    m_ok->setObjectName(QStringLiteral("OkBtn"));
    zeile->addWidget(m_ok);
    l->addLayout(zeile);
    // Only OK accepts. Closing the window rejects, and the caller then keeps its previous list.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TLueckFalschwoerterForm::Fuellen(const QString &falschwoerter)
{
    m_memo->setPlainText(TZellentabelle::AlsFeldtext(falschwoerter));
}

QString TLueckFalschwoerterForm::Falschwoerter() const
{
    return TZellentabelle::AlsGespeichert(m_memo->toPlainText());
}

} // namespace kalumo

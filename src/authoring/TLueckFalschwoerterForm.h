#pragma once
// "Falschwörter": the wrong words of a cloze or C-test with wrong words, one
// per line (stored in fragentext). Every non-empty line, trimmed, becomes
// an extra word card in the exercise.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace kalumo {

class TLueckFalschwoerterForm : public QDialog
{
    Q_OBJECT
public:
    explicit TLueckFalschwoerterForm(QWidget *parent = nullptr);

    // The list as stored (lines separated by CR LF).
    void Fuellen(const QString &falschwoerter);
    QString Falschwoerter() const;

    QPlainTextEdit *Memo() const { return m_memo; }
    QPushButton *OkKnopf() const { return m_ok; }

private:
    QPlainTextEdit *m_memo;
    QPushButton *m_ok;
};

} // namespace kalumo

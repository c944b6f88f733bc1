#pragma once
// The dialog "Tafelanschrieb-Schriftart": the font of the text tool from the
// installed fonts, with a preview, and its four sizes in points, which the
// tool bar offers as sizes 1 to 4.

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace kalumo {

inline constexpr int kTafelGroessen = 4;

class TSchriftartTafelanschriebForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSchriftartTafelanschriebForm(QWidget *parent = nullptr);

    // Opens with the current values; on OK they are given back.
    bool Ausfuehren(QString &schriftart, std::array<int, kTafelGroessen> &groessen);

    void Fuellen(const QString &schriftart, const std::array<int, kTafelGroessen> &groessen);
    QString Auswahl() const;
    QComboBox *Liste() const { return m_liste; }
    QLabel *Vorschau() const { return m_vorschau; }
    QSpinBox *GroesseFeld(int i) const { return m_groessen[size_t(i)]; }
    QPushButton *OkKnopf() const { return m_ok; }

private:
    void vorschauZeigen();

    QComboBox *m_liste = nullptr;
    QLabel *m_vorschau = nullptr;
    std::array<QSpinBox *, kTafelGroessen> m_groessen{};
    QPushButton *m_ok = nullptr;
};

} // namespace kalumo

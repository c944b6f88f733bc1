#pragma once
// The dialog "Editor-Schriftart" ("Edi&tor-Schriftart..." of the author
// menu): the font, size and weight of the text fields in which authors type
// in the editors. It changes no document, only how the editors show text.
// A test installs a Fahrer instead of the modal loop.

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace kalumo {

struct EditorSchriftTyp;

inline constexpr int kEditorSchriftMin = 6;
inline constexpr int kEditorSchriftMax = 36;

class TEditorSchriftForm : public QDialog
{
    Q_OBJECT
public:
    explicit TEditorSchriftForm(QWidget *parent = nullptr);

    // Shows schrift; true after "OK", with schrift holding the choice.
    bool Ausfuehren(EditorSchriftTyp &schrift);

    void Laden(const EditorSchriftTyp &schrift);
    EditorSchriftTyp Wahl() const;

    using Fahrer = std::function<void(TEditorSchriftForm &)>;
    void FahrerSetzen(Fahrer f) { m_fahrer = std::move(f); }

    QComboBox *Liste() const { return m_liste; }
    QSpinBox *GroesseFeld() const { return m_groesse; }
    QCheckBox *FettFeld() const { return m_fett; }
    QLabel *Vorschau() const { return m_vorschau; }
    QPushButton *OkKnopf() const { return m_ok; }
    QPushButton *AbbrechenKnopf() const { return m_abbrechen; }

private:
    void vorschauZeigen();

    Fahrer m_fahrer;
    QComboBox *m_liste = nullptr;
    QSpinBox *m_groesse = nullptr;
    QCheckBox *m_fett = nullptr;
    QLabel *m_vorschau = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_abbrechen = nullptr;
};

} // namespace kalumo

#pragma once
// The notes box "Notizbox": a small rich-text notepad that stays on top of
// the main window and keeps its text for the whole run (it is stored only
// when the user saves it). Font size and client size are chosen in the
// window; the font is the document font, applied whenever the window is
// activated. Files are read as RTF or plain text and written as RTF through
// the program's own RTF code; printing goes through the program's printer.

#include "platform/Dateidialoge.h"
#include "platform/Drucker.h"
#include "platform/Meldungen.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QPushButton;
class QTextEdit;

namespace kalumo {

class TNotizboxForm : public QWidget
{
    Q_OBJECT
public:
    explicit TNotizboxForm(QWidget *parent = nullptr);

    void MeldungenSetzen(Meldungen *m) { m_meldungen = m ? m : &m_stderr; }
    void DateidialogeSetzen(Dateidialoge *d) { m_dialoge = d; }
    void DruckerSetzen(Drucker *d) { m_drucker = d; }
    // The document font, asked on every activation.
    std::function<QString()> Schriftart;
    // The text field got (true) or lost (false) the keyboard focus: the main
    // window gives its Ctrl+C to the note meanwhile.
    std::function<void(bool)> TextfeldFokus;

    // Shows the window, brings it to the front, "Schließen" gets the focus.
    void Zeigen();

    QTextEdit *Textfeld() const { return m_text; }
    QComboBox *SchriftgroesseListe() const { return m_schriftgroesse; }
    QComboBox *BreiteListe() const { return m_breite; }
    QComboBox *HoeheListe() const { return m_hoehe; }
    QPushButton *SchliessenKnopf() const { return m_schliessen; }

    // The buttons.
    void AusZwischenablageClick();
    void AusDateiClick();
    void InZwischenablageClick();
    void SpeichernClick();
    void DruckenClick();
    void LoeschenClick();
    void SchliessenClick();

protected:
    void changeEvent(QEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    // font and client size as chosen
    void anwenden();
    void schriftgroesseGewaehlt();
    int schriftgroesse() const;

    StderrMeldungen m_stderr;
    Meldungen *m_meldungen = &m_stderr;
    Dateidialoge *m_dialoge = nullptr;
    Drucker *m_drucker = nullptr;
    QString m_ordner;   // where the last file was read or written

    QComboBox *m_schriftgroesse = nullptr;
    QComboBox *m_breite = nullptr;
    QComboBox *m_hoehe = nullptr;
    QPushButton *m_ausZwischenablage = nullptr;
    QPushButton *m_ausDatei = nullptr;
    QPushButton *m_inZwischenablage = nullptr;
    QPushButton *m_speichern = nullptr;
    QPushButton *m_drucken = nullptr;
    QPushButton *m_loeschen = nullptr;
    QPushButton *m_schliessen = nullptr;
    QTextEdit *m_text = nullptr;
};

} // namespace kalumo

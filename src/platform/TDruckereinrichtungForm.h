#pragma once
// "Druckereinrichtung": the printer the jobs go to, chosen from the system's
// printers ("- Kein Drucker -" when none is installed), its paper size and
// the orientation. What the print dialog of a job proposes; it still
// offers every printer and "In PDF-Datei drucken".

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace kalumo {

class TDruckereinrichtungForm : public QDialog
{
    Q_OBJECT
public:
    // druckernamen: the installed printers (the system's, unless a test gives them).
    TDruckereinrichtungForm(const QStringList &druckernamen, QWidget *parent = nullptr);

    // The printer's values into the dialog, and the chosen ones back (a
    // printer only when one is installed).
    void Laden(const QPrinter &drucker);
    void Uebernehmen(QPrinter &drucker) const;

    QComboBox *DruckerListe() const { return m_drucker; }
    QComboBox *PapierListe() const { return m_papier; }
    QRadioButton *HochformatKnopf() const { return m_hoch; }
    QRadioButton *QuerformatKnopf() const { return m_quer; }
    QPushButton *OkKnopf() const { return m_ok; }
    QPushButton *AbbrechenKnopf() const { return m_abbrechen; }

private:
    QStringList m_namen;
    QComboBox *m_drucker = nullptr;
    QComboBox *m_papier = nullptr;
    QRadioButton *m_hoch = nullptr;
    QRadioButton *m_quer = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_abbrechen = nullptr;
};

// The dialog on the printer, modal; true when confirmed with "OK".
bool DruckereinrichtungZeigen(QPrinter &drucker, QWidget *eltern);

} // namespace kalumo

#pragma once
// "Klassenlisten": the teacher's lists of pupils per class. A class is
// chosen, created or deleted at the top; its pupils stand in a table of
// name, time factor ("—", "1,25", "1,5", "2", "ohne Zeitlimit") and note;
// names are added one by one or imported from a text or CSV file. Every
// change is written at once (Klassenlistenspeicher). The check box makes
// the class the one whose names the name dialogs offer and whose factors
// stretch the time limit of a run.

#include "exercise/Klassenliste.h"
#include "platform/Dateidialoge.h"
#include "platform/Meldungen.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kalumo {

class TKlassenlistenForm : public QDialog
{
    Q_OBJECT
public:
    // gewaehlt: the class chosen for runs (empty: none); the dialog changes it.
    TKlassenlistenForm(Klassenlistenspeicher &speicher, QString &gewaehlt, Meldungen &meldungen,
                       Dateidialoge &dialoge, QWidget *parent = nullptr);

    // Shows the dialog modally; a test's driver (fahrer) drives it instead.
    static void Ausfuehren(QWidget *parent, Klassenlistenspeicher &speicher, QString &gewaehlt, Meldungen &meldungen,
                           Dateidialoge &dialoge, const std::function<void(TKlassenlistenForm &)> &fahrer = {});

    // The class shown (empty when there is none).
    const KlassenlisteTyp &Liste() const { return m_liste; }
    // Shows another class.
    void KlasseZeigen(const QString &klasse);

    // The handlers, for tests as for the buttons.
    void KlasseAnlegenClick();
    void KlasseLoeschenClick();
    void SchuelerHinzufuegenClick();
    void SchuelerEntfernenClick();
    void ImportierenClick();
    // The factor of a row, as the row's list sets it.
    void FaktorSetzen(int zeile, int faktor);

    QComboBox *KlassenWahl() const { return m_klassen; }
    QLineEdit *NeueKlasseFeld() const { return m_neueKlasse; }
    QPushButton *AnlegenKnopf() const { return m_anlegen; }
    QPushButton *LoeschenKnopf() const { return m_loeschen; }
    QCheckBox *VerwendenCheck() const { return m_verwenden; }
    QTableWidget *Tabelle() const { return m_tabelle; }
    QComboBox *FaktorWahl(int zeile) const;
    QLineEdit *NeuerNameFeld() const { return m_neuerName; }
    QPushButton *HinzufuegenKnopf() const { return m_hinzufuegen; }
    QPushButton *EntfernenKnopf() const { return m_entfernen; }
    QPushButton *ImportierenKnopf() const { return m_importieren; }
    QPushButton *SchliessenKnopf() const { return m_schliessen; }

private:
    void klassenFuellen(const QString &zeigen);
    void tabelleFuellen();
    void zelleGeaendert(int zeile, int spalte);
    void speichern();
    void knoepfeAnpassen();

    Klassenlistenspeicher &m_speicher;
    QString &m_gewaehlt;
    Meldungen &m_meldungen;
    Dateidialoge &m_dialoge;
    KlassenlisteTyp m_liste;
    bool m_fuellt = false;

    QComboBox *m_klassen = nullptr;
    QLineEdit *m_neueKlasse = nullptr;
    QPushButton *m_anlegen = nullptr;
    QPushButton *m_loeschen = nullptr;
    QCheckBox *m_verwenden = nullptr;
    QTableWidget *m_tabelle = nullptr;
    QLineEdit *m_neuerName = nullptr;
    QPushButton *m_hinzufuegen = nullptr;
    QPushButton *m_entfernen = nullptr;
    QPushButton *m_importieren = nullptr;
    QPushButton *m_schliessen = nullptr;
};

} // namespace kalumo

#pragma once
// The system printer through Qt PrintSupport: one QPrinter for the program's
// life, so that the page setup and the printer chosen in the print dialog
// hold for the next job. Every job goes through Qt's print dialog, which
// offers the system's printers and "In PDF-Datei drucken".

#include "platform/Drucker.h"

#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace kalumo {

// Qt's print dialog on drucker (German once the translations are loaded);
// true when the user chose to print.
bool DruckdialogZeigen(QPrinter &drucker, QWidget *eltern);

class QtDrucker : public Drucker
{
public:
    explicit QtDrucker(QWidget *eltern = nullptr);
    ~QtDrucker() override;

    bool Vorhanden() const override;
    QString Geraetename() const override;
    QString Anschluss() const override;
    bool Einrichten() override;
    bool Querformat() const override;
    Druckausgang Drucken(const Druckauftrag &auftrag, const Zeichnen &zeichnen, QString &fehler) override;
    Druckausgang SeitenDrucken(const Druckauftrag &auftrag, const Seiten &seiten, QString &fehler) override;

    // The print dialog of every job (DruckdialogZeigen; tests script it).
    using Druckdialog = std::function<bool(QPrinter &, QWidget *eltern)>;
    void DruckdialogSetzen(Druckdialog dialog) { m_dialog = std::move(dialog); }
    // The printer setup: the printer, paper and orientation
    // (DruckereinrichtungZeigen; tests script it).
    using Seitendialog = std::function<bool(QPrinter &, QWidget *eltern)>;
    void SeitendialogSetzen(Seitendialog dialog) { m_seitendialog = std::move(dialog); }
    QPrinter &Geraet() { return *m_drucker; }

private:
    // Presets the job, shows the print dialog; the orientation to restore.
    bool vorbereiten(const Druckauftrag &auftrag);
    void nachher();

    QWidget *m_eltern;
    std::unique_ptr<QPrinter> m_drucker;
    Druckdialog m_dialog;
    Seitendialog m_seitendialog;
    std::optional<int> m_eingerichtet;   // the set-up orientation while a job forces another
};

// The print dialog for one job named auftrag on a printer of its own; the
// chosen printer, or nullptr when the user cancelled. The windows that
// print rich text or tables without a Drucker take it as their target.
std::unique_ptr<QPagedPaintDevice> DruckzielWaehlen(QWidget *eltern, const QString &auftrag);

} // namespace kalumo

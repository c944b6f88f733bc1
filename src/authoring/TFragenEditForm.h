#pragma once
// "Einzelfragen bearbeiten": the question text of a single-question document,
// one question per line with its answer after "//", a counter beside it, the
// clipboard and file buttons, the navigation-button colours, the text
// colour, "Schriftart..." and "Ränder...". Closing without "OK" asks before
// discarding. A test installs a Fahrer instead of the modal loop.

#include "authoring/Fragenmodell.h"
#include "platform/Dateidialoge.h"
#include "platform/Farbwahl.h"
#include "platform/Meldungen.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kalumo {

class TFragenEditForm : public QDialog
{
    Q_OBJECT
public:
    TFragenEditForm(Meldungen &meldungen, Dateidialoge &dialoge, Farbwahl &farbwahl, QWidget *parent = nullptr);

    void DiensteSetzen(Meldungen &m, Dateidialoge &d, Farbwahl &f)
    {
        m_meldungen = &m;
        m_dialoge = &d;
        m_farbwahl = &f;
    }

    void Fuellen(const EinzelfragenWerte &werte);
    EinzelfragenWerte Werte() const;

    // Shows the editor; true when it was left with "OK".
    bool Bearbeiten();
    using Fahrer = std::function<void(TFragenEditForm &)>;
    void FahrerSetzen(Fahrer f) { m_fahrer = std::move(f); }

    // "Schriftart..." (the document font) and "Ränder..." (the margins the
    // editor writes on "OK"); each button is disabled while its hook is empty.
    std::function<void()> SchriftartWaehlen;
    std::function<bool(std::array<double, 4> &)> RaenderWaehlen;

    // The folder "Aus Datei einfügen..." starts in.
    QString Textordner;

    QPlainTextEdit *Memo() const { return m_memo; }
    QLabel *Zaehler() const { return m_zaehler; }
    QPushButton *Knopf(const QString &name) const;
    QPushButton *OkKnopf() const { return m_ok; }

    void AllesLoeschenClick();
    void ZwablEinfuegenClick();
    void ZwablKopierenClick();
    void DateiEinfuegenClick();
    void FarbeClick(Farbwert &farbe, QPushButton *knopf, const QString &titel);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void zaehlen();
    void knoepfeFaerben();
    void textErsetzen(const QString &text);

    Meldungen *m_meldungen;
    Dateidialoge *m_dialoge;
    Farbwahl *m_farbwahl;
    Fahrer m_fahrer;
    EinzelfragenWerte m_werte;
    QPlainTextEdit *m_memo = nullptr;
    QLabel *m_zaehler = nullptr;
    QPushButton *m_hintergrund = nullptr;
    QPushButton *m_symbole = nullptr;
    QPushButton *m_textfarbe = nullptr;
    QPushButton *m_schriftart = nullptr;
    QPushButton *m_raender = nullptr;
    QPushButton *m_ok = nullptr;
    bool m_ohneFrage = false; // closing after "OK" or from a test's Fahrer
};

} // namespace kalumo

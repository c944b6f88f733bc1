#pragma once
// The word-search editor "Wörter/Wortbestandteile/Wortgruppen finden": the
// text with the words to be found in "<<" ">>" and optional clickable
// wrong words in "[[" "]]", the buttons that set and remove both
// markings, the choice " Falsche Wörter / Textstellen ", the colours, the
// document font and the margins. Closing other than by "OK" asks before
// discarding.
//
// Where the choice is stored: in fragentext, the text the find-words page
// lays out. "alle übrigen Wörter" writes the edited text with every word
// outside the markings enclosed in "[[" "]]" (UebrigeWoerterMarkieren), so
// that the page and the exercise make every other word a wrong spot;
// "nur durch [[...]] markierte " leaves fragentext empty, and the page
// lays out the edited text lueckentext itself. A document with text and an
// empty fragentext therefore opens with "nur durch [[...]] markierte ".

#include "document/DokumentModell.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kalumo {

class Dateidialoge;
class Farbwahl;
class Meldungen;
class TRaenderForm;
class TSchriftartForm;

class TWoerterFindenEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TWoerterFindenEditForm(Meldungen &meldungen, QWidget *parent = nullptr);
    ~TWoerterFindenEditForm() override;

    void MeldungenSetzen(Meldungen &m) { m_meldungen = &m; }
    void DateidialogeSetzen(Dateidialoge *d) { m_dialoge = d; }
    void FarbwahlSetzen(Farbwahl *f) { m_farbwahl = f; }
    void SchriftartFormSetzen(TSchriftartForm *f);
    void RaenderFormSetzen(TRaenderForm *f);

    void Fuellen(const Dokument &dok, const QString &schriftart);
    Dokument Ergebnis();
    QString Schriftart() const { return m_schriftart; }
    // " Falsche Wörter / Textstellen ": true for "alle übrigen Wörter".
    bool AlleUebrigen() const;

    // The buttons: wahr = "<<" ">>", else "[[" "]]".
    void MarkierungSetzenClick(bool richtig);
    void MarkierteEntfernenClick(bool richtig);
    void AlleEntfernenClick(bool richtig);
    void AllesLoeschenClick();
    void AusZwischenablageClick();
    void InZwischenablageClick();
    void AusDateiClick();
    void SchriftartClick();
    void RaenderClick();

    QPlainTextEdit *Memo1() const { return m_memo; }
    QRadioButton *AlleUebrigenRadio() const { return m_alle; }
    QRadioButton *NurMarkierteRadio() const { return m_nurMarkierte; }
    QPushButton *TextColKnopf() const { return m_textCol; }
    QPushButton *MarkierungColKnopf() const { return m_markCol; }
    QPushButton *Knopf(const QString &objektname) const;

public slots:
    void reject() override;

private:
    Meldungen *m_meldungen;
    Dateidialoge *m_dialoge = nullptr;
    Farbwahl *m_farbwahl = nullptr;
    std::unique_ptr<Farbwahl> m_eigeneFarbwahl;
    TSchriftartForm *m_schriftForm = nullptr;
    TRaenderForm *m_raenderForm = nullptr;
    Dokument m_dok;
    QString m_schriftart;
    QPlainTextEdit *m_memo = nullptr;
    QRadioButton *m_alle = nullptr;
    QRadioButton *m_nurMarkierte = nullptr;
    QPushButton *m_textCol = nullptr;
    QPushButton *m_markCol = nullptr;
    QPushButton *m_schriftKnopf = nullptr;
    QPushButton *m_raenderKnopf = nullptr;
};

} // namespace kalumo

#pragma once
// The dialog "Stempelsymbole konfigurieren" ("Konfig." of the stamp menu):
// per stamp a font and one of the characters 1 … 255 that the font can
// draw, the character list shown in the row's font (a symbol font the
// system lacks with the symbols its characters stand for). "OK" takes the rows, "Abbrechen" nothing. A
// test installs a Fahrer instead of the modal loop.

#include "learnview/Werkzeuge.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QPushButton;

namespace kalumo {

class TStempelKonfigForm : public QDialog
{
    Q_OBJECT
public:
    explicit TStempelKonfigForm(QWidget *parent = nullptr);

    // Shows the rows of stempel; true after "OK", with stempel holding the rows.
    bool Ausfuehren(SymbolstempelTyp &stempel);

    // The rows as they stand.
    void Laden(const SymbolstempelTyp &stempel);
    SymbolstempelTyp Wahl() const;

    using Fahrer = std::function<void(TStempelKonfigForm &)>;
    void FahrerSetzen(Fahrer f) { m_fahrer = std::move(f); }

    // Row n (1 … 10).
    QComboBox *SchriftListe(int n) const { return m_schriften[size_t(n - 1)]; }
    QComboBox *ZeichenListe(int n) const { return m_zeichen[size_t(n - 1)]; }
    QPushButton *OkKnopf() const { return m_ok; }
    QPushButton *AbbrechenKnopf() const { return m_abbrechen; }

private:
    // the character list of a row: the characters the row's font draws, in it
    void zeichenlisteFuellen(int zeile);
    void zeichenEintrag(int zeile, int position, int code);
    // selects the character, listing it when the font cannot draw it
    void zeichenWaehlen(int zeile, int code);

    Fahrer m_fahrer;
    std::array<QComboBox *, kStempelAnzahl> m_schriften{};
    std::array<QComboBox *, kStempelAnzahl> m_zeichen{};
    QPushButton *m_ok = nullptr;
    QPushButton *m_abbrechen = nullptr;
};

} // namespace kalumo

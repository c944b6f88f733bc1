#pragma once
// Pupils in a browser as rows of the control display: binds the pupils'
// runs (Browserteilnahme) to the teacher's NetzLehrer. Every run reports
// as a participant computer's does, from its own engine and with the same
// functions (NetzTeilnahme.h): TN-INIT when it starts, TN-AKTION after
// every judging, TN-FERTIG and TN-BESTLIST at its end. NetzLehrer takes
// them as its own messages: "Browser" in the computer column, the device
// address in the cell's note, the same limits and the same network best
// list. A join is taken only when the teacher would take a participant
// computer's now (the control display's registration check box, the rows
// per exercise and per device, the class list's names). While a device is
// away its row says "getrennt". The refused frames are counted in the
// control display's status line beside the datagrams' reasons.
//
// The program (Netzsteuerung) and "kalumo-tool netz-lehrer --browser" use
// it alike; the sockets are Browserserver's.

#include "network/Browserteilnahme.h"
#include "network/NetzLehrer.h"

#include <QRandomGenerator>

#include <memory>
#include <vector>

namespace kalumo {

// The page's texts for joins the class list refuses.
namespace browsertext {
inline constexpr char NameNichtInListe[] = "Bitte den eigenen Namen so eingeben, wie er in der Klassenliste steht.";
inline constexpr char NameSchonVergeben[] = "Dieser Name ist schon vergeben. Bitte den eigenen Namen eingeben.";
} // namespace browsertext

// The refusal a page gets for the reason NetzLehrer::EigeneAnmeldungPruefen gave.
BrowserAbsage BrowserAbsageFuer(const char *grund);

class Browseranbindung
{
public:
    // kom: the limits (rows per exercise and per device); code: the join
    // code (empty: a new one). The exercise must be NetzLehrer's current one.
    Browseranbindung(NetzLehrer &lehrer, BrowserAufgabe aufgabe, Millisekundenquelle &uhr, const NetzKomTyp &kom,
                     QString code = {});
    ~Browseranbindung();
    Browseranbindung(const Browseranbindung &) = delete;
    Browseranbindung &operator=(const Browseranbindung &) = delete;

    Browserteilnahme &Teilnahme() { return m_teilnahme; }
    const Browserteilnahme &Teilnahme() const { return m_teilnahme; }
    // The control display's row of a pupil (index of Browserteilnahme::Zeilen()), -1 none.
    int Zeile(int schueler) const;

private:
    class Meldeweg;
    void begonnen(int schueler, Browserlauf &lauf);

    NetzLehrer &m_lehrer;
    Millisekundenquelle &m_uhr;
    QRandomGenerator m_zufall;
    // before the runs: they go first and never report to a gone way
    std::vector<std::unique_ptr<Meldeweg>> m_wege;   // per pupil
    Browserteilnahme m_teilnahme;
};

} // namespace kalumo

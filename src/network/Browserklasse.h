#pragma once
// A class of simulated browser pupils, for the load trial, the hostile
// tests and "kalumo-tool netz-browser": each pupil opens the page's
// WebSocket, joins with the code, reads its view and answers as the page
// does, by dropping a card on an open field ("ablegen"). It cannot know the
// solution, so it picks any card and any open field. It fetches its picture
// whenever the view's version changes, as the page does. Optionally every
// pupil drops its connection once after so many answers and comes back
// with its token ("wiederkehren"); the run must go on with its figures.
// Runs on the event loop of the thread that makes it.

#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWebSocket;

namespace kalumo {

struct BrowserklassenOptionen
{
    QUrl Adresse;               // ws://host:port/ws
    QString Code;
    int Schueler = 1;
    quint32 Saat = 1;
    int PauseMs = 150;          // between a view and the next answer
    int TrennenNach = -1;       // after so many answers every pupil drops its connection once …
    int WiederkehrMs = 2000;    // … and comes back within so long (at random)
    bool Bilder = true;         // fetch the picture whenever its version changes
    int AntwortFristMs = 5000;  // an answer with no view back by then is lost
    // Disturbers beside the pupils: connections that send only what the
    // teacher must refuse (broken JSON, unknown types, figures, actions
    // without a run or of other runs, wrong codes, names with markup,
    // binary frames, now and then a frame of 10 MB), one every
    // StoerPauseMs each, and come back when they are closed, until the
    // pupils are done.
    int Stoerer = 0;
    int StoerPauseMs = 20;
};

// What the class saw.
struct BrowserklassenStand
{
    int Beigetreten = 0;
    std::map<QString, int> Abgelehnt;   // by "grund"
    int Antworten = 0;                  // "ablegen" sent
    int Beantwortet = 0;                // … answered by a view
    int Verloren = 0;                   // … with no view back in time
    int Beendet = 0;                    // runs that showed their result
    int Getrennt = 0;                   // connections dropped on purpose
    int Wiedergekehrt = 0;              // welcomed back by token
    int Fortgesetzt = 0;                // … with the figures they had
    int Bilder = 0;
    int Bildfehler = 0;
    std::vector<double> RundlaufMs;     // answer sent → its view received
    int Stoerungen = 0;                 // frames the disturbers sent
};

// The value below which the share anteil (0 … 1) of werte lies; 0 for none.
double BrowserPerzentil(std::vector<double> werte, double anteil);

class Browserklasse
{
public:
    explicit Browserklasse(BrowserklassenOptionen optionen);
    ~Browserklasse();
    Browserklasse(const Browserklasse &) = delete;
    Browserklasse &operator=(const Browserklasse &) = delete;

    // Just before pupil schueler sends its answer nummer (1, 2, …).
    std::function<void(int schueler, int nummer)> BeimAntworten;

    void Starten();
    // Every pupil has seen its result or given up (refused, nothing to do).
    bool Fertig() const;
    const BrowserklassenStand &Stand() const { return m_stand; }

    // The name pupil i joins with.
    static QString Schuelername(int i);
    // Pupil i from a name of Schuelername; -1 for another name.
    static int SchuelerAusName(const QString &name);

private:
    struct Schueler;
    void verbinden(int i);
    void empfangen(int i, const QByteArray &text);
    void antworten(int i);
    void senden(Schueler &s, const QByteArray &text);
    void stoeren(int k);
    static QWebSocket *neuerSocket(Schueler &s);

    BrowserklassenOptionen m_o;
    std::vector<std::unique_ptr<Schueler>> m_schueler;
    std::vector<std::unique_ptr<Schueler>> m_stoerer;
    BrowserklassenStand m_stand;
    struct Zufall;
    std::unique_ptr<Zufall> m_zufall;
};

} // namespace kalumo

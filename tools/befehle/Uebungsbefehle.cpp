// Exercises: exercise (a run without windows, driven by an action file) and
// normtext.

#include "Befehle.h"
#include "BewertungJson.h"
#include "Json.h"
#include "Uebungslauf.h"
#include "document/DokumentDateien.h"
#include "exercise/Normtext.h"
#include "exercise/Uebung.h"
#include "exercise/Uebungsaktionen.h"
#include "peripheral/Rtf.h"
#include "platform/Rechner.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QSaveFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <cstdio>
#include <optional>

using namespace kalumo;

namespace {

// A Namensabfrage that answers every call with the name given at construction, so --name replaces
// the question for a name.
class FesterName : public Namensabfrage
{
public:
    explicit FesterName(QString name) : m_name(std::move(name)) {}
    QString NameErfragen() override { return m_name; }

private:
    QString m_name;
};

// exercise: reads the document, runs the exercise without windows, applies the actions and prints
// JSON. It returns 1 when the document or the start is refused or the protocol cannot be written,
// and a usage error for bad arguments or actions.
int exercise(const QStringList &a)
{
    if (a.isEmpty())
        return Gebrauch();
    const QString pfad = a[0];
    std::optional<UebEinstTyp> einstellungen;
    std::optional<quint32> saat;   // none: the run's own random start, as in the program
    QDateTime start;
    std::optional<QString> name;
    QString aktionsdatei;
    NotenskalaTyp skala;
    QString bestenliste, protokolldatei;
    bool schrittweise = false;   // --interactive: one action a line, the output after each
    for (qsizetype i = 1; i < a.size(); ++i) {
        // nullopt means a malformed grading option, true means the argument at i was a grading
        // option and is handled, and false means it is some other option.
        const std::optional<bool> skalaOption = BewertungsOption(a, i, skala);
        if (!skalaOption)
            return Gebrauch();
        if (*skalaOption)
            continue;
        const QString &o = a[i];
        if (o == QLatin1String("--interactive")) {
            schrittweise = true;
            continue;
        }
        // Every option except --interactive takes a value.
        if (i + 1 >= a.size())
            return Gebrauch();
        const QString wert = a[++i];
        if (o == QLatin1String("--settings")) {
            // A settings list that UebEinstListe rejects is a usage error.
            einstellungen = UebEinstListe(wert);
            if (!einstellungen)
                return Gebrauch();
        } else if (o == QLatin1String("--seed")) {
            bool ok = false;
            saat = wert.toUInt(&ok);
            if (!ok)
                return Gebrauch();
        } else if (o == QLatin1String("--start")) {
            // --start must match exactly "yyyy-MM-dd HH:mm:ss"; that time is what u.Jetzt returns
            // below.
            start = QDateTime::fromString(wert, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!start.isValid())
                return Gebrauch();
        } else if (o == QLatin1String("--name")) {
            name = wert;
        } else if (o == QLatin1String("--actions")) {
            aktionsdatei = wert;
        } else if (o == QLatin1String("--bestlist")) {
            bestenliste = wert;
        } else if (o == QLatin1String("--protocol")) {
            protokolldatei = wert;
        } else {
            return Gebrauch();
        }
    }

    // the actions first: a broken file is wrong usage, whatever the document
    QJsonArray aktionen;
    if (!aktionsdatei.isEmpty()) {
        QString fehler;
        const std::optional<QJsonArray> gelesen = AktionsdateiLesen(aktionsdatei, fehler);
        // The message from AktionsdateiLesen becomes the usage error.
        if (!gelesen)
            return Aufruffehler(fehler);
        aktionen = *gelesen;
    }

    Werkzeugmeldungen meldungen;
    UebDialogeTyp dialoge;
    Uebungsdienste dienste(meldungen, dialoge);
    Dokument dok;
    // A refused document prints {"refused": ...} with every message shown so far, joined by
    // spaces, and exits 1.
    if (!DokumentLesen(dok, dienste, pfad, true)) {
        Ausgeben(Json::Objekt().Feld("refused", meldungen.Gezeigt.join(QLatin1Char(' '))).Text());
        return 1;
    }
    Lernansicht ansicht(dok, dienste.Schriftart());
    ansicht.Haken = &StandardTextLayouts();
    ansicht.NummerierungsModus = numGeordnet;
    Handuhr uhr;
    Uebung u(dok, ansicht, meldungen, uhr, dialoge);
    // Without --seed the exercise keeps its own random start.
    if (saat)
        u.ZufallSetzen(*saat);
    u.EinstellungenVorgeben(einstellungen);
    u.Skala = skala;
    // Jetzt is replaced only for a valid --start; the lambda returns the same fixed time on every
    // call.
    if (start.isValid())
        u.Jetzt = [start] { return start; };
    FesterName festerName(name.value_or(QString()));
    // Without --name the exercise keeps its default name query.
    if (name)
        u.Dienste.Name = &festerName;
    Laufende ende;
    bool gespeichert = true;
    // Once ende.Bild holds a picture, later results are ignored, so the protocol and the best-list
    // entry are written at most once after it is set.
    u.Dienste.BeimErgebnis = [&](const Uebung &lauf) {
        if (ende.Bild)
            return;
        ende.Festhalten(lauf, dok);
        // as the automatic saving and the automatic best-list entry would
        if (!protokolldatei.isEmpty()) {
            QSaveFile datei(protokolldatei);
            // A failed protocol write is reported and makes the exit code 1, but the run goes on.
            if (!datei.open(QIODevice::WriteOnly) || datei.write(ProtokollAlsRtf(lauf.ProtokollText())) < 0
                || !datei.commit()) {
                meldungen.Fehler(MeldungNichtSchreibbar(protokolldatei));
                gespeichert = false;
            }
        }
        if (!bestenliste.isEmpty())
            BestenlisteNachUebung(lauf.BestenlisteLauf(), true, bestenliste, Rechnername(), meldungen);
    };

    // Only the messages shown from the start onwards go into "refused", so earlier messages from
    // reading the document are not repeated.
    const int vorher = int(meldungen.Gezeigt.size());
    if (!u.StarteUebung(false, wiedKomplett, uebIndividual)) {
        Ausgeben(Json::Objekt().Feld("refused", meldungen.Gezeigt.mid(vorher).join(QLatin1Char(' '))).Text());
        return 1;
    }
    // the start picture is taken right after the start sequence, unless
    // that already ended the run
    Json anfang = ende.Bild ? *ende.Bild : UebungsbildJson(u, dok);

    QString fehler;
    if (schrittweise) {
        // the output (on one line) after the start and after every action
        // read from a line of the standard input; the clock goes on from
        // one action to the next
        QFile ein;
        // If standard input cannot be opened, the command exits 1.
        if (!ein.open(stdin, QIODevice::ReadOnly))
            return 1;
        Json alle = Json::Liste();
        // The next tick starts 100 ms after the current clock value; the same variable is passed
        // to every AktionenAusfuehren call, so the timing carries over from line to line.
        qint64 naechsterTick = uhr.Millisekunden() + 100;
        auto zeile = [&] {
            // (on a copy: the output of a running run must not stand for its end)
            Laufende bisher = ende;
            const QByteArray text = bisher.Ausgabe(anfang, alle, u, dok).Text();
            // The output is serialised again in compact form so that each state is exactly one
            // line.
            Ausgeben(QJsonDocument::fromJson(text).toJson(QJsonDocument::Compact) + '\n');
        };
        zeile();
        while (!ein.atEnd()) {
            // Each line is read up to 1 << 20 bytes (1 MiB), and blank lines are skipped.
            const QByteArray z = ein.readLine(1 << 20).trimmed();
            if (z.isEmpty())
                continue;
            const QJsonDocument d = QJsonDocument::fromJson(z);
            const std::optional<Json> liste = AktionenAusfuehren(u, uhr, QJsonArray{d.object()}, fehler, {},
                                                                 &naechsterTick);
            // A line that is not a JSON object, or whose action fails, ends the run as a usage
            // error and prints no line for that action.
            if (!d.isObject() || !liste)
                return Aufruffehler(fehler.isEmpty() ? QStringLiteral("Jede Zeile ist eine Aktion als JSON-Objekt.")
                                                     : fehler);
            // The results of all actions so far pile up in alle, so each output line carries the
            // whole history.
            alle.Elemente(*liste);
            zeile();
        }
        // In interactive mode the exit code shows only whether the protocol was written.
        return gespeichert ? 0 : 1;
    }
    // Without --interactive, all actions run in one call and the output is printed once at the
    // end.
    const std::optional<Json> liste = AktionenAusfuehren(u, uhr, aktionen, fehler);
    if (!liste)
        return Aufruffehler(fehler);
    Ausgeben(ende.Ausgabe(anfang, *liste, u, dok).Text());
    return gespeichert ? 0 : 1;
}

// normtext: takes no arguments, reads all of standard input as Windows-1252, normalises it with
// normText and writes it back as Windows-1252.
int normtext(const QStringList &a)
{
    if (!a.isEmpty())
        return Gebrauch();
    QFile ein;
    if (!ein.open(stdin, QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = ein.readAll();
    Ausgeben(NachWindows1252(normText(AusWindows1252(bytes))));
    return 0;
}

// Registers "exercise"; the usage text lists every option, including the grading options handled
// by BewertungsOption.
const KalumoBefehl befehlExercise("exercise",
                                  "exercise DOKUMENT [--settings S1,...,S10] [--seed N] [--start \"JJJJ-MM-TT hh:mm:ss\"]"
                                  " [--name NAME] [--actions DATEI|-] [--scale S] [--note q1,…,q5] [--punkte q1,…,q15]"
                                  " [--bestlist DATEI.hsc] [--protocol DATEI.rtf] [--interactive]",
                                  exercise);
const KalumoBefehl befehlNormtext("normtext", "normtext  (Text auf der Standardeingabe)", normtext);

} // namespace

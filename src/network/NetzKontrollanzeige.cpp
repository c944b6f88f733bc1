/*
 * Holds the texts of the control display and `NetzKontrollModell`, a window-free table of one row
 * per participant run. `Einrichten` fixes the number of columns and empties the table.
 * `TeilnehmerHinzufuegen` appends rows, and the other setters change a row by its index.
 * `m_zeilen` (the cells) and `m_zusatz` (the run's own status, the lost connection, the computer
 * note) are kept parallel: both grow together and are cleared together. Every write of the status
 * cell goes through `statusSetzen`, so the "getrennt" override and the run's stored status stay
 * consistent.
 */
#include "network/NetzKontrollanzeige.h"

#include "network/NetzNachrichten.h"

#include <algorithm>

namespace kalumo {

QString KontrollTeilnehmerSeiteText()
{
    return QStringLiteral("Teilnehmer- Protokoll");
}

QString KontrollInformationSeiteText()
{
    return QStringLiteral("Übungs- Information");
}

QString KontrollAnmeldungText()
{
    return QStringLiteral("Anmeldung weiterer Teilnehmer zulassen");
}

QString KontrollHinweisText()
{
    return QStringLiteral("Solange weitere Teilnehmer zugelassen sind, können sich Übungsteilnehmer an ihren "
                          "Rechnern mit \"Übung / An Netzwerk-Übung teilnehmen...\" anmelden.");
}

QString KontrollKommentarTitel()
{
    return QStringLiteral("Kommentar zur Übungsinformation hinzufügen");
}


QString KontrollGetrenntText()
{
    return QStringLiteral("getrennt");
}

QString KontrollanzeigeTitel(bool aktiv)
{
    return QStringLiteral("Netzwerk-Übung - Kontrollanzeige")
           + (aktiv ? QStringLiteral(" - Status: aktiv") : QStringLiteral(" - Status: beendet"));
}

void NetzKontrollModell::Einrichten(int abfragespalten, bool zeitlimit, const QString &skalaWort)
{
    // A negative count becomes 0, so Spaltenzahl never drops below the 13 fixed columns.
    m_abfragespalten = std::max(0, abfragespalten);
    m_zeitlimit = zeitlimit;
    m_skalaWort = skalaWort;
    // Both vectors are cleared together so that their indices stay parallel.
    m_zeilen.clear();
    m_zusatz.clear();
}

QStringList NetzKontrollModell::Kopfzeile() const
{
    // The time column's header depends on the time limit, and the scale word heads the spNote
    // column.
    QStringList k = {QStringLiteral("Nr."),    QStringLiteral("Rechner"), QStringLiteral("Teilnehmer"),
                     QStringLiteral("Status"), QStringLiteral("Beginn"),
                     m_zeitlimit ? QStringLiteral("Restzeit") : QStringLiteral("Zeit"),
                     QStringLiteral("Anz."),   QStringLiteral("Richtig"), QStringLiteral("Falsch"),
                     QStringLiteral("Quote"),  QStringLiteral("Offen"),   QStringLiteral("Leistung"),
                     m_skalaWort};
    // The query headers count from 1: with three queries they are "1", "2", "3", after the scale
    // word.
    for (int i = 1; i <= m_abfragespalten; ++i)
        k << QString::number(i);
    return k;
}

std::vector<int> NetzKontrollModell::Spaltenbreiten() const
{
    // The default of 40 is what spZeit through spOffen and spQuote keep.
    std::vector<int> b(size_t(Spaltenzahl()), 40);
    b[spNr] = 30;
    b[spRechner] = 60;
    b[spTeilnehmer] = 60;
    b[spStatus] = 45;
    b[spBeginn] = 50;
    b[spLeistung] = 50;
    b[spNote] = 30;
    // The query columns start at kNetzFesteSpalten (13).
    for (int i = kNetzFesteSpalten; i < Spaltenzahl(); ++i)
        b[size_t(i)] = 25;
    return b;
}

std::vector<bool> NetzKontrollModell::Rechtsbuendig() const
{
    std::vector<bool> r(size_t(Spaltenzahl()), true);
    r[spRechner] = false;
    r[spTeilnehmer] = false;
    return r;
}

std::vector<QStringList> NetzKontrollModell::AnzeigeZeilen() const
{
    // One row with an empty cell per column, so the grid always has a body to draw.
    if (m_zeilen.empty()) {
        QStringList leer;
        for (int i = 0; i < Spaltenzahl(); ++i)
            leer << QString();
        return {leer};
    }
    return m_zeilen;
}

QString NetzKontrollModell::Zelle(int zeile, int spalte) const
{
    // An index out of range gives an empty text rather than an access outside the vectors.
    if (zeile < 0 || zeile >= Zeilenzahl() || spalte < 0 || spalte >= Spaltenzahl())
        return {};
    return m_zeilen[size_t(zeile)][spalte];
}

int NetzKontrollModell::TeilnehmerHinzufuegen(const QString &rechner, const QString &name, const QString &beginn)
{
    QStringList z;
    for (int i = 0; i < Spaltenzahl(); ++i)
        z << QString();
    // The number is the 1-based count at the time of adding; since rows are only appended, it
    // equals the index plus one.
    z[spNr] = QString::number(m_zeilen.size() + 1);
    z[spRechner] = rechner;
    z[spTeilnehmer] = name;
    z[spBeginn] = beginn;
    m_zeilen.push_back(z);
    // The extra entry has to exist before statusSetzen, which indexes m_zusatz without a check.
    m_zusatz.emplace_back();
    statusSetzen(int(m_zeilen.size()) - 1, EndeGrundStatus(endeLaeuft));
    return int(m_zeilen.size()) - 1;
}

void NetzKontrollModell::AktionEintragen(int zeile, const TnAktionTyp &m, int loesungsnummer)
{
    if (zeile < 0 || zeile >= Zeilenzahl())
        return;
    // Every action sets the status from its EndeGrund, so an end reported in an action already
    // shows.
    statusSetzen(zeile, EndeGrundStatus(m.EndeGrund));
    QStringList &z = m_zeilen[size_t(zeile)];
    z[spBeginn] = m.StartZeit;
    z[spZeit] = m.Uhr;
    z[spAnz] = QString::number(m.AnzAbfragen);
    z[spRichtig] = m.RichtigText;
    z[spFalsch] = m.FalschText;
    z[spQuote] = m.QuoteText + QStringLiteral(" %");
    z[spOffen] = QString::number(m.OffenePositionen);
    z[spLeistung] = m.LeistungText + QStringLiteral(" %");
    z[spNote] = QString::number(m.Note);
    // A query cell changes only for a message with an object (Objekt >= 0) and a solution number
    // from 1 to m_abfragespalten; number 2, for example, writes column 14. The cell is replaced,
    // so each message carries the full count.
    if (m.Objekt >= 0 && loesungsnummer > 0 && loesungsnummer <= m_abfragespalten)
        z[kNetzFesteSpalten + loesungsnummer - 1] = AbfrageZelle(m.Fehlversuche, m.Abgedeckt);
}

void NetzKontrollModell::FertigEintragen(int zeile, int endeGrund, const QString &uhr)
{
    if (zeile < 0 || zeile >= Zeilenzahl())
        return;
    statusSetzen(zeile, EndeGrundStatus(endeGrund));
    m_zeilen[size_t(zeile)][spZeit] = uhr;
}

void NetzKontrollModell::statusSetzen(int zeile, const QString &status)
{
    // Private; callers check zeile first, because neither vector is bounds-checked here.
    Zeilenzusatz &z = m_zusatz[size_t(zeile)];
    z.Status = status;
    // a run that has ended keeps its end: the page closes its connection
    // after the result, the row still says how the run ended
    const bool laeuft = status.isEmpty() || status == EndeGrundStatus(endeLaeuft);
    // A disconnected running row shows "getrennt", and a disconnected ended row shows its end.
    // z.Status keeps the run's own status, so clearing Getrennt brings it back.
    m_zeilen[size_t(zeile)][spStatus] = z.Getrennt && laeuft ? KontrollGetrenntText() : status;
}

void NetzKontrollModell::GetrenntSetzen(int zeile, bool getrennt)
{
    if (zeile < 0 || zeile >= Zeilenzahl())
        return;
    m_zusatz[size_t(zeile)].Getrennt = getrennt;
    // The cell is recomputed from the stored status with the new flag.
    statusSetzen(zeile, m_zusatz[size_t(zeile)].Status);
}

bool NetzKontrollModell::Getrennt(int zeile) const
{
    return zeile >= 0 && zeile < Zeilenzahl() && m_zusatz[size_t(zeile)].Getrennt;
}

void NetzKontrollModell::RechnerHinweisSetzen(int zeile, const QString &hinweis)
{
    if (zeile >= 0 && zeile < Zeilenzahl())
        m_zusatz[size_t(zeile)].Hinweis = hinweis;
}

QString NetzKontrollModell::RechnerHinweis(int zeile) const
{
    return zeile >= 0 && zeile < Zeilenzahl() ? m_zusatz[size_t(zeile)].Hinweis : QString();
}

QString NetzKontrollModell::AbfrageZelle(int fehlversuche, int abgedeckt)
{
    // fehlversuche is clamped to 0 … kNetzFehlversucheHoechstwert. Two failures with abgedeckt 0
    // give "ff ok"; none give " ok", which is trimmed to "ok".
    QString t(std::clamp(fehlversuche, 0, kNetzFehlversucheHoechstwert), QLatin1Char('f'));
    if (abgedeckt == 0 || abgedeckt == -2)
        t += QStringLiteral(" ok");
    return t.trimmed();
}

QString NetzKontrollModell::Text() const
{
    // This uses AnzeigeZeilen, so an empty table still gives the header plus one line of tabs.
    QString t = Kopfzeile().join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    for (const QStringList &z : AnzeigeZeilen())
        t += z.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    return t;
}

} // namespace kalumo

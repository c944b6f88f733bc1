/*
 * Collects what an ended exercise run or series leaves behind: the kept protocol, the file its
 * automatic saving wrote, and the run's best-list state. Verarbeiten must come first at a run's
 * end, because it stores the run and the list path that a later Eintragen uses. A series end goes
 * through SerienprotokollAbschliessen instead, which saves the same way.
 */
#include "app/Uebungsende.h"

#include "exercise/Uebung.h"
#include "platform/Rechner.h"

#include <QFileInfo>

namespace kalumo {

Uebungsende::Uebungsende() : Rechner([] { return Rechnername(); }) {}

void Uebungsende::Verarbeiten(Uebung &uebung, const EinstellungenTyp &einst, qint64 dauerMs, Meldungen &meldungen)
{
    UebDataTyp &d = uebung.Daten();
    const QString dokument = uebung.Dok().Kopf.Dateiname;
    // Reset first, so no text, flag or comment of the previous protocol survives.
    m_protokoll = {};
    m_protokoll.Text = d.ProtokollKopf + d.ProtokollAblauf;
    m_protokoll.Serie = d.UebArt == uebSerie;
    m_protokoll.DokumentDatei = QFileInfo(dokument).fileName();
    if (NeuesProtokoll)
        NeuesProtokoll();
    autoSpeichern(einst, meldungen);

    // what the best list takes of the run, as "kalumo-tool exercise" takes it
    // (the name marked with the pupil's extra time), with the session's duration
    m_lauf = uebung.BestenlisteLauf();
    // A negative duration is stored as 0.
    m_lauf.DauerMs = std::max<qint64>(0, dauerMs);
    m_bestenlistePfad = BestenlistePfadIndividual(einst.Ordner.Bestenlisten, dokument);
    m_bestenliste = BestenlisteNachUebung(m_lauf, einst.ErgebBestListEintragen, m_bestenlistePfad, Rechner(),
                                          meldungen, BestenlistePause);
    // Copies the outcome into the exercise data, so they agree with Bestenliste().
    d.InBestenliste = m_bestenliste.Eingetragen;
}

void Uebungsende::SerienprotokollUebernehmen(const QString &gesamtprotokoll)
{
    // A series protocol that already begins with this total is kept as it is, so text appended
    // after the total stays.
    if (m_protokoll.Serie && m_protokoll.Text.startsWith(gesamtprotokoll))
        return;
    m_protokoll = {};
    m_protokoll.Text = gesamtprotokoll;
    m_protokoll.Serie = true;
    if (NeuesProtokoll)
        NeuesProtokoll();
}

void Uebungsende::SerienprotokollAbschliessen(const QString &gesamtprotokoll, const EinstellungenTyp &einst,
                                              Meldungen &meldungen)
{
    SerienprotokollUebernehmen(gesamtprotokoll);
    autoSpeichern(einst, meldungen);
}

void Uebungsende::autoSpeichern(const EinstellungenTyp &einst, Meldungen &meldungen)
{
    // Cleared first, so a switched-off or failed saving reports no file.
    m_gespeichert.clear();
    if (einst.AutoProtSpeichern && m_protokoll.Vorhanden()) {
        if (const std::optional<QString> pfad =
                ProtokollAutoSpeichern(m_protokoll.Text, einst.Ordner.Protokolle, Rechner(), Jetzt(), meldungen))
            m_gespeichert = *pfad;
    }
}

bool Uebungsende::Eintragen(Uebung &uebung, Meldungen &meldungen)
{
    // Nothing happens when the run is already entered or no entry was offered. A failed entry
    // below leaves both flags unchanged, so the offer can be tried again.
    if (m_bestenliste.Eingetragen || !m_bestenliste.Anbieten)
        return false;
    if (!InBestenlisteEintragen(m_lauf, m_bestenlistePfad, Rechner(), meldungen, BestenlistePause))
        return false;
    m_bestenliste.Eingetragen = true;
    m_bestenliste.Anbieten = false;
    uebung.Daten().InBestenliste = true;
    return true;
}

} // namespace kalumo

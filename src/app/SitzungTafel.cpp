// The blackboard in the session: the services the sheets need, the white
// sheet of a press on the start page, the blackboard font and the chronicle
// question at the end of the program.

#include "app/Tafelanbindung.h"

#include "document/DokumentDateien.h"
#include "platform/Dateidialoge.h"
#include "platform/Meldungen.h"

#include <QFileInfo>

namespace kalumo {

Tafel &Sitzung::Tafelanschrieb()
{
    if (!m_tafel) {
        m_tafelDienste = std::make_unique<Tafelanbindung>(*this);
        m_tafel = std::make_unique<Tafel>(m_dok, m_ansicht, m_interaktion, *m_tafelDienste);
    }
    m_tafel->Chroniken().OrdnerSetzen(m_einst.Ordner.Chronik);
    return *m_tafel;
}

bool Sitzung::StartseiteSichtbar() const
{
    return Modus() == modusLernansicht && !m_dokumentOffen && !m_startHinweisVerborgen;
}

bool Sitzung::StartseitenDruck()
{
    if (!StartseiteSichtbar())
        return false;
    return Tafelanschrieb().LeeresBlatt(kBlattWeiss);
}

void Sitzung::TafelschriftAnwenden()
{
    m_interaktion.Tafelschriftart = m_einst.TafelanschriebSchriftart;
    for (int i = 0; i < kTafelSchriftgroessen && i < kGroessen; ++i)
        m_interaktion.Tafelschriftgroessen[size_t(i)] = m_einst.TafelanschriebSchriftgroesse[size_t(i)];
}

bool Sitzung::ChronikFragen()
{
    if (!m_tafel || m_tafel->Chroniken().Anzahl() <= 0)
        return true;
    Chronik &c = m_tafel->Chroniken();
    switch (m_meldungen->Frage(ChronikLoeschenFrage(c.Anzahl(), c.Ordner()), FrageKnoepfe::JaNeinAbbrechen)) {
    case Antwort::Ja:
        c.DateienLoeschen();
        return true;
    case Antwort::Nein:
        return true;
    default:
        return false;
    }
}

// ---- Tafelanbindung ----

bool Sitzung::Tafelanbindung::AenderungenSpeichernFragen()
{
    // a sheet replaces the document: a running exercise is asked first
    return m_s.UebungAbbrechenErlaubt() && m_s.AenderungenSpeichernFragen();
}

void Sitzung::Tafelanbindung::FuerBlattLeeren()
{
    if (m_s.m_lauf)
        m_s.LernansichtAktivieren();
    m_s.m_dok.ObjekteditorOffen = false;
    ObjekteLeeren(m_s.m_dok);
    NeuesDokument(m_s.m_dok);
    m_s.m_dok.Bibliotheksindex = -1;
    // a sheet is another document: nothing of the one before is undone on it
    m_s.m_bearbeitung.DokumentGelesen();
    // the sheet is shown instead of the start page
    m_s.m_dokumentOffen = true;
    m_s.m_startHinweisVerborgen = true;
    m_s.m_ansicht.NeuesDokumentAnzeigen();
    if (m_s.m_anzeige)
        m_s.m_anzeige->DokumentGelesen(true);
    m_s.ModusMelden();
}

bool Sitzung::Tafelanbindung::AlsDokumentSchreiben(const QString &pfad)
{
    const bool ok = DokumentSchreiben(m_s.m_dok, m_s, pfad, true);
    m_s.BibliothekEinlesen();
    m_s.TitelAnzeigen();
    return ok;
}

QString Sitzung::Tafelanbindung::SpeichernDialog()
{
    const QString datei = m_s.m_dok.Kopf.Dateiname;
    const QString ordner = datei.isEmpty() ? m_s.BibliothekOrdner() : QFileInfo(datei).absolutePath();
    return m_s.SpeichernDialog(ordner, QString());
}

QString Sitzung::Tafelanbindung::BilddateiDialog()
{
    if (!m_s.m_dialoge)
        return {};
    return m_s.m_dialoge->Oeffnen(QStringLiteral("Bilddatei öffnen"), m_s.BibliothekOrdner(),
                                  QStringLiteral("PNG (*.png);;JPEG (*.jpg);;Bitmap (*.bmp);;Alle Dateien (*)"));
}

} // namespace kalumo

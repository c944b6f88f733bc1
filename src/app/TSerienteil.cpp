/*
 * Connects the session's exercise series to the main window. The menu commands either open a modal
 * dialog or call the series functions directly, and the series calls back through the
 * Serienfenster overrides to show status, the end result and the cleanup between partial
 * exercises. The object is registered as the series' window from construction to destruction.
 * After each command the callback from NachBefehlSetzen, when set, lets the window refresh, and
 * the open dialogs are reachable through m_erstellen and m_fertig only while their exec() runs.
 */
#include "app/TSerienteil.h"

#include "app/Sitzung.h"
#include "exercise/Notenskalabild.h"
#include "exercise/TNotenskalaForm.h"
#include "series/Seriendateien.h"
#include "series/TUebserieFertigForm.h"
#include "series/TUebserieStatusPan.h"
#include "series/TUebungsserieForm.h"

#include <QPalette>
#include <QWidget>

namespace kalumo {

TSerienteil::TSerienteil(Sitzung &sitzung, QWidget *fenster)
    : QObject(fenster)
    , m_s(sitzung)
    , m_fenster(fenster)
{
    // From here on the series calls back into this object; the destructor clears the registration
    // again.
    m_s.Serien().FensterSetzen(this);
}

TSerienteil::~TSerienteil()
{
    // Unregisters so that the series no longer calls into a destroyed object.
    m_s.Serien().FensterSetzen(nullptr);
}

void TSerienteil::Ausfuehren()
{
    m_s.Serien().Ausfuehren();
    // Ausfuehren and Entpacken have no dialog of their own, so the window is refreshed right after
    // the series call.
    if (m_nachBefehl)
        m_nachBefehl();
}

void TSerienteil::Erstellen()
{
    // Empty package and folder: the dialog starts without a package.
    erstellenZeigen(QString(), QString());
}

void TSerienteil::Oeffnen()
{
    const std::optional<GeoeffnetesPaket> paket =
        BefehlSerieOeffnen(m_s.Serien(), m_s.Einstellungen().Ordner.Kausp, m_s.Dok().Bibliotheksordner);
    // Nothing happens when the open command yields no package, for instance when its file dialog
    // was cancelled.
    if (paket)
        erstellenZeigen(paket->Paket, paket->Ordner);
}

void TSerienteil::Entpacken()
{
    BefehlSerieEntpacken(m_s.Serien(), m_s.Dok().Bibliotheksordner);
    if (m_nachBefehl)
        m_nachBefehl();
}

void TSerienteil::erstellenZeigen(const QString &paket, const QString &ordner)
{
    // The dialog lives on the stack, so everything that refers to it (the scale callback,
    // m_erstellen) is only valid until this method returns.
    TUebungsserieForm form(m_s.Serien().Serie(), m_s.Serien(), m_fenster);
    // folder, defaults, mode, title and information as they were left
    if (m_felder)
        form.FelderSetzen(*m_felder);
    // Set after FelderSetzen, so the package passed in wins over the remembered fields.
    form.PaketSetzen(paket, ordner);
    form.NotenskalaDialogSetzen([this, &form] {
        NotenskalaZustand zustand;
        zustand.Laeuft = m_s.Modus() != modusLernansicht;
        zustand.Gesperrt = !m_s.Einstellungen().Aenderbar.Notenskala;
        TNotenskalaForm::Ausfuehren(&form, m_s.Einstellungen().Notenskala, zustand, m_s.Meldung());
    });
    m_erstellen = &form;
    const bool starten = form.exec() == QDialog::Accepted;
    m_erstellen = nullptr;
    // The fields are kept after "Abbrechen" as well; only the package path is dropped, so the next
    // opening starts without a package unless one is passed in.
    m_felder = form.Felder();
    m_felder->Paketpfad.clear();
    // The series only starts when the dialog was accepted, in the mode chosen in it.
    if (starten)
        m_s.Serien().AusListeStarten(form.Uebungsmodus());
    if (m_nachBefehl)
        m_nachBefehl();
}

void TSerienteil::SerieBeendetZeigen(const UebungsserieDataTyp &serie, const SerienBewertung &bewertung)
{
    TUebserieFertigForm form(m_fenster);
    const NotenskalaTyp skala = m_s.Einstellungen().Notenskala;
    const QColor hintergrund = form.palette().color(QPalette::Window);
    // Scale and background are captured by value, so the pictures the dialog asks for later do not
    // depend on later changes to the settings.
    form.SkalabildSetzen([skala, hintergrund](double leistung, QSize groesse) {
        return NotenskalaBild(skala, leistung, groesse, hintergrund);
    });
    if (m_protokollfenster)
        form.ProtokollfensterSetzen(m_protokollfenster);
    form.Anzeigen(serie, bewertung);
    // Visible to tests only while exec() runs; reset to nullptr right after it.
    m_fertig = &form;
    form.exec();
    m_fertig = nullptr;
}

void TSerienteil::SerieStatusZeigen(int position, int anzahl)
{
    // Calls without a status panel or exercise panel are simply ignored.
    if (m_statusPan)
        m_statusPan->Anzeigen(position, anzahl);
    // the next partial exercise shows its panel again
    if (position > 0 && m_uebungsPanel && m_s.Modus() == modusUebung)
        m_uebungsPanel->show();
}

void TSerienteil::StatusPanelsVerbergen()
{
    if (m_statusPan)
        m_statusPan->hide();
}

void TSerienteil::TeiluebungAufraeumen(int dokTyp)
{
    // questions stand on the panel: it goes, so that the answers in the
    // learning view show while the end of the partial exercise is reported
    if (m_uebungsPanel && (dokTyp == dokEinzelfragen || dokTyp == dokMultipleChoice))
        m_uebungsPanel->hide();
}

} // namespace kalumo

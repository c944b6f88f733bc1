// The main window's part of the network exercise: the teacher menu
// ("Lehrer&steuerung"), joining (F8 and the button "Netz-Übung
// teilnehmen"), the network best lists and "Netzwerk-&Kommunikation...".
// The logic is the session's (Netzsteuerung); this file adds the dialogs
// and the control display.

#include "app/TForm1.h"

#include "app/Netzsteuerung.h"

#include "exercise/Bestenliste.h"
#include "exercise/TBestListForm.h"
#include "exercise/TUebEinstDialoge.h"
#include "network/TBrowserzugangForm.h"
#include "network/TKommVerzForm.h"
#include "network/TMasterProtForm.h"
#include "network/TNetzUebungTnStartForm.h"

#include <QAction>
#include <QToolButton>

namespace kalumo {

void TForm1::netzVerbinden()
{
    // Looks each menu action up by its Latin-1 name and binds triggered to the given slot; the
    // teacher's and the participant's best-list entries share one slot.
    auto verbinden = [&](const char *name, auto methode) {
        connect(Aktion(QString::fromLatin1(name)), &QAction::triggered, this, methode);
    };
    verbinden("NetzUebungInitiieren1", &TForm1::NetzUebungInitiieren1Click);
    verbinden("NetzUebungBeenden1", &TForm1::NetzUebungBeenden1Click);
    verbinden("Kontrollanzeige1", &TForm1::Kontrollanzeige1Click);
    verbinden("LehrerBestenlisteNetz1", &TForm1::BestenlisteNetz1Click);
    verbinden("NetzUebungTeilnehmen1", &TForm1::NetzUebungTeilnehmen1Click);
    verbinden("BestenlisteNetz1", &TForm1::BestenlisteNetz1Click);
    verbinden("NetzKommunikation1", &TForm1::NetzKommunikation1Click);
    m_netzKnopf->setEnabled(true);
    connect(m_netzKnopf, &QToolButton::clicked, this, &TForm1::NetzUebungTeilnehmen1Click);
}

// Created on first use and kept. Its callbacks open the network best list and the browser access,
// and after the run ends they set the individual exercise type and refresh the status display.
TMasterProtForm *TForm1::Kontrollanzeige()
{
    if (!m_kontrollanzeige) {
        Netzsteuerung &netz = m_sitzung.Netz();
        m_kontrollanzeige = new TMasterProtForm(netz.Lehrer(), *m_meldungen, *m_dialoge, this);
        m_kontrollanzeige->BestenlisteZeigen = [this] { BestenlisteNetz1Click(); };
        m_kontrollanzeige->NachDemBeenden = [this] {
            m_sitzung.UebArtSetzen(uebIndividual);
            ZustandAnzeigen();
        };
        m_kontrollanzeige->BrowserzugangZeigen = [this] { BrowserzugangZeigen(); };
    }
    return m_kontrollanzeige;
}

TBrowserzugangForm *TForm1::BrowserzugangZeigen()
{
    // Without browser access data nothing is shown and null is returned; otherwise one window is
    // reused, refilled with link and code, and brought to the front.
    const std::optional<Netzsteuerung::Browserzugang> z = m_sitzung.Netz().BrowserzugangDaten();
    if (!z)
        return nullptr;
    if (!m_browserzugang)
        m_browserzugang = new TBrowserzugangForm(this);
    m_browserzugang->Setzen(z->Link, z->Code);
    m_browserzugang->show();
    m_browserzugang->raise();
    m_browserzugang->activateWindow();
    return m_browserzugang;
}

TNetzUebungTnStartForm *TForm1::BeitrittForm()
{
    if (!m_beitrittForm)
        m_beitrittForm = new TNetzUebungTnStartForm(*m_meldungen, this);
    return m_beitrittForm;
}

void TForm1::NetzUebungInitiieren1Click()
{
    Netzsteuerung &netz = m_sitzung.Netz();
    // The callback asks for the network settings of the given document type; it answers false when
    // no settings dialogs are set.
    const Netzsteuerung::Initiierung r = netz.Initiieren([this](int dokTyp) {
        return m_uebEinstDialoge && m_uebEinstDialoge->NetzwerkZeigen(dokTyp);
    });
    ZustandAnzeigen();
    // Started: the display is set up, offers its browser button only when a browser server exists,
    // and is shown. Already running: only shown. Any other outcome only refreshes the status.
    if (r == Netzsteuerung::Initiierung::Gestartet) {
        Kontrollanzeige()->Einrichten();
        Kontrollanzeige()->BrowserKnopfZeigen(netz.Browser() != nullptr);
        Kontrollanzeige()->Zeigen();
        // the class sees where to go at once
        if (netz.Browser())
            BrowserzugangZeigen();
        else if (m_browserzugang)
            m_browserzugang->hide();
    } else if (r == Netzsteuerung::Initiierung::LaeuftSchon) {
        Kontrollanzeige()->Zeigen();
    }
}

void TForm1::NetzUebungBeenden1Click()
{
    // The display is set up again only when ending succeeded and the display exists.
    if (m_sitzung.Netz().Beenden() && m_kontrollanzeige)
        m_kontrollanzeige->Einrichten();
    ZustandAnzeigen();
}

void TForm1::Kontrollanzeige1Click()
{
    Kontrollanzeige()->Zeigen();
}

void TForm1::BestenlisteNetz1Click()
{
    const NetzKomTyp kom = m_sitzung.Netz().Kom();
    BestenlisteOrt ort;
    ort.Art = BestenlisteArt::Netzwerk;
    // The list's file follows the communication folder and channel now in effect.
    ort.Pfad = BestenlistePfadNetz(kom.Ordner, kom.Kanal);
    ort.NetzTeilnahmeAktiv = m_sitzung.Netz().NimmtTeil();
    if (!m_netzBestListForm)
        m_netzBestListForm = new TBestListForm(*m_meldungen, *m_dialoge, this);
    m_netzBestListForm->Zeigen(ort);
}

void TForm1::NetzUebungTeilnehmen1Click()
{
    Netzsteuerung &netz = m_sitzung.Netz();
    // When joining is not possible, only the status display is refreshed.
    if (!netz.BeitrittMoeglich()) {
        ZustandAnzeigen();
        return;
    }
    // the button shows pressed while the dialog is open
    m_netzKnopf->setChecked(true);
    const NetzKomTyp kom = netz.Kom();
    // An empty name means the dialog was cancelled, and nothing is joined.
    const QString name = BeitrittForm()->Ausfuehren(NetzPfadeVon(kom.Ordner, kom.Kanal));
    if (!name.isEmpty())
        netz.Beitreten(name);
    ZustandAnzeigen();
}

void TForm1::NetzKommunikation1Click()
{
    Netzsteuerung &netz = m_sitzung.Netz();
    if (!netz.KommunikationAenderbar())
        return;
    // The dialog edits this copy; the settings take its folder, channel and method only after the
    // dialog is accepted.
    NetzKomTyp kom = netz.Kom();
    TKommVerzForm dialog(kom, *m_meldungen, *m_dialoge, this);
    // The dialog is told whether an exercise run is in progress and which exercise type the
    // session has.
    if (!dialog.Ausfuehren(m_sitzung.Modus() == modusUebung, m_sitzung.UebArt()))
        return;
    EinstellungenTyp &e = m_sitzung.Einstellungen();
    e.Ordner.NetzKom = kom.Ordner;
    e.NetzKomKanal = kom.Kanal;
    e.NetzKomVerfahren = kom.Verfahren;
}

} // namespace kalumo

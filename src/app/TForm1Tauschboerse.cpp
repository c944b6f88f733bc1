// The main window's part of the exchange and the update check: the menu
// "Tausch&börse" (open, upload the current document, register, terms),
// "&Update-Informationen", "Bei Programmstart auf Update prüfen" and the
// check at start, which runs in the background and says nothing when it fails.

#include "app/TForm1.h"

#include "exchange/TTauschWarten.h"
#include "exchange/TTauschboerseAuswahlForm.h"
#include "exchange/TTauschboerseHochladenForm.h"
#include "exchange/TTauschboerseZugangForm.h"
#include "exchange/TUpdateVorhandenForm.h"
#include "exchange/Tauschdatei.h"
#include "exchange/Updatepruefung.h"
#include "platform/IniDatei.h"
#include "platform/Produkt.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace kalumo {

// Everything of the exchange the main window keeps: made on first use, a
// child of the window.
class Tauschanbindung : public QObject
{
public:
    Tauschanbindung(TForm1 &f, Sitzung &s, Meldungen &m) : QObject(&f), m_f(f), m_s(s), m_m(m)
    {
        const QString ini = s.ZentraleKonfiguration();
        if (!ini.isEmpty())
            Konfiguration = TauschKonfigurationLesen(IniDatei::Laden(ini));
        TauschVerbindungsOptionen o;
        o.Endpunkt = Konfiguration.Endpunkt;
        o.Proxy = proxy();
        o.ZeitlimitMs = Konfiguration.ZeitlimitSekunden * 1000;
        o.Antwortgrenze = Konfiguration.AntwortgrenzeMB * 1024 * 1024;
        Transport = std::make_unique<QtTauschTransport>(o);
        Warten = new TTauschWarten(*Transport, &f);
        Client = std::make_unique<TauschClient>(*Transport, m, zugang());
        Auswahl = new TTauschboerseAuswahlForm(*Client, m, &f);
        Auswahl->AgbLink = !Konfiguration.AgbAdresse.isEmpty();
        Auswahl->AgbOeffnen = [this] { m_f.AGBAnzeigen1Click(); };
        Auswahl->HochladenForm()->AgbOeffnen = Auswahl->AgbOeffnen;
        Zugang = new TTauschboerseZugangForm(*Client, m, &f);
        Zugang->AgbOeffnen = Auswahl->AgbOeffnen;
        Zugang->Speichern = [this](const TauschZugangsdaten &d) {
            TauschboerseTyp &t = m_s.Einstellungen().Tauschboerse;
            t.Name = d.Name;
            t.Email = d.Email;
            t.Zugangscode = d.Zugangscode;
            t.Kennwort = d.Kennwort;
        };
        Zugang->Standardendpunkt = [this]() -> TauschTransport * {
            if (!ZweitmeldungNoetig(Konfiguration))
                return nullptr;
            TauschVerbindungsOptionen zweite = Transport->Optionen();
            zweite.Endpunkt = Konfiguration.StandardEndpunkt;
            Standard = std::make_unique<QtTauschTransport>(zweite);
            return Standard.get();
        };
    }

    // The windows refer to the transport and the client, which go with this
    // object: they go first. (As children of the main window they would go
    // after it, and the waiting window's destructor wrote into the transport
    // already freed.)
    ~Tauschanbindung() override
    {
        delete Warten;
        delete Auswahl;
        delete Zugang;
    }

    // The access data as the settings hold them now.
    void ZugangAuffrischen() { Client->ZugangSetzen(zugang()); }

    TauschProxy proxy() const
    {
        const ProxyTyp &p = m_s.Einstellungen().Proxy;
        return {p.Vorgegeben, p.Server, p.Port, p.Benutzer, p.Passwort, p.BasicAuthentication};
    }

    TauschKonfiguration Konfiguration;
    std::unique_ptr<QtTauschTransport> Transport;
    std::unique_ptr<QtTauschTransport> Standard;
    QPointer<TTauschWarten> Warten;
    std::unique_ptr<TauschClient> Client;
    QPointer<TTauschboerseAuswahlForm> Auswahl;
    QPointer<TTauschboerseZugangForm> Zugang;
    TUpdateVorhandenForm *Update = nullptr;
    Updatepruefung Pruefung;

private:
    TauschZugang zugang() const
    {
        const TauschboerseTyp &t = m_s.Einstellungen().Tauschboerse;
        return {t.Benutzer, t.Zugangscode, t.Kennwort};
    }

    TForm1 &m_f;
    Sitzung &m_s;
    Meldungen &m_m;
};

void TForm1::tauschVerbinden()
{
    connect(Aktion(QStringLiteral("TauschboerseOeffnen1")), &QAction::triggered, this, &TForm1::TauschboerseOeffnen1Click);
    connect(Aktion(QStringLiteral("DokumentHochladen1")), &QAction::triggered, this, &TForm1::DokumentHochladen1Click);
    connect(Aktion(QStringLiteral("ZugangEinrichten1")), &QAction::triggered, this, &TForm1::ZugangEinrichten1Click);
    connect(Aktion(QStringLiteral("AGBAnzeigen1")), &QAction::triggered, this, &TForm1::AGBAnzeigen1Click);
    connect(Aktion(QStringLiteral("UpdateInformationen1")), &QAction::triggered, this,
            &TForm1::UpdateInformationen1Click);
    connect(Aktion(QStringLiteral("UpdatePruefen1")), &QAction::triggered, this, [this](bool an) {
        m_sitzung.Einstellungen().StartUpdatePruefen = an;
        ZustandAnzeigen();
        // the tick is kept; without an address the check cannot run, and the teacher learns it here
        if (an && Tausch().Konfiguration.UpdateAdresse.isEmpty())
            m_meldungen->Information(QString::fromUtf8(tauschtext::KeineUpdateAdresse));
    });
}

Tauschanbindung &TForm1::Tausch()
{
    if (!m_tausch)
        m_tausch = new Tauschanbindung(*this, m_sitzung, *m_meldungen);
    m_tausch->ZugangAuffrischen();
    return *m_tausch;
}

TTauschboerseAuswahlForm *TForm1::TauschAuswahlForm()
{
    return Tausch().Auswahl;
}

TTauschboerseZugangForm *TForm1::TauschZugangForm()
{
    return Tausch().Zugang;
}

bool TForm1::tauschEingerichtet()
{
    if (!Tausch().Konfiguration.Endpunkt.isEmpty())
        return true;
    m_meldungen->Information(QString::fromUtf8(tauschtext::KeinEndpunkt));
    return false;
}

bool TForm1::tauschZugangVorhanden()
{
    if (!m_sitzung.Einstellungen().Tauschboerse.Zugangscode.trimmed().isEmpty())
        return true;
    // without a code the server refuses everything: the way to a code instead of its refusal
    if (m_meldungen->Frage(QString::fromUtf8(tauschtext::ZugangNichtEingerichtet)) != Antwort::Ja)
        return false;
    return zugangDialog();
}

bool TForm1::zugangDialog()
{
    Tauschanbindung &t = Tausch();
    const TauschboerseTyp &e = m_sitzung.Einstellungen().Tauschboerse;
    return t.Zugang->Ausfuehren({e.Name, e.Email, e.Zugangscode, e.Kennwort}, !t.Konfiguration.AgbAdresse.isEmpty());
}

bool TForm1::TauschAgbVorhanden()
{
    if (m_tausch)
        return !m_tausch->Konfiguration.AgbAdresse.isEmpty();
    // before the first use: the file is read again only when it changed
    static QString gelesen;
    static QDateTime stand;
    static bool vorhanden = false;
    const QString ini = m_sitzung.ZentraleKonfiguration();
    if (ini.isEmpty())
        return false;
    const QDateTime jetzt = QFileInfo(ini).lastModified();
    if (ini != gelesen || jetzt != stand) {
        gelesen = ini;
        stand = jetzt;
        vorhanden = !TauschKonfigurationLesen(IniDatei::Laden(ini)).AgbAdresse.isEmpty();
    }
    return vorhanden;
}

void TForm1::TauschboerseOeffnen1Click()
{
    if (!tauschEingerichtet() || !tauschZugangVorhanden())
        return;
    Tauschanbindung &t = Tausch();
    t.Auswahl->DokumentVerlassenErlaubt = [this] {
        return m_sitzung.UebungAbbrechenErlaubt() && m_sitzung.AenderungenSpeichernFragen();
    };
    if (!t.Auswahl->Ausfuehren())
        return;
    // downloads belong in the exchange folder, never beside the current document or the program
    QString pfad;
    if (t.Client->Herunterladen(t.Auswahl->AktDok().Id, m_sitzung.Einstellungen().Ordner.Tauschboerse, pfad)
        != TauschStatus::Ok)
        return;
    m_sitzung.DokumentOeffnen(pfad);
    m_sitzung.BibliothekEinlesen();
}

void TForm1::DokumentHochladen1Click()
{
    if (!tauschEingerichtet() || !tauschZugangVorhanden())
        return;
    const Dokument &dok = m_sitzung.Dok();
    if (!m_sitzung.DokumentOffen() || dok.Kopf.Dateiname.isEmpty() || dok.Kopf.Geaendert) {
        m_meldungen->Information(QStringLiteral("Das aktuelle Dokument muss zunächst gespeichert werden, um es zur "
                                                "Tauschbörse hochzuladen."));
        return;
    }
    QFile datei(dok.Kopf.Dateiname);
    if (!datei.open(QIODevice::ReadOnly)) {
        m_meldungen->Fehler(QStringLiteral("Die Datei \"") + dok.Kopf.Dateiname + QStringLiteral("\" kann nicht gelesen werden."));
        return;
    }
    const QByteArray bytes = datei.readAll();
    Tauschanbindung &t = Tausch();
    TauschKategorienBaum baum;
    if (t.Client->KategorienLaden(baum) != TauschStatus::Ok)
        return;   // its message is shown; without the tree no category can be chosen
    // the preview is drawn from a copy: the view of the current document stays as it is
    Dokument kopie = dok;
    const QByteArray png = TauschVorschauPng(kopie, m_sitzung.Schriftart());
    TauschDokAngaben werte;
    werte.Titel = dok.Kopf.titel;
    TTauschboerseHochladenForm *form = t.Auswahl->HochladenForm();
    form->Fuellen(baum, QImage::fromData(png, "PNG"), false, werte, !t.Konfiguration.AgbAdresse.isEmpty());
    while (form->exec() == QDialog::Accepted) {
        if (t.Client->Hochladen(form->Angaben(), QFileInfo(dok.Kopf.Dateiname).fileName(), bytes, png) == TauschStatus::Ok) {
            m_meldungen->Information(QStringLiteral("Das Dokument wurde zur Tauschbörse hochgeladen."));
            return;
        }
    }
}

void TForm1::ZugangEinrichten1Click()
{
    if (tauschEingerichtet())
        zugangDialog();
}

void TForm1::AGBAnzeigen1Click()
{
    const QString adresse = Tausch().Konfiguration.AgbAdresse;
    if (!adresse.isEmpty())
        m_oeffner->AdresseOeffnen(adresse);
}

void TForm1::UpdateInformationen1Click()
{
    const QString seite = Tausch().Konfiguration.UpdateInfoseite;
    m_oeffner->AdresseOeffnen(seite.isEmpty() ? QString::fromLatin1(kProduktWebseite) : seite);
}

TUpdateVorhandenForm *TForm1::UpdateVorhandenForm()
{
    Tauschanbindung &t = Tausch();
    if (!t.Update) {
        t.Update = new TUpdateVorhandenForm(this);
        t.Update->InformationenOeffnen = [this] { UpdateInformationen1Click(); };
    }
    return t.Update;
}

void TForm1::UpdateHinweisZeigen()
{
    bool &pruefen = m_sitzung.Einstellungen().StartUpdatePruefen;
    pruefen = UpdateVorhandenForm()->Ausfuehren(pruefen);
    ZustandAnzeigen();
}

void TForm1::UpdatePruefungStarten()
{
    if (!m_sitzung.Einstellungen().StartUpdatePruefen || m_sitzung.ZentraleKonfiguration().isEmpty())
        return;
    Tauschanbindung &t = Tausch();
    if (t.Konfiguration.UpdateAdresse.isEmpty())
        return;
    // the answer comes later, in the event loop; the start never waits for it
    t.Pruefung.Starten(t.Konfiguration.UpdateAdresse, t.proxy(), Programmversion(), [this] {
        QTimer::singleShot(0, this, &TForm1::UpdateHinweisZeigen);
    });
}

} // namespace kalumo

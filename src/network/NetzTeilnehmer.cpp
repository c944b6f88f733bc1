/*
 * Provides the texts of the join dialog, the status that dialog polls, the random run identifier
 * and secret, the reading of the exercise files on joining, and the sender of a participant's
 * messages. The dialog polls NetzBeitrittsstatusPruefen until the exercise is available; joining
 * then calls NetzBeitrittDateienLesen, and every report goes through
 * NetzTeilnehmerVersand::Senden. The sender picks its folder or UDP path once in its constructor
 * and keeps the last error in m_fehler for LetzterFehler.
 */
#include "network/NetzTeilnehmer.h"

#include "network/NetzKlassenliste.h"

#include "network/NetzNachrichten.h"

#include <QRandomGenerator>

namespace kalumo {

QString NetzBeitrittTitel()
{
    return QStringLiteral("An Netzwerk-Übung teilnehmen");
}

QString NetzBeitrittWartenText()
{
    return QStringLiteral("Bitte warten...");
}

QString NetzNichtInitiiertText()
{
    return QStringLiteral("Netzwerk-Übung nicht initiiert. Bitte warten...");
}

QString NetzVerfuegbarText(const QString &titel)
{
    // Surrounding spaces are dropped, and a title that is empty or only spaces shows "(kein
    // Titel)"; "  Brüche " becomes "Netzwerk-Übung verfügbar: Brüche".
    const QString t = titel.trimmed();
    return QStringLiteral("Netzwerk-Übung verfügbar: ") + (t.isEmpty() ? QStringLiteral("(kein Titel)") : t);
}

QString NetzKomOrdnerFehltText()
{
    return QStringLiteral("Der angegebene Kommunikationsordner ist nicht verfügbar. Wählen Sie zur Korrektur den "
                          "Menüpunkt \"Optionen/Kommunikationsordner...\"");
}

QString NetzNameFehltText()
{
    return QStringLiteral("Bitte Name oder Rechnernummer eintragen!");
}

QString NetzBeitrittImUebungsmodusText()
{
    return QStringLiteral("Um an einer Netzwerk-Übung teilnehmen zu können, muss die aktuelle Übung zunächst "
                          "beendet werden. Wählen Sie \"Übung abbrechen\", um die aktuelle Übung vorzeitig "
                          "abzubrechen.");
}

QString NetzBeitrittAmLehrerPCText()
{
    return QStringLiteral("Die Netzwerk-Übung wurde auf diesem Rechner initiiert. Die Teilnahme an der "
                          "Netzwerk-Übung muss an einem anderen Rechner erfolgen.");
}

QString NetzWiederholungAbgelehntText()
{
    return QStringLiteral("Eine Wiederholung der Netzwerk-Übung wurde nicht zugelassen.");
}

NetzBeitrittsstatus NetzBeitrittsstatusAnfang()
{
    return {false, NetzBeitrittWartenText(), qRgb(0, 0, 0), false, {}};
}

NetzBeitrittsstatus NetzBeitrittsstatusPruefen(const NetzPfade &p)
{
    HeaderDataTyp kopf;
    // The header is read only when all exercise files exist, and an unreadable header counts as
    // not initiated, so the red waiting text stays until the document can actually be read.
    if (NetzUebungsdateienVorhanden(p) && KopfLesen(p.Dokument(), kopf)) {
        NetzBeitrittsstatus s{true, NetzVerfuegbarText(kopf.titel), qRgb(0, 128, 0), false, {}};
        // The class list is optional; when it cannot be read the exercise is still available, only
        // without free names to pick.
        if (const std::optional<NetzNamenslisteTyp> namen = NetzNamenslisteLesen(p.Klassenliste())) {
            s.MitKlassenliste = true;
            s.FreieNamen = namen->FreieNamen();
        }
        return s;
    }
    return {false, NetzNichtInitiiertText(), qRgb(255, 0, 0), false, {}};
}

QString NetzTeilnehmerKennungErzeugen(QRandomGenerator &zufall)
{
    QString k;
    for (int i = 0; i < kNetzTeilnehmerKennungLaenge; ++i)
        k += QChar(u'A' + int(zufall.bounded(26)));
    return k;
}

QString NetzGeheimnisErzeugen(QRandomGenerator &zufall)
{
    QByteArray bytes(kNetzGeheimnisBytes, '\0');
    // Each zeroed byte is overwritten with a value from 0 to 255; toHex turns each byte into two
    // lower-case digits, so byte 10 becomes "0a".
    for (char &b : bytes)
        b = char(zufall.bounded(256));
    return QString::fromLatin1(bytes.toHex());
}

bool NetzBeitrittDateienLesen(const NetzPfade &p, Dokument &dok, DokumentDienste &dienste, NetzUebEinstTyp &einst,
                              Meldungen &meldungen)
{
    // No message here: the status line of the join dialog already shows that the exercise is not
    // initiated.
    if (!NetzUebungsdateienVorhanden(p))
        return false;
    if (!DokumentLesen(dok, dienste, p.Dokument(), true))
        return false;
    // The settings are read into a local object, so einst changes only when both reads succeed;
    // the document may already have been read when the settings fail.
    NetzUebEinstTyp gelesen;
    if (!NetzEinstellungsdateiLesen(p.Einstellungen(), gelesen)) {
        meldungen.Fehler(NetzEinlesefehlerText(p.Einstellungen()));
        return false;
    }
    einst = gelesen;
    return true;
}

NetzTeilnehmerVersand::NetzTeilnehmerVersand(const NetzKomTyp &kom, const QString &lehrerRechner,
                                             const QString &benutzer, const QString &rechner, Meldungen &meldungen,
                                             QRandomGenerator *zufall)
    : m_kom(kom), m_pfade(NetzPfadeVon(kom.Ordner, kom.Kanal)), m_benutzer(benutzer), m_rechner(rechner),
      m_meldungen(meldungen), m_zufall(zufall ? zufall : QRandomGenerator::global())
{
    // The sending path is fixed for the object's lifetime; a null zufall falls back to the global
    // generator.
    if (NetzVerfahrenGueltig(kom.Verfahren) == netzVerfahrenOrdner) {
        // Each message file gets a fresh name through a callback into this object's paths and
        // random source.
        m_absender = OrdnerAbsender(m_pfade.Ordner, [this] { return m_pfade.NachrichtendateiName(*m_zufall); });
    } else {
        // the participant sends from a port the system picks; it never binds the channel's port
        m_absender = UdpAbsender(lehrerRechner, NetzPort(kom.Kanal, kom.Basisport));
    }
}

NetzTeilnehmerVersand::~NetzTeilnehmerVersand() = default;

bool NetzTeilnehmerVersand::Senden(const QStringList &zeilen)
{
    const NetzUmschlag u{m_benutzer, m_rechner, NachrichtText(zeilen)};
    // Cleared first so that LetzterFehler reports only this send.
    m_fehler.clear();
    if (NetzVerfahrenGueltig(m_kom.Verfahren) == netzVerfahrenOrdner) {
        if (m_absender->Senden(UmschlagAlsDatei(u), &m_fehler))
            return true;
        // Without a detail from the sender, the message names the communication folder.
        m_meldungen.Fehler(NetzDateifehlerText(m_fehler.isEmpty() ? m_pfade.Ordner : m_fehler));
        return false;
    }
    // a datagram that cannot be delivered is lost without notice
    return m_absender->Senden(UmschlagAlsDatagramm(u), &m_fehler);
}

} // namespace kalumo

// The session's links: opening the files, addresses, documents and folders
// that link objects name.

#include "app/Sitzung.h"

#include "learnview/Infofenster.h"
#include "platform/Dateioeffner.h"
#include "platform/Meldungen.h"

#include <QDir>
#include <QFileInfo>

namespace kalumo {

namespace {

QString inAnfuehrung(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString OeffnenFehlerText(const QString &ziel)
{
    return QStringLiteral("Die Datei oder Internet-Adresse ") + inAnfuehrung(ziel)
           + QStringLiteral(" kann nicht geöffnet werden.");
}

QString ProgrammFrageText(const QString &ziel)
{
    return QStringLiteral("Die Verknüpfung öffnet das Programm ") + inAnfuehrung(ziel)
           + QStringLiteral(". Möchten Sie es wirklich starten?");
}

// A password question that is not there counts as cancelled.
class KeinePasswortabfrage : public Passwortabfrage
{
public:
    std::optional<QString> Fragen(const QString &, const QString &) override { return std::nullopt; }
};

} // namespace

Zielordner Sitzung::Verknuepfungsordner() const
{
    return {DokumentOrdner(m_dok.Kopf.Dateiname), m_startordner, m_programmordner};
}

bool Sitzung::VerknuepfungAktivieren(int index)
{
    if (index < 0 || index >= int(m_dok.Objekte.size()))
        return false;
    const ObjDataTyp &o = m_dok.Objekte[size_t(index)];
    switch (o.Typ) {
    case objLinkExtern:
    case objMCLink: // the link button of a multiple-choice page
        ExternOeffnen(index);
        return true;
    case objLinkIntern:
        DokumentLinkOeffnen(index);
        return true;
    case objBildLink:
    case objTabelleBildLink:
        if (IstDokumentziel(o.Cap))
            DokumentLinkOeffnen(index);
        else
            ExternOeffnen(index);
        return true;
    default:
        return false;
    }
}

bool Sitzung::ExternOeffnen(int index)
{
    if (index < 0 || index >= int(m_dok.Objekte.size()))
        return false;
    // copies: the questions below may let the window repaint or close the document
    const QString ziel = m_dok.Objekte[size_t(index)].Cap;
    const QString passwort = m_dok.Objekte[size_t(index)].BildKenn;
    KeinePasswortabfrage keine;
    // asked on every activation: a correct entry is not remembered
    if (!PunktPasswortPruefen(passwort, m_passwortabfrage ? *m_passwortabfrage : keine, *m_meldungen))
        return false;
    const QString pfad = ZielAufloesen(ziel, Verknuepfungsordner());
    bool ok = false;
    switch (ZielEinordnen(pfad)) {
    case Zielart::Adresse:
        ok = m_oeffner && m_oeffner->AdresseOeffnen(pfad);
        break;
    case Zielart::Datei:
        ok = m_oeffner && m_oeffner->Oeffnen(pfad);
        break;
    case Zielart::Programm: {
        if (m_meldungen->Frage(ProgrammFrageText(QDir::toNativeSeparators(pfad)), FrageKnoepfe::JaNeinVorgabeNein)
            != Antwort::Ja)
            return false;
        // an executable file runs as a program; a script or desktop entry
        // without the executable bit goes to the desktop's program for it
        const QFileInfo info(pfad);
        ok = m_oeffner && (info.isExecutable() ? m_oeffner->Starten(pfad) : m_oeffner->Oeffnen(pfad));
        break;
    }
    case Zielart::FremdeAdresse:
    case Zielart::Fehlt:
        break;
    }
    if (!ok)
        m_meldungen->Fehler(OeffnenFehlerText(ziel));
    return ok;
}

bool Sitzung::DokumentLinkOeffnen(int index)
{
    if (index < 0 || index >= int(m_dok.Objekte.size()))
        return false;
    const QString ziel = m_dok.Objekte[size_t(index)].Cap;
    if (!UebungAbbrechenErlaubt() || !AenderungenSpeichernFragen())
        return false;
    // the exercise (if any) was agreed to end: back to the learning view first
    if (m_lauf)
        LernansichtAktivieren();
    if (IstOrdnerziel(ziel)) {
        // the folder becomes the library's (and the open dialog's); one that
        // does not exist leaves it as it is, and the document is closed either way
        const QString ordner = OrdnerzielAufloesen(ziel, BibliothekOrdner());
        const QString bisher = BibliothekOrdner();
        m_dok.Bibliotheksordner = ordner.isEmpty() ? bisher : ordner;
        if (!m_dok.Bibliotheksordner.isEmpty() && !m_dok.Bibliotheksordner.endsWith(QLatin1Char('/')))
            m_dok.Bibliotheksordner += QLatin1Char('/');
        DokumentLeeren(m_dok, *this); // lists the library folder
        TitelAnzeigen();
        return true;
    }
    const QString pfad = ZielAufloesen(ziel, Verknuepfungsordner());
    if (!QFileInfo(pfad).isFile()) {
        m_meldungen->Fehler(MeldungDateiFehlt(ziel));
        return false;
    }
    const bool ok = DokumentLesen(m_dok, *this, pfad, true);
    BibliothekEinlesen();
    TitelAnzeigen();
    return ok;
}

} // namespace kalumo

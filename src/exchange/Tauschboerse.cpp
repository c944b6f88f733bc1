/*
 * Runs the exchange operations for the dialogs and the tool. Each TauschClient operation builds
 * its form fields, sends them through Anfrage over the shared TauschTransport, and maps the reply
 * to a TauschStatus, showing its message through Meldungen on the way. Checks that need no request
 * run first and report through lokal as information: missing inputs, a move into the category's
 * own subtree, a non-empty category. A server refusal goes through abgelehnt as an error box
 * carrying the server's text. The client holds the access data and appends them to every request;
 * a successful password change in BenutzerAnlegen replaces them.
 */
#include "exchange/Tauschboerse.h"

#include "exchange/Tauschdatei.h"
#include "platform/IniDatei.h"

#include <QDir>
#include <QFileInfo>

namespace kalumo {

namespace {
// Messages nobody sees: the second registration reports nothing.
class SkriptlosStill : public Meldungen
{
public:
    void Information(const QString &) override {}
    void Warnung(const QString &) override {}
    void Fehler(const QString &) override {}
    // Every question is answered with Nein, so a client built on this sink never gets Ja from a
    // question.
    Antwort Frage(const QString &, FrageKnoepfe) override { return Antwort::Nein; }
};
} // namespace

// Example: code "abc" with password "xy" gives "abc#xy"; with an empty password the field is just
// "abc".
QString ZugangscodeFeld(const TauschZugang &z)
{
    if (z.Kennwort.isEmpty())
        return z.Zugangscode;
    return z.Zugangscode + QLatin1Char('#') + z.Kennwort;
}

TauschKonfiguration TauschKonfigurationLesen(const IniDatei &ini)
{
    // Starts from the struct's defaults, so any key that is absent keeps its default value.
    TauschKonfiguration k;
    const QString t = QStringLiteral("Tauschboerse"), u = QStringLiteral("UpdateCheck");
    k.Endpunkt = ini.Text(t, QStringLiteral("Endpunkt"), k.Endpunkt).trimmed();
    k.AgbAdresse = ini.Text(t, QStringLiteral("AGB"), k.AgbAdresse).trimmed();
    k.StandardEndpunkt = ini.Text(t, QStringLiteral("StandardEndpunkt"), k.StandardEndpunkt).trimmed();
    // Out-of-range values are ignored rather than clamped: a Zeitlimit of 0 or 900 keeps the
    // default, while 30 is taken.
    const int zeit = ini.Int(t, QStringLiteral("Zeitlimit"), k.ZeitlimitSekunden);
    if (zeit >= 1 && zeit <= 600)
        k.ZeitlimitSekunden = zeit;
    const int grenze = ini.Int(t, QStringLiteral("AntwortgrenzeMB"), int(k.AntwortgrenzeMB));
    if (grenze >= 1 && grenze <= 1024)
        k.AntwortgrenzeMB = grenze;
    k.UpdateAdresse = ini.Text(u, QStringLiteral("UpdateAdresse"), k.UpdateAdresse).trimmed();
    k.UpdateInfoseite = ini.Text(u, QStringLiteral("UpdateInfoseite"), k.UpdateInfoseite).trimmed();
    return k;
}

bool ZweitmeldungNoetig(const TauschKonfiguration &k)
{
    // Example: with both addresses the same, or no standard endpoint set, the result is false and
    // there is no second registration.
    return !k.StandardEndpunkt.isEmpty() && k.StandardEndpunkt != k.Endpunkt;
}

QString DokumentLoeschenFrage(const QString &titel)
{
    return QStringLiteral("Möchten Sie das ausgewählte Dokument mit dem Titel \"") + titel
           + QStringLiteral("\" wirklich löschen?");
}

QString DownloadVorhandenFrage(const QString &name, const QString &freierName)
{
    return QStringLiteral("Das Dokument \"") + name
           + QStringLiteral("\" liegt bereits im Ordner für die Tauschbörse.\nMöchten Sie es durch das heruntergeladene "
                            "Dokument ersetzen?\n\nJa: ersetzen\nNein: zusätzlich als \"")
           + freierName + QStringLiteral("\" speichern\nAbbrechen: nicht herunterladen");
}

QString KategorieLoeschenFrage(const QString &knotenText)
{
    return QStringLiteral("Möchten Sie die Kategorie \"") + knotenText + QStringLiteral("\" wirklich löschen?");
}

QStringList AngabenFehlen(const TauschDokAngaben &a)
{
    QStringList f;
    // The checks run in the dialog's order (title, category, class levels, school types), so the
    // joined messages read top to bottom; author and description are optional.
    if (a.Titel.trimmed().isEmpty())
        f << QString::fromUtf8(tauschtext::TitelFehlt);
    if (a.Kategorie < 0)
        f << QString::fromUtf8(tauschtext::KategorieFehlt);
    if (a.Klassen.trimmed().isEmpty())
        f << QString::fromUtf8(tauschtext::KlasseFehlt);
    if (a.Schularten.trimmed().isEmpty())
        f << QString::fromUtf8(tauschtext::SchulartFehlt);
    return f;
}

QStringList ZugangFehlt(const QString &name, const QString &email, const QString &code)
{
    QStringList f;
    if (name.trimmed().isEmpty())
        f << QString::fromUtf8(tauschtext::NameFehlt);
    if (email.trimmed().isEmpty())
        f << QString::fromUtf8(tauschtext::EmailFehlt);
    if (code.trimmed().isEmpty())
        f << QString::fromUtf8(tauschtext::ZugangscodeFehlt);
    return f;
}

TauschClient::TauschClient(TauschTransport &transport, Meldungen &meldungen, TauschZugang zugang)
    : m_transport(transport), m_meldungen(meldungen), m_zugang(std::move(zugang))
{
}

TauschAntwort TauschClient::Anfrage(const char *aktion, std::vector<TauschFeld> felder, bool still)
{
    // The order is fixed: "aktion" first, then the operation's own fields, then the three access
    // fields.
    std::vector<TauschFeld> alle;
    // The extra four slots cover "aktion" and the three fields appended after the operation's
    // fields.
    alle.reserve(felder.size() + 4);
    alle.push_back(TauschFeld::Text("aktion", QString::fromLatin1(aktion)));
    for (TauschFeld &f : felder)
        alle.push_back(std::move(f));
    alle.push_back(TauschFeld::Text("benutzer", m_zugang.Benutzer));
    alle.push_back(TauschFeld::Text("kalversion", QString::fromLatin1(kKalVersion)));
    alle.push_back(TauschFeld::Text("zugangscode", ZugangscodeFeld(m_zugang)));
    TauschAntwort a = m_transport.Senden(alle);
    // Cleared before every check, so LetzterTransferfehler only ever describes the most recent
    // request.
    m_transferfehler.clear();
    if (!a.Ok()) {
        m_transferfehler = a.Fehlertext.isEmpty() ? QStringLiteral("Unbekannter Fehler.") : a.Fehlertext;
        // A cancel by the user still sets m_transferfehler but shows no box, even when still is
        // false.
        if (!still && a.Status != TransferStatus::Abgebrochen)
            m_meldungen.Fehler(QString::fromUtf8(tauschtext::Uebertragungsfehler) + QLatin1Char('\n') + m_transferfehler);
    }
    return a;
}

TauschStatus TauschClient::abgelehnt(const char *text, const QByteArray &koerper)
{
    QString meldung = QString::fromUtf8(text);
    // The server's own explanation, when the body carries one, goes on a second line under the
    // fixed text.
    const QString server = ServerFehlertext(koerper);
    if (!server.isEmpty())
        meldung += QLatin1Char('\n') + server;
    m_meldungen.Fehler(meldung);
    return TauschStatus::Abgelehnt;
}

TauschStatus TauschClient::lokal(const QString &text)
{
    m_meldungen.Information(text);
    return TauschStatus::LokalAbgelehnt;
}

TauschStatus TauschClient::kommando(const char *aktion, std::vector<TauschFeld> felder, const char *fehlertext)
{
    // A failed transfer has already shown its box inside Anfrage, so only the status is returned
    // here.
    const TauschAntwort a = Anfrage(aktion, std::move(felder));
    if (!a.Ok())
        return TauschStatus::Uebertragungsfehler;
    if (!KommandoOk(a.Koerper))
        return abgelehnt(fehlertext, a.Koerper);
    return TauschStatus::Ok;
}

TauschStatus TauschClient::KategorienLaden(TauschKategorienBaum &baum)
{
    // The tree is emptied before the request, so every failure path leaves the caller with an
    // empty tree.
    baum = {};
    const TauschAntwort a = Anfrage("getkateg", {});
    if (!a.Ok())
        return TauschStatus::Uebertragungsfehler;
    const ListenAntwort l = ListenAntwortLesen(a.Koerper);
    if (!l.Ok)
        return abgelehnt(tauschtext::KategorienFehler, a.Koerper);
    baum = TauschKategorienBaum::AusDatensaetzen(l.Datensaetze);
    return TauschStatus::Ok;
}

TauschStatus TauschClient::DokumenteLaden(const QString &kategliste, int klasse, int schulart,
                                          std::vector<TTauschboerseDokListeObj> &liste)
{
    liste.clear();
    const TauschAntwort a = Anfrage("getkalliste", {TauschFeld::Text("kategliste", kategliste),
                                                    TauschFeld::Text("klasse", QString::number(klasse)),
                                                    TauschFeld::Text("schulart", QString::number(schulart))});
    if (!a.Ok())
        return TauschStatus::Uebertragungsfehler;
    const ListenAntwort l = ListenAntwortLesen(a.Koerper);
    if (!l.Ok)
        return abgelehnt(tauschtext::DokumentlisteFehler, a.Koerper);
    liste = DokumentlisteAusDatensaetzen(l.Datensaetze);
    return TauschStatus::Ok;
}

TauschStatus TauschClient::DetailsLaden(int kalid, AktDokTyp &dok)
{
    dok = {};
    const TauschAntwort a = Anfrage("getkalinfo", {TauschFeld::Text("kalid", QString::number(kalid))});
    if (!a.Ok())
        return TauschStatus::Uebertragungsfehler;
    const ListenAntwort l = ListenAntwortLesen(a.Koerper);
    // A successful reply with no record counts as a refusal, because front() needs at least one
    // record.
    if (!l.Ok || l.Datensaetze.empty())
        return abgelehnt(tauschtext::DetailsFehler, a.Koerper);
    dok = DetailsAusDatensatz(l.Datensaetze.front());
    return TauschStatus::Ok;
}

TauschStatus TauschClient::VorschauLaden(int kalid, QByteArray &png)
{
    png.clear();
    const TauschAntwort a = Anfrage("getkalvorschaubild", {TauschFeld::Text("kalid", QString::number(kalid))});
    if (!a.Ok())
        return TauschStatus::Uebertragungsfehler;
    // an error reply or a body that is no PNG: no picture
    static const QByteArray pngKennung("\x89PNG\r\n\x1a\n", 8);
    // An empty body means the document has no picture and counts as Ok. Any other body that lacks
    // the PNG signature returns Abgelehnt, and no message is shown.
    if (!a.Koerper.startsWith(pngKennung))
        return a.Koerper.isEmpty() ? TauschStatus::Ok : TauschStatus::Abgelehnt;
    png = a.Koerper;
    return TauschStatus::Ok;
}

namespace {
// Shared by upload and change so both send the same fields in the same order; title and author are
// trimmed, the other texts go as typed.
std::vector<TauschFeld> angabenFelder(const TauschDokAngaben &a)
{
    return {TauschFeld::Text("titel", a.Titel.trimmed()),
            TauschFeld::Text("autor", a.Autor.trimmed()),
            TauschFeld::Text("klasse", a.Klassen),
            TauschFeld::Text("schulart", a.Schularten),
            TauschFeld::Text("beschreibung", a.Beschreibung),
            TauschFeld::Text("kateg", QString::number(a.Kategorie))};
}
} // namespace

TauschStatus TauschClient::AngabenAendern(const TauschDokAngaben &a)
{
    if (const QStringList f = AngabenFehlen(a); !f.isEmpty())
        return lokal(f.join(QLatin1Char('\n')));
    // For a change, "kalid" comes before the fields of the description.
    std::vector<TauschFeld> felder{TauschFeld::Text("kalid", QString::number(a.Id))};
    for (TauschFeld &f : angabenFelder(a))
        felder.push_back(std::move(f));
    return kommando("kalinfoupdate", std::move(felder), tauschtext::AendernFehler);
}

TauschStatus TauschClient::DokumentLoeschen(int kalid)
{
    return kommando("kalloeschen", {TauschFeld::Text("kalid", QString::number(kalid))}, tauschtext::LoeschenFehler);
}

TauschStatus TauschClient::KategorieAnlegen(const QString &name, int ober)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return lokal(QString::fromUtf8(tauschtext::NeuNameFehlt));
    // Any negative parent is sent as -1; for example, ober = -5 goes out as "oberkateg=-1".
    return kommando("createkateg",
                    {TauschFeld::Text("kategname", n), TauschFeld::Text("oberkateg", QString::number(ober < 0 ? -1 : ober))},
                    tauschtext::AnlegenFehler);
}

TauschStatus TauschClient::KategorieUmbenennen(int kategid, const QString &name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return lokal(QString::fromUtf8(tauschtext::NeuerNameFehlt));
    return kommando("kategumbenennen",
                    {TauschFeld::Text("kategid", QString::number(kategid)), TauschFeld::Text("kategname", n)},
                    tauschtext::UmbenennenFehler);
}

TauschStatus TauschClient::KategorieVerschieben(const TauschKategorienBaum &baum, int kategid, int ziel)
{
    // The subtree check runs only for a real target; a negative ziel skips it and is sent as -1.
    if (ziel >= 0 && baum.ImUnterbaum(kategid, ziel))
        return lokal(QString::fromUtf8(tauschtext::InSichSelbst));
    return kommando("kategverschieben",
                    {TauschFeld::Text("kategid", QString::number(kategid)),
                     TauschFeld::Text("oberkateg", QString::number(ziel < 0 ? -1 : ziel))},
                    tauschtext::VerschiebenFehler);
}

TauschStatus TauschClient::KategorieLoeschen(const TauschKategorienBaum &baum, int kategid)
{
    const TTauschboerseKategObj *k = baum.Suchen(kategid);
    // When the id is not in the local tree, there is nothing to check locally and the server
    // decides.
    if (k && !KategorieLoeschbar(*k))
        return lokal(QString::fromUtf8(tauschtext::NichtLeer));
    return kommando("kategloeschen", {TauschFeld::Text("kategid", QString::number(kategid))},
                    tauschtext::KategLoeschenFehler);
}

TauschStatus TauschClient::KategorieBearbeitbar(const TauschKategorienBaum &baum, int kategid)
{
    const TTauschboerseKategObj *k = baum.Suchen(kategid);
    if (!k)
        return lokal(QString::fromUtf8(tauschtext::KeineKategorie));
    // Flags that need no confirmation allow editing at once without a request.
    if (FlagsOhneNachfrage(k->Flags))
        return TauschStatus::Ok;
    // Only this flag value asks the server; the category's subtree is sent along so the server can
    // check it for foreign documents.
    if (k->Flags == kKategFlagsEigen1) {
        const TauschAntwort a = Anfrage("kalcheckeigenkateg", {TauschFeld::Text("kategid", QString::number(kategid)),
                                                               TauschFeld::Text("kategliste", baum.Unterbaumliste(kategid))});
        if (!a.Ok())
            return TauschStatus::Uebertragungsfehler;
        if (KommandoOk(a.Koerper))
            return TauschStatus::Ok;
        // A server "no" here is shown as information, not as an error box, yet returns Abgelehnt.
        m_meldungen.Information(QString::fromUtf8(tauschtext::NichtBearbeitbar));
        return TauschStatus::Abgelehnt;
    }
    return lokal(QString::fromUtf8(tauschtext::NichtBearbeitbar));
}

TauschStatus TauschClient::BenutzerAnlegen(const QString &name, const QString &email, bool still,
                                           const std::optional<QString> &neuesKennwort)
{
    std::vector<TauschFeld> felder{TauschFeld::Text("name", name.trimmed()), TauschFeld::Text("email", email.trimmed())};
    if (neuesKennwort)
        felder.push_back(TauschFeld::Text("neueskennwort", *neuesKennwort));
    const TauschAntwort a = Anfrage("createbenutzer", std::move(felder), still);
    if (!a.Ok())
        return TauschStatus::Uebertragungsfehler;
    if (!KommandoOk(a.Koerper)) {
        // With still, neither the transfer box (Anfrage) nor the refusal box is shown.
        if (still)
            return TauschStatus::Abgelehnt;
        return abgelehnt(neuesKennwort ? tauschtext::KennwortNichtGeaendert : tauschtext::ZugangFehler, a.Koerper);
    }
    // The stored password changes only after the server accepted it, so a refused change keeps the
    // old access data working.
    if (neuesKennwort)
        m_zugang.Kennwort = *neuesKennwort;
    return TauschStatus::Ok;
}

TauschStatus TauschClient::Herunterladen(int kalid, const QString &ordner, QString &pfad)
{
    pfad.clear();
    AktDokTyp dok;
    // The details supply the server's file name; any failure there has already been reported.
    if (const TauschStatus s = DetailsLaden(kalid, dok); s != TauschStatus::Ok)
        return s;
    // the same document downloaded before: asked first, never a silent copy
    bool ersetzen = false;
    const QString name = SichererDateiname(dok.Dateiname);
    // The question comes before the transfer, so Abbrechen costs no download.
    if (QFileInfo::exists(QDir(ordner).filePath(name))) {
        switch (m_meldungen.Frage(DownloadVorhandenFrage(name, FreierDateiname(ordner, name)),
                                  FrageKnoepfe::JaNeinAbbrechen)) {
        case Antwort::Ja: ersetzen = true; break;
        case Antwort::Nein: break;
        // Abbrechen, or any answer other than Ja or Nein, ends without a request.
        default: return TauschStatus::LokalAbgelehnt;
        }
    }
    const TauschAntwort a = Anfrage("getkal", {TauschFeld::Text("kalid", QString::number(kalid))});
    if (!a.Ok())
        return TauschStatus::Uebertragungsfehler;
    // a document starts with its format's mark; an error reply does not
    if (a.Koerper.isEmpty() || a.Koerper.startsWith("fehler\n"))
        return abgelehnt(tauschtext::HerunterladenFehler, a.Koerper);
    // With ersetzen false, DownloadSchreiben writes under the next free name rather than the name
    // that was asked about.
    QString fehler;
    pfad = DownloadSchreiben(ordner, name, a.Koerper, fehler, ersetzen);
    // An empty path means writing failed; fehler then holds the reason, which is shown as the
    // error.
    if (pfad.isEmpty()) {
        m_meldungen.Fehler(fehler);
        return TauschStatus::LokalAbgelehnt;
    }
    return TauschStatus::Ok;
}

TauschStatus TauschClient::Hochladen(const TauschDokAngaben &a, const QString &dateiname, const QByteArray &dokument,
                                     const QByteArray &vorschauPng)
{
    if (const QStringList f = AngabenFehlen(a); !f.isEmpty())
        return lokal(f.join(QLatin1Char('\n')));
    std::vector<TauschFeld> felder = angabenFelder(a);
    felder.push_back(TauschFeld::Datei("kaldatei", dateiname, dokument, "application/octet-stream"));
    // The preview is optional; without it, only the document file is attached.
    if (!vorschauPng.isEmpty())
        felder.push_back(TauschFeld::Datei("vorschaubild", QStringLiteral("vorschau.png"), vorschauPng, "image/png"));
    return kommando("kalhochladen", std::move(felder), tauschtext::HochladenFehler);
}

TauschStatus ZugangEinrichten(TauschClient &client, Meldungen &meldungen, const QString &name, const QString &email,
                              TauschTransport *standard, const std::optional<QString> &neuesKennwort)
{
    // Saved before the registration, because a password change replaces the client's password and
    // the standard endpoint still knows only the old one.
    const TauschZugang vorher = client.Zugang();
    const TauschStatus s = client.BenutzerAnlegen(name, email, false, neuesKennwort);
    if (s != TauschStatus::Ok)
        return s;
    meldungen.Information(QString::fromUtf8(tauschtext::ZugangEingerichtet));
    if (standard) {
        SkriptlosStill still;
        // The second client uses the silent sink, so nothing it does can show a message or answer
        // a question with Ja.
        TauschClient zweiter(*standard, still, vorher);
        // Its result is ignored: the registration counts as done once the first server agreed.
        zweiter.BenutzerAnlegen(name, email, true, neuesKennwort);
    }
    return TauschStatus::Ok;
}

} // namespace kalumo

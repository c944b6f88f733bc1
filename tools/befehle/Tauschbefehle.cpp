// The exchange client for scripts and administrators: kalumo-tool tausch.
// Exit 0 when the server said "ok", 1 when it refused or a refusal needed
// no server (the German message on standard error), 2 for wrong usage,
// 3 when the transfer failed or timed out.

#include "Befehle.h"
#include "Json.h"
#include "Werkzeugdienste.h"
#include "app/settings/Einstellungen.h"
#include "exchange/Tauschboerse.h"
#include "exchange/Tauschdatei.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

using namespace kalumo;

namespace {

// Exit codes of the command, as described at the top of the file.
enum Ausgang { kOk = 0, kAbgelehnt = 1, kGebrauch = 2, kTransfer = 3 };

// Maps a client status to an exit code; a refusal by the server and a local refusal both give 1.
int ausgang(TauschStatus s)
{
    switch (s) {
    case TauschStatus::Ok: return kOk;
    case TauschStatus::Abgelehnt:
    case TauschStatus::LokalAbgelehnt: return kAbgelehnt;
    case TauschStatus::Uebertragungsfehler: return kTransfer;
    }
    // Reached only for a value outside the listed enumerators, which is treated as a refusal.
    return kAbgelehnt;
}

// Options "--name value" anywhere after the command word; the rest are
// positional arguments. False when an option lacks its value or is unknown.
struct Argumente
{
    // Arguments not starting with "--", in their original order.
    QStringList Positionen;
    // Each allowed option name mapped to its value; a name occurs at most once.
    std::map<QString, QString> Optionen;

    // Scans from index ab. An option must be in erlaubt, have a following value and not repeat.
    // The value is taken verbatim even if it starts with "--", so "--titel --x" sets titel to
    // "--x".
    bool Lesen(const QStringList &a, qsizetype ab, const QStringList &erlaubt)
    {
        for (qsizetype i = ab; i < a.size(); ++i) {
            if (a[i].startsWith(QLatin1String("--"))) {
                const QString n = a[i].mid(2);
                if (!erlaubt.contains(n) || i + 1 >= a.size() || Optionen.count(n))
                    return false;
                Optionen[n] = a[++i];
            } else {
                Positionen << a[i];
            }
        }
        return true;
    }
    // Returns the value, or vorgabe (empty by default) when the option was not given. An option
    // given with an empty value also yields an empty string.
    QString Wert(const char *n, const QString &vorgabe = {}) const
    {
        const auto it = Optionen.find(QString::fromLatin1(n));
        return it == Optionen.end() ? vorgabe : it->second;
    }
    bool Hat(const char *n) const { return Optionen.count(QString::fromLatin1(n)) > 0; }
};

// Parses a trimmed decimal int; on failure wert is left unchanged and false is returned.
bool zahl(const QString &text, int &wert)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (ok)
        wert = n;
    return ok;
}

// "1,2, 5" → "1,2,5"; false when a part is not a number.
bool nummernliste(const QString &text, QString &aus)
{
    QStringList teile;
    for (const QString &t : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        int n = 0;
        if (!zahl(t, n))
            return false;
        teile << QString::number(n);
    }
    aus = teile.join(QLatin1Char(','));
    return true;
}

// Builds {"categories": [...], "dropped": [...]}, with one object per node in the tree's
// Reihenfolge order, followed by the tree's Verworfen list.
Json kategorienJson(const TauschKategorienBaum &b)
{
    Json liste = Json::Liste();
    for (int i : b.Reihenfolge()) {
        const TTauschboerseKategObj &k = b.Knoten(i);
        liste.Element(Json::Objekt()
                          .Feld("id", k.Id)
                          .Feld("name", k.Name)
                          .Feld("parent", k.Ober)
                          .Feld("count", k.Anzahl)
                          .Feld("total", k.Gesamt)
                          .Feld("flags", k.Flags)
                          .Feld("depth", k.Tiefe)
                          .Feld("text", k.Text));
    }
    return Json::Objekt().Feld("categories", liste).Feld("dropped", JsonListe(b.Verworfen()));
}

// The values of "hochladen" and "aendern"; false for wrong usage.
bool angabenLesen(const Argumente &a, TauschDokAngaben &d)
{
    d.Titel = a.Wert("titel");
    d.Autor = a.Wert("autor");
    d.Beschreibung = a.Wert("beschreibung");
    d.Kategorie = -1;
    if (a.Hat("kateg") && !zahl(a.Wert("kateg"), d.Kategorie))
        return false;
    return nummernliste(a.Wert("klasse"), d.Klassen) && nummernliste(a.Wert("schulart"), d.Schularten);
}

// Entry for "tausch": connection options, then the command word, then its positionals and options.
// Each branch checks its positional count, calls TauschClient, prints JSON on standard output on
// success and returns the exit code of the status.
int tausch(const QStringList &a)
{
    // the connection's options come before the command word
    TauschVerbindungsOptionen verbindung;
    TauschZugang zugang;
    qsizetype i = 0;
    // Timeout in seconds, defaulting to kTauschZeitlimitMs rounded down to whole seconds;
    // --timeout accepts 1..3600 and is turned back into milliseconds below.
    int zeitlimit = kTauschZeitlimitMs / 1000;
    // Steps over option/value pairs two at a time. The first argument not starting with "--" is
    // the command word, and i is left pointing at it.
    for (; i < a.size() && a[i].startsWith(QLatin1String("--")); i += 2) {
        if (i + 1 >= a.size())
            return Gebrauch();
        const QString &o = a[i], &w = a[i + 1];
        if (o == QLatin1String("--endpoint"))
            verbindung.Endpunkt = w;
        else if (o == QLatin1String("--benutzer"))
            zugang.Benutzer = w;
        else if (o == QLatin1String("--zugangscode"))
            zugang.Zugangscode = w;
        else if (o == QLatin1String("--kennwort"))
            zugang.Kennwort = w;
        else if (o == QLatin1String("--timeout")) {
            if (!zahl(w, zeitlimit) || zeitlimit < 1 || zeitlimit > 3600)
                return Gebrauch();
        } else
            return Gebrauch();
    }
    // Both an endpoint and a command word are required.
    if (verbindung.Endpunkt.isEmpty() || i >= a.size())
        return Gebrauch();
    verbindung.ZeitlimitMs = zeitlimit * 1000;
    if (zugang.Benutzer.isEmpty())   // a new user for this call alone
        zugang.Benutzer = TBBenutzerErzeugen(*QRandomGenerator::global());
    const QString befehl = a[i];

    Argumente arg;
    // The allowed option names of all subcommands together. A subcommand ignores options it does
    // not use, so "kategorien --email x" parses fine.
    const QStringList optionen = {"klasse", "schulart", "titel", "kateg", "autor", "beschreibung", "ober", "name", "email"};
    if (!arg.Lesen(a, i + 1, optionen))
        return Gebrauch();
    const QStringList &p = arg.Positionen;
    // True only for exactly n positional arguments.
    auto positionen = [&](qsizetype n) { return p.size() == n; };
    int id = 0, ziel = 0;

    // the administrator's proxy applies to the tool too
    {
        EinstellungenTyp e;
        const QString ini = ZentraleKonfigurationFinden(QCoreApplication::applicationDirPath());
        // The proxy is taken only when a central configuration file is found, loads, and marks its
        // proxy as Vorgegeben; otherwise verbindung keeps its own proxy value.
        if (!ini.isEmpty() && ZentraleKonfigurationLaden(ini, e) && e.Proxy.Vorgegeben)
            verbindung.Proxy = {true, e.Proxy.Server, e.Proxy.Port, e.Proxy.Benutzer, e.Proxy.Passwort,
                                e.Proxy.BasicAuthentication};
    }
    // Built after the proxy block, so verbindung is complete when it is passed in.
    QtTauschTransport transport(verbindung);
    StderrMeldungen meldungen;
    TauschClient client(transport, meldungen, zugang);
    // Shared output for commands whose success carries no data.
    const QByteArray okJson = Json::Objekt().Feld("ok", true).Text();

    if (befehl == QLatin1String("kategorien")) {
        if (!positionen(0))
            return Gebrauch();
        TauschKategorienBaum baum;
        const TauschStatus s = client.KategorienLaden(baum);
        if (s == TauschStatus::Ok)
            Ausgeben(kategorienJson(baum).Text());
        return ausgang(s);
    }
    if (befehl == QLatin1String("dokumente")) {
        // Without --klasse or --schulart the value passed to DokumenteLaden is 0.
        int klasse = 0, schulart = 0;
        if (!positionen(1) || !zahl(p[0], id) || (arg.Hat("klasse") && !zahl(arg.Wert("klasse"), klasse))
            || (arg.Hat("schulart") && !zahl(arg.Wert("schulart"), schulart)))
            return Gebrauch();
        TauschKategorienBaum baum;
        // The tree is loaded first because the document query takes the ID list of the whole
        // subtree below id, which is also printed as "kategliste".
        if (const TauschStatus s = client.KategorienLaden(baum); s != TauschStatus::Ok)
            return ausgang(s);
        const QString liste = baum.Unterbaumliste(id);
        std::vector<TTauschboerseDokListeObj> dokumente;
        const TauschStatus s = client.DokumenteLaden(liste, klasse, schulart, dokumente);
        if (s != TauschStatus::Ok)
            return ausgang(s);
        Json l = Json::Liste();
        for (const TTauschboerseDokListeObj &d : dokumente)
            l.Element(Json::Objekt().Feld("id", d.Id).Feld("title", d.Titel).Feld("flags", d.Flags).Feld("text", d.Text));
        Ausgeben(Json::Objekt()
                     .Feld("kategliste", liste)
                     .Feld("label", DokumentlisteBeschriftung(int(dokumente.size())))
                     .Feld("documents", l)
                     .Text());
        return kOk;
    }
    if (befehl == QLatin1String("info")) {
        if (!positionen(1) || !zahl(p[0], id))
            return Gebrauch();
        AktDokTyp dok;
        const TauschStatus s = client.DetailsLaden(id, dok);
        if (s == TauschStatus::Ok)
            Ausgeben(Json::Objekt()
                         .Feld("details", DetailsText(dok))
                         .Feld("size_label", GroesseInMB(dok.Groesse))
                         .Feld("flags", dok.Flags)
                         .Text());
        return ausgang(s);
    }
    if (befehl == QLatin1String("vorschau")) {
        if (!positionen(2) || !zahl(p[0], id))
            return Gebrauch();
        QByteArray png;
        const TauschStatus s = client.VorschauLaden(id, png);
        if (s != TauschStatus::Ok)
            return ausgang(s);
        // An Ok status with an empty body means the document has no preview. This is reported as
        // information with exit 1, and no file is created.
        if (png.isEmpty()) {
            meldungen.Information(QStringLiteral("Zu diesem Dokument gibt es kein Vorschaubild."));
            return kAbgelehnt;
        }
        QFile f(p[1]);
        // A write shorter than the data counts as a failure, with exit 1.
        if (!f.open(QIODevice::WriteOnly) || f.write(png) != png.size()) {
            meldungen.Fehler(QStringLiteral("Die Datei \"") + p[1] + QStringLiteral("\" kann nicht geschrieben werden."));
            return kAbgelehnt;
        }
        Ausgeben(Json::Objekt().Feld("file", p[1]).Text());
        return kOk;
    }
    if (befehl == QLatin1String("laden")) {
        if (!positionen(2) || !zahl(p[0], id))
            return Gebrauch();
        QString pfad;
        // p[1] is the target folder; the client returns the path actually written in pfad, and
        // that path is printed.
        const TauschStatus s = client.Herunterladen(id, p[1], pfad);
        if (s == TauschStatus::Ok)
            Ausgeben(Json::Objekt().Feld("file", pfad).Text());
        return ausgang(s);
    }
    if (befehl == QLatin1String("hochladen")) {
        TauschDokAngaben d;
        if (!positionen(1) || !angabenLesen(arg, d))
            return Gebrauch();
        // All missing details are reported together, one per line, with exit 1, before the file is
        // read or the server is asked.
        if (const QStringList f = AngabenFehlen(d); !f.isEmpty()) {
            meldungen.Information(f.join(QLatin1Char('\n')));
            return kAbgelehnt;
        }
        // only a document the program can read goes out, with its preview
        WerkzeugDienste dienste(meldungen);
        Dokument dok;
        // A document the program cannot read ends the command with exit 1 before anything is
        // uploaded.
        if (!DokumentLesen(dok, dienste, p[0], true))
            return kAbgelehnt;
        QFile datei(p[0]);
        if (!datei.open(QIODevice::ReadOnly)) {
            meldungen.Fehler(QStringLiteral("Die Datei \"") + p[0] + QStringLiteral("\" kann nicht gelesen werden."));
            return kAbgelehnt;
        }
        // The file's raw bytes are uploaded; dok is used only to render the preview PNG with the
        // tool's font.
        const QByteArray bytes = datei.readAll();
        const TauschStatus s =
            client.Hochladen(d, QFileInfo(p[0]).fileName(), bytes, TauschVorschauPng(dok, dienste.Schriftart()));
        if (s == TauschStatus::Ok)
            Ausgeben(okJson);
        return ausgang(s);
    }
    if (befehl == QLatin1String("aendern")) {
        TauschDokAngaben d;
        // The document id comes from the first positional into d.Id. Unlike hochladen, no
        // AngabenFehlen check runs before the request.
        if (!positionen(1) || !zahl(p[0], d.Id) || !angabenLesen(arg, d))
            return Gebrauch();
        const TauschStatus s = client.AngabenAendern(d);
        if (s == TauschStatus::Ok)
            Ausgeben(okJson);
        return ausgang(s);
    }
    if (befehl == QLatin1String("loeschen")) {
        if (!positionen(1) || !zahl(p[0], id))
            return Gebrauch();
        const TauschStatus s = client.DokumentLoeschen(id);
        if (s == TauschStatus::Ok)
            Ausgeben(okJson);
        return ausgang(s);
    }
    if (befehl == QLatin1String("kategorie-neu")) {
        // Without --ober, a new category goes under kHauptkategorie.
        int ober = kHauptkategorie;
        if (!positionen(1) || (arg.Hat("ober") && !zahl(arg.Wert("ober"), ober)))
            return Gebrauch();
        const TauschStatus s = client.KategorieAnlegen(p[0], ober);
        if (s == TauschStatus::Ok)
            Ausgeben(okJson);
        return ausgang(s);
    }
    if (befehl == QLatin1String("kategorie-umbenennen")) {
        if (!positionen(2) || !zahl(p[0], id))
            return Gebrauch();
        const TauschStatus s = client.KategorieUmbenennen(id, p[1]);
        if (s == TauschStatus::Ok)
            Ausgeben(okJson);
        return ausgang(s);
    }
    if (befehl == QLatin1String("kategorie-verschieben") || befehl == QLatin1String("kategorie-loeschen")) {
        const bool verschieben = befehl == QLatin1String("kategorie-verschieben");
        // kategorie-verschieben needs ID and ZIEL_ID, kategorie-loeschen only ID.
        if (!positionen(verschieben ? 2 : 1) || !zahl(p[0], id) || (verschieben && !zahl(p[1], ziel)))
            return Gebrauch();
        // the tree decides the local refusals
        TauschKategorienBaum baum;
        if (const TauschStatus s = client.KategorienLaden(baum); s != TauschStatus::Ok)
            return ausgang(s);
        // Both calls get the freshly loaded tree, so they can refuse locally before any change
        // request is sent.
        const TauschStatus s = verschieben ? client.KategorieVerschieben(baum, id, ziel) : client.KategorieLoeschen(baum, id);
        if (s == TauschStatus::Ok)
            Ausgeben(okJson);
        return ausgang(s);
    }
    if (befehl == QLatin1String("zugang")) {
        if (!positionen(0))
            return Gebrauch();
        // The name, the e-mail address and the access code from --zugangscode are checked first.
        // Any problems go to standard error with exit 1 and no request is sent.
        if (const QStringList f = ZugangFehlt(arg.Wert("name"), arg.Wert("email"), zugang.Zugangscode); !f.isEmpty()) {
            meldungen.Fehler(f.join(QLatin1Char('\n')));
            return kAbgelehnt;
        }
        const TauschStatus s = client.BenutzerAnlegen(arg.Wert("name"), arg.Wert("email"));
        if (s == TauschStatus::Ok)
            Ausgeben(okJson);
        return ausgang(s);
    }
    // An unknown command word is a usage error.
    return Gebrauch();
}

// Registers "tausch"; the usage text lists the connection options and every subcommand with its
// arguments.
const KalumoBefehl befehlTausch(
    "tausch",
    "tausch --endpoint URL [--benutzer ID] [--zugangscode CODE] [--kennwort PW] [--timeout S] BEFEHL …\n"
    "      kategorien | dokumente KATEG_ID [--klasse N] [--schulart N] | info DOK_ID | vorschau DOK_ID AUS.png\n"
    "      laden DOK_ID ORDNER | hochladen DATEI.kal --titel T --kateg ID --klasse 1,2 --schulart 3 [--autor A]"
    " [--beschreibung B]\n"
    "      aendern DOK_ID --titel T --kateg ID --klasse … --schulart … [--autor A] [--beschreibung B] | loeschen DOK_ID\n"
    "      kategorie-neu NAME [--ober ID] | kategorie-umbenennen ID NAME | kategorie-verschieben ID ZIEL_ID\n"
    "      kategorie-loeschen ID | zugang --name N --email E",
    tausch);

} // namespace

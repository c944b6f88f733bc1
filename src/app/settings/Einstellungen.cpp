/*
 * Works out the program's folders and builds, loads and saves its settings.
 * OrdnerUmgebungErmitteln chooses between an installed layout (a "bin" folder beside
 * ../share/kalumo), a portable program folder and the user's data folder; OrdnerVorgaben and
 * EinstellungenVorgaben turn that choice into default paths. User settings load and save through
 * the one table in jedeEinstellung, whose callback picks the store's typed reader by each field's
 * C++ type. An optional central config.ini, found beside the program or in the XDG system folders,
 * overrides settings section by section; most sections only count when their own "...DefZentral"
 * switch is on.
 */
#include "app/settings/Einstellungen.h"

#include "platform/IniDatei.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <type_traits>

namespace kalumo {

namespace {
// the rows of a network exercise's control display never exceed this (network/NetzKommunikation.h)
constexpr int kNetzZeilengrenzeHoechstens = 2000;
} // namespace

// Joins the Latin-1 prefix and the decimal number, e.g. ("Note", 3) gives "Note3"; the keys of
// repeated settings are built this way.
QString einstellung::Nummeriert(const char *praefix, int nummer)
{
    return QString::fromLatin1(praefix) + QString::number(nummer);
}

// An empty string stays empty, so an unset folder never turns into the root "/". For example "a/b"
// becomes "a/b/", while "a/b/" is returned unchanged.
QString MitTrennzeichen(const QString &ordner)
{
    if (ordner.isEmpty() || ordner.endsWith(u'/'))
        return ordner;
    return ordner + u'/';
}

OrdnerUmgebung OrdnerUmgebungErmitteln(const QString &programmOrdner)
{
    OrdnerUmgebung u;
    // Made absolute and cleaned first, so the "bin" test and the concatenations below work on one
    // form ending in '/'.
    u.Programm = MitTrennzeichen(QDir::cleanPath(QDir(programmOrdner).absolutePath()));
    // cleanPath resolves the "..": "/usr/bin/" + "../share/kalumo" becomes "/usr/share/kalumo/".
    const QString geteilt = MitTrennzeichen(QDir::cleanPath(u.Programm + QStringLiteral("../share/kalumo")));
    // Both conditions are needed: a folder named "bin" without the share folder beside it counts
    // as not installed.
    const bool installiert = QDir(u.Programm).dirName() == QLatin1String("bin") && QFileInfo(geteilt).isDir();
    // Sound, help and setup files come from the share folder when installed, otherwise from beside
    // the program.
    u.Ressourcen = installiert ? geteilt : u.Programm;
    // The data folder is built from the writable location and ends in '/', like the other bases.
    u.Daten = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Kalumo/");
    // only a program folder that asks for it by a file "portabel" holds the
    // working folders; a build folder or an unpacked copy otherwise writes
    // below the user's data folder like an installed program
    u.ProgrammBeschreibbar = !installiert && QFileInfo::exists(u.Programm + QLatin1String(kPortabelDatei))
                             && QFileInfo(u.Programm).isWritable();
    return u;
}

OrdnerTyp OrdnerVorgaben(const OrdnerUmgebung &u)
{
    // Every working folder hangs below this base. With a data folder ".../Kalumo/" the protocols
    // go to ".../Kalumo/protokolle/"; this relies on both bases ending in '/'.
    const QString arbeit = u.ProgrammBeschreibbar ? u.Programm : u.Daten;
    OrdnerTyp o;
    o.Programm = u.Programm;
    // The read-only folders always follow the resources, whether or not the program is portable.
    o.Sound = u.Ressourcen + QStringLiteral("sound/");
    o.Hilfe = u.Ressourcen + QStringLiteral("hilfe/");
    o.Setup = u.Ressourcen + QStringLiteral("setup/");
    o.Chronik = arbeit + QStringLiteral("chronik/");
    o.Tauschboerse = arbeit + QStringLiteral("tauschboerse/");
    o.BilderGalerie = arbeit + QStringLiteral("bildergalerie/");
    o.Protokolle = arbeit + QStringLiteral("protokolle/");
    o.Bestenlisten = arbeit + QStringLiteral("bestenlisten/");
    o.NetzKom = arbeit + QStringLiteral("kom/");
    o.Kausp = arbeit + QStringLiteral("kausp/");
    // the documents that come with the program sit beside the resources
    o.Start = u.Ressourcen;
    o.Bibliothek = u.Ressourcen;
    return o;
}

bool ArbeitsordnerAnlegen(const OrdnerTyp &v)
{
    bool ok = true;
    // "mkpath && ok" calls mkpath before looking at ok, so each folder is still tried after an
    // earlier one failed. Parent folders are created too, and empty entries are skipped.
    for (const QString *o : {&v.Chronik, &v.Tauschboerse, &v.BilderGalerie, &v.Protokolle, &v.Bestenlisten,
                             &v.NetzKom, &v.Kausp}) {
        if (!o->isEmpty())
            ok = QDir().mkpath(*o) && ok;
    }
    // False when at least one folder could not be created.
    return ok;
}

QString BildschirmtastaturVorgabe(const QStringList &suchpfade)
{
    // Takes the first of the two on-screen keyboards that is found. With an empty search list,
    // findExecutable searches the system PATH.
    for (const char *programm : {"onboard", "florence"}) {
        const QString pfad = QStandardPaths::findExecutable(QString::fromLatin1(programm), suchpfade);
        if (!pfad.isEmpty())
            return pfad;
    }
    // Empty when neither program is found.
    return {};
}

// Index is 0-based and the text is 1-based: index 0 gives "V1", and in the next function
// "Programmverknüpfung 1".
QString VerknuepfungNameVorgabe(int index) { return QStringLiteral("V") + QString::number(index + 1); }

QString VerknuepfungHinweisVorgabe(int index)
{
    return QStringLiteral("Programmverknüpfung ") + QString::number(index + 1);
}

// Only the folders and the keyboard program differ from a default-constructed EinstellungenTyp.
EinstellungenTyp EinstellungenVorgaben(const OrdnerUmgebung &umgebung)
{
    EinstellungenTyp e;
    e.Ordner = OrdnerVorgaben(umgebung);
    e.Verknuepfungen.TastaturDatei = BildschirmtastaturVorgabe();
    return e;
}

EinstellungenTyp EinstellungenVorgaben(const QString &programmOrdner)
{
    return EinstellungenVorgaben(OrdnerUmgebungErmitteln(programmOrdner));
}

namespace {

// Calls f(name, field) for every user setting, in the order of the table.
// Loading and saving both go through this list, so they cannot drift apart.
template <class E, class F>
void jedeEinstellung(E &e, F &&f)
{
    using namespace einstellung;
    // Each call hands the callback the key and a reference to the field, so one lambda can either
    // read into the field or write it out.
    f(OptSound, e.Sound);
    f(OptUebNameEingabe, e.UebNameEingabe);
    f(OptUebStatusInfo, e.UebStatusInfo);
    f(OptAutoProtSpeichern, e.AutoProtSpeichern);
    f(OptErgebBestListEintragen, e.ErgebBestListEintragen);
    f(OptUebErgebAnzeigen, e.UebErgebAnzeigen);
    f(OptKlassenliste, e.Klassenliste);
    f(OptGrosseSchrift, e.GrosseSchrift);
    f(NetzKomOrdner, e.Ordner.NetzKom);
    f(NetzKomKanal, e.NetzKomKanal);
    f(NetzKomVerfahren, e.NetzKomVerfahren);
    f(NetzKomBrowser, e.NetzBrowser);
    f(OptChronikOrdner, e.Ordner.Chronik);
    f(OptTauschboerseOrdner, e.Ordner.Tauschboerse);
    f(OptBilderGalerieOrdner, e.Ordner.BilderGalerie);
    f(OptProtOrdner, e.Ordner.Protokolle);
    f(OptBestListOrdner, e.Ordner.Bestenlisten);
    f(OptKAUSPOrdner, e.Ordner.Kausp);
    // Keys count from 1 while the arrays count from 0: Felder[0] is stored under the keys ending
    // in "1".
    for (int i = 0; i < kVerknuepfungsAnzahl; ++i) {
        f(Nummeriert(OptVerknuepfung, i + 1), e.Verknuepfungen.Felder[i].Datei);
        f(Nummeriert(OptVerknuepfungName, i + 1), e.Verknuepfungen.Felder[i].Name);
        f(Nummeriert(OptVerknuepfungHint, i + 1), e.Verknuepfungen.Felder[i].Hinweis);
    }
    f(OptVerknuepfungT, e.Verknuepfungen.TastaturDatei);
    f(OptVerknuepfungHintT, e.Verknuepfungen.TastaturHinweis);
    f(OptWerkzeugPos, e.WerkzeugPos);
    f(StartUpdatePruefen, e.StartUpdatePruefen);
    // The grade scale and the exercise settings hand the same callback on, so their keys join the
    // table in this position.
    NotenskalaEinstellungen(e.Notenskala, f);
    f(OptSchriftart, e.Schriftart);
    f(OptRueckmeldungRichtigTonDatei, e.Rueckmeldung.RichtigTonDatei);
    f(OptRueckmeldungFalschTonDatei, e.Rueckmeldung.FalschTonDatei);
    f(OptRueckmeldungRichtigText, e.Rueckmeldung.RichtigText);
    f(OptRueckmeldungFalschText, e.Rueckmeldung.FalschText);
    f(OptRueckmeldungMCRichtigText, e.Rueckmeldung.MCRichtigText);
    f(OptRueckmeldungMCFalschText, e.Rueckmeldung.MCFalschText);
    f(OptRueckmeldungMCFehlendText, e.Rueckmeldung.MCFehlendText);
    f(OptTafelanschriebSchriftart, e.TafelanschriebSchriftart);
    // Same 1-based numbering of keys for the board font sizes, and below for the stamp fonts.
    for (int i = 0; i < kTafelSchriftgroessen; ++i)
        f(Nummeriert(OptTafelanschriebSchriftgroesse, i + 1), e.TafelanschriebSchriftgroesse[i]);
    JedeUebEinstellung(e, f);
    f(TBBenutzer, e.Tauschboerse.Benutzer);
    f(TBName, e.Tauschboerse.Name);
    f(TBEmail, e.Tauschboerse.Email);
    f(TBZugangscode, e.Tauschboerse.Zugangscode);
    f(TBKennwort, e.Tauschboerse.Kennwort);
    f(DokSeitRatioArt, e.Seite.SeitenverhaeltnisArt);
    f(DokSeitRatioBreite, e.Seite.SeitRatioBreite);
    f(DokSeitRatioHoehe, e.Seite.SeitRatioHoehe);
    f(DokSeitRatioNeuesBlattVollflaeche, e.NeuesBlattVollflaeche);
    f(EditorSchriftartFontName, e.EditorSchrift.FontName);
    f(EditorSchriftartFontSize, e.EditorSchrift.FontSize);
    f(EditorSchriftartFontFett, e.EditorSchrift.FontFett);
    f(SymbolstempelZeichen, e.Symbolstempel.Zeichen);
    for (int i = 0; i < kStempelAnzahl; ++i)
        f(Nummeriert(SymbolstempelFontname, i + 1), e.Symbolstempel.Fontname[i]);
}

// Runs after loading: stored folders may lack the trailing '/', and this gives them the same form
// as the defaults from OrdnerVorgaben. Program and resource folders are not touched, since they
// are not loaded.
void ordnerMitTrennzeichen(OrdnerTyp &o)
{
    for (QString *ordner : {&o.Chronik, &o.Tauschboerse, &o.BilderGalerie, &o.Protokolle, &o.Bestenlisten,
                            &o.NetzKom, &o.Kausp})
        *ordner = MitTrennzeichen(*ordner);
}

} // namespace

void EinstellungenLaden(const Einstellungsspeicher &s, EinstellungenTyp &e, QRandomGenerator *zufall)
{
    // Each field's current value is the fallback, so e should already hold the defaults and a
    // missing key leaves them. decay_t strips the reference, so the branches compare against plain
    // types; every type other than bool, int and double is read as text.
    jedeEinstellung(e, [&s](const QString &name, auto &feld) {
        using T = std::decay_t<decltype(feld)>;
        if constexpr (std::is_same_v<T, bool>)
            feld = s.Bool(name, feld);
        else if constexpr (std::is_same_v<T, int>)
            feld = s.Int(name, feld);
        else if constexpr (std::is_same_v<T, double>)
            feld = s.Double(name, feld);
        else
            feld = s.Text(name, feld);
    });
    ordnerMitTrennzeichen(e.Ordner);
    // A missing exchange user id gets a fresh random one. A caller may pass its own generator
    // (e.g. a seeded one); null uses the global generator.
    if (e.Tauschboerse.Benutzer.isEmpty())
        e.Tauschboerse.Benutzer = TBBenutzerErzeugen(zufall ? *zufall : *QRandomGenerator::global());
}

bool EinstellungenSpeichern(Einstellungsspeicher &s, const EinstellungenTyp &e)
{
    // Writes every field of the table, then returns whether the store could be written out.
    jedeEinstellung(e, [&s](const QString &name, const auto &feld) { s.setzen(name, feld); });
    return s.sichern();
}

QStringList EinstellungsNamen()
{
    QStringList namen;
    EinstellungenTyp e;
    // Runs the table over a default object only to collect the keys, in table order and including
    // the numbered ones.
    jedeEinstellung(e, [&namen](const QString &name, auto &) { namen << name; });
    return namen;
}

QString TBBenutzerErzeugen(QRandomGenerator &zufall)
{
    QString id = QString::fromLatin1(kTBBenutzerPraefix) + u'-';
    // bounded(10) yields 0…9, added to '0'; the id is the prefix, '-' and 20 decimal digits.
    for (int i = 0; i < 20; ++i)
        id += QChar(u'0' + int(zufall.bounded(10)));
    return id;
}

QStringList SystemKonfigurationsOrdner()
{
    QStringList ordner;
    // Entries are separated by ':' and empty ones dropped. When the variable is unset or empty,
    // "/etc/xdg" is used, as the XDG rules say.
    const QStringList xdg = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    for (const QString &o : xdg.isEmpty() ? QStringList{QStringLiteral("/etc/xdg")} : xdg) {
        // Relative entries are skipped. "/etc/xdg:/usr/local/etc" gives "/etc/xdg/Kalumo/" and
        // "/usr/local/etc/Kalumo/".
        if (QDir::isAbsolutePath(o))
            ordner << MitTrennzeichen(QDir::cleanPath(o)) + QStringLiteral("Kalumo/");
    }
    return ordner;
}

QString ZentraleKonfigurationFinden(const QString &programmOrdner, const QStringList &systemOrdner)
{
    QStringList kandidaten;
    // The program folder is searched before the system folders, and the first regular file named
    // config.ini wins; the result is empty when there is none.
    if (!programmOrdner.isEmpty())
        kandidaten << MitTrennzeichen(programmOrdner);
    kandidaten << systemOrdner;
    for (const QString &o : kandidaten) {
        const QString pfad = MitTrennzeichen(o) + QStringLiteral("config.ini");
        if (QFileInfo(pfad).isFile())
            return pfad;
    }
    return {};
}

namespace {

// Reads the keys of one section of config.ini into the settings.
class Sektion
{
public:
    // Holds a reference to the ini, so a Sektion must not outlive it; here each one lives only
    // inside one if-block.
    Sektion(const IniDatei &ini, const char *name) : m_ini(ini), m_name(QString::fromLatin1(name)) {}

    // The switch "...DefZentral": present and not 0.
    bool eingeschaltet(const char *schalter) const { return m_ini.Int(m_name, QString::fromLatin1(schalter), 0) != 0; }

    // A missing key keeps the current value.
    void lesen(const QString &key, bool &w) const { w = m_ini.Bool(m_name, key, w); }
    // The overload is chosen by the field's type; each passes the current value as fallback.
    void lesen(const QString &key, int &w) const { w = m_ini.Int(m_name, key, w); }
    void lesen(const QString &key, QString &w) const { w = m_ini.Text(m_name, key, w); }
    // A folder also keeps it when the key is empty; an empty folder is never valid.
    void ordner(const QString &key, QString &w) const
    {
        // An empty fallback makes an empty key look like a missing one, so both keep the old
        // folder.
        const QString neu = m_ini.Text(m_name, key, QString());
        if (!neu.isEmpty())
            w = MitTrennzeichen(neu);
    }
    // A quota given in percent.
    void prozent(const QString &key, double &quote) const
    {
        // Only a present key counts. The file holds percent and the field a fraction: "75" gives
        // 0.75. The fallback is the current value scaled to percent, so falling back leaves the
        // value unchanged.
        if (m_ini.hat(m_name, key))
            quote = m_ini.Double(m_name, key, quote * 100.0) / 100.0;
    }

    bool Bool(const QString &key, bool vorgabe) const { return m_ini.Bool(m_name, key, vorgabe); }
    int Int(const QString &key, int vorgabe) const { return m_ini.Int(m_name, key, vorgabe); }
    QString Text(const QString &key, const QString &vorgabe) const { return m_ini.Text(m_name, key, vorgabe); }

private:
    const IniDatei &m_ini;
    QString m_name;
};

} // namespace

bool ZentraleKonfigurationLaden(const QString &iniPfad, EinstellungenTyp &e)
{
    // An empty path or a file that could not be read returns false with the settings untouched.
    if (iniPfad.isEmpty())
        return false;
    const IniDatei ini = IniDatei::Laden(iniPfad);
    if (!ini.Vorhanden())
        return false;

    // The Sektion declared in the if-head lives only for this block.
    if (const Sektion s(ini, "Proxy"); s.eingeschaltet("ProxyDefZentral")) {
        ProxyTyp &p = e.Proxy;
        // Unlike lesen, every proxy field is replaced: a missing server, user or password becomes
        // empty and a missing port 0.
        p.Vorgegeben = true;
        p.Server = s.Text("ProxyServer", QString());
        p.Port = s.Int("ProxyPort", 0);
        p.Benutzer = s.Text("ProxyBenutzer", QString());
        p.Passwort = s.Text("ProxyPasswort", QString());
        // Only the value 1 counts as on; a missing key keeps the current setting.
        p.BasicAuthentication = s.Int("ProxyBasicAuthentication", p.BasicAuthentication ? 1 : 0) == 1;
    }

    if (const Sektion s(ini, "Ordner"); s.eingeschaltet("OrdnerDefZentral")) {
        s.ordner("OrdnerChronik", e.Ordner.Chronik);
        s.ordner("OrdnerProtokoll", e.Ordner.Protokolle);
        s.ordner("OrdnerBestenliste", e.Ordner.Bestenlisten);
        s.ordner("OrdnerTauschboerse", e.Ordner.Tauschboerse);
        s.ordner("OrdnerBilderGalerie", e.Ordner.BilderGalerie);
        s.ordner("Opt-KAUSPOrdner", e.Ordner.Kausp);
    }

    if (const Sektion s(ini, "Verknuepfungsfelder"); s.eingeschaltet("VerknuepfungDefZentral")) {
        VerknuepfungsfelderTyp &v = e.Verknuepfungen;
        for (int i = 0; i < kVerknuepfungsAnzahl; ++i) {
            // The prefix for keys such as "Verknuepfung1Datei" and "Verknuepfung1Beschriftung".
            const QString n = einstellung::Nummeriert("Verknuepfung", i + 1);
            s.lesen(n + QStringLiteral("Datei"), v.Felder[i].Datei);
            // The file path keeps the current value when missing, but caption and hint fall back
            // to the program's defaults, not to the user's text.
            v.Felder[i].Name = s.Text(n + QStringLiteral("Beschriftung"), VerknuepfungNameVorgabe(i));
            v.Felder[i].Hinweis = s.Text(n + QStringLiteral("Hinweis"), VerknuepfungHinweisVorgabe(i));
        }
        // A missing key searches again for an on-screen keyboard instead of keeping the user's
        // choice.
        v.TastaturDatei = s.Text("VerknuepfungBildschirmtastatur", BildschirmtastaturVorgabe());
        v.TastaturHinweis = s.Text("VerknuepfungBildschirmtastaturHinweis", QString::fromUtf8(kBildschirmtastaturHinweis));
    }

    // Kanal and Verfahren keep their values when the keys are missing.
    if (const Sektion s(ini, "NetzKom"); s.eingeschaltet("NetzKomDefZentral")) {
        s.ordner("NetzKomOrdner", e.Ordner.NetzKom);
        s.lesen("NetzKomKanal", e.NetzKomKanal);
        s.lesen("NetzKomVerfahren", e.NetzKomVerfahren);
    }
    // the base port belongs to the administrator alone: it counts without the
    // section's switch; a port outside the allowed range is the default
    if (const Sektion s(ini, "NetzKom"); s.Int("NetzKomBasisport", 0) != 0)
        e.NetzKomBasisport = NetzBasisportGueltig(s.Int("NetzKomBasisport", kNetzBasisportVorgabe));
    // so are the limits of the control display's rows; a value outside
    // 1 … 2000 leaves the limit as it is
    {
        const Sektion s(ini, "NetzKom");
        // A missing key reads as 0 and falls outside the range, so it changes nothing; 30 is
        // taken, 5000 is ignored. The browser port below follows the same pattern with the range
        // 1024 to 65535.
        auto grenze = [&](const char *name, int &wert) {
            const int n = s.Int(QString::fromLatin1(name), 0);
            if (n >= 1 && n <= kNetzZeilengrenzeHoechstens)
                wert = n;
        };
        grenze("NetzKomHoechstTeilnehmer", e.NetzKomHoechstTeilnehmer);
        grenze("NetzKomZeilenJeRechner", e.NetzKomZeilenJeRechner);
        // the port of the pupils' page in a browser
        if (const int p = s.Int(QStringLiteral("NetzKomBrowserport"), 0); p >= 1024 && p <= 65535)
            e.NetzKomBrowserport = p;
    }

    if (const Sektion s(ini, "Notenskala"); s.eingeschaltet("NotenskalaDefZentral")) {
        NotenskalaTyp &n = e.Notenskala;
        // Keys Note1 … NoteN land at the same index, so index 0 of the arrays is not read here.
        for (int i = 1; i <= kNotenAnzahl; ++i)
            s.prozent(einstellung::Nummeriert("Note", i), n.NoteMinQuote[size_t(i)]);
        for (int i = 1; i <= kPunkteAnzahl; ++i)
            s.prozent(einstellung::Nummeriert("Punkte", i), n.PunkteMinQuote[size_t(i)]);
        s.lesen("BewertSkala", n.BewertSkala);
    }

    // Only the switch decides whether the update check is taken from the file.
    if (const Sektion s(ini, "UpdateCheck"); s.eingeschaltet("UpdateCheckDefZentral"))
        s.lesen("UpdateCheck", e.StartUpdatePruefen);

    if (const Sektion s(ini, "Optionen"); s.eingeschaltet("OptionenDefZentral")) {
        s.lesen("Tonausgabe", e.Sound);
        s.lesen("Namenseingabe", e.UebNameEingabe);
        s.lesen("Statusinfo", e.UebStatusInfo);
        s.lesen("ProtokollAutospeichern", e.AutoProtSpeichern);
        s.lesen("BestenlisteAutoeintrag", e.ErgebBestListEintragen);
        s.lesen("UebungsergebnisAnzeigen", e.UebErgebAnzeigen);
        s.lesen("Schriftart", e.Schriftart);
        // Options keep their current value when a key is missing.
        s.lesen("WerkzeugPos", e.WerkzeugPos);
        s.lesen("TafelanschriebSchriftart", e.TafelanschriebSchriftart);
        for (int i = 0; i < kTafelSchriftgroessen; ++i)
            s.lesen(einstellung::Nummeriert("TafelanschriebSchriftgroesse", i + 1), e.TafelanschriebSchriftgroesse[i]);
    }

    // Every "changeable" flag is replaced, and a missing key means changeable.
    if (const Sektion s(ini, "OptionenAenderbar"); s.eingeschaltet("OptionenAenderbarDefZentral")) {
        AenderbarTyp &a = e.Aenderbar;
        a.Namenseingabe = s.Bool("Namenseingabe", true);
        a.Statusinfo = s.Bool("Statusinfo", true);
        a.ProtokollAutospeichern = s.Bool("ProtokollAutospeichern", true);
        a.BestenlisteAutoeintrag = s.Bool("BestenlisteAutoeintrag", true);
        a.UebungsergebnisAnzeigen = s.Bool("UebungsergebnisAnzeigen", true);
        a.Notenskala = s.Bool("Notenskala", true);
        a.ProtokollderletztenUebung = s.Bool("ProtokollderletztenUebung", true);
    }

    if (const Sektion s(ini, "Uebungsrueckmeldung"); s.eingeschaltet("UebungsrueckmeldungDefZentral")) {
        UebungsrueckmeldungTyp &r = e.Rueckmeldung;
        s.lesen("RichtigTonDatei", r.RichtigTonDatei);
        s.lesen("FalschTonDatei", r.FalschTonDatei);
        s.lesen("RichtigText", r.RichtigText);
        s.lesen("FalschText", r.FalschText);
        s.lesen("MCRichtigText", r.MCRichtigText);
        s.lesen("MCFalschText", r.MCFalschText);
        s.lesen("MCFehlendText", r.MCFehlendText);
    }

    // The access code is read first and then cleared unless "AGB_akzeptiert" is true, so a code in
    // the file counts only with that flag.
    if (const Sektion s(ini, "Tauschboerse"); s.eingeschaltet("TauschboerseDefZentral")) {
        TauschboerseTyp &t = e.Tauschboerse;
        s.lesen("Name", t.Name);
        s.lesen("Email", t.Email);
        s.lesen("Zugangscode", t.Zugangscode);
        s.lesen("Kennwort", t.Kennwort);
        // without accepted terms of use there is no access
        if (!s.Bool("AGB_akzeptiert", false))
            t.Zugangscode.clear();
    }

    // Read without any switch; a missing key gives an empty folder, which MitTrennzeichen leaves
    // empty. True is returned even when no section applied.
    e.Themenordner = MitTrennzeichen(Sektion(ini, "Start").Text("Themenordner", QString()));
    return true;
}

} // namespace kalumo

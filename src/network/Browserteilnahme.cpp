/*
 * Turns the JSON frames of the pupils' WebSocket connections into joins, returns and actions on a
 * pupil's run, and answers through the Senden callback. Connections live in m_verbindungen under
 * their number; each successful join appends a Teilnahme row to m_teilnahmen, and the row's
 * position is what the token and picture maps store and what binden ties a connection to.
 * Empfangen applies the rate limit, the size check and the JSON check before dispatching, and
 * every refusal goes through ablehnen, which can disconnect a repeat offender. Verbunden must come
 * before a connection's frames, which are otherwise ignored. Takt must be called regularly: it
 * advances the runs and drops those whose device stayed away.
 */
#include "network/Browserteilnahme.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <cstring>

namespace kalumo {

QString BrowserCodeErzeugen(QRandomGenerator &zufall)
{
    // sizeof of the character array counts its terminating null, so one is subtracted to keep
    // bounded() from ever picking it.
    const int n = int(sizeof kBrowserCodeZeichen - 1);
    QString code;
    for (int i = 0; i < kBrowserCodeLaenge; ++i)
        code += QLatin1Char(kBrowserCodeZeichen[zufall.bounded(n)]);
    return code;
}

// Spaces and hyphens are dropped and letters uppercased, so a code typed in lower case with a
// separator still matches; any other character outside the alphabet gives an empty result.
// Overlong input is refused before the loop to bound the work.
QString BrowserCodeNormal(const QString &eingabe)
{
    if (eingabe.size() > 3 * kBrowserCodeLaenge)
        return {};
    QString code;
    for (const QChar c : eingabe) {
        if (c == u' ' || c == u'-')
            continue;
        const QChar g = c.toUpper();
        // The zero check is needed because strchr also finds the array's terminating null; the
        // limit of 127 keeps the char cast from turning a non-ASCII character into a byte that
        // happens to be in the alphabet.
        if (g.unicode() == 0 || g.unicode() > 127 || !std::strchr(kBrowserCodeZeichen, char(g.unicode())))
            return {};
        code += g;
    }
    // Anything but exactly kBrowserCodeLaenge characters becomes empty, which never equals a
    // generated code.
    return code.size() == kBrowserCodeLaenge ? code : QString();
}

// Runs of whitespace become one space and leading and trailing whitespace go, so "  Anna   Lena "
// becomes "Anna Lena". Characters outside the Basic Multilingual Plane vanish entirely, as both of
// their surrogate halves are skipped. An input of only spaces, or one still longer than
// kBrowserNameZeichen afterwards, gives an empty name, which beitreten refuses.
QString BrowserNameNormal(const QString &eingabe)
{
    if (eingabe.size() > 4 * kBrowserNameZeichen)
        return {};
    QString name;
    bool blank = false;
    for (const QChar c : eingabe) {
        if (c.isSpace()) {
            blank = true;
            continue;
        }
        // control and format characters (also direction overrides) never reach a display
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c.category() == QChar::Other_NotAssigned || c.isSurrogate())
            continue;
        // A space is added only before a kept character that follows one, so the name never ends
        // in a space.
        if (blank && !name.isEmpty())
            name += u' ';
        blank = false;
        name += c;
    }
    return name.size() <= kBrowserNameZeichen ? name : QString();
}

Browserteilnahme::Browserteilnahme(BrowserAufgabe aufgabe, Millisekundenquelle &uhr, QString code)
    : m_aufgabe(std::move(aufgabe)), m_uhr(uhr), m_code(std::move(code))
{
    // An empty code is replaced by a random one from the system generator; support for the task is
    // judged once here, and joins are refused while it is false.
    if (m_code.isEmpty())
        m_code = BrowserCodeErzeugen(*QRandomGenerator::system());
    m_unterstuetzt = BrowserUnterstuetzt(m_aufgabe.Dok, m_aufgabe.Einstellungen);
}

Browserteilnahme::~Browserteilnahme() = default;

QString Browserteilnahme::geheimnis(int bytes) const
{
    QByteArray b(bytes, Qt::Uninitialized);
    // Callers ask for 24 and 12 bytes, both multiples of four. URL-safe Base64 without padding
    // makes 24 bytes 32 characters and 12 bytes 16 characters, well within the 64 that
    // wiederkehren accepts.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(b.data()), bytes / 4);
    return QString::fromLatin1(b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

void Browserteilnahme::senden(int verbindung, const QJsonObject &o)
{
    // Without a Senden callback the message is silently dropped.
    if (Senden)
        Senden(verbindung, QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// A null grund counts nothing, neither in the statistics nor as a violation; a null text sends
// nothing. When a known connection reaches kBrowserVerstoesseBisTrennung violations it is
// disconnected instead of being answered.
void Browserteilnahme::ablehnen(int verbindung, const char *grund, const char *text, const char *kurz)
{
    if (grund)
        m_statistik.Ignorieren(QString::fromUtf8(grund));
    if (auto it = m_verbindungen.find(verbindung); it != m_verbindungen.end() && grund) {
        if (++it->Verstoesse >= kBrowserVerstoesseBisTrennung) {
            if (Trennen)
                Trennen(verbindung);
            return;
        }
    }
    if (text)
        senden(verbindung, QJsonObject{{QStringLiteral("typ"), QStringLiteral("abgelehnt")},
                                       {QStringLiteral("grund"), QString::fromLatin1(kurz ? kurz : "")},
                                       {QStringLiteral("text"), QString::fromUtf8(text)}});
}

void Browserteilnahme::Verbunden(int verbindung, const QString &adresse)
{
    Verbindung v;
    v.Adresse = adresse;
    // The rate credit starts accruing from the moment of connecting.
    v.Stand = m_uhr.Millisekunden();
    m_verbindungen.insert(verbindung, v);
}

void Browserteilnahme::Getrennt(int verbindung)
{
    const auto it = m_verbindungen.find(verbindung);
    if (it == m_verbindungen.end())
        return;
    if (it->Teilnahme >= 0) {
        Teilnahme &t = m_teilnahmen[size_t(it->Teilnahme)];
        // The row is marked disconnected only if this connection still owns it; GetrenntSeit
        // starts the retention period that Takt checks.
        if (t.Verbindung == verbindung) {
            t.Verbindung = -1;
            t.GetrenntSeit = m_uhr.Millisekunden();
            if (VerbindungGeaendert)
                VerbindungGeaendert(it->Teilnahme, false);
        }
    }
    m_verbindungen.erase(it);
}

void Browserteilnahme::Verworfen(int verbindung, const char *grund)
{
    // Frames refused by the server count as violations like any other refusal.
    ablehnen(verbindung, grund);
}

// Token bucket: credit grows by kBrowserFramesJeSekunde per second since the last frame, capped at
// kBrowserFramesStoss, and each frame costs one. At a rate of 20 per second, a frame 250 ms after
// the previous one adds 5 before paying 1.
bool Browserteilnahme::zulassen(Verbindung &v)
{
    const qint64 jetzt = m_uhr.Millisekunden();
    v.Guthaben = std::min<double>(kBrowserFramesStoss,
                                  v.Guthaben + double(jetzt - v.Stand) * kBrowserFramesJeSekunde / 1000.0);
    v.Stand = jetzt;
    if (v.Guthaben < 1)
        return false;
    v.Guthaben -= 1;
    return true;
}

void Browserteilnahme::Empfangen(int verbindung, const QByteArray &frame)
{
    const auto it = m_verbindungen.find(verbindung);
    if (it == m_verbindungen.end())
        return;
    Verbindung &v = *it;
    // The rate check comes before every other check, so a flood of oversized or malformed frames
    // is throttled as well.
    if (!zulassen(v)) {
        ablehnen(verbindung, browsergrund::ZuSchnell);
        return;
    }
    if (frame.size() > kBrowserFrameBytes) {
        ablehnen(verbindung, browsergrund::ZuGross, browsertext::Unverstanden, "format");
        return;
    }
    QJsonParseError fehler;
    const QJsonDocument doc = QJsonDocument::fromJson(frame, &fehler);
    if (fehler.error != QJsonParseError::NoError || !doc.isObject()) {
        ablehnen(verbindung, browsergrund::KeinJson, browsertext::Unverstanden, "format");
        return;
    }
    const QJsonObject o = doc.object();
    const QString typ = o.value(QStringLiteral("typ")).toString();
    if (typ == QLatin1String("beitreten")) {
        beitreten(verbindung, v, o);
    } else if (typ == QLatin1String("wiederkehren")) {
        wiederkehren(verbindung, v, o);
    } else if (BrowserIstAktion(typ)) {
        aktion(verbindung, v, o, typ);
    } else if (typ == QLatin1String("ergebnis") || typ == QLatin1String("stand")) {
        // a page that reports figures of its own: judging is the teacher's
        ablehnen(verbindung, browsergrund::Ergebnisversuch, browsertext::Unverstanden, "format");
        return;
    } else {
        ablehnen(verbindung, browsergrund::UnbekannterTyp, browsertext::Unverstanden, "format");
        return;
    }
}

// The checks run in a fixed order, and each refusal sends the page a short key such as "code" or
// "name". Only after all of them pass is a run created, so a refused join leaves no row, token or
// count behind.
void Browserteilnahme::beitreten(int verbindung, Verbindung &v, const QJsonObject &o)
{
    const QJsonValue name = o.value(QStringLiteral("name"));
    const QJsonValue code = o.value(QStringLiteral("code"));
    if (!name.isString() || !code.isString()) {
        ablehnen(verbindung, browsergrund::Feldfehler, browsertext::Unverstanden, "format");
        return;
    }
    if (v.Teilnahme >= 0) {
        ablehnen(verbindung, browsergrund::SchonAngemeldet, browsertext::Unverstanden, "format");
        return;
    }
    if (!m_anmeldungOffen) {
        ablehnen(verbindung, netzgrund::AnmeldungGeschlossen, browsertext::AnmeldungGeschlossen, "anmeldung");
        return;
    }
    if (BrowserCodeNormal(code.toString()) != m_code) {
        ablehnen(verbindung, browsergrund::CodeFalsch, browsertext::CodeFalsch, "code");
        return;
    }
    const QString n = BrowserNameNormal(name.toString());
    if (n.isEmpty()) {
        ablehnen(verbindung, browsergrund::NameUngueltig, browsertext::NameUngueltig, "name");
        return;
    }
    // Rows of runs that Takt has dropped still count toward HoechstTeilnehmer.
    if (int(m_teilnahmen.size()) >= HoechstTeilnehmer) {
        ablehnen(verbindung, netzgrund::ZuVieleTeilnehmer, browsertext::Voll, "voll");
        return;
    }
    if (m_laeufeVon.value(v.Adresse) >= LaeufeJeGeraet) {
        ablehnen(verbindung, netzgrund::ZuVieleVomRechner, browsertext::GeraetVoll, "geraet");
        return;
    }
    if (!m_unterstuetzt) {
        ablehnen(verbindung, nullptr, kBrowserTypFehlt, "art");
        return;
    }
    if (BeitrittPruefen)
        if (const BrowserAbsage a = BeitrittPruefen(n, v.Adresse); a.Grund) {
            ablehnen(verbindung, a.Grund, a.Text, a.Kurz);
            return;
        }
    Teilnahme t;
    t.Lauf = std::make_unique<Browserlauf>(m_aufgabe, n, m_uhr, QRandomGenerator::system()->generate());
    // If the run cannot start, nothing has been recorded yet; the join is refused as unsupported.
    if (!t.Lauf->Starten(ZeitfaktorVon ? ZeitfaktorVon(n) : zfKeiner)) {
        ablehnen(verbindung, nullptr, kBrowserTypFehlt, "art");
        return;
    }
    t.Name = n;
    t.Adresse = v.Adresse;
    // Drawing again on a collision keeps each token and picture key pointing to exactly one row.
    do
        t.Token = geheimnis(24);
    while (m_tokenVon.contains(t.Token));
    do
        t.Bildkennung = geheimnis(12);
    while (m_bildVon.contains(t.Bildkennung));
    // The maps store the row's position in m_teilnahmen, so rows must never be removed or
    // reordered.
    const int index = int(m_teilnahmen.size());
    m_tokenVon.insert(t.Token, index);
    m_bildVon.insert(t.Bildkennung, index);
    m_laeufeVon[v.Adresse] += 1;
    m_teilnahmen.push_back(std::move(t));
    m_statistik.Empfangen += 1;
    if (LaufBegonnen)
        LaufBegonnen(index, *m_teilnahmen.back().Lauf);
    binden(verbindung, v, index);
}

void Browserteilnahme::wiederkehren(int verbindung, Verbindung &v, const QJsonObject &o)
{
    const QJsonValue token = o.value(QStringLiteral("token"));
    // A dropped run's token has been removed from the map, so returning to it is refused as an
    // unknown token.
    if (!token.isString() || token.toString().size() > 64) {
        ablehnen(verbindung, browsergrund::Feldfehler, browsertext::Unverstanden, "format");
        return;
    }
    const auto it = m_tokenVon.constFind(token.toString());
    if (it == m_tokenVon.cend() || !m_teilnahmen[size_t(*it)].Lauf) {
        ablehnen(verbindung, browsergrund::TokenUnbekannt, browsertext::TokenUnbekannt, "token");
        return;
    }
    // A connection already bound to this same run may return again and is simply welcomed anew.
    if (v.Teilnahme >= 0 && v.Teilnahme != *it) {
        ablehnen(verbindung, browsergrund::SchonAngemeldet, browsertext::Unverstanden, "format");
        return;
    }
    m_statistik.Empfangen += 1;
    binden(verbindung, v, *it);
}

void Browserteilnahme::binden(int verbindung, Verbindung &v, int index)
{
    Teilnahme &t = m_teilnahmen[size_t(index)];
    // On a takeover the old device is told "uebernommen". Its link is cleared before Trennen, so
    // its later Getrennt does not mark the row disconnected.
    if (t.Verbindung >= 0 && t.Verbindung != verbindung) {
        // the device that had the run is told, and goes
        const int alt = t.Verbindung;
        senden(alt, QJsonObject{{QStringLiteral("typ"), QStringLiteral("uebernommen")},
                                {QStringLiteral("text"), QString::fromUtf8(browsertext::Uebernommen)}});
        if (auto a = m_verbindungen.find(alt); a != m_verbindungen.end())
            a->Teilnahme = -1;
        if (Trennen)
            Trennen(alt);
    }
    t.Verbindung = verbindung;
    t.GetrenntSeit = 0;
    v.Teilnahme = index;
    // The welcome carries the token for later returns and the picture key, and is followed by the
    // run's full view.
    senden(verbindung, QJsonObject{{QStringLiteral("typ"), QStringLiteral("willkommen")},
                                   {QStringLiteral("token"), t.Token},
                                   {QStringLiteral("bild"), t.Bildkennung},
                                   {QStringLiteral("name"), t.Name}});
    senden(verbindung, t.Lauf->Ansicht());
    if (VerbindungGeaendert)
        VerbindungGeaendert(index, true);
}

bool BrowserIstAktion(const QString &typ)
{
    static const char *const aktionen[] = {"ablegen", "eingeben", "ankreuzen", "antworten",
                                           "pruefen", "verbinden", "klicken"};
    return std::any_of(std::begin(aktionen), std::end(aktionen), [&typ](const char *a) { return typ == QLatin1String(a); });
}

// All fields are validated before the binding is checked, so an unbound connection that sends a
// malformed action is refused as "format".
void Browserteilnahme::aktion(int verbindung, Verbindung &v, const QJsonObject &o, const QString &typ)
{
    // every value of its type and length, else the frame is refused whole
    auto name = [&o](const char *schluessel, QString &ziel) {
        const QJsonValue w = o.value(QLatin1String(schluessel));
        ziel = w.toString();
        // A field passes only if it is a string of at most 16 characters.
        return w.isString() && ziel.size() <= 16;
    };
    auto zahl = [&o](const char *schluessel, int &ziel) {
        const QJsonValue w = o.value(QLatin1String(schluessel));
        const double d = w.toDouble(-1);
        ziel = int(d);
        // Only whole numbers from 0 to 100000 pass; a missing value becomes -1 and fails the
        // range. For example, 12.5 gives ziel 12, which differs from d and is refused.
        return w.isDouble() && d >= 0 && d <= 100000 && d == double(ziel);
    };
    QString a, b, text;
    int x = 0, y = 0;
    bool gut = true;
    // "pruefen" has no fields, so gut stays true for it.
    if (typ == QLatin1String("ablegen"))
        gut = name("karte", a) && name("feld", b);
    else if (typ == QLatin1String("eingeben")) {
        const QJsonValue t = o.value(QStringLiteral("text"));
        text = t.toString();
        gut = name("feld", a) && t.isString() && text.size() <= kFeldMaxLaenge;
    } else if (typ == QLatin1String("ankreuzen") || typ == QLatin1String("antworten"))
        gut = name("element", a);
    else if (typ == QLatin1String("verbinden"))
        gut = name("erstes", a) && name("zweites", b);
    else if (typ == QLatin1String("klicken"))
        gut = zahl("x", x) && zahl("y", y);
    if (!gut) {
        ablehnen(verbindung, browsergrund::Feldfehler, browsertext::Unverstanden, "format");
        return;
    }
    if (v.Teilnahme < 0 || !m_teilnahmen[size_t(v.Teilnahme)].Lauf) {
        ablehnen(verbindung, browsergrund::NichtAngemeldet, browsertext::TokenUnbekannt, "token");
        return;
    }
    Browserlauf &lauf = *m_teilnahmen[size_t(v.Teilnahme)].Lauf;
    BrowserAktionsergebnis r;
    if (typ == QLatin1String("ablegen"))
        r = lauf.Ablegen(a, b);
    else if (typ == QLatin1String("eingeben"))
        r = lauf.Eingeben(a, text);
    else if (typ == QLatin1String("ankreuzen"))
        r = lauf.Ankreuzen(a);
    else if (typ == QLatin1String("antworten"))
        r = lauf.Antworten(a);
    else if (typ == QLatin1String("pruefen"))
        r = lauf.Pruefen();
    else if (typ == QLatin1String("verbinden"))
        r = lauf.Verbinden(a, b);
    else
        r = lauf.Klicken(x, y);
    // An action the run did not recognise while it is still going is counted as ignored; once the
    // run has ended, anything counts as received.
    if (!r.Bekannt && !lauf.Beendet()) {
        m_statistik.Ignorieren(QString::fromUtf8(browsergrund::FremdeKarte));
    } else {
        m_statistik.Empfangen += 1;
    }
    if (BeiStandAenderung)
        BeiStandAenderung(v.Teilnahme);
    // the page gets the view back (a card that found no field goes home);
    // a typed text changes nothing the page does not show already
    if (typ != QLatin1String("eingeben") || !r.Bekannt)
        senden(verbindung, lauf.Ansicht());
}

void Browserteilnahme::Takt()
{
    const qint64 jetzt = m_uhr.Millisekunden();
    for (size_t i = 0; i < m_teilnahmen.size(); ++i) {
        Teilnahme &t = m_teilnahmen[i];
        if (!t.Lauf)
            continue;
        const bool warBeendet = t.Lauf->Beendet();
        // A change is sent as the full view on the tick at which the run ends, and otherwise as
        // the clock alone.
        const bool geaendert = t.Lauf->Takt();
        if (t.Verbindung >= 0 && geaendert)
            senden(t.Verbindung, t.Lauf->Beendet() && !warBeendet ? t.Lauf->Ansicht() : t.Lauf->Uhr());
        // A row is connected only while Verbindung is non-negative, so GetrenntSeit is read only
        // for disconnected rows. Removing the token and picture key makes returns and picture
        // requests for the run fail from now on.
        if (t.Verbindung < 0 && jetzt - t.GetrenntSeit > kBrowserAufbewahrungMs) {
            // the device stayed away too long: the run goes, ended as
            // aborted (its row says so), the row stays
            if (!t.Lauf->Beendet())
                t.Lauf->Lauf().Verlassen();
            m_tokenVon.remove(t.Token);
            m_bildVon.remove(t.Bildkennung);
            t.Lauf.reset();
        }
    }
}

QFuture<QByteArray> Browserteilnahme::BildAnfordern(const QString &bildkennung)
{
    // "<key>" the picture, "<key>.<card>" an image card of the run
    const qsizetype punkt = bildkennung.indexOf(u'.');
    // The part before the first dot selects the row; the rest names the card.
    const auto it = m_bildVon.constFind(punkt < 0 ? bildkennung : bildkennung.left(punkt));
    // An unknown key or a dropped run gives an already finished, empty result.
    if (it == m_bildVon.cend() || !m_teilnahmen[size_t(*it)].Lauf)
        return QtFuture::makeReadyFuture(QByteArray());
    Browserlauf &lauf = *m_teilnahmen[size_t(*it)].Lauf;
    return punkt < 0 ? lauf.BildPng() : QtFuture::makeReadyFuture(lauf.KartenbildPng(bildkennung.mid(punkt + 1)));
}

QByteArray Browserteilnahme::Bild(const QString &bildkennung)
{
    // Blocks until the picture's future has finished.
    return BildAnfordern(bildkennung).result();
}

std::vector<BrowserZeile> Browserteilnahme::Zeilen() const
{
    std::vector<BrowserZeile> z;
    for (const Teilnahme &t : m_teilnahmen)
        z.push_back({t.Name, t.Adresse, t.Verbindung >= 0, t.Lauf.get()});
    return z;
}

int Browserteilnahme::BeendeteLaeufe() const
{
    // Dropped runs are no longer counted, even if they had ended.
    return int(std::count_if(m_teilnahmen.begin(), m_teilnahmen.end(),
                             [](const Teilnahme &t) { return t.Lauf && t.Lauf->Beendet(); }));
}

} // namespace kalumo

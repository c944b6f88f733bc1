/*
 * Parses a multipart/form-data request body into named parts and builds such bodies. FormularLesen
 * takes the boundary from the content type through GrenzeAusInhaltstyp and walks the body from
 * delimiter to delimiter. For each part, Parameter reads the name and file name from its
 * Content-Disposition line, and Teil and Text then look parts up by name. FormularSchreiber
 * appends parts, and only Koerper adds the closing delimiter.
 */
#include "exchange/server/Formulardaten.h"

namespace kalumo::tausch {

const Formularteil *Formular::Teil(const QString &name) const
{
    // When a form repeats a name, the first part with it wins.
    for (const Formularteil &t : Teile)
        if (t.Name == name)
            return &t;
    return nullptr;
}

QString Formular::Text(const QString &name) const
{
    const Formularteil *t = Teil(name);
    // A missing part gives a null QString; the bytes are read as UTF-8.
    return t ? QString::fromUtf8(t->Daten) : QString();
}

namespace {

// The value of a parameter such as name="…" or boundary=… in a header line
// (parameters separated by ';'). Quoted values may hold ';' and escaped quotes.
QByteArray Parameter(const QByteArray &zeile, const QByteArray &schluessel, bool *gefunden = nullptr)
{
    if (gefunden)
        *gefunden = false;
    // The search starts after the first ';', so the leading value ("form-data" or the media type)
    // is never taken as a parameter.
    qsizetype i = zeile.indexOf(';');
    while (i >= 0 && i < zeile.size()) {
        ++i; // after ';'
        while (i < zeile.size() && (zeile[i] == ' ' || zeile[i] == '\t'))
            ++i;
        const qsizetype gleich = zeile.indexOf('=', i);
        if (gleich < 0)
            return {};
        // Names are lowercased and compared whole, so "filename" never matches a search for
        // "name"; the key passed in must be lowercase.
        const QByteArray name = zeile.mid(i, gleich - i).trimmed().toLower();
        qsizetype j = gleich + 1;
        QByteArray wert;
        // Example: filename="C:\x\a.kal" stays C:\x\a.kal, while name="a\"b;c" gives a"b;c.
        if (j < zeile.size() && zeile[j] == '"') {
            ++j;
            while (j < zeile.size() && zeile[j] != '"') {
                // a backslash escapes only a quote or a backslash; elsewhere
                // (a Windows path sent as it stands) it is a character
                if (zeile[j] == '\\' && j + 1 < zeile.size() && (zeile[j + 1] == '"' || zeile[j + 1] == '\\'))
                    ++j;
                wert += zeile[j];
                ++j;
            }
            // An unclosed quote runs to the end of the line; no ';' follows it, so the loop stops.
            ++j; // closing quote
            const qsizetype semi = zeile.indexOf(';', j);
            i = semi < 0 ? zeile.size() : semi;
        } else {
            const qsizetype semi = zeile.indexOf(';', j);
            const qsizetype ende = semi < 0 ? zeile.size() : semi;
            wert = zeile.mid(j, ende - j).trimmed();
            i = ende;
        }
        if (name == schluessel) {
            if (gefunden)
                *gefunden = true;
            return wert;
        }
        if (i >= zeile.size())
            break;
    }
    return {};
}

bool Fehler(QString *fehler, const char *text)
{
    if (fehler)
        *fehler = QString::fromUtf8(text);
    return false;
}

} // namespace

QByteArray GrenzeAusInhaltstyp(const QByteArray &inhaltstyp)
{
    const qsizetype semi = inhaltstyp.indexOf(';');
    const QByteArray art = inhaltstyp.left(semi < 0 ? inhaltstyp.size() : semi).trimmed().toLower();
    // "Multipart/Form-Data; boundary=abc" gives "abc"; any other media type gives an empty
    // boundary.
    if (art != "multipart/form-data")
        return {};
    const QByteArray grenze = Parameter(inhaltstyp, "boundary");
    // RFC 2046: 1 to 70 characters
    if (grenze.isEmpty() || grenze.size() > 70)
        return {};
    return grenze;
}

bool FormularLesen(const QByteArray &inhaltstyp, const QByteArray &koerper, Formular &formular,
                   QString *fehler)
{
    // After a failure, the form holds the parts read before it.
    formular.Teile.clear();
    const QByteArray grenze = GrenzeAusInhaltstyp(inhaltstyp);
    if (grenze.isEmpty())
        return Fehler(fehler, "Die Anfrage ist kein multipart/form-data mit Grenze.");
    const QByteArray trenner = "--" + grenze;
    // Every later delimiter must follow CRLF, so data is cut only at CRLF--boundary and not at a
    // bare --boundary inside it.
    const QByteArray trennerMitZeile = "\r\n" + trenner;

    // the first delimiter may stand at the very start or after a preamble
    qsizetype pos;
    if (koerper.startsWith(trenner))
        pos = trenner.size();
    else {
        const qsizetype p = koerper.indexOf(trennerMitZeile);
        if (p < 0)
            return Fehler(fehler, "Die Anfrage enthält keinen Teil.");
        pos = p + trennerMitZeile.size();
    }

    for (;;) {
        // after a delimiter: "--" ends the body, otherwise CRLF (blanks allowed before it)
        if (koerper.mid(pos, 2) == "--")
            return true;
        while (pos < koerper.size() && (koerper[pos] == ' ' || koerper[pos] == '\t'))
            ++pos;
        if (koerper.mid(pos, 2) != "\r\n")
            return Fehler(fehler, "Ein Teil der Anfrage ist fehlerhaft.");
        pos += 2;
        // Checked before each part, so at most kHoechstensTeile parts are kept.
        if (formular.Teile.size() >= kHoechstensTeile)
            return Fehler(fehler, "Die Anfrage hat zu viele Teile.");

        const qsizetype kopfEnde = koerper.indexOf("\r\n\r\n", pos);
        // an empty header block: the part starts with CRLF directly
        qsizetype datenAnfang;
        QByteArray kopf;
        if (koerper.mid(pos, 2) == "\r\n") {
            datenAnfang = pos + 2;
        } else {
            if (kopfEnde < 0)
                return Fehler(fehler, "Ein Teil der Anfrage ist fehlerhaft.");
            kopf = koerper.mid(pos, kopfEnde - pos);
            datenAnfang = kopfEnde + 4;
        }
        const qsizetype datenEnde = koerper.indexOf(trennerMitZeile, datenAnfang);
        if (datenEnde < 0)
            return Fehler(fehler, "Die Anfrage endet mitten in einem Teil.");

        Formularteil teil;
        bool mitName = false;
        // Header lines are split at LF and trimmed, which also drops the CR. Only
        // Content-Disposition form-data lines count, and a later such line overrides an earlier
        // one.
        for (const QByteArray &zeileRoh : kopf.split('\n')) {
            const QByteArray zeile = zeileRoh.trimmed();
            const qsizetype doppel = zeile.indexOf(':');
            if (doppel <= 0)
                continue;
            if (zeile.left(doppel).trimmed().toLower() != "content-disposition")
                continue;
            const QByteArray wert = zeile.mid(doppel + 1).trimmed();
            if (!wert.toLower().startsWith("form-data"))
                continue;
            teil.Name = QString::fromUtf8(Parameter(wert, "name", &mitName));
            bool mitDatei = false;
            const QByteArray datei = Parameter(wert, "filename", &mitDatei);
            if (mitDatei) {
                teil.IstDatei = true;
                teil.Dateiname = QString::fromUtf8(datei);
            }
        }
        // A part with no name parameter rejects the whole body; name="" is accepted as an empty
        // name.
        if (!mitName)
            return Fehler(fehler, "Ein Teil der Anfrage hat keinen Namen.");
        // The data excludes the CRLF that belongs to the next delimiter.
        teil.Daten = koerper.mid(datenAnfang, datenEnde - datenAnfang);
        formular.Teile.append(std::move(teil));
        pos = datenEnde + trennerMitZeile.size();
    }
}

FormularSchreiber &FormularSchreiber::Feld(const QString &name, const QString &wert)
{
    m_koerper += "--" + m_grenze + "\r\nContent-Disposition: form-data; name=\"" + name.toUtf8() +
                 "\"\r\n\r\n" + wert.toUtf8() + "\r\n";
    return *this;
}

FormularSchreiber &FormularSchreiber::Datei(const QString &name, const QString &dateiname,
                                            const QByteArray &daten, const QByteArray &typ)
{
    QByteArray n = dateiname.toUtf8();
    // Backslashes and quotes are escaped so Parameter reads the name back: a"b is written as a\"b.
    n.replace('\\', "\\\\").replace('"', "\\\"");
    m_koerper += "--" + m_grenze + "\r\nContent-Disposition: form-data; name=\"" + name.toUtf8() +
                 "\"; filename=\"" + n + "\"\r\nContent-Type: " + typ + "\r\n\r\n" + daten + "\r\n";
    return *this;
}

QByteArray FormularSchreiber::Koerper() const
{
    // The closing delimiter goes onto a copy, so more parts may still be added after Koerper is
    // called.
    return m_koerper + "--" + m_grenze + "--\r\n";
}

QByteArray FormularSchreiber::Inhaltstyp() const
{
    return "multipart/form-data; boundary=" + m_grenze;
}

} // namespace kalumo::tausch

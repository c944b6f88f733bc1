/*
 * Turns form fields of exchange requests into checked values or refusals. Fehlerantwort builds the
 * one-line refusal that AngabenLesen and KategnameLesen return, and the id and filter readers
 * parse numbers. NummernLesen, NummernZumSpeichern and NummernAusSpeicher convert number lists
 * between request, storage and reply. SichererDateiname reduces a client's file name to the name
 * stored.
 */
#include "exchange/server/Tauschangaben.h"

#include <algorithm>

namespace kalumo::tausch {

namespace {

constexpr int kHoechstDateiname = 200;

std::optional<Antwort> Zulang(const QString &feld)
{
    return Fehlerantwort(QStringLiteral("Der Text im Feld %1 ist zu lang.").arg(feld));
}

} // namespace

Antwort Fehlerantwort(const QString &grund)
{
    Antwort a;
    a.Form = Antwort::Art::Fehler;
    QString einzeilig = grund;
    // Line breaks become blanks so the reason stays the single line after "fehler", which
    // Antwort::Grund reads back.
    einzeilig.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    a.Koerper = "fehler\n" + einzeilig.toUtf8() + '\n';
    return a;
}

bool IdLesen(const Formular &a, const QString &feld, qint64 *wert)
{
    bool ok = false;
    *wert = a.Text(feld).trimmed().toLongLong(&ok);
    return ok;
}

bool OberLesen(const Formular &a, const QString &feld, qint64 *wert)
{
    if (!IdLesen(a, feld, wert))
        return false;
    // Example: "-7" becomes -1 (kHauptkategorie); any non-negative id is kept as it is.
    if (*wert < 0)
        *wert = kHauptkategorie;
    return true;
}

bool FilterLesen(const Formular &a, const QString &feld, int *wert)
{
    const QString t = a.Text(feld).trimmed();
    *wert = 0;
    if (t.isEmpty())
        return true;
    bool ok = false;
    const int n = t.toInt(&ok);
    // Negative numbers pass and are raised to 0 below, so "-3" filters nothing, just like an empty
    // field.
    if (!ok || n > kHoechsteNummer)
        return false;
    *wert = std::max(n, 0);
    return true;
}

std::optional<QList<int>> NummernLesen(const QString &text)
{
    QList<int> nummern;
    for (const QString &teil : text.split(QLatin1Char(','))) {
        const QString t = teil.trimmed();
        if (t.isEmpty())
            continue;
        bool ok = false;
        const int n = t.toInt(&ok);
        // One bad entry rejects the whole list; empty entries from "1,,2" or a trailing comma are
        // skipped.
        if (!ok || n < 1 || n > kHoechsteNummer)
            return std::nullopt;
        if (!nummern.contains(n))
            nummern.append(n);
    }
    // Example: " 5, 2,5" gives 2,5.
    std::sort(nummern.begin(), nummern.end());
    return nummern;
}

QString NummernZumSpeichern(const QList<int> &nummern)
{
    QStringList t;
    for (int n : nummern)
        t.append(QString::number(n));
    // The framing commas let a LIKE '%,N,%' search match whole numbers: ",1,12," contains ",12,"
    // but not ",2,". An empty list gives ",,".
    return QLatin1Char(',') + t.join(QLatin1Char(',')) + QLatin1Char(',');
}

QString NummernAusSpeicher(const QString &gespeichert)
{
    QStringList t;
    // Dropping empty parts removes the framing commas, so ",1,2,5," becomes "1,2,5".
    for (const QString &teil : gespeichert.split(QLatin1Char(','), Qt::SkipEmptyParts))
        t.append(teil.trimmed());
    return t.join(QLatin1Char(','));
}

std::optional<Antwort> AngabenLesen(const Formular &a, Dokumentangaben &angaben)
{
    angaben.Titel = a.Text(QStringLiteral("titel")).trimmed();
    angaben.Autor = a.Text(QStringLiteral("autor")).trimmed();
    angaben.Beschreibung = a.Text(QStringLiteral("beschreibung")).trimmed();
    if (angaben.Titel.isEmpty())
        return Fehlerantwort(QStringLiteral("Der Titel fehlt."));
    if (angaben.Titel.size() > kHoechstTitel)
        return Zulang(QStringLiteral("titel"));
    if (angaben.Autor.size() > kHoechstAutor)
        return Zulang(QStringLiteral("autor"));
    if (angaben.Beschreibung.size() > kHoechstBeschreibung)
        return Zulang(QStringLiteral("beschreibung"));
    const auto klassen = NummernLesen(a.Text(QStringLiteral("klasse")));
    if (!klassen)
        return Fehlerantwort(QStringLiteral("Ungültige Angabe: klasse."));
    // A well-formed but empty list, such as a field of commas only, gets its own refusal.
    if (klassen->isEmpty())
        return Fehlerantwort(QStringLiteral("Keine Klassenstufe angegeben."));
    const auto schularten = NummernLesen(a.Text(QStringLiteral("schulart")));
    if (!schularten)
        return Fehlerantwort(QStringLiteral("Ungültige Angabe: schulart."));
    if (schularten->isEmpty())
        return Fehlerantwort(QStringLiteral("Keine Schulart angegeben."));
    angaben.Klassen = *klassen;
    angaben.Schularten = *schularten;
    // The category is only parsed here; whether it exists is checked later by the caller.
    if (!IdLesen(a, QStringLiteral("kateg"), &angaben.Kateg))
        return Fehlerantwort(QStringLiteral("Ungültige Angabe: kateg."));
    // Qt binds a null text as SQL NULL; the columns hold empty texts
    if (angaben.Autor.isNull())
        angaben.Autor = QString(QLatin1String(""));
    if (angaben.Beschreibung.isNull())
        angaben.Beschreibung = QString(QLatin1String(""));
    return std::nullopt;
}

std::optional<Antwort> KategnameLesen(const Formular &a, QString &name)
{
    name = a.Text(QStringLiteral("kategname")).trimmed();
    if (name.isEmpty())
        return Fehlerantwort(QStringLiteral("Der Name fehlt."));
    if (name.size() > kHoechstKategname)
        return Zulang(QStringLiteral("kategname"));
    return std::nullopt;
}

QString SichererDateiname(const QString &vomClient)
{
    QString name = vomClient;
    // The later of the two separators wins, so "a\b/c.kal" keeps "c.kal".
    const qsizetype schnitt = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (schnitt >= 0)
        name = name.mid(schnitt + 1);
    QString sauber;
    for (const QChar c : name)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f && c != QLatin1Char('"') && c != QLatin1Char(':'))
            sauber += c;
    sauber = sauber.trimmed();
    const bool endung = sauber.endsWith(QLatin1String(".kal"), Qt::CaseInsensitive) ||
                        sauber.endsWith(QLatin1String(".vkd"), Qt::CaseInsensitive);
    QString stamm = endung ? sauber.left(sauber.size() - 4) : sauber;
    // A kept extension retains the client's case ("Plan.KAL" stays so); any other name gets ".kal"
    // appended to the whole cleaned text.
    const QString ext = endung ? sauber.right(4) : QStringLiteral(".kal");
    // no hidden files: leading dots and blanks go
    while (!stamm.isEmpty() && (stamm[0] == QLatin1Char('.') || stamm[0].isSpace()))
        stamm.remove(0, 1);
    if (stamm.trimmed().isEmpty())
        return QStringLiteral("dokument.kal");
    // Cutting the stem to 196 characters leaves room for the four-character extension, so the
    // result has at most 200.
    if (stamm.size() > kHoechstDateiname - 4)
        stamm = stamm.left(kHoechstDateiname - 4);
    return stamm + ext;
}

} // namespace kalumo::tausch

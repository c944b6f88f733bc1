/*
 * Wraps a QUndoStack around one Dokument and keeps the header's Geaendert flag in step with the
 * stack's clean state. The command classes each change the object list or header on redo and
 * restore it on undo. Seitenaenderung keeps only the header fields, object list and base image
 * that differ between two documents. A compile-time field count of HeaderDataTyp checks the header
 * field list. Gespeichert belongs after a write and DokumentGelesen after a read.
 */
#include "authoring/Bearbeitungsstapel.h"

#include <QObject>

#include <algorithm>
#include <cstddef>
#include <utility>

#include <utility>

namespace kalumo {

Bearbeitungsstapel::Bearbeitungsstapel(Dokument &dok) : m_dok(dok)
{
    // Every index change, whether from push, undo, redo or clear, goes through zustandGeaendert.
    QObject::connect(&m_stapel, &QUndoStack::indexChanged, [this](int) { zustandGeaendert(); });
}

Bearbeitungsstapel::~Bearbeitungsstapel()
{
    // QUndoStack clears itself when it goes and signals the change then
    m_leeren = true;
    // Clearing the callback means no NachAenderung runs from the signal the stack sends while it
    // is destroyed.
    NachAenderung = nullptr;
}

void Bearbeitungsstapel::Ausfuehren(std::unique_ptr<QUndoCommand> befehl)
{
    // A null command is ignored. The stack takes ownership and runs redo at once.
    if (befehl)
        m_stapel.push(befehl.release());
}

// Example: the stack is clean and Geaendert is set from outside; the user then edits and undoes.
// The stack is clean again, but m_fremdGeaendert keeps the flag true.
void Bearbeitungsstapel::zustandGeaendert()
{
    if (m_leeren)
        return;
    // a change made beside the stack while it was clean is not undone by it
    if (m_sauber && m_dok.Kopf.Geaendert)
        m_fremdGeaendert = true;
    m_sauber = m_stapel.isClean();
    m_dok.Kopf.Geaendert = m_fremdGeaendert || !m_sauber;
    if (NachAenderung)
        NachAenderung();
}

void Bearbeitungsstapel::Gespeichert()
{
    // Marks the current index as the saved state, so undoing back to here clears the flag again.
    m_stapel.setClean();
    m_sauber = true;
    m_fremdGeaendert = false;
    m_dok.Kopf.Geaendert = false;
}

void Bearbeitungsstapel::DokumentGelesen()
{
    // a document just read is its file: nothing of the one before counts,
    // and its flag is left to the reader
    m_leeren = true;
    // clear changes the index. m_leeren keeps zustandGeaendert from overwriting the flag the
    // reader set.
    m_stapel.clear();
    m_leeren = false;
    m_sauber = true;
    m_fremdGeaendert = false;
}

namespace {

bool gueltig(const Dokument &dok, int index)
{
    return index >= 0 && index < int(dok.Objekte.size());
}

} // namespace

ObjektErsetzenBefehl::ObjektErsetzenBefehl(Dokument &dok, int index, ObjDataTyp neu, const QString &text, int zug)
    : QUndoCommand(text), m_dok(dok), m_index(index), m_neu(std::move(neu)), m_zug(zug)
{
    // An index outside the list makes the command obsolete, so the stack deletes it after redo
    // instead of keeping it.
    if (gueltig(dok, index))
        m_alt = dok.Objekte[size_t(index)];
    else
        setObsolete(true);
}

void ObjektErsetzenBefehl::redo()
{
    if (gueltig(m_dok, m_index))
        m_dok.Objekte[size_t(m_index)] = m_neu;
}

void ObjektErsetzenBefehl::undo()
{
    if (gueltig(m_dok, m_index))
        m_dok.Objekte[size_t(m_index)] = m_alt;
}

bool ObjektErsetzenBefehl::mergeWith(const QUndoCommand *anderer)
{
    const auto *a = dynamic_cast<const ObjektErsetzenBefehl *>(anderer);
    // Only commands with the same m_zug and index merge. This keeps the first command's m_alt and
    // takes the newest m_neu, so a single undo goes back past the whole series.
    if (!a || a->m_zug != m_zug || a->m_index != m_index)
        return false;
    m_neu = a->m_neu;
    return true;
}

ObjektEinfuegenBefehl::ObjektEinfuegenBefehl(Dokument &dok, int index, ObjDataTyp objekt, const QString &text)
    : QUndoCommand(text), m_dok(dok), m_objekt(std::move(objekt))
{
    const int n = int(dok.Objekte.size());
    // An out-of-range index appends: with 3 objects, both 7 and -1 become 3.
    m_index = index < 0 || index > n ? n : index;
}

void ObjektEinfuegenBefehl::redo()
{
    m_dok.Objekte.insert(m_dok.Objekte.begin() + m_index, m_objekt);
}

void ObjektEinfuegenBefehl::undo()
{
    if (gueltig(m_dok, m_index))
        m_dok.Objekte.erase(m_dok.Objekte.begin() + m_index);
}

ObjektLoeschenBefehl::ObjektLoeschenBefehl(Dokument &dok, int index)
    : QUndoCommand(QStringLiteral("Objekt löschen")), m_dok(dok), m_index(index)
{
    if (gueltig(dok, index))
        m_objekt = dok.Objekte[size_t(index)];
    else
        setObsolete(true);
}

void ObjektLoeschenBefehl::redo()
{
    if (gueltig(m_dok, m_index))
        m_dok.Objekte.erase(m_dok.Objekte.begin() + m_index);
}

void ObjektLoeschenBefehl::undo()
{
    // The check uses <= because the erased object may have been the last. With 3 objects, erasing
    // index 2 leaves size 2, and index 2 must still be accepted for reinsertion.
    if (m_index >= 0 && m_index <= int(m_dok.Objekte.size()))
        m_dok.Objekte.insert(m_dok.Objekte.begin() + m_index, m_objekt);
}

ZReihenfolgeBefehl::ZReihenfolgeBefehl(Dokument &dok, int index, bool vordergrund)
    : QUndoCommand(vordergrund ? QStringLiteral("In den Vordergrund setzen")
                               : QStringLiteral("In den Hintergrund setzen")),
      m_dok(dok), m_index(index), m_vordergrund(vordergrund)
{
    if (!gueltig(dok, index))
        setObsolete(true);
}

void ZReihenfolgeBefehl::redo()
{
    if (!gueltig(m_dok, m_index))
        return;
    HeaderDataTyp &k = m_dok.Kopf;
    ObjDataTyp &o = m_dok.Objekte[size_t(m_index)];
    // The old values are taken on each redo, so undo restores both the object's ZIndex and the
    // header bounds. Example: with ZIndexMax 5, bringing to front sets 6 on the object and on the
    // maximum.
    m_altZ = o.ZIndex;
    m_altMin = k.ZIndexMin;
    m_altMax = k.ZIndexMax;
    if (m_vordergrund)
        o.ZIndex = ++k.ZIndexMax;
    else
        o.ZIndex = --k.ZIndexMin;
}

void ZReihenfolgeBefehl::undo()
{
    if (!gueltig(m_dok, m_index))
        return;
    m_dok.Objekte[size_t(m_index)].ZIndex = m_altZ;
    m_dok.Kopf.ZIndexMin = m_altMin;
    m_dok.Kopf.ZIndexMax = m_altMax;
}

ObjekteErsetzenBefehl::ObjekteErsetzenBefehl(Dokument &dok, std::vector<ObjDataTyp> neu, const QString &text)
    : QUndoCommand(text), m_dok(dok), m_alt(dok.Objekte), m_neu(std::move(neu))
{
}

void ObjekteErsetzenBefehl::redo()
{
    // The whole list is swapped in both directions; m_alt is the list as it stood when the command
    // was built.
    m_dok.Objekte = m_neu;
}

void ObjekteErsetzenBefehl::undo()
{
    m_dok.Objekte = m_alt;
}

namespace {

// The number of fields of an aggregate: the most initialisers a braced
// list of it takes.
struct Beliebig
{
    // The conversion is only declared, which is enough inside the unevaluated requires expression.
    template <class T>
    operator T() const;
};

template <class T, std::size_t... I>
constexpr bool nimmtInitialisierer(std::index_sequence<I...>)
{
    return requires { T{(void(I), Beliebig{})...}; };
}

template <class T, std::size_t N = 0>
constexpr int AggregatFelder()
{
    // Tries N+1 initialisers and returns the first N that fails. For an aggregate of three fields,
    // 1 to 3 initialisers compile and 4 does not, giving 3.
    if constexpr (!nimmtInitialisierer<T>(std::make_index_sequence<N + 1>()))
        return int(N);
    else
        return AggregatFelder<T, N + 1>();
}

// Every field of the page's header: all of HeaderDataTyp but the file name,
// the changed flag and the two entered passwords, which belong to the
// document as it is open, not to its page. A new header field belongs here.
#define KALUMO_KOPFFELDER(F) \
    F(vers) F(titel) F(autor) F(bemerkung) F(lueckentext) F(fragentext) F(LueckentabelleSpaltenHtgd) \
    F(LueckenTabelle) F(LueckenTabelleZeilen) F(LueckenTabelleSpalten) F(LueckenTabelleLinie) F(LueckenTabelleLinieCol) \
    F(AnzFrageNummern) F(DokTyp) F(DokUnterTyp) F(RandErw) F(NumArt) F(GeordnetArt) F(SeitenverhaeltnisArt) \
    F(SeitRatioBreite) F(SeitRatioHoehe) F(Rand) F(BildGroesse) F(BildPosX) F(BildPosY) F(EinrueckRand) \
    F(TextCol) F(HtgdCol) F(FragBtnHtgdCol) F(FragBtnTextCol) F(LueckentextCol) F(MinLuecke) F(ZIndexMin) \
    F(ZIndexMax) F(BilderPasswort) F(DokPasswort) F(TextSchriftHoehe) F(Arbeitsblatt) F(ABAufgabe) \
    F(ABLogo) F(LogoGroesse) F(LogoAusricht) F(Fusszeile) F(FusszeileAusricht) F(BasisbildDeck) \
    F(Zielpunktgroesse) F(KreuzGitter) F(KreuzTexteWaagerecht) F(KreuzTexteSenkrecht) F(KreuzFarben) \
    F(UebEinstSpeichern) F(UebEinstGeladen) F(UebAusfuehrbar) F(LernansichtSperren) F(ArbeitsblattSperren)
constexpr int kKopffelder = 55;
constexpr int kKopfNichtSeite = 4; // Dateiname, Geaendert, BilderPasswortOk, DokPasswortOk

template <class F>
void KopffelderDurchlaufen(F &&f)
{
// Each field comes with its name as written and a pointer to the member, so the caller can read
// and set it generically.
#define KALUMO_FELD(name) f(#name, &HeaderDataTyp::name);
    KALUMO_KOPFFELDER(KALUMO_FELD)
#undef KALUMO_FELD
}

constexpr int kopffelderGezaehlt()
{
    int n = 0;
#define KALUMO_ZAEHLEN(name) ++n;
    KALUMO_KOPFFELDER(KALUMO_ZAEHLEN)
#undef KALUMO_ZAEHLEN
    return n;
}
static_assert(kopffelderGezaehlt() == kKopffelder);
// Adding a field to HeaderDataTyp without listing it, or listing one twice, breaks the build here.
static_assert(kKopffelder + kKopfNichtSeite == AggregatFelder<HeaderDataTyp>(),
              "a header field is missing from KALUMO_KOPFFELDER");

} // namespace

bool GleichGespeichert(const ObjDataTyp &a, const ObjDataTyp &b)
{
    // Two objects count as equal when these fields match, which decides whether Seitenaenderung
    // keeps an object list at all.
    return a.Sx == b.Sx && a.Sy == b.Sy && a.Kx == b.Kx && a.Ky == b.Ky && a.Cap == b.Cap && a.PktCap == b.PktCap
           && a.PktCap2 == b.PktCap2 && a.BildKenn == b.BildKenn && a.KAusr == b.KAusr && a.TAusr == b.TAusr
           && a.Ebene == b.Ebene && a.Typ == b.Typ && a.Untertyp == b.Untertyp && a.Sline == b.Sline
           && a.Fsize == b.Fsize && a.Stil == b.Stil && a.Farbe == b.Farbe && a.LinieFarbe == b.LinieFarbe
           && a.HFarbe == b.HFarbe && a.HDeck == b.HDeck && a.LinieDicke == b.LinieDicke
           && a.FrageNummer == b.FrageNummer && a.AntwortAnz == b.AntwortAnz && a.KAusrAkt == b.KAusrAkt
           && a.Bild == b.Bild && a.BildDeck == b.BildDeck && a.BildAntw == b.BildAntw
           && a.MCInfoLinkData == b.MCInfoLinkData && a.ZIndex == b.ZIndex
           && a.BildkarteAnpassen == b.BildkarteAnpassen && a.PunktInUebung == b.PunktInUebung
           && a.Tondatei == b.Tondatei && a.Generiert == b.Generiert;
}

namespace {

bool gleicheObjekte(const std::vector<ObjDataTyp> &a, const std::vector<ObjDataTyp> &b)
{
    // The four-iterator form returns false when the lengths differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), GleichGespeichert);
}

} // namespace

Seitenaenderung::Seitenaenderung(const Dokument &alt, const Dokument &neu)
{
    KopffelderDurchlaufen([&](const char *name, auto feld) {
        const auto &a = alt.Kopf.*feld;
        const auto &n = neu.Kopf.*feld;
        if (a == n)
            return;
        // The lambda holds copies of both values; rueckwaerts picks the old one. Only differing
        // fields are kept.
        m_kopf.push_back({name, [feld, a, n](HeaderDataTyp &k, bool rueckwaerts) { k.*feld = rueckwaerts ? a : n; }});
    });
    if (!gleicheObjekte(alt.Objekte, neu.Objekte))
        m_objekte.emplace(alt.Objekte, neu.Objekte);
    if (alt.Basisbild != neu.Basisbild)
        m_basisbild.emplace(alt.Basisbild, neu.Basisbild);
}

void Seitenaenderung::Anwenden(Dokument &dok, bool rueckwaerts) const
{
    // Applies the stored header fields, then the object list, then the base image, leaving out
    // whatever did not differ.
    for (const Feld &f : m_kopf)
        f.Setzen(dok.Kopf, rueckwaerts);
    if (m_objekte)
        dok.Objekte = rueckwaerts ? m_objekte->first : m_objekte->second;
    if (m_basisbild)
        dok.Basisbild = rueckwaerts ? m_basisbild->first : m_basisbild->second;
}

QStringList Seitenaenderung::Kopffelder() const
{
    QStringList l;
    // The names come from the stringized macro entries.
    for (const Feld &f : m_kopf)
        l << QString::fromLatin1(f.Name);
    return l;
}

SeiteErsetzenBefehl::SeiteErsetzenBefehl(Dokument &dok, const Dokument &neu, const QString &text)
    : QUndoCommand(text), m_dok(dok), m_aenderung(dok, neu)
{
    // nothing to change: the stack drops the command after its redo
    if (m_aenderung.Leer())
        setObsolete(true);
}

void SeiteErsetzenBefehl::redo()
{
    // Forward sets the new page's values, and backward restores the old ones.
    m_aenderung.Anwenden(m_dok, false);
}

void SeiteErsetzenBefehl::undo()
{
    m_aenderung.Anwenden(m_dok, true);
}

} // namespace kalumo

#include "authoring/Bearbeitungsstapel.h"

#include <QObject>

#include <utility>

namespace kalumo {

Bearbeitungsstapel::Bearbeitungsstapel(Dokument &dok) : m_dok(dok)
{
    QObject::connect(&m_stapel, &QUndoStack::indexChanged, [this](int) { zustandGeaendert(); });
}

Bearbeitungsstapel::~Bearbeitungsstapel()
{
    // QUndoStack clears itself when it goes and signals the change then
    m_leeren = true;
    NachAenderung = nullptr;
}

void Bearbeitungsstapel::Ausfuehren(std::unique_ptr<QUndoCommand> befehl)
{
    if (befehl)
        m_stapel.push(befehl.release());
}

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
    if (!a || a->m_zug != m_zug || a->m_index != m_index)
        return false;
    m_neu = a->m_neu;
    return true;
}

ObjektEinfuegenBefehl::ObjektEinfuegenBefehl(Dokument &dok, int index, ObjDataTyp objekt, const QString &text)
    : QUndoCommand(text), m_dok(dok), m_objekt(std::move(objekt))
{
    const int n = int(dok.Objekte.size());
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
    m_dok.Objekte = m_neu;
}

void ObjekteErsetzenBefehl::undo()
{
    m_dok.Objekte = m_alt;
}

SeiteErsetzenBefehl::SeiteErsetzenBefehl(Dokument &dok, const Dokument &neu, const QString &text)
    : QUndoCommand(text), m_dok(dok), m_alt{dok.Kopf, dok.Objekte, dok.Basisbild},
      m_neu{neu.Kopf, neu.Objekte, neu.Basisbild}
{
}

void SeiteErsetzenBefehl::setzen(const Seite &s)
{
    HeaderDataTyp &k = m_dok.Kopf;
    HeaderDataTyp neu = s.Kopf;
    neu.Dateiname = k.Dateiname;
    neu.Geaendert = k.Geaendert;
    neu.BilderPasswortOk = k.BilderPasswortOk;
    neu.DokPasswortOk = k.DokPasswortOk;
    k = std::move(neu);
    m_dok.Objekte = s.Objekte;
    m_dok.Basisbild = s.Basisbild;
}

void SeiteErsetzenBefehl::redo()
{
    setzen(m_neu);
}

void SeiteErsetzenBefehl::undo()
{
    setzen(m_alt);
}

} // namespace kalumo

#pragma once
// The undo stack of one document. Every change an editor makes is a command
// object pushed here, so that "Rückgängig" (Ctrl+Z) and "Wiederherstellen"
// (Ctrl+Y) undo and redo it; undo brings back exactly the records the
// document had, so that saving writes the same bytes as before the change.
//
// The document's Geaendert follows the stack: it is cleared when the stack
// is back at the state of the last saving (or reading), set otherwise. A
// change made outside the stack while the stack was at that state (a
// dialog that set Geaendert itself) stays marked until the next saving.

#include "document/DokumentModell.h"

#include <QString>
#include <QStringList>
#include <QUndoCommand>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kalumo {

class Bearbeitungsstapel
{
public:
    explicit Bearbeitungsstapel(Dokument &dok);
    // The stack's own clean-up reports no change (its owner may be half gone).
    ~Bearbeitungsstapel();
    Bearbeitungsstapel(const Bearbeitungsstapel &) = delete;
    Bearbeitungsstapel &operator=(const Bearbeitungsstapel &) = delete;

    Dokument &Dok() { return m_dok; }
    QUndoStack &Stapel() { return m_stapel; }

    // Runs the command and keeps it for undo.
    void Ausfuehren(std::unique_ptr<QUndoCommand> befehl);
    void Rueckgaengig() { m_stapel.undo(); }
    void Wiederherstellen() { m_stapel.redo(); }
    bool KannRueckgaengig() const { return m_stapel.canUndo(); }
    bool KannWiederherstellen() const { return m_stapel.canRedo(); }

    // The document was saved: this state is the clean one.
    void Gespeichert();
    // Another document was read (or the document was emptied): nothing to
    // undo; the document counts as its file (the reader clears Geaendert).
    void DokumentGelesen();

    // A drag begins: the steps pushed with the returned number merge into
    // one undo step.
    int NeuerZug() { return ++m_zug; }

    // Called after every change of the stack's state (push, undo, redo), for
    // the layouts and the redraw of the view.
    std::function<void()> NachAenderung;

private:
    void zustandGeaendert();

    Dokument &m_dok;
    QUndoStack m_stapel;
    int m_zug = 0;
    bool m_leeren = false;      // DokumentGelesen is clearing the stack
    bool m_sauber = true;       // the stack was at its clean state before the last change
    bool m_fremdGeaendert = false;
};

// The ids of commands that merge (QUndoCommand::id).
enum Befehlskennung : int {
    befZiehen = 1, // drag steps of one drag on one object
};

// Replaces the record of one object. With zug > 0 it is a step of that drag
// and merges with the previous step of the same drag on the same object.
class ObjektErsetzenBefehl : public QUndoCommand
{
public:
    ObjektErsetzenBefehl(Dokument &dok, int index, ObjDataTyp neu, const QString &text, int zug = 0);
    void redo() override;
    void undo() override;
    int id() const override { return m_zug > 0 ? befZiehen : -1; }
    bool mergeWith(const QUndoCommand *anderer) override;

private:
    Dokument &m_dok;
    int m_index;
    ObjDataTyp m_alt, m_neu;
    int m_zug;
};

// Inserts a record at index (the end for -1).
class ObjektEinfuegenBefehl : public QUndoCommand
{
public:
    ObjektEinfuegenBefehl(Dokument &dok, int index, ObjDataTyp objekt, const QString &text);
    void redo() override;
    void undo() override;
    int Index() const { return m_index; }

private:
    Dokument &m_dok;
    int m_index;
    ObjDataTyp m_objekt;
};

class ObjektLoeschenBefehl : public QUndoCommand
{
public:
    ObjektLoeschenBefehl(Dokument &dok, int index);
    void redo() override;
    void undo() override;

private:
    Dokument &m_dok;
    int m_index;
    ObjDataTyp m_objekt;
};

// "In den Vordergrund setzen" / "In den Hintergrund setzen": the object gets
// the running highest ZIndex plus one (lowest minus one), which becomes the
// new running value.
class ZReihenfolgeBefehl : public QUndoCommand
{
public:
    ZReihenfolgeBefehl(Dokument &dok, int index, bool vordergrund);
    void redo() override;
    void undo() override;

private:
    Dokument &m_dok;
    int m_index;
    bool m_vordergrund;
    int m_altZ = 0, m_altMin = 0, m_altMax = 0;
};

// Replaces every record at once (align all to the grid, transform).
class ObjekteErsetzenBefehl : public QUndoCommand
{
public:
    ObjekteErsetzenBefehl(Dokument &dok, std::vector<ObjDataTyp> neu, const QString &text);
    void redo() override;
    void undo() override;

private:
    Dokument &m_dok;
    std::vector<ObjDataTyp> m_alt, m_neu;
};

// Whether two records hold the same in a file (and the same Generiert mark):
// the run-time fields are left out.
bool GleichGespeichert(const ObjDataTyp &a, const ObjDataTyp &b);

// The change from one page to another, as little as it is: the header fields
// that differ (each field by itself), the records when they differ and the
// base image when it differs. The file name, the changed flag and the entered
// passwords are not part of the page. Applying it sets only what it holds, so
// a header field changed later beside it (a new title in the document
// properties) is not touched by undo or redo.
class Seitenaenderung
{
public:
    Seitenaenderung(const Dokument &alt, const Dokument &neu);
    bool Leer() const { return m_kopf.empty() && !m_objekte && !m_basisbild; }
    // The page before (rueckwaerts) or after the change.
    void Anwenden(Dokument &dok, bool rueckwaerts) const;
    // The names of the header fields it holds, for tests.
    QStringList Kopffelder() const;

private:
    struct Feld
    {
        const char *Name;
        std::function<void(HeaderDataTyp &, bool)> Setzen;
    };
    std::vector<Feld> m_kopf;
    std::optional<std::pair<std::vector<ObjDataTyp>, std::vector<ObjDataTyp>>> m_objekte;
    std::optional<std::pair<QImage, QImage>> m_basisbild;
};

// Changes the page of dok into neu (header, records, base image) as one
// step that holds only what differs (Seitenaenderung). A page that differs
// in nothing makes no step: the stack drops it and the document stays
// unchanged.
class SeiteErsetzenBefehl : public QUndoCommand
{
public:
    SeiteErsetzenBefehl(Dokument &dok, const Dokument &neu, const QString &text);
    void redo() override;
    void undo() override;

private:
    Dokument &m_dok;
    Seitenaenderung m_aenderung;
};

} // namespace kalumo

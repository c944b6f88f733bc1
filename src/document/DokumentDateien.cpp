/*
 * Implements the window-facing file commands on the current document (open, save, save under,
 * close) and the German messages for their failures. DokumentLesen and DokumentSchreiben do the
 * file work inside a DokumentDienste::DateiVorgang callback that touches only the file and a local
 * result, while a Sanduhr keeps the busy cursor up. Afterwards they hand fonts, exercise settings,
 * the worksheet and layouts to the services. The Befehl functions sit on top: they ask about
 * unsaved changes, show dialogs, then read or write and refresh the title and library.
 * dok.Kopf.Geaendert and dok.Kopf.Dateiname are the shared state that decides whether to ask and
 * where Save writes.
 */
#include "document/DokumentDateien.h"

#include "document/Bytestrom.h"
#include "document/Schriftfaktoren.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSaveFile>

namespace kalumo {

namespace {

// Double quotes and native separators, so a path reads the same in every message below.
QString inAnfuehrung(const QString &pfad)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(pfad) + QLatin1Char('"');
}

// Keeps the busy cursor up for the lifetime of a read or write.
class Sanduhr
{
public:
    // The cursor is switched off in the destructor, so it drops on every way out of the enclosing
    // block, including an exception.
    explicit Sanduhr(DokumentDienste &d) : m_d(d) { m_d.Sanduhr(true); }
    ~Sanduhr() { m_d.Sanduhr(false); }

private:
    DokumentDienste &m_d;
};

// The absolute folder of a path, used as the dialogs' start folder and as the library folder.
QString ordnerVon(const QString &pfad)
{
    return QFileInfo(pfad).absolutePath();
}

} // namespace

QString DokumentDateifilter()
{
    return QStringLiteral("Kalumo-Dokument (*.kal);;VKD-Dokument (*.vkd);;Alle Dateien (*)");
}

QString MeldungDateiFehlt(const QString &pfad)
{
    return QStringLiteral("Die Datei ") + inAnfuehrung(pfad) + QStringLiteral(" existiert nicht.");
}

QString MeldungNichtLesbar(const QString &pfad)
{
    return QStringLiteral("Die Datei ") + inAnfuehrung(pfad) + QStringLiteral(" kann nicht gelesen werden. ")
        + QStringLiteral("Mögliche Ursachen:\r\n") + QStringLiteral("- Datei existiert nicht\r\n")
        + QStringLiteral("- Ungültiges Dateiformat\r\n")
        + QStringLiteral("- Fehlende Lesezugriffsberechtigung im Netzwerk");
}

QString MeldungNichtSchreibbar(const QString &pfad)
{
    return QStringLiteral("Die Datei ") + inAnfuehrung(pfad) + QStringLiteral(" kann nicht geschrieben werden. ")
        + QStringLiteral("Mögliche Ursachen:\r\n") + QStringLiteral("- Ungültiger Ordner oder Dateiname\r\n")
        + QStringLiteral("- Fehlende Schreibzugriffsberechtigung im Netzwerk");
}

QString MeldungUngueltigesFormat()
{
    return QStringLiteral("Ungültiges Dateiformat.");
}

QString MeldungNeuereVersion()
{
    return QStringLiteral("Das ausgewählte Dokument wurde mit einer neueren Programmversion erstellt und kann "
                          "deshalb mit der vorliegenden Kalumo-Version nicht geöffnet werden.");
}

QString MeldungObjekteditorGeschlossen()
{
    return QStringLiteral("Der Objekteditor wurde automatisch geschlossen, da dieses Dokument vor Änderungen "
                          "passwort-geschützt ist.");
}

// Returns an empty list on success; otherwise a specific message for UngueltigesFormat or
// NeuereVersion, then the general "cannot be read" text. Beschaedigt gets only the general one.
QStringList LeseFehlerMeldungen(const LeseErgebnis &ergebnis, const QString &pfad)
{
    QStringList l;
    if (ergebnis.Status == LeseStatus::UngueltigesFormat)
        l << MeldungUngueltigesFormat();
    else if (ergebnis.Status == LeseStatus::NeuereVersion)
        l << MeldungNeuereVersion();
    if (!ergebnis.ok())
        l << MeldungNichtLesbar(pfad);
    return l;
}

bool DokumentDienste::SchriftInstalliert(const QString &name) const
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return true; // nothing to compare with: keep the name
    return QFontDatabase::hasFamily(name);
}

double DokumentDienste::SchriftFaktor(const QString &name) const
{
    return SchriftHoehenFaktor(name);
}

// Settings reach the dialogs only when inDialoge is set; the first entry, UebEinstSpeichern, is
// dropped, so block[1..9] becomes UebEinst[0..8].
void EinfacheDokumentDienste::UebEinstGelesen(const UebEinstBlock &block, bool inDialoge)
{
    if (!inDialoge)
        return;
    for (int i = 1; i < kUebEinstAnzahl; ++i)
        UebEinst[size_t(i - 1)] = block[size_t(i)];
}

// The header is ignored; whatever was last read or set is saved.
std::array<qint32, kUebEinstAnzahl - 1> EinfacheDokumentDienste::UebEinstZumSpeichern(const HeaderDataTyp &) const
{
    return UebEinst;
}

// The worksheet settings are replaced only when a pointer is passed; the task text is always
// replaced.
void EinfacheDokumentDienste::ArbeitsblattGelesen(const QString *einstellungen, const QString &aufgabe)
{
    if (einstellungen)
        ArbeitsblattEinstellungen = *einstellungen;
    ArbeitsblattAufgabe = aufgabe;
}

// startOffset and laenge locate a document embedded in a package; with startOffset 0 the whole
// file is read. On failure the messages are shown, the document is emptied and false is returned.
bool DokumentLesen(Dokument &dok, DokumentDienste &d, const QString &pfad, bool alsAktuell, qint64 startOffset,
                   qint64 laenge)
{
    d.WerkzeugZuruecksetzen();
    if (!QFileInfo(pfad).isFile()) {
        d.Meldung().Fehler(MeldungDateiFehlt(pfad));
        return false;
    }
    // The editor's selection belongs to the objects about to be replaced, so it is discarded
    // first.
    if (dok.ObjekteditorOffen)
        d.ObjekteditorAuswahlVerwerfen();
    NeuesDokument(dok);

    DateiInhalt inhalt;
    LeseErgebnis ergebnis;
    {
        Sanduhr sanduhr(d);
        // The options are collected from the services here, outside the callback, so the callback
        // needs nothing but the file and inhalt.
        LeseOptionen opt;
        opt.Schriftart = d.Schriftart();
        opt.SchriftInstalliert = [&d](const QString &n) { return d.SchriftInstalliert(n); };
        opt.SchriftFaktor = [&d](const QString &n) { return d.SchriftFaktor(n); };
        opt.ObjekteditorOffen = dok.ObjekteditorOffen;
        opt.Vorgaben = dok.Vorgaben;
        // only the file and inhalt are touched here, so the window may run it off its thread
        d.DateiVorgang(QString::fromUtf8(kOeffnenFortschritt), [&] {
            QFile datei(pfad);
            if (!datei.open(QIODevice::ReadOnly)) {
                ergebnis = {LeseStatus::Beschaedigt, QStringLiteral("Datei kann nicht geöffnet werden")};
            } else if (startOffset > 0 && (startOffset >= datei.size() || !datei.seek(startOffset))) {
                ergebnis = {LeseStatus::Beschaedigt, QStringLiteral("Startposition hinter dem Dateiende")};
            } else if (startOffset > 0 && laenge > 0 && laenge > datei.size() - startOffset) {
                ergebnis = {LeseStatus::Beschaedigt,
                            QStringLiteral("eingebettetes Dokument reicht über das Dateiende")};
            } else {
                // an embedded document of known length is read from its own bytes,
                // so that a damaged one never reads into the next
                QBuffer eingebettet;
                QIODevice *quelle = &datei;
                // With laenge 0 the embedded document is read straight from the file, from
                // startOffset to wherever its base image ends.
                if (startOffset > 0 && laenge > 0) {
                    eingebettet.setData(datei.read(laenge));
                    eingebettet.open(QIODevice::ReadOnly);
                    quelle = &eingebettet;
                }
                ergebnis = DokumentStromLesen(*quelle, inhalt, opt);
            }
            // The callback's verdict goes to DateiVorgang; the decision below uses ergebnis
            // itself.
            return ergebnis.ok();
        });

        if (ergebnis.ok()) {
            // The same substring rule the file format uses for its optional fields.
            const bool mitArbeitsblatt = inhalt.Schluessel.contains("HD-Arbeitsblatt");
            dok.Kopf = std::move(inhalt.Kopf);
            ObjekteLeeren(dok);
            dok.Objekte = std::move(inhalt.Objekte);
            dok.Basisbild = std::move(inhalt.Basisbild);
            // a document embedded in a package has no file of its own: saving it
            // must ask for a new name instead of overwriting the package
            dok.Kopf.Dateiname = startOffset > 0 ? QString() : pfad;
            dok.Bibliotheksindex = -1;
            d.SchriftartSetzen(inhalt.WirksameSchriftart);
            if (inhalt.UebEinst)
                d.UebEinstGelesen(*inhalt.UebEinst, (*inhalt.UebEinst)[0] > 0);
            d.ArbeitsblattGelesen(mitArbeitsblatt ? &dok.Kopf.Arbeitsblatt : nullptr, dok.Kopf.ABAufgabe);
            d.LayoutsNeuAufbauen(dok);
            if (alsAktuell)
                dok.Bibliotheksordner = ordnerVon(pfad);
            d.NachDemLesen(dok, alsAktuell);
            // Cleared last, so the freshly loaded document counts as unchanged whatever the steps
            // above set.
            dok.Kopf.Geaendert = false;
        }
    }

    if (!ergebnis.ok()) {
        for (const QString &m : LeseFehlerMeldungen(ergebnis, pfad))
            d.Meldung().Fehler(m);
        // After a failed read the document gets the start page instead of partly read contents.
        DokumentLeeren(dok, d);
        return false;
    }

    // A password-protected document may not stay open in the object editor.
    if (!dok.Kopf.DokPasswort.isEmpty() && dok.ObjekteditorOffen) {
        d.ObjekteditorSchliessen();
        dok.ObjekteditorOffen = false;
        d.Meldung().Information(MeldungObjekteditorGeschlossen());
    }
    return true;
}

bool DokumentSchreiben(Dokument &dok, DokumentDienste &d, const QString &pfad, bool alsAktuell)
{
    bool ok = false;
    // Remembered so that a failed write restores the changed mark.
    const bool geaendertVorher = dok.Kopf.Geaendert;
    {
        Sanduhr sanduhr(d);
        // Pending edits in the editor are taken into dok before it is copied for writing.
        if (dok.ObjekteditorOffen)
            d.ObjekteditorUebernehmen();

        SchreibOptionen opt;
        opt.UebEinst = d.UebEinstZumSpeichern(dok.Kopf);
        opt.Schriftart = d.Schriftart();
        dok.Kopf.Arbeitsblatt = d.ArbeitsblattZumSpeichern(dok.Kopf);

        // the writer works on its own copy (pictures and texts are shared, not
        // copied), so the window may run it off its thread
        SchreibenVorbereiten(dok);
        Dokument kopie = dok;
        // a change made while the file is written marks the document again
        if (alsAktuell)
            dok.Kopf.Geaendert = false;
        ok = d.DateiVorgang(QString::fromUtf8(kSpeichernFortschritt), [&pfad, &kopie, &opt] {
            // QSaveFile writes to a temporary file and replaces pfad only on commit, so a
            // cancelled write leaves the old file untouched.
            QSaveFile datei(pfad);
            if (!datei.open(QIODevice::WriteOnly))
                return false;
            // Only SchreibFehler and bad_alloc are caught and turned into a cancelled write; other
            // exceptions pass through.
            try {
                DokumentStromSchreiben(datei, kopie, opt);
                return datei.commit();
            } catch (const SchreibFehler &) {
            } catch (const std::bad_alloc &) {
            }
            datei.cancelWriting();
            return false;
        });
    }
    if (!ok) {
        // The document stays marked if it was marked before or was changed while the write ran.
        if (alsAktuell)
            dok.Kopf.Geaendert = dok.Kopf.Geaendert || geaendertVorher;
        d.Meldung().Fehler(MeldungNichtSchreibbar(pfad));
        return false;
    }
    // Only a save as the current document moves later Saves to pfad.
    if (alsAktuell)
        dok.Kopf.Dateiname = pfad;
    return true;
}

// Reads only the header from the file's start and shows no messages; false when the file is
// missing or not readable.
bool KopfLesen(const QString &pfad, HeaderDataTyp &kopf)
{
    QFile datei(pfad);
    if (!QFileInfo(pfad).isFile() || !datei.open(QIODevice::ReadOnly))
        return false;
    return KopfStromLesen(datei, kopf).ok();
}

void DokumentLeeren(Dokument &dok, DokumentDienste &d)
{
    // The start picture is set before NeuesDokument, and the page ratio is applied afterwards to
    // the fresh header.
    dok.Basisbild = d.Startbild();
    ObjekteLeeren(dok);
    NeuesDokument(dok);
    // the start page takes the page ratio of new documents
    SeiteAnwenden(dok, false);
    dok.Kopf.Geaendert = false;
    d.NachDemSchliessen(dok);
}

// Returns true when the caller may go on and drop the document: nothing changed, the author
// answered No, or the save succeeded.
bool AenderungenSpeichernFragen(Dokument &dok, DokumentDienste &d)
{
    if (!dok.Kopf.Geaendert)
        return true;
    const QString frage = dok.Kopf.Dateiname.isEmpty()
        ? QStringLiteral("Aktuelles Dokument speichern?")
        : QStringLiteral("Änderungen im aktuellen Dokument unter ") + inAnfuehrung(dok.Kopf.Dateiname)
            + QStringLiteral(" speichern?");
    // The default covers Abbrechen and any other answer, which stops the caller.
    switch (d.Meldung().Frage(frage, FrageKnoepfe::JaNeinAbbrechen)) {
    case Antwort::Ja:
        // a save that failed or was cancelled must not let the changes be thrown away
        return BefehlSpeichern(dok, d);
    case Antwort::Nein:
        return true;
    default:
        return false;
    }
}

bool BefehlOeffnen(Dokument &dok, DokumentDienste &d)
{
    if (!d.UebungAbbrechenErlaubt() || !AenderungenSpeichernFragen(dok, d))
        return false;
    // The dialog starts in the current file's folder, or in the library folder for an unsaved
    // document.
    const QString start = dok.Kopf.Dateiname.isEmpty() ? dok.Bibliotheksordner : ordnerVon(dok.Kopf.Dateiname);
    const QString pfad = d.OeffnenDialog(start);
    if (pfad.isEmpty())
        return false;
    // Title and library are refreshed even when the read failed, since the document was emptied
    // then.
    const bool ok = DokumentLesen(dok, d, pfad, true);
    d.TitelAnzeigen();
    d.BibliothekNeuAufbauen();
    return ok;
}

namespace {

// The question of kTitelFehltFrage before a document without a title is
// written to pfad; false when the author cancels.
bool TitelKlaeren(Dokument &dok, DokumentDienste &d, const QString &pfad)
{
    // After the author chose No once for this path, the question is not asked again for it.
    if (!dok.Kopf.titel.trimmed().isEmpty() || dok.OhneTitelGespeichert == pfad)
        return true;
    // completeBaseName drops only the last suffix: "Bruch.Teil.kal" gives "Bruch.Teil".
    const QString name = QFileInfo(pfad).completeBaseName();
    switch (d.Meldung().Frage(QString::fromUtf8(kTitelFehltFrage).arg(name), FrageKnoepfe::JaNeinAbbrechen)) {
    case Antwort::Ja:
        dok.Kopf.titel = name;
        return true;
    case Antwort::Nein:
        dok.OhneTitelGespeichert = pfad;
        return true;
    default:
        return false;
    }
}

} // namespace

bool BefehlSpeichern(Dokument &dok, DokumentDienste &d)
{
    // A document without a file name goes through the save dialog.
    if (dok.Kopf.Dateiname.isEmpty())
        return BefehlSpeichernUnter(dok, d);
    if (!TitelKlaeren(dok, d, dok.Kopf.Dateiname))
        return false;
    const bool ok = DokumentSchreiben(dok, d, dok.Kopf.Dateiname, true);
    d.TitelAnzeigen();
    return ok;
}

bool BefehlSpeichernUnter(Dokument &dok, DokumentDienste &d)
{
    const QString start = dok.Kopf.Dateiname.isEmpty() ? dok.Bibliotheksordner : ordnerVon(dok.Kopf.Dateiname);
    const QString vorschlag = QFileInfo(dok.Kopf.Dateiname).fileName();
    QString pfad = d.SpeichernDialog(start, vorschlag);
    if (pfad.isEmpty())
        return false;
    // "aufgabe" becomes "aufgabe.kal"; a name with any suffix, such as "aufgabe.txt", stays as it
    // is.
    if (QFileInfo(pfad).suffix().isEmpty())
        pfad += QStringLiteral(".kal");
    if (!TitelKlaeren(dok, d, pfad))
        return false;
    const bool ok = DokumentSchreiben(dok, d, pfad, true);
    d.TitelAnzeigen();
    d.BibliothekNeuAufbauen();
    return ok;
}

bool BefehlSchliessen(Dokument &dok, DokumentDienste &d)
{
    // Closing needs the same two permissions as opening: the running exercise may be cancelled,
    // and unsaved changes are settled.
    if (!d.UebungAbbrechenErlaubt() || !AenderungenSpeichernFragen(dok, d))
        return false;
    DokumentLeeren(dok, d);
    d.TitelAnzeigen();
    return true;
}

} // namespace kalumo

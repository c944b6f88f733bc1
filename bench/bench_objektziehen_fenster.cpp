// One drag step in the main window, the way an author drags: a mouse move
// sent to the picture area with the object editor open, through the undo
// stack and everything the window does after a change, up to the picture
// area painted again. A page of 300 objects; the goal is under 8 ms a step.
//
//   bench_objektziehen_fenster [--benchmark_filter=...]
//
// KALUMO_BILDSCHIRMFOTOS=FOLDER keeps a picture of the view during the drag.

#include "Messstart.h"
#include "Ziehseite.h"
#include "app/TForm1.h"
#include "app/TLernbild.h"
#include "document/DokumentDateien.h"
#include "platform/Dateidialoge.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Meldungen.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kalumo;

namespace {

void Maus(QWidget *w, QEvent::Type art, QPoint p, Qt::MouseButton knopf, Qt::MouseButtons gedrueckt)
{
    QMouseEvent e(art, QPointF(p), QPointF(w->mapToGlobal(p)), knopf, gedrueckt, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void BM_ZiehschrittImFenster(benchmark::State &state)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("seite.kal");
    {
        Dokument dok = messung::Ziehseite(int(state.range(0)));
        dok.ObjekteditorOffen = false;
        dok.Kopf.DokTyp = dokBildbeschriftung;
        SkriptMeldungen m;
        EinfacheDokumentDienste dienste(m);
        if (!DokumentSchreiben(dok, dienste, pfad, false)) {
            state.SkipWithError("Die Messseite ließ sich nicht schreiben.");
            return;
        }
    }
    SkriptMeldungen meldungen;
    SkriptDateidialoge dialoge;
    EinstellungsspeicherImSpeicher speicher;
    TForm1 form;
    form.MeldungenSetzen(&meldungen);
    form.DateidialogeSetzen(&dialoge);
    form.EinstellungsspeicherSetzen(&speicher);
    form.ZentraleKonfigurationSetzen({});
    form.resize(1280, 860);
    form.show();
    form.ErsteAktivierungAusfuehren();
    Sitzung &s = form.Programmzustand();
    if (!s.DokumentOeffnen(pfad)) {
        state.SkipWithError("Die Messseite ließ sich nicht öffnen.");
        return;
    }
    form.Aktion("ObjekteBearbeiten1")->trigger();
    QCoreApplication::processEvents();
    TLernbild *bild = form.Lernbild();
    Lernansicht &ansicht = s.Ansicht();
    const ObjDataTyp &o = s.Dok().Objekte.back();
    const QPoint start = bild->Bildversatz() + ansicht.SeiteZuAnsicht(QPointF(o.Kx, o.Ky)).toPoint();
    Maus(bild, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    if (ansicht.AusgewaehltesObjekt != int(s.Dok().Objekte.size()) - 1) {
        state.SkipWithError("Der Druck trifft das Objekt nicht.");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        // back and forth across 120 pixels
        const int d = (n++ % 60) * 4 - 120;
        Maus(bild, QEvent::MouseMove, start + QPoint(d, d / 3), Qt::NoButton, Qt::LeftButton);
        bild->repaint();
    }
    // KALUMO_BILDSCHIRMFOTOS=FOLDER keeps the picture area in the middle of the drag
    if (const QString ordner = qEnvironmentVariable("KALUMO_BILDSCHIRMFOTOS"); !ordner.isEmpty())
        bild->grab().save(ordner + "/objektziehen-fenster.png");
    Maus(bild, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    state.counters["Rueckgaengig"] = s.Bearbeitung().Stapel().count();
    state.counters["Seitenaufbauten"] = double(ansicht.Seitenaufbauten);
    s.Dok().Kopf.Geaendert = false; // closing asks nothing
}

} // namespace

BENCHMARK(BM_ZiehschrittImFenster)->Arg(300)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return MessungenStarten<QApplication>(argc, argv);
}

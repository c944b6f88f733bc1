// One step of dragging in the object editor: a mouse move through the drag
// engine (the step on the undo stack, the objects drawn again) up to the
// view painted as the picture area paints it (ViewBitmap and the marker), on
// a page with 300 objects. The goal is under 8 ms a step.
//
//   bench_objektziehen [--benchmark_filter=...]
//
// Arguments: objects, zoom level, what is dragged (0 card point, 1 line
// start, 2 whole card).

#include "Messstart.h"
#include "Ziehseite.h"
#include "authoring/Objektzieher.h"
#include "learnview/Interaktion.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

using namespace kalumo;

namespace {

const QSize kAnsicht(1024, 700);

void BM_Ziehschritt(benchmark::State &state)
{
    Dokument dok = messung::Ziehseite(int(state.range(0)));
    Bearbeitungsstapel stapel(dok);
    Lernansicht ansicht(dok);
    ansicht.Ansichtsgroesse = kAnsicht;
    ansicht.ZoomStufe = int(state.range(1));
    ansicht.GitterAnzeigen = true;
    ansicht.RebuildView();
    Interaktion interaktion(ansicht);
    Objektzieher zieher(ansicht, stapel, interaktion);
    const int gezogen = int(dok.Objekte.size()) - 1;
    ansicht.AusgewaehltesObjekt = gezogen;
    ansicht.RedrawObjects();
    const ObjDataTyp &o = dok.Objekte[size_t(gezogen)];
    QPoint start;
    switch (state.range(2)) {
    case 0: start = ansicht.SeiteZuAnsicht(QPointF(o.Kx, o.Ky)).toPoint(); break;
    case 1: start = ansicht.SeiteZuAnsicht(QPointF(o.Sx, o.Sy)).toPoint(); break;
    default:
        start = ansicht.SeiteZuAnsicht(QPointF((o.KartRect[0] + o.KartRect[2]) / 2, (o.KartRect[1] + o.KartRect[3]) / 2))
                    .toPoint();
    }
    if (zieher.Treffertest(start).Index != gezogen) {
        state.SkipWithError("Der Druck trifft das Objekt nicht.");
        return;
    }
    zieher.MausDruck(start, Maustaste::Links);
    QImage widget(kAnsicht, QImage::Format_ARGB32_Premultiplied);
    int n = 0;
    for (auto _ : state) {
        // back and forth across 120 pixels, so that the card changes its side too
        const int d = (n++ % 60) * 4 - 120;
        zieher.MausBewegung(start + QPoint(d, d / 3), true, false);
        QPainter p(&widget);
        p.drawImage(0, 0, ansicht.ViewBitmap);
        zieher.Ueberzeichnen(p);
        p.end();
        benchmark::DoNotOptimize(widget.constBits());
    }
    zieher.MausLos(start, Maustaste::Links);
    state.counters["Rueckgaengig"] = stapel.Stapel().count();
}

} // namespace

BENCHMARK(BM_Ziehschritt)
    ->Args({300, 0, 0})
    ->Args({300, 0, 1})
    ->Args({300, 0, 2})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return MessungenStarten<QGuiApplication>(argc, argv);
}

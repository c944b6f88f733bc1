// The blackboard: a new ruled sheet on a 1920 x 1080 view, from the menu
// command to the picture the window shows (NeuesBlatt, the ruling, the full
// rebuild of the view), and the builders alone. Goal: a new sheet under 50 ms.
//
//   bench_tafel [--benchmark_filter=...]

#include "Messstart.h"
#include "app/Sitzung.h"
#include "blackboard/Blattlinien.h"
#include "blackboard/Tafel.h"
#include "platform/Meldungen.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kalumo;

namespace {

const QSize kAnsicht(1920, 1080);

// kind and n of a fixed menu entry: lines, squares, rhombic, music, school ruling, table
void BM_NeuesBlatt(benchmark::State &state)
{
    QTemporaryDir ordner;
    Sitzung s(ordner.path());
    SkriptMeldungen meldungen;
    s.MeldungenSetzen(&meldungen);
    s.Ansicht().Ansichtsgroesse = kAnsicht;
    Tafel &t = s.Tafelanschrieb();
    const int art = int(state.range(0));
    for (auto _ : state) {
        const bool ok = art < 0 ? t.TabellenBlatt(BlattTabelleWerte{12, 4})
                                : t.GeregeltesBlatt(art, int(state.range(1)), kBlattLinienfarbe, kBlattWeiss);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(s.Ansicht().ViewBitmap.constBits());
    }
    if (s.Ansicht().ViewBitmap.size() != kAnsicht)
        state.SkipWithError("the view does not show the sheet");
}

void BM_Lineatur(benchmark::State &state)
{
    for (auto _ : state) {
        QImage b = LeeresBlatt(kAnsicht, kBlattWeiss);
        BlattZeichnen(b, int(state.range(0)), int(state.range(1)), kBlattLinienfarbe);
        benchmark::DoNotOptimize(b.constBits());
    }
}

} // namespace

BENCHMARK(BM_NeuesBlatt)
    ->Args({blattLinien, 10})
    ->Args({blattKariert, 40})
    ->Args({blattRautiert59, 40})
    ->Args({blattNotenlinien, 7})
    ->Args({blattLineatur2, 8})
    ->Args({-1, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lineatur)->Args({blattLinien, 10})->Args({blattKariert, 40})->Args({blattLineatur4, 16})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return MessungenStarten<QGuiApplication>(argc, argv);
}

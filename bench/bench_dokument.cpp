// Reading and writing a photo-sized document, each next to what libpng alone
// needs for the base image. At the end the ratios document/libpng are shown.
//
//   bench_dokument [--benchmark_filter=...]

#include "Messvorlage.h"

#include "document/DokumentDatei.h"
#include "document/DokumentDateien.h"
#include "document/PngBild.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

using namespace kalumo;
using namespace kalumo::messung;

namespace {

// Decodes the template's base PNG into one buffer of four bytes per pixel, allocated once outside
// the loop so that only decoding is timed.
void BM_LibpngDekodieren(benchmark::State &state)
{
    const Vorlage &v = VorlageHolen();
    std::vector<unsigned char> ziel(size_t(kBasisBreite) * kBasisHoehe * 4);
    for (auto _ : state) {
        if (!LibpngDekodieren(v.BasisPng, ziel.data(), kBasisBreite, kBasisHoehe)) {
            state.SkipWithError("libpng kann das Basisbild nicht dekodieren");
            break;
        }
        benchmark::DoNotOptimize(ziel.data());
        // ClobberMemory keeps the compiler from treating the writes into the buffer as dead and
        // dropping them.
        benchmark::ClobberMemory();
    }
    // Throughput is counted on the compressed PNG size, the same kind of measure as the file size
    // in BM_DokumentLesen.
    state.SetBytesProcessed(state.iterations() * v.BasisPng.size());
}

// Each round opens the file anew and reads the whole document; a failed read or an object count
// other than kObjektAnzahl ends the run with an error rather than timing a short read.
void BM_DokumentLesen(benchmark::State &state)
{
    const Vorlage &v = VorlageHolen();
    for (auto _ : state) {
        QFile datei(v.Pfad);
        DateiInhalt inhalt;
        if (!datei.open(QIODevice::ReadOnly) || !DokumentStromLesen(datei, inhalt).ok()
            || inhalt.Objekte.size() != size_t(kObjektAnzahl)) {
            state.SkipWithError("Messvorlage kann nicht gelesen werden");
            break;
        }
        benchmark::DoNotOptimize(inhalt.Basisbild.constBits());
    }
    // Bytes are the file size on disk, so this throughput compares with the PNG bytes of
    // BM_LibpngDekodieren.
    state.SetBytesProcessed(state.iterations() * v.DateiGroesse);
}

// Reads only the header; without a fixed iteration count the library decides how many rounds to
// run.
void BM_KopfLesen(benchmark::State &state)
{
    const Vorlage &v = VorlageHolen();
    for (auto _ : state) {
        HeaderDataTyp kopf;
        if (!KopfLesen(v.Pfad, kopf)) {
            state.SkipWithError("Kopf der Messvorlage kann nicht gelesen werden");
            break;
        }
        benchmark::DoNotOptimize(kopf.titel.constData());
    }
}

void BM_LibpngKodieren(benchmark::State &state)
{
    const Vorlage &v = VorlageHolen();
    std::vector<unsigned char> ziel;
    for (auto _ : state) {
        if (!LibpngKodieren(v.Dok.Basisbild, kPngStufe, ziel)) {
            state.SkipWithError("libpng kann das Basisbild nicht kodieren");
            break;
        }
        benchmark::DoNotOptimize(ziel.data());
    }
    // Reports the size of the last encoded PNG, to set beside the written document's size.
    state.counters["Bytes"] = double(ziel.size());
}

void BM_DokumentSchreiben(benchmark::State &state)
{
    // Non-const because bits() is called on the base image in every round.
    Vorlage &v = VorlageHolen();
    qint64 groesse = 0;
    for (auto _ : state) {
        // touching the pixels makes the base image a changed picture, which the writer encodes anew
        state.PauseTiming();
        // Called with the timer paused, so only the writing counts, not this call.
        v.Dok.Basisbild.bits();
        state.ResumeTiming();
        QByteArray daten;
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        // The writer reports failure by throwing; any std::exception ends the run with an error.
        try {
            DokumentStromSchreiben(puffer, v.Dok);
        } catch (const std::exception &) {
            state.SkipWithError("Messvorlage kann nicht geschrieben werden");
            break;
        }
        // Only the last round's size is kept; it becomes the Bytes counter.
        groesse = daten.size();
        benchmark::DoNotOptimize(daten.constData());
    }
    state.counters["Bytes"] = double(groesse);
}

BENCHMARK(BM_LibpngDekodieren)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DokumentLesen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_KopfLesen)->Unit(benchmark::kMillisecond);
// encoding a photo takes seconds: two rounds are enough
BENCHMARK(BM_LibpngKodieren)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DokumentSchreiben)->Unit(benchmark::kMillisecond)->Iterations(2);

// The console output as usual; remembers the real and the CPU time per
// iteration of every run.
class ZeitenMerken : public benchmark::ConsoleReporter
{
public:
    // colours only on a terminal
    ZeitenMerken() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    // Times are stored only for plain iteration rows without error, keyed by function name, so
    // aggregate rows and failed runs never enter a ratio; a later run with the same name
    // overwrites an earlier one.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
                // Dividing by the unit multiplier turns the time from the run's unit into seconds,
                // e.g. 250 ms with multiplier 1000 gives 0.25, so runs in different units compare.
                const double einheit = benchmark::GetTimeUnitMultiplier(r.time_unit);
                m_echt[r.run_name.function_name] = r.GetAdjustedRealTime() / einheit;
                m_cpu[r.run_name.function_name] = r.GetAdjustedCPUTime() / einheit;
            }
        // The console output is still printed by the base reporter.
        ConsoleReporter::ReportRuns(runs);
    }

    // 0 when one of the two did not run.
    double Verhaeltnis(const std::string &a, const std::string &b, bool cpu = false) const
    {
        const auto &zeiten = cpu ? m_cpu : m_echt;
        const auto ia = zeiten.find(a), ib = zeiten.find(b);
        // A missing name or a divisor of zero or less yields 0, which the caller takes as nothing
        // to show.
        if (ia == zeiten.end() || ib == zeiten.end() || ib->second <= 0.0)
            return 0.0;
        // E.g. 0.6 s reading against 0.2 s decoding gives 3.00.
        return ia->second / ib->second;
    }

private:
    std::map<std::string, double> m_echt;
    std::map<std::string, double> m_cpu;
};

} // namespace

int main(int argc, char **argv)
{
    // Falls back to the offscreen platform only when the caller chose none, so the benchmark runs
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Initialize takes the benchmark flags out of argv; any argument left that it does not know
    // ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QGuiApplication app(argc, argv);

    ZeitenMerken bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    benchmark::Shutdown();

    // mean real time per iteration; CPU time in brackets, which other
    // processes on the machine disturb less
    const auto zeigen = [&](const char *text, const char *dokument, const char *libpng) {
        const double echt = bericht.Verhaeltnis(dokument, libpng);
        // A line appears only when both benchmarks left a real-time entry; the CPU ratio comes
        // from the same pair.
        if (echt > 0.0)
            std::printf("%s: %.2f (CPU-Zeit %.2f)\n", text, echt, bericht.Verhaeltnis(dokument, libpng, true));
    };
    zeigen("Lesen/libpng-Dekodieren", "BM_DokumentLesen", "BM_LibpngDekodieren");
    zeigen("Schreiben/libpng-Kodieren", "BM_DokumentSchreiben", "BM_LibpngKodieren");
    return 0;
}

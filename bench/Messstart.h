#pragma once
// The main function of the measuring programs: offscreen unless a platform
// is set, the benchmark options (an unknown one is an error), then the Qt
// application the measurements need and the runs.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

template<class Anwendung>
int MessungenStarten(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Anwendung app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

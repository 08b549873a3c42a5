// The main of every benchmark program: the program's way of thread waiting
// first, as the program itself starts, then the benchmarks.
#include <benchmark/benchmark.h>

#include "Source/Common/ThreadWaiting.h"

int main(int argc, char** argv)
{
    Quilvane::ChooseThreadWaiting(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The main of the benchmark program: the program's way of thread waiting
// first, as the program itself starts, then the benchmarks. A benchmark that
// stopped with an error fails the program, and so does a filter that picks
// none, so that a test whose benchmarks were renamed does not pass empty.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include <unistd.h>

#include "Source/Common/ThreadWaiting.h"

namespace {

class ErrorCountingReporter : public benchmark::ConsoleReporter {
public:
    // Colours on a terminal only, as the library's own reporter does.
    ErrorCountingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            errors += run.error_occurred ? 1 : 0;
        ConsoleReporter::ReportRuns(runs);
    }
    int errors = 0;
};

} // namespace

int main(int argc, char** argv)
{
    Quilvane::ChooseThreadWaiting(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ErrorCountingReporter reporter;
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.errors == 0 && ran > 0 ? 0 : 1;
}

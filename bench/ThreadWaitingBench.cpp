// The draped step (a sheet of 10,000 vertices on a swaying body, five steps
// per frame) at 8 and 15 threads, on a quiet machine and beside a background
// load that the benchmark makes itself: busy threads on two thirds of the
// processors (10 of 15, as beside a peer's work), which end with the
// measurement and after 120 s at the latest. Reports milliseconds per frame
// and the processor time the step's threads took per frame (a thread that
// spins while it waits adds to it).
//
// The waiting of the threads is fixed when the process starts: the program's
// choice, or what the environment names, for example
//   OMP_WAIT_POLICY=passive benchmarks --benchmark_filter=BM_DrapeFrameBesideLoad
//   GOMP_SPINCOUNT=300000 benchmarks --benchmark_filter=BM_DrapeFrameBesideLoad   (the runtime's default)
//   GOMP_SPINCOUNT=10000 benchmarks --benchmark_filter=BM_DrapeFrameBesideLoad    (a bounded spin)
// The label names the waiting in effect.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSizes.h"
#include "bench/SwayingDrape.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

const int kSide = QuilvanixBench::Pick(100, 20);
constexpr double kLoadLimitSeconds = 120.0;

double CpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Threads that keep their cores busy until stopped or until the time limit,
// each adding the processor time it took.
class BackgroundLoad {
public:
    explicit BackgroundLoad(int threads)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(kLoadLimitSeconds);
        for (int k = 0; k < threads; ++k)
            workers.emplace_back([this, limit] {
                const double start = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
                double x = 1.0;
                while (!stop.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < limit) {
                    for (int i = 0; i < 100000; ++i)
                        x = x * 1.0000001 + 1e-9;
                    benchmark::DoNotOptimize(x);
                }
                const double spent = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
                double seen = cpuSeconds.load();
                while (!cpuSeconds.compare_exchange_weak(seen, seen + spent)) {}
            });
    }
    // Stops and joins the threads; the processor time they took.
    double Stop()
    {
        stop = true;
        for (std::thread& t : workers)
            t.join();
        workers.clear();
        return cpuSeconds.load();
    }
    ~BackgroundLoad()
    {
        if (!workers.empty())
            Stop();
    }

private:
    std::atomic<bool> stop{false};
    std::atomic<double> cpuSeconds{0.0};
    std::vector<std::thread> workers;
};

std::string WaitingInEffect()
{
    for (const char* name : {"OMP_WAIT_POLICY", "GOMP_SPINCOUNT"}) {
        if (const char* value = std::getenv(name))
            return std::string(name) + "=" + value;
    }
    return "runtime default";
}

SwayingDrape& Scene(int threads)
{
    static std::unique_ptr<SwayingDrape> current;
    static int currentThreads = 0;
    if (!current || currentThreads != threads) {
        current.reset();
        current = MakeSwayingDrape(kSide, threads);
        currentThreads = threads;
    }
    return *current;
}

// Arguments: the step's thread count, and 1 for the background load.
void BM_DrapeFrameBesideLoad(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    SwayingDrape& d = Scene(threads);
    const int loadThreads =
        state.range(1) != 0 ? std::max(1, 2 * static_cast<int>(std::thread::hardware_concurrency()) / 3) : 0;
    double wall = 0.0, cpu = 0.0, loadCpu = 0.0;
    int frames = 0;
    {
        BackgroundLoad load(loadThreads);
        const double cpu0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            for (int k = 0; k < kDrapeStepsPerFrame; ++k)
                SubStep(d);
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++frames;
        }
        loadCpu = load.Stop();
        cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    }
    state.SetLabel(WaitingInEffect());
    state.counters["load_threads"] = loadThreads;
    state.counters["ms_per_frame"] = 1e3 * wall / frames;
    state.counters["step_cpu_ms_per_frame"] = 1e3 * (cpu - loadCpu) / frames;
}

void LoadArgs(benchmark::internal::Benchmark* b)
{
    for (int threads : QuilvanixBench::Threads({8, 15}))
        for (int load : {0, 1})
            b->Args({threads, load});
    b->Unit(benchmark::kMillisecond);
    b->UseRealTime();
}
BENCHMARK(BM_DrapeFrameBesideLoad)->Apply(LoadArgs)->Iterations(10);

} // namespace

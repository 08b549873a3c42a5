#pragma once

// The sizes a benchmark registers. With QV_BENCH_SMOKE set (to anything but
// "0") the benchmarks register a tiny size and two threads instead, so that
// one run of every benchmark shows in seconds that it still builds its
// scene and measures (CI runs them so); the figures then mean nothing.
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace QuilvanixBench {

inline bool SmokeRun()
{
    static const bool smoke = [] {
        const char* value = std::getenv("QV_BENCH_SMOKE");
        return value != nullptr && *value != '\0' && !(value[0] == '0' && value[1] == '\0');
    }();
    return smoke;
}

template <typename T>
T Pick(T full, T tiny)
{
    return SmokeRun() ? tiny : full;
}

inline std::vector<int64_t> Sizes(std::initializer_list<int64_t> full, std::initializer_list<int64_t> tiny)
{
    return SmokeRun() ? std::vector<int64_t>(tiny) : std::vector<int64_t>(full);
}

inline std::vector<int64_t> Threads(std::initializer_list<int64_t> full)
{
    return SmokeRun() ? std::vector<int64_t>{2} : std::vector<int64_t>(full);
}

} // namespace QuilvanixBench

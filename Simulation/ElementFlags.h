#pragma once

#include <cstdint>
#include <vector>

namespace Quilvane {

// One byte per element, set where hasAny(i) holds, found on every thread: a
// serial pass over large records then reads only the few elements that have
// anything for it, instead of streaming the whole array on one thread.
template <class HasAny>
std::vector<uint8_t> FlagElements(uint32_t count, int threads, HasAny hasAny)
{
    std::vector<uint8_t> flags(count);
    const int64_t n = count;
#pragma omp parallel for num_threads(threads) schedule(static)
    for (int64_t i = 0; i < n; ++i)
        flags[static_cast<size_t>(i)] = hasAny(static_cast<uint32_t>(i)) ? 1 : 0;
    return flags;
}

} // namespace Quilvane

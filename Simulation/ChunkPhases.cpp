#include <thread>

#include "Simulation/ChunkPhases.h"

namespace Quilvane {

void ChunkPhases::WaitForPhase(int64_t phase) const
{
    // The finishing worker is usually a few items away; past that, the core
    // is better left to the workers that still run items.
    for (int spins = 0; opened.load(std::memory_order_acquire) < phase; ++spins) {
        if (spins < 64) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        } else {
            std::this_thread::yield();
        }
    }
}

} // namespace Quilvane

#include "Simulation/ChunkPhases.h"

namespace Quilvane {

void ChunkPhases::WaitForPhase(int64_t phase) const
{
    // Beside other work a spinning or yielding worker holds a core that the
    // workers still running items need; the finishing worker wakes sleepers.
    for (int64_t spin = 0; spin < spins; ++spin) {
        if (opened.load(std::memory_order_acquire) >= phase)
            return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    for (int64_t seen = opened.load(std::memory_order_acquire); seen < phase;
         seen = opened.load(std::memory_order_acquire))
        opened.wait(seen, std::memory_order_acquire);
}

} // namespace Quilvane

#pragma once

#include <atomic>
#include <cstdint>

#include "Source/Common/ThreadWaiting.h"

namespace Quilvane {

// Chunked work of one parallel region in phases that every worker of the
// region enters in the same order. The workers take a phase's items one at a
// time, and a phase is over once all its items are done, by whichever
// workers: a worker the system holds back delays the others by at most the
// item it holds, where a barrier would make them wait until it runs again.
// The worker that finishes a phase's last item runs the phase's finish step
// before any worker leaves the phase. One object serves one region.
class ChunkPhases {
public:
    // A worker that waits for a phase spins spinsBeforeSleep rounds, then
    // sleeps until the phase opens; by default as the program's waiting says.
    ChunkPhases() : ChunkPhases(ThreadWaitSpinCount()) {}
    explicit ChunkPhases(int64_t spinsBeforeSleep) : spins(spinsBeforeSleep) {}

    // A worker's place in the sequence of phases; each worker keeps its own.
    struct Cursor {
        int64_t itemBase = 0;
        int64_t phase = 0;
    };

    // body(k) for the items k in [0, count) this worker takes; returns when
    // all count items and finish() are done. A phase of no items is skipped.
    template <typename Body, typename Finish>
    void Run(Cursor& at, int64_t count, Body&& body, Finish&& finish)
    {
        if (count <= 0)
            return;
        // Item numbers run on from phase to phase, so a worker still leaving
        // the last phase can take nothing of this one.
        const int64_t begin = at.itemBase, end = begin + count;
        at.itemBase = end;
        int64_t item = next.load(std::memory_order_relaxed);
        while (item < end) {
            if (!next.compare_exchange_weak(item, item + 1, std::memory_order_relaxed))
                continue;
            body(item - begin);
            if (done.fetch_add(1, std::memory_order_acq_rel) + 1 == end) {
                finish();
                opened.store(at.phase + 1, std::memory_order_release);
                opened.notify_all();
            }
            item = next.load(std::memory_order_relaxed);
        }
        WaitForPhase(at.phase + 1);
        ++at.phase;
    }

    template <typename Body>
    void Run(Cursor& at, int64_t count, Body&& body)
    {
        Run(at, count, body, [] {});
    }

private:
    void WaitForPhase(int64_t phase) const;

    const int64_t spins;

    alignas(64) std::atomic<int64_t> next{0};
    alignas(64) std::atomic<int64_t> done{0};
    alignas(64) std::atomic<int64_t> opened{0};
};

} // namespace Quilvane

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/ChunkPhases.h"

using namespace Quilvane;

// Phases of many sizes (none, one, fewer items than workers, many) run by
// more workers than items and by one, with waits that sleep at once and that
// spin first: every item runs once, each phase sees all of the last one's
// work, and its finish step runs once, after its items and before any worker
// moves on.
TEST(ChunkPhases, EveryItemRunsOncePhaseAfterPhase)
{
    const std::vector<int64_t> counts = {5, 0, 1, 3, 1000, 0, 0, 7, 64, 1, 2000, 2};
    for (const auto& [workers, spins] : {std::pair{1, 0}, std::pair{8, 0}, std::pair{8, 100000}}) {
        SCOPED_TRACE(testing::Message() << workers << " workers, " << spins << " spins");
        std::vector<std::vector<std::atomic<int>>> runs(counts.size());
        for (size_t p = 0; p < counts.size(); ++p)
            runs[p] = std::vector<std::atomic<int>>(static_cast<size_t>(counts[p]));
        std::vector<int64_t> finishedItems(counts.size(), -1);
        std::atomic<int> finishes{0}, early{0}, unfinished{0};
        std::atomic<int64_t> itemsDone{0};
        ChunkPhases phases(spins);
        auto work = [&] {
            ChunkPhases::Cursor at;
            int64_t before = 0;
            for (size_t p = 0; p < counts.size(); ++p) {
                phases.Run(
                    at, counts[p],
                    [&](int64_t k) {
                        // All earlier items are done before any of this phase starts.
                        if (itemsDone.load() < before)
                            early.fetch_add(1);
                        runs[p][static_cast<size_t>(k)].fetch_add(1);
                        // Some slow items hold their phase open for a while.
                        if (k % 97 == 0)
                            std::this_thread::sleep_for(std::chrono::microseconds(200));
                        itemsDone.fetch_add(1);
                    },
                    [&] {
                        finishedItems[p] = itemsDone.load() - before;
                        finishes.fetch_add(1);
                    });
                before += counts[p];
                if (counts[p] > 0 && finishedItems[p] < 0)
                    unfinished.fetch_add(1);
            }
        };
        std::vector<std::thread> team;
        for (int w = 0; w < workers; ++w)
            team.emplace_back(work);
        for (std::thread& t : team)
            t.join();
        EXPECT_EQ(early.load(), 0);
        EXPECT_EQ(unfinished.load(), 0);
        int nonEmpty = 0;
        for (size_t p = 0; p < counts.size(); ++p) {
            if (counts[p] > 0) {
                ++nonEmpty;
                EXPECT_EQ(finishedItems[p], counts[p]) << "phase " << p;
            }
            for (size_t k = 0; k < runs[p].size(); ++k)
                ASSERT_EQ(runs[p][k].load(), 1) << "phase " << p << " item " << k;
        }
        EXPECT_EQ(finishes.load(), nonEmpty);
    }
}

// Told not to spin, a worker with nothing left to take sleeps while another
// holds the phase open, instead of spinning or yielding its core away.
TEST(ChunkPhases, AWaitWithoutSpinsSleeps)
{
    ChunkPhases phases(0);
    std::atomic<bool> holding{false};
    auto hold = [&] {
        ChunkPhases::Cursor at;
        phases.Run(at, 1, [&](int64_t) {
            holding.store(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        });
    };
    double waitingCpuMs = -1.0;
    auto wait = [&] {
        timespec start{}, end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        ChunkPhases::Cursor at;
        phases.Run(at, 1, [](int64_t) { ADD_FAILURE() << "the held item ran twice"; });
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        waitingCpuMs = 1e3 * static_cast<double>(end.tv_sec - start.tv_sec) +
                       1e-6 * static_cast<double>(end.tv_nsec - start.tv_nsec);
    };
    std::thread holder(hold);
    while (!holding.load())
        std::this_thread::yield();
    std::thread waiter(wait);
    waiter.join();
    holder.join();
    EXPECT_GE(waitingCpuMs, 0.0);
    EXPECT_LT(waitingCpuMs, 30.0);
}

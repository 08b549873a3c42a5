#pragma once

// How the worker threads of the parallel loops wait between regions and at
// barriers. The OpenMP runtime spins at every wait by default: beside other
// work, a spinning thread holds a core that the thread with the work needs.

#include <cstdint>

namespace Quilvane {

// The environment variable and value through which the program chooses the
// waiting when the user's environment names none.
extern const char* const kThreadWaitingVariable;
extern const char* const kThreadWaitingValue;

// Whether the environment names a way of waiting (OMP_WAIT_POLICY or
// GOMP_SPINCOUNT, whatever their value).
bool IsThreadWaitingChosen();

// Gives the parallel loops the program's way of waiting unless the
// environment names one. The runtime reads its settings once, as it loads
// before main, so the program then starts itself again with the setting
// added (same executable, arguments and process id). Call first in main,
// before anything else runs; argv as main received it. Returns when nothing
// was to change, or when the new start failed (the runtime then keeps its
// default, and a line on standard error says so).
void ChooseThreadWaiting(char** argv);

// A spin count without end: the thread never sleeps.
constexpr int64_t kSpinWithoutEnd = INT64_MAX;

// How many rounds a waiting thread spins before it sleeps, read as the
// runtime of the parallel loops reads its settings (null for one not set):
// GOMP_SPINCOUNT when it holds a count (digits with an optional k, M, G or T
// for thousands up to 10^12, or "infinite"), else OMP_WAIT_POLICY ("passive"
// 0, "active" without end), else the runtime's default of 300,000. The
// program's own waits between the steps of a parallel region follow it, so
// that they wait as the region's threads do.
int64_t ThreadWaitSpinCount(const char* waitPolicy, const char* spinCount);
// The same for the process's environment, read once.
int64_t ThreadWaitSpinCount();

} // namespace Quilvane

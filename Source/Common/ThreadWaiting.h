#pragma once

// How the worker threads of the parallel loops wait between regions and at
// barriers. The OpenMP runtime spins at every wait by default: beside other
// work, a spinning thread holds a core that the thread with the work needs.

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

} // namespace Quilvane

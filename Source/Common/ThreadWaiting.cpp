#include "Source/Common/ThreadWaiting.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace Quilvane {

// Passive: a thread without work sleeps at once. The step's regions are
// long enough that the wake-up costs little beside them, and a busy
// machine keeps every core for the threads with work.
const char* const kThreadWaitingVariable = "OMP_WAIT_POLICY";
const char* const kThreadWaitingValue = "passive";

bool IsThreadWaitingChosen()
{
    return std::getenv("OMP_WAIT_POLICY") != nullptr || std::getenv("GOMP_SPINCOUNT") != nullptr;
}

void ChooseThreadWaiting(char** argv)
{
    // Set after the new start too, so that it happens once.
    if (IsThreadWaitingChosen() || argv == nullptr || argv[0] == nullptr)
        return;
    if (::setenv(kThreadWaitingVariable, kThreadWaitingValue, 1) != 0)
        return;
    ::execv("/proc/self/exe", argv);
    const int error = errno;
    ::unsetenv(kThreadWaitingVariable);
    std::fprintf(stderr, "Threads keep the default waiting: the program could not start again (%s)\n",
                 std::strerror(error));
}

} // namespace Quilvane

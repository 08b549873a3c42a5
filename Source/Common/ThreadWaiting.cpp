#include "Source/Common/ThreadWaiting.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace Quilvane {

// Passive: a thread without work sleeps at once, so that beside other work
// the cores stay with the threads that have work. Beside a load the drape
// steps about as fast as with a spin bounded to 1,000 rounds, and many times
// faster than with the runtime's default spin.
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
    // The executable's own path, not the link: the process keeps its name.
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    int error = errno;
    if (length > 0 && ::setenv(kThreadWaitingVariable, kThreadWaitingValue, 1) == 0) {
        path[length] = '\0';
        ::execv(path, argv);
        error = errno;
        ::unsetenv(kThreadWaitingVariable);
    }
    std::fprintf(stderr, "Threads keep the default waiting: the program could not start again (%s)\n",
                 std::strerror(error));
}

} // namespace Quilvane

// The child program of the thread-waiting test. It prints its process id
// and name, then chooses the waiting as the program's main does; after that it prints
// its id again with its arguments, lets the OpenMP runtime show its settings
// (on standard error), and prints the processor time that three threads took
// while they waited for a fourth that slept 200 ms.
#include <omp.h>

#include <cstdio>
#include <ctime>

#include <unistd.h>

#include "Source/Common/ThreadWaiting.h"

namespace {

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

} // namespace

int main(int argc, char** argv)
{
    char name[32] = {0};
    if (FILE* comm = std::fopen("/proc/self/comm", "r")) {
        if (std::fgets(name, sizeof name, comm) == nullptr)
            name[0] = '\0';
        std::fclose(comm);
    }
    std::printf("started %d %s", static_cast<int>(getpid()), name);
    std::fflush(stdout);
    Quilvane::ChooseThreadWaiting(argv);
    std::printf("running %d", static_cast<int>(getpid()));
    for (int k = 1; k < argc; ++k)
        std::printf(" %s", argv[k]);
    std::printf("\n");
    omp_display_env(1);
    // The threads exist before the measured waits.
#pragma omp parallel num_threads(4)
    {
    }
    const double start = CpuSeconds();
    for (int round = 0; round < 4; ++round) {
#pragma omp parallel num_threads(4)
        {
            if (omp_get_thread_num() == 0)
                usleep(50000);
        }
    }
    std::printf("waiting cpu ms %.1f\n", 1e3 * (CpuSeconds() - start));
    return 0;
}

// The child program of the crash service test: installs the crash handler
// into the folder it is given, then ends the way its second argument names.
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <QCoreApplication>
#include <QString>

#include "Source/Common/CrashHandleService.h"

extern "C" {

// Exported (the probe links with its symbols visible) so that the report's
// backtrace names them.
__attribute__((noinline)) void QvCrashProbeFault()
{
    volatile std::uintptr_t address = 0;
    *reinterpret_cast<volatile int*>(address) = 1;
}

// The overflow is the point.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
__attribute__((noinline)) int QvCrashProbeRecurse(int depth)
{
    volatile char buffer[4096];
    buffer[0] = static_cast<char>(depth);
    // Used after the call, so the recursion cannot become a loop.
    return QvCrashProbeRecurse(depth + 1) + buffer[0];
}
#pragma GCC diagnostic pop
}

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quilvanix"));
    QCoreApplication::setApplicationVersion(QStringLiteral("probe"));
    Quilvane::CrashHandleService service(QString::fromLocal8Bit(argv[1]));
    const char* mode = argv[2];
    if (std::strcmp(mode, "segv") == 0) {
        QvCrashProbeFault();
    } else if (std::strcmp(mode, "kept") == 0) {
        service.SetLaunchCrashDialog(false);
        QvCrashProbeFault();
    } else if (std::strcmp(mode, "abort") == 0) {
        std::abort();
    } else if (std::strcmp(mode, "overflow") == 0) {
        return QvCrashProbeRecurse(0);
    } else if (std::strcmp(mode, "thread") == 0) {
        std::thread worker(&QvCrashProbeFault);
        worker.join();
    } else if (std::strcmp(mode, "exit") == 0) {
        return 0;
    }
    return 3;
}

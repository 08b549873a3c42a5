#pragma once

#include <QString>
#include <QStringList>

#include "Source/Common/ICrashHandleService.h"

class QObject;

namespace Quilvane {

// Crash reports live in a private per-user folder: the application's local
// data folder + "/CrashReports" ("" without one). Reports of crashes not yet
// offered to the user lie in the folder itself; those offered once, or
// written for an error box that offers them itself, move to its "Kept"
// subfolder and are never offered again. Nothing is sent from here without
// the user's consent.
QString GetCrashReportFolder();

// The process's crash handler. On a fatal signal (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT, SIGTRAP, SIGSYS) it writes a text report (signal, time,
// process, backtrace of the crashing thread, the executable mappings for
// symbolising it) into a new owner-only file, using only async-signal-safe
// calls, and then lets the signal take its earlier course (the process
// ends as it would have without the handler).
class CrashHandleService : public ICrashHandleService {
public:
    // Makes the folder (owner-only) and installs the handler there, once per
    // process: a later service keeps the handler of the first, and its own
    // folder serves only its WriteMinidump.
    explicit CrashHandleService(const QString& folder = GetCrashReportFolder());
    ~CrashHandleService() override;
    CrashHandleService(const CrashHandleService&) = delete;
    CrashHandleService& operator=(const CrashHandleService&) = delete;

    // Whether this service installed the process's handler.
    bool IsHandlerInstalled() const { return installedHandler; }

    void SetLaunchCrashDialog(bool launch) override;
    // The report goes to the "Kept" subfolder: whoever asked for it offers it.
    bool WriteMinidump() override;
    QString GetLastMinidumpPath() const override { return lastMinidumpPath; }

    // Reports of crashes not yet offered, newest first.
    static QStringList FindPendingReports(const QString& folder);

    enum class OfferResult { NothingPending, NotShown, Declined, Accepted };
    // Offers the newest pending report in the error-report box (its path in
    // the text, so the user can read it first; only the box's OK sends it,
    // through the installed report sender). Every pending report then moves
    // to "Kept", whatever the answer. While no box can be shown (batch runs,
    // message boxes off) nothing moves: the next interactive start offers.
    static OfferResult OfferPendingReports(const QString& folder = GetCrashReportFolder());
    // Offers them from the event loop once the object is destroyed (the
    // splash, which goes when the main window is up). An object destroyed
    // after the loop has ended offers nothing.
    static void OfferPendingReportsOnceDestroyed(QObject* object);

private:
    QString folder;
    QString lastMinidumpPath;
    bool installedHandler = false;
};

// The report the handler writes, to an open descriptor: signal 0 is a
// report asked for by the program. Async-signal-safe.
void WriteCrashReportTo(int fd, int signal, int code, const void* address);

} // namespace Quilvane

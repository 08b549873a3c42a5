#pragma once

#include <QString>

namespace Quilvane {

// What the rest of the program may ask of the crash handler: a report of the
// running process now, whether a crash is offered at the next start, and
// the path of the last report written on request.
class ICrashHandleService {
public:
    virtual ~ICrashHandleService();
    // Whether a report written on a fatal signal is offered to the user at
    // the next start. The fatal-error path turns it off: its own box offers
    // the report it has just written.
    virtual void SetLaunchCrashDialog(bool launch) = 0;
    // Writes a report (backtrace) of the calling thread now and remembers
    // its path; false when none could be written, the path is then kept.
    virtual bool WriteMinidump() = 0;
    virtual QString GetLastMinidumpPath() const = 0;
};

// The process-wide crash service: set by the program's entry while the
// service lives, null before and after (tests, batch tools).
ICrashHandleService* GetCrashHandleService();
void SetCrashHandleService(ICrashHandleService* service);

} // namespace Quilvane

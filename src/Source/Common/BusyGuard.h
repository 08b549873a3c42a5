#pragma once

namespace Quilvane {

// While a file operation or the cloth synchronisation lets pending events
// run (progress reports, modal loops), commands and editor input must not
// reach the document it is changing. Holding a guard marks the program
// busy; guards nest, and the program is free again when the last one goes.
// GUI thread only.
class BusyGuard {
public:
    BusyGuard();
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    // True while any guard is held: a command or input handler that finds
    // it set does nothing.
    static bool IsBusy();
};

} // namespace Quilvane

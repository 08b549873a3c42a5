#pragma once

#include <span>

namespace Quilvane {

// Who puts an install point's service in place in the running program.
enum class ServiceInstaller {
    // The program installs it at start-up (InitializeApplication).
    StartUp,
    // Nothing installs it yet: the subsystem that provides it is still to
    // come. Until then the callers get the fallback their header describes.
    Waiting,
};

// One install point: a hook or service through which the base and model
// layers reach code of a higher layer or of a later subsystem.
struct ServiceEntry {
    // The install function (or forward) as callers write it.
    const char* name;
    ServiceInstaller installer;
    // Who installs it, or what it waits for.
    const char* provider;
    // Empties the install point. Null where the service goes with the
    // Library (a forward through the main frame, the document hooks) or is
    // set once per process (the render layer's context query).
    void (*reset)();
};

// Every install point of the base and model layers, base first.
std::span<const ServiceEntry> GetServices();

// Empties every install point, as a run starts before the program installs
// anything. The test environment calls it around every test, so a test
// installs only the fakes it needs and leaves nothing behind.
void ResetServices();

} // namespace Quilvane

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quilvane {

// Who puts an install point's service in place in the running program.
enum class ServiceInstaller {
    // The program installs it at start-up (InstallStartUpServices), through
    // the entry's install function.
    StartUp,
    // The document library installs it when it is made and takes it away
    // when it goes.
    Library,
    // Only the test programs install it; the program runs without.
    Tests,
    // The program's entry sets it around its event loop (main.cpp); tests
    // set their own.
    ProgramEntry,
    // Nothing installs it: no subsystem of the program provides it, and the
    // callers get the fallback their header describes.
    Waiting,
};

// One install point: a hook or service through which the base and model
// layers reach code of a higher layer or of a subsystem the program may lack.
struct ServiceEntry {
    // The install function (or forward) as callers write it.
    const char* name;
    ServiceInstaller installer;
    // Who installs it, or what it waits for.
    const char* provider;
    // Empties the install point. Null where the service goes with the
    // Library (a forward through the main frame, the document hooks) or is
    // set once per process (the render layer's context query, the tests'
    // assertion handler).
    void (*reset)();
    // Puts the service in place, for a StartUp entry whose provider lives in
    // this layer or below. A provider of a higher layer (render, interface)
    // gives its function through RegisterServiceInstall instead. Several
    // entries may share one function that installs them together.
    void (*install)() = nullptr;
};

// Every install point of the base and model layers, base first.
std::span<const ServiceEntry> GetServices();

// Gives the StartUp entry of the name the install function of a higher
// layer's provider; that layer calls it for its entries before start-up
// installs them. False, with a log line, for a name the record lacks, an
// entry that is not installed at start-up, or one that another function
// installs already; registering the same function again is harmless.
bool RegisterServiceInstall(std::string_view name, void (*install)());

// The StartUp entries that have no install function yet: none once every
// providing layer registered its own.
std::vector<std::string> GetStartUpEntriesWithoutInstall();

// Installs every StartUp entry, each install function once, in the record's
// order. Answers the entries that could not be installed for want of an
// install function (as GetStartUpEntriesWithoutInstall).
std::vector<std::string> InstallStartUpServices();

// Empties every install point and forgets the install functions that higher
// layers registered, as a run starts before the program installs anything.
// The test environment calls it around every test, so a test installs only
// the fakes it needs and leaves nothing behind.
void ResetServices();

} // namespace Quilvane

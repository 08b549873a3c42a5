#pragma once

namespace Quilvane {

// What the main window may ask of the start-up controller.
class InitializeInterface {
public:
    virtual ~InitializeInterface() = default;
    // Ends the program: the event loop returns and the entry tears down.
    virtual void QuitApplication() = 0;
};

} // namespace Quilvane

#pragma once

namespace Quilvane {

// Registers every 2D mode tool of the program with the mode-tool factory;
// the main window calls it at start-up, before the first mode switch.
void RegisterPatternWindowModeTools();

} // namespace Quilvane

#pragma once

namespace Quilvane {

// The main window as the core sees it. The interface layer implements it and
// hands it to the Library; until then (and in tests and batch runs) the
// Library has none and every request that would go to the window is skipped.
class MainFrameBase {
public:
    virtual ~MainFrameBase() = default;
};

} // namespace Quilvane

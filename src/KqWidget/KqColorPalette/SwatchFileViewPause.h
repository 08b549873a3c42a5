#pragma once

namespace Quilvane {

// Suspends the main frame's view interaction for the life of a swatch file
// dialog and resumes it on every way out; nothing without a main frame.
class SwatchFileViewPause {
public:
    SwatchFileViewPause();
    ~SwatchFileViewPause();
    SwatchFileViewPause(const SwatchFileViewPause&) = delete;
    SwatchFileViewPause& operator=(const SwatchFileViewPause&) = delete;

private:
    bool suspended = false;
};

} // namespace Quilvane

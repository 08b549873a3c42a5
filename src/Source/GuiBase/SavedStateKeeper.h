#pragma once

#include <cstdint>

namespace Quilvane {

class PatternEditor;

// Writing the garment marks the pattern editor in step with a file. A save
// keeps one of these for its whole run: unless the save says it reached the
// user's file, the editor's mark goes back to where it was, and the document
// stays as modified as it was.
class SavedStateKeeper {
public:
    SavedStateKeeper();
    ~SavedStateKeeper();
    SavedStateKeeper(const SavedStateKeeper&) = delete;
    SavedStateKeeper& operator=(const SavedStateKeeper&) = delete;

    void Reached() { reached = true; }

private:
    PatternEditor* editor;
    int32_t synchronized;
    bool reached = false;
};

} // namespace Quilvane

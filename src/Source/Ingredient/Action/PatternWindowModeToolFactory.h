#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Quilvane {

class Camera;
class PatternEditor;
class PatternWindowAction;

// The mode tools of the 2D edit modes: the pattern editor's mode switch asks
// here for the tool of the new mode. A tool class registers its modes once;
// a mode nobody registered has no mode tool, and the pattern editor handles
// its events itself.
class PatternWindowModeToolFactory {
public:
    // camera: the active 2D camera, for tools that draw in pattern space.
    using Creator =
        std::function<std::unique_ptr<PatternWindowAction>(int16_t mode, PatternEditor* editor, Camera* camera)>;

    // The tool of the mode, with its mode number set; null for a mode
    // without one.
    static std::unique_ptr<PatternWindowAction> Create(int16_t mode, PatternEditor* editor);
    // A later registration of a mode replaces the earlier one; an empty
    // creator removes it.
    static void Register(int16_t mode, Creator creator);
    static bool HasTool(int16_t mode);
    // Forgets every registration (tests).
    static void Clear();
    // Makes the factory the pattern editor's maker of mode tools, keeping
    // the editor's other window hooks; the program installs it at start-up.
    static void InstallInPatternEditor();
};

} // namespace Quilvane

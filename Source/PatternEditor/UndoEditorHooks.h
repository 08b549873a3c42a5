#pragma once

#include <functional>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class Editor2D;
class MainFrameBase;
class PatternEditor;
class PatternList;
class Shape2D;

// What the undo records need of the 2D editor, whose classes live in a later
// layer. The pattern editor installs these when it is made; members left
// empty answer as without an editor (no pivot, no main frame, no patterns).
struct UndoEditorHooks {
    // The editor as a pattern editor; null for any other 2D editor.
    std::function<PatternEditor*(Editor2D* editor)> asPatternEditor;
    // The main frame the editor was made with.
    std::function<MainFrameBase*(Editor2D* editor)> mainFrame;
    // The pivot of the editor's selection box.
    std::function<vec2(Editor2D* editor)> selectionPivot;
    // Puts both pivot points of the selection box on the point.
    std::function<void(PatternEditor* editor, vec2 pivot)> setSelectionPivot;
    // Recomputes the selection box for the new shapes when their bounds differ
    // from the old shapes' by more than the pick tolerance.
    std::function<void(PatternEditor* editor, const std::vector<Shape2D*>& before, const std::vector<Shape2D*>& after)>
        resetSelectionPivot;
    std::function<void(PatternEditor* editor)> refresh3DView;
    // The editor's pattern list; null without one.
    std::function<PatternList*(Editor2D* editor)> patterns;
};

// Installs the hooks; members left empty answer as without an editor.
void SetUndoEditorHooks(UndoEditorHooks hooks);
const UndoEditorHooks& GetUndoEditorHooks();

} // namespace Quilvane

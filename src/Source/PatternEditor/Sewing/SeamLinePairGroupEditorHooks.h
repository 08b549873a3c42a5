#pragma once

#include <functional>
#include <vector>

namespace Quilvane {

class Editor2D;
class PatternEditor;
class SeamLinePairGroup;
class UnReMultipleOperations;

// What the seam-group operations need of the pattern editor, whose classes
// live in a higher layer. The pattern editor installs
// these when it is made; members left empty answer as without an editor.
struct SeamLinePairGroupEditorHooks {
    // Clears the editor's current sewing group and its companion pointer
    // when either designates the group (it is about to be replaced).
    std::function<void(PatternEditor* editor, SeamLinePairGroup* group)> forgetSewingGroup;
    // Removes the selected groups (with withLinked also those with a selected
    // linked element) from the editor's list, clears the selection and
    // records the removal into parent. Empty: "Unlink M:N Sewing" is refused.
    std::function<void(PatternEditor* editor, UnReMultipleOperations* parent, bool withLinked)>
        deleteSeamLinePairGroups;
    // Adds the groups and their twins under a record added to parent; false
    // (after undoing its own record) when it refuses them.
    std::function<bool(PatternEditor* editor, const std::vector<SeamLinePairGroup*>& groups, bool showMessage,
                       UnReMultipleOperations* parent)>
        addSeamLines;
    // The editor as the undo records see it; null without one.
    std::function<Editor2D*(PatternEditor* editor)> getEditor2D;
    // Redraws the 3D view after a command was taken back.
    std::function<void(PatternEditor* editor)> refresh3DView;
};

// Installs the hooks; members left empty answer as without an editor.
void SetSeamLinePairGroupEditorHooks(SeamLinePairGroupEditorHooks hooks);
const SeamLinePairGroupEditorHooks& GetSeamLinePairGroupEditorHooks();
void ResetSeamLinePairGroupEditorHooks();

} // namespace Quilvane

// The 2D window's merge of two patterns: by the current sewing while the
// sewing is edited, else along the current pick.

#include "QtView2D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

void QtView2D::OnMergePatterns()
{
    RunShapeCommand(
        [](PatternEditor& editor) {
            if (editor.GetEditMode() == 11)
                editor.MergePatternsBySeamLine(editor.GetPickedSeamGroup(), editor.GetPickedSeamLine());
            else
                editor.MergeAlongPick();
        },
        true);
}

} // namespace Quilvane

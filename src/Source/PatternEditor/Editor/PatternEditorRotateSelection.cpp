// Rotating the selection about a centre.

#include <memory>

#include <QCoreApplication>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

constexpr int kRotation = 1;

} // namespace

// An interactive call only stores values and leaves the shapes alone. The final call writes the
// angle and centre into every snapshot and transforms them all in one undo step.
void PatternEditor::RotateSelection(float angleDegrees, const vec2& centre, bool interactive)
{
    if (interactive) {
        // A preview only: what the next preview turns back.
        previewRotationCentre = centre;
        // Stored with its sign turned: a preview of 30 degrees leaves -30 here.
        previewRotationAngle = -angleDegrees;
        return;
    }
    for (ShapePointLine& entry : rotationSnapshots) {
        // The angle travels in the first component; the other two stay zero.
        entry.transformValue = vec3(angleDegrees, 0.0f, 0.0f);
        entry.pivot = centre;
        if (entry.shape)
            entry.shape->SelectUnlessLinkedSelected();
    }
    auto group = std::make_unique<UnReMultipleOperations>(this, QCoreApplication::translate("UnReFunction", "Rotate"));
    TransformShapesWithUndo(kRotation, rotationSnapshots, false, group.get());
    // An empty group is dropped, so no blank undo step appears, yet the edit mode is still
    // switched back below.
    if (group->Count() > 0)
        AddUndo(std::move(group));
    SetEditMode(GetReturnModeAfterAxis(), true, false);
}

} // namespace Quilvane

// The fixed turns, the mirror and scale, the drawing order and the framing
// of the selection that the 2D window's commands ask for.
#include <algorithm>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReChangeOrder.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

constexpr int kRotationKind = 1;

// The deepest selected element may be something other than a shape. The cast then gives null, as
// it does for an empty selection, and the commands below stop before changing anything.
bool HasSelectedShape(PatternEditor& editor)
{
    return dynamic_cast<Shape2D*>(Transformer::FindDeepestSelected(&editor)) != nullptr;
}

// The selected patterns, whose outlines the transform must leave valid.
PatternList SelectedPatternsOf(PatternEditor& editor)
{
    PatternList out(false);
    for (Shape2D* shape : editor.GetPatterns())
        if (shape != nullptr && shape->IsSelected())
            out.push_back(shape);
    return out;
}

// Applies the entries as one transform, added to group; a transform that
// leaves an outline invalid is taken back at once and nothing is added.
bool TransformChecked(PatternEditor& editor, int kind, std::vector<ShapePointLine>& entries,
                      UnReMultipleOperations& group)
{
    // The patterns are gathered before the transform, so the validity check afterwards covers the
    // ones that were selected when it began.
    const PatternList patterns = SelectedPatternsOf(editor);
    auto step = std::make_unique<UnReMultipleOperations>(&editor, group.GetText());
    editor.TransformShapesWithUndo(kind, entries, false, step.get());
    // An empty step means the transform recorded nothing, so there is neither an outline to check
    // nor anything to undo.
    if (step->Count() == 0)
        return false;
    if (!patterns.ValidateAllOutlines(true)) {
        // The transform has already been applied by now, so its own record is used to reverse it.
        // The step is then dropped with the local pointer and never reaches the group.
        step->Undo(&editor);
        return false;
    }
    group.Add(std::move(step));
    return true;
}

template <typename List>
void SortByOrderIndex(List& list)
{
    // A null entry counts as index 0, and the stable sort leaves elements with equal indices in
    // their present order.
    std::stable_sort(list.begin(), list.end(), [](const Transformer* a, const Transformer* b) {
        return (a != nullptr ? a->GetOrderIndex() : 0) < (b != nullptr ? b->GetOrderIndex() : 0);
    });
}

} // namespace

// Lets TransformSelectedPatterns build the entries, then gives all of them the same angle and
// pivot, so the selection turns as one body. A quarter turn is passed as (90, 0, 0). The undo step
// is added only if TransformChecked accepts the result.
void PatternEditor::RotateSelectionBy(float angleDegrees)
{
    if (!HasSelectedShape(*this))
        return;
    RebuildTransformSelection();
    std::vector<ShapePointLine> entries;
    TransformSelectedPatterns(kRotationKind, entries, vec2(0.0f, 0.0f), GetEditMode(), nullptr);
    const vec2 pivot = GetSelectionBoxPivot();
    for (ShapePointLine& entry : entries) {
        entry.transformValue = vec3(angleDegrees, 0.0f, 0.0f);
        entry.pivot = pivot;
    }
    auto group = std::make_unique<UnReMultipleOperations>(this, QCoreApplication::translate("UnReFunction", "Rotate"));
    if (!entries.empty() && TransformChecked(*this, kRotationKind, entries, *group))
        AddUndo(std::move(group));
    ClearSelectionLists();
}

void PatternEditor::ScaleSelection(int kind, const vec2& scale, UnReMultipleOperations* parentGroup)
{
    if (!HasSelectedShape(*this))
        return;
    RebuildTransformSelection();
    std::vector<ShapePointLine> entries;
    TransformSelectedPatterns(static_cast<unsigned int>(kind), entries, vec2(0.0f, 0.0f), GetEditMode(), nullptr);
    // Scaling is measured from the box's reference point, whereas RotateSelectionBy uses its
    // pivot; the two are asked for separately.
    const vec2 pivot = GetSelectionBoxReference();
    for (ShapePointLine& entry : entries) {
        entry.transformValue = vec3(scale.x, scale.y, 0.0f);
        entry.pivot = pivot;
    }
    auto group = std::make_unique<UnReMultipleOperations>(this, QCoreApplication::translate("UnReFunction", "Scale"));
    if (!entries.empty() && TransformChecked(*this, kind, entries, *group)) {
        // With a parent the scale becomes part of the caller's step, and the caller must add that
        // to the undo history. Without one it is a step of its own.
        if (parentGroup != nullptr)
            parentGroup->Add(std::move(group));
        else
            AddUndo(std::move(group));
    }
    ClearSelectionLists();
}

void PatternEditor::FitViewToPatterns()
{
    std::vector<Shape2D*> shapes;
    // Curved patterns are left out of the framing. If nothing remains, FitCameraToShapes centres
    // the view on the origin.
    for (Shape2D* shape : GetPatterns())
        if (shape != nullptr && !shape->IsCurvedPattern())
            shapes.push_back(shape);
    FitCameraToShapes(shapes);
}

void PatternEditor::FitViewToSelection()
{
    std::vector<Shape2D*> shapes;
    CollectSelectedShapes(shapes, false);
    FitCameraToShapes(shapes);
}

// Moves the selection in the drawing order, brings unselected symmetric twins along, and records
// the hierarchy before and after. The first snapshot has to precede ChangeChildOrder and the
// second has to follow the sorting, or undo and redo would restore the wrong order.
void PatternEditor::ChangeLayerOrder(int direction, UnReMultipleOperations* outer)
{
    auto before = std::make_unique<HierarchyDeposit>(this);
    // This is a copy, because the live pattern list is sorted in place further down.
    const PatternList patternsBefore = GetPatterns();
    ChangeChildOrder(direction);

    // Both halves of a symmetric pair keep their places next to each other.
    std::vector<Element*> twins;
    for (Shape2D* shape : GetPatterns()) {
        if (shape == nullptr)
            continue;
        // A twin is listed only while it is unselected, so a pair selected in full is not passed
        // on a second time. Inner shapes follow the same rule below.
        if (shape->IsSelected())
            if (Shape2D* twin = GetSymmetryTwin<Shape2D>(shape, false);
                twin != nullptr && twin->IsPattern() && !twin->IsSelected())
                twins.push_back(twin);
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern == nullptr)
            continue;
        for (Shape2D* inner : pattern->listInnerShape)
            if (inner != nullptr && inner->IsSelected())
                if (auto* twin = GetSymmetryTwin<Shape2D>(inner, false); twin != nullptr && !twin->IsSelected())
                    twins.push_back(twin);
    }
    if (!twins.empty())
        ChangeChildOrderOfListed(direction, twins);

    // The order change works on order indices, so the pattern list and each pattern's inner shapes
    // are sorted to agree with them.
    SortByOrderIndex(GetPatterns());
    for (Shape2D* shape : GetPatterns())
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            SortByOrderIndex(pattern->listInnerShape);

    auto record = std::make_unique<UnReChangeOrder>(this, std::move(before), std::make_unique<HierarchyDeposit>(this),
                                                    patternsBefore);
    if (outer != nullptr)
        outer->Add(std::move(record));
    else
        AddUndo(std::move(record));
}

} // namespace Quilvane

/*
 * Adds internal shapes, and optionally seam groups, to patterns and to the patterns linked with
 * them, all undoable. The single-shape and list entry points narrow down to AddShapes, which calls
 * AddShapesToPattern for each pattern and bundles the records into one step. That routine captures
 * the state before, changes the patterns, then captures the state after, so its order matters. The
 * click entry point first tries the new outline on the pattern and goes on only when the result is
 * valid.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UnReAddInnerShapeAndSeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/PatternEditor/UnRe/UndoPatternAndShape.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PatternEditorInternalShapes";

// The click pick: 6 pixels around the press, on lines and insides.
constexpr float kClickPickPixels = 6.0f;
constexpr unsigned int kClickPickFlags = Shape2D::kPickLines | Shape2D::kPickInside;

// A copy of the shape for another pattern, at the same place in it.
Shape2D* CopyShapeFor(Shape2D& shape, Pattern* target)
{
    // The caller takes over this raw pointer and must hand it to a pattern as an owned shape.
    auto* copy = new Shape2D();
    copy->CopyGeometryFrom(shape);
    copy->SyncOwningCopies();
    copy->SetLocalMatrix(shape.GetLocalMatrix());
    copy->SetName(shape.GetName());
    copy->SetHole(shape.IsHole());
    copy->SetOwnerPattern(target);
    copy->RefreshLines();
    return copy;
}

// With owned, the pattern keeps the shape for good: it frees it, shown or
// taken away by an undo.
void AppendInnerShape(Pattern* pattern, Shape2D* shape, bool owned)
{
    pattern->listInnerShape.push_back(shape);
    // The click trial passes false, so the pattern never owns a shape that may still be refused.
    if (owned) {
        pattern->listInnerShapeOwned.push_back(shape);
        pattern->listInnerShapeOwned.SetOwnsItems(true);
    }
    pattern->AddChild(shape);
}

} // namespace

// Returns the other patterns that must change together with this one: its instances first, then
// its symmetry twin's. If the calls gather {P, A, T, A} for pattern P, the front P is removed and
// the repeat dropped, giving {A, T}.
std::vector<Pattern*> PatternEditor::CollectLinkedPatterns(Pattern* pattern)
{
    std::vector<Pattern*> linked;
    if (!pattern)
        return linked;
    GetInstanceTwins<Pattern>(pattern, linked);
    if (Symmetry* partner = GetSymmetryTwin<Symmetry>(static_cast<Symmetry*>(pattern), true)) {
        auto* twin = dynamic_cast<Pattern*>(partner);
        kqAssert(twin != nullptr, kSource, __LINE__);
        if (twin)
            GetInstanceTwins<Pattern>(twin, linked);
    }
    kqAssert(!linked.empty() && linked.front() == pattern, kSource, __LINE__);
    if (!linked.empty() && linked.front() == pattern)
        linked.erase(linked.begin());
    // A twin that is also an instance is listed once.
    std::vector<Pattern*> unique;
    for (Pattern* member : linked)
        if (member != pattern && std::find(unique.begin(), unique.end(), member) == unique.end())
            unique.push_back(member);
    return unique;
}

// Pattern i receives shape list i, and entries beyond the shorter list are ignored. The seam
// groups go in with index 0 alone so they are added once; that entry must therefore be a Pattern
// for them to be added at all.
void PatternEditor::AddShapes(PatternList patterns, const std::vector<Shape2DList>& shapeLists,
                              const SeamLinePairGroupList& groups, bool select, UnReMultipleOperations* outer)
{
    Library* library = Library::GetInstance();
    auto group = std::make_unique<UnReMultipleOperations>(this, QStringLiteral("Add Shapes"));
    const SeamLinePairGroupList noGroups(false);
    const size_t count = std::min<size_t>(patterns.size(), shapeLists.size());
    for (size_t i = 0; i < count; ++i) {
        auto* pattern = dynamic_cast<Pattern*>(patterns[i]);
        if (!pattern)
            continue;
        AddShapesToPattern(pattern, shapeLists[i], i == 0 ? groups : noGroups, true, group.get());
    }

    // Each AddShapesToPattern call clears the selection before selecting its own shapes, so after
    // two patterns only the second one's would be selected. This pass selects the shapes of all
    // the patterns, and is recorded only if it changes the selection.
    if (select) {
        std::vector<SelectedElement> before;
        library->CollectSelectedElements(before);
        library->ClearSelection();
        for (size_t i = 0; i < count; ++i)
            for (Shape2D* shape : shapeLists[i])
                if (shape)
                    shape->SelectUnlessLinkedSelected();
        std::vector<SelectedElement> after;
        library->CollectSelectedElements(after);
        if (!IsSameSelection(before, after))
            group->Add(std::make_unique<UnReSelection>(this, std::move(before), std::move(after)));
    }

    if (group->Count() == 0)
        return;
    if (outer)
        outer->Add(std::move(group));
    else
        AddUndo(group.release());
}

void PatternEditor::AddShapesToPattern(Pattern* pattern, const Shape2DList& shapes, const SeamLinePairGroupList& groups,
                                       bool select, UnReMultipleOperations* group)
{
    if (!pattern)
        return;
    Library* library = Library::GetInstance();
    UnReAddInnerShapeAndSeamLinePairGroupList::Parts parts;
    // The hierarchy, selection and group list must be captured before the first shape is appended,
    // or undo would return to a half-changed state.
    parts.hierarchyBefore = std::make_unique<HierarchyDeposit>(this);
    library->CollectSelectedElements(parts.selectionBefore);
    library->ClearSelection();
    SeamLinePairGroupList& editorGroups = GetSeamLinePairGroups();
    // Only the list of pointers is copied here, so the ownership setting has to be carried over
    // separately.
    static_cast<SeamLinePairGroupList::Base&>(parts.exchangedGroups) =
        static_cast<const SeamLinePairGroupList::Base&>(editorGroups);
    parts.exchangedGroups.SetOwnsItems(editorGroups.OwnsItems());

    // One snapshot ring covers the pattern and every pattern linked to it.
    parts.patternSnapshots.push_back(std::make_unique<UndoPatternAndShape>(pattern));
    const std::vector<Pattern*> linked = CollectLinkedPatterns(pattern);

    Shape2DList added(false);
    for (Shape2D* shape : shapes) {
        if (!shape)
            continue;
        shape->SetOwnerPattern(pattern);
        AppendInnerShape(pattern, shape, true);
        added.push_back(shape);
        if (select)
            shape->SelectUnlessLinkedSelected();
    }
    // Every linked pattern gets its own linked copy of each shape, left unselected. Two shapes on
    // a pattern with three linked ones put 2 + 6 = 8 entries in the added list.
    for (Pattern* other : linked) {
        for (Shape2D* shape : shapes) {
            if (!shape)
                continue;
            Shape2D* copy = CopyShapeFor(*shape, other);
            shape->LinkWith(copy);
            AppendInnerShape(other, copy, true);
            copy->Deselect();
            added.push_back(copy);
        }
    }
    parts.addedShapes.push_back(added);

    if (!groups.empty()) {
        SeamLinePairGroupList withTwins(false);
        for (SeamLinePairGroup* seamGroup : groups) {
            if (!seamGroup || withTwins.Contains(seamGroup))
                continue;
            withTwins.push_back(seamGroup);
            auto* twin = dynamic_cast<SeamLinePairGroup*>(seamGroup->GetPartner());
            // A partner that the caller also listed is left for its own turn in the loop, which
            // keeps the caller's order and avoids adding it twice.
            if (twin && !withTwins.Contains(twin) && std::find(groups.begin(), groups.end(), twin) == groups.end())
                withTwins.push_back(twin);
        }
        AddSymmetricTwinGroups(withTwins);
        for (SeamLinePairGroup* seamGroup : withTwins)
            editorGroups.AddGroup(seamGroup, parts.addedGroups, false);
    }

    parts.hierarchyAfter = std::make_unique<HierarchyDeposit>(this);
    library->CollectSelectedElements(parts.selectionAfter);
    auto record = std::make_unique<UnReAddInnerShapeAndSeamLinePairGroupList>(this, std::move(parts));
    if (group)
        group->Add(std::move(record));
    else
        AddUndo(record.release());
    RefreshSelectionBox();
}

void PatternEditor::AddShapesWithoutSewing(PatternList patterns, const std::vector<Shape2DList>& shapeLists,
                                           bool select, UnReMultipleOperations* outer)
{
    AddShapes(std::move(patterns), shapeLists, SeamLinePairGroupList(false), select, outer);
}

void PatternEditor::AddInternalShapes(Pattern* pattern, const Shape2DList& shapes, bool select,
                                      UnReMultipleOperations* outer)
{
    PatternList patterns(false);
    patterns.push_back(pattern);
    AddShapes(patterns, std::vector<Shape2DList>{shapes}, SeamLinePairGroupList(false), select, outer);
}

void PatternEditor::AddInternalShape(Pattern* pattern, Shape2D* shape, bool select, UnReMultipleOperations* outer)
{
    Shape2DList shapes(false);
    shapes.push_back(shape);
    AddInternalShapes(pattern, shapes, select, outer);
}

// Returns true only when the shape was added. Clicking on an inner shape works too, because the
// target is the picked shape's owner pattern. The message appears only when nothing was hit.
bool PatternEditor::AddInternalShapeAtClick(const vec2& click, const std::vector<vec2>& points,
                                            const std::vector<int32_t>& kinds, bool hole, UnReMultipleOperations* outer)
{
    if (points.empty())
        return false;
    Camera* camera = GetActive2DCamera();
    const float tolerance = camera ? camera->PixelsToWorld(kClickPickPixels) : kClickPickPixels;
    Shape2D* picked = Pick(click, tolerance, false, kClickPickFlags, camera, false);
    if (!picked) {
        ShowMessageBox(QCoreApplication::translate("PatternEditor", "Please click within a Pattern."));
        return false;
    }
    auto* pattern = dynamic_cast<Pattern*>(picked->GetOwnerPattern());
    if (!pattern)
        return false;

    const std::vector<int> pointKinds(kinds.begin(), kinds.end());
    auto shape = pointKinds.empty() ? std::make_unique<Shape2D>(points, pattern, true, hole, true)
                                    : std::make_unique<Shape2D>(points, pointKinds, pattern, true, hole, true);
    // The check runs on the pattern as it would be, then the trial shape
    // leaves it again: a refused outline changes nothing.
    AppendInnerShape(pattern, shape.get(), false);
    const bool valid = pattern->IsOutlineValid(true, true);
    // The trial shape must leave both the list and the parent before anything else happens. On
    // refusal the unique_ptr frees it, which would leave the pattern with a dangling pointer; on
    // success AddInternalShape appends it again and takes its before-state from a pattern without
    // it.
    std::erase(static_cast<Shape2DList::Base&>(pattern->listInnerShape), shape.get());
    shape->DetachFromParent();
    if (!valid)
        return false;
    AddInternalShape(pattern, shape.release(), true, outer);
    return true;
}

} // namespace Quilvane

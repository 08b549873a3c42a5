// Releasing in the pattern edit modes: the drag becomes one undo step.

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <Qt>

#include "Simulation/Base/VectorMath.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"
#include "Source/PatternEditor/UnRe/UnReBRPivot.h"
#include "Source/PatternEditor/UnRe/UnReBezierCurveBind.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/PatternEditor/UnRe/UnReTranslation.h"

namespace Quilvane {

namespace {

constexpr int kTranslation = 0;
constexpr int kRotation = 1;
constexpr int kPivot = 11;
constexpr int kPointAndLineRotation = 12;
constexpr int kStraightPoint = 0;
constexpr int kHandlePoint = 3;
constexpr int kBezierLine = 3;
constexpr int kSnapshotTargetCursor = 121;
constexpr int kSnapshotCursor = 120;
// A pivot this close to the box centre counts as the centre: a scale about
// it keeps the selection centred.
constexpr float kCentreTolerance = 0.005f;
constexpr float kLeastScale = 0.01f;

// Kinds 2 to 9 each name a side or corner in ComputeDragScale; kind 10 names none there and gets a
// factor of 1 on both axes.
bool IsScaleKind(int kind)
{
    return kind >= 2 && kind <= 10;
}

std::vector<SelectedElement> CurrentSelection()
{
    std::vector<SelectedElement> out;
    Library::GetInstance()->CollectSelectedElements(out);
    return out;
}

void ApplySelection(const std::vector<SelectedElement>& selection)
{
    Library::GetInstance()->ClearSelection();
    for (const SelectedElement& entry : selection)
        entry.ApplyToElement();
}

// Where the pivot sits in the box, per axis 0 to 1 (0 on a flat axis).
vec2 RelativeInBox(const BoundingRectangle& box, const vec2& point)
{
    // In a box from (10, 0) to (30, 40) the point (15, 10) gives (0.25, 0.25). A point outside the
    // box gives values below 0 or above 1.
    const vec2 size = box.GetMax() - box.GetMin();
    return vec2(size.x != 0.0f ? (point.x - box.GetMin().x) / size.x : 0.0f,
                size.y != 0.0f ? (point.y - box.GetMin().y) / size.y : 0.0f);
}

// Undoes RelativeInBox, also for a box that has moved since: (0.25, 0.25) in a box from (50, 0) to
// (70, 40) gives (55, 10).
vec2 AtRelative(const BoundingRectangle& box, const vec2& relative)
{
    const vec2 size = box.GetMax() - box.GetMin();
    return vec2(box.GetMin().x + relative.x * size.x, box.GetMin().y + relative.y * size.y);
}

// The value that undoes a live transform of the kind.
vec3 Inverse(int kind, const vec3& value)
{
    // A scale by 2 is undone by 0.5, a move by (5, 3) by (-5, -3). A factor of 0 has no inverse
    // and is answered with 1, which avoids the division.
    if (IsScaleKind(kind)) {
        const auto invert = [](float f) { return f != 0.0f ? 1.0f / f : 1.0f; };
        return vec3(invert(value.x), invert(value.y), value.z);
    }
    return vec3(-value.x, -value.y, -value.z);
}

// The two lines of the shape that meet at the point: the one ending there
// and the one starting there (either may be null).
std::pair<Line*, Line*> LinesAt(const Shape2D* shape, const Point* point)
{
    std::pair<Line*, Line*> out{nullptr, nullptr};
    for (Line* line : shape->GetLineList()) {
        if (!line)
            continue;
        // The first match wins on either side. A closed line that starts and ends at the point
        // fills both places.
        if (line->GetEndPoint() == point && !out.first)
            out.first = line;
        if (line->GetStartPoint() == point && !out.second)
            out.second = line;
    }
    return out;
}

// Every point a shape holds: outline points and control points.
std::set<const Point*> PointsOf(const Shape2D* shape)
{
    std::set<const Point*> out(shape->GetPointList().begin(), shape->GetPointList().end());
    for (const Line* line : shape->GetLineList()) {
        if (!line)
            continue;
        out.insert(line->GetStartPoint());
        out.insert(line->GetEndPoint());
        out.insert(line->GetControlPoints().begin(), line->GetControlPoints().end());
    }
    return out;
}

// A null point counts as not recorded, so callers may pass a pick that is missing.
bool RecordsPoint(const ShapePointLine& snapshot, const Point* point)
{
    return point &&
           (std::find(snapshot.firstList.begin(), snapshot.firstList.end(), point) != snapshot.firstList.end() ||
            std::find(snapshot.secondList.begin(), snapshot.secondList.end(), point) != snapshot.secondList.end());
}

bool RecordsAnyOf(const std::vector<ShapePointLine>& side, const std::vector<ShapePointLine>& snapshots)
{
    for (const ShapePointLine& entry : side) {
        for (const ShapePointLine& snapshot : snapshots) {
            for (Point* point : entry.firstList)
                if (RecordsPoint(snapshot, point))
                    return true;
            for (Point* point : entry.secondList)
                if (RecordsPoint(snapshot, point))
                    return true;
        }
    }
    return false;
}

// The snapshot without the listed points, captured anew.
void DropPoints(ShapePointLine& snapshot, const std::set<const Point*>& points)
{
    const auto drop = [&points](PointList& list) {
        PointList kept(false);
        for (Point* point : list)
            if (!points.count(point))
                kept.push_back(point);
        list = kept;
    };
    drop(snapshot.firstList);
    drop(snapshot.secondList);
    // Must follow both cuts, so that the captured state belongs to the points that are left.
    snapshot.CaptureState();
}

} // namespace

// A picked shape that was dragged goes to CommitDrag, one released in place to ReleaseClick, and a
// release with nothing picked to the rubber band or the lasso. The records gathered on the way
// share one group, which is added only if it holds something, so a click that changes nothing
// leaves no undo step.
void PatternEditor::ReleaseEdit(int16_t mode, const vec2& point, vec2& delta, bool /*axisFlag*/, int& cursor,
                                bool pressKept, bool shift, bool ctrl)
{
    if (GetTextureSnapshot() && pickedShape)
        cursor = IsSnapshotTarget(pickedShape->GetOwnerPattern()) ? kSnapshotTargetCursor : kSnapshotCursor;

    // Edit Pattern moves what the press kept selected.
    const bool movable = mode == EditModeEditPattern && (CanMoveSelectedPoints() || CanMoveWholeShape());
    // Leaves before any record or Reset, so the state of the press stays as it is.
    if (pressKept && !movable)
        return;

    auto group = std::make_unique<UnReMultipleOperations>(this, QString());
    if (pickedShape && (delta.x != 0.0f || delta.y != 0.0f)) {
        // On a refusal CommitDrag has already taken the live transform back; the group is dropped
        // here without reaching the undo stack.
        if (!CommitDrag(mode, delta, shift, ctrl, *group)) {
            ResetSelectionView();
            Reset();
            return;
        }
    } else if (pickedShape) {
        ReleaseClick(point, cursor, shift, *group);
    } else {
        if (IsRubberBandActive())
            SelectByRubberBand(shift, true);
        else if (lassoActive)
            SelectByLasso(point, shift, true);
        if (symmetricEditOn)
            RecordSymmetricEditChange(*group, true, shift);
    }

    if (group->Count() > 0)
        AddUndo(std::move(group));
    ResetSelectionView();
    if (!lassoActive && !pressWasDoubleClick)
        Reset();
}

// Turns a live drag into a recorded transform. It works out the final value for the handle's kind,
// checks the outlines, takes the live transform back with Inverse, gathers snapshots of the shapes
// and applies the value again through TransformShapesWithUndo. The snapshots must come after the
// inverse, or they would hold the dragged shapes as the starting state. False is returned only for
// outlines that fail the check.
bool PatternEditor::CommitDrag(int16_t mode, vec2& delta, bool shift, bool ctrl, UnReMultipleOperations& group)
{
    const int kind = GetHandleTransformKind();
    BoundingRectangle& box = GetSelectionBox();
    // Rotations turn about the press's reference point, scales fix it.
    const vec2 pivot = GetSelectionBoxReference();
    vec3 value(0.0f, 0.0f, 0.0f);
    bool recentre = false;
    if (kind == kTranslation) {
        // The parameter is a reference: the adjusted move replaces the raw one for the caller and
        // for the snapshots and the mirroring below.
        delta = ComputeDragMoveDelta(mode, shift, ctrl);
        value = vec3(delta.x, delta.y, 0.0f);
    } else if (kind == kRotation || kind == kPointAndLineRotation) {
        value = vec3(ComputeDragRotation(IsShiftHeld()), 0.0f, 0.0f);
    } else if (kind == kPivot) {
        SetPivotAtCentre(false);
    } else if (IsScaleKind(kind)) {
        const vec2 factors = ComputeDragScale(kind, GetGhostCurrentPoint() - dragOrigin);
        value = vec3(factors.x, factors.y, 0.0f);
        // Decided now, from the box and pivot as the drag left them, since the steps below
        // transform the shapes again.
        recentre = Vec2Distance(GetSelectionBoxPivot(), box.GetCenter()) < kCentreTolerance;
    }

    // The garment is checked as the drag left it; the record then makes the
    // transform again from where the drag began.
    const bool valid = GetPatterns().ValidateAllOutlines(true);
    std::vector<Shape2D*> dragged(transformSelection.begin(), transformSelection.end());
    ApplyTransformToShapes(kind, 0, dragged, Inverse(kind, value), pivot, true);
    if (!valid)
        return false;

    if (kind == kTranslation && IsHandleSnappedToAnchor()) {
        // Binding the handle to its anchor is a step of its own.
        if (Point* handle = pickedShape->GetPickedPoint(); handle && handle->GetKind() == kHandlePoint) {
            // This step goes on the undo stack before ReleaseEdit adds the drag's group, so the
            // first undo takes back the move and the next one the binding.
            auto bind = std::make_unique<UnReMultipleOperations>(this, QString());
            bind->Add(std::make_unique<UnReBezierCurveBind>(this, handle));
            Point::SetHandleBindedLinked(handle, true);
            AddUndo(std::move(bind));
        }
        SetHandleSnappedToAnchor(false);
    }

    std::vector<ShapePointLine> entries;
    // Kind 12 gathers its snapshots as a plain rotation, yet TransformShapesWithUndo below still
    // gets 12.
    TransformSelectedPatterns(static_cast<unsigned int>(kind == kPointAndLineRotation ? kRotation : kind), entries,
                              delta, mode, nullptr);
    for (ShapePointLine& entry : entries) {
        entry.transformValue = value;
        entry.pivot = pivot;
    }
    if (kind == kTranslation)
        MirrorSymmetricEditDrag(delta, kind, entries);
    // Having nothing to transform is no failure: the answer is true and the group stays empty, so
    // no step is added.
    if (entries.empty()) {
        Reset();
        return true;
    }

    // Kept as a fraction of the box, because the box is refitted after a move. In a box from (0,
    // 0) to (20, 10) the pivot (5, 5) becomes (0.25, 0.5); once the box has moved by (100, 0),
    // AtRelative puts it at (105, 5).
    const vec2 relativePivot = RelativeInBox(box, GetSelectionBoxPivot());
    // Dragging the pivot transforms no shape, so it returns before TransformShapesWithUndo, with a
    // record only when a custom pivot is on.
    if (kind == kPivot) {
        if (customPivotOn)
            group.Add(std::make_unique<UnReBRPivot>(this, savedPivot));
        pivotGrabbed = false;
        return true;
    }
    TransformShapesWithUndo(kind, entries, true, &group);
    if (kind == kTranslation) {
        RefitSelectionBox(entries, false);
        const vec2 placed = AtRelative(box, relativePivot);
        SetSelectionBoxPivot(placed);
        SetSelectionBoxReference(placed);
    } else if (recentre) {
        RefitSelectionBox(entries, true);
    }
    return true;
}

// Each factor compares the span from the anchor to the dragged side before and after the move.
// With the anchor at 0, the right side at 100 and a move of 25, it is 125 / 100 = 1.25. With the
// anchor at 100, the left side at 0 and a move of -50, it is -150 / -100 = 1.5, so one formula
// serves both directions.
vec2 PatternEditor::ComputeDragScale(int kind, const vec2& move) const
{
    const BoundingRectangle& box = GetSelectionBox();
    const vec2& anchor = box.GetPointB();
    // Which sides of the box the handle of the kind lies on.
    const bool left = kind == 2 || kind == 4 || kind == 6;
    const bool right = kind == 3 || kind == 5 || kind == 7;
    const bool bottom = kind == 2 || kind == 3 || kind == 8;
    const bool top = kind == 4 || kind == 5 || kind == 9;
    const auto factor = [](bool scales, float handle, float by, float fixed) {
        const float span = handle - fixed;
        // An axis the handle does not scale, or one where the box is practically flat, keeps a
        // factor of 1; dividing by such a small span would blow the factor up.
        if (!scales || std::fabs(span) < 1e-5f)
            return 1.0f;
        // Dragging past the anchor would turn the factor negative and flip the shape: a span of
        // 100 moved by -150 gives -0.5, which is raised to 0.01.
        return std::max((span + by) / span, kLeastScale);
    };
    return vec2(factor(left || right, left ? box.GetMin().x : box.GetMax().x, move.x, anchor.x),
                factor(bottom || top, bottom ? box.GetMin().y : box.GetMax().y, move.y, anchor.y));
}

// Handles a release that did not move. A grabbed pivot is simply let go; otherwise the selection
// may narrow to the pick, and a record is added only if it differs from before. With Shift or
// after a double click the narrowing is skipped.
void PatternEditor::ReleaseClick(const vec2& point, int& cursor, bool shift, UnReMultipleOperations& group)
{
    if (GetSelectionBox().GetActiveHandle() == BoundingRectangle::kPivotHandle) {
        pivotGrabbed = false;
        Reset();
        Refresh3DView();
        return;
    }
    // The hover pick renews the shapes' picks: the press's pick is kept.
    Shape2D* shape = pickedShape;
    Point* pickedPoint = shape->GetPickedPoint();
    Line* pickedLine = shape->GetPickedLine();
    UpdateHover(point, cursor, shift);

    std::vector<SelectedElement> before = CurrentSelection();
    if (!shift && !pressWasDoubleClick) {
        // A click that did not drag narrows the selection to what it picked:
        // the point, the line, or else the shape whose inside it was.
        Library::GetInstance()->ClearSelection();
        const bool alt = IsModifierHeld(Qt::AltModifier);
        // The handle changes join the same group as the selection change, so one undo takes back
        // both.
        if (alt && pickedPoint && pickedPoint->GetKind() == kStraightPoint)
            RetractHandlesAt(shape, pickedPoint, group);
        if (pickedPoint)
            pickedPoint->SelectUnlessLinkedSelected();
        else if (pickedLine)
            pickedLine->SelectUnlessLinkedSelected();
        else
            shape->Select();
    }
    std::vector<SelectedElement> after = CurrentSelection();
    if (!IsSameSelection(before, after)) {
        group.Add(std::make_unique<UnReSelection>(this, std::move(before), std::move(after)));
    } else {
        if (!after.empty() && GetMainFrame())
            GetMainFrame()->SyncObjectBrowser(after.front().GetElement());
    }
    RefreshShapesAndClearHighlights();
    Refresh3DView();
}

// Pulls the Bézier handles beside the point onto it, on the line that ends there and on the one
// that starts there. Lines of other types and lines without control points are passed over.
void PatternEditor::RetractHandlesAt(Shape2D* shape, Point* point, UnReMultipleOperations& group)
{
    const auto [ending, starting] = LinesAt(shape, point);
    auto* pattern = dynamic_cast<Pattern*>(shape->GetOwnerPattern());
    for (Line* line : {ending, starting}) {
        if (!line || line->GetType() != kBezierLine || line->GetControlPoints().empty())
            continue;
        const PointList& controls = line->GetControlPoints();
        // The handle nearest the point is the last control point of the ending line but the first
        // of the starting one. With a single control point near and far are the same, and the test
        // below then does not turn the line straight.
        Point* near = line == ending ? controls.back() : controls.front();
        Point* far = line == ending ? controls.front() : controls.back();
        MovePointsWithUndo(pattern, {near}, {point->GetPosition2D()}, &group, false);
        if (far != near && far->GetKind() == kHandlePoint && far->IsHandleBinded()) {
            // Both handles now lie on their points: the curve is straight,
            // and becomes a straight line.
            ConvertBezierLinesToCurves({line}, {shape}, &group);
            continue;
        }
        group.Add(std::make_unique<UnReBezierCurveBind>(this, near));
        Point::SetHandleBindedLinked(near, true);
    }
}

// Moves each point to the target at the same index, rebuilds the shapes that hold it and answers
// whether the pattern's outline is valid. The move stands even when the answer is false. Lists of
// different length are refused before anything changes, and a null pattern skips the check.
// Records are made only with a group and without silent.
bool PatternEditor::MovePointsWithUndo(Pattern* pattern, const std::vector<Point*>& points,
                                       const std::vector<vec2>& targets, UnReMultipleOperations* group, bool silent)
{
    if (points.size() != targets.size())
        return false;
    const bool record = !silent && group;
    std::vector<SelectedElement> before;
    if (record) {
        before = CurrentSelection();
        Library::GetInstance()->ClearSelection();
    }
    for (Point* point : points) {
        if (point)
            point->SelectUnlessLinkedSelected();
    }
    std::vector<ShapePointLine> snapshots;
    if (record) {
        group->Add(std::make_unique<UnReSelection>(this, before, CurrentSelection()));
        // The points are selected by now, so this zero move captures their state before the loop
        // below changes it.
        TransformSelectedPatterns(kTranslation, snapshots, vec2(0.0f, 0.0f), GetEditMode(), nullptr);
    }

    // A set, so a shape holding several of the points is rebuilt once, after all of them are in
    // place.
    std::set<Shape2D*> moved;
    for (size_t i = 0; i < points.size(); ++i) {
        Point* point = points[i];
        if (!point)
            continue;
        Point::MoveLinked(point, targets[i], true);
        for (Shape2D* shape : GetPatterns()) {
            if (!shape)
                continue;
            std::vector<Shape2D*> family{shape};
            shape->CollectInnerShapes(family);
            for (Shape2D* member : family)
                if (member && PointsOf(member).count(point))
                    moved.insert(member);
        }
    }
    for (Shape2D* shape : moved)
        shape->RebuildGeometryWithTwins(true, true);

    // The partner's check rides along with the pattern's.
    const bool valid = !pattern || pattern->IsOutlineValid(false, true);
    if (record) {
        // Read before the user's selection is put back, since the last record leads from the one
        // to the other. The translation thus sits between two selection records, and is undone and
        // redone with the points selected.
        std::vector<SelectedElement> pointsSelected = CurrentSelection();
        ApplySelection(before);
        group->Add(std::make_unique<UnReTranslation>(this, snapshots));
        group->Add(std::make_unique<UnReSelection>(this, std::move(pointsSelected), std::move(before)));
    }
    return valid;
}

// Makes the other side of a symmetric pair follow a move in mirror image, by adding its snapshots
// to those of the drag. Other transforms, drags by a box handle and pairs with an empty side leave
// the snapshots untouched.
void PatternEditor::MirrorSymmetricEditDrag(const vec2& delta, int kind, std::vector<ShapePointLine>& snapshots)
{
    std::vector<ShapePointLine>* sides[2] = {&symmetricEditSnapshots[0], &symmetricEditSnapshots[1]};
    if (!symmetricEditOn || kind != kTranslation || GetSelectionBox().GetActiveHandle() >= 0 || sides[0]->empty() ||
        sides[1]->empty() || snapshots.empty())
        return;

    // Snapshots of shapes gone since the pairing are never touched.
    std::set<const Shape2D*> live;
    for (Shape2D* shape : GetPatterns()) {
        if (!shape)
            continue;
        std::vector<Shape2D*> inner;
        shape->CollectInnerShapes(inner);
        live.insert(shape);
        live.insert(inner.begin(), inner.end());
    }
    for (const std::vector<ShapePointLine>* side : sides) {
        for (const ShapePointLine& entry : *side) {
            // One shape that is gone calls off the whole mirroring. Only the address is compared
            // here, before anything is read through the pointer.
            if (!live.count(entry.shape))
                return;
        }
    }

    // The side that moved holds the picked point (or a point of the picked
    // line); else the one the move took along; else the latest selection.
    int moving = -1;
    if (pickedShape) {
        const Point* pick = pickedShape->GetPickedPoint();
        if (!pick && pickedShape->GetPickedLine())
            pick = pickedShape->GetPickedLine()->GetStartPoint();
        // Stops at the first side that records the pick, so side 0 wins if both do.
        for (int s = 0; s < 2 && pick && moving < 0; ++s) {
            for (const ShapePointLine& entry : *sides[s])
                if (RecordsPoint(entry, pick))
                    moving = s;
        }
    }
    if (moving < 0) {
        const bool took[2] = {RecordsAnyOf(*sides[0], snapshots), RecordsAnyOf(*sides[1], snapshots)};
        if (!took[0] && !took[1])
            return;
        // Side 0 is taken only if the move touched it alone; if both were touched, side 1 counts
        // as the moving one.
        moving = took[0] && !took[1] ? 0 : 1;
    }
    const std::vector<ShapePointLine>& other = *sides[1 - moving];

    // Mirrored across the vertical axis of the moving side's frame.
    Shape2D* frameShape = sides[moving]->front().shape;
    // The flip is made in the frame shape's own axes and turned back to the world's. For an
    // unrotated frame a move of (5, 3) becomes (-5, 3); for one turned by 90 degrees the flip
    // falls on the world's y axis and gives (5, -3).
    const vec2 local = ShapeDetail::MapDirection(frameShape->GetInverseWorldMatrix(), delta);
    const vec2 mirrored = ShapeDetail::MapDirection(frameShape->GetWorldMatrix(), vec2(-local.x, local.y));

    // The other side's points follow the mirrored move only.
    std::set<const Point*> otherPoints;
    for (const ShapePointLine& entry : other) {
        otherPoints.insert(entry.firstList.begin(), entry.firstList.end());
        otherPoints.insert(entry.secondList.begin(), entry.secondList.end());
    }
    for (ShapePointLine& snapshot : snapshots) {
        // Without the cut, a point the drag took along would be in two snapshots, one with the
        // plain move and one with the mirrored move. A snapshot of an entirely selected shape is
        // left whole.
        if (!snapshot.entirelySelected && std::any_of(otherPoints.begin(), otherPoints.end(),
                                                      [&](const Point* p) { return RecordsPoint(snapshot, p); }))
            DropPoints(snapshot, otherPoints);
    }
    for (const ShapePointLine& entry : other) {
        const std::set<const Point*> held = PointsOf(entry.shape);
        const auto gone = [&held](const Point* p) { return !held.count(p); };
        // An entry naming a point its shape no longer holds is skipped as a whole; the remaining
        // entries still follow.
        if (std::any_of(entry.firstList.begin(), entry.firstList.end(), gone) ||
            std::any_of(entry.secondList.begin(), entry.secondList.end(), gone))
            continue;
        // Works on a copy, so the stored pairing stays as it is for later drags. The state is
        // captured anew, because the shape may have changed since the pairing was made.
        ShapePointLine copy = entry;
        copy.entirelySelected = false;
        copy.offset = mirrored;
        copy.CaptureState();
        snapshots.push_back(std::move(copy));
    }
}

} // namespace Quilvane

// The press in the shape drawing modes and in the point-adding mode.

#include <algorithm>
#include <cfloat>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReMergeLine.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UndoLinePoint.h"
#include "Source/PatternEditor/UnRe/UndoShapePointLine.h"

namespace Quilvane {

namespace {

// Turns a press in the drawing modes into ghost points, a finished pattern or split outline lines.
// PressDrawShape stores the press in pressPoint and hands it on by mode; the polygon path gathers
// ghost points until a press near the first one closes the outline, while the corner shapes lay
// copies for a later drag. Point adding and dart insertion split lines in a shape and its linked
// copies: they note the selection, take a snapshot, divide the mesh run, insert point and line,
// move seam ends, then rebuild geometry before seam pairs. The undo entries go into one
// UnReMultipleOperations, handed to AddUndo once filled.
constexpr float kPickPixels = 6.0f;
constexpr float kSnapPixels = 10.0f;
// Tolerances never shrink below this at high zoom.
constexpr float kMinTolerance = 0.55f;
// The pattern under a press: its lines or its inside.
constexpr unsigned int kOnOrInside = Shape2D::kPickLines | Shape2D::kPickInside;
constexpr unsigned int kPointOrLine = Shape2D::kPickPoints | Shape2D::kPickLines;
// Ghost point kinds: a corner, a point of a free curve, a curve handle.
constexpr int32_t kCorner = 0;
constexpr int32_t kFreeCurvePoint = 2;
constexpr int32_t kCurveHandle = 3;

namespace Cursor {
constexpr int kPolygon = 14;
constexpr int kInnerPolygon = 15;
constexpr int kRectangle = 16;
constexpr int kInnerRectangle = 17;
constexpr int kAddPoint = 18;
constexpr int kCircle = 27;
constexpr int kInnerCircle = 28;
} // namespace Cursor

// FLT_MAX in both coordinates stands for no snap, so callers must start from that value; one
// differing coordinate is enough to count as found.
bool IsSnapFound(const vec2& point)
{
    return point.x != FLT_MAX || point.y != FLT_MAX;
}

// A free function has no tr() of its own, so the translation context is named here; the texts are
// looked up under PatternEditor.
QString Tr(const char* text)
{
    return QCoreApplication::translate("PatternEditor", text);
}

// The ends of the groups' seam lines on the split line move to the half
// they lie on, with the ratio on that half; each move is recorded with the
// line and ratio it had.
void LaySeamEndsOnSplitLine(SeamLinePairGroupList& groups, const Shape2D& shape, Line* first, Line* second, float t,
                            std::vector<UnReMergeLine::Reattachment>& moved)
{
    for (SeamLinePairGroup* group : groups) {
        for (int side = 0; group && side < 2; ++side) {
            for (ThickParametricLine* seam : group->GetSideLines(side)) {
                // A group can join seam lines of several shapes; those on another shape cannot end
                // on this split line.
                if (!seam || seam->GetShape() != &shape)
                    continue;
                for (const bool atStart : {true, false}) {
                    // The second half is new, so ends that need moving still name the first half.
                    // Start and end are tested separately, and a seam line lying wholly on the
                    // split line is recorded twice.
                    if ((atStart ? seam->GetStartLine() : seam->GetEndLine()) != first)
                        continue;
                    const float ratio = atStart ? seam->GetStartRatio() : seam->GetEndRatio();
                    // Recorded before the setters below run, while the line and ratio are still
                    // the old ones that undo needs.
                    moved.push_back({nullptr, seam, group, first, ratio, atStart});
                    Line* line = ratio <= t ? first : second;
                    // Rescales the ratio to the half's own 0 to 1. With t = 0.4, ratio 0.2 becomes
                    // 0.5 on the first half and 0.7 becomes 0.3 / 0.6 = 0.5 on the second; a ratio
                    // equal to t becomes 1 on the first. The callers keep t strictly between 0 and
                    // 1, so neither divisor is zero.
                    const float onHalf = ratio <= t ? ratio / t : (ratio - t) / (1.0f - t);
                    if (atStart) {
                        seam->SetStartLine(line);
                        seam->SetStartRatio(onHalf);
                    } else {
                        seam->SetEndLine(line);
                        seam->SetEndRatio(onHalf);
                    }
                }
            }
        }
    }
}

} // namespace

// Ends the sewing state and the drawing alike. ClosePolygonPattern builds its pattern from the
// ghost points before it calls this; keep that order.
void PatternEditor::ResetPressTool()
{
    ResetSewingTool();
    SetDrawingInProgress(false);
}

void PatternEditor::FindDrawingSnapPoint(vec2& point) const
{
    // The tolerance is the first distance to beat, so a corner outside it never wins and the
    // caller's point stays untouched. Of two corners equally far away, the later one is taken.
    float best = PixelsToMillimetresAtLeast(kSnapPixels);
    for (const Shape2D* pattern : const_cast<PatternEditor*>(this)->GetPatterns()) {
        if (!pattern)
            continue;
        const mat3 toWorld = pattern->GetWorldMatrix();
        for (const Point* corner : pattern->GetPointList()) {
            // Corners are stored in the pattern's own coordinates and are compared with the press
            // in world space. The distance runs from pressPoint, not from the argument, which
            // serves as output alone.
            const vec2 world = LineDetail::Map2D(toWorld, corner->GetPosition2D());
            const float distance = Vec2Distance(world, pressPoint);
            if (distance <= best) {
                best = distance;
                point = world;
            }
        }
    }
}

void PatternEditor::PressDrawShape(int16_t mode, const vec2& position, int& cursor)
{
    // The base press stores the snapped position so; the polygon helpers
    // read it from there.
    pressPoint = position;
    switch (mode) {
    case EditModePolygon: PressPolygonPattern(position, cursor); break;
    case EditModeInternalPolygon: {
        cursor = Cursor::kInnerPolygon;
        vec2 snap(FLT_MAX, FLT_MAX);
        FindDrawingSnapPoint(snap);
        AddPolygonPoint(position);
        std::vector<vec2>& ghost = GetGhostPoints();
        const std::vector<int32_t>& kinds = GetGhostPointTypes();
        // The snap replaces the last ghost point after AddPolygonPoint has run, and just when that
        // point is a corner: a curve handle or free curve point keeps its place. The emptiness
        // tests protect both calls of back().
        if (IsSnapFound(snap) && !ghost.empty() && !kinds.empty() && kinds.back() == kCorner)
            ghost.back() = snap;
        break;
    }
    case EditModeRectangle:
    case EditModeDart:
    case EditModeInternalRectangle:
    case EditModeTextureRectangle:
    case EditModeEllipse:
    case EditModeInternalEllipse: PressCornerShape(mode, position, cursor); break;
    default: break;
    }
}

void PatternEditor::PressPolygonPattern(const vec2& position, int& cursor)
{
    cursor = Cursor::kPolygon;
    const float tolerance = PixelsToMillimetresAtLeast(kPickPixels);
    const std::vector<vec2>& ghost = GetGhostPoints();
    const std::vector<int32_t>& kinds = GetGhostPointTypes();
    if (ghost.empty()) {
        // After a curve handle the last ghost point is not a corner, so the distance to it says
        // nothing about a repeated click and the test is skipped.
        SetDrawingInProgress(true);
    } else if ((kinds.empty() || kinds.back() != kCurveHandle) && Vec2Distance(ghost.back(), position) < tolerance) {
        // A second click on the last corner adds nothing.
        return;
    }
    vec2 snap(FLT_MAX, FLT_MAX);
    FindDrawingSnapPoint(snap);
    // Closing is judged by the raw press, not the snapped one, and needs three ghost points
    // already laid. The closing press adds no point of its own.
    if (ghost.size() >= 3 && Vec2Distance(ghost.front(), position) <= tolerance) {
        ClosePolygonPattern();
        return;
    }
    // Must come before AddGhostPoint: ghost refers to the live list, which is no longer empty
    // after the first point is added.
    if (ghost.empty())
        penCornerMarks.push_back(0);
    // An empty list counts as after a handle, so the first point is a corner even in curve
    // drawing. The point that follows a handle is a corner too; other points become free curve
    // points while a curve is drawn.
    const bool afterHandle = kinds.empty() || kinds.back() == kCurveHandle;
    AddGhostPointType(!afterHandle && IsCurveDrawing() ? kFreeCurvePoint : kCorner);
    AddGhostPoint(IsSnapFound(snap) ? snap : position);
}

void PatternEditor::ClosePolygonPattern()
{
    const std::vector<int32_t>& types = GetGhostPointTypes();
    const std::vector<int> kinds(types.begin(), types.end());
    const std::vector<unsigned int> curveStarts(penCurveStarts.begin(), penCurveStarts.end());
    const std::vector<unsigned int> corners(penCornerMarks.begin(), penCornerMarks.end());
    auto pattern = std::make_unique<Pattern>(GetGhostPoints(), kinds, curveStarts, corners);
    // A crossed outline is dropped without a word: the drawing simply ends.
    if (pattern->IsOutlineValid(true, true))
        AddPattern(pattern.release(), true, nullptr);
    ResetPressTool();
}

void PatternEditor::PressCornerShape(int16_t mode, const vec2& position, int& cursor)
{
    const bool onPattern = mode == EditModeDart || mode == EditModeInternalRectangle || mode == EditModeInternalEllipse;
    // Darts and inner shapes need a pattern under the press. A miss ends the tool before any ghost
    // point is laid and leaves the cursor as it was; the plain rectangle, the ellipse and the
    // texture rectangle skip this test.
    if (onPattern &&
        !Pick(position, PixelsToMillimetres(kPickPixels), false, kOnOrInside, GetActive2DCamera(), false)) {
        ShowMessageBox(Tr("Please click within a Pattern."));
        ResetPressTool();
        return;
    }
    // Four corners unless the mode says otherwise; the texture rectangle falls to the default case
    // and keeps both this count and the caller's cursor.
    int copies = 4;
    switch (mode) {
    case EditModeRectangle: cursor = Cursor::kRectangle; break;
    case EditModeInternalRectangle: cursor = Cursor::kInnerRectangle; break;
    case EditModeEllipse:
        cursor = Cursor::kCircle;
        copies = 1;
        break;
    case EditModeInternalEllipse:
        cursor = Cursor::kInnerCircle;
        copies = 1;
        break;
    case EditModeDart: copies = 2; break;
    default: break;
    }
    // The move handler drags the copies apart: the rectangle's corners, the
    // circle's centre, the dart's two ends.
    ClearGhostPoints();
    for (int i = 0; i < copies; ++i)
        AddGhostPoint(position);
}

void PatternEditor::PressAddPoint(const vec2& position, int& cursor)
{
    cursor = Cursor::kAddPoint;
    pickedShape =
        Pick(position, PixelsToMillimetresAtLeast(kPickPixels), false, kPointOrLine, GetActive2DCamera(), false);
    // The split is tried first, as part of the condition. The message needs a picked line on a
    // shape other than a block, so a press that hits no line ends quietly.
    if (!AddPointOnPickedSegment() && pickedShape && pickedShape->GetPickedLine() &&
        !dynamic_cast<PatternBlock*>(pickedShape))
        ShowMessageBox(Tr("The segment is too short. Please place the points further away from each other."));
    ResetPressTool();
}

bool PatternEditor::AddPointOnPickedSegment()
{
    Shape2D* shape = pickedShape;
    Line* picked = shape ? shape->GetPickedLine() : nullptr;
    // A curve keeps its handles until their split can be recorded: only
    // straight lines take a point here.
    if (!picked || picked->GetType() != 0 || !picked->GetStartPoint() || !picked->GetEndPoint())
        return false;
    const float t = shape->GetPickedLineParam();
    const vec2 at = picked->EvaluateAt(t);
    // Both halves must keep at least kMinTolerance. On a straight line of length 2, t = 0.2 lies
    // 0.4 from the start and is refused, while 0.5 passes; a line of length 1 can take no point at
    // all. The strict bounds on t also keep the divisions in LaySeamEndsOnSplitLine away from
    // zero.
    if (t <= 0.0f || t >= 1.0f || Vec2Distance(at, picked->GetStartPoint()->GetPosition2D()) < kMinTolerance ||
        Vec2Distance(at, picked->GetEndPoint()->GetPosition2D()) < kMinTolerance)
        return false;

    auto group = std::make_unique<UnReMultipleOperations>(this, QString());
    SplitLineAt(shape, picked, t, *group);
    AddUndo(std::move(group));
    return true;
}

namespace {

// The 2D mesh positions of the pattern that owns the shape; none before it
// is meshed.
std::vector<vec2> MeshPositions2D(Shape2D* shape)
{
    std::vector<vec2> positions;
    const IPatternPiece* piece = FindOwnerPattern(shape);
    if (piece == nullptr)
        return positions;
    const int count = piece->GetMesh2DVertexCount();
    // A negative count turned into size_t would ask for a huge block, hence the clamp. The
    // positions are stored in vertex order, so an index into the result is a mesh vertex number.
    positions.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int v = 0; v < count; ++v)
        positions.push_back(piece->GetMesh2DPosition(v));
    return positions;
}

// Before the line of the shape is split at t into itself and rest: each
// piece takes its own part of the mesh run, and the undo entry of the line's
// ends keeps the whole run, so that undo gives it back.
void DivideMeshRun(UndoLinePoint& ends, Shape2D& shape, Line& line, Line& rest, float t)
{
    ends.holdsMeshRun = true;
    // These copies have to be taken before DivideMeshRunAt, which leaves the line with its own
    // part of the run.
    ends.meshRun = {line.GetMeshPointIndices(), line.GetMeshEdgeFlags(), line.GetMeshPointRatios(),
                    line.GetFlatMeshPointRatios()};
    line.DivideMeshRunAt(t, rest, MeshPositions2D(&shape), shape.GetWorldMatrix());
}

} // namespace

void PatternEditor::SplitLineAt(Shape2D* shape, Line* line, float t, UnReMultipleOperations& group)
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    shape->RenumberOutline();
    // The line is remembered by index because each linked copy has its own Line objects. This
    // relies on the copies listing their lines in the same order as the shape.
    const unsigned int lineIndex = shape->GetLineList().IndexOf(line);

    // The shape and each linked copy split their line at the same place;
    // the snapshot keeps the line's old end for undo.
    auto snapshot = std::make_unique<UndoShapePointLine>(shape);
    auto newPoints = std::make_unique<PointList>(true);
    auto newLines = std::make_unique<LineList>(true);
    std::vector<UnReMergeLine::Reattachment> moved;
    std::vector<UndoShapePointLine*> ring;
    GetInstanceTwins<UndoShapePointLine>(snapshot.get(), ring);
    for (UndoShapePointLine* member : ring) {
        Shape2D* copy = member->GetShape();
        // A copy whose outline has no line at this index is passed over and stays whole.
        if (!copy || lineIndex >= copy->GetLineList().size())
            continue;
        Line* first = copy->GetLineList()[lineIndex];
        UndoLinePoint ends;
        ends.lineIndex = lineIndex;
        ends.startPoint = first->GetStartPoint();
        ends.endPoint = first->GetEndPoint();
        // The point, the second half and the mesh division all need the undivided line, so
        // SetEndPoint must wait until they are done.
        auto* point = new Point(first->EvaluateAt(t), false, 0);
        auto* second = new Line(point, first->GetEndPoint(), false, ElementOrigin());
        DivideMeshRun(ends, *copy, *first, *second, t);
        member->AddLinePoint(ends);
        // The new point goes right behind the line's start point. With four points, splitting the
        // line that starts at index 3 gives index 4, the end of the list, so the closing line
        // needs no special case.
        const unsigned int pointIndex = copy->GetPointList().IndexOf(first->GetStartPoint()) + 1;
        first->SetEndPoint(point);
        copy->InsertPointEntry(pointIndex, point);
        copy->InsertLine(lineIndex + 1, second);
        newPoints->push_back(point);
        newLines->push_back(second);
        copy->RenumberOutline();
        copy->SyncOwningCopies();
        LaySeamEndsOnSplitLine(GetSeamLinePairGroups(), *copy, first, second, t, moved);
    }
    // Runs after the loop, when the shape and its copies have all been split; the seam pairs below
    // are rebuilt on the finished geometry.
    shape->RebuildGeometryWithTwins(true, true);
    for (const UnReMergeLine::Reattachment& entry : moved) {
        if (entry.group)
            entry.group->RebuildSeamLinePairs();
    }

    // Hands the snapshot, the new points and lines, the seam moves and the old selection to one
    // entry. The caller still has to pass the group to AddUndo.
    group.Add(UnReMergeLine::ForShape(this, shape, std::move(snapshot), std::move(newPoints), std::move(newLines),
                                      std::move(moved), std::move(before)));
}

namespace {

// The parameter of a point's foot on a straight line.
float FootParameter(const Line* line, const vec2& point)
{
    const vec2 s = line->GetStartPoint()->GetPosition2D();
    const vec2 e = line->GetEndPoint()->GetPosition2D();
    const float dx = e.x - s.x;
    const float dy = e.y - s.y;
    // Dividing the dot product by the squared length gives the share of the line directly: from
    // (0,0) to (10,0), the point (3,4) gives 30 / 100 = 0.3. The result is not clamped, so a foot
    // beyond an end falls outside 0 to 1.
    const float squared = dx * dx + dy * dy;
    // A line without length yields 0, which InsertOutlineDart refuses as a split position.
    if (squared <= 0.0f)
        return 0.0f;
    return ((point.x - s.x) * dx + (point.y - s.y) * dy) / squared;
}

} // namespace

bool PatternEditor::InsertOutlineDart(bool checkOnly, bool strict, bool editing)
{
    // Needs a current pattern with a picked point and four ghost points. Entries 0 and 2 are the
    // legs on the outline and entry 1 is the tip; the fourth is not read here.
    auto* pattern = dynamic_cast<Pattern*>(GetCurrentShape());
    if (!pattern || !pattern->GetPickedPoint() || GetGhostPoints().size() != 4)
        return false;
    const std::vector<vec2> ghost = GetGhostPoints();
    Line* first = nullptr;
    Line* second = nullptr;
    float shorter = 0.0f;
    float farthest = 0.0f;
    if (!pattern->FindDartSegments(first, second, shorter, farthest, editing))
        return false;
    // The leg nearest a segment's far end must leave a usable segment.
    constexpr float kLeastLegDistance = 0.55f;
    // Applies to a check or a strict insertion. An edit skips it, and so does an insertion that is
    // neither.
    if (!editing && (checkOnly || strict) &&
        (Vec2Distance(ghost[0], first->GetStartPoint()->GetPosition2D()) < kLeastLegDistance ||
         Vec2Distance(ghost[2], second->GetEndPoint()->GetPosition2D()) < kLeastLegDistance))
        return false;
    // The legs split the corner's lines only where those are straight.
    if (!editing && (first->GetType() != 0 || second->GetType() != 0))
        return false;
    // A check ends here, before anything in the pattern or the undo list is touched.
    if (checkOnly)
        return true;

    auto group = std::make_unique<UnReMultipleOperations>(this, QString());
    // Editing splits nothing: the three points of the existing dart move to the ghost positions.
    // The undo entry is added whether or not the move was valid, and the result tells the caller
    // which it was.
    if (editing) {
        const bool valid =
            MovePointsWithUndo(pattern, {first->GetStartPoint(), first->GetEndPoint(), second->GetEndPoint()},
                               {ghost[0], ghost[1], ghost[2]}, group.get(), false);
        AddUndo(std::move(group));
        return valid;
    }

    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    pattern->RenumberOutline();
    const unsigned int firstIndex = pattern->GetLineList().IndexOf(first);
    const unsigned int secondIndex = pattern->GetLineList().IndexOf(second);
    const float firstAt = FootParameter(first, ghost[0]);
    const float secondAt = FootParameter(second, ghost[2]);
    // Each foot must lie strictly inside its segment, or one half would have no length. The
    // negated form also refuses a NaN. Returning here is still free of side effects on the
    // outline.
    if (!(firstAt > 0.0f && firstAt < 1.0f && secondAt > 0.0f && secondAt < 1.0f))
        return false;
    // Has to be fetched before the splits, which give the first line a new end point.
    Point* corner = first->GetEndPoint();

    // The later line is split first, so that the earlier one keeps its
    // index; both entries name the lines of the outline as it was.
    struct Split {
        unsigned int index;
        float t;
    };
    std::vector<Split> splits{{firstIndex, firstAt}, {secondIndex, secondAt}};
    if (splits[0].index < splits[1].index)
        std::swap(splits[0], splits[1]);

    auto snapshot = std::make_unique<UndoShapePointLine>(pattern);
    auto newPoints = std::make_unique<PointList>(true);
    auto newLines = std::make_unique<LineList>(true);
    std::vector<UnReMergeLine::Reattachment> moved;
    std::vector<UndoShapePointLine*> ring;
    GetInstanceTwins<UndoShapePointLine>(snapshot.get(), ring);
    for (UndoShapePointLine* member : ring) {
        Shape2D* copy = member->GetShape();
        if (!copy)
            continue;
        for (const Split& split : splits) {
            if (split.index >= copy->GetLineList().size())
                continue;
            Line* line = copy->GetLineList()[split.index];
            UndoLinePoint ends;
            ends.lineIndex = split.index;
            ends.startPoint = line->GetStartPoint();
            ends.endPoint = line->GetEndPoint();
            // Once both lines are split, the outline runs from the first line's start to the first
            // leg, the old corner, the second leg and the second line's end. The corner between
            // the legs is the point that later moves to the tip.
            auto* point = new Point(line->EvaluateAt(split.t), false, 0);
            auto* rest = new Line(point, line->GetEndPoint(), false, ElementOrigin());
            DivideMeshRun(ends, *copy, *line, *rest, split.t);
            member->AddLinePoint(ends);
            const unsigned int pointIndex = copy->GetPointList().IndexOf(line->GetStartPoint()) + 1;
            line->SetEndPoint(point);
            copy->InsertPointEntry(pointIndex, point);
            copy->InsertLine(split.index + 1, rest);
            newPoints->push_back(point);
            newLines->push_back(rest);
            // Called for each split with that split's own t; the shape test inside limits it to
            // seam lines on this copy.
            LaySeamEndsOnSplitLine(GetSeamLinePairGroups(), *copy, line, rest, split.t, moved);
        }
        copy->RenumberOutline();
        copy->SyncOwningCopies();
    }
    // The geometry is rebuilt once, after both splits in every copy, and before the seam pairs
    // that depend on it.
    pattern->RebuildGeometryWithTwins(true, true);
    for (const UnReMergeLine::Reattachment& entry : moved) {
        if (entry.group)
            entry.group->RebuildSeamLinePairs();
    }

    // The split is entered ahead of the tip move, in the order the changes are made.
    // MovePointsWithUndo receives the same group.
    group->Add(UnReMergeLine::ForShape(this, pattern, std::move(snapshot), std::move(newPoints), std::move(newLines),
                                       std::move(moved), std::move(before)));
    // The corner becomes the tip.
    const bool valid = MovePointsWithUndo(pattern, {corner}, {ghost[1]}, group.get(), false);
    // Split and tip move form a single undo step. It is added even when the move reports an
    // invalid outline, so a false result here does not mean that nothing changed, unlike the
    // earlier refusals.
    AddUndo(std::move(group));
    return valid;
}

} // namespace Quilvane

// The snap targets of a drag: segments and points of nearby shapes, kept in
// the editor's snap-edge cache, and the correction that pulls the dragged
// points onto them.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

namespace {

// Control points of this kind become snap targets only in the curve point edit mode, through
// CollectOwnSnapPoints.
constexpr int kHandleKind = 3;
// Pieces a curve is cut into for its snap segments.
constexpr int kCurvePieces = 16;

// Point targets reach farther than line targets.
float PointTolerance()
{
    // The tolerance is set in screen pixels and converted to millimetres, because the points it is
    // compared with are in world coordinates.
    return Editor2D::PixelsToMillimetresAtLeast(10.0f);
}

float EdgeTolerance()
{
    return Editor2D::PixelsToMillimetresAtLeast(6.0f);
}

// Projects p onto the line through a and b and clamps the result to the segment. With a = (0,0)
// and b = (10,0), the point (3,4) gives t = 30/100 = 0.3 and the answer (3,0). The point (13,4)
// gives 1.3, which is clamped to 1, so the answer is b.
vec2 ClosestOnSegment(const vec2& p, const vec2& a, const vec2& b)
{
    const vec2 d = b - a;
    const float length2 = d.x * d.x + d.y * d.y;
    // A segment without length has no direction, and dividing by its zero length would spoil t, so
    // its start is the answer.
    if (length2 <= 0.0f)
        return a;
    const float t = std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length2, 0.0f, 1.0f);
    return a + d * t;
}

bool InBox(const Edge& edge, const vec2& p)
{
    return p.x >= edge.fMinX && p.x <= edge.fMaxX && p.y >= edge.fMinY && p.y <= edge.fMaxY;
}

// The shape with its internal shapes (a pattern's), each once.
std::vector<Shape2D*> WithInnerShapes(Shape2D* shape)
{
    // The shape itself comes first in the list; a shape that is not a pattern stands alone.
    std::vector<Shape2D*> out{shape};
    if (shape->IsPattern())
        shape->CollectInnerShapes(out);
    return out;
}

} // namespace

// Appends to edgeGridEdges without clearing it, so BuildSnapTargetsOfOthers can call it for one
// shape after another. The grid knows nothing of the new segments until FillSnapGrid runs.
void PatternEditor::AddSnapSegments(Shape2D* shape)
{
    for (Shape2D* part : WithInnerShapes(shape)) {
        if (!part)
            continue;
        LineList& lines = part->GetLineList();
        const mat3 world = part->GetWorldMatrix();
        for (uint32_t index = 0; index < lines.size(); ++index) {
            Line* line = lines[index];
            if (!line || !line->GetStartPoint() || !line->GetEndPoint())
                continue;
            // A line of type 0 is a single segment. Any other type is cut at equal steps of its
            // parameter: piece 0 runs from 0 to 0.0625 and piece 15 from 0.9375 to 1.
            const int pieces = line->GetType() == 0 ? 1 : kCurvePieces;
            for (int k = 0; k < pieces; ++k) {
                const float t0 = static_cast<float>(k) / static_cast<float>(pieces);
                const float t1 = static_cast<float>(k + 1) / static_cast<float>(pieces);
                // The size before the push is the position this edge will have in edgeGridEdges,
                // so the edge carries its own index.
                LineEdge edge(part, line, t0, t1, &lines, index, static_cast<int32_t>(edgeGridEdges.size()), world);
                // Only the line's own ends are point targets, not the
                // samples between them.
                edge.bStartIsLineStart = k == 0;
                edge.bEndIsLineEnd = k + 1 == pieces;
                edgeGridEdges.push_back(edge);
            }
        }
    }
}

// Drops the own points along with the segments. CollectOwnSnapPoints therefore has to run after
// either of the two build methods, or its points are lost again.
void PatternEditor::ClearSnapTargets()
{
    ClearEdgeGrid();
    ownSnapPoints.clear();
    snappedDelta = vec2(0.0f, 0.0f);
}

// Builds the grid over all the segments gathered so far, so it has to come after the last
// AddSnapSegments. With no segments it makes no grid, which is why FindSnapTarget tests edgeGrid
// before using it.
void PatternEditor::FillSnapGrid()
{
    edgeGridCount = static_cast<int32_t>(edgeGridEdges.size());
    if (edgeGridEdges.empty())
        return;
    const float margin = EdgeTolerance();
    // The bounds have to be set before the insertion below, which files each segment by them, and
    // FindSnapTarget later tests its point against the same bounds.
    for (LineEdge& edge : edgeGridEdges)
        edge.UpdateBounds(margin);
    edgeGrid = std::make_unique<EdgeVoxel>();
    edgeGrid->Init(2 * (edgeGridCount - 1), 10);
    // The small addition keeps the cell size above zero whatever the margin is.
    edgeGrid->SetCellSize(margin + 0.00001f);
    edgeGrid->InsertSegmentEdges(
        edgeGridEdges, [](const LineEdge& edge) { return vec4(edge.fMinX, edge.fMinY, edge.fMaxX, edge.fMaxY); });
}

void PatternEditor::BuildSnapTargets(Shape2D* shape)
{
    ClearSnapTargets();
    if (!shape)
        return;
    AddSnapSegments(shape);
    FillSnapGrid();
}

// Gathers the segments of the patterns near the dragged shapes. Nearness is judged once, from the
// bounds at the time of the call, so patterns that the drag reaches later are not added until this
// is called again.
void PatternEditor::BuildSnapTargetsOfOthers()
{
    ClearSnapTargets();
    // The dragged copies stand for their sources, which stay where the
    // drag began: neither is a target.
    std::vector<const Shape2D*> dragged;
    std::vector<BoundingRectangle> boxes;
    for (Shape2D* copy : GetTransformSelection()) {
        if (!copy)
            continue;
        // The bounds of a copy are refreshed before they are read, since the choice of neighbours
        // below rests on them.
        copy->RefreshBounds(true, false);
        boxes.push_back(copy->GetBounds());
        dragged.push_back(copy);
        if (const Shape2D* source = copy->GetLinkedShape()) {
            dragged.push_back(source);
            // For a dragged inner shape this leaves out the whole pattern that owns it. A null
            // owner in the list does no harm, because null shapes are skipped before the search.
            dragged.push_back(source->GetOwnerPattern());
        }
    }
    // Grown by the reach of a point snap, so that a neighbour just beside
    // the dragged shapes counts too.
    const float reach = PointTolerance();
    // True when a corner of some dragged box lies in the area grown by the reach on all sides.
    // With a reach of 5 and an area from x = 0 to 100, a corner at x = 104 passes the x test and
    // one at 106 does not.
    const auto holdsACorner = [&](const BoundingRectangle& area) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const BoundingRectangle& box) {
            const vec2 corners[] = {box.GetMin(), box.GetMax(), vec2(box.GetMin().x, box.GetMax().y),
                                    vec2(box.GetMax().x, box.GetMin().y)};
            return std::any_of(std::begin(corners), std::end(corners), [&](const vec2& c) {
                return c.x >= area.GetMin().x - reach && c.x <= area.GetMax().x + reach &&
                       c.y >= area.GetMin().y - reach && c.y <= area.GetMax().y + reach;
            });
        });
    };
    for (Shape2D* shape : GetPatterns()) {
        if (!shape || std::find(dragged.begin(), dragged.end(), shape) != dragged.end())
            continue;
        if (holdsACorner(shape->GetBounds()))
            AddSnapSegments(shape);
    }
    FillSnapGrid();
}

// Collects the points of the pattern that owns the shape, which BuildSnapTargetsOfOthers leaves
// out for the dragged shapes. Only ownSnapPoints is replaced; the segments and their grid stay as
// they are. If the owner is not among the editor's patterns, the list ends up empty.
void PatternEditor::CollectOwnSnapPoints(Shape2D* shape)
{
    ownSnapPoints.clear();
    Shape2D* owner = shape ? shape->GetOwnerPattern() : nullptr;
    const auto listed = std::find(GetPatterns().begin(), GetPatterns().end(), owner);
    if (listed == GetPatterns().end())
        return;
    const bool withHandles = GetEditMode() == EditModeEditCurvePoint;
    for (Shape2D* part : WithInnerShapes(*listed)) {
        if (!part)
            continue;
        const mat3 world = part->GetWorldMatrix();
        // The selected points move with the drag: they are no targets.
        const auto add = [&](const Point* point) {
            // Stored in world coordinates, so that FindSnapTarget can compare them with a point of
            // any shape without a matrix.
            if (point && !point->IsSelected())
                ownSnapPoints.push_back(ShapeDetail::Map2D(world, point->GetPosition2D()));
        };
        for (const Point* point : part->GetPointList())
            add(point);
        if (!withHandles)
            continue;
        for (const Line* line : part->GetLineList()) {
            for (const Point* control : line ? line->GetControlPoints() : PointList(false)) {
                if (control->GetKind() == kHandleKind)
                    add(control);
            }
        }
    }
}

// Looks for the nearest point target first and turns to the lines only if there is none and
// onLines allows it. The point has to be in world coordinates. On failure target keeps the value
// the caller gave it.
bool PatternEditor::FindSnapTarget(const vec2& point, bool onLines, vec2& target) const
{
    float best = std::numeric_limits<float>::max();
    const auto consider = [&](const vec2& candidate, float tolerance) {
        const float distance = Vec2Distance(point, candidate);
        // The comparison is strict, so of two candidates at the same distance the first one met is
        // kept.
        if (distance <= tolerance && distance < best) {
            best = distance;
            target = candidate;
        }
    };
    const float pointTolerance = PointTolerance();
    for (const vec2& own : ownSnapPoints)
        consider(own, pointTolerance);
    if (edgeGrid) {
        edgeGrid->ForEachEntryAt(point, edgeGridEdges.size(), [&](uint32_t q) {
            const LineEdge& edge = edgeGridEdges[q];
            // An entry found through the grid only shares the cell with the point; the box test
            // drops segments that are not really near.
            if (InBox(edge, point)) {
                if (edge.bStartIsLineStart)
                    consider(edge.v2Start, pointTolerance);
                if (edge.bEndIsLineEnd)
                    consider(edge.v2End, pointTolerance);
            }
            return true;
        });
    }
    // A point target wins over any line nearer than it.
    if (best <= pointTolerance || !onLines || !edgeGrid)
        return best <= pointTolerance;
    // No point target was accepted, so best still has its starting maximum and the line search
    // begins afresh with its own tolerance.
    const float edgeTolerance = EdgeTolerance();
    edgeGrid->ForEachEntryAt(point, edgeGridEdges.size(), [&](uint32_t q) {
        const LineEdge& edge = edgeGridEdges[q];
        if (InBox(edge, point))
            consider(ClosestOnSegment(point, edge.v2Start, edge.v2End), edgeTolerance);
        return true;
    });
    return best <= edgeTolerance;
}

vec2 PatternEditor::SnapPointToTargets(const vec2& point) const
{
    vec2 target = point;
    return FindSnapTarget(point, true, target) ? target : point;
}

vec2 PatternEditor::ComputeSnapCorrection() const
{
    // Onto points first: a line snap counts only when no moving point
    // reaches a point.
    for (bool onLines : {false, true}) {
        const vec2 correction = ComputeSnapCorrection(onLines);
        // A zero correction stands for no snap. A moving point that already lies exactly on its
        // target gives zero as well, which is right, as nothing has to move.
        if (correction.x != 0.0f || correction.y != 0.0f)
            return correction;
    }
    return vec2(0.0f, 0.0f);
}

// Tries each moving point of the dragged shapes and returns the shift of the one closest to its
// target. One shift serves the whole selection, so the shapes keep their places relative to each
// other. If one point is 4 from its target and another 2, the second decides.
vec2 PatternEditor::ComputeSnapCorrection(bool onLines) const
{
    vec2 correction(0.0f, 0.0f);
    float best = std::numeric_limits<float>::max();
    for (Shape2D* shape : transformSelection) {
        if (!shape)
            continue;
        // A whole shape snaps by any of its corners, a part by the points
        // that move.
        const std::vector<Point*> moving =
            shape->IsWhollySelected(true)
                ? std::vector<Point*>(shape->GetPointList().begin(), shape->GetPointList().end())
                : ShapePointLine::CollectSelectedPoints(shape);
        // Points are stored in the shape's own coordinates and the targets in world coordinates.
        // The correction is a difference of world positions and so a world vector too.
        const mat3 world = shape->GetWorldMatrix();
        for (const Point* point : moving) {
            if (!point)
                continue;
            const vec2 at = ShapeDetail::Map2D(world, point->GetPosition2D());
            vec2 target = at;
            if (!FindSnapTarget(at, onLines, target))
                continue;
            const float distance = Vec2Distance(at, target);
            if (distance < best) {
                best = distance;
                correction = target - at;
            }
        }
    }
    return correction;
}

} // namespace Quilvane

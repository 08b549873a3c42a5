// Building a shape's outline: from an outline record, from positions and
// point kinds, from a chain of another shape's lines; clearing and copying
// the whole geometry; the rebuild that follows every outline change.

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <QPainter>
#include <QPolygonF>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ParametricChalkPoint.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"

namespace Quilvane {

using namespace ShapeDetail;

namespace {

// A Bezier handle this close to its anchor corner counts as collapsed.
constexpr float kCollapsedHandle = 0.1f;
// A chain whose last end lies this close to its first start is closed.
constexpr float kChainClosure = 1e-5f;

// Visits every outline point and every control point of every outline line.
template <typename F>
void ForEachOutlinePoint(PointList& points, LineList& lines, F f)
{
    for (Point* point : points) {
        if (point)
            f(point);
    }
    // Corners are reached through the point list, and the lines add only their control points.
    // Going through line ends here as well would make TransformPoints shift a shared corner more
    // than once.
    for (Line* line : lines) {
        if (!line)
            continue;
        for (Point* point : line->GetControlPoints()) {
            if (point)
                f(point);
        }
    }
}

} // namespace

// --- Outline records, clearing and whole-geometry copies. ---

void Shape2D::BuildFromOutline(const ShapeOutline& outline, Transformer2D* owner, bool centre)
{
    TakeOwnerPattern(owner);
    // Inserting at the current size appends. The line loop below takes listPoint[j] as corner j of
    // the record, which holds only if the shape had no points before.
    for (const vec2& position : outline.points)
        InsertPointAcrossTwins(this, static_cast<unsigned int>(listPoint.size()), new Point(position, false, 0));
    listPoint.UpdatePointIndices();
    listLine.SetPointList(&listPoint);

    const size_t n = listPoint.size();
    // A record with entries but no corners has nothing to join.
    if (n > 0) {
        // Here e is the end corner of segment j. With four corners the lines run 0-1, 1-2, 2-3;
        // then e wraps to 0, where an open outline stops, and a closed one adds 3-0 and stops at e
        // equal to 1. A single corner starts with e at 0, so its line would begin and end there.
        size_t e = n != 1 ? 1 : 0;
        for (size_t j = 0; j < outline.segments.size(); ++j) {
            // Entries past the last corner would start at no corner.
            if (j >= n)
                break;
            const ShapeOutlineSegment& segment = outline.segments[j];
            // Type 0 is a straight line and a positive type a curve through the segment's control
            // points. A negative type adds no line, but the walk still moves on to the next
            // corner.
            if (segment.type == 0) {
                AppendLine(new Line(listPoint[j], listPoint[e], false, ElementOrigin()), true);
            } else if (segment.type > 0) {
                AppendLine(new Line(listPoint[j], listPoint[e], segment.controlPoints, segment.type, false,
                                    ElementOrigin(), ElementOrigin()),
                           true);
            }
            e = (e + 1) % n;
            if ((outline.closed && e == 1) || (!outline.closed && e == 0))
                break;
        }
    }

    RefreshBounds(true, false);
    // Moves the local origin to the middle of the bounds: with a centre of (30, 20), the corner
    // (10, 20) becomes (-20, 0) and the matrix carries (30, 20). The bounds must be fresh for
    // this. Multiplying by the owner's inverse world matrix then makes the placement relative to
    // the owner.
    if (owner && centre) {
        const vec2 c = bounds.GetCenter();
        m3Matrix[6] = c.x;
        m3Matrix[7] = c.y;
        TransformPoints(Translation(-c.x, -c.y));
        m3Matrix = Mat3Multiply(owner->GetInverseWorldMatrix(), m3Matrix);
    }
    SyncOwningCopies();
    RebuildGeometryWithTwins(true, false);
    UpdateLineColor();
}

void Shape2D::ClearGeometry()
{
    listPoint.Clear(false);
    listLine.Clear(false);
    listDecorStitch.Clear(false);
    listInstructionLine.Clear(false);
    listOuterPuckering.Clear(false);
    listOuterSeamAllowanceLine.Clear(false);
    DeleteStoredItems();
    // These pointers name points and lines of the lists emptied above. Left as they were, they
    // would refer to items the shape no longer holds.
    pickedPoint = nullptr;
    pickedLine = nullptr;
    hoverStitchLine = nullptr;
    hoverPuckeringLine = nullptr;
    hoverSeamAllowanceLine = nullptr;
    mapPartialFabric.reset();
}

void Shape2D::CopyGeometryFrom(const Shape2D& source)
{
    // Copying a shape onto itself would replace the very lists being read. CopyGeometryToInstances
    // relies on this test, because its source may be one of the linked shapes it visits.
    if (&source == this)
        return;
    // The outline being replaced is this shape's own (items an undo record
    // took out are no longer in the working lists); it is deleted once the
    // new one stands and everything naming it has moved over.
    const std::vector<Point*> oldPoints(listPoint.begin(), listPoint.end());
    const std::vector<Line*> oldLines(listLine.begin(), listLine.end());
    // Chalk points stay chalk points, bound to this shape's pattern (their
    // own when it has none).
    listPoint.CopyFrom(source.listPoint, ownerPattern);
    // The copy starts out unselected, whatever was selected in the source.
    for (Point* point : listPoint) {
        point->Deselect();
        point->ClearSelecting();
    }

    listLine.Clear(false);
    listLine.SetPointList(&listPoint);
    for (const Line* line : source.listLine) {
        // The new points are different objects, so ends are matched by place: a line from source
        // point 2 to 3 joins new points 2 and 3. An end that is not found among the points becomes
        // null.
        const unsigned int s = source.listPoint.IndexOf(line->GetStartPoint());
        const unsigned int e = source.listPoint.IndexOf(line->GetEndPoint());
        Point* start = s < listPoint.size() ? listPoint[s] : nullptr;
        Point* end = e < listPoint.size() ? listPoint[e] : nullptr;
        listLine.push_back(new Line(*line, start, end));
    }
    // Must come after the new lists are filled, since it looks up replacements by place in them,
    // and before anything else can follow a pointer to the old outline.
    ReleaseReplacedOutline(oldPoints, oldLines);
    RenumberOutline();
    SyncOwningCopies();
}

void Shape2D::ReleaseReplacedOutline(const std::vector<Point*>& oldPoints, const std::vector<Line*>& oldLines)
{
    // The picked point and line and the thick lines follow to the new item
    // at the same place in the outline, or let go when there is none.
    auto counterpart = [](const auto& oldList, const auto& newList, const auto* item) {
        const auto found = std::find(oldList.begin(), oldList.end(), item);
        const auto i = static_cast<size_t>(found - oldList.begin());
        return item && found != oldList.end() && i < newList.size() ? newList[i] : nullptr;
    };
    // An item at place 2 of the old list is replaced by the item at place 2 of the new one. It
    // becomes null if the new list has only two entries, or if the item was not in the old list at
    // all.
    pickedPoint = counterpart(oldPoints, listPoint, pickedPoint);
    pickedLine = counterpart(oldLines, listLine, pickedLine);
    // Thick lines keep pointers to the outline lines where they start and end, so both are
    // redirected before the old lines are deleted below.
    for (ThickParametricLineList* list :
         {&listDecorStitch, &listInstructionLine, &listOuterPuckering, &listOuterSeamAllowanceLine}) {
        for (ThickParametricLine* thick : *list) {
            if (thick)
                thick->SetLines(counterpart(oldLines, listLine, thick->GetStartLine()),
                                counterpart(oldLines, listLine, thick->GetEndLine()));
        }
    }
    // Lines name points: lines go first. A list may name an item twice.
    std::set<const Element*> deleted;
    for (Line* line : oldLines) {
        if (line && deleted.insert(line).second)
            delete line;
    }
    for (Point* point : oldPoints) {
        if (point && deleted.insert(point).second)
            delete point;
    }
}

void Shape2D::CopyGeometryToInstances(Shape2D* target, const Shape2D& source)
{
    kqAssert(target != nullptr, kSource, __LINE__);
    if (!target)
        return;
    std::vector<Shape2D*> ring;
    // The shapes linked to the target are gathered with the target itself first, so the loop below
    // covers it without a separate call.
    GetLinkedPrimitives<Shape2D>(target, false, true, ring);
    kqAssert(!ring.empty() && ring.front() == target, kSource, __LINE__);
    for (Shape2D* member : ring)
        member->CopyGeometryFrom(source);
}

// --- Construction from positions and point kinds. ---

void Shape2D::MakePoints(const std::vector<vec2>& positions, const std::vector<int>& kinds,
                         const std::vector<std::vector<vec2>>* sizePositions, Transformer2D* owner, bool plainOnly)
{
    // Chalk points made below are bound to ownerPattern, so the owner is taken before the first
    // point is built.
    TakeOwnerPattern(owner);
    // Plain points are used for a chalk shape too when plainOnly is set, as
    // BuildFromPointsWithOrigins does.
    const bool chalk = !plainOnly && GetType() == kChalkShapeType;
    for (size_t i = 0; i < positions.size(); ++i) {
        // A position without a kind becomes a corner (kind 0), and one without size positions gets
        // an empty list. BuildLinesFromPointKinds is stricter: it builds no lines unless there is
        // a kind for each position.
        const int kind = i < kinds.size() ? kinds[i] : 0;
        const std::vector<vec2> noSizes;
        const std::vector<vec2>& sizes = sizePositions && i < sizePositions->size() ? (*sizePositions)[i] : noSizes;
        Point* point = nullptr;
        if (chalk) {
            point = new ParametricChalkPoint(ownerPattern, positions[i], -1, false, kind);
            if (!sizes.empty())
                point->SetSizePositions(sizes);
        } else {
            point = new Point(positions[i], false, kind, sizes);
        }
        InsertPointAcrossTwins(this, static_cast<unsigned int>(listPoint.size()), point);
    }
}

// Marks a corner as sharing its handles when a kind 3 point stands on both sides. With kinds 0, 3,
// 3, 0, 3, 3, 0 only the middle corner, index 3, is marked. The first and last points are never
// looked at, even in an outline that will be closed.
void Shape2D::ApplySmoothCornerRule()
{
    const size_t n = listPoint.size();
    for (size_t i = 1; i + 1 < n; ++i) {
        if (listPoint[i]->GetKind() == 0 && listPoint[i - 1]->GetKind() == 3 && listPoint[i + 1]->GetKind() == 3)
            Point::SetHandleSharedLinked(listPoint[i], true);
    }
}

// Binds a handle (kind 3) that lies less than 0.1 from the corner next to it. A handle at (0.05,
// 0) beside a corner at (0, 0) is bound, one at (0.2, 0) is not. Neighbours wrap round the list,
// so the last handle can belong to the first corner.
void Shape2D::ApplyCollapsedHandleRule()
{
    listPoint.UpdatePointIndices();
    const size_t n = listPoint.size();
    for (size_t i = 0; i < n; ++i) {
        Point* handle = listPoint[i];
        if (handle->GetKind() != 3)
            continue;
        Point* previous = listPoint[(i + n - 1) % n];
        Point* next = listPoint[(i + 1) % n];
        // The corner before the handle is preferred to the one after it. In the run 0, 3, 3, 0 the
        // first handle is measured against the first corner and the second against the last. A
        // handle with no corner beside it is left alone.
        Point* anchor = previous->GetKind() == 0 ? previous : (next->GetKind() == 0 ? next : nullptr);
        if (anchor && Vec2Distance(anchor->GetPosition2D(), handle->GetPosition2D()) < kCollapsedHandle)
            Point::SetHandleBindedLinked(handle, true);
    }
}

void Shape2D::BuildFromPoints(const std::vector<vec2>& positions, const std::vector<int>& kinds, Transformer2D* owner,
                              bool closed, bool hole, bool centre)
{
    MakePoints(positions, kinds, nullptr, owner, false);
    bHole = hole;
    BuildLinesFromPointKinds(positions, kinds, owner, closed, centre, {});
}

void Shape2D::BuildPolygon(const std::vector<vec2>& positions, Transformer2D* owner, bool closed, bool hole,
                           bool centre)
{
    // With all kinds 0, each neighbouring pair of positions is joined by a straight line.
    BuildFromPoints(positions, std::vector<int>(positions.size(), 0), owner, closed, hole, centre);
}

void Shape2D::BuildFromPointsWithSizes(const std::vector<vec2>& positions, const std::vector<int>& kinds,
                                       Transformer2D* owner, bool closed, bool hole, bool centre,
                                       const std::vector<std::vector<vec2>>& sizePositions)
{
    MakePoints(positions, kinds, &sizePositions, owner, false);
    if (GetType() != kChalkShapeType)
        ApplySmoothCornerRule();
    // The handle rules have to run before the lines are built. At that point the handles are still
    // in the point list; the build copies their flags into the curves' own control points and then
    // removes them from the list.
    ApplyCollapsedHandleRule();
    bHole = hole;
    BuildLinesFromPointKinds(positions, kinds, owner, closed, centre, {});
}

void Shape2D::BuildFromPointsWithSmoothFlags(const std::vector<vec2>& positions, const std::vector<int>& kinds,
                                             const std::vector<bool>& smoothFlags, Transformer2D* owner, bool closed,
                                             bool hole, bool centre,
                                             const std::vector<std::vector<vec2>>& sizePositions)
{
    BuildFromPointsWithSizes(positions, kinds, owner, closed, hole, centre, sizePositions);
    // The flags are matched to the points left after the build, not to the positions passed in. A
    // closed outline with kinds 0, 3, 3, 0 keeps two points, so it needs two flags. A list of
    // another length is ignored.
    if (!smoothFlags.empty() && smoothFlags.size() == listPoint.size()) {
        for (size_t i = 0; i < listPoint.size(); ++i)
            Point::SetHandleSharedLinked(listPoint[i], smoothFlags[i]);
    }
}

void Shape2D::BuildFromPointsWithHandleLists(const std::vector<vec2>& positions, const std::vector<int>& kinds,
                                             const std::vector<unsigned int>& collapsedIndices,
                                             const std::vector<unsigned int>& cornerIndices, Transformer2D* owner,
                                             bool closed, bool hole, bool centre)
{
    MakePoints(positions, kinds, nullptr, owner, false);
    const size_t n = listPoint.size();
    if (GetType() != kChalkShapeType) {
        ApplySmoothCornerRule();
        // Runs after the smooth corner rule, so that the listed corners can undo the sharing it
        // has just set. Indices count the positions as given, handles included; those out of range
        // or not naming a corner are skipped.
        for (unsigned int index : cornerIndices) {
            if (index < n && listPoint[index]->GetKind() == 0)
                Point::SetHandleSharedLinked(listPoint[index], false);
        }
    }
    // Here the caller names the collapsed handles, in place of the distance test of
    // ApplyCollapsedHandleRule.
    for (unsigned int index : collapsedIndices) {
        if (index < n && listPoint[index]->GetKind() == 3)
            Point::SetHandleBindedLinked(listPoint[index], true);
    }
    bHole = hole;
    BuildLinesFromPointKinds(positions, kinds, owner, closed, centre, {});
}

void Shape2D::BuildFromPointsWithOrigins(const std::vector<vec2>& positions, const std::vector<int>& kinds,
                                         Transformer2D* owner, bool closed, bool hole, bool centre,
                                         const std::vector<ElementOrigin>& origins)
{
    bHole = hole;
    MakePoints(positions, kinds, nullptr, owner, true);
    // The smooth corner rule applies to every shape type here, whereas BuildFromPointsWithSizes
    // leaves it out for chalk shapes.
    ApplySmoothCornerRule();
    ApplyCollapsedHandleRule();
    BuildLinesFromPointKinds(positions, kinds, owner, closed, centre, origins);
}

namespace {

// A curved line from start to end whose control points take the positions,
// size positions and handle flags of the given outline points.
Line* MakeCurveThrough(Point* start, Point* end, const std::vector<Point*>& controls, int type,
                       const ElementOrigin& origin, const ElementOrigin& shapeOrigin)
{
    std::vector<vec2> positions;
    std::vector<std::vector<vec2>> sizes;
    // The values are copied because the line makes its own control points, and the outline points
    // they come from are later erased by BuildLinesFromPointKinds.
    for (const Point* point : controls) {
        positions.push_back(point->GetPosition2D());
        sizes.push_back(point->GetSizePositions());
    }
    auto* line = new Line();
    line->BuildFromPositions(start, end, positions, type, false, origin, shapeOrigin, sizes);
    PointList& made = line->GetControlPoints();
    for (size_t i = 0; i < made.size() && i < controls.size(); ++i) {
        made[i]->SetHandleBinded(controls[i]->IsHandleBinded());
        made[i]->SetHandleShared(controls[i]->IsHandleShared());
    }
    return line;
}

} // namespace

void Shape2D::BuildLinesFromPointKinds(const std::vector<vec2>& positions, const std::vector<int>& kinds,
                                       Transformer2D* owner, bool closed, bool centre,
                                       const std::vector<ElementOrigin>& origins)
{
    listPoint.UpdatePointIndices();
    listLine.SetPointList(&listPoint);
    kqAssert(positions.size() != 1 && kinds.size() != 1, kSource, __LINE__);

    const size_t n = positions.size();
    // The lines index the shape's points by position; the lists must cover
    // them (a programming error otherwise).
    const bool usable = n >= 2 && kinds.size() >= n && listPoint.size() >= n;
    kqAssert(n == 0 || usable, kSource, __LINE__);
    if (usable) {
        ElementOrigin origin;
        size_t lineCount = 0;
        size_t s = 0;
        size_t e = 1;
        for (size_t pass = 0; pass < kinds.size(); ++pass) {
            // Origins are taken by line, not by point. When the list is shorter than the number of
            // lines, the remaining lines keep the last origin read; with an empty list all get the
            // default one.
            if (origins.size() > lineCount)
                origin = origins[lineCount];
            size_t next = e;
            if (kinds[s] == 0) {
                if (kinds[e] == 0) {
                    AppendLine(new Line(listPoint[s], listPoint[e], false, origin), true);
                    ++lineCount;
                }
                // A corner followed by a control point adds no line in this pass. The next pass
                // starts on the control point and steps back one place to find this corner as the
                // start of the curve.
                next = (e + 1) % n;
            } else if (kinds[s] > 0) {
                const size_t startIndex = s == 0 ? n - 1 : s - 1;
                // Moves e past the rest of the control points to the corner that ends the curve.
                // Reaching 0 means the list ran out before a corner was found.
                while (e != 0 && kinds[e] > 0)
                    e = (e + 1) % n;
                if (e != 0) {
                    std::vector<Point*> controls(listPoint.begin() + static_cast<std::ptrdiff_t>(s),
                                                 listPoint.begin() + static_cast<std::ptrdiff_t>(e));
                    AppendLine(MakeCurveThrough(listPoint[startIndex], listPoint[e], controls, kinds[s], origin,
                                                GetElementOrigin()),
                               true);
                    ++lineCount;
                    next = (e + 1) % n;
                } else {
                    // The run reached the end of the list: the last line.
                    const size_t endIndex = closed ? 0 : n - 2;
                    // For a closed outline with kinds 0, 0, 3, 3 the run starts at s = 2, so the
                    // last curve goes from point 1 back to point 0 through points 2 and 3. The
                    // maximum keeps the range from ending before it begins.
                    const size_t controlEnd = closed ? n : std::max(s, endIndex);
                    std::vector<Point*> controls(listPoint.begin() + static_cast<std::ptrdiff_t>(s),
                                                 listPoint.begin() + static_cast<std::ptrdiff_t>(controlEnd));
                    AppendLine(MakeCurveThrough(listPoint[startIndex], listPoint[endIndex], controls, kinds[s], origin,
                                                GetElementOrigin()),
                               true);
                    break;
                }
            } else {
                // A negative kind ends the construction.
                break;
            }
            s = e;
            e = next;
            if ((closed && e == 1) || (!closed && e == 0))
                break;
        }

        // Control points now live in their lines; the first point stays
        // whatever its kind.
        // A control point that a line ends at (an open outline whose last
        // point is not a corner) stays, so that no line loses its end.
        auto isLineEnd = [this](const Point* point) {
            for (const Line* line : listLine) {
                if (line->GetStartPoint() == point || line->GetEndPoint() == point)
                    return true;
            }
            return false;
        };
        // The list owns its points only during this loop, so that EraseAt also deletes the control
        // points it removes. Ownership is switched off again straight afterwards.
        listPoint.SetOwnsItems(true);
        // The index stays where it is after an erase, because the next point has moved into that
        // place.
        for (size_t i = 1; i < listPoint.size();) {
            if (listPoint[i]->GetKind() > 0 && !isLineEnd(listPoint[i]))
                listPoint.EraseAt(i);
            else
                ++i;
        }
        listPoint.UpdatePointIndices();
        listPoint.SetOwnsItems(false);
    }

    if (owner && centre) {
        // With an owner the origin comes from the owner's local translation, not from the bounds
        // as in BuildFromOutline. If that translation is (100, 50), a point at (110, 50) becomes
        // (10, 0). The inverse of the owner's world matrix then makes the placement relative to
        // the owner.
        const mat3& ownerMatrix = owner->GetLocalMatrix();
        m3Matrix[6] = ownerMatrix[6];
        m3Matrix[7] = ownerMatrix[7];
        TransformPoints(Translation(-ownerMatrix[6], -ownerMatrix[7]));
        m3Matrix = Mat3Multiply(owner->GetInverseWorldMatrix(), m3Matrix);
    } else {
        RefreshBounds(true, false);
        if (centre) {
            // A shape without valid bounds is centred on (0, 0), which leaves its points where
            // they are.
            const vec2 c = bounds.IsValid() ? bounds.GetCenter() : vec2(0.0f, 0.0f);
            m3Matrix[6] = c.x;
            m3Matrix[7] = c.y;
            TransformPoints(Translation(-c.x, -c.y));
        }
    }
    SyncOwningCopies();
    RebuildGeometryWithTwins(true, false);
    UpdateLineColor();
}

// Flattens the chain into positions, kinds and size positions mapped by m, then builds from them
// like any other outline. The lines A-B, B-C, C-A give the points A, B, C and a closed shape; A-B,
// B-C alone give the same three points and an open one.
Shape2D::Shape2D(Shape2D* owner, const LineList& chain, const mat3& m) : Shape2D()
{
    std::vector<vec2> positions;
    std::vector<int> kinds;
    std::vector<std::vector<vec2>> sizes;
    auto add = [&](const Point* point, int kind) {
        positions.push_back(Map2D(m, point->GetPosition2D()));
        kinds.push_back(kind);
        std::vector<vec2> mapped;
        for (const vec2& size : point->GetSizePositions())
            mapped.push_back(Map2D(m, size));
        // Pushed even when empty, so that the three lists stay the same length and share one
        // index.
        sizes.push_back(mapped);
    };
    const Line* first = nullptr;
    const Line* last = nullptr;
    for (const Line* line : chain) {
        if (!line || !line->GetStartPoint())
            continue;
        first = first ? first : line;
        last = line;
        // Only the start is added for each line, since its end is taken to be the start of the
        // next one. The end of the last line is dealt with after the loop.
        add(line->GetStartPoint(), 0);
        for (const Point* control : line->GetControlPoints())
            add(control, control->GetKind());
    }
    bool closed = false;
    if (first && last && last->GetEndPoint()) {
        const vec2 end = Map2D(m, last->GetEndPoint()->GetPosition2D());
        // In a closed chain the last end coincides with the first start, so adding it would put a
        // second corner on the same spot.
        closed = Vec2Distance(end, Map2D(m, first->GetStartPoint()->GetPosition2D())) <= kChainClosure;
        if (!closed)
            add(last->GetEndPoint(), 0);
    }
    BuildFromPointsWithSizes(positions, kinds, owner, closed, false, true, sizes);
}

// --- Lines from positions, size positions and point moves. ---

void Shape2D::AddLineFromPositions(unsigned int pointIndex, const std::vector<vec2>& controls, int type,
                                   std::vector<vec2>& directions, const mat3& m)
{
    const size_t n = listPoint.size();
    kqAssert(pointIndex < n, kSource, __LINE__);
    if (pointIndex >= n)
        return;
    Point* start = listPoint[pointIndex];
    // The last point is joined to the first, so calling this for each index in turn closes the
    // outline.
    Point* end = listPoint[(pointIndex + 1) % n];
    // A curve type without control points still gives a straight line.
    const bool curved = type != 0 && !controls.empty();
    Line* line = curved ? new Line(start, end, controls, type, false, GetElementOrigin(), GetElementOrigin())
                        : new Line(start, end, false, ElementOrigin());
    AppendLine(line, true);

    vec2 startDirection(0.0f, 0.0f);
    vec2 endDirection(0.0f, 0.0f);
    if (curved) {
        const std::vector<Point*>& samples = line->GetCurvePoints();
        kqAssert(samples.size() > 1, kSource, __LINE__);
        if (samples.size() > 1) {
            const size_t last = samples.size() - 1;
            // Both directions point from an end of the line into it. A straight line from (0, 0)
            // to (4, 0) gives (1, 0) for the start and (-1, 0) for the end when m is the identity.
            // A curve uses its first and last pair of samples.
            startDirection = samples[1]->GetPosition2D() - samples[0]->GetPosition2D();
            endDirection = samples[last - 1]->GetPosition2D() - samples[last]->GetPosition2D();
        }
    } else {
        startDirection = end->GetPosition2D() - start->GetPosition2D();
        endDirection = start->GetPosition2D() - end->GetPosition2D();
    }
    line->SampleCurve();
    line->UpdateCumulativeLengths(Mat3Identity());
    // Each call appends two unit directions, the start's before the end's, so a caller can find
    // those of line k at 2k and 2k + 1 when it began with an empty list.
    directions.push_back(Unit(MapDirection(m, startDirection)));
    directions.push_back(Unit(MapDirection(m, endDirection)));
}

void Shape2D::AddSizePositions()
{
    ForEachOutlinePoint(listPoint, listLine, [](Point* point) { point->AppendSizePosition(); });
}

void Shape2D::ResetSizePositions(unsigned int count)
{
    ForEachOutlinePoint(listPoint, listLine, [count](Point* point) {
        // All size positions a point had are replaced by count copies of its present position, so
        // differences between sizes are lost.
        point->SetSizePositions(std::vector<vec2>(count, point->GetPosition2D()));
    });
}

void Shape2D::TransformPoints(const mat3& m)
{
    ForEachOutlinePoint(listPoint, listLine,
                        [&m](Point* point) { Point::MoveLinked(point, Map2D(m, point->GetPosition2D()), true); });
}

// --- Rebuild. ---

void Shape2D::RebuildGeometry(bool)
{
    // The steps build on each other: curve points are renewed before the outline parameters and
    // bounds that are derived from the lines, and the services are told last, when the shape is
    // consistent again.
    listLine.UpdateLineIndices();
    listLine.UpdateCurvePoints();
    listLine.UpdateOutlineParameters(GetWorldMatrix());
    RefreshBounds(true, false);
    for (Line* line : listLine)
        line->UpdateSampledSizePositions();
    // The services may be absent, in which case the rebuild simply tells nobody.
    if (Shape2DServices* services = GetShape2DServices())
        services->OnShapeGeometryChanged(this);
}

void Shape2D::RebuildGeometryWithTwins(bool flag, bool symmetric)
{
    // Each linked shape is rebuilt with its own geometry and world matrix. Relinking waits until
    // all of them are done.
    std::vector<Shape2D*> linked;
    GetLinkedPrimitives<Shape2D>(this, symmetric, true, linked);
    for (Shape2D* shape : linked)
        shape->RebuildGeometry(flag);
    RelinkTwins();
}

void Shape2D::RelinkTwins()
{
    // The partner is read before the links are renewed, so the shape relinked at the end is the
    // one that was paired on entry.
    Shape2D* twin = dynamic_cast<Shape2D*>(GetPartner());
    Symmetry::Relink();
    Instance::Relink();
    if (twin && twin != this)
        static_cast<Instance*>(twin)->Relink();
}

// Does the line steps of RebuildGeometry only: bounds, sampled size positions, linked shapes and
// services are left untouched.
void Shape2D::RefreshLines()
{
    listLine.UpdateLineIndices();
    listLine.UpdateCurvePoints();
    listLine.UpdateOutlineParameters(GetWorldMatrix());
}

} // namespace Quilvane

namespace Quilvane {

// --- Imported outlines, curve points and measures. ---

bool Shape2D::RebuildFromDxfRow(const std::vector<ShapeOutline>& rows, size_t index, const vec2& translation)
{
    // Tested before anything is cleared, so a bad index leaves the present outline as it was.
    if (index >= rows.size())
        return false;
    // The shift is applied to a copy, so the same row can be used again with another translation.
    ShapeOutline moved = rows[index];
    for (vec2& point : moved.points)
        point = point + translation;
    // Control points are moved along with the corners; otherwise the curves would change their
    // form.
    for (ShapeOutlineSegment& segment : moved.segments) {
        for (vec2& point : segment.controlPoints)
            point = point + translation;
    }
    // BuildFromOutline appends to the point list but counts corners from 0, so the old points have
    // to be gone first. With no owner and no centring, the points keep the row's coordinates plus
    // the translation.
    ClearGeometry();
    BuildFromOutline(moved, nullptr, false);
    return true;
}

namespace {

// The line becomes a curve through the given points (type 2), on it and on
// its linked lines; the points join the line's store.
void MakeCurveThrough(Line& line, const std::vector<vec2>& positions)
{
    // The local list does not own its points, so they outlive it and can be taken over by the line
    // below.
    PointList points(false);
    for (const vec2& position : positions)
        points.push_back(new Point(position, false, 2));
    line.SetTypeLinked(2, points, false);
    line.AdoptControlPoints();
}

} // namespace

void Shape2D::ConvertCurvePoints(int conversion)
{
    // Any conversion other than 0 has the same effect: lines of type 3 become curves of type 2,
    // and other lines stay as they are.
    if (conversion == 0)
        return;
    bool changed = false;
    for (Line* line : listLine) {
        if (!line || line->GetType() != 3)
            continue;
        std::vector<vec2> positions;
        // The positions are read before the line is changed, because the change replaces the
        // control points they are taken from.
        line->CollectShapePoints(positions);
        MakeCurveThrough(*line, positions);
        changed = true;
    }
    if (changed)
        RebuildGeometryWithTwins(true, false);
}

void Shape2D::OptimizeCurvePoints(float density)
{
    // Written as a negated test so that a NaN density is turned away too.
    if (!(density > 0.0f))
        return;
    bool changed = false;
    for (Line* line : listLine) {
        if (!line || line->GetType() != 2 || !line->GetStartPoint() || !line->GetEndPoint())
            continue;
        const unsigned int count = line->GetCurvePointCount();
        std::vector<vec2> samples;
        // Takes 65 samples at parameters 0, 1/64, 2/64 and so on up to 1, which ReduceCurvePoints
        // then thins out according to the density.
        samples.push_back(line->EvaluateAt(0.0f));
        constexpr int kSamples = 64;
        for (int i = 1; i < kSamples; ++i)
            samples.push_back(line->EvaluateAt(static_cast<float>(i) / kSamples));
        samples.push_back(line->EvaluateAt(1.0f));
        std::vector<vec2> reduced;
        Line::ReduceCurvePoints(samples, reduced, density);
        // The ends are the line's own points; only what lies between them
        // becomes control points.
        if (reduced.size() < 2 || reduced.size() - 2 >= count)
            continue;
        // Reached only if the points between the ends are fewer than the line's present count.
        // With a count of 10, a reduction to 8 samples leaves 6 and is taken, while one to 12
        // leaves 10 and is skipped, so a line never gains points here.
        MakeCurveThrough(*line, std::vector<vec2>(reduced.begin() + 1, reduced.end() - 1));
        changed = true;
    }
    // One rebuild serves all changed lines, and none is done when no line was changed.
    if (changed)
        RebuildGeometryWithTwins(true, false);
}

void Shape2D::UpdateMeasure()
{
    // The shape build keeps the out flags of a closed shape, which a point
    // build would clear.
    measure2D.BuildForShapeCenter(this, false);
    for (Line* line : listLine) {
        if (line)
            line->UpdateMeasures(this);
    }
}

} // namespace Quilvane

namespace Quilvane {

void Shape2D::PaintWithPainter(QPainter* painter, unsigned int flags) const
{
    if (!painter)
        return;
    auto paintOutline = [painter, flags](const Shape2D& shape) {
        std::vector<vec2> positions;
        std::vector<int> kinds;
        shape.GetLineList().BuildPolyline(positions, kinds);
        if (positions.size() < 2)
            return;
        // Taken per shape, because each inner shape is placed by its own matrix.
        const mat3 world = shape.GetWorldMatrix();
        QPolygonF polygon;
        for (const vec2& p : positions) {
            const vec2 q = ShapeDetail::Map2D(world, p);
            polygon << QPointF(q.x, q.y);
        }
        if (shape.GetLineList().IsClosed()) {
            // Bit 0 of the flags chooses drawPolygon, which closes the outline and fills it with
            // the painter's brush. drawPolyline neither fills nor closes, so the first point is
            // added again at the end.
            if (flags & 0x1u)
                painter->drawPolygon(polygon);
            else
                painter->drawPolyline(polygon << polygon.front());
        } else {
            painter->drawPolyline(polygon);
        }
    };
    paintOutline(*this);
    // Inner shapes are painted after the outline and so lie on top of it. With filling on they are
    // filled as polygons of their own, not cut out of the outer one.
    std::vector<Shape2D*> innerShapes;
    CollectInnerShapes(innerShapes);
    for (const Shape2D* inner : innerShapes) {
        if (inner)
            paintOutline(*inner);
    }
}

} // namespace Quilvane

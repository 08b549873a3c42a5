// The segment graph of a shape's outline for meshing: segments between the
// break parameters, their boundary points, the triangulation input they
// give, and the plain polyline graph the outline check triangulates.

#include <cmath>
#include <iterator>
#include <map>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Line/UBPOnSegmentList.h"
#include "Source/PatternEditor/Mesh/Triangulator.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

using namespace ShapeDetail;

namespace {

// The inner shapes a pattern's segment operations also cover.
std::vector<Shape2D*> InnerShapesOf(const Shape2D* shape)
{
    // A shape that is neither a pattern type nor flagged as a pattern gets an empty list, so the
    // recursive calls built on this helper stop there.
    std::vector<Shape2D*> inner;
    if (shape->GetType() == kPatternType || shape->IsPattern())
        shape->CollectInnerShapes(inner);
    return inner;
}

// A line's position at outline parameter u (held inside its range), in the
// shape's frame.
vec2 LinePositionAt(const Line* line, float u)
{
    // The outline start can be larger than the end, so the two are ordered before clamping. With
    // start 0.5 and end 0.25, a u of 0.6 is held at 0.5.
    const float lo = std::fmin(line->GetOutlineStart(), line->GetOutlineEnd());
    const float hi = std::fmax(line->GetOutlineStart(), line->GetOutlineEnd());
    return line->EvaluateAt(line->FromOutlineParameter(std::fmin(std::fmax(u, lo), hi)));
}

} // namespace

// Gathers the values that RebuildSegments pairs up into segments. Inner shapes are not visited
// here, although RebuildSegments does descend into them, so each needs its own parameters
// collected beforehand.
void Shape2D::CollectBreakParameters()
{
    divisionParameters.clear();
    for (const Line* line : listLine) {
        divisionParameters.insert(line->GetOutlineStart());
        divisionParameters.insert(line->GetOutlineEnd());
    }
}

// Turns each pair of neighbouring break parameters into one segment, so 0, 0.25 and 1 give the
// segments 0 to 0.25 and 0.25 to 1. With no break parameters the present segments stay as they
// are, but the inner shapes are still rebuilt.
void Shape2D::RebuildSegments()
{
    if (!divisionParameters.empty()) {
        // The lines hold pointers to the segments, so these links are dropped before the list is
        // emptied.
        UnlinkLineSegments();
        segmentList.Clear(true);
        Shape2D* owner = GetType() == kPatternType ? this : GetOwnerPattern();
        float previous = *divisionParameters.begin();
        for (auto it = std::next(divisionParameters.begin()); it != divisionParameters.end(); ++it) {
            // Equal neighbours are skipped, which keeps zero-length segments out of the list.
            if (*it > previous)
                segmentList.push_back(new Segment(previous, *it, true, owner, this, false, false, 0.0f));
            previous = *it;
        }
    }
    for (Shape2D* inner : InnerShapesOf(this))
        inner->RebuildSegments();
}

void Shape2D::UnlinkLineSegments()
{
    for (Line* line : listLine) {
        if (line)
            line->GetSegmentLinks().clear();
    }
}

// Derives the links from the line stored in each segment, so those must be set first, as
// RelinkSegmentsToLines does. Starting from cleared links makes a repeated call harmless, and each
// line sees its segments in segmentList order.
void Shape2D::LinkLineSegments()
{
    UnlinkLineSegments();
    for (Segment* segment : segmentList) {
        if (segment && segment->GetLine())
            segment->GetLine()->GetSegmentLinks().push_back(segment);
    }
}

void Shape2D::ClearSegmentLists()
{
    UnlinkLineSegments();
    segmentList.Clear(true);
    for (Shape2D* inner : InnerShapesOf(this))
        inner->ClearSegmentLists();
}

// Appends this outline's points in world coordinates and gives each segment its places: start,
// evenly spaced mesh points, end. Neighbouring segments share the point at their joint, so
// segmentList must be in outline order, and each segment must have its line set. Four segments
// with two mesh points each add 12 points when the outline is closed and 13 when it is open.
void Shape2D::BuildSegmentUBPs(UBPList& list)
{
    if (segmentList.empty())
        return;
    const mat3 world = GetWorldMatrix();
    // The list may already hold other points. The neighbour links at the end start from this index
    // so that those stay untouched.
    const size_t firstNew = list.size();
    const bool closed = listLine.IsClosed();
    UBP* first = nullptr;
    UBP* previousEnd = nullptr;
    for (size_t s = 0; s < segmentList.size(); ++s) {
        Segment* segment = segmentList[s];
        const Line* line = segment->GetLine();
        UBPOnSegmentList& places = segment->GetPlaces();
        places.Clear(true);
        auto addAt = [&](float u) { return list.AddPoint(Map2D(world, LinePositionAt(line, u)), this); };
        const float start = segment->GetStart(false);
        const float end = segment->GetEnd(false);

        // The ends are break points of the outline: fixed points, but not
        // places inserted to match another side, which the seam ratios
        // interpolate instead of measuring.
        auto addEnd = [&places](UBP* point, float u) {
            places.Add(point, false)->SetOutlineParam(u);
            point->SetFixed(true);
        };
        // After the first segment, the start reuses the point made for the previous end. Making a
        // new one would split the outline at the joint.
        UBP* startPoint = previousEnd ? previousEnd : addAt(start);
        if (!first)
            first = startPoint;
        addEnd(startPoint, start);
        const uint32_t count = segment->GetMeshPointCount();
        for (uint32_t j = 0; j < count; ++j) {
            // Dividing by count + 1 keeps both ends out, as they get their own points. From 0.2 to
            // 0.5 with a count of 2 this gives 0.3 and 0.4.
            const float u = start + static_cast<float>(j + 1) / (static_cast<float>(count) + 1.0f) * (end - start);
            places.Add(addAt(u), false)->SetOutlineParam(u);
        }
        const bool last = s + 1 == segmentList.size();
        // The last segment of a closed outline ends on the very first point, so the ring closes
        // without a duplicate.
        UBP* endPoint = last && closed ? first : addAt(end);
        addEnd(endPoint, end);
        places.Renumber();
        previousEnd = endPoint;
    }
    const size_t n = list.size() - firstNew;
    for (size_t i = 0; i < n; ++i) {
        // Points were appended in outline order, so list neighbours are outline neighbours. A
        // closed outline wraps from the first new point to the last and back; an open one has null
        // beyond its two ends.
        UBP* previous = i > 0 ? list[firstNew + i - 1] : (closed ? list[list.size() - 1] : nullptr);
        UBP* next = i + 1 < n ? list[firstNew + i + 1] : (closed ? list[firstNew] : nullptr);
        list[firstNew + i]->SetNeighbours(previous, next);
    }
}

// Applies the same two tests as FillTriangleSegments, skipping marked segments and pairs merged
// into one point, so the count equals the number of entries that method writes. Change both
// together.
unsigned int Shape2D::CountTriangleSegments() const
{
    unsigned int count = 0;
    for (const Segment* segment : segmentList) {
        if (segment->IsMarked())
            continue;
        const UBPOnSegmentList& places = segment->GetPlaces();
        for (size_t i = 1; i < places.size(); ++i) {
            if (places[i - 1]->GetUBP() != places[i]->GetUBP())
                ++count;
        }
    }
    return count;
}

// Writes from segmentCount onwards and advances it, so successive shapes can fill the same arrays,
// which need room for CountTriangleSegments more entries. The point indices must already be
// assigned.
void Shape2D::FillTriangleSegments(int& segmentCount, int* segments, int* markers, int& markerCounter,
                                   bool recordIndices)
{
    // One marker covers the whole shape, and its sign tells a hole. With the counter at 3 a hole
    // gets -3, and the next shape uses 4. The counter must start above zero for the sign to show.
    const int marker = bHole ? -markerCounter : markerCounter;
    for (Segment* segment : segmentList) {
        if (segment->IsMarked())
            continue;
        const UBPOnSegmentList& places = segment->GetPlaces();
        if (recordIndices) {
            // Every place is recorded, merged ones included, so the list keeps one entry per
            // place. A marked segment was skipped above and keeps whatever indices it had.
            std::vector<uint32_t>& indices = segment->GetMeshVertexIndices();
            indices.clear();
            for (const UBPOnSegment* place : places)
                indices.push_back(place->GetIndex());
        }
        for (size_t i = 1; i < places.size(); ++i) {
            // Points merged into one (a piece shorter than the merge
            // distance) give no segment.
            if (places[i - 1]->GetUBP() == places[i]->GetUBP())
                continue;
            segments[2 * segmentCount] = static_cast<int>(places[i - 1]->GetIndex());
            segments[2 * segmentCount + 1] = static_cast<int>(places[i]->GetIndex());
            markers[segmentCount] = marker;
            ++segmentCount;
        }
    }
    ++markerCounter;
}

// Joins the indices recorded by FillTriangleSegments into one run per line, using the line stored
// in each segment.
void Shape2D::AssignSegmentVerticesToLines()
{
    for (Line* line : listLine) {
        line->GetMeshPointIndices().clear();
        line->GetMeshEdgeFlags().clear();
    }
    for (const Segment* segment : segmentList) {
        Line* line = segment->GetLine();
        if (!line || segment->IsMarked())
            continue;
        std::vector<uint32_t>& out = line->GetMeshPointIndices();
        std::vector<bool>& edges = line->GetMeshEdgeFlags();
        for (uint32_t index : segment->GetMeshVertexIndices()) {
            // Drops an index equal to the one just before it, which removes shared joints and
            // merged points: 4, 5, 6 followed by 6, 7 becomes 4, 5, 6, 7.
            if (out.empty() || out.back() != index) {
                out.push_back(index);
                // Segments are meshed without added points, so consecutive
                // vertices of a segment always share a mesh edge.
                edges.push_back(true);
            }
        }
    }
}

// Adds to the caller's totals without resetting them. FillSegmentGraph must visit the same pieces
// and shapes, since it writes as many entries as are counted here for the same holesOnly.
void Shape2D::CountSegmentGraph(unsigned int& pointCount, unsigned int& segmentCount, bool holesOnly) const
{
    for (const Line* line : listLine) {
        ForEachPolylinePiece(line, [&](const vec2&, const vec2&) {
            ++pointCount;
            ++segmentCount;
        });
    }
    // Each piece counts its start point, so an open outline needs one more for its far end: five
    // pieces have six points, while a closed ring has five.
    if (!listLine.empty() && !listLine.IsClosed())
        ++pointCount;
    for (const Shape2D* inner : InnerShapesOf(this)) {
        // The hole filter applies to the direct inner shapes. Whatever lies below an accepted one
        // is taken in full.
        if (!holesOnly || inner->IsHole())
            inner->CountSegmentGraph(pointCount, segmentCount, false);
    }
}

// Writes x and y pairs in world coordinates and index pairs for the segments. The counters are
// running positions in the arrays, and pointCounter also supplies the indices, so it must match
// the place in points.
void Shape2D::FillSegmentGraph(unsigned int& pointCounter, unsigned int& segmentCounter, double* points, int* segments,
                               bool holesOnly) const
{
    const mat3 world = GetWorldMatrix();
    const unsigned int firstPoint = pointCounter;
    auto addPoint = [&](const vec2& local) {
        const vec2 p = Map2D(world, local);
        points[2 * pointCounter] = p.x;
        points[2 * pointCounter + 1] = p.y;
        ++pointCounter;
    };
    for (const Line* line : listLine)
        ForEachPolylinePiece(line, [&](const vec2& a, const vec2&) { addPoint(a); });
    const bool closed = listLine.IsClosed();
    if (!listLine.empty() && !closed) {
        const Line* last = listLine.back();
        vec2 end(0.0f, 0.0f);
        // The callback overwrites end for each piece, leaving the end of the last one.
        ForEachPolylinePiece(last, [&](const vec2&, const vec2& b) { end = b; });
        addPoint(end);
    }
    const unsigned int ringSize = pointCounter - firstPoint;
    // Each polyline piece is one segment: to the next point, the last of a
    // closed ring back to the first.
    const unsigned int pieces = closed ? ringSize : (ringSize > 0 ? ringSize - 1 : 0);
    for (unsigned int i = 0; i < pieces; ++i) {
        segments[2 * segmentCounter] = static_cast<int>(firstPoint + i);
        // The modulo takes effect at the last piece of a closed ring: four points starting at
        // index 10 give 10-11, 11-12, 12-13 and 13-10.
        segments[2 * segmentCounter + 1] = static_cast<int>(firstPoint + (i + 1) % ringSize);
        ++segmentCounter;
    }
    for (const Shape2D* inner : InnerShapesOf(this)) {
        if (!holesOnly || inner->IsHole())
            inner->FillSegmentGraph(pointCounter, segmentCounter, points, segments, false);
    }
}

// Triangulates the outline and returns the centroid of its largest triangle, in world coordinates.
// A triangle contains its centroid, so this also works for concave outlines, where the average of
// the corners may fall outside. When the result is false, out is left unchanged.
bool Shape2D::GetInteriorPoint(vec2& out) const
{
    if (listLine.empty() || !listLine.IsClosed())
        return false;
    // Only this outline: a pattern's inner shapes are left out.
    unsigned int pointCount = 0;
    unsigned int segmentCount = 0;
    for (const Line* line : listLine) {
        ForEachPolylinePiece(line, [&](const vec2&, const vec2&) {
            ++pointCount;
            ++segmentCount;
        });
    }
    if (pointCount < 3)
        return false;
    std::vector<double> points(2 * pointCount);
    std::vector<int> segments(2 * segmentCount);
    const mat3 world = GetWorldMatrix();
    unsigned int k = 0;
    for (const Line* line : listLine) {
        ForEachPolylinePiece(line, [&](const vec2& a, const vec2&) {
            const vec2 p = Map2D(world, a);
            points[2 * k] = p.x;
            points[2 * k + 1] = p.y;
            segments[2 * k] = static_cast<int>(k);
            segments[2 * k + 1] = static_cast<int>((k + 1) % pointCount);
            ++k;
        });
    }
    std::vector<double> noHoles;
    TriangulateIO in;
    TriangulateIO result;
    SetGraphInput(in, points.data(), static_cast<int>(pointCount), segments.data(), nullptr,
                  static_cast<int>(segmentCount), noHoles);
    // Prepared before the call because FreeTriangulateIO runs on result even when triangulation
    // fails.
    InitTriangulateIO(result);
    bool found = false;
    // The z switch makes Triangle number from zero, matching the indices filled in above and the
    // corner lookups below.
    if (Triangulator::Triangulate("pzYYQ", in, result)) {
        double bestArea = 0.0;
        for (int t = 0; t < result.numberoftriangles; ++t) {
            const int* c = result.trianglelist + 3 * t;
            const double* a = result.pointlist + 2 * c[0];
            const double* b = result.pointlist + 2 * c[1];
            const double* d = result.pointlist + 2 * c[2];
            // This is twice the triangle's area, which is enough for comparing: (0,0), (4,0),
            // (0,3) gives 12. Flat triangles give 0 and fail the test below, so an outline made up
            // of them finds no point.
            const double area = std::fabs((b[0] - a[0]) * (d[1] - a[1]) - (b[1] - a[1]) * (d[0] - a[0]));
            if (area > bestArea) {
                bestArea = area;
                out = vec2(static_cast<float>((a[0] + b[0] + d[0]) / 3.0),
                           static_cast<float>((a[1] + b[1] + d[1]) / 3.0));
                found = true;
            }
        }
    }
    FreeTriangulateIO(result);
    return found;
}

} // namespace Quilvane

namespace Quilvane {

namespace {

// The line's range in the kind of parameters the segments are read in.
float LineRangeEnd(const Line* line, bool boundary)
{
    return boundary ? line->ToSecondOutlineParameter(1.0f) : line->ToOutlineParameter(1.0f);
}

} // namespace

// Walks lines and segments in step, handing each line segments until one ends where the line ends.
// Both lists must run in the same order. With lines ending at 0.5 and 1 and segments ending at
// 0.25, 0.5 and 1, the first line takes two segments and the second takes one.
void Shape2D::RelinkSegmentsToLines(bool boundary)
{
    size_t i = 0;
    const size_t count = segmentList.size();
    for (Line* line : listLine) {
        while (true) {
            kqAssert(i < count, kSource, __LINE__);
            // Stops before reading past the list when the segments run out early. The inner shapes
            // are then not relinked either.
            if (i >= count)
                return;
            Segment* segment = segmentList[i];
            const float start = segment->GetStart(boundary);
            const float end = segment->GetEnd(boundary);
            kqAssert(line->IsRangeInside(start, end, boundary), kSource, __LINE__);
            segment->SetLine(line);
            ++i;
            // The comparison is exact, so a segment must end on the same float as its line. An end
            // of exactly 1 finishes the line whatever its own range maps to.
            if (end == 1.0f || end == LineRangeEnd(line, boundary))
                break;
        }
    }
    kqAssert(i == count, kSource, __LINE__);
    for (Shape2D* inner : InnerShapesOf(this))
        inner->RelinkSegmentsToLines(boundary);
}

// Finds each line's segments by parameter range instead of their stored line, and flags whether a
// mesh edge leads to a vertex. Segments with vertices 4, 5, 6, then a marked one, then 9, 10 give
// 4, 5, 6, 9, 10 with only the flag of 9 false.
void Shape2D::CollectLineMeshVertices(bool boundary)
{
    size_t first = 0;
    const size_t count = segmentList.size();
    for (Line* line : listLine) {
        std::vector<uint32_t>& indices = line->GetMeshPointIndices();
        std::vector<bool>& bits = line->GetMeshEdgeFlags();
        indices.clear();
        bits.clear();
        size_t j = first;
        for (; j < count; ++j) {
            const Segment* segment = segmentList[j];
            const float a = segment->GetStart(boundary);
            const float b = segment->GetEnd(boundary);
            const float lo = std::fmin(a, b);
            const float hi = std::fmax(a, b);
            // The first segment outside the line's range ends its run, and the next line continues
            // from there.
            if (!(lo < hi) || !line->IsRangeInside(lo, hi, boundary))
                break;
            if (segment->IsMarked())
                continue;
            const std::vector<uint32_t>& vertices = segment->GetMeshVertexIndices();
            for (size_t k = 0; k < vertices.size(); ++k) {
                if (k > 0 || j == first) {
                    // All vertices of the run's first segment are taken, while later segments skip
                    // their first one as already present.
                    indices.push_back(vertices[k]);
                    bits.push_back(true);
                } else if (segmentList[j - 1]->IsMarked()) {
                    indices.push_back(vertices[k]);
                    bits.push_back(false);
                }
                // Otherwise the vertex is the previous segment's last one.
            }
        }
        kqAssert(j == count || first < j, kSource, __LINE__);
        first = j;
    }
}

// Adds to both maps without clearing them, so several shapes can be gathered together. A point
// shared by two segments gets one entry per place, and owners leads from each place back to its
// segment.
void Shape2D::CollectBoundaryPointUses(std::map<UBP*, std::vector<UBPOnSegment*>>& uses,
                                       std::map<UBPOnSegment*, Segment*>& owners) const
{
    for (Segment* segment : segmentList) {
        for (UBPOnSegment* place : segment->GetPlaces()) {
            uses[place->GetUBP()].push_back(place);
            owners[place] = segment;
        }
    }
}

void Shape2D::ClearLineSewingCaches()
{
    for (Line* line : listLine)
        line->ClearVirtualSeamLists();
    for (Shape2D* inner : InnerShapesOf(this))
        inner->ClearLineSewingCaches();
}

} // namespace Quilvane

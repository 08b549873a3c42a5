// Meshing a pattern: the segment graph of its outline and inner shapes, the
// triangulation input it gives, the triangulation into the 2D mesh and the
// least re-mesh that refreshes the pattern around it.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Mesh/Triangulator.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PatternMeshing";

} // namespace

// The pattern goes in first, so loops over this list handle its outline before the inner shapes.
std::vector<Shape2D*> Pattern::GetOutlineAndInnerShapes()
{
    std::vector<Shape2D*> shapes{this};
    CollectInnerShapes(shapes);
    return shapes;
}

// Throws away the old graph and builds a new one for all shapes. Within a shape the order counts:
// lines are refreshed, break parameters collected from them, and segments rebuilt before their
// lengths are read. The boundary points come last, once each segment knows its mesh point count.
void Pattern::BuildSegmentGraph()
{
    bSegmentsLaidForSewing = false;
    if (!listUBP)
        listUBP = new UBPList();
    const std::vector<Shape2D*> shapes = GetOutlineAndInnerShapes();
    // The places of the old segments point at the old boundary points: both go together.
    for (Shape2D* shape : shapes)
        shape->GetSegmentList().Clear(true);
    listUBP->Clear(true);
    // The lower bound keeps a zero or tiny edge length from blowing up the division below.
    const float edge = std::fmax(fEdgeLength, kMinEdgeLength);
    for (Shape2D* shape : shapes) {
        shape->RefreshLines();
        shape->CollectBreakParameters();
        shape->RebuildSegments();
        for (Segment* segment : shape->GetSegmentList()) {
            // A segment of length 10 with an edge length of 3 gets 3. The range test comes before
            // the cast because converting a negative, NaN or too large double to uint32_t is
            // undefined; such values become 0.
            const double count = std::floor(static_cast<double>(segment->GetLength()) / edge);
            segment->SetMeshPointCount(count > 0.0 && count < 4294967295.0 ? static_cast<uint32_t>(count) : 0);
        }
    }
    LaySegmentPoints();
}

// Rebuilds unless the flag is set and both the segments and the boundary points exist.
// BuildSegmentGraph itself leaves the flag false, so calling this does not by itself make the next
// call cheap.
void Pattern::EnsureSegmentGraph()
{
    if (!bSegmentsLaidForSewing || GetSegmentList().empty() || !listUBP || listUBP->empty())
        BuildSegmentGraph();
}

void Pattern::ReleaseCaches()
{
    // An edit that needs a re-mesh leaves the laid points behind the outline.
    bSegmentsLaidForSewing = false;
    Shape2D::ReleaseCaches();
}

// Lays the boundary points anew on the existing segments without rebuilding them. The places are
// emptied in all shapes before listUBP is cleared, as they refer to its points. All shapes lay
// their points before the second pass registers places and sets the mesh flags.
void Pattern::LaySegmentPoints()
{
    if (!listUBP)
        listUBP = new UBPList();
    const std::vector<Shape2D*> shapes = GetOutlineAndInnerShapes();
    for (Shape2D* shape : shapes) {
        for (Segment* segment : shape->GetSegmentList())
            segment->GetPlaces().Clear(true);
    }
    listUBP->Clear(true);
    for (Shape2D* shape : shapes)
        shape->BuildSegmentUBPs(*listUBP);
    for (Shape2D* shape : shapes) {
        for (Segment* segment : shape->GetSegmentList()) {
            segment->RegisterPlaces();
            // A marked segment registers its places but does not put its points into the mesh.
            // They may still get there through an unmarked segment that shares them.
            if (segment->IsMarked())
                continue;
            for (UBPOnSegment* place : segment->GetPlaces()) {
                place->GetRawUBP()->SetInMesh(true);
                place->GetUBP()->SetInMesh(true);
            }
        }
    }
}

// The counters are both input and output: writing starts at their current values and moves them
// on. The caller supplies arrays large enough for the whole result, since nothing here checks
// their size. Points are written in listUBP order, which is the order GenerateMesh numbers them
// in.
void Pattern::FillTriangulationInput(int& pointCount, int& segmentCount, double* points, int* segments, int* markers,
                                     int& markerCounter, bool bRecordIndices)
{
    if (listUBP) {
        for (const UBP* point : *listUBP) {
            if (!point->IsMeshVertex())
                continue;
            const vec2 position = point->GetPosition();
            points[2 * pointCount] = static_cast<double>(position.x);
            points[2 * pointCount + 1] = static_cast<double>(position.y);
            ++pointCount;
        }
    }
    for (Shape2D* shape : GetOutlineAndInnerShapes())
        shape->FillTriangleSegments(segmentCount, segments, markers, markerCounter, bRecordIndices);
}

std::string Pattern::FormatMeshSwitches(float edgeLength)
{
    // The area of an equilateral triangle with sides of the particle
    // distance, in single precision as the mesh has always been sized.
    const float angle = static_cast<float>(kPi / 3.0);
    // With an edge length of 2 this gives about 0.866 * 0.5 * 4 = 1.732 as the largest triangle
    // area.
    const float maxArea = std::sin(angle) * 0.5f * edgeLength * edgeLength;
    char switches[512] = {};
    // Of the switches, z makes indices start at 0, matching the vertex numbers set in
    // GenerateMesh, and YY forbids new points on segments, so the laid boundary points stay the
    // only ones there.
    std::snprintf(switches, sizeof(switches), "pa%fzenYYQ", static_cast<double>(maxArea));
    return switches;
}

// Quads are dropped before the triangulation runs, so they are gone even when it fails; the mesh
// and voxels are replaced only on success.
bool Pattern::GenerateMesh(const TriangulateIO& input, const int* segmentMarkers)
{
    ClearQuads();
    TriangulateIO out;
    InitTriangulateIO(out);
    const std::string switches = FormatMeshSwitches(fEdgeLength);
    const bool meshed = Triangulator::Triangulate(switches.c_str(), input, out);
    // The input keeps its hole and region lists: the output never frees them.
    out.holelist = nullptr;
    out.regionlist = nullptr;
    if (meshed) {
        // The quad route also needs the input segments and their markers, while the triangle route
        // works from the output alone.
        if (GetQuadMeshWish()) {
            Quadrangulate(*this, out.numberofpoints, out.pointlist, out.numberoftriangles, out.trianglelist,
                          input.numberofsegments, input.segmentlist, segmentMarkers);
        } else {
            SetMeshFromTriangulation(out);
        }
        RebuildVoxels();
    }
    FreeTriangulateIO(out);
    return meshed;
}

// Works on the points and segments already laid, so the segment graph must be current. Mesh
// vertices are numbered from 0 in list order, skipping other points, and FillTriangulationInput
// applies the same filter in the same order. Point k of the input is therefore the boundary point
// with index k. Fewer than 3 points or segments cannot enclose an area and returns false.
bool Pattern::GenerateMesh()
{
    if (!listUBP)
        return false;
    uint32_t vertexCount = 0;
    for (UBP* point : *listUBP) {
        if (point->IsMeshVertex())
            point->SetIndex(vertexCount++);
    }
    const std::vector<Shape2D*> shapes = GetOutlineAndInnerShapes();
    unsigned int segmentTotal = 0;
    for (const Shape2D* shape : shapes)
        segmentTotal += shape->CountTriangleSegments();
    if (vertexCount < 3 || segmentTotal < 3)
        return false;

    // The arrays are sized exactly from the counts above and filled through raw pointers, so
    // counting and filling must stay in step. Widening before the doubling keeps the product from
    // wrapping at 32 bits.
    std::vector<double> points(2 * static_cast<size_t>(vertexCount));
    std::vector<int> segments(2 * static_cast<size_t>(segmentTotal));
    std::vector<int> markers(segmentTotal);
    int pointCount = 0;
    int segmentCount = 0;
    int markerCounter = 1;
    FillTriangulationInput(pointCount, segmentCount, points.data(), segments.data(), markers.data(), markerCounter,
                           true);
    kqAssert(pointCount == static_cast<int>(vertexCount), kSource, __LINE__);
    kqAssert(segmentCount == static_cast<int>(segmentTotal), kSource, __LINE__);

    // One point inside each hole; a hole without one (a degenerate outline)
    // is left to the outline check.
    std::vector<double> holes = ShapeDetail::HoleInteriorPoints(listInnerShape);
    TriangulateIO in;
    ShapeDetail::SetGraphInput(in, points.data(), pointCount, segments.data(), markers.data(), segmentCount, holes);
    return GenerateMesh(in, markers.data());
}

// Hands each line the 3D positions, the flat rest positions and the world matrix of its own shape.
// Without 3D positions the copy is skipped and the vector keeps its initial elements.
void Pattern::UpdateLineMeshPoints()
{
    std::vector<vec3> positions3D(GetOwnVertexCount());
    if (const vec3* positions = GetPositions())
        std::copy(positions, positions + positions3D.size(), positions3D.begin());
    for (Shape2D* shape : GetOutlineAndInnerShapes()) {
        const mat3 world = shape->GetWorldMatrix();
        for (Line* line : shape->GetLineList())
            line->UpdateMeshPointRatios(positions3D, baRest, world);
    }
}

void Pattern::AssignMeshVerticesToLines()
{
    for (Shape2D* shape : GetOutlineAndInnerShapes())
        shape->AssignSegmentVerticesToLines();
}

} // namespace Quilvane

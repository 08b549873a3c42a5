// The stand-alone search for edges that pierce triangles, run after the
// solver step with the intersection grid built beforehand.
#include "Simulation/InteractiveMesh.h"

namespace Quilvane {

namespace {

// Boxes of the edges searched against a triangle grid (mm).
constexpr float kIntersectionMargin = 0.1f;

} // namespace

// Finds edge–triangle crossings between this mesh and `other`, then turns the records held by this
// mesh into paths and regions. The kind of entry in the grid decides which side is looped over,
// but a record is stored on the pierced triangle either way. A non-finite position in either mesh
// returns false before anything is cleared, so earlier records and paths stay.
bool InteractiveMesh::DetectIntersections(InteractiveMesh& other)
{
    if (!HasFinitePositions() || !other.HasFinitePositions())
        return false;
    const bool same = &other == this;
    // Used only when a mesh meets itself: an edge touches a triangle at a common corner without
    // piercing it, and indices of two different meshes cannot be compared.
    auto sharesVertex = [](const uint32_t* corners, const InteractiveEdge& e) {
        for (int k = 0; k < 3; ++k) {
            if (corners[k] == e.uiVertex0 || corners[k] == e.uiVertex1)
                return true;
        }
        return false;
    };

    if (intersectionGrid.GetKind() == Voxel::KindEdges) {
        // This mesh's edges against the other mesh's triangles.
        ResetEdgeMarks();
        for (InteractiveTriangle& tri : other.arrInteractiveTriangle)
            tri.arrIntersection.clear();
        for (uint32_t i = 0; i < other.uiTriangleCount; ++i) {
            InteractiveTriangle& tri = other.arrInteractiveTriangle[i];
            const uint32_t* c = &other.arrIndex[3 * static_cast<size_t>(i)];
            intersectionGrid.VisitBoxEntries3D(tri.vBoxMin, tri.vBoxMax, [&](uint32_t e) {
                InteractiveEdge& edge = arrInteractiveEdge[e];
                // A box over several cells can meet the same edge repeatedly. As i only grows, a
                // mark of i or more means this pair is done. The signed 64-bit comparison keeps a
                // negative mark below triangle 0; unsigned, -1 would exceed every index.
                if (edge.iMark >= static_cast<int64_t>(i))
                    return;
                edge.iMark = static_cast<int32_t>(i);
                TriangleEdgeIntersection record;
                if (!(same && sharesVertex(c, edge)) &&
                    BoxesOverlap(edge.vBoxMin, edge.vBoxMax, tri.vBoxMin, tri.vBoxMax) &&
                    MakeCrossing(e, other.arrPosition[c[0]], other.arrPosition[c[1]], other.arrPosition[c[2]],
                                 other.arrTriangleNormal[i], record))
                    tri.arrIntersection.push_back(record);
            });
        }
    } else if (intersectionGrid.GetKind() == Voxel::KindTriangles) {
        // The other mesh's edges against this mesh's triangles.
        other.ComputeEdgeBoxes(kIntersectionMargin);
        // Marks now hold edge indices, so they restart before the loop over edges.
        ResetCollisionMarks();
        for (InteractiveTriangle& tri : arrInteractiveTriangle)
            tri.arrIntersection.clear();
        for (uint32_t e = 0; e < other.uiEdgeCount; ++e) {
            const InteractiveEdge& edge = other.arrInteractiveEdge[e];
            intersectionGrid.VisitBoxEntries3D(edge.vBoxMin, edge.vBoxMax, [&](uint32_t f) {
                InteractiveTriangle& tri = arrInteractiveTriangle[f];
                if (tri.iMark >= static_cast<int64_t>(e))
                    return;
                tri.iMark = static_cast<int32_t>(e);
                const uint32_t* c = &arrIndex[3 * static_cast<size_t>(f)];
                TriangleEdgeIntersection record;
                if (!(same && sharesVertex(c, edge)) &&
                    BoxesOverlap(edge.vBoxMin, edge.vBoxMax, tri.vBoxMin, tri.vBoxMax) &&
                    other.MakeCrossing(e, arrPosition[c[0]], arrPosition[c[1]], arrPosition[c[2]], arrTriangleNormal[f],
                                       record))
                    tri.arrIntersection.push_back(record);
            });
        }
    }

    // The order matters: averaging and labelling read the paths, and labelling also needs their
    // end codes.
    TracePaths();
    AveragePathDirections();
    LabelIntersectionRegions();
    DisableCrossedEdgeProximities();
    return true;
}

} // namespace Quilvane

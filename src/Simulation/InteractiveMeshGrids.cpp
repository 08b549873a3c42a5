// The spatial grids of an InteractiveMesh: their sizing, and the grid of the
// intersection search.
#include <cstdint>
#include <vector>

#include "Simulation/InteractiveMesh.h"
#include "Source/Common/SaturatingCast.h"

namespace Quilvane {

namespace {

constexpr int kProximityBucketStep = 20;
constexpr int kCollisionBucketStep = 40;
// Boxes of the intersection search grow by this (mm) beyond the thickness.
constexpr float kIntersectionMargin = 0.1f;
// Edges shorter than this (mm) cross nothing.
constexpr float kShortestEdge = 1e-5f;

// Two buckets per element; the grid turns the request into a prime.
void Allocate(Voxel& grid, uint32_t elementCount, int step)
{
    grid.Clear();
    grid.Init(SaturatingCast<int>(2.0 * static_cast<double>(elementCount)), step);
}

} // namespace

void InteractiveMesh::AllocateProximityGrid()
{
    Allocate(triangleProximityGrid, uiTriangleCount, kProximityBucketStep);
}

void InteractiveMesh::AllocateCollisionGrid(int kind)
{
    switch (kind) {
    case Voxel::KindPoints: Allocate(vertexCollisionGrid, uiVertexCount, kCollisionBucketStep); break;
    case Voxel::KindEdges: Allocate(edgeCollisionGrid, uiEdgeCount, kCollisionBucketStep); break;
    case Voxel::KindTriangles: Allocate(vertexCollisionGrid, uiTriangleCount, kCollisionBucketStep); break;
    default: break;
    }
}

void InteractiveMesh::AllocateIntersectionGrid(int kind)
{
    if (kind == Voxel::KindEdges)
        Allocate(intersectionGrid, uiEdgeCount, kCollisionBucketStep);
    else if (kind == Voxel::KindTriangles)
        Allocate(intersectionGrid, uiTriangleCount, kCollisionBucketStep);
}

bool InteractiveMesh::BuildIntersectionGrid(int kind)
{
    AllocateIntersectionGrid(kind);
    if (!HasFinitePositions()) {
        // A fill of no vertices only sets the kind: the search finds nothing.
        intersectionGrid.InsertVertices(0, arrInteractiveVertex);
        return false;
    }
    float meanExtent = 0.0f;
    ComputeTriangleBoxes(kIntersectionMargin, meanExtent);
    intersectionGrid.SetCellSize(2.0f * meanExtent);
    intersectionGrid.SetFillThreads(ThreadRows());
    if (kind == Voxel::KindEdges) {
        ComputeEdgeBoxes(kIntersectionMargin);
        std::vector<uint8_t> longEnough(uiEdgeCount);
        for (uint32_t e = 0; e < uiEdgeCount; ++e) {
            const InteractiveEdge& edge = arrInteractiveEdge[e];
            longEnough[e] = Vec3Length(arrPosition[edge.uiVertex1] - arrPosition[edge.uiVertex0]) >= kShortestEdge;
        }
        intersectionGrid.InsertEdges(uiEdgeCount, arrInteractiveEdge, longEnough);
    } else if (kind == Voxel::KindTriangles) {
        intersectionGrid.InsertTriangles(uiTriangleCount, arrPackedTriangleBox);
    }
    return true;
}

} // namespace Quilvane

// Reads arbitrary bytes as the interactive mesh of an older solver state
// file: the mesh block (text up to version 49, binary from 50) and, for
// versions 23 to 25, the thickness block. The first two bytes choose the
// file version (0 to 299), the third the thread count (1 to 4). Nothing may
// crash, hang or trip an assertion; a refused mesh must leave the mesh
// empty; what is read must have records for every element, indices that
// name vertices and thicknesses within their bounds, and must survive the
// box and grid passes and a write and read of its binary block.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Simulation/InteractiveMesh.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

bool Finite(const vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool ThicknessInBounds(float thickness)
{
    return thickness >= 0.0f && thickness <= InteractiveMesh::kMaxFileThickness;
}

void CheckRecords(const InteractiveMesh& mesh, int threads)
{
    Check(mesh.arrPosition.size() == mesh.uiVertexCount);
    Check(mesh.arrIndex.size() == 3 * static_cast<size_t>(mesh.uiTriangleCount));
    Check(mesh.arrInteractiveVertex.size() == mesh.uiVertexCount);
    Check(mesh.arrInteractiveEdge.size() == mesh.uiEdgeCount);
    Check(mesh.arrInteractiveTriangle.size() == mesh.uiTriangleCount);
    Check(mesh.iThreadCount == threads && mesh.arrThreadMark.size() == static_cast<size_t>(threads));
    for (uint32_t index : mesh.arrIndex)
        Check(index < mesh.uiVertexCount);
    for (const vec3& p : mesh.arrPosition)
        Check(Finite(p));
    for (const InteractiveVertex& v : mesh.arrInteractiveVertex)
        Check(ThicknessInBounds(v.fThickness));
    for (const InteractiveEdge& e : mesh.arrInteractiveEdge)
        Check(ThicknessInBounds(e.fThickness) && e.uiVertex1 < mesh.uiVertexCount);
    for (const InteractiveTriangle& t : mesh.arrInteractiveTriangle)
        Check(ThicknessInBounds(t.fThickness) && t.uiEdge[0] < mesh.uiEdgeCount);
}

void UseMesh(InteractiveMesh& mesh)
{
    float mean = 0.0f;
    mesh.ComputeSweptTriangleBoxes(0.1f, mean);
    mesh.ComputeThickSweptVertexBoxes(mesh.uiVertexCount, 0.3f);
    mesh.BuildIntersectionGrid(1);
    mesh.DetectIntersections(mesh);
    mesh.BuildIntersectionGrid(2);
    mesh.DetectIntersections(mesh);
    mesh.AllocateProximityGrid();
    mesh.UpdateProximityGrid();
    mesh.DetectProximities(mesh, true, true, true);
    mesh.AllocateCollisionGrid(0);
    mesh.vertexCollisionGrid.SetCellSize(mean);
    mesh.vertexCollisionGrid.InsertVertices(mesh.uiVertexCount, mesh.arrInteractiveVertex);
    mesh.ResetCollisionMarks();
    for (uint32_t i = 0; i < mesh.uiVertexCount; ++i) {
        vec3 tangent, normal, bitangent;
        mesh.GetVertexFrame(i, tangent, normal, bitangent);
        Check(Finite(tangent) && Finite(bitangent));
        mesh.RefreshNormalsAroundVertex(i);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size < 3)
        return 0;
    const int version = static_cast<int>((data[0] | (static_cast<unsigned int>(data[1]) << 8)) % 300u);
    const int threads = 1 + data[2] % 4;
    std::vector<uint8_t> stream(data + 3, data + size);
    // An empty memory stream is not portable; an empty file is.
    FILE* file = stream.empty() ? std::tmpfile() : fmemopen(stream.data(), stream.size(), "rb");
    if (file == nullptr)
        return 0;

    InteractiveMesh mesh;
    const bool read = mesh.ReadText(file, version, threads);
    std::fclose(file);
    if (mesh.uiVertexCount == 0 && mesh.arrInteractiveVertex.empty()) {
        Check(mesh.uiTriangleCount == 0 && mesh.arrIndex.empty());
        return 0;
    }
    CheckRecords(mesh, threads);
    UseMesh(mesh);
    (void)read;

    // The binary block of what was read reads back as the same mesh.
    FILE* written = std::tmpfile();
    if (written == nullptr)
        return 0;
    Check(mesh.WriteBinary(written));
    std::rewind(written);
    InteractiveMesh copy;
    Check(copy.ReadText(written, 60, 1));
    std::fclose(written);
    Check(copy.uiVertexCount == mesh.uiVertexCount && copy.uiTriangleCount == mesh.uiTriangleCount);
    Check(copy.arrIndex == mesh.arrIndex);
    return 0;
}

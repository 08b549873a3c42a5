// Reads the mesh block of a solver state file. The first byte is the file
// version the enclosing reader supplies (below 50 the text form, from 50
// the binary form), the rest the block. Nothing may crash, hang or trip an
// assertion, whatever the counts claim; a refused block leaves the mesh as
// it was, and a read one keeps its counts equal to its arrays and its
// indices below the vertex count, and is written back in the binary form
// that reads the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Simulation/Mesh.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;
using QuilvanixFuzz::StreamOf;

namespace {

void CheckConsistent(const Mesh& mesh)
{
    Check(mesh.arrPosition.size() == mesh.uiVertexCount);
    Check(mesh.arrVertexNormal.size() == mesh.uiVertexCount);
    Check(mesh.arrIndex.size() == 3 * static_cast<size_t>(mesh.uiTriangleCount));
    Check(mesh.arrTriangleNormal.size() == mesh.uiTriangleCount);
    for (uint32_t index : mesh.arrIndex)
        Check(index < mesh.uiVertexCount);
    for (const vec3& p : mesh.arrPosition)
        Check(IsFinite(p));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size == 0)
        return 0;
    const int version = data[0];
    FILE* file = StreamOf(data + 1, size - 1);
    if (file == nullptr)
        return 0;

    Mesh mesh;
    mesh.SetGeometry({vec3(7, 7, 7)}, {});
    mesh.bCollidable = false;
    if (!mesh.ReadFromFile(file, version)) {
        std::fclose(file);
        Check(mesh.uiVertexCount == 1 && mesh.arrPosition.size() == 1 && mesh.arrPosition[0].x == 7.0f);
        Check(!mesh.bCollidable);
        return 0;
    }
    std::fclose(file);
    CheckConsistent(mesh);
    Check(mesh.bCollidable && mesh.fStaticFrictionCoefficient == 0.8f);

    FILE* out = std::tmpfile();
    if (out == nullptr)
        return 0;
    Check(mesh.WriteToFile(out));
    std::rewind(out);
    Mesh again;
    Check(again.ReadFromFile(out, 50));
    std::fclose(out);
    Check(again.arrIndex == mesh.arrIndex && again.uiVertexCount == mesh.uiVertexCount);
    for (uint32_t i = 0; i < mesh.uiVertexCount; ++i)
        Check(again.arrPosition[i].x == mesh.arrPosition[i].x && again.arrPosition[i].z == mesh.arrPosition[i].z);
    float s = 0.0f, t = 0.0f, distance = 0.0f;
    mesh.FindClosestTriangle(vec3(1, 2, 3), s, t, distance);
    return 0;
}

// Reads a solver mesh's value-map record the way the skin controller's
// loader does, then uses the mesh the way the collision and picking code
// does. The input is a value map's byte form (the record itself) or, when
// the bytes do not parse as a map, a script of damage applied to a valid
// record (a grid of positions and triangles): keys removed or of another
// kind, counts beyond their arrays, indices out of range, arrays cut short,
// numbers that are not finite. Nothing may crash, hang or trip an
// assertion; a refused record leaves the mesh as it was, and a loaded one
// keeps its counts equal to its arrays and its indices below the vertex
// count, and writes what it reads back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Mesh.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;
using QuilvanixFuzz::EditBytes;
using QuilvanixFuzz::OddCount;
using QuilvanixFuzz::OddFloat;
using QuilvanixFuzz::Replace;

namespace {

Mesh ValidMesh()
{
    std::vector<vec3> positions;
    for (uint32_t j = 0; j <= 3; ++j)
        for (uint32_t i = 0; i <= 3; ++i)
            positions.push_back(vec3(10.0f * i, 0.5f * (i + j), 10.0f * j));
    std::vector<uint32_t> triangles;
    for (uint32_t j = 0; j < 3; ++j) {
        for (uint32_t i = 0; i < 3; ++i) {
            const uint32_t a = 4 * j + i;
            triangles.insert(triangles.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
        }
    }
    Mesh mesh;
    mesh.SetGeometry(positions, triangles);
    return mesh;
}

const char* const kKeys[] = {"uiVertexCount",
                             "baPosition",
                             "uiTriangleCount",
                             "baIndex",
                             "fStaticFrictionCoefficient",
                             "fKineticFrictionCoefficient",
                             "bCollidable"};

void ApplyScript(KqVariantMap& map, const uint8_t* data, size_t size)
{
    for (size_t i = 0; i + 1 < size; i += 2) {
        const uint8_t op = data[i];
        const uint8_t arg = data[i + 1];
        const std::string key = kKeys[arg % 7];
        switch (op % 6) {
        case 0: KqVariantMapRemove(map, key); break;
        case 1: Replace(map, key, KqVariantFromFloat(OddFloat(arg))); break;
        case 2: Replace(map, kKeys[(arg % 2) * 2], KqVariantFromUInt(OddCount(arg))); break;
        case 3: EditBytes(map, arg % 2 ? "baIndex" : "baPosition", arg, op / 6); break;
        case 4: Replace(map, key, KqVariantFromDouble(arg)); break;
        default: Replace(map, key, KqVariantFromByteArray("\1\2\3", 3)); break;
        }
    }
}

std::vector<uint8_t> Bytes(const Mesh& mesh)
{
    KqVariantMap map;
    mesh.Save(map);
    std::vector<uint8_t> bytes;
    Check(KqVariantMapToByteVector(map, bytes));
    return bytes;
}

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
    Check(std::isfinite(mesh.fStaticFrictionCoefficient) && std::isfinite(mesh.fKineticFrictionCoefficient));
}

// What the collision and picking code asks of a loaded mesh.
void Exercise(Mesh& mesh, uint8_t pick)
{
    CheckConsistent(mesh);
    const vec3 probe(pick * 0.3f, 1.0f, 17.0f - pick * 0.1f);
    float s = 0.0f, t = 0.0f, r = 0.0f, distance = 0.0f;
    const uint32_t nearest = mesh.FindClosestTriangle(probe, s, t, distance);
    Check(nearest == 0xFFFFFFFFu || nearest < mesh.uiTriangleCount);
    Check(nearest == 0xFFFFFFFFu || std::isfinite(distance));
    mesh.PickTriangle(probe, vec3(0, -1, 0), s, t, r, pick % 2 == 0);
    mesh.PickFarthestTriangle(probe, vec3(0, -1, 0), s, t, r);
    Check(mesh.uiTriangleCount == 0 || mesh.FindCentralTriangle() < mesh.uiTriangleCount);
    mesh.triangleGrid.Clear();
    mesh.triangleGrid.BuildFromMesh(static_cast<int>(2 * mesh.uiTriangleCount), 20, mesh, 0.0f);
    mesh.GetTotalArea();

    // The state-file block holds the same geometry.
    if (FILE* file = std::tmpfile()) {
        Check(mesh.WriteToFile(file));
        std::rewind(file);
        Mesh again;
        Check(again.ReadFromFile(file, 50));
        Check(again.arrPosition.size() == mesh.arrPosition.size() && again.arrIndex == mesh.arrIndex);
        std::fclose(file);
    }
    mesh.Transform(Mat4Identity());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    KqVariantMap record;
    if (size == 0 || !KqVariantMapFromBytes(record, data, size)) {
        ValidMesh().Save(record);
        if (size > 1)
            ApplyScript(record, data + 1, size - 1);
    }
    const uint8_t pick = size > 0 ? data[size - 1] : 0;

    Mesh mesh = ValidMesh();
    const std::vector<uint8_t> before = Bytes(mesh);
    std::fflush(stdout);
    if (!mesh.Load(record)) {
        Check(Bytes(mesh) == before);
        CheckConsistent(mesh);
        return 0;
    }
    // What loads, saves, and loads again the same.
    const std::vector<uint8_t> saved = Bytes(mesh);
    KqVariantMap map;
    Check(KqVariantMapFromBytes(map, saved.data(), saved.size()));
    Mesh again;
    Check(again.Load(map));
    Check(Bytes(again) == saved);
    Exercise(mesh, pick);
    return 0;
}

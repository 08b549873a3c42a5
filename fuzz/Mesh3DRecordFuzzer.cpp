// Reads a 3D mesh record the way a document load and an undo step do, then
// uses the mesh the way copies, mirrors and saves do. The input is a value
// map's byte form (the record itself) or, when the bytes do not parse as a
// map, a script of damage applied to a valid record (a grid of positions and
// triangles): keys removed or of another kind, counts beyond their arrays,
// indices out of range, arrays cut short, numbers that are not finite.
// Nothing may crash, hang or trip an assertion; whatever loads keeps its
// counts equal to its arrays and its indices below the vertex count, and
// reads back what it writes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Mesh/Mesh3D.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;
using QuilvanixFuzz::EditBytes;
using QuilvanixFuzz::OddCount;
using QuilvanixFuzz::Replace;

namespace {

Mesh3D ValidMesh()
{
    std::vector<vec3> positions;
    for (uint32_t j = 0; j <= 3; ++j)
        for (uint32_t i = 0; i <= 3; ++i)
            positions.push_back(vec3(10.0f * i, 10.0f * j, 0.5f * (i + j)));
    std::vector<uint32_t> triangles;
    for (uint32_t j = 0; j < 3; ++j) {
        for (uint32_t i = 0; i < 3; ++i) {
            const uint32_t a = 4 * j + i;
            triangles.insert(triangles.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
        }
    }
    Mesh3D mesh;
    mesh.SetPositions(positions);
    mesh.SetTriangles(triangles);
    return mesh;
}

const char* const kKeys[] = {"uiVertexCount3D", "baPos3D", "uiTriangleCount3D", "baTriIndex3D"};

void ApplyScript(KqVariantMap& map, const uint8_t* data, size_t size)
{
    for (size_t i = 0; i + 1 < size; i += 2) {
        const uint8_t op = data[i];
        const uint8_t arg = data[i + 1];
        const std::string key = kKeys[arg % 4];
        switch (op % 5) {
        case 0: KqVariantMapRemove(map, key); break;
        case 1: Replace(map, key, KqVariantFromFloat(1.0f)); break;
        case 2: Replace(map, kKeys[(arg % 2) * 2], KqVariantFromUInt(OddCount(arg))); break;
        case 3: EditBytes(map, arg % 2 ? "baTriIndex3D" : "baPos3D", arg, op / 5); break;
        default: Replace(map, key, KqVariantFromByteArray("\1\2\3", 3)); break;
        }
    }
}

void CheckConsistent(const Mesh3D& mesh)
{
    Check(mesh.HasPositions() == (mesh.GetOwnVertexCount() != 0));
    Check(mesh.HasTriangles() == (mesh.GetOwnTriangleCount() != 0));
    const uint32_t* indices = mesh.GetOwnTriangleIndices();
    for (size_t i = 0; indices && i < static_cast<size_t>(mesh.GetOwnTriangleCount()) * 3; ++i)
        Check(indices[i] < mesh.GetOwnVertexCount());
    for (uint32_t i = 0; i < mesh.GetOwnVertexCount(); ++i) {
        const vec3& p = mesh.GetPositions()[i];
        Check(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

// What copies, undo and saves ask of a loaded mesh.
void Exercise(Mesh3D& mesh, uint8_t pick)
{
    CheckConsistent(mesh);
    KqVariantMap saved;
    mesh.Save(saved);
    Mesh3D again;
    again.Load(saved);
    Check(again.GetOwnVertexCount() == mesh.GetOwnVertexCount());
    Check(again.GetOwnTriangleCount() == mesh.GetOwnTriangleCount());
    if (mesh.HasPositions())
        Check(std::memcmp(again.GetPositions(), mesh.GetPositions(), sizeof(vec3) * mesh.GetOwnVertexCount()) == 0);

    Mesh3D copy;
    copy.CopyFrom(mesh);
    CheckConsistent(copy);
    copy.CopyWithVertexCount(&mesh, pick % 20u);
    CheckConsistent(copy);
    copy.MirrorFrom(mesh, pick, 3.0f, 4.0f, vec3(1, 2, 3));
    copy.SetVertexCount(pick % 7u);
    copy.SetTriangleCount(pick % 3u);
    Check(copy.GetOwnVertexCount() == (copy.HasPositions() ? pick % 7u : 0u));

    KqVariantMap withCount;
    mesh.SaveWithVertexCount(withCount, pick % 20u);
    Mesh3D undo;
    undo.LoadWithVertexCount(withCount, 1000, pick % 20u);
    CheckConsistent(undo);

    if (FILE* file = std::tmpfile()) {
        Check(mesh.SaveLegacy(file));
        std::fclose(file);
    }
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

    Mesh3D mesh = ValidMesh();
    mesh.Load(record);
    Exercise(mesh, pick);

    // The undo form sizes the positions by the caller's count.
    Mesh3D sized;
    sized.LoadWithVertexCount(record, 1000, pick < 128 ? pick % 40u : 0xFFFFFFFFu - pick);
    Exercise(sized, pick);
    return 0;
}

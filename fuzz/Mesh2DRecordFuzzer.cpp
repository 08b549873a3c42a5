// Reads a 2D mesh record the way a document load does, then uses the mesh
// the way the editor does. The input is a value map's byte form (the record
// itself) or, when the bytes do not parse as a map, a script of damage
// applied to a valid record (a textured grid with quads): keys removed or of
// another kind, counts beyond their arrays, indices out of range, arrays cut
// short, numbers that are not finite. The same bytes are also read as the
// old stream form. Nothing may crash, hang or trip an assertion; a refused
// record leaves the mesh unchanged, an accepted one keeps the counts equal
// to the arrays and reads back what it writes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;
using QuilvanixFuzz::EditBytes;
using QuilvanixFuzz::OddCount;
using QuilvanixFuzz::Replace;

namespace {

Mesh2D ValidMesh()
{
    std::vector<vec2> rest;
    std::vector<vec2> uv;
    for (uint32_t j = 0; j <= 3; ++j) {
        for (uint32_t i = 0; i <= 3; ++i) {
            rest.push_back(vec2(10.0f * i, 10.0f * j));
            uv.push_back(vec2(0.1f * i, 0.1f * j));
        }
    }
    std::vector<uint32_t> tri;
    std::vector<uint32_t> quads;
    for (uint32_t j = 0; j < 3; ++j) {
        for (uint32_t i = 0; i < 3; ++i) {
            const uint32_t a = 4 * j + i;
            tri.insert(tri.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
            quads.insert(quads.end(), {a, a + 1, a + 5, a + 4});
        }
    }
    Mesh2D mesh(std::move(rest), std::move(tri));
    mesh.ReplaceBuffer(std::move(uv));
    mesh.uiQuadCount = 9;
    mesh.baQuad = std::move(quads);
    mesh.BuildQuadEdges();
    return mesh;
}

const char* const kKeys[] = {"uiVertexCount2D", "uiTriangleCount", "baTri", "uiQuadCount", "baQuad", "baTex", "baRest"};
constexpr size_t kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);

void ApplyScript(KqVariantMap& map, const uint8_t* data, size_t size)
{
    for (size_t i = 0; i + 1 < size; i += 2) {
        const uint8_t op = data[i];
        const uint8_t arg = data[i + 1];
        const std::string key = kKeys[arg % kKeyCount];
        switch (op % 6) {
        case 0: KqVariantMapRemove(map, key); break;
        case 1: Replace(map, key, KqVariantFromFloat(1.0f)); break;
        case 2: Replace(map, kKeys[(arg % 2) * 1 + (arg % 3 == 0 ? 3 : 0)], KqVariantFromUInt(OddCount(arg))); break;
        case 3: EditBytes(map, arg % 2 ? "baTri" : "baQuad", arg, op / 6); break;
        case 4: EditBytes(map, arg % 2 ? "baRest" : "baTex", arg, op / 6); break;
        default: Replace(map, key, KqVariantFromByteArray("\1\2\3", 3)); break;
        }
    }
}

void CheckConsistent(const Mesh2D& mesh)
{
    Check(mesh.baRest.size() == mesh.uiVertexCount2D);
    Check(mesh.baTri.size() == 3ull * mesh.uiTriangleCount);
    Check(mesh.baTex.empty() || mesh.baTex.size() == mesh.uiVertexCount2D);
    Check(mesh.baQuad.size() == 4ull * mesh.uiQuadCount);
    Check(mesh.baQuadEdge.size() == 8ull * mesh.uiQuadCount);
    for (uint32_t i : mesh.baTri)
        Check(i < mesh.uiVertexCount2D);
    for (uint32_t i : mesh.baQuad)
        Check(i < mesh.uiVertexCount2D);
}

// What the editor asks of a loaded mesh.
void Exercise(Mesh2D& mesh)
{
    CheckConsistent(mesh);
    KqVariantMap saved;
    mesh.Save(saved, true);
    Mesh2D again;
    Check(again.Load(saved));
    Check(again.uiVertexCount2D == mesh.uiVertexCount2D && again.baTri == mesh.baTri && again.baQuad == mesh.baQuad);

    mesh.RebuildVoxels();
    for (const vec2& p : {vec2(5, 5), vec2(-100, 0), vec2(25, 14), vec2(0, 0)}) {
        int32_t t = -1;
        vec3 w;
        if (mesh.Locate(p, t, w))
            Check(t >= 0 && static_cast<uint32_t>(t) < mesh.uiTriangleCount);
        mesh.FindInGridOrNearest(p, t, w, 1e-6f, true, 1.0f);
        mesh.FindNearest(p, t, w);
    }
    mesh.WeldCoincidentVertices();
    CheckConsistent(mesh);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    KqVariantMap record;
    if (size == 0 || !KqVariantMapFromBytes(record, data, size)) {
        ValidMesh().Save(record, size > 0 && data[0] % 2 == 0);
        if (size > 1)
            ApplyScript(record, data + 1, size - 1);
    }

    // The target holds a mesh of its own: a refused record keeps it.
    Mesh2D mesh({vec2(100, 100), vec2(120, 100), vec2(120, 130)}, {0, 1, 2});
    if (mesh.Load(record)) {
        Exercise(mesh);
    } else {
        Check(mesh.uiVertexCount2D == 3 && mesh.baTri.size() == 3 && mesh.baRest[1].x == 120.0f);
    }

    // The bytes after the first as the old stream form, with a version
    // picked by the first.
    if (size > 1) {
        static const int kVersions[] = {57, 58, 226, 227, 238, 239, 300};
        const int version = kVersions[data[0] % 7];
        FILE* file = fmemopen(const_cast<uint8_t*>(data + 1), size - 1, "rb");
        if (file) {
            Mesh2D legacy({vec2(0, 0), vec2(1, 0), vec2(0, 1)}, {0, 1, 2});
            if (legacy.LoadLegacy(file, version))
                Exercise(legacy);
            else
                Check(legacy.uiVertexCount2D == 3 && legacy.baTri.size() == 3);
            std::fclose(file);
        }
    }
    return 0;
}

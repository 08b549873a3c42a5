// 2D and 3D mesh records written by the mesh writers, the 2D mesh's older
// stream at each version boundary, and damaged records and streams.

#include "support/corpora/CorpusCatalogue.h"

#include <limits>
#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "Source/PatternEditor/Mesh/Mesh3D.h"
#include "support/ValueMapBytes.h"
#include "support/layouts/Mesh2DStreamLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString k2D = QStringLiteral("Mesh2D");
const QString k3D = QStringLiteral("Mesh3D");

// Byte arrays as the mesh records hold them: little-endian fields.
KqVariant Bytes(const ByteLayout& layout)
{
    return KqVariantFromByteArray(reinterpret_cast<const char*>(layout.bytes.data()), layout.Size());
}

KqVariant IndexBytes(const std::vector<uint32_t>& indices)
{
    ByteLayout out;
    for (uint32_t index : indices)
        out.U32(index);
    return Bytes(out);
}

// Two 10 × 10 squares side by side from (-5, 3), four triangles, two quads
// over them, texture coordinates a hundredth and a fiftieth of the position.
KqVariantMap Grid(bool withTexture)
{
    std::vector<vec2> rest;
    for (int j = 0; j <= 1; ++j) {
        for (int i = 0; i <= 2; ++i)
            rest.push_back(vec2(-5.0f + 10.0f * static_cast<float>(i), 3.0f + 10.0f * static_cast<float>(j)));
    }
    Mesh2D mesh(rest, {0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4});
    std::vector<vec2> uv;
    for (const vec2& p : rest)
        uv.push_back(vec2(p.x * 0.01f, p.y * 0.02f));
    mesh.ReplaceBuffer(std::move(uv));
    mesh.uiQuadCount = 2;
    mesh.baQuad = {0, 1, 4, 3, 1, 2, 5, 4};
    mesh.BuildQuadEdges();
    KqVariantMap map;
    mesh.Save(map, withTexture);
    return map;
}

KqVariantMap Square3D()
{
    Mesh3D mesh;
    mesh.SetPositions({vec3(0, 0, 0), vec3(10, 0, 1), vec3(10, 10, 2), vec3(0, 10, 3)});
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    KqVariantMap map;
    mesh.Save(map);
    return map;
}

} // namespace

std::vector<CorpusFile> Mesh2DCorpus()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<CorpusFile> files = {
        {k2D, QStringLiteral("textured-grid.rec"), [] { return MapBytes(Grid(true)); }},
        {k2D, QStringLiteral("grid-without-texture.rec"), [] { return MapBytes(Grid(false)); }},
        // Counts without their arrays: an empty mesh, with a warning.
        {k2D, QStringLiteral("without-positions.rec"),
         [] {
             KqVariantMap map = Grid(true);
             KqVariantMapRemove(map, "baRest");
             return MapBytes(map);
         }},
        {k2D, QStringLiteral("index-out-of-range.rec"),
         [] {
             return MapBytes(Replaced(Grid(true), "baTri", IndexBytes({0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 6})));
         }},
        {k2D, QStringLiteral("nan-position.rec"),
         [nan] {
             ByteLayout rest;
             for (int i = 0; i < 6; ++i)
                 rest.Vec2(i == 2 ? vec2(nan, 0.0f) : vec2(1.0f, 1.0f));
             return MapBytes(Replaced(Grid(true), "baRest", Bytes(rest)));
         }},
        {k2D, QStringLiteral("stream-v300-cut.bin"), [] { return Mesh2DSquareStream(300).ToByteArray().chopped(8); }},
        {k2D, QStringLiteral("stream-huge-vertex-count.bin"),
         [] { return ByteLayout().U32(0x40000000u).U32(0).U32(0).ToByteArray(); }},
    };
    // The index count (to 57), the unused block (to 226), quads (from 239).
    for (int version : {57, 58, 226, 227, 238, 239}) {
        files.push_back({k2D, QStringLiteral("stream-v%1.bin").arg(version, 3, 10, QLatin1Char('0')),
                         [version] { return Mesh2DSquareStream(version).ToByteArray(); }});
    }
    return files;
}

std::vector<CorpusFile> Mesh3DCorpus()
{
    return {
        {k3D, QStringLiteral("square.rec"), [] { return MapBytes(Square3D()); }},
        // An array shorter than its count loads empty, with a warning.
        {k3D, QStringLiteral("positions-short.rec"),
         [] { return MapBytes(Replaced(Square3D(), "baPos3D", Bytes(ByteLayout().Vec3(vec3(0, 0, 0))))); }},
        {k3D, QStringLiteral("index-out-of-range.rec"),
         [] {
             return MapBytes(Replaced(Square3D(), "baTriIndex3D", IndexBytes({0, 1, 2, 0, 2, 9})));
         }},
        {k3D, QStringLiteral("positions-wrong-kind.rec"),
         [] { return MapBytes(Replaced(Square3D(), "baPos3D", KqVariantFromFloat(1.0f))); }},
    };
}

} // namespace QuilvanixTest

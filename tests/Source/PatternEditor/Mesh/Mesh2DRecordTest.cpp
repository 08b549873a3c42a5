// The 2D mesh record and its old stream form: round trips, missing and
// damaged entries, and each version boundary of the stream.

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "support/WarningCapture.h"
#include "support/layouts/Mesh2DStreamLayout.h"
#include "tests/Source/PatternEditor/Mesh/Mesh2DFixtures.h"

using namespace Quilvane;
using QuilvanixTest::GridMesh;
using QuilvanixTest::WarningCapture;

namespace {

// Gives 6 vertices and 4 triangles; the byte arrays of the damaged records below are sized for
// these counts. The texture coordinates differ between vertices, so a mix-up in their order would
// show.
Mesh2D TexturedGrid()
{
    Mesh2D mesh = GridMesh(2, 1, 10.0f, vec2(-5.0f, 3.0f));
    std::vector<vec2> uv;
    for (const vec2& p : mesh.baRest)
        uv.push_back(vec2(p.x * 0.01f, p.y * 0.02f));
    mesh.ReplaceBuffer(std::move(uv));
    return mesh;
}

// Removes the entry first, so the new value is the one stored however an insert treats a key that
// is already there.
void Replace(KqVariantMap& map, const std::string& key, const KqVariant& value)
{
    KqVariantMapRemove(map, key);
    KqVariantMapInsert(map, key, value);
}

// A stream of the old form, written field by field.
class StreamWriter {
public:
    // Owns the temporary file and closes whichever file the member holds at the end, so a test may
    // close it and put another in its place. Pass the writer by reference, since a copy would
    // close the same file again.
    StreamWriter() : file(std::tmpfile()) {}
    ~StreamWriter() { std::fclose(file); }
    void U32(uint32_t v) { WriteStreamUInt32(file, v); }
    void Pairs(const std::vector<vec2>& pairs)
    {
        for (const vec2& p : pairs)
            WriteStreamVec2(file, p);
    }
    FILE* Rewind()
    {
        // Besides going back to the start, C requires a repositioning call between writing to a
        // stream and reading from it.
        std::rewind(file);
        return file;
    }
    FILE* file;
};

const std::vector<vec2> kRest{vec2(0, 0), vec2(10, 0), vec2(10, 10), vec2(0, 10)};
const std::vector<vec2> kTex{vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1)};

// The stream form of a square of two triangles, with one quad from version
// 239 on.
void WriteSquare(StreamWriter& out, int version)
{
    const QuilvanixTest::ByteLayout square = QuilvanixTest::Mesh2DSquareStream(version);
    std::fwrite(square.bytes.data(), 1, square.Size(), out.file);
}

} // namespace

TEST(Mesh2DRecord, RoundTripWithAndWithoutTexture)
{
    Mesh2D source = TexturedGrid();
    source.uiQuadCount = 2;
    // The second quad repeats its last corner and so stands for the single triangle 1, 2, 5. It
    // must survive the round trip like a full quad.
    source.baQuad = {0, 1, 4, 3, 1, 2, 5, 5};
    source.BuildQuadEdges();

    KqVariantMap withTexture;
    source.Save(withTexture, true);
    Mesh2D loaded;
    // Loading a record with quads has to turn the wish on again.
    loaded.SetQuadMesh(false);
    ASSERT_TRUE(loaded.Load(withTexture));
    EXPECT_EQ(loaded.uiVertexCount2D, source.uiVertexCount2D);
    EXPECT_EQ(loaded.baTri, source.baTri);
    EXPECT_EQ(loaded.baQuad, source.baQuad);
    EXPECT_EQ(loaded.baQuadTriangle, source.baQuadTriangle);
    EXPECT_TRUE(loaded.GetQuadMeshWish());
    for (size_t i = 0; i < source.baRest.size(); ++i) {
        EXPECT_EQ(loaded.baRest[i].x, source.baRest[i].x);
        EXPECT_EQ(loaded.baRest[i].y, source.baRest[i].y);
        EXPECT_EQ(loaded.baTex[i].x, source.baTex[i].x);
    }

    KqVariantMap without;
    source.Save(without, false);
    EXPECT_FALSE(KqVariantMapContains(without, "baTex"));
    // The target already has texture coordinates. A record without them must leave zeros, one per
    // vertex, rather than the old values.
    Mesh2D plain = TexturedGrid();
    ASSERT_TRUE(plain.Load(without));
    ASSERT_EQ(plain.baTex.size(), plain.uiVertexCount2D);
    for (const vec2& uv : plain.baTex)
        EXPECT_TRUE(uv.x == 0.0f && uv.y == 0.0f);
}

TEST(Mesh2DRecord, NoQuadsClearsTheWish)
{
    KqVariantMap record;
    GridMesh(1, 1, 1.0f).Save(record, false);
    Mesh2D mesh;
    // The mesh starts with the wish set and one quad, so the test shows that loading clears old
    // state instead of merely not adding any.
    mesh.SetQuadMesh(true);
    mesh.uiQuadCount = 1;
    mesh.baQuad = {0, 0, 0, 0};
    ASSERT_TRUE(mesh.Load(record));
    EXPECT_FALSE(mesh.GetQuadMeshWish());
    EXPECT_EQ(mesh.GetQuadMesh(), nullptr);
    EXPECT_TRUE(mesh.baQuad.empty());
}

// The counts stay in the record while one array is removed. The load still succeeds, but with an
// empty mesh and exactly one warning, and nothing of the previous 3 × 3 grid may remain.
TEST(Mesh2DRecord, MissingArraysLoadAnEmptyMesh)
{
    for (const char* key : {"baRest", "baTri"}) {
        KqVariantMap record;
        TexturedGrid().Save(record, true);
        KqVariantMapRemove(record, key);
        Mesh2D mesh = GridMesh(3, 3, 1.0f);
        WarningCapture log;
        EXPECT_TRUE(mesh.Load(record)) << key;
        EXPECT_EQ(mesh.uiVertexCount2D, 0u) << key;
        EXPECT_EQ(mesh.uiTriangleCount, 0u) << key;
        EXPECT_TRUE(mesh.baRest.empty() && mesh.baTri.empty() && mesh.baTex.empty()) << key;
        EXPECT_EQ(log.Warnings().size(), 1) << key;
    }

    // A count far beyond its array allocates nothing.
    KqVariantMap huge;
    TexturedGrid().Save(huge, false);
    // At 8 bytes a position this count would ask for about 34 GB, while the array holds 6
    // positions. The count has to be compared with the array before any memory is sized by it.
    Replace(huge, "uiVertexCount2D", KqVariantFromUInt(0xFFFFFFFFu));
    Mesh2D mesh;
    WarningCapture log;
    EXPECT_TRUE(mesh.Load(huge));
    EXPECT_EQ(mesh.uiVertexCount2D, 0u);
}

TEST(Mesh2DRecord, DamagedRecordsAreRefusedAndLeaveTheMesh)
{
    struct Case {
        const char* name;
        const char* key;
        KqVariant value;
        bool accepted;
    };
    std::vector<uint8_t> badIndex(48, 0);
    badIndex[8] = 6; // a triangle corner of index 6 in a mesh of 6 vertices (of 4 triangles)
    // Six positions of 8 bytes. The four bytes written from offset 12 on, lowest first, make the y
    // of vertex 1 a quiet NaN and leave the other values zero.
    std::vector<uint8_t> nanRest(48, 0);
    const uint32_t nanBits = 0x7FC00000u;
    for (int b = 0; b < 4; ++b)
        nanRest[12 + b] = static_cast<uint8_t>(nanBits >> (8 * b));
    const Case cases[] = {
        {"triangle index at the vertex count", "baTri",
         KqVariantFromByteArray(reinterpret_cast<const char*>(badIndex.data()), badIndex.size()), false},
        {"quad index beyond the vertices", "baQuad", KqVariantFromByteArray("\x09\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16),
         false},
        {"position not a number", "baRest",
         KqVariantFromByteArray(reinterpret_cast<const char*>(nanRest.data()), nanRest.size()), false},
        // Quads without their array are dropped, the triangles stay.
        {"quads without array", "baQuad", KqVariantFromByteArray("\0\0\0\0", 4), true},
        // A mistyped count keeps the member's value (6 vertices here).
        {"count of another kind", "uiVertexCount2D", KqVariantFromFloat(6.0f), true},
    };
    for (const Case& c : cases) {
        KqVariantMap record;
        Mesh2D source = TexturedGrid();
        source.Save(record, true);
        // The source has no quads, so a count of one is added to bring the quad checks into play.
        // Unless the case damages baQuad itself, the valid quad 0, 1, 4, 3 follows, so that the
        // entry under test is the one thing wrong.
        Replace(record, "uiQuadCount", KqVariantFromUInt(1));
        Replace(record, c.key, c.value);
        if (std::string(c.key) != "baQuad")
            Replace(record, "baQuad", KqVariantFromByteArray("\0\0\0\0\1\0\0\0\4\0\0\0\3\0\0\0", 16));

        // This grid also has 6 vertices and 4 triangles, but in another arrangement. The mistyped
        // count therefore leaves a 6 that fits the record's arrays, and for a refused record the
        // triangle indices reveal whether the mesh was touched.
        Mesh2D mesh = GridMesh(1, 2, 2.0f);
        const Mesh2D before = mesh;
        WarningCapture log;
        EXPECT_EQ(mesh.Load(record), c.accepted) << c.name;
        if (!c.accepted) {
            EXPECT_EQ(mesh.baTri, before.baTri) << c.name;
            EXPECT_EQ(mesh.uiVertexCount2D, before.uiVertexCount2D) << c.name;
            EXPECT_FALSE(log.Warnings().empty()) << c.name;
        } else {
            EXPECT_EQ(mesh.uiTriangleCount, 4u) << c.name;
        }
        EXPECT_EQ(mesh.baRest.size(), mesh.uiVertexCount2D) << c.name;
    }
}

// The versions come in pairs on either side of a format change: 57 and 58, 226 and 227, 238 and
// 239. The same square must come out of each form.
TEST(Mesh2DRecord, LegacyVersionBoundaries)
{
    // Version, whether the stored count is of indices, the skipped block,
    // the quad block.
    for (int version : {57, 58, 226, 227, 238, 239}) {
        StreamWriter out;
        WriteSquare(out, version);
        Mesh2D mesh;
        mesh.SetQuadMesh(true);
        ASSERT_TRUE(mesh.LoadLegacy(out.Rewind(), version)) << version;
        EXPECT_EQ(mesh.uiTriangleCount, 2u) << version;
        EXPECT_EQ(mesh.baTri, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3})) << version;
        EXPECT_EQ(mesh.baRest[2].x, 10.0f) << version;
        EXPECT_EQ(mesh.baTex[2].y, 1.0f) << version;
        EXPECT_EQ(mesh.IsQuadMesh(), version >= 239) << version;
        // Before the quad block the wish is not touched.
        EXPECT_TRUE(mesh.GetQuadMeshWish()) << version;
        // The reader must have consumed the stream to its last byte. A block skipped wrongly or
        // left unread would be noticed here even if the arrays looked right.
        EXPECT_EQ(std::fgetc(out.file), EOF) << version;
    }
}

// The halves share one file position, so the topology must be read first. It already sizes baRest
// for the 4 vertices, and the geometry then fills in the positions.
TEST(Mesh2DRecord, LegacyHalvesOneByOne)
{
    StreamWriter out;
    WriteSquare(out, 300);
    FILE* file = out.Rewind();
    Mesh2D mesh;
    ASSERT_TRUE(mesh.LoadLegacyTopology(file, 300));
    EXPECT_EQ(mesh.baRest.size(), 4u);
    ASSERT_TRUE(mesh.LoadLegacyGeometry(file, 300));
    EXPECT_EQ(mesh.baRest[3].y, 10.0f);
}

TEST(Mesh2DRecord, DamagedLegacyStreamsLeaveTheMesh)
{
    struct Case {
        const char* name;
        void (*write)(StreamWriter&);
    };
    const Case cases[] = {
        {"ends in the positions",
         [](StreamWriter& o) {
             // The positions come last in this form, so dropping 8 bytes removes one pair of
             // floats. The file is read back and its shortened content goes into a new temporary
             // file, which the writer then closes instead of the first.
             WriteSquare(o, 300);
             std::fflush(o.file);
             // Cut the last position.
             std::vector<char> bytes(static_cast<size_t>(std::ftell(o.file)));
             std::rewind(o.file);
             std::fread(bytes.data(), 1, bytes.size(), o.file);
             std::fclose(o.file);
             o.file = std::tmpfile();
             std::fwrite(bytes.data(), 1, bytes.size() - 8, o.file);
         }},
        {"huge vertex count",
         [](StreamWriter& o) {
             // At 8 bytes a position this count makes 2^33 bytes, which wraps to 0 in 32 bits, so
             // a size check done in 32-bit arithmetic would let it pass.
             o.U32(0x40000000u);
             o.U32(0);
             o.U32(0);
         }},
        {"huge triangle count",
         [](StreamWriter& o) {
             o.U32(4);
             o.U32(0x7FFFFFFFu);
         }},
        {"index out of range",
         [](StreamWriter& o) {
             // The one triangle uses index 4 where 0 to 3 are valid. The rest of the stream is
             // complete, so the refusal must come from the index and not from an early end.
             o.U32(4);
             o.U32(1);
             for (uint32_t i : {0u, 1u, 4u})
                 o.U32(i);
             o.U32(0);
             o.Pairs(kTex);
             o.Pairs(kRest);
         }},
    };
    for (const Case& c : cases) {
        StreamWriter out;
        c.write(out);
        // This mesh has 4 vertices like the square in the streams, so the count alone would not
        // show a partial load. Its vertex 3 is at x = 5, where the square has 0.
        Mesh2D mesh = GridMesh(1, 1, 5.0f);
        EXPECT_FALSE(mesh.LoadLegacy(out.Rewind(), 300)) << c.name;
        EXPECT_EQ(mesh.uiVertexCount2D, 4u) << c.name;
        EXPECT_EQ(mesh.baRest[3].x, 5.0f) << c.name;
        EXPECT_EQ(mesh.baTri.size(), 6u) << c.name;
    }
}

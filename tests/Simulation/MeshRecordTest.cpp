// The saved forms of a mesh: the value-map record and the block of the
// solver state file, read back whole or refused without a change.

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Mesh.h"
#include "support/ValueMapBytes.h"
#include "support/WarningCapture.h"
#include "support/layouts/MeshBlockLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Checks both saved forms of a mesh by writing one, reading it into a second mesh and comparing
// the two, then by feeding in damaged input. Save and Load use a value map with named settings and
// two byte arrays; WriteToFile and ReadFromFile use a stream block holding counts, positions and
// indices, where the version passed to the read picks text or binary. Normals are stored in
// neither form, so a matching normal after a read means it was rebuilt. Refusal tests first give
// the target mesh recognisable contents, then check that these survive.
Mesh Square()
{
    const MeshBlock block = SquareMeshBlock();
    Mesh mesh;
    mesh.SetGeometry(block.positions, block.indices);
    return mesh;
}

// A failed ASSERT leaves this helper, not the calling test, so the caller carries on after it. The
// size checks come first because the memcmp calls below read uiVertexCount elements from the
// arrays.
void ExpectSameGeometry(const Mesh& a, const Mesh& b)
{
    ASSERT_EQ(a.uiVertexCount, b.uiVertexCount);
    ASSERT_EQ(a.uiTriangleCount, b.uiTriangleCount);
    ASSERT_EQ(a.arrPosition.size(), a.uiVertexCount);
    ASSERT_EQ(a.arrVertexNormal.size(), a.uiVertexCount);
    ASSERT_EQ(a.arrTriangleNormal.size(), a.uiTriangleCount);
    // Comparing bytes is stricter than comparing floats: 0.0f and -0.0f are equal under == but
    // differ here.
    EXPECT_EQ(std::memcmp(a.arrPosition.data(), b.arrPosition.data(), sizeof(vec3) * a.uiVertexCount), 0);
    EXPECT_EQ(a.arrIndex, b.arrIndex);
    EXPECT_EQ(std::memcmp(a.arrVertexNormal.data(), b.arrVertexNormal.data(), sizeof(vec3) * a.uiVertexCount), 0);
}

// Wraps raw bytes in the kind of value that baPosition and baIndex hold, so a test can swap in an
// array of the wrong length or content. The counts stay under their own keys and are not adjusted.
KqVariant Bytes(const ByteLayout& layout)
{
    return KqVariantFromByteArray(reinterpret_cast<const char*>(layout.bytes.data()), layout.Size());
}

} // namespace

TEST(MeshRecord, RoundTripKeepsGeometryBitForBitAndTheSettings)
{
    Mesh mesh = Square();
    // The settings are assigned after Square() because SetGeometry puts them back to their
    // defaults. All three differ from the defaults, so a Load that skipped one would show.
    mesh.fStaticFrictionCoefficient = 0.31f;
    mesh.fKineticFrictionCoefficient = 0.125f;
    mesh.bCollidable = false;
    mesh.arrPosition[1].y = -0.0f; // even the sign of a zero
    KqVariantMap map;
    mesh.Save(map);
    // Five scalar keys (two counts, two frictions, the collidable flag) plus baPosition and
    // baIndex.
    EXPECT_EQ(map.Size(), 7u);

    Mesh loaded;
    ASSERT_TRUE(loaded.Load(map));
    ExpectSameGeometry(loaded, mesh);
    // The sign bit is tested directly, since an == against zero would pass for either sign.
    EXPECT_TRUE(std::signbit(loaded.arrPosition[1].y));
    EXPECT_EQ(loaded.fStaticFrictionCoefficient, 0.31f);
    EXPECT_EQ(loaded.fKineticFrictionCoefficient, 0.125f);
    EXPECT_FALSE(loaded.bCollidable);
    KqVariantMap again;
    loaded.Save(again);
    // Saving the loaded mesh must give an equal map, which also covers values the checks above do
    // not name.
    EXPECT_TRUE(again == map);

    // An empty mesh: five keys, no arrays, and it loads empty.
    KqVariantMap empty;
    Mesh().Save(empty);
    EXPECT_EQ(empty.Size(), 5u);
    EXPECT_FALSE(KqVariantMapContains(empty, "baPosition"));
    EXPECT_FALSE(KqVariantMapContains(empty, "baIndex"));
    Mesh none = Square();
    none.ClearGeometry();
    ASSERT_TRUE(none.Load(empty));
    EXPECT_EQ(none.uiVertexCount, 0u);
    EXPECT_TRUE(none.arrVertexNormal.empty());
    EXPECT_TRUE(none.arrTriangleNormal.empty());
}

TEST(MeshRecord, MissingAndMistypedSettingsKeepTheirDefaults)
{
    Mesh source = Square();
    source.fStaticFrictionCoefficient = 0.5f;
    source.fKineticFrictionCoefficient = 0.5f;
    source.bCollidable = false;
    KqVariantMap map;
    source.Save(map);
    KqVariantMapRemove(map, "bCollidable");
    KqVariantMapRemove(map, "fKineticFrictionCoefficient");
    // 0.5 is exact in both float and double, so it is the stored type that makes Load reject this
    // value, not lost precision.
    map = Replaced(map, "fStaticFrictionCoefficient", KqVariantFromDouble(0.5));

    Mesh loaded;
    // Non-default values before the Load tell two outcomes apart: a missing or mistyped key yields
    // the default 0.8, not the 0.1 the mesh already had.
    loaded.fStaticFrictionCoefficient = 0.1f;
    loaded.bCollidable = false;
    {
        // The inner scope ends this capture before the next one starts. The exact match also shows
        // that the two removed keys print nothing; the mistyped one accounts for the whole output.
        WarningCapture printed;
        ASSERT_TRUE(loaded.Load(map));
        EXPECT_EQ(printed.Printed(), "Wrong type-conversion : toFloat()\n");
    }
    EXPECT_EQ(loaded.fStaticFrictionCoefficient, 0.8f);
    EXPECT_EQ(loaded.fKineticFrictionCoefficient, 0.05f);
    EXPECT_TRUE(loaded.bCollidable);

    // A friction that is not a number keeps the default, with a warning.
    WarningCapture warnings;
    Mesh odd;
    // The map still carries the double static friction, which warns too, so the check below looks
    // for the key name instead of comparing the full text.
    ASSERT_TRUE(odd.Load(
        Replaced(map, "fKineticFrictionCoefficient", KqVariantFromFloat(std::numeric_limits<float>::quiet_NaN()))));
    EXPECT_EQ(odd.fKineticFrictionCoefficient, 0.05f);
    EXPECT_TRUE(warnings.Contains("fKineticFrictionCoefficient"));
    // A longer array than its count: the first count × 12 bytes are used.
    ByteLayout positions;
    for (const vec3& p : SquareMeshBlock().positions)
        positions.Vec3(p);
    // A fifth position makes the array 60 bytes against a count of 4, which needs 48. The surplus
    // is ignored, while an array that is too short is refused.
    positions.Vec3(vec3(99, 99, 99));
    Mesh extra;
    ASSERT_TRUE(extra.Load(Replaced(map, "baPosition", Bytes(positions))));
    EXPECT_EQ(extra.uiVertexCount, 4u);
}

TEST(MeshRecord, RecordsThatDoNotHoldUpAreRefusedWithoutAChange)
{
    KqVariantMap map;
    Square().Save(map);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The warning is a fragment of the expected message, so a row passes when it is refused for
    // its own reason and not for some other fault.
    struct Row {
        const char* name;
        KqVariantMap record;
        const char* warning;
    };
    // Each row spoils one entry of a good record with 4 vertices and 2 triangles. A triangle count
    // of 3 needs 36 index bytes where 24 are stored. The float vertex count is not taken as 4: the
    // record then fails on its indices, not on the array size.
    const std::vector<Row> rows = {
        {"vertex count beyond the array", Replaced(map, "uiVertexCount", KqVariantFromUInt(0xFFFFFFFFu)),
         "does not hold them"},
        {"positions absent",
         [&] {
             // Works on a copy, because the other rows are built from the same map.
             KqVariantMap m = map;
             KqVariantMapRemove(m, "baPosition");
             return m;
         }(),
         "does not hold them"},
        {"positions cut short", Replaced(map, "baPosition", Bytes(ByteLayout().Vec3(vec3(0, 0, 0)))),
         "does not hold them"},
        {"triangle count beyond the array", Replaced(map, "uiTriangleCount", KqVariantFromUInt(3)),
         "does not hold them"},
        {"a corner beyond the vertices",
         Replaced(map, "baIndex", Bytes(ByteLayout().U32(0).U32(1).U32(2).U32(0).U32(2).U32(4))),
         "not below the vertex count"},
        {"a vertex count of another kind, triangles kept", Replaced(map, "uiVertexCount", KqVariantFromFloat(4.0f)),
         "not below the vertex count"},
        {"a position that is not finite",
         Replaced(
             map, "baPosition",
             Bytes(ByteLayout().Vec3(vec3(0, 0, 0)).Vec3(vec3(nan, 0, 0)).Vec3(vec3(0, 0, 0)).Vec3(vec3(0, 0, 0)))),
         "not finite"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Mesh mesh;
        mesh.SetGeometry({vec3(1, 2, 3)}, {});
        // Set after SetGeometry, which would reset it. The records hold the default 0.05, so a
        // Load that applied settings before checking the geometry would overwrite this 0.4.
        mesh.fKineticFrictionCoefficient = 0.4f;
        WarningCapture warnings;
        EXPECT_FALSE(mesh.Load(row.record));
        EXPECT_TRUE(warnings.Contains(row.warning)) << qPrintable(warnings.Warnings().join('\n'));
        EXPECT_EQ(mesh.uiVertexCount, 1u);
        EXPECT_EQ(mesh.arrPosition[0].z, 3.0f);
        EXPECT_EQ(mesh.fKineticFrictionCoefficient, 0.4f);
    }
}

TEST(MeshBlock, BinaryBlockWritesAndReadsBack)
{
    Mesh two;
    two.SetGeometry({vec3(1, 2, 3), vec3(4, 5, 6)}, {});
    StreamFile file(QByteArray{});
    ASSERT_TRUE(two.WriteToFile(file.get()));
    EXPECT_EQ(file.Position(), 32); // 4 + 2 × 12 + 4

    Mesh square = Square();
    StreamFile out(QByteArray{});
    ASSERT_TRUE(square.WriteToFile(out.get()));
    // Besides going back to the start, the rewind is what C requires between writing and reading
    // on one stream.
    std::rewind(out.get());
    Mesh read;
    // The block has no room for surface settings, so a successful read sets them to the defaults;
    // these values make that visible.
    read.fStaticFrictionCoefficient = 0.2f;
    read.bCollidable = false;
    ASSERT_TRUE(read.ReadFromFile(out.get(), 50));
    ExpectSameGeometry(read, square);
    EXPECT_EQ(read.fStaticFrictionCoefficient, 0.8f);
    EXPECT_EQ(read.fKineticFrictionCoefficient, 0.05f);
    EXPECT_TRUE(read.bCollidable);
    // Exactly the block was read.
    EXPECT_EQ(out.Position(), static_cast<int64_t>(MeshBlockBinary(SquareMeshBlock()).Size()));
}

TEST(MeshBlock, TextBlockReadsWhateverTheSpacing)
{
    const Mesh expected = Square();
    for (MeshTextSpacing spacing : {MeshTextSpacing::AsWritten, MeshTextSpacing::OneItemPerLine,
                                    MeshTextSpacing::OneNumberPerLine, MeshTextSpacing::CrLf}) {
        SCOPED_TRACE(static_cast<int>(spacing));
        StreamFile file(MeshBlockText(SquareMeshBlock(), spacing));
        Mesh mesh;
        // Starts as false so that the check after the read proves the text form resets the flag as
        // the binary form does.
        mesh.bCollidable = false;
        ASSERT_TRUE(mesh.ReadFromFile(file.get(), 49));
        ExpectSameGeometry(mesh, expected);
        EXPECT_TRUE(mesh.bCollidable);
    }
    // The version decides the form: text read as binary is refused.
    StreamFile text(MeshBlockText(SquareMeshBlock()));
    Mesh mesh;
    WarningCapture warnings;
    // Read as a binary count, the leading letters "Vert" give more than a billion vertices in
    // either byte order, far beyond what the file holds.
    EXPECT_FALSE(mesh.ReadFromFile(text.get(), 50));
    EXPECT_EQ(mesh.uiVertexCount, 0u);
}

TEST(MeshBlock, DamagedBlocksAreRefusedWithoutAChange)
{
    const MeshBlock square = SquareMeshBlock();
    const QByteArray binary = MeshBlockBinary(square).ToByteArray();
    MeshBlock outOfRange = square;
    // With 4 vertices the highest valid index is 3, so 4 is the nearest value out of range. It
    // sits in the second triangle, so checking the first alone would miss it.
    outOfRange.indices[4] = 4;
    struct Row {
        const char* name;
        QByteArray bytes;
        int version;
    };
    // The intact binary block is 4 + 48 + 4 + 24 = 80 bytes, so dropping 2 cuts into the last
    // index, and keeping 20 leaves one whole position and part of the next. The count 0x40000000
    // times 12 bytes is exactly 3 × 2^32, which wraps to 0 in 32 bits, so a size check done in
    // that width would let it through.
    const std::vector<Row> rows = {
        {"binary cut in the indices", binary.chopped(2), 50},
        {"binary cut in the positions", binary.left(20), 50},
        {"binary vertex count beyond the file", ByteLayout().U32(0x40000000u).U32(0).ToByteArray(), 100},
        {"binary triangle count beyond the file", ByteLayout().U32(0).U32(0xFFFFFFFFu).Zeros(12).ToByteArray(), 50},
        {"binary corner beyond the vertices", MeshBlockBinary(outOfRange).ToByteArray(), 50},
        {"binary position not finite",
         ByteLayout().U32(1).Vec3(vec3(std::numeric_limits<float>::infinity(), 0, 0)).U32(0).ToByteArray(), 50},
        {"text cut short", MeshBlockText(square).chopped(8), 49},
        {"text vertex count beyond the file", "VertexCount: 2000000000\n0 0 0\n", 49},
        {"text negative triangle count", "VertexCount: 0\n\nTriangleCount: -3\n", 21},
        {"text corner beyond the vertices", MeshBlockText(outOfRange), 49},
        {"text negative corner", "VertexCount: 1\n0 0 0 \nTriangleCount: 1\n0 -1 0 \n", 49},
        {"text coordinate that is no number", "VertexCount: 1\n0 nan 0 \nTriangleCount: 0\n\n", 49},
        {"text without its heading", "Vertices: 1\n0 0 0 \nTriangleCount: 0\n\n", 49},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Mesh mesh;
        mesh.SetGeometry({vec3(1, 2, 3)}, {});
        // A successful read would turn this back to true, so finding it still false shows the
        // refusal came before the settings were touched.
        mesh.bCollidable = false;
        StreamFile file(row.bytes);
        WarningCapture warnings;
        EXPECT_FALSE(mesh.ReadFromFile(file.get(), row.version));
        // Some warning is required here, but unlike the record test its wording is left open.
        EXPECT_FALSE(warnings.Warnings().isEmpty());
        EXPECT_EQ(mesh.uiVertexCount, 1u);
        EXPECT_EQ(mesh.arrPosition.size(), 1u);
        EXPECT_FALSE(mesh.bCollidable);
    }
    Mesh mesh;
    // A null stream is refused with a plain false.
    EXPECT_FALSE(mesh.ReadFromFile(nullptr, 50));
}

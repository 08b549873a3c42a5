/*
 * Checks points anchored to a mesh by a triangle index and three weights: on a pattern, on a solid
 * mesh or tape line, and as chalk points lying just above the cloth. An anchor turns its weights
 * into 2D and 3D positions, and can look up its triangle again from its local position when the
 * mesh changes. The tests also save and load anchors as keyed records and as binary streams, where
 * the version number decides which bytes are read. Damaged indices and weights must end in a
 * defined state.
 */
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Mesh.h"
#include "Source/Common/LegacyStream.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ParametricChalkPoint.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Pattern/PatternFixtures.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

using namespace Quilvane;
using QuilvanixTest::MakeRectanglePattern;
using QuilvanixTest::TestPattern;

namespace {

// Owns a temporary file, which the system removes once it is closed.
struct TempStream {
    FILE* file = std::tmpfile();
    ~TempStream()
    {
        if (file)
            std::fclose(file);
    }
    // Also rewinds the file. Several tests call this after writing just to read from the
    // beginning, so the rewind must stay.
    long Size()
    {
        std::fseek(file, 0, SEEK_END);
        const long size = std::ftell(file);
        std::rewind(file);
        return size;
    }
};

void ExpectVec3(const vec3& v, float x, float y, float z)
{
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}

// Four patterns in a list, self indices renumbered.
// An anchor at the position on the pattern, located on its mesh.
ParametricPoint AnchorAt(IPatternPiece& pattern, const vec2& position)
{
    ParametricPoint anchor;
    anchor.SetPattern(&pattern);
    anchor.SetLocalPosition(position);
    // Comes last because it searches the pattern's mesh for the triangle under the local position,
    // so both must be set by then.
    anchor.Relocate();
    return anchor;
}

// The unique pointers own the patterns while the list refers to them. Renumbering after the last
// one is added makes each pattern's own index equal its place in the list, which is what a saved
// anchor stores.
struct Garment {
    std::vector<std::unique_ptr<TestPattern>> patterns;
    PatternList list;
    explicit Garment(int count)
    {
        for (int i = 0; i < count; ++i) {
            patterns.push_back(MakeRectanglePattern(10, 10));
            list.push_back(patterns.back().get());
        }
        list.RenumberSelfIndex();
    }
};

// A tape of five points along the x axis: segment 2 at ratio 0.25 gives x = 2.25.
class FixedTape : public AvatarTapeLine {
public:
    unsigned int GetTapePointCount() const override { return 5; }
    vec3 GetTapePoint(unsigned int segment, float ratio) const override
    {
        return vec3(static_cast<float>(segment) + ratio, 0, 0);
    }
};

// Vertices go along x with y alternating between 0 and 1. The two triangles use the first four, so
// at least four are needed; further ones change nothing but the vertex count.
Mesh MakeMesh(uint32_t vertices)
{
    std::vector<vec3> positions;
    for (uint32_t i = 0; i < vertices; ++i)
        positions.emplace_back(static_cast<float>(i), static_cast<float>(i % 2), 0.0f);
    Mesh mesh;
    mesh.SetGeometry(positions, {0, 1, 2, 1, 2, 3});
    return mesh;
}

} // namespace

TEST(ParametricPointAnchor, ValidityNeedsWeightsOnTheTriangle)
{
    auto pattern = MakeRectanglePattern(10, 10);
    struct Case {
        vec3 abc;
        bool valid;
    };
    // Valid weights are not negative and do not sum to more than 1: the second set reaches 1.3 and
    // the third has a negative. IsUsable does not look at the weights and stays true.
    for (const Case& c : {Case{vec3(0.2f, 0.3f, 0.5f), true}, Case{vec3(0.6f, 0.6f, 0.1f), false},
                          Case{vec3(-0.01f, 0.5f, 0.5f), false}}) {
        ParametricPoint point(pattern.get(), 0, c.abc);
        EXPECT_EQ(point.IsValid(), c.valid) << c.abc.x << " " << c.abc.y;
        EXPECT_TRUE(point.IsUsable());
    }
    // The mesh has no triangle 2. Such an anchor answers with the origin and the normal (0, 1, 0)
    // and does not read past the mesh.
    ParametricPoint outside(pattern.get(), 2, vec3(0.2f, 0.3f, 0.5f));
    EXPECT_FALSE(outside.IsValid());
    ExpectVec3(outside.GetPosition3D(), 0, 0, 0);
    ExpectVec3(outside.GetNormal3D(), 0, 1, 0);

    ParametricPoint none;
    EXPECT_FALSE(none.IsValid());
    vec2 emitted(0, 0);
    EXPECT_FALSE(none.GetEmitPosition2D(emitted));
    // Without a pattern there is nothing to search, and the triangle index stays at -1.
    none.Relocate();
    EXPECT_EQ(none.GetTriangleIndex(), -1);
}

// A point found inside a triangle is valid although its weights' float sum
// passes 1 by rounding: (60, 20) on the lower triangle of a 100 mm square has
// the weights 0.4, 0.4 and 0.2.
TEST(ParametricPointAnchor, APointLocatedInsideATriangleIsValidWhateverTheRounding)
{
    auto pattern = MakeRectanglePattern(100, 100);
    // The first three points lie below the square's diagonal and (20, 60) above it, so both
    // triangles are tried.
    for (const vec2& at : {vec2(60, 20), vec2(30, 10), vec2(70, 35), vec2(20, 60)}) {
        ParametricPoint point;
        point.SetPattern(pattern.get());
        point.SetLocalPosition(at);
        point.Relocate();
        EXPECT_TRUE(point.IsValid()) << at.x << ", " << at.y;
        EXPECT_NEAR(point.GetPosition2D().x, at.x, 1e-3f);
    }
}

TEST(ParametricPointAnchor, EdgeAndVertexIndices)
{
    ParametricPoint point;
    struct Case {
        vec3 abc;
        int edge;
        int vertex;
    };
    // Edge n runs from vertex n to the next, and a zero weight puts the point on the edge opposite
    // that vertex: a zero first weight gives edge 1. At a vertex two weights are zero and the
    // first one found decides, so (0, 0, 1) is edge 1 and vertex 2.
    for (const Case& c :
         {Case{vec3(0, 0.5f, 0.5f), 1, -1}, Case{vec3(0.5f, 0, 0.5f), 2, -1}, Case{vec3(0.5f, 0.5f, 0), 0, -1},
          Case{vec3(0, 0, 1), 1, 2}, Case{vec3(0.2f, 0.3f, 0.5f), -1, -1}}) {
        KqVariantMap map;
        KqVariantMapInsert(map, "v3ABC", KqVariantFromVec3(c.abc));
        // The indices come from the loaded weights alone, as the pattern list is empty.
        point.Load(map, 0, PatternList(), 0, false, false);
        EXPECT_EQ(point.GetEdgeIndex(), c.edge);
        EXPECT_EQ(point.GetVertexIndex(), c.vertex);
    }
}

TEST(ParametricPointAnchor, FollowsThePatternAndItsMesh)
{
    auto pattern = MakeRectanglePattern(10, 10);
    mat3 moved = Mat3Identity();
    // Element 6 is the x translation, so the pattern sits 100 to the right in the window.
    moved[6] = 100;
    pattern->SetLocalMatrix(moved);
    // The mesh lies in pattern-window coordinates.
    pattern->SetMesh({{100, 0}, {110, 0}, {110, 10}, {100, 10}}, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
                     {{0, 1, 2}, {0, 2, 3}});
    // In x, 0.5 × 100 + 0.25 × 110 + 0.25 × 110 = 105 in the window, which is 5 in the pattern's
    // own coordinates.
    ParametricPoint point(pattern.get(), 0, vec3(0.5f, 0.25f, 0.25f));
    EXPECT_NEAR(point.GetLocalPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(point.GetLocalPosition().y, 2.5f, 1e-4f);
    EXPECT_NEAR(point.GetPosition2D().x, 105.0f, 1e-4f);
    ExpectVec3(point.GetPosition3D(), 5, 2.5f, 0);
    ExpectVec3(point.GetNormal3D(), 0, 0, 1);

    // Re-meshed: the local position finds its triangle again.
    pattern->SetMesh({{100, 0}, {110, 0}, {110, 10}, {100, 10}}, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
                     {{0, 2, 3}, {0, 1, 2}});
    point.Relocate();
    EXPECT_EQ(point.GetTriangleIndex(), 1);
    EXPECT_TRUE(point.IsValid());
    ExpectVec3(point.GetPosition3D(), 5, 2.5f, 0);

    // An inactive pattern makes the point unusable, but its place on the mesh remains valid; the
    // two are separate questions.
    pattern->dynamics.bActive = false;
    EXPECT_FALSE(point.IsUsable());
    EXPECT_TRUE(point.IsValid());
}

TEST(ParametricPointRecord, PatternIndicesAreResolvedOrRefused)
{
    Garment garment(6);
    ParametricPoint source(garment.patterns[2].get(), 1, vec3(0.2f, 0.3f, 0.5f));
    KqVariantMap map;
    source.Save(map);

    ParametricPoint deferred;
    // The record holds index 2 and the offset 3 is added for a list that patterns were appended
    // to. Deferred loading keeps just the sum, and the pattern is set when ResolveDeferredPattern
    // looks up 5.
    EXPECT_TRUE(deferred.Load(map, 0, garment.list, 3, true, false));
    EXPECT_EQ(deferred.GetPattern(), nullptr);
    EXPECT_TRUE(deferred.ResolveDeferredPattern(garment.list));
    EXPECT_EQ(deferred.GetPattern(), garment.patterns[5].get());

    ParametricPoint direct;
    EXPECT_TRUE(direct.Load(map, 0, garment.list, 0, false, false));
    EXPECT_EQ(direct.GetPattern(), garment.patterns[2].get());
    EXPECT_EQ(direct.GetTriangleIndex(), 1);
    EXPECT_FLOAT_EQ(direct.GetBarycentric().z, 0.5f);

    // An index past the list leaves the anchor without a pattern.
    ParametricPoint beyond;
    // 2 + 4 = 6 is one past the last of the six patterns.
    EXPECT_FALSE(beyond.Load(map, 0, garment.list, 4, false, false));
    EXPECT_EQ(beyond.GetPattern(), nullptr);
    ParametricPoint late;
    // The offset gives 0xFFFFFFF2, far past the list, and resolving has to refuse it.
    late.Load(map, 0, garment.list, 0xFFFFFFF0u, true, false);
    EXPECT_FALSE(late.ResolveDeferredPattern(garment.list));
    EXPECT_EQ(late.GetPattern(), nullptr);
}

TEST(ParametricPointRecord, StreamFormAndClamp)
{
    Garment garment(2);
    ParametricPoint source(garment.patterns[1].get(), 0, vec3(-0.2f, 0.6f, 0.6f));
    TempStream stream;
    ASSERT_TRUE(source.WriteStream(stream.file));
    EXPECT_EQ(stream.Size(), 28);
    ParametricPoint read;
    // The last argument asks for clamping: -0.2 becomes 0, then 0.6 and 0.6 are divided by their
    // sum 1.2 to give 0.5 each.
    EXPECT_TRUE(read.ReadStream(stream.file, 0, garment.list, 0, false, true));
    EXPECT_EQ(read.GetPattern(), garment.patterns[1].get());
    ExpectVec3(read.GetBarycentric(), 0, 0.5f, 0.5f);
}

TEST(SolidAnchor, MeshAndTapeSignatures)
{
    Mesh small = MakeMesh(500);
    Mesh larger = MakeMesh(501);
    FixedTape tape;
    // Besides triangle and weights the anchor stores the mesh's triangle and vertex counts, 2 and
    // 500, as a signature. Triangle 1 has the vertices 1, 2 and 3, so half of (2, 0) and half of
    // (3, 1) is (2.5, 0.5).
    SolidParametricPoint anchor(0, 1, vec3(0, 0.5f, 0.5f), 2, 500);
    EXPECT_TRUE(anchor.IsValid({&small}, {}));
    ExpectVec3(anchor.GetPosition3D({&small}, {}), 2.5f, 0.5f, 0);
    // The triangles are identical and one vertex more is enough to reject the mesh. The position
    // is then the origin.
    EXPECT_FALSE(anchor.IsValid({&larger}, {}));
    ExpectVec3(anchor.GetPosition3D({&larger}, {}), 0, 0, 0);
    EXPECT_FALSE(anchor.IsValid({}, {}));

    SolidParametricPoint taped(0, 5, 2, 0.25f);
    EXPECT_TRUE(taped.IsValid({}, {&tape}));
    ExpectVec3(taped.GetPosition3D({}, {&tape}), 2.25f, 0, 0);
    // Expects a tape of six points where there are five, so the anchor does not match.
    SolidParametricPoint otherCount(0, 6, 2, 0.25f);
    EXPECT_FALSE(otherCount.IsValid({}, {&tape}));
}

TEST(SolidAnchor, RecordAndStreamVersions)
{
    SolidParametricPoint source(3, 4, 17, 0.75f);
    // Switches the anchor from tape to mesh. The tape fields keep their values and are still
    // saved, which is why the index 3 and the ratio 0.75 come back although bAvatarTaped is false.
    source.SetMeshAnchor(2, 9, vec3(0.1f, 0.2f, 0.7f), 40, 30);
    KqVariantMap map;
    source.Save(map);
    EXPECT_EQ(map.Size(), 10u);
    SolidParametricPoint read;
    read.Load(map, 0, false);
    EXPECT_EQ(read.uiTriIndex, 9u);
    EXPECT_EQ(read.uiAvatarTapeIndex, 3u);
    EXPECT_EQ(read.fConstrainedLineAlpha, 0.75f);
    EXPECT_FALSE(read.bAvatarTaped);

    TempStream stream;
    ASSERT_TRUE(source.WriteStream(stream.file));
    EXPECT_EQ(stream.Size(), 45);
    SolidParametricPoint old;
    // A marker: version 241 stops after 28 bytes and must leave the tape fields as they were.
    old.uiAvatarTapeIndex = 99;
    EXPECT_TRUE(old.ReadStream(stream.file, 241, false));
    EXPECT_EQ(std::ftell(stream.file), 28);
    EXPECT_EQ(old.uiAvatarTapeIndex, 99u);
    EXPECT_EQ(old.uiColMeshVertexCount, 30u);
    // The first read left the file at byte 28, and the next one needs the whole 45.
    std::rewind(stream.file);
    SolidParametricPoint current;
    EXPECT_TRUE(current.ReadStream(stream.file, 242, false));
    EXPECT_EQ(std::ftell(stream.file), 45);
    EXPECT_EQ(current.uiConstrainedLineSegIndex, 17u);
}

TEST(ChalkPoint, SitsHalfANormalAboveTheCloth)
{
    auto pattern = MakeRectanglePattern(40, 40);
    const ParametricPoint anchor = AnchorAt(*pattern, vec2(10, 20));
    ASSERT_TRUE(anchor.IsValid());
    ParametricChalkPoint chalk(anchor, false, 2);
    EXPECT_EQ(chalk.GetPosition2D().x, 10.0f);
    EXPECT_EQ(chalk.GetTriangleIndex(), anchor.GetTriangleIndex());
    EXPECT_EQ(chalk.GetMeshOwner(), static_cast<Element*>(pattern.get()));
    ASSERT_TRUE(chalk.IsOnMesh());
    // The cloth is at z = 0 with its normal along z, so half a normal gives 0.5. The emitted
    // position below lies a full normal above it.
    ExpectVec3(chalk.GetPosition3D(), 10, 20, 0.5f);
    vec3 emitted(0, 0, 0);
    ASSERT_TRUE(chalk.GetEmitPosition3D(emitted));
    ExpectVec3(emitted, 10, 20, 1.0f);

    // Once the pattern's render mesh is off, the chalk point no longer counts as on the mesh and
    // its position falls back to the origin.
    pattern->renderMeshFlag = false;
    EXPECT_FALSE(chalk.IsOnMesh());
    ExpectVec3(chalk.GetPosition3D(), 0, 0, 0);

    // Clearing the owner does not clear the mesh owner; the two are held apart.
    chalk.SetOwner(nullptr);
    EXPECT_EQ(chalk.GetMeshOwner(), static_cast<Element*>(pattern.get()));
}

TEST(ChalkPoint, RecordAndStreams)
{
    Garment garment(4);
    ParametricChalkPoint source(garment.patterns[0].get(), vec2(2, 3), 1, vec3(0.2f, 0.3f, 0.5f), false, 0);
    KqVariantMap map;
    source.Save(map);
    EXPECT_EQ(map.Size(), 6u);
    // The pattern comes from the argument, not the record: the source was on pattern 0 and the
    // loaded point is on pattern 2.
    ParametricChalkPoint fromMap(map, 300, garment.patterns[2].get());
    EXPECT_EQ(fromMap.GetMeshOwner(), static_cast<Element*>(garment.patterns[2].get()));
    EXPECT_EQ(fromMap.GetTriangleIndex(), 1);
    EXPECT_FLOAT_EQ(fromMap.GetBarycentric().y, 0.3f);

    // Version 271 holds 8 dropped bytes between the triangle and the weights.
    TempStream current;
    ASSERT_TRUE(source.WriteStream(current.file));
    TempStream old;
    source.Point::WriteStream(old.file);
    WriteStreamInt32(old.file, 1);
    // If these bytes were not skipped, 77 would turn up among the weights.
    WriteStreamVec2(old.file, vec2(77, 77));
    WriteStreamVec3(old.file, vec3(0.2f, 0.3f, 0.5f));
    // Size also rewinds both files, so this check has to come before they are read.
    EXPECT_EQ(old.Size(), current.Size() + 8);
    ParametricChalkPoint fromOld(old.file, 271, garment.patterns[1].get(), false);
    EXPECT_FLOAT_EQ(fromOld.GetBarycentric().z, 0.5f);
    ParametricChalkPoint fromCurrent(current.file, 272, garment.patterns[1].get(), false);
    EXPECT_FLOAT_EQ(fromCurrent.GetBarycentric().z, 0.5f);
    EXPECT_EQ(fromCurrent.GetPosition2D().y, 3.0f);

    // A list-based stream with a pattern index past the list takes the last.
    TempStream listed;
    source.Point::WriteStream(listed.file);
    // Index 9 in a list of four falls back to pattern 3. With the empty list further down there is
    // no owner at all, yet the weights are still read.
    WriteStreamUInt32(listed.file, 9);
    WriteStreamInt32(listed.file, 0);
    WriteStreamVec3(listed.file, vec3(1, 0, 0));
    listed.Size();
    ParametricChalkPoint fromList(listed.file, 272, garment.list, 0);
    EXPECT_EQ(fromList.GetMeshOwner(), static_cast<Element*>(garment.patterns[3].get()));

    listed.Size();
    ParametricChalkPoint noList(listed.file, 272, PatternList(), 0);
    EXPECT_EQ(noList.GetMeshOwner(), nullptr);
    EXPECT_FLOAT_EQ(noList.GetBarycentric().x, 1.0f);
}

// Stored weights off the triangle (huge, negative or summing past 1) are
// moved back onto it, so the point stays on the cloth.
TEST(ChalkPoint, StoredWeightsOffTheTriangleAreMovedOntoIt)
{
    auto pattern = MakeRectanglePattern(40, 40);
    const ParametricPoint anchor = AnchorAt(*pattern, vec2(10, 20));
    ASSERT_TRUE(anchor.IsValid());
    ParametricChalkPoint source(anchor, false, 2);
    struct Case {
        const char* name;
        vec3 stored;
        vec3 read;
    };
    // Negative weights become 0, then each is divided by the sum: (2, 2, 0) / 4 gives (0.5, 0.5,
    // 0). In the last case the sum itself overflows to infinity, where dividing would leave zeros,
    // so equal thirds are expected.
    const Case cases[] = {
        {"inside", vec3(0.2f, 0.3f, 0.5f), vec3(0.2f, 0.3f, 0.5f)},
        {"huge and negative", vec3(3.0e38f, 0.5f, -0.5f), vec3(1.0f, 0.0f, 0.0f)},
        {"summing past 1", vec3(2.0f, 2.0f, 0.0f), vec3(0.5f, 0.5f, 0.0f)},
        {"summing past the float range", vec3(3.0e38f, 3.0e38f, 1.0f), vec3(1.0f / 3, 1.0f / 3, 1.0f / 3)},
    };
    for (const Case& c : cases) {
        KqVariantMap map;
        source.Save(map);
        // Taken out first, so that the weights under test are the ones stored under this key.
        KqVariantMapRemove(map, "v3ABC");
        KqVariantMapInsert(map, "v3ABC", KqVariantFromVec3(c.stored));
        ParametricChalkPoint fromMap(map, 300, pattern.get());
        // The same weights through a stream written by hand in the order the reader expects: the
        // base point, the triangle index, then the weights.
        TempStream stream;
        source.Point::WriteStream(stream.file);
        WriteStreamInt32(stream.file, source.GetTriangleIndex());
        WriteStreamVec3(stream.file, c.stored);
        stream.Size();
        ParametricChalkPoint fromStream(stream.file, 272, pattern.get(), false);
        for (const ParametricChalkPoint* read : {&fromMap, &fromStream}) {
            const vec3 abc = read->GetBarycentric();
            EXPECT_NEAR(abc.x, c.read.x, 1e-6f) << c.name;
            EXPECT_NEAR(abc.y, c.read.y, 1e-6f) << c.name;
            EXPECT_NEAR(abc.z, c.read.z, 1e-6f) << c.name;
            // An infinite or undefined weight would spread into the position, so that is checked
            // as well.
            const vec3 p = read->GetPosition3D();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.name;
        }
    }
}

/*
 * Checks with GoogleTest how a seam line pair stores its fold, bending and binding settings, how
 * it measures and turns folds on meshes, and how a list of pairs answers selection queries. The
 * fold tests need no patterns: they sew two hand-built triangles by vertex index and read or move
 * the corner off the seam. The binding, query and list tests place seam lines on real pattern
 * outlines, after a fixture has put a fabric into the shared Library. That Library singleton is
 * the state the tests have in common, so a controller registered there has to be taken out again
 * before it is destroyed.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/SolverRecords.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Edge.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairList.h"

using namespace Quilvane;

namespace {

// The fallback checks compare against this with EXPECT_EQ, so it must be exactly the float the
// pair returns for a flat seam, not just a value near it.
constexpr float kFlat = 3.1415927f;

// One triangle per side, both sharing the seam from (0,0,0) to (10,0,0):
// side 0's triangle lies at y < 0; side 1's off-seam corner is vertex 2.
struct SeamMeshes {
    std::vector<uint32_t> triangles0{0, 1, 2};
    // Runs the seam edge from 1 to 0 while side 0 runs it from 0 to 1. The fold tests expect
    // AreWindingsAligned to be false for this arrangement.
    std::vector<uint32_t> triangles1{1, 0, 2};
    std::vector<vec3> positions0{vec3(0, 0, 0), vec3(10, 0, 0), vec3(5, -10, 0)};
    std::vector<vec3> positions1{vec3(0, 0, 0), vec3(10, 0, 0), vec3(5, 10, 0)};

    // The returned mesh only points into the vectors above, so FoldOtherSide changes the positions
    // held here. Growing a vector can move its storage, so the tests ask for a new mesh at each
    // call.
    SeamSideMesh Side(int k)
    {
        SeamSideMesh mesh;
        std::vector<uint32_t>& t = k == 0 ? triangles0 : triangles1;
        std::vector<vec3>& p = k == 0 ? positions0 : positions1;
        mesh.triangles = t.data();
        mesh.triangleCount = static_cast<uint32_t>(t.size() / 3);
        mesh.positions = p.data();
        mesh.vertexCount = static_cast<uint32_t>(p.size());
        return mesh;
    }
};

// A pair sewing mesh points {0, 1} of each side.
std::unique_ptr<SeamLinePair> MeshPair(std::vector<unsigned int> side0 = {0, 1},
                                       std::vector<unsigned int> side1 = {0, 1})
{
    auto pair = std::make_unique<SeamLinePair>();
    pair->GetSide(0).GetMeshVertices() = std::move(side0);
    pair->GetSide(1).GetMeshVertices() = std::move(side1);
    return pair;
}

// A controller whose solver holds a table of bending wings.
class WingController : public Controller {
public:
    bool HasSimulationMesh() const override { return true; }
    // Hands out the member itself, so a later resize or assign in the test is what the next push
    // from the pair sees.
    std::vector<BendingWing>* GetBendingWingTable() override { return &wings; }
    std::vector<BendingWing> wings;
};

class WithFabric : public ::testing::Test {
protected:
    void SetUp() override { Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false); }

    // A pattern with a bottom edge of the given length (line 0).
    static std::unique_ptr<Pattern> Edge(float length)
    {
        // The corner order fixes the line numbers the tests rely on: 0 is the bottom at y = 0, 1
        // the right edge, 2 the top at y = 50.
        return std::make_unique<Pattern>(std::vector<vec2>{vec2(0, 0), vec2(length, 0), vec2(length, 50), vec2(0, 50)});
    }
    // A seam line over the whole of outline line k.
    static void Place(SeamLine& line, Pattern& pattern, size_t k)
    {
        Line* outline = pattern.GetLineList()[k];
        // Starting and ending on the same line with parameters 0 and 1 covers all of it. The
        // pattern goes in as a raw pointer, so the tests declare patterns before the pairs that
        // use them.
        line.Setup(&pattern, vec3(0, 0, 0), outline, outline, 0.0f, 1.0f, true);
    }
};

// These subclasses add nothing to the setup; they only give each group of tests its own suite
// name.
class SeamLinePairBinding : public WithFabric {};
class SeamLinePairQueries : public WithFabric {};
class SeamLinePairListOps : public WithFabric {};

} // namespace

TEST(SeamLinePairDefaults, AFreshPairIsUnboundWithSideZeroFirst)
{
    SeamLinePair pair;
    // Index 0 would be a valid wing, so an unbound pair uses -1.
    EXPECT_EQ(pair.GetSeamWingStart(), -1);
    EXPECT_EQ(pair.GetSeamWingCount(), 0u);
    EXPECT_TRUE(pair.GetSpringIndices().empty());
    EXPECT_TRUE(pair.GetSide(0).IsFirstSide());
    EXPECT_FALSE(pair.GetSide(1).IsFirstSide());
    EXPECT_EQ(pair.GetSide(0).GetThickLineType(), 4);
    EXPECT_EQ(pair.GetOwnerGroup(), nullptr);
    EXPECT_EQ(pair.enSeamOn3D, SeamOn3D::Both);
    EXPECT_TRUE(pair.bAddedByUser);
    EXPECT_FALSE(pair.HasShapes());
    EXPECT_TRUE(pair.IsExcludedFromSimulation());

    SeamLine a(nullptr, {3, 4, 5});
    SeamLine b(nullptr, {7, 8, 9});
    SeamLinePair copied(a, b);
    EXPECT_EQ(copied.GetSide(1).GetMeshVertices(), (std::vector<unsigned int>{7, 8, 9}));
    EXPECT_EQ(copied.GetOwnerGroup(), nullptr);
}

TEST(SeamLinePairDefaults, FoldDegreesAndBendingLevels)
{
    SeamLinePair pair;
    pair.SetFoldAngleDegrees(180);
    EXPECT_EQ(pair.fRestSineAngle, 0.0f);
    EXPECT_EQ(pair.GetFoldAngleDegrees(), 180);
    pair.SetFoldAngleDegrees(90);
    // The stored value is the sine of half the deviation from flat: (90 - 180) / 2 = -45 degrees
    // gives -0.7071, and 180 degrees gives 0.
    EXPECT_NEAR(pair.fRestSineAngle, -0.70710677f, 1e-6f);
    for (int level = 0; level <= 10; ++level) {
        pair.SetBendingLevel(level);
        EXPECT_EQ(pair.GetBendingLevel(), level);
    }
}

TEST(SeamLinePairDefaults, UnequalPointCountsAreNotSewnAndAreReported)
{
    auto equal = MeshPair({1, 2, 3}, {4, 5, 6});
    EXPECT_EQ(equal->GetSewnPointCount(), 3u);
    EXPECT_FALSE(equal->HasPointCountMismatch());
    auto shorter = MeshPair({1, 2, 3}, {4, 5});
    // A mismatch sews nothing at all: the count is 0, not the 2 points both sides could share.
    EXPECT_EQ(shorter->GetSewnPointCount(), 0u);
    EXPECT_TRUE(shorter->HasPointCountMismatch());
}

TEST_F(SeamLinePairBinding, PushesReachExactlyTheBoundWingsAndSkipAStaleBinding)
{
    auto a = Edge(100);
    auto b = Edge(100);
    WingController controller;
    // The singleton now points at a local object. The checks here are all EXPECT, which do not
    // return on failure, so the reset at the end is still reached.
    Library::GetInstance()->SetClothController(&controller);
    SeamLinePair pair;
    Place(pair.GetSide(0), *a, 0);
    Place(pair.GetSide(1), *b, 0);

    controller.wings.resize(20);
    // Start 10 and count 4 bind wings 10 to 13. The others must keep their defaults, scale 1 and
    // rest sine 0.
    pair.BindSeamWings(10, 4);
    pair.SetBendingScale(2.0f);
    pair.SetRestSineAngle(0.5f);
    for (size_t i = 0; i < controller.wings.size(); ++i) {
        const bool bound = i >= 10 && i < 14;
        EXPECT_EQ(controller.wings[i].fStiffnessScale, bound ? 2.0f : 1.0f) << i;
        EXPECT_EQ(controller.wings[i].fRestSineHalfAngle, bound ? 0.5f : 0.0f) << i;
    }

    // After a rebuild that made fewer wings, the old binding points past the
    // end: nothing is written and nothing fails.
    controller.wings.assign(12, BendingWing());
    // Of the bound wings 10 to 13, wings 10 and 11 still exist in a table of 12. They must stay
    // untouched too, so a stale range is dropped whole and not clipped, while the pair's own
    // fields still take the new values.
    pair.SetRestSineAngle(-0.5f);
    pair.SetBendingScale(3.0f);
    EXPECT_EQ(pair.fRestSineAngle, -0.5f);
    EXPECT_EQ(pair.fBKScale, 3.0f);
    for (const BendingWing& wing : controller.wings) {
        EXPECT_EQ(wing.fRestSineHalfAngle, 0.0f);
        EXPECT_EQ(wing.fStiffnessScale, 1.0f);
    }

    // An offset seam keeps its value to itself.
    controller.wings.assign(20, BendingWing());
    // The table has 20 wings again and the binding fits, so only this flag can keep the value from
    // reaching wing 10.
    pair.bOffsetOnBoundary = true;
    pair.SetRestSineAngle(0.25f);
    EXPECT_EQ(pair.fRestSineAngle, 0.25f);
    EXPECT_EQ(controller.wings[10].fRestSineHalfAngle, 0.0f);
    Library::GetInstance()->SetClothController(nullptr);
}

TEST(SeamLinePairFold, FlatAndQuarterFoldsOnEitherSide)
{
    // The angle is measured around the seam from side 0, which lies towards negative y. A corner
    // at y = 10 is half a turn away, z = 10 a quarter turn and z = -10 three quarters, so results
    // may exceed kFlat.
    const struct {
        vec3 corner;
        float angle;
    } cases[] = {
        {vec3(5, 10, 0), kFlat},
        {vec3(5, 0, 10), kFlat - kFlat / 2.0f},
        {vec3(5, 0, -10), kFlat + kFlat / 2.0f},
    };
    for (const auto& c : cases) {
        SeamMeshes meshes;
        meshes.positions1[2] = c.corner;
        auto pair = MeshPair();
        EXPECT_FALSE(pair->AreWindingsAligned(meshes.Side(0), meshes.Side(1)));
        EXPECT_NEAR(pair->GetFoldAngle(meshes.Side(0), meshes.Side(1), 0), c.angle, 1e-5f);
        // Two sewn points make one segment, index 0. The indices just outside it give the flat
        // angle without raising the fault flag.
        EXPECT_EQ(pair->GetFoldAngle(meshes.Side(0), meshes.Side(1), -1), kFlat);
        EXPECT_EQ(pair->GetFoldAngle(meshes.Side(0), meshes.Side(1), 1), kFlat);
        EXPECT_FALSE(pair->HasFoldFault());
    }
}

TEST(SeamLinePairFold, SidesApartGiveTheFallbackAndFlagThePair)
{
    SeamMeshes meshes;
    for (vec3& p : meshes.positions1)
        p.z += 10.0f;
    auto pair = MeshPair();
    EXPECT_FALSE(pair->AreWindingsAligned(meshes.Side(0), meshes.Side(1)));
    EXPECT_TRUE(pair->HasFoldFault());
    // Clearing the flag first proves that GetFoldAngle raises it by itself, not just the winding
    // check.
    pair->ClearFoldFault();
    EXPECT_EQ(pair->GetFoldAngle(meshes.Side(0), meshes.Side(1), 0), kFlat);
    EXPECT_TRUE(pair->HasFoldFault());
    const vec3 before = meshes.positions1[2];
    // The target differs from the flat fallback, so a fold that was not refused would move the
    // corner and change its z.
    pair->FoldOtherSide(meshes.Side(0), meshes.Side(1), 0, 0, kFlat / 2.0f);
    EXPECT_EQ(meshes.positions1[2].z, before.z);

    // A side 1 shorter than side 0: segment 1 of side 1 does not exist.
    SeamMeshes three;
    three.positions0.push_back(vec3(20, 0, 0));
    three.triangles0.insert(three.triangles0.end(), {1, 3, 2});
    // Side 0 has segments 0 and 1, side 1 only segment 0. An index that is valid on one side only
    // raises the fault, unlike an index outside both.
    auto uneven = MeshPair({0, 1, 3}, {0, 1});
    EXPECT_EQ(uneven->GetFoldAngle(three.Side(0), three.Side(1), 1), kFlat);
    EXPECT_TRUE(uneven->HasFoldFault());
}

TEST(SeamLinePairFold, FoldOtherSideTurnsTheOffSeamCorner)
{
    SeamMeshes meshes;
    meshes.positions1[2] = vec3(5, 0, 10);
    auto pair = MeshPair();
    // Going from a quarter turn to flat swings the corner about the seam from (5, 0, 10) to (5,
    // 10, 0). Its x and its distance of 10 from the seam stay the same.
    pair->FoldOtherSide(meshes.Side(0), meshes.Side(1), 0, 0, kFlat);
    EXPECT_NEAR(meshes.positions1[2].x, 5.0f, 1e-4f);
    EXPECT_NEAR(meshes.positions1[2].y, 10.0f, 1e-4f);
    EXPECT_NEAR(meshes.positions1[2].z, 0.0f, 1e-4f);
    EXPECT_NEAR(pair->GetFoldAngle(meshes.Side(0), meshes.Side(1), 0), kFlat, 1e-5f);

    // The opposite corner lies on side 1's own seam: nothing moves.
    SeamMeshes onSeam;
    onSeam.positions1[2] = vec3(5, 0, 10);
    auto along = MeshPair({0, 1, 2}, {0, 1, 2});
    along->FoldOtherSide(onSeam.Side(0), onSeam.Side(1), 0, 0, kFlat);
    EXPECT_EQ(onSeam.positions1[2].z, 10.0f);
}

TEST(SeamLinePairFold, RestFoldFollowsTheMeshBend)
{
    SeamMeshes meshes;
    meshes.positions1[2] = vec3(5, 0, 10);
    auto pair = MeshPair();
    pair->SetRestFoldFromMesh(meshes.Side(0), meshes.Side(1));
    // The sign tells the direction of the bend: a quarter-turn angle gives -1 and three quarters
    // gives 1. SetFoldAngleDegrees(90) stores -0.7071 for the same quarter turn, so the two
    // setters scale differently.
    EXPECT_EQ(pair->fRestSineAngle, -1.0f);
    meshes.positions1[2] = vec3(5, 0, -10);
    pair->SetRestFoldFromMesh(meshes.Side(0), meshes.Side(1));
    EXPECT_EQ(pair->fRestSineAngle, 1.0f);
}

TEST_F(SeamLinePairQueries, SewnIn3DLengthsAndOutlineLines)
{
    auto a = Edge(10);
    auto b = Edge(300);
    auto c = Edge(300.1f);
    SeamLinePair pair;
    Place(pair.GetSide(0), *a, 0);
    Place(pair.GetSide(1), *b, 0);
    // 300 is exactly 30 times 10 and still passes, while 300.1 fails. With false as argument the
    // same lengths are accepted.
    EXPECT_TRUE(pair.HasComparableLengths(true));
    Place(pair.GetSide(1), *c, 0);
    EXPECT_FALSE(pair.HasComparableLengths(true));
    EXPECT_TRUE(pair.HasComparableLengths(false));
    EXPECT_TRUE(pair.UsesPattern(a.get()));
    // Placing side 1 on c replaced its earlier place on b, so b no longer counts as used.
    EXPECT_FALSE(pair.UsesPattern(b.get()));
    EXPECT_TRUE(pair.AreOutlineParametersInRange());

    Pattern* found = nullptr;
    Line* line = nullptr;
    // The argument is not a GetSide index: 2 yields the pattern on side 1, and 3 the one on side
    // 0.
    pair.FindOutlineLineOfSide(2, found, line);
    EXPECT_EQ(found, c.get());
    EXPECT_EQ(line, c->GetLineList()[0]);
    pair.FindOutlineLineOfSide(3, found, line);
    EXPECT_EQ(found, a.get());

    // Sewn in 3D: every facing point within 3 mm.
    SeamMeshes meshes;
    pair.GetSide(0).GetMeshVertices() = {0, 1};
    pair.GetSide(1).GetMeshVertices() = {0, 1};
    EXPECT_TRUE(pair.IsSewnIn3D(meshes.Side(0), meshes.Side(1)));
    // One point just beyond the limit is enough to fail, though the other pair of points still
    // coincides.
    meshes.positions1[1].z = 3.01f;
    EXPECT_FALSE(pair.IsSewnIn3D(meshes.Side(0), meshes.Side(1)));
    meshes.positions1[1].z = 0.0f;
    pair.bAddedByUser = false;
    EXPECT_FALSE(pair.IsSewnIn3D(meshes.Side(0), meshes.Side(1)));
    pair.bAddedByUser = true;
    // Both sides now lie on pattern a, which is expected to rule the pair out.
    Place(pair.GetSide(1), *a, 1);
    EXPECT_FALSE(pair.IsSewnIn3D(meshes.Side(0), meshes.Side(1)));
}

TEST_F(SeamLinePairListOps, RectangleCollectionAndUsability)
{
    auto a = Edge(100);
    auto b = Edge(100);
    SeamLinePairList list(true);
    EXPECT_FALSE(list.AreAllUsable(false));
    std::vector<SeamLine*> out;
    EXPECT_FALSE(list.CollectSeamLinesInsideShape(nullptr, out, false));

    // Pair 0: both sides along y = 0; pair 1: side 1 on the top edge.
    for (size_t top : {0u, 2u}) {
        auto* pair = new SeamLinePair();
        Place(pair->GetSide(0), *a, 0);
        Place(pair->GetSide(1), *b, top);
        list.Append(pair);
    }
    const vec2 lo(-1, -1);
    const vec2 hi(101, 1);
    // Three sides lie inside: both of pair 0 and side 0 of pair 1. With false, one side inside is
    // enough and each pair gives a single entry, here its side 0.
    EXPECT_TRUE(list.CollectSeamLinesInRect(lo, hi, out, false));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], &list[0]->GetSide(0));
    EXPECT_EQ(out[1], &list[1]->GetSide(0));
    out.clear();
    // With true, both sides must lie inside and both are returned, so pair 1 drops out because of
    // its top edge at y = 50. The corners are swapped to show that their order does not matter.
    EXPECT_TRUE(list.CollectSeamLinesInRect(hi, lo, out, true));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], &list[0]->GetSide(1));

    out.clear();
    // Each pair is ruled out for its own reason, one hidden and one not added by the user, so the
    // same rectangle now finds nothing.
    list[0]->Hide();
    list[1]->bAddedByUser = false;
    EXPECT_FALSE(list.CollectSeamLinesInRect(lo, hi, out, false));

    list.NumberPairs();
    EXPECT_EQ(list[1]->GetListIndex(), 1);
    EXPECT_TRUE(list.AreAllUsable(false));
    float start = -1.0f;
    float end = -1.0f;
    // The range starts at the first pair and ends at the last; false selects side 1 of each.
    list.GetOutlineRange(false, start, end);
    EXPECT_EQ(start, list[0]->GetSide(1).GetStartOutlineParameter(false));
    EXPECT_EQ(end, list[1]->GetSide(1).GetEndOutlineParameter(false));
    EXPECT_FALSE(list.AnySeamLineMarked());
    list.SetVirtualSeam(true);
    EXPECT_TRUE(list.AnySeamLineMarked());

    std::vector<SeamLinePair*> connecting;
    list.CollectPairsConnectingPatterns({a.get(), b.get()}, connecting, false);
    EXPECT_EQ(connecting.size(), 2u);
    // The vector is not cleared between the calls, and its size must still be 2 when only a is
    // given.
    list.CollectPairsConnectingPatterns({a.get()}, connecting, false);
    EXPECT_EQ(connecting.size(), 2u);

    for (SeamLinePair* pair : list) {
        pair->GetSide(0).SetHighlighted(true);
        pair->GetSide(1).SetHighlighted(true);
    }
    // The line to keep is matched by identity: its partner on the same pair loses the highlight as
    // well.
    list.ClearLineFlagExcept(&list[1]->GetSide(0));
    EXPECT_FALSE(list[0]->GetSide(0).IsHighlighted());
    EXPECT_FALSE(list[1]->GetSide(1).IsHighlighted());
    EXPECT_TRUE(list[1]->GetSide(0).IsHighlighted());
}

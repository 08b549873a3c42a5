#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/Mesh.h"
#include "Source/Avatar/LinearAvatarTape.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Avatar/AvatarTapeSource.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Sewing/TackLinePoint.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"
#include "tests/Source/Cloth/ClothGridFixtures.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;

namespace {

// Points along x at height 100, one tape per offset in z.
class LineTape : public AvatarTapeLine {
public:
    LineTape(unsigned int count, float z) : count(count), z(z) {}
    unsigned int GetTapePointCount() const override { return count; }
    vec3 GetTapePoint(unsigned int segment, float ratio) const override
    {
        return vec3(10.0f * (static_cast<float>(segment) + ratio), 100.0f, z);
    }
    unsigned int count;
    float z;
};

std::vector<const AvatarTapeLine*> installedTapes;
std::vector<const AvatarTapeLine*> InstalledTapes()
{
    return installedTapes;
}

// A frozen 2 × 2 grid, two active 3 × 3 grids and a deactivated one, and a
// collider of two triangles.
class ClothControllerTacksTest : public QuilvanixTest::PatternMeshTest {
protected:
    std::unique_ptr<Pattern> frozen = nullptr;
    std::unique_ptr<Pattern> left;
    std::unique_ptr<Pattern> right;
    std::unique_ptr<Pattern> off;
    std::vector<std::unique_ptr<Basting>> bastings;
    std::vector<std::unique_ptr<TackLinePair>> pairs;
    Mesh collider;
    std::unique_ptr<ClothController> cloth;

    void SetUp() override
    {
        PatternMeshTest::SetUp();
        frozen = QuilvanixTest::MakeFlatGrid(2, 2, -50.0f);
        left = QuilvanixTest::MakeFlatGrid(3, 3, 0.0f);
        right = QuilvanixTest::MakeFlatGrid(3, 3, 50.0f);
        off = QuilvanixTest::MakeFlatGrid(3, 3, 100.0f);
        frozen->SetFreeze(true);
        off->SetActiveFlag(false);
        collider.SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 1, 2, 1, 3, 2});
    }
    void TearDown() override
    {
        cloth.reset();
        TackOnAvatar::SetTapeSource(nullptr);
        installedTapes.clear();
    }

    template <class T, class... A>
    T* Add(A&&... args)
    {
        bastings.push_back(std::make_unique<T>(std::forward<A>(args)...));
        return static_cast<T*>(bastings.back().get());
    }
    ClothController& Make()
    {
        ClothItems items;
        for (Pattern* p : {frozen.get(), left.get(), right.get(), off.get()})
            items.GetPatterns().push_back(p);
        for (const auto& b : bastings)
            items.GetBastings().push_back(b.get());
        for (const auto& p : pairs)
            items.GetTackLinePairs().push_back(p.get());
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{&collider}, DeforQuilvaneProperty());
        return *cloth;
    }
    ParametricPoint At(Pattern* p, int triangle, const vec3& abc) { return ParametricPoint(p, triangle, abc); }
    uint32_t Global(ClothController& c, int pattern, int triangle)
    {
        return static_cast<uint32_t>(c.GetPatterns().FindTriangleIndex({pattern, triangle}));
    }
};

} // namespace

TEST_F(ClothControllerTacksTest, TacksBetweenSimulatedPointsBecomeSolverTacks)
{
    // Kept: left–right (weights clamped), left–frozen. Dropped: a point on
    // the deactivated pattern, a triangle beyond the mesh.
    Tack* kept = Add<Tack>(At(left.get(), 1, vec3(0.2f, 0.3f, 0.5f)), At(right.get(), 2, vec3(1, 0, 0)), 4.0f);
    kept->GetPairs().push_back(
        ParametricPointPair(At(left.get(), 0, vec3(1, 0, 0)), At(frozen.get(), 0, vec3(0, 1, 0)), 1.0f));
    kept->GetPairs()[0].mapParamPoint0.SetFromMesh(left.get(), 1, vec3(-0.5f, 0.5f, 1.0f));
    Add<Tack>(At(left.get(), 0, vec3(1, 0, 0)), At(off.get(), 0, vec3(1, 0, 0)), 0.0f);
    Add<Tack>(At(left.get(), 0, vec3(1, 0, 0)), At(right.get(), 99, vec3(1, 0, 0)), 0.0f);
    // Tacks of a tack-line pair count while the pair is valid.
    pairs.push_back(std::make_unique<TackLinePair>());
    pairs[0]->AddBasting(new Tack(At(right.get(), 3, vec3(0, 0, 1)), At(left.get(), 3, vec3(0, 0, 1)), 2.0f));

    ClothController& c = Make();
    // Its lines hold no points yet: the set-up marked the pair invalid.
    EXPECT_FALSE(pairs[0]->IsValid());
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    ASSERT_EQ(c.arrTackSpring.size(), 2u);
    const TackSpring& first = c.arrTackSpring[0];
    EXPECT_EQ(first.pointA.uiTriangle, Global(c, 1, 1));
    EXPECT_EQ(first.pointB.uiTriangle, Global(c, 2, 2));
    EXPECT_FLOAT_EQ(first.pointA.fWeight[0], 0.0f);
    EXPECT_FLOAT_EQ(first.pointA.fWeight[1] + first.pointA.fWeight[2], 1.0f);
    EXPECT_FLOAT_EQ(first.fLength, 4.0f);
    EXPECT_EQ(c.arrTackSpring[1].pointB.uiTriangle, Global(c, 0, 0));
    EXPECT_GE(c.arrTackSpring[1].pointB.uiTriangle, c.uiInteractiveTriangleCount);

    // Each line gets a point on a triangle of its grid: the pair can be
    // placed.
    for (int l = 0; l < 2; ++l) {
        auto* point = new TackLinePoint(l == 0 ? right.get() : left.get(), 0, vec3(1, 0, 0), TackLinePoint::kStraight);
        pairs[0]->GetLine(l).AddDrawPoint(point, true);
        pairs[0]->GetLine(l).AddPickPoint(point, false);
    }
    c.UpdateTackLinePairValidity();
    EXPECT_TRUE(pairs[0]->IsValid());
    c.RebuildSimulationMesh();
    ASSERT_EQ(c.arrTackSpring.size(), 3u);
    EXPECT_EQ(c.arrTackSpring[2].pointA.uiTriangle, Global(c, 2, 3));
    EXPECT_FLOAT_EQ(c.arrTackSpring[2].fLength, 2.0f);
}

TEST_F(ClothControllerTacksTest, AvatarTacksNeedTheirColliderAndTapeToStillFit)
{
    // On the collider with its counts (2 triangles, 4 vertices); with stale
    // counts; on a tape of 5 points; on a tape of a count no tape has.
    Add<TackOnAvatar>(SolidParametricPoint(0, 1, vec3(-1, 1, 1), 2, 4), At(left.get(), 0, vec3(1, 0, 0)), 3.0f);
    Add<TackOnAvatar>(SolidParametricPoint(0, 1, vec3(1, 0, 0), 2, 5), At(left.get(), 0, vec3(1, 0, 0)), 0.0f);
    auto* taped = Add<TackOnAvatar>(SolidParametricPoint(0, 5, 1, 0.5f), At(right.get(), 0, vec3(1, 0, 0)), 1.0f);
    Add<TackOnAvatar>(SolidParametricPoint(0, 7, 1, 0.5f), At(right.get(), 0, vec3(1, 0, 0)), 1.0f);
    // The right grid's vertex 0 lies at (50, 0, 0): the second tape (z 10)
    // is nearer to it than the first (z 80); the third has another count.
    // Stored on a collider that is gone: the set-up finds the collider of its
    // counts again.
    auto* moved =
        Add<TackOnAvatar>(SolidParametricPoint(3, 0, vec3(1, 0, 0), 2, 4), At(left.get(), 1, vec3(1, 0, 0)), 0.0f);
    LineTape far(5, 80.0f), nearTape(5, 10.0f), other(6, 0.0f);
    installedTapes = {&far, &nearTape, &other};
    TackOnAvatar::SetTapeSource(&InstalledTapes);

    ClothController& c = Make();
    EXPECT_EQ(taped->GetPairs()[0].mapSolidParamPoint.uiAvatarTapeIndex, 1u);
    EXPECT_EQ(moved->GetPairs()[0].mapSolidParamPoint.uiColMeshIndex, 0u);
    c.RebuildSimulationMesh();
    ASSERT_EQ(c.arrSolidTackSpring.size(), 3u);
    EXPECT_EQ(c.arrSolidTackSpring[2].clothPoint.uiTriangle, Global(c, 1, 1));
    const SolidTackSpring& onMesh = c.arrSolidTackSpring[0];
    EXPECT_FALSE(onMesh.solidPoint.bOnPolyline);
    EXPECT_EQ(onMesh.solidPoint.uiMesh, 0u);
    EXPECT_EQ(onMesh.solidPoint.uiTriangle, 1u);
    EXPECT_FLOAT_EQ(onMesh.solidPoint.fWeight[0], 0.0f);
    EXPECT_EQ(onMesh.clothPoint.uiTriangle, Global(c, 1, 0));
    EXPECT_FLOAT_EQ(onMesh.fLength, 3.0f);
    const SolidTackSpring& onTape = c.arrSolidTackSpring[1];
    EXPECT_TRUE(onTape.solidPoint.bOnPolyline);
    EXPECT_EQ(onTape.solidPoint.uiPolyline, 1u);
    EXPECT_EQ(onTape.solidPoint.uiSegment, 1u);
    EXPECT_FLOAT_EQ(onTape.solidPoint.fSegmentT, 0.5f);
}

TEST(ClothControllerTapes, NearestTapeOfTheRecordedCount)
{
    LineTape a(5, 10.0f), b(5, -10.0f), c(5, 3.0f), shorter(2, 0.0f), other(4, 0.0f);
    struct Case {
        std::vector<const AvatarTapeLine*> tapes;
        uint32_t segment;
        uint32_t expected;
    };
    const Case cases[] = {
        {{&a, &b}, 1, 0}, // equal distances: the earlier
        {{&a, &b, &c}, 1, 2}, // nearest
        {{&other, &shorter}, 1, 7}, // no tape of that count: unchanged
        {{&a}, 4, 7}, // the segment needs a following point
    };
    for (const Case& test : cases) {
        uint32_t index = 7;
        ClothController::FindNearestAvatarTape(test.tapes, index, 5, test.segment, 0.5f, vec3(15, 100, 0));
        EXPECT_EQ(index, test.expected) << test.tapes.size() << " " << test.segment;
    }
}

TEST_F(ClothControllerTacksTest, ATackPullsItsEndsTogetherInTheSimulation)
{
    // The left grid's vertex 5 at (20, 10) to the right grid's vertex 3 at
    // (50, 10), 30 mm apart, with a thread length of 0.
    Add<Tack>(At(left.get(), 2, vec3(0, 0, 1)), At(right.get(), 4, vec3(1, 0, 0)), 0.0f);
    const auto gap = [&] { return Vec3Length(left->GetPositions()[5] - right->GetPositions()[3]); };
    ASSERT_FLOAT_EQ(gap(), 30.0f);
    ClothController& c = Make();
    c.RebuildSimulationMesh();
    ASSERT_EQ(c.arrTackSpring.size(), 1u);
    c.SetActive(true);
    for (int frame = 0; frame < 30; ++frame) {
        c.PrepareCollision(false);
        for (int k = 0; k < 5; ++k)
            ASSERT_TRUE(c.Simulate(1.0f / 150.0f, nullptr));
    }
    EXPECT_LT(gap(), 10.0f);
}

// An avatar tape answers with its merged points and gives the solver its
// surface points on its skin's place in the collider list; a tape on a skin
// the simulation does not collide with keeps an empty list, so that tape
// indices stay aligned.
TEST_F(ClothControllerTacksTest, TapesHandTheirSurfacePointsToTheSolver)
{
    SkinController skin;
    SkinController elsewhere;
    for (SkinController* each : {&skin, &elsewhere})
        each->Mesh::SetGeometry({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}}, {0, 1, 2, 1, 3, 2});
    // The second point lies 0.05 mm from the first and merges with it.
    LinearAvatarTape tape(&skin);
    tape.GetPoints() = {{0, 0.25f, 0.25f}, {0, 0.255f, 0.25f}, {1, 0.5f, 0.25f}};
    tape.RebuildOnMesh();
    LinearAvatarTape off(&elsewhere);
    off.GetPoints() = tape.GetPoints();
    off.RebuildOnMesh();
    ASSERT_EQ(tape.GetPath().size(), 3u);
    EXPECT_EQ(tape.GetTapePointCount(), 2u);
    const vec3 middle = tape.GetTapePoint(0, 0.5f);
    EXPECT_NEAR(middle.x, 0.5f * (2.5f + 7.5f), 1e-4f);
    EXPECT_NEAR(middle.y, 0.5f * (2.5f + 7.5f), 1e-4f);

    ClothItems items;
    items.GetPatterns().push_back(left.get());
    ClothController c(items, std::vector<Mesh*>{&collider, &skin}, DeforQuilvaneProperty());
    const std::vector<std::vector<SolidPointOnTriangle>> lists = c.GatherTapePointLists({&tape, &off});
    ASSERT_EQ(lists.size(), 2u);
    ASSERT_EQ(lists[0].size(), 2u);
    EXPECT_TRUE(lists[1].empty());
    const SolidPointOnTriangle& last = lists[0][1];
    EXPECT_EQ(last.uiMesh, 1u);
    EXPECT_EQ(last.uiTriangle, 1u);
    EXPECT_FALSE(last.bOnPolyline);
    EXPECT_FLOAT_EQ(last.fWeight[0], 0.25f);
    EXPECT_FLOAT_EQ(last.fWeight[1], 0.5f);
    EXPECT_FLOAT_EQ(last.fWeight[2], 0.25f);
    // Without colliders no lists at all.
    ClothController bare(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
    EXPECT_TRUE(bare.GatherTapePointLists({&tape}).empty());
}

namespace {

struct ThreePointTape : AvatarTapeSource {
    void CollectTapeVertexCounts(std::vector<unsigned int>& out) const override { out.push_back(3); }
};

} // namespace

// Lines attached to a tape that still has their point count pin each of
// their mesh points, on active, unfrozen patterns only, and only onto a
// tape the solver has points of.
TEST_F(ClothControllerTacksTest, LinesOnATapePinTheirMeshPoints)
{
    ThreePointTape source;
    SetAvatarTapeSource(&source);
    Line onLeft, onFrozen, stale;
    for (Line* line : {&onLeft, &onFrozen, &stale})
        line->GetMeshPointIndices() = {0, 1};
    onLeft.SetAvatarTape(0, 3);
    onFrozen.SetAvatarTape(0, 3);
    stale.SetAvatarTape(0, 4);
    left->GetLineList().push_back(&onLeft);
    left->GetLineList().push_back(&stale);
    frozen->GetLineList().push_back(&onFrozen);
    ClothController& c = Make();
    // The solver numbering exists once the mesh is built.
    c.RebuildSimulationMesh();
    ASSERT_TRUE(c.HasSimulationMesh());
    // Without a point list for the tape (no avatar tapes reach the
    // simulation here) the lines pin nothing, and the garment still builds.
    EXPECT_TRUE(c.GatherLinePins(0).empty());
    const std::vector<LinePinPair> pins = c.GatherLinePins(1);
    ASSERT_EQ(pins.size(), 2u);
    for (uint32_t m = 0; m < 2; ++m) {
        EXPECT_EQ(pins[m].uiVertex, static_cast<uint32_t>(c.GetPatterns().FindVertexIndex({1, static_cast<int>(m)})));
        EXPECT_EQ(pins[m].uiPolyline, 0u);
    }
    left->GetLineList().clear();
    frozen->GetLineList().clear();
    SetAvatarTapeSource(nullptr);
}

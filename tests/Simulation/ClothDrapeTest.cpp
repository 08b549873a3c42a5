#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/BoundingTriangle.h"
#include "Simulation/DeforQuilvane.h"
#include "Simulation/SkinMesh.h"
#include "tests/Simulation/BodyFixture.h"
#include "tests/Simulation/ClothSheetFixture.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

float LowestY(const DeforQuilvane& s)
{
    float y = s.arrPosition[0].y;
    for (uint32_t i = 1; i < s.uiVertexCount; ++i)
        y = std::fmin(y, s.arrPosition[i].y);
    return y;
}

float HighestY(const DeforQuilvane& s)
{
    float y = s.arrPosition[0].y;
    for (uint32_t i = 1; i < s.uiVertexCount; ++i)
        y = std::fmax(y, s.arrPosition[i].y);
    return y;
}

constexpr float kRadius = 50.0f;

// A 150 mm square sheet held 5 mm above a sphere skin of radius 50 that
// rises and sways under it, five steps per 1/30 s frame.
struct SphereDrape {
    BodyMesh body = MakeSphere(kRadius, 16, 24);
    SkinMesh skin;
    DeforQuilvane cloth;
    vec3 centre = vec3(0.0f, 0.0f, 0.0f);
    double time = 0.0;

    // side vertices along each edge of the sheet; stacked: a second, smaller
    // sheet just above the first, tilted a little, that falls onto it while
    // both drape.
    explicit SphereDrape(int threads, int side = 21, bool stacked = false)
    {
        skin.SetGeometry(body.VertexCount(), body.positions.data(), body.TriangleCount(), body.triangles.data(),
                         threads);
        skin.PrepareCollision(false);
        ClothSheet sheet = MakeSheet(side, side, 150.0f / static_cast<float>(side - 1));
        for (uint32_t i = 0; i < sheet.VertexCount(); ++i) {
            sheet.positions[3 * i] -= 75.0f;
            sheet.positions[3 * i + 1] = kRadius + 5.0f;
            sheet.positions[3 * i + 2] -= 75.0f;
        }
        if (stacked) {
            ClothSheet both = sheet;
            const uint32_t n = sheet.VertexCount();
            for (uint32_t i = 0; i < n; ++i) {
                const float x = sheet.positions[3 * i], z = sheet.positions[3 * i + 2];
                both.positions.insert(both.positions.end(),
                                      {0.6f * x + 7.0f, kRadius + 8.0f + 0.01f * x, 0.6f * z + 3.0f});
                both.pattern.insert(both.pattern.end(),
                                    {0.6f * sheet.pattern[3 * i], 0.6f * sheet.pattern[3 * i + 1], 0.0f});
            }
            for (uint32_t k : sheet.triangles)
                both.triangles.push_back(k + n);
            both.wings = BuildBendingWings(both.triangles);
            both.rows = 2 * sheet.rows;
            sheet = both;
        }
        DeforQuilvaneProperty parameters;
        parameters.fTimeStep = 1.0f / 150.0f;
        EXPECT_TRUE(SetupSheet(cloth, sheet, parameters, threads));
        cloth.AddCollider(&skin);
        // The upper sheet is thrown down onto the lower one.
        for (uint32_t i = sheet.VertexCount() / 2; stacked && i < sheet.VertexCount(); ++i)
            cloth.arrVelocity[i].y = -400.0f;
    }

    void SubStep()
    {
        const float h = cloth.fTimeStep;
        time += h;
        const vec3 next(20.0f * static_cast<float>(std::sin(4.0 * time)), 60.0f * static_cast<float>(time), 0.0f);
        const vec3 move = next - centre;
        centre = next;
        skin.ClearChangedFlag();
        skin.bChanged = true;
        skin.StorePreviousState();
        for (vec3& p : skin.arrPosition)
            p += move;
        skin.Advance(h);
        cloth.Step(2, false, nullptr, nullptr);
        skin.LatchChangedFlag();
    }

    // The smallest distance of a cloth vertex from the sphere's centre.
    float Clearance() const
    {
        float d = 1e30f;
        for (uint32_t i = 0; i < cloth.uiVertexCount; ++i)
            d = std::fmin(d, Vec3Length(cloth.arrPosition[i] - centre));
        return d;
    }
};

} // namespace

// A free square 100 mm across, dropped 5 m above the ground: it falls at g
// and comes to rest flat at its collision offset above the ground.
TEST(ClothDrape, SquareFallsAndRestsOnTheGround)
{
    ClothSheet sheet = MakeSheet(11, 11, 10.0f);
    for (uint32_t i = 0; i < sheet.VertexCount(); ++i)
        sheet.positions[3 * i + 1] = 5000.0f;
    BoundingTriangle ground(vec3(0, 0, 0), vec3(0, 1, 0));
    DeforQuilvaneProperty parameters = QuietParameters();
    parameters.fAirDamping = 0.0f;
    parameters.fTimeStep = 1.0f / 150.0f; // five steps per frame
    DeforQuilvane s;
    ASSERT_TRUE(SetupSheet(s, sheet, parameters, 1));
    s.AddCollider(&ground);

    int step = 0;
    for (; step < 150; ++step)
        s.Step(2, false, nullptr, nullptr);
    const float fallen = 0.5f * 9800.0f * 1.0f * 1.0f; // after 1 s
    EXPECT_NEAR(5000.0f - s.arrPosition[0].y, fallen, 0.01f * fallen);
    EXPECT_NEAR(HighestY(s) - LowestY(s), 0.0f, 0.5f); // flat while falling

    for (; step < 450; ++step)
        s.Step(2, false, nullptr, nullptr);
    const float offset = s.arrInteractiveVertex[0].fThickness;
    EXPECT_NEAR(LowestY(s), offset, 0.01f);
    EXPECT_NEAR(HighestY(s), offset, 0.01f);
    for (uint32_t i = 0; i < s.uiVertexCount; ++i)
        ASSERT_NEAR(s.arrVelocity[i].y, 0.0f, 1e-3f) << i;
    // Every vertex lies on the ground, sliding or held by friction.
    for (uint32_t i = 0; i < s.uiVertexCount; ++i)
        ASSERT_TRUE(s.arrVertexState[i] == kVertexSliding || s.arrVertexState[i] == kVertexStuck) << i;
}

// The sheet falls onto the moving sphere and hangs over it; no vertex ever
// gets inside the body (its faces lie at most 1 mm inside the radius).
TEST(ClothDrape, DrapesAMovingSphereWithoutPassingThrough)
{
    SphereDrape d(2);
    for (int step = 0; step < 300; ++step) {
        d.SubStep();
        ASSERT_FALSE(d.cloth.bStepRefused) << step;
        ASSERT_GT(d.Clearance(), kRadius - 1.0f) << "step " << step;
    }
    // Draped: a patch of the sheet lies on the body and the rest hangs
    // lower than the part on top.
    uint32_t touching = 0;
    for (uint32_t i = 0; i < d.cloth.uiVertexCount; ++i)
        touching += Vec3Length(d.cloth.arrPosition[i] - d.centre) < kRadius + 3.0f ? 1 : 0;
    EXPECT_GT(touching, 30u);
    EXPECT_GT(HighestY(d.cloth), d.centre.y + kRadius * 0.5f);
    EXPECT_LT(LowestY(d.cloth), d.centre.y);
}

namespace {

// Two 100 mm squares in one cloth: A flat in the x-z plane, B tilted by 30°
// about the x axis so that it passes through A along the line z = 45, between the rows of B.
void SetupCrossedSheets(DeforQuilvane& s, int threads)
{
    const ClothSheet a = MakeSheet(11, 11, 10.0f);
    ClothSheet both = a;
    const uint32_t n = a.VertexCount();
    const float angle = 30.0f * 3.14159265f / 180.0f;
    for (uint32_t i = 0; i < n; ++i) {
        const float x = a.positions[3 * i], z = a.positions[3 * i + 2] - 45.0f;
        both.positions.insert(both.positions.end(), {x + 3.0f, z * std::sin(angle), 50.0f + z * std::cos(angle)});
        both.pattern.insert(both.pattern.end(), {a.pattern[3 * i], a.pattern[3 * i + 1], 0.0f});
    }
    for (uint32_t k : a.triangles)
        both.triangles.push_back(k + n);
    both.wings = BuildBendingWings(both.triangles);
    both.cols = 11;
    both.rows = 22;
    DeforQuilvaneProperty parameters;
    parameters.fTimeStep = 1.0f / 150.0f;
    ASSERT_TRUE(SetupSheet(s, both, parameters, threads));
}

uint32_t CrossingCount(DeforQuilvane& s)
{
    s.ResolveIntersectionPaths();
    uint32_t count = 0;
    for (uint32_t t = 0; t < s.uiTriangleCount; ++t)
        count += static_cast<uint32_t>(s.arrInteractiveTriangle[t].arrIntersection.size());
    return count;
}

} // namespace

// The intersection forces pull two sheets that pass through each other
// apart, without gravity.
TEST(ClothDrape, TwoCrossedSheetsSeparate)
{
    DeforQuilvane s;
    SetupCrossedSheets(s, 2);
    ASSERT_GT(CrossingCount(s), 0u);
    int step = 0;
    for (; step < 600 && CrossingCount(s) > 0; ++step) {
        s.Step(0, false, nullptr, nullptr);
        ASSERT_FALSE(s.bStepRefused);
    }
    EXPECT_EQ(CrossingCount(s), 0u) << "after " << step << " steps";
    for (int k = 0; k < 30; ++k)
        s.Step(0, false, nullptr, nullptr);
    EXPECT_EQ(CrossingCount(s), 0u);
}

namespace {

// Every contact and impact record of the cloth, field by field.
void ExpectSameRecords(const DeforQuilvane& a, const DeforQuilvane& b)
{
    ASSERT_EQ(a.uiVertexCount, b.uiVertexCount);
    auto same = [](const vec3& p, const vec3& q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
    for (uint32_t i = 0; i < a.uiVertexCount; ++i) {
        ASSERT_TRUE(same(a.arrPosition[i], b.arrPosition[i])) << "position " << i;
        ASSERT_TRUE(same(a.arrVelocity[i], b.arrVelocity[i])) << "velocity " << i;
        ASSERT_EQ(a.arrVertexState[i], b.arrVertexState[i]) << "state " << i;
        const InteractiveVertex& u = a.arrInteractiveVertex[i];
        const InteractiveVertex& v = b.arrInteractiveVertex[i];
        ASSERT_EQ(u.arrTriangleProximity.size(), v.arrTriangleProximity.size()) << "proximities " << i;
        for (size_t k = 0; k < u.arrTriangleProximity.size(); ++k) {
            const VertexTriangleProximity& p = u.arrTriangleProximity[k];
            const VertexTriangleProximity& q = v.arrTriangleProximity[k];
            ASSERT_TRUE(p.uiTriangle == q.uiTriangle && p.fDistance == q.fDistance && p.fThickness == q.fThickness &&
                        same(p.vNormal, q.vNormal) && p.bEnabled == q.bEnabled &&
                        p.bInIntersection == q.bInIntersection)
                << "proximity " << k << " of " << i;
        }
        ASSERT_EQ(u.arrSolidContact.size(), v.arrSolidContact.size()) << "solid contacts " << i;
        for (size_t k = 0; k < u.arrSolidContact.size(); ++k)
            ASSERT_TRUE(u.arrSolidContact[k].uiTriangle == v.arrSolidContact[k].uiTriangle &&
                        u.arrSolidContact[k].fWeight[0] == v.arrSolidContact[k].fWeight[0] &&
                        u.arrSolidContact[k].fWeight[1] == v.arrSolidContact[k].fWeight[1])
                << "solid contact " << k << " of " << i;
        ASSERT_TRUE(u.collision.uiTriangle == v.collision.uiTriangle && u.collision.fTime == v.collision.fTime &&
                    same(u.collision.vNormal, v.collision.vNormal) && u.collision.bCovered == v.collision.bCovered)
            << "impact of " << i;
    }
    for (uint32_t e = 0; e < a.uiEdgeCount; ++e) {
        const InteractiveEdge& u = a.arrInteractiveEdge[e];
        const InteractiveEdge& v = b.arrInteractiveEdge[e];
        ASSERT_EQ(u.arrEdgeProximity.size(), v.arrEdgeProximity.size()) << "edge proximities " << e;
        for (size_t k = 0; k < u.arrEdgeProximity.size(); ++k)
            ASSERT_TRUE(u.arrEdgeProximity[k].uiEdge == v.arrEdgeProximity[k].uiEdge &&
                        u.arrEdgeProximity[k].fParam0 == v.arrEdgeProximity[k].fParam0 &&
                        u.arrEdgeProximity[k].fDistance == v.arrEdgeProximity[k].fDistance)
                << "edge proximity " << k << " of " << e;
        ASSERT_TRUE(u.collision.uiEdge == v.collision.uiEdge && u.collision.fTime == v.collision.fTime &&
                    u.collision.bCovered == v.collision.bCovered)
            << "edge impact of " << e;
    }
    for (uint32_t t = 0; t < a.uiTriangleCount; ++t)
        ASSERT_EQ(a.arrInteractiveTriangle[t].arrIntersection.size(),
                  b.arrInteractiveTriangle[t].arrIntersection.size())
            << "crossings of " << t;
    ASSERT_EQ(a.arrIntersectionPath.size(), b.arrIntersectionPath.size());
}

} // namespace

// The same drape at 1 and 8 threads: every record and every position agrees
// after every step.
TEST(ClothDrape, RecordsAreTheSameAtOneAndEightThreads)
{
    // 441 vertices, and 2,601: enough for the solver's loops to run on all
    // workers.
    for (const auto& [side, steps] : {std::pair{21, 60}, std::pair{51, 10}}) {
        SphereDrape one(1, side), eight(8, side);
        for (int step = 0; step < steps; ++step) {
            one.SubStep();
            eight.SubStep();
            SCOPED_TRACE(testing::Message() << side << "² drape step " << step);
            ExpectSameRecords(one.cloth, eight.cloth);
            if (HasFatalFailure())
                return;
        }
    }
    // Self-impacts between two sheets while both rest on the skin.
    SphereDrape stackedOne(1, 21, true), stackedEight(8, 21, true);
    uint32_t impacts = 0;
    for (int step = 0; step < 20; ++step) {
        stackedOne.SubStep();
        stackedEight.SubStep();
        SCOPED_TRACE(testing::Message() << "stacked step " << step);
        ExpectSameRecords(stackedOne.cloth, stackedEight.cloth);
        if (HasFatalFailure())
            return;
        for (uint32_t i = 0; i < stackedOne.cloth.uiVertexCount; ++i)
            impacts += stackedOne.cloth.arrInteractiveVertex[i].collision.fTime <= 1.0f ? 1 : 0;
        for (uint32_t e = 0; e < stackedOne.cloth.uiEdgeCount; ++e)
            impacts += stackedOne.cloth.arrInteractiveEdge[e].collision.fTime <= 1.0f ? 1 : 0;
    }
    EXPECT_GT(impacts, 0u) << "the stacked sheets never met";
    DeforQuilvane crossedOne, crossedEight;
    SetupCrossedSheets(crossedOne, 1);
    SetupCrossedSheets(crossedEight, 8);
    for (int step = 0; step < 10; ++step) {
        crossedOne.Step(0, false, nullptr, nullptr);
        crossedEight.Step(0, false, nullptr, nullptr);
        SCOPED_TRACE(testing::Message() << "crossed step " << step);
        ExpectSameRecords(crossedOne, crossedEight);
        if (HasFatalFailure())
            return;
    }
}

// The corrective solve after the self-collision passes moves positions only:
// the step's forces and vertex states end as they would without it.
TEST(ClothDrape, PostIntersectionResolutionKeepsForcesAndStates)
{
    DeforQuilvane with, without;
    SetupCrossedSheets(with, 2);
    SetupCrossedSheets(without, 2);
    with.bPostIntersectionResolution = true;
    with.Step(0, false, nullptr, nullptr);
    without.Step(0, false, nullptr, nullptr);
    bool moved = false;
    for (uint32_t i = 0; i < with.uiVertexCount; ++i) {
        ASSERT_EQ(with.arrVertexState[i], without.arrVertexState[i]) << i;
        ASSERT_EQ(with.arrRhs[i].x, without.arrRhs[i].x) << i;
        ASSERT_EQ(with.arrRhs[i].y, without.arrRhs[i].y) << i;
        ASSERT_EQ(with.arrRhs[i].z, without.arrRhs[i].z) << i;
        moved = moved || with.arrPosition[i].y != without.arrPosition[i].y;
    }
    EXPECT_TRUE(moved);
}

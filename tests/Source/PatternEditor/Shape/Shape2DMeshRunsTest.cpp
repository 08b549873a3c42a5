// Nearly straight runs of outline mesh vertices around a vertex, on the
// owner pattern's 2D mesh.
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Pattern/PatternFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// A 40 × 10 rectangle whose outline mesh vertices lie every 10 along the
// long sides: 0–4 along the bottom, 5 at the right, 5–9 along the top back
// to 0. Vertex 2 is lifted by lift.
std::unique_ptr<TestPattern> MakeStrip(float lift)
{
    auto pattern = std::make_unique<TestPattern>();
    pattern->BuildPolygon({{0, 0}, {40, 0}, {40, 10}, {0, 10}}, true);
    std::vector<vec2> flat = {vec2(0, 0),   vec2(10, 0),  vec2(20, lift), vec2(30, 0),  vec2(40, 0),
                              vec2(40, 10), vec2(30, 10), vec2(20, 10),   vec2(10, 10), vec2(0, 10)};
    pattern->SetMesh(flat, std::vector<vec3>(flat.size()), {});
    const std::vector<std::vector<uint32_t>> meshPoints = {{0, 1, 2, 3, 4}, {4, 5}, {5, 6, 7, 8, 9}, {9, 0}};
    for (size_t i = 0; i < meshPoints.size(); ++i)
        pattern->GetLineList()[i]->GetMeshPointIndices() = meshPoints[i];
    return pattern;
}

std::set<uint32_t> StraightRun(const Shape2D& shape, uint32_t index)
{
    std::set<uint32_t> run;
    shape.CollectStraightMeshRun(index, run);
    return run;
}

// The height that makes the outline at vertex 2 turn by the given degrees.
float LiftForTurn(float degrees)
{
    return 10.0f * std::tan(degrees * 0.5f * 3.14159265f / 180.0f);
}

} // namespace

TEST(Shape2DMeshRuns, StraightRunEndsAtCorners)
{
    const auto strip = MakeStrip(0.0f);
    EXPECT_EQ(StraightRun(*strip, 2), (std::set<uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(StraightRun(*strip, 7), (std::set<uint32_t>{5, 6, 7, 8, 9}));
    EXPECT_EQ(StraightRun(*strip, 4), (std::set<uint32_t>{4})); // a right-angled corner
    EXPECT_EQ(StraightRun(*strip, 42), (std::set<uint32_t>{42})); // not on the outline

    // What the set already holds is neither walked through nor lost.
    std::set<uint32_t> run = {3, 100};
    strip->CollectStraightMeshRun(1, run);
    EXPECT_EQ(run, (std::set<uint32_t>{0, 1, 2, 3, 100}));
}

TEST(Shape2DMeshRuns, TurnOfTenWholeDegreesStillStraight)
{
    // The turn at vertex 2, in degrees: up to 10 whole degrees of the angle
    // (truncated) continue the run; beyond, vertex 2 ends it as a corner.
    const struct {
        float turn;
        std::set<uint32_t> fromVertex1;
    } rows[] = {
        {9.0f, {0, 1, 2, 3, 4}},
        {9.7f, {0, 1, 2, 3, 4}}, // angle 170.3 truncates to 170
        {10.5f, {0, 1, 2}}, // angle 169.5 truncates to 169
        {16.0f, {0, 1, 2}}, // vertex 1 itself turns by 8
    };
    for (const auto& row : rows)
        EXPECT_EQ(StraightRun(*MakeStrip(LiftForTurn(row.turn)), 1), row.fromVertex1) << row.turn;
}

TEST(Shape2DMeshRuns, InnerShapeUsesItsPatternsMeshAndOpenEndsStop)
{
    auto pattern = MakeStrip(0.0f);
    // An open inner line along the bottom vertices 1, 2, 3: its ends have
    // no neighbours on the inner outline and end the run.
    Shape2D inner({vec2(10, 0), vec2(30, 0)}, nullptr, false, false, false);
    inner.SetOwnerPattern(pattern.get());
    inner.GetLineList()[0]->GetMeshPointIndices() = {1, 2, 3};
    EXPECT_EQ(StraightRun(inner, 2), (std::set<uint32_t>{1, 2, 3}));
    EXPECT_EQ(StraightRun(inner, 1), (std::set<uint32_t>{1}));

    // Without an owner pattern there is no mesh to follow.
    Shape2D alone(std::vector<vec2>{vec2(10, 0), vec2(30, 0)}, nullptr, false, false, false);
    alone.GetLineList()[0]->GetMeshPointIndices() = {1, 2, 3};
    EXPECT_EQ(StraightRun(alone, 2), (std::set<uint32_t>{2}));

    // A neighbour numbered past the mesh has no position: the turn cannot
    // be measured and no run starts.
    pattern->GetLineList()[0]->GetMeshPointIndices() = {0, 1, 20, 3, 4};
    EXPECT_EQ(StraightRun(*pattern, 1), (std::set<uint32_t>{1}));
}

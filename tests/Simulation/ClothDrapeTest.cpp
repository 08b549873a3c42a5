#include <gtest/gtest.h>

#include <cmath>

#include "Simulation/BoundingTriangle.h"
#include "Simulation/DeforQuilvane.h"
#include "Simulation/VectorMath.h"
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
    parameters.fTimeStep = 1.0f / 150.0f;   // five steps per frame
    DeforQuilvane s;
    ASSERT_TRUE(SetupSheet(s, sheet, parameters, 1));
    s.AddCollider(&ground);

    int step = 0;
    for (; step < 150; ++step)
        s.Step(2, false, nullptr, nullptr);
    const float fallen = 0.5f * 9800.0f * 1.0f * 1.0f;   // after 1 s
    EXPECT_NEAR(5000.0f - s.arrPosition[0].y, fallen, 0.01f * fallen);
    EXPECT_NEAR(HighestY(s) - LowestY(s), 0.0f, 0.5f);   // flat while falling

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

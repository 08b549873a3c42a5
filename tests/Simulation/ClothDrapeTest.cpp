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
    DeforQuilvane s;
    ASSERT_TRUE(SetupSheet(s, sheet, parameters, 1));
    s.AddCollider(&ground);

    for (int step = 0; step < 120; ++step)
        s.Step(2, false, nullptr, nullptr);
    const float offset = s.arrInteractiveVertex[0].fThickness;
    EXPECT_NEAR(LowestY(s), offset, 0.01f);
    EXPECT_NEAR(HighestY(s), offset, 0.01f);
    EXPECT_LT(s.fMaxSpeed, 1.0f);
    for (uint32_t i = 0; i < s.uiVertexCount; ++i)
        ASSERT_EQ(s.arrVertexState[i], kVertexSliding) << i;
}

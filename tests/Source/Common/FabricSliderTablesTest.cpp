/*
 * Checks the conversion between slider positions and physical fabric values in both directions,
 * and the display names of the simulation presets. The forward tests pin the points where the step
 * size changes, the inverse tests lead the same values back, and the round trip ties both
 * functions together over the positions 0 to 99. A change to one table therefore needs the
 * matching change in the other direction.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Source/Common/FabricSliderTables.h"

using namespace Quilvane;

namespace {

// One position and the physical value it must give for a kind.
struct ForwardCase {
    int kind;
    int value;
    float expected;
};

// One physical value and the position it must lead back to.
struct InverseCase {
    int kind;
    float value;
    int expected;
};

} // namespace

TEST(FabricSliderTablesTest, ForwardTablesMeetTheirBreakpoints)
{
    // The step grows along the scale. For kind 0 it is 1000 up to position 9, 5000 up to 27, 10000
    // up to 57, 100000 up to 93 and 1000000 up to 99: position 27 gives 15000 + 17 * 5000 =
    // 100000.
    const ForwardCase cases[] = {
        // Stretch and shear: every breakpoint and both ends.
        {0, -5, 1000.0f},
        {0, 0, 1000.0f},
        {0, 9, 10000.0f},
        {0, 10, 15000.0f},
        {0, 27, 100000.0f},
        {0, 28, 110000.0f},
        {0, 57, 400000.0f},
        {0, 58, 500000.0f},
        {0, 93, 4000000.0f},
        {0, 99, 10000000.0f},
        {0, 100, 10000000.0f},
        {0, 150, 10000000.0f},
        {2, 1, 2000.0f},
        // Bending tops out one step early.
        {3, 0, 0.0f},
        {3, 10, 100.0f},
        {3, 11, 150.0f},
        {3, 28, 1000.0f},
        {3, 48, 3000.0f},
        {3, 65, 20000.0f},
        {3, 83, 200000.0f},
        {3, 98, 1700000.0f},
        {3, 99, 2000000.0f},
        {15, 1, 10.0f},
        // Linear kinds follow the position unclamped.
        {5, 150, 1.5f},
        {7, 50, 0.5f},
        {9, 100, 0.01f},
        {14, 10, 2.0f},
        // Densities.
        {10, 0, 0.00003f},
        {10, 87, 0.0009f},
        {10, 88, 0.001f},
        {10, 99, 0.0021f},
        {10, 120, 0.0021f},
        {11, 0, 30.0f},
        {11, 87, 900.0f},
        {11, 88, 1000.0f},
        {11, 99, 2100.0f},
        // Pressure, symmetric about 0.
        {13, 50, 50.0f},
        {13, 51, 52.5f},
        {13, 70, 100.0f},
        {13, 100, 1500.0f},
        {13, -51, -52.5f},
        {13, -100, -1500.0f},
        // Unknown kinds.
        {16, 50, 0.0f},
        {-1, 50, 0.0f},
    };
    for (const ForwardCase& c : cases)
        EXPECT_FLOAT_EQ(PhysicalPropertyFromUIValue(c.value, c.kind), c.expected)
            << "kind " << c.kind << " value " << c.value;

    // From 70 to 100 the pressure climbs from 100 to 1500, which is 1400 / 30 = 46.6667 a step.
    // Position 71 gives 146.6667, a value without an exact float, hence the tolerance.
    EXPECT_NEAR(PhysicalPropertyFromUIValue(71, 13), 146.6667f, 0.001f);
    EXPECT_NEAR(PhysicalPropertyFromUIValue(99, 13), 1453.333f, 0.001f);
    EXPECT_NEAR(PhysicalPropertyFromUIValue(-71, 13), -146.6667f, 0.001f);
}

TEST(FabricSliderTablesTest, InverseTablesReturnToTheBreakpoints)
{
    // Kind 5 is limited to 99 on the way back although its forward side is not, so 150 gives 1.5
    // but 1.5 gives 99. Kind 7 returns 150. For kind 13, -75 is -(50 + 10 * 2.5), hence -60.
    const InverseCase cases[] = {
        {0, 500.0f, 0},     {0, 10000.0f, 9},    {0, 100000.0f, 27},   {0, 4000000.0f, 93}, {0, 20000000.0f, 99},
        {1, 500000.0f, 58}, {3, 1700000.0f, 98}, {3, 2000000.0f, 99},  {4, -3.0f, 0},       {4, 150.0f, 11},
        {5, 1.5f, 99},      {5, -0.2f, 0},       {7, 1.5f, 150},       {9, 0.5f, 99},       {10, 0.0009f, 87},
        {10, 0.001f, 88},   {11, 900.0f, 87},    {11, 1000.0f, 88},    {11, 5000.0f, 99},   {13, 1500.0f, 100},
        {13, 100.0f, 70},   {13, -75.0f, -60},   {13, -2000.0f, -100}, {13, 10.4f, 10},     {14, 2.0f, 10},
        {16, 5.0f, 0},
    };
    for (const InverseCase& c : cases)
        EXPECT_EQ(PhysicalPropertyToUIValue(c.value, c.kind), c.expected) << "kind " << c.kind << " value " << c.value;
}

TEST(FabricSliderTablesTest, EveryPositionOfTheSteppedTablesRoundTrips)
{
    // An exact return for each position needs 100 different values, so two neighbouring positions
    // must not share one.
    for (int kind : {0, 1, 2})
        for (int v = 0; v <= 99; ++v)
            EXPECT_EQ(PhysicalPropertyToUIValue(PhysicalPropertyFromUIValue(v, kind), kind), v) << kind << " " << v;
    for (int kind : {3, 4, 15})
        for (int v = 0; v <= 99; ++v)
            EXPECT_EQ(PhysicalPropertyToUIValue(PhysicalPropertyFromUIValue(v, kind), kind), v) << kind << " " << v;
    for (int v = 0; v <= 99; ++v)
        EXPECT_EQ(PhysicalPropertyToUIValue(PhysicalPropertyFromUIValue(v, 11), 11), v) << v;
}

TEST(FabricSliderTablesTest, UnusableValuesStayOnTheScale)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN compares false with every bound, so limits alone would not catch it; it has to give 0.
    EXPECT_EQ(PhysicalPropertyToUIValue(nan, 0), 0);
    EXPECT_EQ(PhysicalPropertyToUIValue(nan, 13), 0);
    EXPECT_EQ(PhysicalPropertyToUIValue(inf, 0), 99);
    EXPECT_EQ(PhysicalPropertyToUIValue(-inf, 13), -100);
    // The unclamped kinds saturate instead of overflowing.
    EXPECT_EQ(PhysicalPropertyToUIValue(1e30f, 7), std::numeric_limits<int>::max());
    // Converting a float outside the range of int is undefined in C++, so the limit must come
    // before the conversion.
    EXPECT_EQ(PhysicalPropertyToUIValue(-1e30f, 14), std::numeric_limits<int>::min());
}

TEST(FabricSliderTablesTest, PresetNamesCompareExactly)
{
    // The comparison respects case: "complete" matches no preset and falls to "Custom".
    EXPECT_EQ(GetSimulationPresetDisplayName("Complete"), "Complete");
    EXPECT_EQ(GetSimulationPresetDisplayName("Nonlinear"), "Complete (Nonlinear)");
    EXPECT_EQ(GetSimulationPresetDisplayName("Normal"), "Normal");
    EXPECT_EQ(GetSimulationPresetDisplayName("complete"), "Custom");
    EXPECT_EQ(GetSimulationPresetDisplayName(""), "Custom");
}

// Grid snapping of the 2D tools.
#include <gtest/gtest.h>

#include "Source/GuiBase/PatternWindowDummyAction.h"
#include "Source/Ingredient/Library.h"

using namespace Quilvane;

TEST(PatternWindowSnappingBase, RoundsToTheGridWithHalvesAwayFromZero)
{
    PatternWindowDummyAction tool(nullptr);
    ASSERT_FLOAT_EQ(tool.GetSnapDistance(), 10.0f);
    struct Case {
        float in;
        float out;
    } cases[] = {{14.9f, 10.0f}, {15.0f, 20.0f}, {-15.0f, -20.0f}, {-14.9f, -10.0f}, {4.9f, 0.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        const vec2 snapped = tool.SnapToGrid(vec2(c.in, -c.in));
        EXPECT_FLOAT_EQ(snapped.x, c.out) << c.in;
        EXPECT_FLOAT_EQ(snapped.y, -c.out) << c.in;
    }
    // No step, no snap.
    tool.SetSnapDistance(0.0f);
    EXPECT_FLOAT_EQ(tool.SnapToGrid(vec2(14.9f, 3.0f)).x, 14.9f);
}

TEST(PatternWindowSnappingBase, TheInchUnitSnapsToInches)
{
    Library::GetInstance()->SetUnitCode(2);
    PatternWindowDummyAction tool(nullptr);
    EXPECT_FLOAT_EQ(tool.GetSnapDistance(), 25.4f);
    EXPECT_FLOAT_EQ(tool.SnapToGrid(vec2(38.2f, 0.0f)).x, 50.8f);
    EXPECT_FLOAT_EQ(tool.SnapToSmartGuide(nullptr, vec2(38.2f, 1.0f)).x, 38.2f);
}

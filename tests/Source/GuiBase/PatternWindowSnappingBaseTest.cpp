// Grid and smart-guide snapping of the 2D tools.
#include <gtest/gtest.h>

#include "Source/GuiBase/PatternWindowDummyAction.h"
#include "Source/Ingredient/Library/Library.h"

using namespace Quilvane;

TEST(PatternWindowSnappingBase, RoundsToTheGridWithHalvesAwayFromZero)
{
    PatternWindowDummyAction tool;
    ASSERT_FLOAT_EQ(PatternWindowSnappingBase::GetSnapDistance(), 10.0f);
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
    PatternWindowSnappingBase::SetSnapDistance(0.0f);
    EXPECT_FLOAT_EQ(tool.SnapToGrid(vec2(14.9f, 3.0f)).x, 14.9f);
}

// The first snapping part fixes the spacing for the unit of that moment;
// later parts, and later unit changes, keep it.
TEST(PatternWindowSnappingBase, TheFirstToolFixesTheSpacingForTheUnit)
{
    Library::GetInstance()->SetUnitCode(2);
    PatternWindowDummyAction first;
    EXPECT_FLOAT_EQ(PatternWindowSnappingBase::GetSnapDistance(), 25.4f);
    EXPECT_FLOAT_EQ(first.SnapToGrid(vec2(38.2f, 0.0f)).x, 50.8f);
    Library::GetInstance()->SetUnitCode(0);
    PatternWindowDummyAction second;
    EXPECT_FLOAT_EQ(PatternWindowSnappingBase::GetSnapDistance(), 25.4f);
}

// A point snaps only where both the shared switch and the tool's option say
// so; the settings outlast the tool that set them.
TEST(PatternWindowSnappingBase, SnapNeedsTheSwitchAndTheToolsOption)
{
    const vec2 point(14.9f, 26.0f);
    {
        PatternWindowDummyAction tool;
        EXPECT_FLOAT_EQ(tool.Snap(point).x, 14.9f);
        PatternWindowSnappingBase::SetGridOn(true);
        EXPECT_FLOAT_EQ(tool.Snap(point).x, 14.9f);
        tool.SetSnapOptions(PatternWindowSnappingBase::kSnapToGrid | PatternWindowSnappingBase::kSnapToSmartGuide);
        EXPECT_FLOAT_EQ(tool.Snap(point).x, 10.0f);
        EXPECT_FLOAT_EQ(tool.Snap(point).y, 30.0f);
        // The smart guide corrects the unsnapped point; with no guide line
        // it stays where it was.
        PatternWindowSnappingBase::SetSmartGuideSnappingOn(true);
        EXPECT_FLOAT_EQ(tool.Snap(point).x, 14.9f);
        tool.ClearSnapOptions(PatternWindowSnappingBase::kSnapToSmartGuide);
        EXPECT_FALSE(tool.HasSnapOption(PatternWindowSnappingBase::kSnapToSmartGuide));
        EXPECT_FLOAT_EQ(tool.Snap(point).x, 10.0f);
    }
    PatternWindowDummyAction next;
    EXPECT_TRUE(PatternWindowSnappingBase::IsGridOn());
    EXPECT_FALSE(next.HasSnapOption(PatternWindowSnappingBase::kSnapToGrid));
}

TEST(PatternWindowSnappingBase, APartOutsideA2DToolHasNoSmartGuide)
{
    PatternWindowSnappingBase part;
    const vec2 corrected = part.SnapToSmartGuide(vec2(5.0f, 7.0f));
    EXPECT_FLOAT_EQ(corrected.x, 0.0f);
    EXPECT_FLOAT_EQ(corrected.y, 0.0f);
}

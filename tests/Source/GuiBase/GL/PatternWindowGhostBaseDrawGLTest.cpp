// The preview a 2D tool draws of the outline it is making.
#include <gtest/gtest.h>

#include "Source/GuiBase/PatternWindowDummyAction.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "tests/Source/PatternEditor/GL/Draw2DCanvas.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

size_t Count(const std::vector<FeedbackItem>& items, GLfloat token)
{
    size_t n = 0;
    for (const FeedbackItem& item : items)
        n += item.token == token || (token == GL_LINE_TOKEN && item.token == GL_LINE_RESET_TOKEN);
    return n;
}

} // namespace

TEST(PatternWindowGhostBaseDraw, OnePlacedPointWithThePointerOnItDrawsOnlyThePoint)
{
    Draw2DCanvas canvas;
    ASSERT_TRUE(canvas.IsValid());
    PatternWindowDummyAction tool;
    tool.SetMode(3);
    tool.AddPoint(vec2(20.0f, 20.0f));
    tool.AddPointType(0);
    tool.SetCurrentPoint(vec2(20.3f, 20.0f));
    const std::vector<FeedbackItem> items = canvas.Capture([&] { tool.DrawGhost(vec3(1.0f, 0.0f, 0.0f)); });
    EXPECT_EQ(Count(items, GL_POINT_TOKEN), 1u);
    EXPECT_EQ(Count(items, GL_LINE_TOKEN), 0u);
}

// In the pattern mode the outline takes the pattern colour; the last point
// is marked in the selection colour, and with the segment length shown the
// pointer stays out of it.
TEST(PatternWindowGhostBaseDraw, ThePatternModeDrawsTheOutlineInThePatternColour)
{
    Draw2DCanvas canvas;
    ASSERT_TRUE(canvas.IsValid());
    PatternWindowDummyAction tool;
    tool.SetMode(0);
    tool.SetPoints({vec2(10.0f, 10.5f), vec2(100.5f, 10.5f)});
    tool.SetPointTypes({0, 0});
    tool.SetCurrentPoint(vec2(100.5f, 100.5f));
    tool.DrawGhost(vec3(0.0f, 1.0f, 0.0f));
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    const vec3 pattern(style.PatternColor.x, style.PatternColor.y, style.PatternColor.z);
    EXPECT_TRUE(Near(canvas.Pixel(50, 10), ToRGB(pattern)));
    // The segment to the pointer.
    EXPECT_FALSE(canvas.IsBackground(100, 60));
    const vec3 selected(style.SelectedColor.x, style.SelectedColor.y, style.SelectedColor.z);
    EXPECT_TRUE(Near(canvas.Pixel(100, 100), ToRGB(selected)));

    canvas.Clear();
    tool.SetShowSegmentLength(true);
    tool.DrawGhost(vec3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(canvas.IsBackground(100, 60));
    // The last placed segment, drawn again in the selection colour.
    EXPECT_TRUE(Near(canvas.Pixel(50, 10), ToRGB(selected)));
}

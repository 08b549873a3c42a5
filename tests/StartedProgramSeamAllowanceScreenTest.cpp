// The started program installs the shapes' seam-allowance outline source:
// a pattern's box takes in the outline of its outer seam allowances' bands.
#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "View2DWidget.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using QuilvanixTest::StartedWindow;

TEST(StartedProgramSeamAllowance, APatternsBoxTakesInItsSeamAllowanceBand)
{
    StartedWindow program;
    ASSERT_TRUE(program.started);
    PatternEditor* editor = program.window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    ASSERT_NE(pattern, nullptr);
    Line* bottom = pattern->GetLineList().front();
    auto* allowance = new ThickParametricLine(pattern, bottom, bottom, 0.0f, 1.0f, 13);
    pattern->GetOuterSeamAllowanceLines().push_back(allowance);
    pattern->SyncOwningCopies();
    // The band's outline 10 mm below the bottom edge, in the pattern's frame.
    ThickRegion* band = allowance->CreateRegionWithSide(new float(-10.0f), 1, -10.0f, false);
    for (const vec2& point : {vec2(-200.0f, -10.0f), vec2(200.0f, -10.0f)}) {
        auto* vertex = new ThickRegionVertex;
        vertex->position = point;
        vertex->index = static_cast<int32_t>(band->GetVertices().size());
        band->GetVertices().push_back(vertex);
    }
    band->GetEdges().push_back(new ThickRegionEdge(0, 1, nullptr));

    pattern->RecomputeBounds(false);
    pattern->ExtendBoundsBySeamAllowance();
    // The square lies unturned and unscaled: the band reaches 10 mm below.
    EXPECT_NEAR(pattern->GetBounds().GetMin().y, pattern->GetOutlineBounds().GetMin().y - 10.0f, 1e-3f);
}

// The corner-type icons come from the program's resources at 40 x 40.
TEST(StartedProgramSeamAllowance, CornerTypesShowTheirIcons)
{
    StartedWindow program;
    ASSERT_TRUE(program.started);
    PatternEditor* editor = program.window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    ASSERT_NE(pattern, nullptr);
    ThickParametricLine* lines[2] = {};
    for (int i = 0; i < 2; ++i) {
        Line* on = pattern->GetLineList()[static_cast<size_t>(i)];
        lines[i] = new ThickParametricLine(pattern, on, on, 0.0f, 1.0f, 13);
        pattern->GetOuterSeamAllowanceLines().push_back(lines[i]);
    }
    pattern->SyncOwningCopies();
    lines[0]->SetSelectedPart(3);
    lines[0]->SetJoinedCornerType(1, 3);
    EXPECT_EQ(lines[1]->GetStartOuterSeamAllowanceType(), 4);
    const QPixmap icon = lines[0]->GetJoinedCornerIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), 40);
    lines[0]->SetStartOuterSeamAllowanceType(2);
    EXPECT_FALSE(lines[0]->GetStartFreeEndIcon().isNull());
}

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Fabric.h"
#include "Source/PatternEditor/Line.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/VirtualSeamPoint.h"
#include "tests/Source/PatternEditor/GarmentFixtures.h"

using namespace Quilvane;
using QuilvanixTest::AddInner;
using QuilvanixTest::Rect;

namespace {

class PatternEditorVirtualSeamPointsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        pattern = std::make_unique<Pattern>(Rect(0, 0, 100, 100));
    }

    Shape2D* AddOpenLine(const std::vector<vec2>& points)
    {
        return AddInner(*pattern, new Shape2D(points, pattern.get(), false, false, false));
    }

    void Build() { PatternEditor::BuildVirtualSeamPoints({pattern.get()}, {}); }

    const std::vector<VirtualSeamPointPair*>& Pairs() const { return *pattern->listVirtualSeamPointPair; }

    std::unique_ptr<Pattern> pattern;
};

TEST_F(PatternEditorVirtualSeamPointsTest, OutlineAloneGetsNoBreaksOrPairs)
{
    Build();
    EXPECT_TRUE(Pairs().empty());
    for (Line* line : pattern->GetLineList())
        EXPECT_TRUE(line->GetVirtualSeamParameters().empty());
}

// The end 0.3 mm below the top edge (the outline's third line, from
// (100, 100) to (0, 100)) breaks that line at its middle; run twice, the
// old pair is replaced, not kept beside the new one.
TEST_F(PatternEditorVirtualSeamPointsTest, LineEndNearTheOutlineBreaksItAndIsPaired)
{
    Shape2D* inner = AddOpenLine({vec2(50, 50), vec2(50, 99.7f)});
    Line* top = pattern->GetLineList()[2];
    Line* line = inner->GetLineList()[0];
    for (int run = 0; run < 2; ++run) {
        Build();
        ASSERT_EQ(top->GetVirtualSeamParameters().size(), 1u);
        EXPECT_NEAR(top->GetVirtualSeamParameters()[0], 0.5f, 1e-5f);
        EXPECT_TRUE(line->GetVirtualSeamParameters().empty());
        ASSERT_EQ(Pairs().size(), 1u);
        const VirtualSeamPointPair& pair = *Pairs()[0];
        EXPECT_EQ(pair.point0.GetShape(), inner);
        EXPECT_EQ(pair.point0.GetLine(), line);
        EXPECT_EQ(pair.point0.GetParameter(), 1.0f);
        EXPECT_EQ(pair.point1.GetShape(), pattern.get());
        EXPECT_EQ(pair.point1.GetLine(), top);
        EXPECT_NEAR(pair.point1.GetParameter(), 0.5f, 1e-5f);
        EXPECT_EQ(top->GetVirtualSeamPointPairs().size(), 1u);
        EXPECT_EQ(line->GetVirtualSeamPointPairs().size(), 1u);
    }
}

TEST_F(PatternEditorVirtualSeamPointsTest, CrossingLinesBreakBothOnce)
{
    Shape2D* a = AddOpenLine({vec2(20, 50), vec2(80, 50)});
    Shape2D* b = AddOpenLine({vec2(50, 20), vec2(50, 80)});
    Build();
    Line* lineA = a->GetLineList()[0];
    Line* lineB = b->GetLineList()[0];
    ASSERT_EQ(lineA->GetVirtualSeamParameters().size(), 1u);
    ASSERT_EQ(lineB->GetVirtualSeamParameters().size(), 1u);
    EXPECT_NEAR(lineA->GetVirtualSeamParameters()[0], 0.5f, 1e-5f);
    EXPECT_NEAR(lineB->GetVirtualSeamParameters()[0], 0.5f, 1e-5f);
    ASSERT_EQ(Pairs().size(), 1u);
    EXPECT_EQ(Pairs()[0]->point0.GetLine(), lineA);
    EXPECT_EQ(Pairs()[0]->point1.GetLine(), lineB);
    for (Line* line : pattern->GetLineList())
        EXPECT_TRUE(line->GetVirtualSeamParameters().empty());
}

// A short middle line whose two neighbours both reach the line end: the
// break scan sees only the right-hand neighbour (the left one lies near its
// own end) and leaves the middle line without a break; the pair scan also
// sees the left one, far enough to tie the end to the middle line alone. No
// break lies there, so no pair is made (and nothing is asserted).
TEST_F(PatternEditorVirtualSeamPointsTest, EndWithoutABreakOnTheNearestLineGetsNoPair)
{
    AddOpenLine({vec2(50, 60), vec2(50, 50.2f)});
    Shape2D* corner =
        AddOpenLine({vec2(51.6355f, 54.4721f), vec2(49.4f, 50), vec2(50.6f, 50), vec2(47.0645f, 53.5355f)});
    Line* middle = corner->GetLineList()[1];
    Build();
    EXPECT_TRUE(middle->GetVirtualSeamParameters().empty());
    EXPECT_TRUE(middle->GetVirtualSeamPointPairs().empty());
}

} // namespace

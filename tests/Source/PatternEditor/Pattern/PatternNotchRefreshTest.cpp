// A file keeps neither a notch's corner neighbour nor its material side: the
// pattern gives them back when it is read and whenever its outline changes.

#include <memory>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "tests/support/SquarePattern.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::kSquare;

namespace {

class PatternNotchRefreshTest : public ::testing::Test {
protected:
    void SetUp() override { Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false); }
};

} // namespace

TEST_F(PatternNotchRefreshTest, ACornerNotchReadFromARecordOffersItsDirection)
{
    Pattern source(kSquare);
    Line* bottom = source.GetLineList()[0];
    bottom->AddNotch(1.0f, NotchInfo());
    bottom->AddNotch(0.5f, NotchInfo());
    KqVariantMap map;
    source.SaveRecord(map, false);

    Pattern read;
    ASSERT_TRUE(read.LoadRecord(map, 1000, {}));
    const LineList& outline = read.GetLineList();
    ASSERT_EQ(outline.size(), 4u);
    ASSERT_EQ(outline[0]->GetNotches().size(), 2u);
    const Notch* corner = outline[0]->GetNotches()[0];
    const Notch* middle = outline[0]->GetNotches()[1];
    EXPECT_EQ(corner->GetNeighbourLine(), outline[1]);
    EXPECT_TRUE(corner->HasDirectionChoice());
    EXPECT_EQ(corner->GetDirectionIndex(), 0);
    // The square runs counter-clockwise: material on the left of each line.
    EXPECT_TRUE(corner->GetNotchInfo().sideFlag);
    EXPECT_EQ(middle->GetNeighbourLine(), nullptr);
    EXPECT_FALSE(middle->HasDirectionChoice());
}

TEST_F(PatternNotchRefreshTest, ReshapingTheOutlineMovesNotchesOntoAndOffCorners)
{
    Pattern pattern(kSquare);
    pattern.SetEdgeLength(20.0f);
    const LineList& outline = pattern.GetLineList();
    Line* bottom = outline[0];
    Line* left = outline[3];
    // 0.6 from the bottom line's end: too far to stand on the corner.
    Notch* nearEnd = bottom->AddNotch(0.994f, NotchInfo());
    Notch* atStart = bottom->AddNotch(0.0f, NotchInfo());
    ASSERT_TRUE(pattern.Remesh(false, false));
    EXPECT_FALSE(nearEnd->HasDirectionChoice());
    EXPECT_EQ(atStart->GetNeighbourLine(), left);
    EXPECT_TRUE(atStart->HasDirectionChoice());

    // The bottom line shrinks to 60: the notch is now 0.36 from the corner
    // and snaps onto it.
    bottom->GetEndPoint()->MoveTo(vec2(60, 0));
    // The left side turns into the bottom line's straight continuation:
    // no corner remains at its start.
    left->GetStartPoint()->MoveTo(vec2(-100, 0));
    ASSERT_TRUE(pattern.Remesh(false, false));
    EXPECT_EQ(nearEnd->GetLineParameter(), 1.0f);
    EXPECT_EQ(nearEnd->GetNeighbourLine(), outline[1]);
    EXPECT_TRUE(nearEnd->HasDirectionChoice());
    EXPECT_FALSE(atStart->HasDirectionChoice());
}

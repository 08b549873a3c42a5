#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/VirtualSeamPoint.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using QuilvanixTest::AddInner;
using QuilvanixTest::Rect;

namespace {

// A 100 mm square pattern with an inner 40 mm square in its lower left
// corner: the inner square's first corner is the pattern's. Each outline is
// cut at its corners, and each shape's boundary points are built into a list
// of its own, so that the shared corner starts as two points.
class VirtualSeamPointTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        pattern = std::make_unique<Pattern>(Rect(0, 0, 100, 100));
        inner = AddInner(*pattern, Rect(0, 0, 40, 40));
        for (Shape2D* shape : {static_cast<Shape2D*>(pattern.get()), inner}) {
            shape->RefreshLines();
            shape->CollectBreakParameters();
        }
        pattern->RebuildSegments();
        pattern->BuildSegmentUBPs(patternPoints);
        inner->BuildSegmentUBPs(innerPoints);
    }

    Line* PatternLine(size_t i) const { return pattern->GetLineList()[i]; }
    Line* InnerLine(size_t i) const { return inner->GetLineList()[i]; }

    std::unique_ptr<Pattern> pattern;
    Shape2D* inner = nullptr;
    UBPList patternPoints;
    UBPList innerPoints;
};

} // namespace

TEST_F(VirtualSeamPointTest, PointsFindTheBoundaryPointAtASegmentEnd)
{
    const VirtualSeamPoint start(pattern.get(), PatternLine(1), 0.0f);
    const VirtualSeamPoint end(pattern.get(), PatternLine(0), 1.0f);
    ASSERT_NE(start.GetUBP(), nullptr);
    // The same corner, seen from both lines that meet there.
    EXPECT_EQ(start.GetUBP(), end.GetUBP());
    EXPECT_EQ(start.GetUBP()->GetPosition().x, 100.0f);
    EXPECT_EQ(start.GetUBP()->GetPosition().y, 0.0f);

    // Off a segment end by 1e-3 of the line, or without a line: none, and
    // no assertion.
    EXPECT_EQ(VirtualSeamPoint(pattern.get(), PatternLine(1), 1e-3f).GetUBP(), nullptr);
    EXPECT_EQ(VirtualSeamPoint(pattern.get(), nullptr, 0.0f).GetUBP(), nullptr);
    EXPECT_EQ(VirtualSeamPoint().GetUBP(), nullptr);
}

TEST_F(VirtualSeamPointTest, ConnectingMergesTheTwoOutlinesAtTheJunctionOnce)
{
    VirtualSeamPointPair pair;
    pair.point0.Set(inner, InnerLine(0), 0.0f);
    pair.point1.Set(pattern.get(), PatternLine(0), 0.0f);
    EXPECT_FALSE(pair.bUsed);
    UBP* innerCorner = pair.point0.GetUBP();
    UBP* patternCorner = pair.point1.GetUBP();
    ASSERT_NE(innerCorner, nullptr);
    ASSERT_NE(patternCorner, nullptr);
    ASSERT_NE(innerCorner->GetRepresentative(), patternCorner->GetRepresentative());

    pair.ConnectPoints();
    // The pattern's outline point stays the representative.
    EXPECT_EQ(innerCorner->GetRepresentative(), patternCorner->GetRepresentative());
    EXPECT_EQ(patternCorner->GetRepresentative(), patternCorner);
    const size_t members = patternCorner->GetMembers().size();
    pair.ConnectPoints();
    EXPECT_EQ(patternCorner->GetRepresentative(), patternCorner);
    EXPECT_EQ(patternCorner->GetMembers().size(), members);
}

TEST_F(VirtualSeamPointTest, TheTwoEndsOfOneBoundaryPieceAreNotMerged)
{
    VirtualSeamPointPair pair(VirtualSeamPoint(pattern.get(), PatternLine(0), 0.0f),
                              VirtualSeamPoint(pattern.get(), PatternLine(0), 1.0f));
    UBP* a = pair.point0.GetUBP();
    UBP* b = pair.point1.GetUBP();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    pair.ConnectPoints();
    EXPECT_NE(a->GetRepresentative(), b->GetRepresentative());

    // A point that finds no boundary point merges nothing.
    VirtualSeamPointPair unresolved(VirtualSeamPoint(pattern.get(), PatternLine(0), 0.5f),
                                    VirtualSeamPoint(inner, InnerLine(0), 0.0f));
    unresolved.ConnectPoints();
    EXPECT_NE(pair.point0.GetUBP()->GetRepresentative(), unresolved.point1.GetUBP()->GetRepresentative());
}

// The pattern's list owns the pairs and both Lines list them: deleting a
// pair takes it out of both Lines' lists, and a Line deleted first leaves
// the pair without it.
TEST_F(VirtualSeamPointTest, DeletedPairsAndLinesLeaveNoStaleEntries)
{
    auto* pair = new VirtualSeamPointPair(VirtualSeamPoint(inner, InnerLine(0), 0.0f),
                                          VirtualSeamPoint(pattern.get(), PatternLine(0), 0.0f));
    pair->ListOnLines();
    pair->ListOnLines();
    ASSERT_EQ(InnerLine(0)->GetVirtualSeamPointPairs().size(), 1u);
    ASSERT_EQ(PatternLine(0)->GetVirtualSeamPointPairs().size(), 1u);
    delete pair;
    EXPECT_TRUE(InnerLine(0)->GetVirtualSeamPointPairs().empty());
    EXPECT_TRUE(PatternLine(0)->GetVirtualSeamPointPairs().empty());

    auto other = std::make_unique<Pattern>(Rect(100, 0, 200, 100));
    auto* across = new VirtualSeamPointPair(VirtualSeamPoint(pattern.get(), PatternLine(1), 0.0f),
                                            VirtualSeamPoint(other.get(), other->GetLineList()[3], 1.0f));
    across->ListOnLines();
    pattern->listVirtualSeamPointPair->push_back(across);
    other.reset();
    EXPECT_EQ(across->point1.GetLine(), nullptr);
    EXPECT_EQ(across->point0.GetLine(), PatternLine(1));
    // The pattern deletes its pairs with itself; its line's list is emptied
    // on the way.
    pattern.reset();
}

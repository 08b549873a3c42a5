#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/SegmentSet.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/VirtualSeamPoint.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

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

// The seam's ends enter the break lists of its lines before the scans,
// even where no other line comes near.
TEST_F(PatternEditorVirtualSeamPointsTest, ASeamSeedsItsEndRatiosAsBreaks)
{
    Pattern other(Rect(200, 0, 300, 100));
    SeamLine side0;
    side0.Set(pattern.get(), pattern->GetLineList()[0], pattern->GetLineList()[0], 0.25f, 0.75f, true, false);
    SeamLine side1;
    side1.Set(&other, other.GetLineList()[1], other.GetLineList()[2], 0.5f, 0.1f, true, false);
    SeamLinePairGroup group;
    group.AddSeamLinePair(new SeamLinePair(side0, side1));
    PatternEditor::BuildVirtualSeamPoints({pattern.get(), &other}, {&group});
    EXPECT_EQ(pattern->GetLineList()[0]->GetVirtualSeamParameters(), (std::vector<float>{0.25f, 0.75f}));
    EXPECT_EQ(other.GetLineList()[1]->GetVirtualSeamParameters(), (std::vector<float>{0.5f}));
    EXPECT_EQ(other.GetLineList()[2]->GetVirtualSeamParameters(), (std::vector<float>{0.1f}));
    EXPECT_TRUE(Pairs().empty());
}

// The end lies 0.15 mm from the right edge and 0.2 mm from the top, under
// twice as far: no break on either, and the end is tied to both at the
// corner they share (the right edge's end, the top's start). The corner's
// own scan finds the same ties from the outline's side; the lines keep
// each tie once.
TEST_F(PatternEditorVirtualSeamPointsTest, AnEndNearAnOutlineCornerIsTiedToBothLinesAtTheCorner)
{
    Shape2D* inner = AddOpenLine({vec2(50, 50), vec2(99.85f, 99.8f)});
    Line* line = inner->GetLineList()[0];
    Line* right = pattern->GetLineList()[1];
    Line* top = pattern->GetLineList()[2];
    Build();
    EXPECT_TRUE(right->GetVirtualSeamParameters().empty());
    EXPECT_TRUE(top->GetVirtualSeamParameters().empty());
    ASSERT_FALSE(Pairs().empty());
    for (const VirtualSeamPointPair* pair : Pairs()) {
        const bool innerFirst = pair->point0.GetShape() == inner;
        const VirtualSeamPoint& end = innerFirst ? pair->point0 : pair->point1;
        const VirtualSeamPoint& outline = innerFirst ? pair->point1 : pair->point0;
        EXPECT_EQ(end.GetLine(), line);
        EXPECT_EQ(end.GetParameter(), 1.0f);
        ASSERT_EQ(outline.GetShape(), pattern.get());
        EXPECT_TRUE((outline.GetLine() == right && outline.GetParameter() == 1.0f) ||
                    (outline.GetLine() == top && outline.GetParameter() == 0.0f));
    }
    EXPECT_EQ(right->GetVirtualSeamPointPairs().size(), 1u);
    EXPECT_EQ(top->GetVirtualSeamPointPairs().size(), 1u);
    EXPECT_EQ(line->GetVirtualSeamPointPairs().size(), 2u);
}

// The top of the curve passes 0.4 mm under the straight line without
// touching it: its nearest sample and the point above it become one vertex.
TEST_F(PatternEditorVirtualSeamPointsTest, ACurveSampleNearAnotherLineIsTiedToIt)
{
    Shape2D* curve = AddInner(*pattern, new Shape2D({vec2(30, 40), vec2(50, 60), vec2(70, 40)}, {0, 2, 0},
                                                    pattern.get(), false, false, false));
    Shape2D* straight = AddOpenLine({vec2(20, 60.4f), vec2(80, 60.4f)});
    Line* arc = curve->GetLineList()[0];
    Line* line = straight->GetLineList()[0];
    Build();
    ASSERT_EQ(Pairs().size(), 1u);
    const VirtualSeamPointPair& pair = *Pairs()[0];
    EXPECT_EQ(pair.point0.GetLine(), arc);
    EXPECT_EQ(pair.point1.GetLine(), line);
    EXPECT_EQ(arc->GetVirtualSeamParameters(), std::vector<float>{pair.point0.GetParameter()});
    EXPECT_EQ(line->GetVirtualSeamParameters(), std::vector<float>{pair.point1.GetParameter()});
    EXPECT_NEAR(pair.point0.GetParameter(), 0.5f, 0.05f);
    EXPECT_LE(Vec2Distance(arc->EvaluateAt(pair.point0.GetParameter()), line->EvaluateAt(pair.point1.GetParameter())),
              0.5f);
    EXPECT_EQ(arc->GetVirtualSeamPointPairs().size(), 1u);
    EXPECT_EQ(line->GetVirtualSeamPointPairs().size(), 1u);
}

// Counts from the length and the particle distance, then one count per
// sewn set: the largest, unless the shortest segment would get points
// closer than 0.8 mm.
TEST_F(PatternEditorVirtualSeamPointsTest, SegmentPointCountsFollowTheDistanceAndAgreeWithinASet)
{
    struct Case {
        float distanceA;
        float distanceB;
        uint32_t countA;
        uint32_t countB;
        uint32_t sewn;
    };
    for (const Case& c : {Case{10.0f, 10.0f, 10, 5, 10}, Case{1.0f, 10.0f, 100, 5, 62}}) {
        SCOPED_TRACE(c.distanceA);
        Pattern a(Rect(0, 0, 100, 100));
        Pattern b(Rect(0, 0, 50, 50));
        a.SetEdgeLength(c.distanceA);
        b.SetEdgeLength(c.distanceB);
        a.BuildSegmentGraph();
        b.BuildSegmentGraph();
        PatternEditor editor;
        editor.DistributeSegmentPoints({&a, &b});
        ASSERT_FALSE(a.GetSegmentList().empty());
        ASSERT_FALSE(b.GetSegmentList().empty());
        Segment* sewnA = a.GetSegmentList()[0];
        Segment* sewnB = b.GetSegmentList()[0];
        EXPECT_EQ(sewnA->GetMeshPointCount(), c.countA);
        EXPECT_EQ(sewnB->GetMeshPointCount(), c.countB);

        // Sewn segments carry equal places.
        sewnA->SetMeshPointCount(3);
        sewnB->SetMeshPointCount(3);
        a.LaySegmentPoints();
        b.LaySegmentPoints();
        auto* set = new SegmentSet(sewnA);
        auto* from = new SegmentSet(sewnB);
        set->Merge(from, true);
        editor.GetSegmentSets().push_back(set);
        editor.GetSegmentSets().push_back(from);
        editor.DistributeSegmentPoints({&a, &b});
        EXPECT_EQ(sewnA->GetMeshPointCount(), c.sewn);
        EXPECT_EQ(sewnB->GetMeshPointCount(), c.sewn);
        EXPECT_EQ(a.GetSegmentList()[1]->GetMeshPointCount(), c.countA);
    }
}

} // namespace

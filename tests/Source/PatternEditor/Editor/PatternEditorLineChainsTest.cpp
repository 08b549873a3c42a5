/*
 * Checks the editor's helpers for open inner lines: finding the line that joins an end, collecting
 * joined lines into a chain, choosing a selected end and extending two ends until they meet. Two
 * further tests cover plain point geometry and need no pattern. The fixture supplies a square
 * pattern to which each test adds its lines, and most helpers are static and called directly.
 * CollectJoinedChain is the exception: it needs an editor and an undo group, and its calls build
 * on the selection left by the one before.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;
using QuilvanixTest::AddInner;
using QuilvanixTest::Rect;

namespace {

// The pattern belongs to the fixture and is not placed in an editor. SetUp adds a fabric to the
// library before the pattern is built, and the lines are created with that pattern as their
// parent.
class PatternEditorLineChainsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        pattern = std::make_unique<Pattern>(Rect(0, 0, 200, 200));
    }

    Shape2D* AddOpenLine(const std::vector<vec2>& points)
    {
        return AddInner(*pattern, new Shape2D(points, pattern.get(), false, false, false));
    }

    std::unique_ptr<Pattern> pattern;
};

TEST_F(PatternEditorLineChainsTest, JoinedShapeIsFoundUnlessTheJunctionIsAmbiguous)
{
    Shape2D* a = AddOpenLine({vec2(10, 10), vec2(50, 50)});
    // This line ends 0.3 from the end of a, which still counts as joined. The index 1 is the last
    // of two points, the end that meets. Passing true looks at the other end of a, at (10, 10),
    // where no line ends.
    Shape2D* b = AddOpenLine({vec2(90, 10), vec2(50.3f, 50)});
    int index = -1;
    EXPECT_EQ(PatternEditor::FindJoinedInternalShape(a, index, false), b);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(PatternEditor::FindJoinedInternalShape(a, index, true), nullptr);
    EXPECT_EQ(PatternEditor::FindJoinedInternalShape(pattern.get(), index, true), nullptr);
    // A third line ending at the same place makes the junction ambiguous.
    AddOpenLine({vec2(50, 50.2f), vec2(50, 90)});
    EXPECT_EQ(PatternEditor::FindJoinedInternalShape(a, index, false), nullptr);
}

// Three lines end to end and a ring of three lines: a chain goes on only
// through joints with a selected point, and deselects them.
TEST_F(PatternEditorLineChainsTest, JoinedChainFollowsSelectedJoints)
{
    QuilvanixTest::LibraryPatternEditor garment;
    Shape2D* a = AddOpenLine({vec2(10, 10), vec2(30, 10)});
    Shape2D* b = AddOpenLine({vec2(30, 10), vec2(50, 10)});
    Shape2D* c = AddOpenLine({vec2(50, 10), vec2(70, 10)});
    auto point = [](Shape2D* shape, bool last) {
        return last ? shape->GetPointList().back() : shape->GetPointList().front();
    };
    point(a, true)->Select();

    UnReMultipleOperations group(&garment.editor, QString());
    std::vector<Shape2D*> chain;
    // Starts as the opposite of the expected result, so the check below shows that the call really
    // writes it.
    bool closed = true;
    // Starting from b, the selected point at (30, 10) leads back to a, while the joint with c at
    // (50, 10) has no selected point and stops the chain. The result is the chain's free start,
    // the first point of a, and the one deselection is recorded in the group.
    EXPECT_EQ(garment.editor.CollectJoinedChain(b, chain, closed, &group), point(a, false));
    EXPECT_EQ(chain, (std::vector<Shape2D*>{a, b}));
    EXPECT_FALSE(closed);
    EXPECT_FALSE(point(a, true)->IsSelected());
    EXPECT_EQ(group.Count(), 1);

    // Nothing selected at the joints any more: nothing is joined, nothing
    // recorded.
    chain.clear();
    EXPECT_EQ(garment.editor.CollectJoinedChain(b, chain, closed, &group), nullptr);
    EXPECT_TRUE(chain.empty());
    EXPECT_EQ(group.Count(), 1);

    // Close the line into a ring.
    Shape2D* d = AddOpenLine({vec2(70, 10), vec2(10, 10.2f)});
    for (Shape2D* shape : {a, b, c, d})
        point(shape, false)->Select();
    chain.clear();
    EXPECT_NE(garment.editor.CollectJoinedChain(a, chain, closed, &group), nullptr);
    EXPECT_TRUE(closed);
    // The ring is listed from the line after the starting one, so a comes last.
    EXPECT_EQ(chain, (std::vector<Shape2D*>{b, c, d, a}));
    for (Shape2D* shape : {a, b, c, d})
        EXPECT_FALSE(point(shape, false)->IsSelected());
}

TEST_F(PatternEditorLineChainsTest, SelectedEndIndex)
{
    Shape2D* line = AddOpenLine({vec2(10, 10), vec2(20, 10), vec2(30, 10)});
    std::vector<Point*> points(line->GetPointList().begin(), line->GetPointList().end());
    struct Case {
        bool first, middle, last;
        int index;
        bool both;
    };
    // A lone selected end gives its index, 0 or 2. Both ends give -1 with the flag set; no
    // selection, or a selected middle point beside an end, gives -1 without it.
    for (const Case& c :
         {Case{true, false, false, 0, false}, Case{false, false, true, 2, false}, Case{true, false, true, -1, true},
          Case{false, false, false, -1, false}, Case{true, true, false, -1, false}}) {
        const bool wanted[3] = {c.first, c.middle, c.last};
        // The points carry over from case to case, so each is set explicitly, selected or not.
        for (int i = 0; i < 3; ++i) {
            if (wanted[i])
                points[i]->Select();
            else
                points[i]->Deselect();
        }
        bool both = !c.both;
        EXPECT_EQ(PatternEditor::GetSelectedEndIndex(points, both), c.index);
        EXPECT_EQ(both, c.both);
    }
}

TEST_F(PatternEditorLineChainsTest, LineEndsMeetAwayFromBothEnds)
{
    Shape2D* a = AddOpenLine({vec2(10, 50), vec2(40, 50)});
    Shape2D* b = AddOpenLine({vec2(60, 10), vec2(60, 40)});
    vec2 meet(0, 0);
    // The first line runs along y = 50 and the second along x = 60, so they meet at (60, 50), 20
    // beyond the end of a and 10 beyond the end of b.
    ASSERT_TRUE(PatternEditor::IntersectLineEnds(a->GetPointList().back(), b->GetPointList().back(), a, b, meet));
    EXPECT_NEAR(meet.x, 60.0f, 1e-4f);
    EXPECT_NEAR(meet.y, 50.0f, 1e-4f);
    // Directions that meet 0.3 mm beyond an end give nothing.
    Shape2D* c = AddOpenLine({vec2(10, 150), vec2(59.7f, 150)});
    Shape2D* d = AddOpenLine({vec2(60, 110), vec2(60, 140)});
    EXPECT_FALSE(PatternEditor::IntersectLineEnds(c->GetPointList().back(), d->GetPointList().back(), c, d, meet));
}

TEST(PatternEditorLineGeometry, PointAlongSegmentKeepsItsEndsExactly)
{
    // These decimals have no exact float form, so computing from + t * (to - from) could miss the
    // far end by a rounding step at t = 1. The exact comparisons demand the end itself.
    const vec2 from(0.1f, 0.7f);
    const vec2 to(3.3f, -9.9f);
    EXPECT_EQ(PatternEditor::PointAlongSegment(from, to, 0.0f).x, from.x);
    EXPECT_EQ(PatternEditor::PointAlongSegment(from, to, 1.0f).x, to.x);
    EXPECT_EQ(PatternEditor::PointAlongSegment(from, to, 1.0f).y, to.y);
    const vec2 mid = PatternEditor::PointAlongSegment(vec2(0, 0), vec2(10, 0), 0.25f);
    EXPECT_FLOAT_EQ(mid.x, 2.5f);
    EXPECT_FLOAT_EQ(mid.y, 0.0f);
}

TEST(PatternEditorLineGeometry, MirrorAcrossTheVerticalOfTheFirstPoint)
{
    // The axis is the vertical x = 1 through the first point, so 3 becomes 2 * 1 - 3 = -1 and -1
    // becomes 3, while y stays. The result is the angle of the direction from (1, 0) to (1, 5), a
    // quarter turn.
    std::vector<vec2> points{vec2(3, 1), vec2(-1, 2)};
    EXPECT_FLOAT_EQ(PatternEditor::MirrorPointsAcrossVertical(points, vec2(1, 0), vec2(1, 5), true),
                    static_cast<float>(M_PI / 2));
    EXPECT_FLOAT_EQ(points[0].x, -1.0f);
    EXPECT_FLOAT_EQ(points[1].x, 3.0f);
    EXPECT_FLOAT_EQ(points[1].y, 2.0f);
    std::vector<vec2> none;
    // An empty list gives 0 even though the direction from (0, 0) to (1, 1) is not at angle zero.
    EXPECT_EQ(PatternEditor::MirrorPointsAcrossVertical(none, vec2(0, 0), vec2(1, 1), true), 0.0f);
}

} // namespace

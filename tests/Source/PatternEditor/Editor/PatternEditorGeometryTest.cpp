/*
 * Checks how the 2D editor answers questions about the patterns it holds: which two form a
 * match-up pair, which are joined by seams, which lines follow one another along a free edge, and
 * where a picked Bezier handle snaps. The base fixture owns four separate squares and lends them
 * to the editor as raw pointers. The derived fixture sews the first two together, so that its
 * tests can cross from one outline to the other. The editor's lists are cleared in TearDown or at
 * the end of a test, because they point to objects that the test code owns.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/CutLineShape.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;
using QuilvanixTest::MakeDrapedSeam;
using QuilvanixTest::Rect;

namespace {

class PatternEditorGeometryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        for (int i = 0; i < 4; ++i) {
            // Square i starts at x = 300 * i and is 100 wide, so square 2 spans 600 to 700 and
            // neighbours never touch. The vector keeps ownership and the editor's list gets only
            // the raw pointer.
            patterns.push_back(std::make_unique<Pattern>(Rect(300.0f * i, 0, 300.0f * i + 100, 100)));
            host.editor.GetPatterns().push_back(patterns.back().get());
        }
    }

    void TearDown() override
    {
        // Members are destroyed after TearDown, patterns before host, so the editor must have let
        // go of the squares by then.
        host.editor.GetPatterns().clear();
        host.editor.GetSeamLinePairGroups().clear();
    }

    // The index must be 0 to 3, the squares made in SetUp.
    Pattern* At(int i) { return patterns[static_cast<size_t>(i)].get(); }
    // Selected in part, as a picked point leaves a pattern.
    void SelectPoint(int i) { At(i)->GetPointList().front()->Select(); }

    bool MatchUp(Shape2D* (&pair)[2]) { return host.editor.FindMatchUpPair(pair); }

    QuilvanixTest::LibraryPatternEditor host;
    std::vector<std::unique_ptr<Pattern>> patterns;
};

TEST_F(PatternEditorGeometryTest, MatchUpPairNeedsExactlyAPickedAndAnOtherPattern)
{
    Shape2D* pair[2] = {nullptr, nullptr};
    At(1)->SetPickedPoint(At(1)->GetPointList().front());
    // The picked pattern alone is not enough: a second one has to be selected in part.
    SelectPoint(1);
    EXPECT_FALSE(MatchUp(pair));
    SelectPoint(2);
    ASSERT_TRUE(MatchUp(pair));
    // The picked pattern takes the first place and the other selected one the second.
    EXPECT_EQ(pair[0], At(1));
    EXPECT_EQ(pair[1], At(2));
    // With patterns 2 and 3 both selected in part, the counterpart is no longer unique.
    SelectPoint(3);
    EXPECT_FALSE(MatchUp(pair));
    At(3)->GetPointList().front()->Deselect();
    // Wholly selected, a pattern gives no pair.
    At(2)->Select();
    EXPECT_FALSE(MatchUp(pair));
    At(2)->Deselect();
    // Selected in part again, so that the partner link set next is what refuses the pair.
    SelectPoint(2);
    // A pattern and its own symmetric partner give no pair.
    At(1)->SetPartner(At(2));
    EXPECT_FALSE(MatchUp(pair));
    // The earlier success had filled both places, so the nulls show that a refusal also clears the
    // output.
    EXPECT_EQ(pair[0], nullptr);
    EXPECT_EQ(pair[1], nullptr);
}

TEST_F(PatternEditorGeometryTest, SewnPatternsInBreadthFirstOrder)
{
    std::vector<std::unique_ptr<SeamLinePairGroup>> groups;
    // The seams join 2-1, 0-2 and 1-3, which makes the chain 0-2-1-3. They are listed out of that
    // order, so the result has to come from following seams and not from their place in the list.
    groups.push_back(MakeDrapedSeam(At(2), {0}, At(1), {0}));
    groups.push_back(MakeDrapedSeam(At(0), {0}, At(2), {1}));
    groups.push_back(MakeDrapedSeam(At(1), {1}, At(3), {0}));
    for (auto& group : groups)
        host.editor.GetSeamLinePairGroups().push_back(group.get());
    // The entry already present must stay in front: the search appends to its output.
    std::vector<Shape2D*> out{nullptr};
    host.editor.CollectSewnPatterns(At(0), out);
    EXPECT_EQ(out, (std::vector<Shape2D*>{nullptr, At(0), At(2), At(1), At(3)}));
}

} // namespace

TEST_F(PatternEditorGeometryTest, CutLineShapesOfTheToolKind)
{
    CutLineShape first;
    CutLineShape second;
    // The null entry must be skipped without ending the search, so the second shape is still
    // found.
    for (CutLineShape* shape : {&first, static_cast<CutLineShape*>(nullptr), &second})
        host.editor.GetCutLineShapes().push_back(shape);
    struct Case {
        int kind;
        std::vector<CutLineShape*> shapes;
    };
    // Kind 2 finds no avatar here, and no other kind has shapes yet.
    for (const Case& c : {Case{1, {&first, &second}}, Case{2, {}}, Case{3, {}}}) {
        std::vector<CutLineShape*> out;
        host.editor.CollectCutLineShapesOfKind(out, c.kind);
        EXPECT_EQ(out, c.shapes) << "kind " << c.kind;
    }
    // Both shapes are locals of this test and TearDown does not clear this list.
    host.editor.GetCutLineShapes().clear();
}

namespace {

// Patterns 0 and 1 sewn right side to left side, bottom corner to bottom
// corner: pattern 0's right line runs up, pattern 1's left line down.
class EdgeWalkTest : public PatternEditorGeometryTest {
protected:
    void SetUp() override
    {
        PatternEditorGeometryTest::SetUp();
        SeamLine right;
        right.Setup(At(0), vec3(1, 0, 0), LineOf(0, 1), LineOf(0, 1), 0.0f, 1.0f, true);
        SeamLine left;
        // Each side starts at its bottom corner. The right line of pattern 0 has it at parameter
        // 0, but the left line of pattern 1 runs from (300, 100) down to (300, 0), so its side
        // goes from 1 to 0 with the direction flag false.
        left.Setup(At(1), vec3(1, 0, 0), LineOf(1, 3), LineOf(1, 3), 1.0f, 0.0f, false);
        seam.AddSeamLinePair(new SeamLinePair(right, left));
        host.editor.GetSeamLinePairGroups().push_back(&seam);
    }

    Line* LineOf(int pattern, int line) { return At(pattern)->GetLineList()[static_cast<size_t>(line)]; }

    SeamLinePairGroup seam;
};

} // namespace

TEST_F(EdgeWalkTest, SeamPairsOnALineTouchTheLinesOwnEnds)
{
    struct Case {
        int pattern, line;
        bool atStart, atEnd;
        // For each expected pair, which of its two sides (0 or 1) lies on the line. Asking for
        // both ends still lists a pair once.
        std::vector<int> sides;
    };
    // Lines inside the outline: their ends are not outline parameters 0 and
    // 1; a line the seam does not reach gives nothing.
    for (const Case& c : {Case{0, 1, true, true, {0}}, Case{1, 3, true, false, {1}}, Case{1, 3, false, true, {1}},
                          Case{0, 0, false, false, {}}, Case{1, 2, false, false, {}}}) {
        std::vector<SeamLinePair*> pairs;
        std::vector<int> sides;
        host.editor.CollectSeamPairsOnLine(At(c.pattern), LineOf(c.pattern, c.line), c.atStart, c.atEnd, pairs, sides);
        EXPECT_EQ(sides, c.sides) << "pattern " << c.pattern << " line " << c.line;
        EXPECT_EQ(pairs.size(), c.sides.size());
    }
}

TEST_F(EdgeWalkTest, WalkFollowsTheFreeEdgeAcrossTheSeamUntilItComesBack)
{
    std::vector<Line*> out;
    // The bottom of pattern 0 ends at the seam, so the walk goes on along the bottom, right and
    // top of pattern 1, then crosses back to the top and left of pattern 0. The two sewn lines are
    // not listed.
    host.editor.WalkLinesAcrossSeams(At(0), LineOf(0, 0), true, 100.0f, 10000.0f, out);
    EXPECT_EQ(out,
              (std::vector<Line*>{LineOf(0, 0), LineOf(1, 0), LineOf(1, 1), LineOf(1, 2), LineOf(0, 2), LineOf(0, 3)}));
    out.clear();
    host.editor.WalkLinesAcrossSeams(At(0), LineOf(0, 0), false, 100.0f, 10000.0f, out);
    EXPECT_EQ(out,
              (std::vector<Line*>{LineOf(0, 0), LineOf(0, 3), LineOf(0, 2), LineOf(1, 2), LineOf(1, 1), LineOf(1, 0)}));
    // The limit counts the start line; the line that would pass it is left.
    out.clear();
    // Two lines of 100 make 200, within 250; a third would make 300.
    host.editor.WalkLinesAcrossSeams(At(0), LineOf(0, 0), true, 100.0f, 250.0f, out);
    EXPECT_EQ(out, (std::vector<Line*>{LineOf(0, 0), LineOf(1, 0)}));
}

TEST_F(EdgeWalkTest, ChainAcrossSeamsListsTheClosedEdgeOnceWithinTheDrapedSize)
{
    std::vector<Line*> out;
    EXPECT_FALSE(host.editor.CollectChainAcrossSeams(At(0), 4, out));
    EXPECT_FALSE(host.editor.CollectChainAcrossSeams(At(0), -1, out));
    EXPECT_TRUE(out.empty());
    // Nothing draped yet: no length to walk, the line alone.
    ASSERT_TRUE(host.editor.CollectChainAcrossSeams(At(0), 0, out));
    EXPECT_EQ(out, (std::vector<Line*>{LineOf(0, 0)}));

    // Only the Mesh2D part of the pattern is replaced, so its lines remain valid. The four
    // positions then give it a draped shape of 1000 by 10.
    static_cast<Mesh2D&>(*At(0)) = Mesh2D(Rect(0, 0, 100, 100), {0, 1, 2, 0, 2, 3});
    At(0)->SetPositions({vec3(0, 0, 0), vec3(1000, 0, 0), vec3(1000, 0, 10), vec3(0, 0, 10)});
    out.clear();
    ASSERT_TRUE(host.editor.CollectChainAcrossSeams(At(0), 0, out));
    // The same six lines as the backward walk from this line, in reverse order, so the start line
    // comes last and is not repeated.
    EXPECT_EQ(out,
              (std::vector<Line*>{LineOf(1, 0), LineOf(1, 1), LineOf(1, 2), LineOf(0, 2), LineOf(0, 3), LineOf(0, 0)}));
}

TEST_F(PatternEditorGeometryTest, BezierHandleSnapsOntoThePointItSteersWhenClose)
{
    // A Bezier bottom edge whose first handle lies 0.3 mm from its corner.
    Pattern current({vec2(0, 0), vec2(0.3f, 0), vec2(60, -10), vec2(100, 0), vec2(100, 100), vec2(0, 100)},
                    {0, 3, 3, 0, 0, 0});
    // The copy has the same outline and is tied to the current shape by its link ID; the snap is
    // measured on this working copy.
    Pattern copy({vec2(0, 0), vec2(0.3f, 0), vec2(60, -10), vec2(100, 0), vec2(100, 100), vec2(0, 100)},
                 {0, 3, 3, 0, 0, 0});
    copy.SetLinkID(current.GetID());
    host.editor.GetWorkingShapes().push_back(&copy);
    host.editor.SetCurrentShape(&current);
    Point* handle = current.GetLineList()[0]->GetControlPoints()[0];
    Point* copyHandle = copy.GetLineList()[0]->GetControlPoints()[0];
    ASSERT_EQ(handle->GetKind(), 3);
    current.SetPickedPoint(handle);
    copy.SetPickedPoint(copyHandle);

    vec2 offset(0, 0);
    ASSERT_TRUE(host.editor.SnapPickedPointToNeighbour(offset));
    // The handle at x = 0.3 must move by 0 - 0.3 to reach its corner.
    EXPECT_NEAR(offset.x, -0.3f, 1e-5f);
    EXPECT_NEAR(offset.y, 0.0f, 1e-5f);
    // Farther than the snap distance, or a corner picked: no snap.
    copyHandle->MoveTo(vec2(5, 0));
    // The copy's handle is now 5 mm from the corner while the current shape's is still at 0.3, so
    // the copy decides.
    EXPECT_FALSE(host.editor.SnapPickedPointToNeighbour(offset));
    current.SetPickedPoint(current.GetPointList().front());
    EXPECT_FALSE(host.editor.SnapPickedPointToNeighbour(offset));

    // Both patterns are locals, so the editor must drop them before they go out of scope.
    host.editor.GetWorkingShapes().clear();
    host.editor.SetCurrentShape(nullptr);
}

// What the pattern editor's collectors gather from the selection and the
// garment, and the move snapshots of the selection.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

using namespace Quilvane;
using QuilvanixTest::MakeSquarePattern;

namespace {

// An editor holding patterns that the test owns.
class CollectorsTest : public ::testing::Test {
protected:
    // The test keeps ownership through owned and the editor gets a bare pointer. The order of
    // calls is the order of the garment's pattern list, which the expected vectors below rely on.
    Pattern* AddSquare()
    {
        owned.push_back(MakeSquarePattern(100.0f));
        Pattern* pattern = owned.back().get();
        garment.editor.GetPatterns().push_back(pattern);
        return pattern;
    }

    // A closed inner square of the pattern.
    Shape2D* AddInner(Pattern* pattern)
    {
        // inners owns the shape and the pattern only lists it. Nothing here makes it a child of
        // the pattern, so a test that needs that link calls AddChild itself.
        inners.push_back(std::make_unique<Shape2D>(
            std::vector<vec2>{vec2(10, 10), vec2(20, 10), vec2(20, 20), vec2(10, 20)}, pattern, true, false, false));
        pattern->listInnerShape.push_back(inners.back().get());
        return inners.back().get();
    }

    // Members are destroyed in reverse order of declaration, so the patterns go first, then the
    // inner shapes, and the editor last. The links between them are cut here, while all three are
    // still alive; otherwise the lists would hold pointers to destroyed objects.
    void TearDown() override
    {
        for (auto& inner : inners)
            inner->DetachFromParent();
        for (auto& pattern : owned)
            pattern->listInnerShape.clear();
        garment.editor.GetPatterns().clear();
        // The query is set through the class and not through one editor, so it would outlast this
        // test. Resetting it keeps a later test from running with the button tool on.
        PatternEditor::SetEditButtonToolQuery(nullptr);
    }

    // Declared first and therefore destroyed last, after the shapes and patterns its lists point
    // to. TearDown has to empty those lists for that reason.
    QuilvanixTest::LibraryPatternEditor garment;
    std::vector<std::unique_ptr<Shape2D>> inners;
    std::vector<std::unique_ptr<Pattern>> owned;
};

// Kept at namespace scope because the query lambda captures nothing. A test switches the tool by
// assigning here, without installing the query again.
bool buttonToolCurrent = false;

} // namespace

// Both the outline and the inner shape of the first pattern are selected, yet only the pattern may
// be listed, since a whole pattern already stands for its inner shapes. The second pattern has
// only its inner shape selected, so that shape is listed on its own.
TEST_F(CollectorsTest, SelectedShapesLeaveOutLockedPatternsAndTheInnerShapesOfWholePatterns)
{
    Pattern* whole = AddSquare();
    Shape2D* innerOfWhole = AddInner(whole);
    Pattern* partial = AddSquare();
    Shape2D* innerOfPartial = AddInner(partial);
    Pattern* locked = AddSquare();
    whole->Select();
    innerOfWhole->Select();
    innerOfPartial->Select();
    locked->Select();
    // Locked after being selected, so the pattern is both at once. The collector with dummies must
    // still list it, which shows that it is the lock, not a lost selection, that keeps it out of
    // the plain one.
    locked->SetLocked(true);
    // Guards the setup: if the pattern did not count as whole with its inner shapes included, the
    // expectations below would not test the rule about whole patterns.
    ASSERT_TRUE(whole->IsWhollySelected(true));

    std::vector<Shape2D*> shapes;
    garment.editor.CollectSelectedShapes(shapes, false);
    EXPECT_EQ(shapes, (std::vector<Shape2D*>{whole, innerOfPartial}));

    std::vector<Shape2D*> withDummies;
    garment.editor.CollectSelectedShapesWithDummies(withDummies);
    EXPECT_EQ(withDummies, (std::vector<Shape2D*>{whole, innerOfPartial, locked}));
}

TEST_F(CollectorsTest, ALinkedSelectionBringsThePatternInOnce)
{
    Pattern* pattern = AddSquare();
    Pattern* twin = AddSquare();
    static_cast<Symmetry*>(pattern)->SetPartner(twin);
    twin->Select();
    std::vector<Shape2D*> shapes;
    // Only the twin is selected. With the flag set its partner comes in as well, and the result
    // follows garment order, so the unselected pattern stands before the twin, and each is listed
    // once.
    garment.editor.CollectSelectedShapes(shapes, true);
    EXPECT_EQ(shapes, (std::vector<Shape2D*>{pattern, twin}));
    shapes.clear();
    garment.editor.CollectSelectedShapes(shapes, false);
    EXPECT_EQ(shapes, (std::vector<Shape2D*>{twin}));
}

// The 2D window's transform box and nudges gather through the editor's
// virtual collectors: a partly selected pattern brings its selected inner
// shape, the twin flag brings the twin, a locked pattern stays out.
TEST_F(CollectorsTest, TheWindowsCollectorsGatherTheGarmentsSelection)
{
    Pattern* partial = AddSquare();
    Shape2D* inner = AddInner(partial);
    // Here the inner shape is also a child of the pattern, not just an entry in its list. TearDown
    // detaches it again before the pattern is destroyed.
    partial->AddChild(inner);
    Pattern* pattern = AddSquare();
    Pattern* twin = AddSquare();
    Pattern* locked = AddSquare();
    static_cast<Symmetry*>(pattern)->SetPartner(twin);
    inner->Select();
    twin->Select();
    locked->Select();
    locked->SetLocked(true);
    Editor2D& window = garment.editor;

    std::vector<Transformer*> transformers;
    window.CollectSelectedTransformers(transformers);
    // The transformer collector keeps the locked pattern, while the two pattern collections below
    // drop it. The partly selected pattern is represented by its inner shape in all three.
    EXPECT_EQ(transformers, (std::vector<Transformer*>{inner, twin, locked}));
    std::vector<Shape2D*> plain;
    window.CollectSelectedPatterns(plain, 0);
    EXPECT_EQ(plain, (std::vector<Shape2D*>{inner, twin}));
    std::vector<Shape2D*> withTwins;
    window.CollectSelectedPatterns(withTwins, 1);
    EXPECT_EQ(withTwins, (std::vector<Shape2D*>{inner, pattern, twin}));

    // The box list is read by reference, so the rebuild has to come first. It matches the
    // transformer collection: the locked pattern is included and the unselected partner is not.
    window.RebuildTransformSelection();
    const Shape2DList& box = window.GetTransformSelection();
    EXPECT_EQ(std::vector<Shape2D*>(box.begin(), box.end()), (std::vector<Shape2D*>{inner, twin, locked}));
    EXPECT_EQ(window.GetActiveSelectionIndex(), -1);
}

TEST_F(CollectorsTest, SelectedElementsOfTheGarmentAndItemsWithASelectedTwin)
{
    Pattern* selected = AddSquare();
    Pattern* plain = AddSquare();
    Pattern* pattern = AddSquare();
    Pattern* twin = AddSquare();
    static_cast<Symmetry*>(pattern)->SetPartner(twin);
    selected->Select();
    twin->Select();
    Piping piping;
    // The piping is selected but the pattern it sits on is not, so plain can only turn up through
    // the piping.
    piping.SetPattern(plain);
    piping.Select();
    Piping other;
    // The editor's list now points at two objects on this function's stack. They are gone before
    // TearDown runs, so the list must be emptied at the end of the body.
    garment.editor.GetKindItems<Piping>() = {&piping, &other};

    std::vector<Element*> elements;
    static_cast<Element&>(garment.editor).CollectSelected(elements);
    // Patterns come before pipings, and the unselected second piping is left out.
    EXPECT_EQ(elements, (std::vector<Element*>{selected, twin, &piping}));

    std::vector<Element*> partners;
    // An item is listed for its partner's selection, not its own. The twin is selected but its
    // partner is not, so only pattern qualifies; the first two have no partner at all.
    PatternEditor::CollectItemsWithSelectedPartner({selected, plain, pattern, twin}, partners);
    EXPECT_EQ(partners, (std::vector<Element*>{pattern}));

    // Focusing on a piping frames the piping patterns of the selected
    // pipings; another element only itself, when selected.
    std::vector<Element*> focus;
    // The piping passed in is itself unselected. Its kind alone directs the focus to the selected
    // piping, whose pattern is the result.
    garment.editor.CollectFocusTargets(&other, focus);
    EXPECT_EQ(focus, (std::vector<Element*>{plain}));
    focus.clear();
    garment.editor.CollectFocusTargets(pattern, focus);
    EXPECT_TRUE(focus.empty());
    garment.editor.CollectFocusTargets(twin, focus);
    EXPECT_EQ(focus, (std::vector<Element*>{twin}));
    garment.editor.GetKindItems<Piping>().clear();
    // Unhooks the piping from its pattern while both still exist.
    piping.SetPattern(nullptr);
}

TEST_F(CollectorsTest, OnePatternOfEachFamily)
{
    Pattern* first = AddSquare();
    Pattern* copy = AddSquare();
    Pattern* other = AddSquare();
    // Linking makes these two one family, and the third pattern forms a family of its own. All
    // three are selected, so the family rule alone explains why only two come back, each family
    // represented by its first member in garment order.
    static_cast<Instance*>(first)->LinkWith(copy);
    for (Pattern* pattern : {first, copy, other})
        pattern->Select();
    std::vector<Pattern*> out;
    garment.editor.GetSelectedPatternsOnePerFamily(out);
    EXPECT_EQ(out, (std::vector<Pattern*>{first, other}));
    // The link is undone before the fixture destroys the two patterns one after the other.
    static_cast<Instance*>(copy)->Unlink(false);
}

TEST_F(CollectorsTest, SelectedLinesOnTwoPatternsFindNoShapes)
{
    Pattern* first = AddSquare();
    Shape2D* inner = AddInner(first);
    // One line on the outline and one on the inner shape still belong to a single pattern, so both
    // results can be filled.
    first->GetLineList()[0]->Select();
    inner->GetLineList()[0]->Select();
    Pattern* found = nullptr;
    Shape2D* foundInner = nullptr;
    EXPECT_TRUE(garment.editor.FindShapesWithSelectedLines(found, foundInner));
    EXPECT_EQ(found, first);
    EXPECT_EQ(foundInner, inner);

    Pattern* second = AddSquare();
    second->GetLineList()[1]->Select();
    // A selected line on a second pattern makes the answer ambiguous. Both pointers still hold the
    // results of the first call, so finding them null shows that a failed search resets them.
    EXPECT_FALSE(garment.editor.FindShapesWithSelectedLines(found, foundInner));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(foundInner, nullptr);
}

TEST_F(CollectorsTest, TransformRecordsTakeAWholeTwinPairOnceWhenAsked)
{
    Pattern* pattern = AddSquare();
    Pattern* twin = AddSquare();
    Pattern* partial = AddSquare();
    Shape2D* inner = AddInner(partial);
    partial->AddChild(inner);
    static_cast<Symmetry*>(pattern)->SetPartner(twin);
    pattern->Select();
    twin->Select();
    inner->Select();
    int extra = 0;
    // Reduces the records to their shapes, in order, so that they can be compared with a plain
    // list.
    auto shapesOf = [](const std::vector<ShapePointLine>& records) {
        std::vector<Shape2D*> shapes;
        for (const ShapePointLine& record : records)
            shapes.push_back(record.shape);
        return shapes;
    };

    std::vector<ShapePointLine> once;
    // With the last argument true, a pair whose two halves are both selected gives one record, for
    // the half that comes first in the garment. The inner shape has no twin and is recorded as
    // usual.
    garment.editor.CollectTransformRecords(2, once, vec2(5.0f, 6.0f), 0, &extra, true);
    EXPECT_EQ(shapesOf(once), (std::vector<Shape2D*>{pattern, inner}));
    ASSERT_EQ(once.size(), 2u);
    // The arguments are passed through into each record unchanged: 2 as the value, the address of
    // extra as the reference and (5, 6) as the pivot.
    EXPECT_EQ(once[0].value, 2);
    EXPECT_EQ(once[0].reference, &extra);
    EXPECT_EQ(once[0].pivot.x, 5.0f);
    EXPECT_EQ(once[0].pivot.y, 6.0f);

    std::vector<ShapePointLine> both;
    garment.editor.CollectTransformRecords(2, both, vec2(0.0f, 0.0f), 0, nullptr, false);
    EXPECT_EQ(shapesOf(both), (std::vector<Shape2D*>{pattern, twin, inner}));
}

TEST_F(CollectorsTest, SelectedLineRunsOfOneShapeOrTwo)
{
    Pattern* first = AddSquare();
    Pattern* second = AddSquare();
    const LineList& lines = first->GetLineList();
    ASSERT_EQ(lines.size(), 4u);
    std::vector<Line*> a;
    std::vector<Line*> b;
    lines[0]->Select();
    // Passing the same shape twice asks for two separate runs on it, so a single selected line is
    // not enough.
    EXPECT_FALSE(garment.editor.GetSelectedLineRuns(first, first, a, b)) << "one run";
    a.clear();
    lines[2]->Select();
    EXPECT_TRUE(garment.editor.GetSelectedLineRuns(first, first, a, b));
    EXPECT_EQ(a, (std::vector<Line*>{lines[0]}));
    EXPECT_EQ(b, (std::vector<Line*>{lines[2]}));

    a.clear();
    b.clear();
    second->GetLineList()[1]->Select();
    EXPECT_TRUE(garment.editor.GetSelectedLineRuns(first, second, a, b));
    EXPECT_EQ(a, (std::vector<Line*>{lines[0], lines[2]}));
    EXPECT_EQ(b, (std::vector<Line*>{second->GetLineList()[1]}));
    EXPECT_FALSE(garment.editor.GetSelectedLineRuns(first, nullptr, a, b));
}

TEST_F(CollectorsTest, AllSeamGroupsIncludeThoseOfThePatternBlocks)
{
    SeamLinePairGroup garmentGroup;
    SeamLinePairGroup blockGroup;
    SeamLinePairGroup stale;
    garment.editor.GetSeamLinePairGroups().push_back(&garmentGroup);
    garment.editor.GetPatternBlocks().GetBlockConnections().push_back(&blockGroup);
    // The list is made not to own its entries, because the groups live on the stack.
    SeamLinePairGroupList all(false);
    // Put in beforehand to show that the collector replaces the list's contents and does not
    // append to them: stale must be gone afterwards.
    all.push_back(&stale);
    garment.editor.CollectAllSeamGroups(all);
    EXPECT_EQ(std::vector<SeamLinePairGroup*>(all.begin(), all.end()),
              (std::vector<SeamLinePairGroup*>{&garmentGroup, &blockGroup}));
    // The groups are destroyed at the end of this body, before the editor, so neither of its lists
    // may keep pointing at them.
    garment.editor.GetSeamLinePairGroups().clear();
    garment.editor.GetPatternBlocks().GetBlockConnections().clear();
}

TEST_F(CollectorsTest, SeamPairsOnALineOfAnotherShapeAreNone)
{
    Pattern* first = AddSquare();
    Pattern* second = AddSquare();
    std::vector<SeamLinePair*> pairs;
    std::vector<int> sides;
    // The line belongs to the second pattern while the first is passed as the shape. The mismatch
    // yields nothing, and both outputs stay empty together.
    garment.editor.CollectSeamPairsOnLine(first, second->GetLineList()[0], false, false, pairs, sides);
    EXPECT_TRUE(pairs.empty());
    EXPECT_TRUE(sides.empty());
}

TEST_F(CollectorsTest, LineChainsForTraceGoPatternFirstThenItsInnerShapes)
{
    Pattern* first = AddSquare();
    Shape2D* inner = AddInner(first);
    // An open shape of three points, which has two lines where a closed one would have three.
    inners.push_back(std::make_unique<Shape2D>(std::vector<vec2>{vec2(30, 30), vec2(40, 30), vec2(40, 40)}, first,
                                               false, false, false));
    Shape2D* open = inners.back().get();
    first->listInnerShape.push_back(open);
    Pattern* second = AddSquare();

    std::vector<LineChainRecord> runs;
    // The null entry is skipped without leaving a gap, so the four runs are the first pattern, its
    // two inner shapes in list order, and the second pattern.
    garment.editor.CollectLineChainsForTrace({first, nullptr, second}, runs);
    ASSERT_EQ(runs.size(), 4u);
    const std::vector<Shape2D*> shapes{runs[0].shape, runs[1].shape, runs[2].shape, runs[3].shape};
    EXPECT_EQ(shapes, (std::vector<Shape2D*>{first, inner, open, second}));
    EXPECT_EQ(runs[0].lines.size(), 4u);
    EXPECT_EQ(runs[2].lines.size(), 2u);
    // An open run starts and ends at the shape's outer points, the first and the last in its list.
    EXPECT_EQ(runs[2].start, open->GetPointList().front());
    EXPECT_EQ(runs[2].end, open->GetPointList().back());
}

TEST(PatternEditorRotation, SignedAxisAngleLaysADirectionOntoALine)
{
    struct Case {
        vec2 a, b;
        float degrees;
    };
    // The expected value is the direction of a minus that of b, folded by half turns because a
    // line has no sense of direction. For (-3, 3) against (1, 0) that is 135 - 0 = 135, folded to
    // -45; opposite vectors give 0. Both 90 and -90 occur, so the two ends of the range are kept
    // apart.
    for (const Case& test : {Case{vec2(1, 0), vec2(-1, 0), 0.0f}, Case{vec2(0, 1), vec2(1, 0), 90.0f},
                             Case{vec2(1, 0), vec2(0, 1), -90.0f}, Case{vec2(2, 2), vec2(1, 0), 45.0f},
                             Case{vec2(-3, 3), vec2(1, 0), -45.0f}}) {
        // Copies are needed because the call normalizes both vectors in place, which the
        // unit-length checks below confirm.
        vec2 a = test.a;
        vec2 b = test.b;
        EXPECT_NEAR(PatternEditor::SignedAxisAngle(a, b), test.degrees, 1e-3f) << test.a.x << "," << test.a.y;
        EXPECT_NEAR(a.x * a.x + a.y * a.y, 1.0f, 1e-5f);
        EXPECT_NEAR(b.x * b.x + b.y * b.y, 1.0f, 1e-5f);
    }
}

TEST_F(CollectorsTest, AWholePatternMovesAsOneSnapshot)
{
    Pattern* whole = AddSquare();
    // The inner shape is selected along with its pattern, and still must not get a snapshot of its
    // own, or it would be moved twice.
    AddInner(whole)->Select();
    whole->Select();
    Pattern* partial = AddSquare();
    Shape2D* inner = AddInner(partial);
    inner->Select();
    std::vector<ShapePointLine> snapshots;
    garment.editor.TransformSelectedPatterns(3, snapshots, vec2(5, 0), 0, nullptr);
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[0].shape, whole);
    EXPECT_TRUE(snapshots[0].entirelySelected);
    EXPECT_EQ(snapshots[0].value, 3);
    EXPECT_EQ(snapshots[1].shape, inner);
    EXPECT_EQ(snapshots[1].offset.x, 5.0f);
}

TEST_F(CollectorsTest, TheButtonToolMovesOnlyButtons)
{
    Pattern* pattern = AddSquare();
    pattern->Select();
    buttonToolCurrent = true;
    // The lambda reads the flag each time it is called, so the assignment further down is enough
    // to leave the button tool.
    PatternEditor::SetEditButtonToolQuery([] { return buttonToolCurrent; });
    std::vector<ShapePointLine> snapshots;
    garment.editor.TransformSelectedPatterns(0, snapshots, vec2(0, 0), 0, nullptr);
    EXPECT_TRUE(snapshots.empty());
    // The call does more than skip the pattern: it also deselects it. That is why the pattern is
    // selected again before the second half.
    EXPECT_FALSE(pattern->IsSelected());

    buttonToolCurrent = false;
    pattern->Select();
    garment.editor.TransformSelectedPatterns(0, snapshots, vec2(0, 0), 0, nullptr);
    EXPECT_EQ(snapshots.size(), 1u);
    EXPECT_TRUE(pattern->IsSelected());
}

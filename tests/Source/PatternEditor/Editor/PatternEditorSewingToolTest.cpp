// The sewing checks and the sewing tool steps on a real editor: sewing that
// lays a stretch of outline onto itself is refused and named, the tool
// builds its group side by side from clicks, an Edit Sewing drag is one
// step or goes back, and sewing made by the steps closes in the cloth.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/GarmentFixtures.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/Fake2DWindow.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;
using QuilvanixTest::WholeLine;

namespace {

const QString kOverlap = QStringLiteral("Overlapping Sewing Line");
const QString kUnsewable = QStringLiteral("The difference between the Sewing Lines is disproportionately large or "
                                          "there is an unusual overlapping of Sewing Lines.");

// A square of the given side with its lower left corner at (x, y): line 0
// the bottom, 1 the right side, 2 the top, 3 the left side.
std::unique_ptr<Pattern> MakeSquare(float x, float y, float side)
{
    return std::make_unique<Pattern>(std::vector<vec2>{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

ThickParametricLine* PartOfLine(Shape2D& pattern, size_t k, float from, float to)
{
    auto* line = new ThickParametricLine();
    Line* outline = pattern.GetLineList()[k];
    line->Initialize(&pattern, outline, outline, from, to, true);
    return line;
}

ThickParametricLine* Reversed(ThickParametricLine* line)
{
    line->Reverse(false);
    return line;
}

class SewingToolTest : public QuilvanixTest::WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        // The cloth reads the grain of the current colourway.
        QuilvanixTest::AddTestFabric();
        garment.frame.Set2DWindowHost(&window);
        Library::GetInstance()->SetHeldKeyBits(0);
        Messages().Reset();
    }

    void TearDown() override
    {
        PatternEditor::SetClothSyncWindowHooks({});
        Library::GetInstance()->SetHeldKeyBits(0);
        for (Pattern* pattern : made)
            pattern->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

    // A square of the garment, added without a step.
    Pattern* AddSquare(float x, float y, float side)
    {
        Pattern* pattern = MakeSquare(x, y, side).release();
        made.push_back(pattern);
        editor().AddPattern(pattern, false, nullptr);
        return pattern;
    }

    // A group of the garment sewing the lines, side 0 then side 1.
    SeamLinePairGroup* AddGroup(ThickParametricLine* side0, ThickParametricLine* side1)
    {
        auto* group = new SeamLinePairGroup();
        group->AddSideLine(side0, 0, false);
        group->AddSideLine(side1, 1, false);
        editor().GetSeamLinePairGroups().Append(group);
        return group;
    }

    // A click of the sewing tool: the ghost gains a point.
    void Click() { window.GetDummyTool()->GetGhostPoints().push_back(vec2(0.0f, 0.0f)); }

    // The tool's current side line placed as the line given (the tool
    // draws into the line the group holds).
    void Draw(const ThickParametricLine* line)
    {
        SeamLinePairGroup& group = editor().GetSewingGroup();
        ThickParametricLine* current = group.GetLastLineOfSide(static_cast<int>(editor().GetSewingStage()));
        ASSERT_NE(current, nullptr);
        current->Set(line->GetShape(), line->GetStartLine(), line->GetEndLine(), line->GetStartRatio(),
                     line->GetEndRatio(), line->GetDirection(), false);
        delete line;
    }

    // Side 1 gets its first line as the tool begins it.
    void BeginSide1() { editor().GetSewingGroup().AddSideLine(new ThickParametricLine(), 1, false); }

    PatternEditor& editor() { return garment.editor; }

    Fake2DWindow window;
    QuilvanixTest::LibraryPatternEditor garment;
    std::vector<Pattern*> made;
};

} // namespace

TEST_F(SewingToolTest, TheOverlapCheckRefusesAStretchSewnOntoItselfAndNamesItsGroup)
{
    Pattern* a = AddSquare(0, 0, 100);
    Pattern* b = AddSquare(150, 0, 100);
    Pattern* c = AddSquare(300, 0, 100);

    SeamLinePairGroupList none(false);
    EXPECT_FALSE(editor().HasOverlappingSewingLines(none, true));
    EXPECT_EQ(editor().GetFaultySeamGroup(), nullptr);

    // A right side sewn to b's left side, and to c's as well (three layers):
    // sound.
    AddGroup(WholeLine(*a, 1), Reversed(WholeLine(*b, 3)));
    AddGroup(WholeLine(*a, 1), Reversed(WholeLine(*c, 3)));
    EXPECT_FALSE(editor().HasOverlappingSewingLines(editor().GetSeamLinePairGroups(), true));
    EXPECT_EQ(Messages().Count(), 0);

    // A's right side and b's left side sewn once more: a's side would be
    // sewn onto itself through b's. With and without the message: the same
    // result and group.
    SeamLinePairGroup* self = AddGroup(WholeLine(*a, 1), Reversed(WholeLine(*b, 3)));
    for (bool message : {false, true}) {
        Messages().Reset();
        EXPECT_TRUE(editor().HasOverlappingSewingLines(editor().GetSeamLinePairGroups(), message));
        EXPECT_EQ(editor().GetFaultySeamGroup(), self);
        ASSERT_EQ(Messages().Count(), message ? 1 : 0);
        if (message) {
            EXPECT_EQ(Messages().Last().text, kOverlap);
        }
    }
    // The check leaves no segment sets behind.
    EXPECT_TRUE(editor().GetSegmentSets().empty());
}

// An internal line laid 0.3 mm above a's bottom from x 20 to 80 runs along
// the outline there: the check ties the two by a temporary seam, so sewing
// that reaches the same stretch through the line is found too.
TEST_F(SewingToolTest, TheOverlapCheckSeesSewingThatMeetsThroughALineOnTheOutline)
{
    Pattern* a = AddSquare(0, 0, 100);
    Pattern* b = AddSquare(150, 0, 100);
    Shape2D* inner = QuilvanixTest::AddInner(
        *a, new Shape2D(std::vector<vec2>{vec2(20, 0.3f), vec2(80, 0.3f)}, a, false, false, false));

    // b's stretch sewn to the line alone is sound, and so is the outline
    // stretch under it sewn to b as well (three layers).
    AddGroup(PartOfLine(*inner, 0, 0.0f, 1.0f), Reversed(PartOfLine(*b, 3, 0.2f, 0.8f)));
    EXPECT_FALSE(editor().HasOverlappingSewingLines(editor().GetSeamLinePairGroups(), true));
    AddGroup(PartOfLine(*a, 0, 0.2f, 0.8f), Reversed(PartOfLine(*b, 1, 0.2f, 0.8f)));
    EXPECT_FALSE(editor().HasOverlappingSewingLines(editor().GetSeamLinePairGroups(), true));
    EXPECT_EQ(Messages().Count(), 0);

    // The outline stretch sewn to b's stretch once more: the same two
    // stretches twice, met through the line.
    SeamLinePairGroup* twice = AddGroup(PartOfLine(*a, 0, 0.2f, 0.8f), Reversed(PartOfLine(*b, 3, 0.2f, 0.8f)));
    EXPECT_TRUE(editor().HasOverlappingSewingLines(editor().GetSeamLinePairGroups(), true));
    EXPECT_EQ(editor().GetFaultySeamGroup(), twice);
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, kOverlap);
    EXPECT_TRUE(editor().GetSegmentSets().empty());

    // The outline stretch sewn onto the line lying on it, in a list of new
    // sewing: refused, and no group of the editor is named.
    Pattern* c = AddSquare(0, 200, 100);
    Shape2D* onC = QuilvanixTest::AddInner(
        *c, new Shape2D(std::vector<vec2>{vec2(20, 200.3f), vec2(80, 200.3f)}, c, false, false, false));
    auto self = std::make_unique<SeamLinePairGroup>();
    self->AddSideLine(PartOfLine(*c, 0, 0.2f, 0.8f), 0, false);
    self->AddSideLine(PartOfLine(*onC, 0, 0.0f, 1.0f), 1, false);
    SeamLinePairGroupList added(false);
    added.push_back(self.get());
    EXPECT_TRUE(editor().HasOverlappingSewingLines(added, false));
    EXPECT_EQ(editor().GetFaultySeamGroup(), nullptr);
}

// Adding sewing runs the check: an edge sewn to a second edge is added
// (three layers), the same two edges sewn again are refused.
TEST_F(SewingToolTest, AddedSewingMaySewAnEdgeTwiceButNotTheSameEdgesAgain)
{
    Pattern* a = AddSquare(0, 0, 100);
    Pattern* b = AddSquare(150, 0, 100);
    Pattern* c = AddSquare(300, 0, 100);
    AddGroup(WholeLine(*a, 1), Reversed(WholeLine(*b, 3)));

    auto sew = [](ThickParametricLine* side0, ThickParametricLine* side1) {
        auto group = std::make_unique<SeamLinePairGroup>();
        group->AddSideLine(side0, 0, false);
        group->AddSideLine(side1, 1, false);
        return group;
    };
    std::unique_ptr<SeamLinePairGroup> third = sew(WholeLine(*a, 1), Reversed(WholeLine(*c, 3)));
    SeamLinePairGroupList groups(false);
    groups.push_back(third.get());
    ASSERT_TRUE(editor().AddSeamLines(groups, true, nullptr));
    third.release();
    EXPECT_EQ(editor().GetSeamLinePairGroups().size(), 2u);

    std::unique_ptr<SeamLinePairGroup> again = sew(WholeLine(*a, 1), Reversed(WholeLine(*b, 3)));
    groups.Clear(false);
    groups.push_back(again.get());
    EXPECT_FALSE(editor().AddSeamLines(groups, true, nullptr));
    EXPECT_EQ(editor().GetSeamLinePairGroups().size(), 2u);
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, kOverlap);
}

TEST_F(SewingToolTest, TheCheckSnapsSeamEndsNearALineEnd)
{
    Pattern* a = AddSquare(0, 0, 100);
    Pattern* b = AddSquare(150, 0, 100);
    // 0.5 mm short of the corner of a's right side.
    ThickParametricLine* near = PartOfLine(*a, 1, 0.0f, 0.995f);
    SeamLinePairGroup* group = AddGroup(near, Reversed(WholeLine(*b, 3)));
    EXPECT_FALSE(editor().HasOverlappingSewingLines(editor().GetSeamLinePairGroups(), false));
    ASSERT_FALSE(group->GetSeamLinePairs().empty());
    EXPECT_NEAR(group->GetSeamLinePairs()[0]->GetSide1().GetLength(false), 100.0f, 1e-3f);
}

TEST_F(SewingToolTest, TheStepsBuildTheGroupSideBySide)
{
    Pattern* a = AddSquare(0, 0, 100);
    Pattern* b = AddSquare(150, 0, 100);
    const size_t steps = editor().GetUndoRecordCount();

    Draw(WholeLine(*a, 1));
    // One click of a segment is half a line: nothing advances.
    Click();
    EXPECT_TRUE(editor().AdvanceSewingTool(false, false));
    EXPECT_EQ(editor().GetSewingStage(), 0u);
    // Shift keeps only side 1 open: side 0 ends all the same.
    Library::GetInstance()->SetHeldKeyBits(Qt::ShiftModifier);
    Click();
    EXPECT_TRUE(editor().AdvanceSewingTool(false, false));
    EXPECT_EQ(editor().GetSewingStage(), 1u);
    EXPECT_EQ(editor().GetSewingGroup().GetSide(0).size(), 1u);

    // Shift on side 1 adds lines to it (M:N sewing).
    BeginSide1();
    Draw(Reversed(PartOfLine(*b, 3, 0.5f, 1.0f)));
    Click();
    Click();
    EXPECT_TRUE(editor().AdvanceSewingTool(false, false));
    EXPECT_EQ(editor().GetSewingStage(), 1u);
    EXPECT_EQ(editor().GetSewingGroup().GetSide(1).size(), 2u);
    Library::GetInstance()->SetHeldKeyBits(0);
    Draw(Reversed(PartOfLine(*b, 3, 0.0f, 0.5f)));
    Click();
    Click();
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_TRUE(editor().AdvanceSewingTool(false, false));

    // The finished group is in the garment as one step; the tool starts over.
    ASSERT_EQ(editor().GetSeamLinePairGroups().size(), 1u);
    const SeamLinePairGroup* group = editor().GetSeamLinePairGroups()[0];
    EXPECT_EQ(group->GetSide(0).size(), 1u);
    EXPECT_EQ(group->GetSide(1).size(), 2u);
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Add SeamLines"));
    EXPECT_EQ(editor().GetSewingStage(), 0u);
    EXPECT_TRUE(window.GetDummyTool()->GetGhostPoints().empty());
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(SewingToolTest, AddLineKeepsTheStageAndAnUndrawnLineIsRefused)
{
    Pattern* a = AddSquare(0, 0, 100);
    const size_t steps = editor().GetUndoRecordCount();
    Draw(WholeLine(*a, 1));
    Click();
    Click();
    EXPECT_TRUE(editor().AdvanceSewingTool(true, false));
    EXPECT_EQ(editor().GetSewingStage(), 0u);
    EXPECT_EQ(editor().GetSewingGroup().GetSide(0).size(), 2u);

    // The added line was never drawn.
    Click();
    Click();
    EXPECT_FALSE(editor().AdvanceSewingTool(false, false));
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, kUnsewable);
    EXPECT_EQ(editor().GetSewingStage(), 0u);
    EXPECT_EQ(editor().GetSewingGroup().GetSide(0).size(), 1u);
    EXPECT_TRUE(editor().GetSeamLinePairGroups().empty());
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
}

// Two pleats of B's top edge (cut in 20 mm lines) sewn to two 20 mm
// stretches of a's top. Each pleat becomes its two folds (the three outline
// lines from its start, seams on the boundary) and the seam of its stretch
// onto the first fold line; forward pleats fold along the outline's way,
// backward ones against it. The step completes at stage 1: the pleat form
// does not wait for the stage.
TEST_F(SewingToolTest, APleatStepSewsEachPleatAsTwoFoldsAndOneSeam)
{
    struct Case {
        bool backward;
        // The outline lines of b folded for the first pleat, in order.
        size_t folds[3];
    };
    float y = 0.0f;
    for (const Case& c : {Case{false, {2, 3, 4}}, Case{true, {2, 1, 0}}}) {
        SCOPED_TRACE(c.backward);
        Pattern* a = AddSquare(0, y, 100);
        auto* b = new Pattern(std::vector<vec2>{{150, y},
                                                {250, y},
                                                {250, y + 100},
                                                {230, y + 100},
                                                {210, y + 100},
                                                {190, y + 100},
                                                {170, y + 100},
                                                {150, y + 100}});
        made.push_back(b);
        editor().AddPattern(b, false, nullptr);
        const size_t steps = editor().GetUndoRecordCount();
        const size_t before = editor().GetSeamLinePairGroups().size();

        SeamLinePairGroup& group = editor().GetSewingGroup();
        Draw(PartOfLine(*a, 2, 0.0f, 0.2f));
        group.AddSideLine(PartOfLine(*a, 2, 0.2f, 0.4f), 0, false);
        for (size_t k : {2u, 5u}) {
            ThickParametricLine* pleat = WholeLine(*b, k);
            if (c.backward)
                pleat->Reverse(false);
            group.AddSideLine(pleat, 1, false);
        }
        for (int i = 0; i < 4; ++i)
            Click();
        EXPECT_TRUE(editor().AdvanceSewingTool(false, true));
        EXPECT_EQ(Messages().Count(), 0);

        const SeamLinePairGroupList& groups = editor().GetSeamLinePairGroups();
        ASSERT_EQ(groups.size(), before + 6);
        const SeamLinePairGroup* fold = groups[before];
        const SeamLinePairGroup* sewn = groups[before + 2];
        EXPECT_TRUE(fold->bOffsetOnBoundary);
        EXPECT_TRUE(groups[before + 1]->bOffsetOnBoundary);
        EXPECT_FALSE(sewn->bOffsetOnBoundary);
        const ThickParametricLine* folded = fold->GetSide(0)[0];
        const ThickParametricLine* onto = fold->GetSide(1)[0];
        EXPECT_EQ(folded->GetStartLine(), b->GetLineList()[c.folds[0]]);
        EXPECT_EQ(onto->GetStartLine(), b->GetLineList()[c.folds[1]]);
        EXPECT_EQ(groups[before + 1]->GetSide(1)[0]->GetStartLine(), b->GetLineList()[c.folds[2]]);
        // Both fold lines leave the vertex they share.
        const vec2 gap = folded->GetStartPosition() - onto->GetStartPosition();
        EXPECT_NEAR(std::hypot(gap.x, gap.y), 0.0f, 1e-3f);
        EXPECT_EQ(folded->GetDirection(), c.backward);
        EXPECT_EQ(onto->GetDirection(), !c.backward);
        // The seam sews a's first stretch onto the first fold line.
        EXPECT_EQ(sewn->GetSide(0)[0]->GetShape(), a);
        EXPECT_NEAR(sewn->GetSide(0)[0]->GetLength(false), 20.0f, 1e-3f);
        EXPECT_EQ(sewn->GetSide(1)[0]->GetStartLine(), b->GetLineList()[c.folds[0]]);

        ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
        EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Add SeamLines"));
        EXPECT_EQ(editor().GetSewingStage(), 0u);
        EXPECT_TRUE(editor().GetPleatGroups().empty());
        y += 200.0f;
    }
}

// The pleat form needs the pleat tool's four ghost points and one pair per
// pleat; otherwise the step is refused with the tools' message and nothing
// is sewn.
TEST_F(SewingToolTest, APleatStepThatCannotBeLaidOutIsRefused)
{
    Pattern* a = AddSquare(0, 0, 100);
    Pattern* b = AddSquare(150, 0, 100);
    auto draw = [&](size_t side0Lines) {
        SeamLinePairGroup& group = editor().GetSewingGroup();
        Draw(PartOfLine(*a, 2, 0.0f, 0.2f));
        if (side0Lines == 2)
            group.AddSideLine(PartOfLine(*a, 2, 0.2f, 0.4f), 0, false);
        group.AddSideLine(WholeLine(*b, 2), 1, false);
    };
    // Two stretches against one pleat give two pairs.
    draw(2);
    for (int i = 0; i < 4; ++i)
        Click();
    const size_t steps = editor().GetUndoRecordCount();
    EXPECT_FALSE(editor().AdvanceSewingTool(false, true));
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, kUnsewable);
    EXPECT_TRUE(editor().GetSeamLinePairGroups().empty());
    EXPECT_TRUE(editor().GetPleatGroups().empty());
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);

    // The tool starts over; five ghost points are not the pleat tool's four.
    draw(1);
    for (int i = 0; i < 5; ++i)
        Click();
    EXPECT_FALSE(editor().BuildPleatSewingGroups());
    EXPECT_TRUE(editor().GetPleatGroups().empty());
}

TEST_F(SewingToolTest, AnEditSewingDragIsOneStepOrGoesBack)
{
    Pattern* a = AddSquare(0, 0, 100);
    Pattern* b = AddSquare(150, 0, 100);
    ThickParametricLine* line = PartOfLine(*a, 1, 0.0f, 0.5f);
    SeamLinePairGroup* group = AddGroup(line, Reversed(PartOfLine(*b, 3, 0.5f, 1.0f)));
    const size_t steps = editor().GetUndoRecordCount();

    // A drag that did not move records nothing.
    editor().BeginEditSewing(group, line, 2);
    EXPECT_FALSE(editor().FinishEditSewing(vec2(0.0f, 0.0f)));

    // The end dragged up along a's right side: "Edit Sewing", undone and
    // redone.
    line->SetEndRatio(0.8f);
    EXPECT_TRUE(editor().FinishEditSewing(vec2(0.0f, 30.0f)));
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Edit Sewing"));
    editor().Undo();
    EXPECT_FLOAT_EQ(line->GetEndRatio(), 0.5f);
    editor().Redo();
    EXPECT_FLOAT_EQ(line->GetEndRatio(), 0.8f);
}

// Escape during an Edit Sewing drag puts the dragged line back; once the
// drag is recorded, Escape leaves the line and its step alone.
TEST_F(SewingToolTest, EscapeDuringAnEditSewingDragPutsTheLineBack)
{
    Pattern* a = AddSquare(0, 0, 100);
    Pattern* b = AddSquare(150, 0, 100);
    ThickParametricLine* line = PartOfLine(*a, 1, 0.0f, 0.5f);
    SeamLinePairGroup* group = AddGroup(line, Reversed(PartOfLine(*b, 3, 0.5f, 1.0f)));
    editor().SetEditMode(11, false, false);
    ASSERT_EQ(editor().GetEditMode(), 11);

    editor().BeginEditSewing(group, line, 2);
    line->SetEndRatio(0.8f);
    editor().CancelCurrentTool();
    EXPECT_FLOAT_EQ(line->GetEndRatio(), 0.5f);

    const size_t steps = editor().GetUndoRecordCount();
    editor().BeginEditSewing(group, line, 2);
    line->SetEndRatio(0.8f);
    ASSERT_TRUE(editor().FinishEditSewing(vec2(0.0f, 30.0f)));
    editor().CancelCurrentTool();
    EXPECT_FLOAT_EQ(line->GetEndRatio(), 0.8f);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
}

// The bottom of a is sewn to b's left side beside a's right side (three
// layers); dragged round onto a's right side it would sew that side to b's
// a second time: refused, the line back, no step, the dragged group named.
TEST_F(SewingToolTest, AnEditSewingDragIntoAnOverlapIsRefusedAndItsGroupNamed)
{
    Pattern* a = AddSquare(0, 0, 100);
    Pattern* b = AddSquare(150, 0, 100);
    AddGroup(WholeLine(*a, 1), Reversed(WholeLine(*b, 3)));
    ThickParametricLine* line = WholeLine(*a, 0);
    SeamLinePairGroup* dragged = AddGroup(line, Reversed(WholeLine(*b, 3)));
    const size_t steps = editor().GetUndoRecordCount();

    editor().BeginEditSewing(dragged, line, 1);
    Line* right = a->GetLineList()[1];
    line->Set(a, right, right, 0.0f, 1.0f, true, false);
    EXPECT_TRUE(editor().FinishEditSewing(vec2(100.0f, 50.0f)));
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, kOverlap);
    EXPECT_EQ(editor().GetFaultySeamGroup(), dragged);
    EXPECT_EQ(line->GetStartLine(), a->GetLineList()[0]);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
}

TEST_F(SewingToolTest, ATypedLengthSetsTheDraggedEnd)
{
    struct Case {
        bool backwards;
        int end;
    };
    float y = 0.0f;
    for (const Case& c : {Case{false, 2}, Case{false, 1}, Case{true, 2}, Case{true, 1}}) {
        // The middle half of a's right side, either way along it; each case
        // on patterns of its own.
        Pattern* a = AddSquare(0, y, 100);
        Pattern* b = AddSquare(150, y, 100);
        ThickParametricLine* line = PartOfLine(*a, 1, 0.25f, 0.75f);
        if (c.backwards)
            line->Reverse(false);
        SeamLinePairGroup* group = AddGroup(line, Reversed(PartOfLine(*b, 3, 0.25f, 0.75f)));
        const size_t steps = editor().GetUndoRecordCount();
        editor().BeginEditSewing(group, line, c.end);
        EXPECT_TRUE(editor().SetEditedSeamLineLength(vec2(100.0f, y + 50.0f), 70.0f));
        EXPECT_NEAR(line->GetLength(false), 70.0f, 1e-3f) << c.backwards << " " << c.end;
        // The other end stays where it was.
        const bool startMoved = c.end == 1;
        const vec2 fixed = startMoved ? line->GetEndPosition() : line->GetStartPosition();
        const float fixedY = (startMoved != c.backwards) ? 75.0f : 25.0f;
        EXPECT_NEAR(fixed.y, y + fixedY, 1e-3f) << c.backwards << " " << c.end;
        EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
        y += 200.0f;
    }
}

// Two squares side by side, their facing sides sewn by the segment sewing
// steps; the editor's synchronisation rebuilds their meshes and sewing and
// asks for the cloth, which the 3D window would make; 40 frames close the
// seam.
TEST_F(SewingToolTest, SewingByTheStepsClosesInTheCloth)
{
    Pattern* a = AddSquare(0, 0, 100);
    Pattern* b = AddSquare(120, 0, 100);

    std::unique_ptr<ClothController> cloth;
    PatternEditor::ClothSyncWindowHooks hooks;
    hooks.recreateCloth = [&](PatternEditor* sewn, const std::vector<Pattern*>&, bool) {
        ClothItems items;
        for (Shape2D* shape : sewn->GetPatterns())
            items.GetPatterns().push_back(dynamic_cast<Pattern*>(shape));
        for (SeamLinePairGroup* group : sewn->GetSeamLinePairGroups())
            items.GetSeamLinePairGroups().push_back(group);
        cloth.reset();
        cloth = std::make_unique<ClothController>(
            items, std::vector<Mesh*>{}, Library::GetInstance()->GetSimulationProperties().GetSolverParameters());
    };
    PatternEditor::SetClothSyncWindowHooks(hooks);

    Draw(WholeLine(*a, 1));
    Click();
    Click();
    ASSERT_TRUE(editor().AdvanceSewingTool(false, false));
    BeginSide1();
    Draw(Reversed(WholeLine(*b, 3)));
    Click();
    Click();
    ASSERT_TRUE(editor().AdvanceSewingTool(false, false));
    ASSERT_EQ(editor().GetSeamLinePairGroups().size(), 1u);
    ASSERT_NE(cloth, nullptr);

    cloth->RebuildSimulationMesh();
    ASSERT_TRUE(cloth->HasSimulationMesh());
    SeamLinePairGroup* group = editor().GetSeamLinePairGroups()[0];
    float start = 0.0f;
    size_t sewn = 0;
    for (const SeamLinePair* pair : group->GetSeamLinePairs()) {
        start = std::fmax(start, cloth->WidestSeamGap(*pair));
        sewn += pair->GetSide1().GetMeshVertices().size();
    }
    EXPECT_GT(sewn, 2u);
    EXPECT_GT(start, 19.0f);

    DeforQuilvaneProperty parameters = Library::GetInstance()->GetSimulationProperties().GetSolverParameters();
    parameters.fAirDamping = 10.0f;
    for (int frame = 0; frame < 40; ++frame)
        cloth->SimulateSteps(2, 5, 0.01f / 5.0f, &parameters);
    float gap = 0.0f;
    for (const SeamLinePair* pair : group->GetSeamLinePairs())
        gap = std::fmax(gap, cloth->WidestSeamGap(*pair));
    RecordProperty("seam_gap_mm", std::to_string(gap));
    std::printf("seam gap after 40 frames: %.3f mm (from %.1f mm)\n", static_cast<double>(gap),
                static_cast<double>(start));
    EXPECT_LT(gap, 2.0f);
    cloth.reset();
}

// Notches added to outline lines as one undo step, on the linked twins of a
// shape as well, by the "Add Notch" command in its three forms; internal
// shapes turned into baselines.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/GarmentFixtures.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/UnRe/UnReAddNotch.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::MakeEdgePattern;

namespace {

// Each test builds patterns in the editor that garment owns, sets up a pick, selection or link,
// and calls the editor. It then checks the change in undo stack size and the notches or shapes
// themselves. Comparing sizes instead of fixed numbers keeps the setup's own steps out of the
// result. Undo and Redo follow, to show that one step carries the whole change.
class NotchesTest : public QuilvanixTest::WithFabric {
protected:
    // The selection is reached through Library's shared instance and not through this fixture, so
    // it would outlast the test. It is emptied first, while the shapes it may refer to are still
    // there.
    void TearDown() override
    {
        Library::GetInstance()->ClearSelection();
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }

    PatternEditor& editor() { return garment.editor; }

    // An edge pattern over 0..100 moved by x; its line 0 runs along the
    // bottom from (x, 0) to (x + 100, 0).
    Pattern* AddPattern(float x)
    {
        // release() ends the smart pointer's hold, so the pattern outlives this function. The
        // caller gets a plain pointer to use, not to delete.
        Pattern* pattern = MakeEdgePattern({0, 100}).release();
        pattern->TranslateByWorldOffset(vec2(x, 0));
        PatternList list(false);
        list.push_back(pattern);
        editor().AddPatterns(list, false, nullptr);
        return pattern;
    }

    // Take this count after the patterns are added and linked, so that only the steps of the call
    // under test show up in the difference.
    size_t Records() { return editor().GetUndoStack().size(); }
    // Needs at least one record, since back() on an empty stack is undefined. The tests reach it
    // only after asserting that a step was added.
    const UnReFunction* Top() { return editor().GetUndoStack().back().get(); }

    // The notch records under the last step, nested groups opened.
    static void CollectNotchRecords(const UnReFunction* record, std::vector<const UnReAddNotch*>& out)
    {
        // Both casts give null for a null record, so an empty child is skipped. A group adds
        // nothing itself; its children are visited in order, to any depth.
        if (auto* notch = dynamic_cast<const UnReAddNotch*>(record))
            out.push_back(notch);
        if (auto* group = dynamic_cast<const UnReMultipleOperations*>(record))
            for (int i = 0; i < group->Count(); ++i)
                CollectNotchRecords(group->GetChild(i), out);
    }
    // Looks only under the last step, so notch records of earlier steps are not counted.
    std::vector<const UnReAddNotch*> NotchRecords()
    {
        std::vector<const UnReAddNotch*> out;
        CollectNotchRecords(Top(), out);
        return out;
    }

    static std::vector<float> Parameters(const Line* line)
    {
        std::vector<float> out;
        for (const Notch* notch : line->GetNotches())
            out.push_back(notch->GetLineParameter());
        return out;
    }

    QuilvanixTest::LibraryPatternEditor garment;
};

TEST_F(NotchesTest, APositionNearALineEndGoesOntoItAndUndoRedoExchangeTheSameNotches)
{
    Pattern* pattern = AddPattern(0);
    Line* bottom = pattern->GetLineList()[0];
    const size_t before = Records();
    // 0.5 mm from the start, 0.6 mm from the start, 0.4 mm from the end.
    ASSERT_TRUE(editor().AddNotches(pattern, {bottom}, {{0.005f, 0.006f, 0.996f}}));
    // Three notches still make a single step.
    ASSERT_EQ(Records(), before + 1);
    // The values sit on both sides of the limit: 0.005 x 100 = 0.5 is close enough and becomes 0,
    // while 0.006 x 100 = 0.6 stays put. At the far end 0.996 leaves 0.4 and becomes 1.
    const std::vector<float> want{0.0f, 0.006f, 1.0f};
    // The size is asserted first because the loop indexes three entries.
    ASSERT_EQ(Parameters(bottom).size(), 3u);
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(Parameters(bottom)[i], want[i], 1e-6f) << i;
    // A copy of the pointers, kept for the comparison after Redo. That compares addresses, so Redo
    // has to put back the same notch objects; new ones at equal positions would fail.
    const std::vector<Notch*> added = bottom->GetNotches();
    for (Notch* notch : added)
        EXPECT_TRUE(notch->IsSelected());

    editor().Undo();
    EXPECT_TRUE(bottom->GetNotches().empty());
    editor().Redo();
    EXPECT_EQ(bottom->GetNotches(), added);
}

TEST_F(NotchesTest, PositionsOutsideTheLineAddNothingAndRecordNothing)
{
    Pattern* pattern = AddPattern(0);
    Line* bottom = pattern->GetLineList()[0];
    const size_t before = Records();
    // One position below 0 and one above 1: both are dropped, nothing is left to add, and the call
    // returns false.
    EXPECT_FALSE(editor().AddNotches(pattern, {bottom}, {{-0.1f, 1.2f}}));
    // The last argument holds one list of positions for each line. Here there is a line but no
    // list for it.
    EXPECT_FALSE(editor().AddNotches(pattern, {bottom}, {}));
    EXPECT_FALSE(editor().AddNotches(nullptr, {bottom}, {{0.5f}}));
    EXPECT_FALSE(editor().AddNotch(pattern, nullptr, 0.5f));
    EXPECT_TRUE(bottom->GetNotches().empty());
    // A refused call must not leave an empty step that the user would have to undo.
    EXPECT_EQ(Records(), before);
}

TEST_F(NotchesTest, ANotchGoesOnTheSymmetricTwinAndTheInstanceUnderOneRecord)
{
    Pattern* pattern = AddPattern(0);
    Pattern* twin = AddPattern(200);
    Pattern* copy = AddPattern(400);
    // The partner is set from both sides, while the instance link takes one call.
    static_cast<Symmetry*>(pattern)->SetPartner(twin);
    static_cast<Symmetry*>(twin)->SetPartner(pattern);
    static_cast<Instance*>(pattern)->LinkWith(copy);
    const size_t before = Records();
    // Only the first pattern is named; the other two notches have to arrive through the links.
    ASSERT_TRUE(editor().AddNotch(pattern, pattern->GetLineList()[0], 0.5f));
    ASSERT_EQ(Records(), before + 1);
    const std::vector<const UnReAddNotch*> records = NotchRecords();
    // One record holds all three notches, one for each shape, so a single Undo clears them
    // together.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->GetAddedNotches().size(), 3u);
    // Exactly one notch each: the partners point at each other, and the first pattern must not get
    // a second notch by way of its twin.
    for (Pattern* each : {pattern, twin, copy})
        EXPECT_EQ(each->GetLineList()[0]->GetNotches().size(), 1u);
    editor().Undo();
    for (Pattern* each : {pattern, twin, copy})
        EXPECT_TRUE(each->GetLineList()[0]->GetNotches().empty());
    editor().Redo();
    EXPECT_EQ(copy->GetLineList()[0]->GetNotches().size(), 1u);
    // The links come off before TearDown clears the editor, so by then no shape refers to another.
    static_cast<Instance*>(copy)->Unlink(false);
    static_cast<Symmetry*>(pattern)->SetPartner(nullptr);
    static_cast<Symmetry*>(twin)->SetPartner(nullptr);
}

TEST_F(NotchesTest, TheCommandOnAPointPutsANotchAtTheStartOfEachLineFromASelectedPoint)
{
    Pattern* pattern = AddPattern(0);
    Pattern* other = AddPattern(200);
    Library::GetInstance()->ClearSelection();
    const LineList& lines = pattern->GetLineList();
    // Guards the indexes 0 to 2 used below.
    ASSERT_GE(lines.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        lines[i]->GetStartPoint()->Select();
    // A picked point on the current shape selects the point form of the command. The pick only
    // starts it; the selected points decide where notches go.
    pattern->SetPickedPoint(lines[0]->GetStartPoint());
    editor().SetCurrentShape(pattern);
    const size_t before = Records();
    ASSERT_TRUE(editor().AddNotchCommand());
    ASSERT_EQ(Records(), before + 1);
    const std::vector<const UnReAddNotch*> records = NotchRecords();
    ASSERT_EQ(records.size(), 1u) << "one record in the one step";
    EXPECT_EQ(records[0]->GetAddedNotches().size(), 3u);
    // Each notch is at exactly 0, so it lies on the line that leaves the selected point and not at
    // the end of the line that arrives there.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Parameters(lines[i]), std::vector<float>{0.0f}) << i;
    // Nothing on this pattern is selected, so it stays without notches.
    for (Line* line : other->GetLineList())
        EXPECT_TRUE(line->GetNotches().empty());
    editor().Undo();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(lines[i]->GetNotches().empty());

    // No selected point at all: nothing added, the command says so.
    Library::GetInstance()->ClearSelection();
    for (Line* line : lines)
        line->GetStartPoint()->Deselect();
    // Undo lets go of the pick; the pointer is on the point again.
    pattern->SetPickedPoint(lines[0]->GetStartPoint());
    editor().SetCurrentShape(pattern);
    // Counted again, because the Undo above may have changed the stack size.
    const size_t undone = Records();
    EXPECT_FALSE(editor().AddNotchCommand());
    EXPECT_EQ(Records(), undone);
    // The pick and the current shape are plain pointers into the pattern, so they are reset before
    // TearDown removes it.
    pattern->SetPickedPoint(nullptr);
    editor().SetCurrentShape(nullptr);
}

TEST_F(NotchesTest, TheCommandOnALineUsesThePickOrTheClickedPointsOnce)
{
    Pattern* pattern = AddPattern(0);
    Line* bottom = pattern->GetLineList()[0];
    editor().SetCurrentShape(pattern);
    // A picked line with a parameter gives the second form: one notch at that parameter, 0.25
    // unchanged.
    pattern->SetPickedLine(bottom);
    pattern->SetPickedLineParam(0.25f);
    ASSERT_TRUE(editor().AddNotchCommand());
    EXPECT_EQ(Parameters(bottom), std::vector<float>{0.25f});

    // Two clicks at the same place of the bottom line give one notch.
    editor().GetNotchClickPoints() = {vec2(60, 0.2f), vec2(60, -0.2f)};
    ASSERT_TRUE(editor().AddNotchCommand());
    // One notch from the pick and one from the clicks. Both clicks project to x = 60 on the line
    // from 0 to 100, so both give 0.6 and the second is dropped.
    ASSERT_EQ(bottom->GetNotches().size(), 2u);
    EXPECT_NEAR(Parameters(bottom)[1], 0.6f, 1e-4f);
    // Emptied so that the calls below find no clicked points to use.
    editor().GetNotchClickPoints().clear();

    // Without a pick on the current shape nothing happens.
    pattern->SetPickedLine(nullptr);
    const size_t before = Records();
    // True does not mean that a notch was added: with no pick the command returns true and records
    // nothing, whereas the point form without selected points returns false.
    EXPECT_TRUE(editor().AddNotchCommand());
    EXPECT_EQ(Records(), before);
    editor().SetCurrentShape(nullptr);
    EXPECT_TRUE(editor().AddNotchCommand());
}

TEST_F(NotchesTest, ATrimPatternRefusesTheCommand)
{
    // Inherits the constructors and changes only the answer of IsTrimKind, so the refusal below
    // can be put down to that alone.
    struct TrimPattern : Pattern {
        using Pattern::Pattern;
        bool IsTrimKind() const override { return true; }
    };
    auto* trim = new TrimPattern(std::vector<vec2>{{0, 0}, {20, 0}, {20, 20}, {0, 20}});
    PatternList list(false);
    list.push_back(trim);
    editor().AddPatterns(list, false, nullptr);
    editor().SetCurrentShape(trim);
    // The same kind of pick that gives a notch on an ordinary pattern.
    trim->SetPickedLine(trim->GetLineList()[0]);
    trim->SetPickedLineParam(0.5f);
    const size_t before = Records();
    EXPECT_FALSE(editor().AddNotchCommand());
    EXPECT_EQ(Records(), before);
    EXPECT_TRUE(trim->GetLineList()[0]->GetNotches().empty());
    editor().SetCurrentShape(nullptr);
}

TEST_F(NotchesTest, AnInternalShapeBecomesABaselineInPlaceAndUndoBringsItBack)
{
    Pattern* pattern = AddPattern(0);
    Shape2D* inner = QuilvanixTest::AddInner(*pattern, QuilvanixTest::Rect(20, 10, 40, 30));
    // Stays unselected, to show that only the selected shape is converted.
    Shape2D* kept = QuilvanixTest::AddInner(*pattern, QuilvanixTest::Rect(60, 10, 80, 30));
    // The corner is worked out in world coordinates before the conversion, since inner leaves the
    // pattern's list. The matrix is stored by columns: x' = m[0]x + m[3]y + m[6] and y' = m[1]x +
    // m[4]y + m[7].
    const mat3 world = inner->GetWorldMatrix();
    const vec2 local = inner->GetPointList()[0]->GetPosition2D();
    const vec2 corner(world[0] * local.x + world[3] * local.y + world[6],
                      world[1] * local.x + world[4] * local.y + world[7]);
    Library::GetInstance()->ClearSelection();
    // The shape is chosen for the command through its selected lines.
    for (Line* line : inner->GetLineList())
        line->Select();
    const size_t before = Records();
    editor().ConvertToBaseline();
    ASSERT_EQ(Records(), before + 1);
    EXPECT_EQ(pattern->listInnerShape.size(), 1u);
    EXPECT_EQ(pattern->listInnerShape[0], kept);
    ASSERT_EQ(pattern->listDummyShape.size(), 1u);
    DummyShape2D* baseline = pattern->listDummyShape[0];
    // The baseline may have a frame of its own, so world positions are compared and not local
    // ones.
    const mat3 m = baseline->GetWorldMatrix();
    const vec2 q = baseline->GetPointList()[0]->GetPosition2D();
    EXPECT_NEAR(m[0] * q.x + m[3] * q.y + m[6], corner.x, 1e-3f);
    EXPECT_NEAR(m[1] * q.x + m[4] * q.y + m[7], corner.y, 1e-3f);

    editor().Undo();
    EXPECT_TRUE(pattern->listDummyShape.empty());
    EXPECT_EQ(pattern->listInnerShape.size(), 2u);
    // Redo must both take the inner shape out and put the baseline in, leaving one of each.
    editor().Redo();
    EXPECT_EQ(pattern->listDummyShape.size(), 1u);
    EXPECT_EQ(pattern->listInnerShape.size(), 1u);

    // Nothing selected: no step.
    Library::GetInstance()->ClearSelection();
    const size_t done = Records();
    editor().ConvertToBaseline();
    EXPECT_EQ(Records(), done);
}

TEST_F(NotchesTest, TheSymmetricTwinOfAConvertedShapeBecomesABaselineInTheSameStep)
{
    Pattern* left = AddPattern(0);
    Pattern* right = AddPattern(200);
    QuilvanixTest::MirrorPatterns(*left, *right);
    Shape2D* inner = QuilvanixTest::AddInner(*left, QuilvanixTest::Rect(20, 10, 40, 30));
    Shape2D* twin = QuilvanixTest::AddInner(*right, QuilvanixTest::Rect(20, 10, 40, 30));
    // Only inner gets selected below, so the command has to find twin through this link. The
    // qualified name calls Symmetry's own SetPartner without virtual dispatch.
    inner->Symmetry::SetPartner(twin);
    Library::GetInstance()->ClearSelection();
    for (Line* line : inner->GetLineList())
        line->Select();
    const size_t before = Records();
    editor().ConvertToBaseline();
    ASSERT_EQ(Records(), before + 1);
    // Both patterns lose their inner shape and gain a baseline within the one step counted above.
    for (Pattern* each : {left, right}) {
        EXPECT_TRUE(each->listInnerShape.empty());
        EXPECT_EQ(each->listDummyShape.size(), 1u);
    }
    editor().Undo();
    EXPECT_EQ(left->listInnerShape.size(), 1u);
    EXPECT_EQ(right->listInnerShape.size(), 1u);
    // Compares addresses: Undo returns the same twin object, not a copy of it.
    EXPECT_EQ(right->listInnerShape[0], twin);
    for (Pattern* each : {left, right})
        EXPECT_TRUE(each->listDummyShape.empty());
    editor().Redo();
    EXPECT_EQ(right->listDummyShape.size(), 1u);
    EXPECT_TRUE(right->listInnerShape.empty());
}

} // namespace

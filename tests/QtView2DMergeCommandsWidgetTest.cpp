// The 2D window's merges of internal lines: each slot runs its kind of
// merge as one step, the form's actions reach the slots, and without a
// pattern editor the slots do nothing.
#include <vector>

#include <QAction>
#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/FreshQuilvanixForm.h"
#include "support/View2DCommandTest.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

using Slot = void (QtView2D::*)();

// Each merge test asks AddSelectedPair for the same picture: one line running right, one running
// up, and a small gap between the end of the first and the start of the second.
class QtView2DMergeCommandsTest : public View2DCommandTest {
protected:
    // Two lines of the pattern whose facing ends are selected, the second's
    // picked.
    void AddSelectedPair(Pattern* pattern, const vec2& secondStart = vec2(45, 15))
    {
        // The pair is added once per case, so the selection is emptied first.
        Library::GetInstance()->ClearSelection();
        first = new Shape2D(std::vector<vec2>{vec2(10, 10), vec2(40, 10)}, pattern, false, false, true);
        second = new Shape2D(std::vector<vec2>{secondStart, vec2(secondStart.x, 60)}, pattern, false, false, true);
        editor().AddInternalShape(pattern, first, false, nullptr);
        editor().AddInternalShape(pattern, second, false, nullptr);
        // Emptied again, so that nothing selected while the shapes were added counts; the two
        // facing ends are then the whole selection.
        Library::GetInstance()->ClearSelection();
        first->GetPointList().back()->Select();
        second->GetPointList().front()->Select();
        second->SetPickedPoint(second->GetPointList().front());
    }

    // Point at the pair added last; a further AddSelectedPair replaces them while the earlier
    // lines stay in the pattern.
    Shape2D* first = nullptr;
    Shape2D* second = nullptr;
};

TEST_F(QtView2DMergeCommandsTest, EachSlotMergesTheSelectedEndsAsOneStepNamedByItsCommand)
{
    struct Case {
        Slot slot;
        const char* text;
        vec2 secondStart;
    };
    // The join gets ends 0.3 apart, (40, 10) and (40.3, 10), since it takes points that nearly
    // coincide. The others bridge 5 on each axis. The doubled ampersand is part of the step's
    // text.
    const Case cases[] = {
        {&QtView2D::OnJoinOverlappingPoints, "Join Overlapping Points", vec2(40.3f, 10)},
        {&QtView2D::OnMergeToPoint, "Merge to Point", vec2(45, 15)},
        {&QtView2D::OnMergeToAverage, "Merge to Average", vec2(45, 15)},
        {&QtView2D::OnIntersectAndMerge, "Intersect && Merge", vec2(45, 15)},
    };
    Pattern* pattern = AddPattern(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AddSelectedPair(pattern, c.secondStart);
        // Counted after the pair is added, so set-up does not show. As each round ends in an undo,
        // the pattern holds 2, 4, 6 and then 8 lines here.
        const size_t before = pattern->listInnerShape.size();
        const size_t steps = editor().GetUndoRecordCount();
        (view.get()->*c.slot)();
        // Asserted, because the next check reads the step just before the undo position and needs
        // it to be there.
        ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
        EXPECT_EQ(editor().GetUndoRecord(editor().GetUndoPosition() - 1)->GetText(), QString::fromLatin1(c.text));
        EXPECT_EQ(pattern->listInnerShape.size(), before - 1);
        editor().Undo();
        EXPECT_EQ(pattern->listInnerShape.size(), before);
    }
}

TEST_F(QtView2DMergeCommandsTest, WithoutAPatternEditorTheSlotsDoNothing)
{
    Pattern* pattern = AddPattern(0);
    AddSelectedPair(pattern);
    // Taken away after the pair is selected, so a missing selection cannot be why nothing happens.
    // The fixture's editor lives on and can still be asked.
    view->SetPatternEditor(nullptr);
    const size_t steps = editor().GetUndoRecordCount();
    for (Slot slot : {&QtView2D::OnJoinOverlappingPoints, &QtView2D::OnMergeToPoint, &QtView2D::OnMergeToAverage,
                      &QtView2D::OnIntersectAndMerge})
        (view.get()->*slot)();
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_EQ(pattern->listInnerShape.size(), 2u);
    EXPECT_TRUE(first->GetPointList().back()->IsSelected());
}

class MergeCommandsForm : public FreshQuilvanixForm {};

TEST_F(MergeCommandsForm, TheFormsActionsReachTheSlots)
{
    window->ConnectActions();
    // The slots are written as Qt signatures, with the parentheses.
    const std::pair<const char*, const char*> rows[] = {
        {"action_JoinOverlappingPoints", "OnJoinOverlappingPoints()"},
        {"action_MergeToPoint", "OnMergeToPoint()"},
        {"action_MergeToAverage", "OnMergeToAverage()"},
        {"action_IntersectAndMerge", "OnIntersectAndMerge()"},
    };
    for (const auto& [action, slot] : rows)
        EXPECT_TRUE(IsWired(FormAction(action), Scene2D(), slot));
}

} // namespace
} // namespace QuilvanixTest

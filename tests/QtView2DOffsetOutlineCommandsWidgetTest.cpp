// The 2D window's Offset Pattern Outline command: the dialog previews, OK
// offsets as one step, cancel leaves the garment, a failed preview is
// refused with its message, and without an editor nothing happens.
#include <functional>
#include <vector>

#include <QPushButton>
#include <gtest/gtest.h>

#include "Dialog/DialogExtrudeByLength.h"
#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/FreshQuilvanixForm.h"
#include "support/TestEnvironment.h"
#include "support/View2DCommandTest.h"
#include "support/widgets/ModalAnswer.h"
#include "tests/Source/PatternEditor/Editor/Editor2DFixtures.h"
#include "ui_DialogExtrudeByLength.h"

using namespace Quilvane;

namespace {

// Runs the outline offset slot on a square whose first edge is selected, and answers its dialog
// from a callback while the slot is still waiting. The callback sees the dialog with its preview
// already tried; after the slot returns, the tests compare the outline, the undo records and the
// messages with their state before. The message list is shared between tests, so setup empties it,
// which lets a test compare the whole list.
class OffsetOutlineCommandTest : public QuilvanixTest::View2DCommandTest {
protected:
    void SetUp() override
    {
        View2DCommandTest::SetUp();
        QuilvanixTest::Messages().Reset();
        // release() gives up the smart pointer's ownership, and the editor receives the raw
        // pointer; the fixture keeps it only to look at the pattern.
        pattern = QuilvanixTest::MakeSquarePattern(100.0f).release();
        editor().AddPattern(pattern, false, nullptr);
        // Cleared after the pattern is added, so that edge 0 is the whole selection whatever
        // adding it selected.
        Library::GetInstance()->ClearSelection();
        pattern->GetLineList()[0]->Select();
    }

    // Runs the command; the dialog is answered by the step once shown.
    bool RunAnswering(const std::function<void(DialogExtrudeByLength&)>& answer)
    {
        // The qualified name is needed because this method hides the namespace function of the
        // same name. The result is false when no dialog came up.
        return QuilvanixTest::RunAnswering<DialogExtrudeByLength>([&] { view->OnExtrudeLine(); }, answer);
    }

    // Looks at start points only, which is enough for a closed outline, where each line starts at
    // the end of another. The search begins at 0, so the result is never above 0: an untouched
    // square gives 0, and one pushed down by 15 gives -15.
    float Bottom() const
    {
        float bottom = 0.0f;
        for (const Line* line : pattern->GetLineList())
            bottom = std::min(bottom, line->GetStartPoint()->GetPosition2D().y);
        return bottom;
    }

    Pattern* pattern = nullptr;
};

} // namespace

TEST_F(OffsetOutlineCommandTest, OkOffsetsAsOneStepAndCancelLeavesTheGarment)
{
    const int64_t steps = editor().GetUndoRecordCount();
    // Cancel is tried first, so the outline must return to four lines from a preview that did
    // succeed.
    ASSERT_TRUE(RunAnswering([](DialogExtrudeByLength& dialog) {
        EXPECT_TRUE(dialog.LastPreviewSucceeded());
        dialog.GetForm()->cancelButton->click();
    }));
    EXPECT_EQ(pattern->GetLineList().size(), 4u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_FALSE(editor().IsExtrudeDialogOpen());

    // Selects the edge again, so the second run does not depend on what the cancelled one did to
    // the selection.
    pattern->GetLineList()[0]->Select();
    ASSERT_TRUE(RunAnswering([this](DialogExtrudeByLength& dialog) {
        EXPECT_TRUE(editor().IsExtrudeDialogOpen());
        dialog.GetForm()->Extrude_Size->setValue(3);
        dialog.GetForm()->okButton->click();
    }));
    // Three offsets of 5 each move the lowest point from 0 to -15.
    EXPECT_NEAR(Bottom(), -15.0f, 1e-3f);
    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    // Records are indexed from zero, so the old count is the index of the new record: with 2
    // records before, the new one is at 2.
    EXPECT_EQ(editor().GetUndoRecord(steps)->GetText(), QStringLiteral("Offset Pattern Outline"));
    EXPECT_EQ(editor().GetOutlineOffsetSettings().count, 3);
    EXPECT_TRUE(QuilvanixTest::Messages().Texts().isEmpty());
}

TEST_F(OffsetOutlineCommandTest, AFailedPreviewIsRefusedAndWithoutAnEditorNothingHappens)
{
    // Nothing selected: the preview fails, OK shows the message.
    Library::GetInstance()->ClearSelection();
    const int64_t steps = editor().GetUndoRecordCount();
    ASSERT_TRUE(RunAnswering([](DialogExtrudeByLength& dialog) {
        EXPECT_FALSE(dialog.LastPreviewSucceeded());
        dialog.GetForm()->okButton->click();
    }));
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    // Compares the entire list, so a second message would fail the test as well as a missing one.
    EXPECT_EQ(QuilvanixTest::Messages().Texts(),
              QStringList{QStringLiteral("The Pattern outline cannot be Offset. Outlines are intersecting.")});

    view->SetPatternEditor(nullptr);
    // An edge is selected again so that the missing editor, not an empty selection, is what keeps
    // the dialog away. The reject is there only to close a dialog that should not appear.
    pattern->GetLineList()[0]->Select();
    EXPECT_FALSE(RunAnswering([](DialogExtrudeByLength& dialog) { dialog.reject(); }));
    EXPECT_EQ(pattern->GetLineList().size(), 4u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
}

using OffsetOutlineForm = QuilvanixTest::FreshQuilvanixForm;

TEST_F(OffsetOutlineForm, TheActionReachesTheSlot)
{
    // Makes the connections that the check below looks for; the action itself is not triggered.
    window->ConnectActions();
    EXPECT_TRUE(QuilvanixTest::IsWired(FormAction("action_ExtrudeLine"), Scene2D(), "OnExtrudeLine()"));
}

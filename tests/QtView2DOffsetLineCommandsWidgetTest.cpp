// The 2D window's offset-as-internal-line commands: the dialog runs over the
// selected segments, OK commits one undo step and keeps the values for the
// next run, a too small remembered distance is refused with a message and
// the dialog again, cancel leaves the pattern and the values alone; the
// along-curve command lays lines across the picked pair and forgets the
// pair after the run.
#include <functional>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "Dialog/DialogConnect.h"
#include "Dialog/DialogCopyAsInternalShapeWithOffset.h"
#include "QtView2D.h"
#include "Source/Common/LengthUnit.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "support/FreshQuilvanixForm.h"
#include "support/TestEnvironment.h"
#include "support/View2DCommandTest.h"
#include "support/widgets/ModalAnswer.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// These tests run the view's two offset slots against a real editor holding one square, with a
// modal answer queued before each slot call because the dialog blocks until it is closed. What a
// run did is read back from the editor: the pattern's inner shapes, the undo stack, the remembered
// settings and the preview. The settings and the library's current unit outlive a single dialog,
// so the fixture puts both back after each test. The last test opens no dialog and only checks
// that the main window's actions are connected to the slots.
const std::vector<vec2> kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

class QtView2DOffsetLineCommandsTest : public View2DCommandTest {
protected:
    void SetUp() override
    {
        // The base setup comes first because editor() is used further down.
        View2DCommandTest::SetUp();
        savedUnit = Library::GetInstance()->GetCurrentUnitRef();
        // GetCurrentUnitRef returns a reference, so this assignment changes the unit for the whole
        // library. With millimetres, the numbers typed in the dialog equal the stored ones (8.0 in
        // the spin box, 8.0f in the settings), and the refusal message reads "0.5 mm".
        Library::GetInstance()->GetCurrentUnitRef() = kUnitMillimetre;
        Library::GetInstance()->ClearSelection();
        // The fixture keeps only a raw pointer for its checks and never deletes the pattern after
        // handing it to the editor.
        pattern = new Pattern(kSquare);
        editor().AddPattern(pattern, false, nullptr);
    }

    void TearDown() override
    {
        Library::GetInstance()->GetCurrentUnitRef() = savedUnit;
        // Tests leave 8.0 or 0.4 behind as the distance, while another expects the dialog to open
        // at 5.0, so the defaults are restored here, while the editor can still be reached.
        editor().GetOffsetLineSettings() = {};
        View2DCommandTest::TearDown();
    }

    // Answers the next modal dialog of type T with answer; true when one came.
    template <typename T>
    static void Answer(bool& shown, std::function<void(T&)> answer)
    {
        // Call this before the slot, not after it: the slot returns only once its dialog is
        // closed. The flag is held by reference and must stay in scope until the answer has run.
        AnswerNextModal<T>(shown, std::move(answer));
    }

    template <typename T>
    static void Click(QDialog& dialog, const char* name)
    {
        // The lookup goes by object name and widget type, and the result is used at once, so both
        // must match a child of the dialog.
        dialog.findChild<T*>(QLatin1String(name))->click();
    }

    int Steps() { return editor().GetCurrentStackPosition(); }
    size_t Inner() const { return pattern->listInnerShape.size(); }

    Pattern* pattern = nullptr;
    int savedUnit = kUnitMillimetre;
};

TEST_F(QtView2DOffsetLineCommandsTest, NoPatternEditorOrNoSelectionRunsNoDialog)
{
    // No answer is queued for this half, since neither slot may open a dialog while the view has
    // no editor.
    view->SetPatternEditor(nullptr);
    view->OnOffsetAsInternalLine();
    view->OnOffsetAsInternalLineAlongCurve();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // With the editor back, the empty selection is the one thing left that can stop the slots.
    view->SetPatternEditor(&editor());

    bool shown = false;
    Answer<QDialog>(shown, [](QDialog& dialog) { dialog.reject(); });
    view->OnOffsetAsInternalLine();
    view->OnOffsetAsInternalLineAlongCurve();
    // Gives pending events a chance to run before the flag is read.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(Inner(), 0u);
}

TEST_F(QtView2DOffsetLineCommandsTest, OkCommitsTheCopiesAsOneStepAndTheNextRunStartsFromTheirValues)
{
    pattern->GetLineList()[0]->Select();
    const int steps = Steps();
    bool shown = false;
    Answer<DialogCopyAsInternalShapeWithOffset>(shown, [](DialogCopyAsInternalShapeWithOffset& dialog) {
        auto* distance = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("lineEdit_Offset"));
        // Nothing has been remembered yet, so the dialog starts from the default distance.
        EXPECT_DOUBLE_EQ(distance->value(), 5.0);
        distance->setValue(8.0);
        dialog.findChild<QSpinBox*>(QStringLiteral("lineEdit_Size"))->setValue(2);
        Click<QPushButton>(dialog, "okButton");
    });
    view->OnOffsetAsInternalLine();
    ASSERT_TRUE(shown);
    EXPECT_EQ(Inner(), 2u);
    // Two copies, yet one step. The assertion also stops the test before back() would be read from
    // a stack that did not grow.
    ASSERT_EQ(Steps(), steps + 1);
    EXPECT_EQ(editor().GetUndoStack().back()->GetText(), QStringLiteral("Offset as Internal Line"));
    EXPECT_FLOAT_EQ(editor().GetOffsetLineSettings().distance, 8.0f);
    EXPECT_EQ(editor().GetOffsetLineSettings().count, 2);
    EXPECT_TRUE(editor().GetOffsetLinePreview().empty());

    // The flag is still true from the first run and would hide a second dialog that never came.
    shown = false;
    double next = 0.0;
    Answer<DialogCopyAsInternalShapeWithOffset>(shown, [&next](DialogCopyAsInternalShapeWithOffset& dialog) {
        next = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("lineEdit_Offset"))->value();
        Click<QPushButton>(dialog, "cancelButton");
    });
    view->OnOffsetAsInternalLine();
    ASSERT_TRUE(shown);
    EXPECT_DOUBLE_EQ(next, 8.0);
    // Cancel: nothing added, the values stay, the preview is gone.
    EXPECT_EQ(Inner(), 2u);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_FLOAT_EQ(editor().GetOffsetLineSettings().distance, 8.0f);
    EXPECT_TRUE(editor().GetOffsetLinePreview().empty());

    // A step left by the cancelled run would be undone first and the count would stay at 2;
    // dropping to 0 shows that the top step is the OK run, holding both copies.
    editor().Undo();
    EXPECT_EQ(Inner(), 0u);
    editor().Redo();
    EXPECT_EQ(Inner(), 2u);
}

TEST_F(QtView2DOffsetLineCommandsTest, AWholeSelectedPatternGetsCopiesWithoutExtensionAndKeepsTheRememberedFlag)
{
    // Selecting all four edges is what makes the selection a whole pattern; the dialog then
    // disables the extend box.
    for (Line* line : pattern->GetLineList())
        line->Select();
    bool shown = false;
    bool extendEnabled = true;
    Answer<DialogCopyAsInternalShapeWithOffset>(shown, [&extendEnabled](DialogCopyAsInternalShapeWithOffset& dialog) {
        extendEnabled = dialog.findChild<QCheckBox*>(QStringLiteral("checkBox_Extend"))->isEnabled();
        Click<QPushButton>(dialog, "okButton");
    });
    view->OnOffsetAsInternalLine();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(extendEnabled);
    ASSERT_EQ(Inner(), 4u);
    // The bottom's copy runs inside from corner line to corner line, not past them.
    const LineList& copy = pattern->listInnerShape[0]->GetLineList();
    // At the default distance of 5, the bottom's copy runs between the left and right edges, from
    // x = 0 to x = 100, so its length is 100. An inset square with trimmed corners would give 100
    // - 2 * 5 = 90.
    EXPECT_NEAR(copy.front()->GetLength(pattern->listInnerShape[0]->GetWorldMatrix()), 100.0f, 1e-3f);
    // The box was disabled for this run only; the remembered flag must survive the OK.
    EXPECT_TRUE(editor().GetOffsetLineSettings().extend);
}

TEST_F(QtView2DOffsetLineCommandsTest, ARememberedDistanceBelowTheLimitIsRefusedAndTheDialogRunsAgain)
{
    pattern->GetLineList()[0]->Select();
    // Put straight into the settings, so the dialog starts from 0.4, under the 0.5 limit named in
    // the message.
    editor().GetOffsetLineSettings().distance = 0.4f;
    // Messages are counted from here, so earlier ones do not matter.
    const int shownMessages = Messages().Count();
    int runs = 0;
    // The function posts itself again and captures itself by reference, which works because it
    // lives until the slot has returned. Any other active modal widget ends the chain without a
    // click.
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<DialogCopyAsInternalShapeWithOffset*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        ++runs;
        if (runs == 1) {
            // Posted before the click, because OK leads to the refusal and a second dialog inside
            // the same slot call; by then nothing else could queue its answer.
            QTimer::singleShot(0, answer);
            Click<QPushButton>(*dialog, "okButton");
        } else {
            Click<QPushButton>(*dialog, "cancelButton");
        }
    };
    QTimer::singleShot(0, answer);
    view->OnOffsetAsInternalLine();

    EXPECT_EQ(runs, 2);
    ASSERT_EQ(Messages().Count(), shownMessages + 1);
    EXPECT_EQ(Messages().Texts().back(), QStringLiteral("Offset value should be greater than0.5 mm."));
    EXPECT_EQ(Inner(), 0u);
    // Neither the refused OK nor the cancel writes to the settings.
    EXPECT_FLOAT_EQ(editor().GetOffsetLineSettings().distance, 0.4f);
    EXPECT_TRUE(editor().GetOffsetLinePreview().empty());
}

TEST_F(QtView2DOffsetLineCommandsTest, AlongCurveLaysTheLinesAcrossThePairAndForgetsThePairAfterTheRun)
{
    // The accepted pass runs first and its three lines stay, so the cancelled pass starts with 3
    // inner shapes and must end with 3. That is why the counts are taken again in each pass.
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        Library::GetInstance()->ClearSelection();
        pattern->GetLineList()[0]->Select();
        // Edges 0 and 2 are opposite sides of the square and form the pair the lines are laid
        // across.
        pattern->GetLineList()[2]->Select();
        const size_t before = Inner();
        const int steps = Steps();
        bool shown = false;
        Answer<DialogConnect>(shown, [accept](DialogConnect& dialog) {
            dialog.findChild<QSpinBox*>(QStringLiteral("size_spinBox"))->setValue(3);
            Click<QPushButton>(dialog, accept ? "okButton" : "cancelButton");
        });
        view->OnOffsetAsInternalLineAlongCurve();
        ASSERT_TRUE(shown);
        EXPECT_EQ(Inner(), before + (accept ? 3u : 0u));
        EXPECT_EQ(Steps(), steps + (accept ? 1 : 0));
        if (accept)
            EXPECT_EQ(editor().GetUndoStack().back()->GetText(), QStringLiteral("Offset as Internal Line along Curve"));
        // Checked after both OK and cancel: a pair left behind would leak into the next run.
        EXPECT_EQ(editor().GetPickedSegment(), nullptr);
        EXPECT_FALSE(editor().GetUseOppositeSegment());
        EXPECT_TRUE(editor().GetCurveLinePreview().empty());
    }
}

class OffsetLineCommandForm : public FreshQuilvanixForm {};

// The connections are made by ConnectActions, so it must run before the checks. The strings are Qt
// signatures and have to match the slot names exactly, including the empty parentheses; renaming a
// slot means changing them here too.
TEST_F(OffsetLineCommandForm, TheMainWindowsActionsReachTheSlots)
{
    window->ConnectActions();
    EXPECT_TRUE(IsWired(FormAction("action_Copy_As_Internal_Polygon_With_Offset"), Scene2D(),
                        "OnOffsetAsInternalLine()", "triggered()"));
    EXPECT_TRUE(IsWired(FormAction("action_Offset_as_Internal_Line_along_Curve"), Scene2D(),
                        "OnOffsetAsInternalLineAlongCurve()", "triggered()"));
}

} // namespace
} // namespace QuilvanixTest

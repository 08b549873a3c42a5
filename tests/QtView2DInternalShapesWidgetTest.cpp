// The 2D window's internal rectangle, ellipse and dart tools: the outline
// drawn or typed becomes an internal shape of the pattern under the press,
// every copy in one undo step.
#include <vector>

#include <gtest/gtest.h>

#include "NumericEntryDialogs.h"
#include "QtView2D.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "support/widgets/View2DOverGarment.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;
using namespace Quilvane::NumericEntry;

namespace QuilvanixTest {
namespace {

// Presses and drags in a 200 by 200 pattern with the internal shape tools, then checks the
// pattern's inner shape list, the undo record count and the messages shown. PressAndDrag switches
// the view to a mode, presses in the editor and moves the tool's current point; CreateShapeByClick
// then finishes the shape. For typed shapes AcceptDialogs has to run first, because its answers
// supply the sizes and the copies. Dialog answers and held keys are global state, so TearDown
// resets both before it empties the editor.
class InternalShapeToolTest : public View2DOverGarment {
protected:
    void SetUp() override
    {
        View2DOverGarment::SetUp();
        pattern = new Pattern(std::vector<vec2>{{0, 0}, {200, 0}, {200, 200}, {0, 200}});
        editor().AddPattern(pattern, false, nullptr);
    }

    void TearDown() override
    {
        RestoreDefaultDialogs();
        Library::GetInstance()->SetHeldKeyBits(0);
        // Detaching comes before ClearEditor because the loop finds the shapes through the
        // editor's own pattern list.
        for (Shape2D* shape : editor().GetPatterns())
            shape->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

    // Needs a ghost tool to be current, so call it only after PressAndDrag has entered a drawing
    // mode.
    PatternWindowGhostBase& Ghost() { return *dynamic_cast<PatternWindowGhostBase*>(view.GetCurrentTool()); }
    size_t Steps() const { return static_cast<size_t>(garment.editor.GetUndoRecordCount()); }

    void PressAndDrag(int mode, const vec2& press, const vec2& drag)
    {
        view.SyncEditMode(mode);
        int cursor = 0;
        editor().PressDrawShape(static_cast<int16_t>(mode), press, cursor);
        // The drag is an offset from the press: a press at (20, 20) with a drag of (60, 40) puts
        // the current point at (80, 60). A tool that is not a ghost gets no drag.
        if (auto* ghost = dynamic_cast<PatternWindowGhostBase*>(view.GetCurrentTool()))
            ghost->SetCurrentPoint(press + drag);
    }

    // Every typed size accepted, with the given copies.
    void AcceptDialogs(const Copies& copies)
    {
        Dialogs dialogs;
        // The answers capture the copies by value, as they are called after this method has
        // returned.
        dialogs.createRectangle = [copies](QWidget*, const RectangleRequest&) {
            return CreationAnswer{true, 20.0f, 20.0f, copies};
        };
        dialogs.createCircle = [copies](QWidget*, const CircleRequest&) {
            return CreationAnswer{true, 10.0f, 10.0f, copies};
        };
        dialogs.createDart = [copies](QWidget*, const DartRequest&) {
            return DartAnswer{true, 10.0f, 5.0f, 10.0f, 5.0f, copies};
        };
        InstallDialogs(dialogs);
    }

    Pattern* pattern = nullptr;
};

} // namespace

TEST_F(InternalShapeToolTest, ADraggedInternalRectangleIsOneInternalShapeThatOneUndoRemoves)
{
    const size_t steps = Steps();
    PressAndDrag(EditModeInternalRectangle, vec2(20, 20), vec2(60, 40));
    Ghost().SetPoints({vec2(20, 20), vec2(80, 20), vec2(80, 60), vec2(20, 60)});
    ASSERT_TRUE(view.CreateShapeByClick(EditModeInternalRectangle));

    ASSERT_EQ(pattern->listInnerShape.size(), 1u);
    Shape2D* shape = pattern->listInnerShape[0];
    EXPECT_EQ(shape->GetParent(), pattern);
    EXPECT_FALSE(shape->IsHole());
    shape->RefreshBounds(true, false);
    // The outline runs from x = 20 to x = 80, hence 60. The bounds are refreshed first so that the
    // width belongs to the new shape.
    EXPECT_NEAR(shape->GetBoundingRectangle().GetWidth(), 60.0f, 1e-3f);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Messages().Count(), 0);

    editor().Undo();
    EXPECT_TRUE(pattern->listInnerShape.empty());
}

TEST_F(InternalShapeToolTest, TypedShapesAddEveryCopyInOneStepAndADartIsAHole)
{
    AcceptDialogs({2, vec2(50.0f, 0.0f)});
    // An undone step gives way to the next one.
    const size_t steps = Steps();
    for (int mode : {EditModeInternalRectangle, EditModeInternalEllipse, EditModeDart}) {
        SCOPED_TRACE(mode);
        // The remainder of the mode by 3 puts the press at y = 40, 90 or 140, inside the pattern
        // in each case. The drag is zero, so the size comes from the dialog.
        PressAndDrag(mode, vec2(40, 40 + 50.0f * static_cast<float>(mode % 3)), vec2(0, 0));
        ASSERT_TRUE(view.CreateShapeByClick(mode));
        EXPECT_EQ(Messages().Count(), 0);
        EXPECT_EQ(Steps(), steps + 1);
        ASSERT_EQ(pattern->listInnerShape.size(), 2u);
        // A count of 2 includes the first shape, so index 1 is the second one, which must carry
        // the hole flag as well.
        EXPECT_EQ(pattern->listInnerShape[1]->IsHole(), mode == EditModeDart);
        editor().Undo();
        EXPECT_TRUE(pattern->listInnerShape.empty());
    }
}

TEST_F(InternalShapeToolTest, APressBesideEveryPatternDrawsNothingAndSaysSoOnce)
{
    const size_t steps = Steps();
    PressAndDrag(EditModeInternalRectangle, vec2(300, 300), vec2(30, 30));
    view.CreateShapeByClick(EditModeInternalRectangle);
    // Counted after both the press and the click, so the two together may report only once.
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Please click within a Pattern."));
    EXPECT_TRUE(pattern->listInnerShape.empty());
    EXPECT_EQ(Steps(), steps);
}

} // namespace QuilvanixTest

// Typed values in the 2D window: which clicks open the creation dialogs,
// what the dialogs start with, what an answer makes (copies in one step), the
// typed polygon segment and its cancel, and the graphic placement.

#include <cmath>
#include <vector>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "Dialog/DialogCreateCircle.h"
#include "Dialog/DialogCreateRectangle.h"
#include "KqWidget/KqMeasureBox.h"
#include "NumericEntryDialogs.h"
#include "QtView2D.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "support/ViewControlCodes.h"
#include "support/widgets/View2DOverGarment.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"
#include "ui_DialogCreateRectangle.h"

using namespace Quilvane;
using namespace Quilvane::NumericEntry;

namespace QuilvanixTest {
namespace {

const QString kNotAvailable = QStringLiteral("This command is not available in this version.");

// Most tests install Recording(), which answers from the fields below without opening a window.
// The others leave the default entries in place and fill in the real dialog from a timer.
class NumericEntryTest : public View2DOverGarment {
protected:
    void SetUp() override
    {
        View2DOverGarment::SetUp();
        // The message record outlives a test, so it is emptied for the counts to start at 0.
        Messages().Reset();
    }

    void TearDown() override
    {
        // The recording entries hold a pointer to this fixture, so they have to go before it is
        // destroyed.
        RestoreDefaultDialogs();
        // Keys and buttons are kept in the shared Library. DragBoxHandle leaves the left button
        // held, which the next test would otherwise inherit.
        Library::GetInstance()->SetHeldKeyBits(0);
        Library::GetInstance()->SetHeldMouseButtons(0);
        for (Shape2D* pattern : editor().GetPatterns())
            pattern->DetachFromParent();
        editor().ClearEditor();
        // The qualified name picks the ClothItems version of the call, whatever the editor's own
        // class declares.
        editor().ClothItems::ReleaseAll();
    }

    // Needs a current tool that is a pattern ghost, since the cast result is used unchecked. Tests
    // call SyncEditMode first to choose such a tool.
    PatternWindowGhostBase& Ghost() { return *dynamic_cast<PatternWindowGhostBase*>(view.GetCurrentTool()); }
    size_t Steps() const { return static_cast<size_t>(garment.editor.GetUndoRecordCount()); }
    size_t Patterns() { return editor().GetPatterns().size(); }

    // A press of the shape tool at the point, then the pointer moved by drag.
    void PressAndDrag(int mode, const vec2& press, const vec2& drag)
    {
        // The mode comes first because it selects the tool. The press then fixes the start point,
        // and the ghost's current point is set last so that the release is measured as exactly
        // drag.
        view.SyncEditMode(mode);
        int cursor = 0;
        editor().PressDrawShape(static_cast<int16_t>(mode), press, cursor);
        Ghost().SetCurrentPoint(press + drag);
    }

    Pattern* AddSquare(float x, float y, float side)
    {
        // The corners run from (x, y) along +x and then up, so point 2 is the one opposite the
        // start and the side at index 1 is the right one. Tests rely on these indices.
        auto* pattern = new Pattern(std::vector<vec2>{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
        editor().AddPattern(pattern, false, nullptr);
        return pattern;
    }

    // The selection box of a selected 100 mm square at the origin (pivot at
    // its centre) with the handle at from pressed in mode 21 and dragged to
    // to with the left button.
    Pattern* DragBoxHandle(const vec2& from, const vec2& to)
    {
        view.SyncEditMode(21);
        Pattern* square = AddSquare(0, 0, 100);
        // Adding a pattern may change the selection, so it is emptied and the new square alone is
        // selected; squares from an earlier call stay out of the drag.
        Library::GetInstance()->ClearSelection();
        square->Select();
        BoundingRectangle& box = editor().GetSelectionBox();
        // The box is set by hand to the square's corners, so that the handles lie at known places.
        box.SetCorners(vec2(0, 0), vec2(100, 100));
        box.SetPointA(vec2(50, 50));
        int cursor = -1;
        // The press comes before the button is marked as held and before the move, in the order a
        // real drag has. The press decides which handle, if any, is taken.
        editor().SelectAt(21, from, vec2(0, 0), nullptr, cursor, false, false);
        // Still held when the function returns, as the numeric dialogs are asked for in the middle
        // of a drag; TearDown lets it go.
        Library::GetInstance()->SetHeldMouseButtons(kLeft);
        vec2 scene = to;
        bool firstDrag = false;
        int dragPointMode = 0;
        vec2 ghostDelta(0, 0);
        editor().PreprocessMove(to, scene, vec2(0, 0), true, cursor, firstDrag, dragPointMode, ghostDelta);
        editor().DragEdit(21, to, cursor, 0, false, false, false, true);
        return square;
    }

    // A point's place after the shape's transform, so a test sees a move whether it went into the
    // points or the matrix. The matrix is stored by columns with the shift in m[6] and m[7]:
    // without a turn and with a shift of 6 and 8, the point (0, 0) gives (6, 8).
    static vec2 WorldPoint(const Shape2D& shape, size_t k)
    {
        const mat3 m = shape.GetWorldMatrix();
        const vec2 p = shape.GetPointList()[k]->GetPosition2D();
        return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
    }

    static BoundingRectangle Bounds(Shape2D* shape)
    {
        // Recomputed before it is read, so that the box belongs to the points as they are now.
        shape->RefreshBounds(true, false);
        return shape->GetBoundingRectangle();
    }

    // The dialog entries record what they were asked and the 3D timer's
    // pushed states while they ran.
    Dialogs Recording()
    {
        // The entries capture the fixture and read the answer fields when they are called. A test
        // may therefore change an answer after InstallDialogs and the next dialog gives the new
        // one.
        Dialogs dialogs;
        dialogs.createRectangle = [this](QWidget*, const RectangleRequest& request) {
            rectangleRequests.push_back(request);
            depthInDialog = garment.frame.GetTimerStateDepth();
            return rectangleAnswer;
        };
        dialogs.createCircle = [this](QWidget*, const CircleRequest& request) {
            circleRequests.push_back(request);
            depthInDialog = garment.frame.GetTimerStateDepth();
            return circleAnswer;
        };
        // The request itself is not kept, so a dart is checked by the count.
        dialogs.createDart = [this](QWidget*, const DartRequest&) {
            ++dartRequests;
            return dartAnswer;
        };
        dialogs.editRotation = [this](QWidget*, const RotationRequest& request) {
            rotationRequests.push_back(request);
            return rotationAnswer;
        };
        dialogs.setLineLength = [this](QWidget*, const SplitLineRequest& request) {
            splitRequests.push_back(request);
            return splitAnswer;
        };
        dialogs.translate = [this](QWidget*, const TranslateRequest& request) {
            translateRequests.push_back(request);
            return translateAnswer;
        };
        dialogs.editScale = [this](QWidget*, const ScaleRequest& request) {
            scaleRequests.push_back(request);
            return scaleAnswer;
        };
        dialogs.createPolygon = [this](QWidget*, const PolygonSegmentRequest& request) {
            polygonRequests.push_back(request);
            // Read while the dialog is running, because the label is switched off again by the
            // time the call returns.
            labelledInDialog = Ghost().IsShowSegmentLength();
            return polygonAnswer;
        };
        return dialogs;
    }

    std::vector<RectangleRequest> rectangleRequests;
    std::vector<CircleRequest> circleRequests;
    std::vector<PolygonSegmentRequest> polygonRequests;
    std::vector<RotationRequest> rotationRequests;
    std::vector<ScaleRequest> scaleRequests;
    RotationAnswer rotationAnswer;
    std::vector<SplitLineRequest> splitRequests;
    LengthAnswer splitAnswer;
    std::vector<TranslateRequest> translateRequests;
    TranslateAnswer translateAnswer;
    SizeAnswer scaleAnswer;
    int dartRequests = 0;
    // Written by the rectangle and circle entries, so it tells something only after one of those
    // was asked.
    size_t depthInDialog = 0;
    bool labelledInDialog = false;
    // Left as constructed, the creation answers stand for a cancelled dialog; the first test
    // relies on that.
    CreationAnswer rectangleAnswer;
    CreationAnswer circleAnswer;
    DartAnswer dartAnswer;
    LengthAnswer polygonAnswer;
};

TEST_F(NumericEntryTest, ARectangleOrDartReleaseWithinOneOnEitherAxisOpensItsDialog)
{
    InstallDialogs(Recording());
    // The internal shapes are drawn on a pattern.
    AddSquare(-1000, -1000, 2000);
    // Taken after the square is added, so that its own step is not counted.
    const size_t steps = Steps();
    struct Case {
        int mode;
        vec2 drag;
        bool opens;
        float size;
    };
    // One short axis is enough: a drag of (1, 50) opens the dialog and (1.5, 50) does not. The
    // limit includes 1 and ignores the sign. The plain rectangle starts at 500 and the internal
    // one at 100; the size is not looked at for darts.
    const Case cases[] = {
        {1, {1.0f, 50.0f}, true, 500.0f}, {1, {50.0f, -1.0f}, true, 500.0f}, {4, {0.0f, 0.0f}, true, 100.0f},
        {1, {1.5f, 50.0f}, false, 0.0f},  {2, {0.5f, 30.0f}, true, 0.0f},    {2, {30.0f, 30.0f}, false, 0.0f},
    };
    for (const Case& c : cases) {
        rectangleRequests.clear();
        dartRequests = 0;
        PressAndDrag(c.mode, vec2(10, 20), c.drag);
        // The result is true with and without a dialog: it says the release was handled, not that
        // something was made.
        EXPECT_TRUE(view.CreateShapeByClick(c.mode)) << c.mode << " " << c.drag.x;
        const size_t asked = c.mode == 2 ? static_cast<size_t>(dartRequests) : rectangleRequests.size();
        EXPECT_EQ(asked, c.opens ? 1u : 0u) << c.mode << " " << c.drag.x;
        if (c.opens && c.mode != 2) {
            ASSERT_EQ(rectangleRequests.size(), 1u);
            EXPECT_FLOAT_EQ(rectangleRequests[0].width, c.size);
            EXPECT_FLOAT_EQ(rectangleRequests[0].height, c.size);
            // The position is the press point (10, 20), not the release, which in the first case
            // lies at (11, 70).
            EXPECT_FLOAT_EQ(rectangleRequests[0].position.x, 10.0f);
            EXPECT_FLOAT_EQ(rectangleRequests[0].position.y, 20.0f);
            // The 3D timer stops for the dialog and takes its state back.
            EXPECT_EQ(depthInDialog, 1u);
            EXPECT_EQ(garment.frame.GetTimerStateDepth(), 0u);
        }
        // A cancelled dialog leaves the document as it was.
        if (c.opens)
            EXPECT_EQ(Steps(), steps);
    }
}

TEST_F(NumericEntryTest, ThreeCopiesOfATypedRectangleAreTenMillimetresApartInOneStep)
{
    rectangleAnswer.accepted = true;
    rectangleAnswer.width = 40.0f;
    rectangleAnswer.height = 20.0f;
    // The count includes the first shape, so 3 means the rectangle and two more, each shifted 10
    // from the one before.
    rectangleAnswer.copies = {3, vec2(10.0f, 0.0f)};
    InstallDialogs(Recording());
    PressAndDrag(1, vec2(100, 50), vec2(0, 0));
    ASSERT_TRUE(view.CreateShapeByClick(1));

    ASSERT_EQ(Patterns(), 3u);
    ASSERT_EQ(Steps(), 1u);
    for (size_t i = 0; i < 3; ++i) {
        const BoundingRectangle box = Bounds(editor().GetPatterns()[i]);
        // The typed size lies centred on the press: 40 wide about x = 100 gives 80 to 120, and 20
        // high about y = 50 gives 40 to 60. The third copy reaches from 100 to 140.
        EXPECT_NEAR(box.GetMin().x, 80.0f + 10.0f * static_cast<float>(i), 1e-3f) << i;
        EXPECT_NEAR(box.GetMax().x, 120.0f + 10.0f * static_cast<float>(i), 1e-3f) << i;
        EXPECT_NEAR(box.GetMin().y, 40.0f, 1e-3f) << i;
        EXPECT_NEAR(box.GetMax().y, 60.0f, 1e-3f) << i;
    }
    // One undo takes all three away.
    editor().Undo();
    EXPECT_EQ(Patterns(), 0u);
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(NumericEntryTest, ADraggedRectangleTakesTheGhostCorners)
{
    InstallDialogs(Recording());
    PressAndDrag(1, vec2(0, 0), vec2(60, 30));
    // PressAndDrag moves only the current point, so the four corners that the release turns into a
    // pattern are set here by hand.
    Ghost().SetPoints({vec2(0, 0), vec2(60, 0), vec2(60, 30), vec2(0, 30)});
    ASSERT_TRUE(view.CreateShapeByClick(1));
    // At 60 by 30 both axes are beyond the click limit, so no size is asked for.
    EXPECT_TRUE(rectangleRequests.empty());
    ASSERT_EQ(Patterns(), 1u);
    EXPECT_EQ(Steps(), 1u);
    const BoundingRectangle box = Bounds(editor().GetPatterns()[0]);
    EXPECT_NEAR(box.GetWidth(), 60.0f, 1e-3f);
    EXPECT_NEAR(box.GetHeight(), 30.0f, 1e-3f);
}

TEST_F(NumericEntryTest, ACircleDragOfTwoIsAClickAndOfMoreACircle)
{
    InstallDialogs(Recording());
    // The internal circle is drawn on a pattern.
    AddSquare(-1000, -1000, 2000);
    struct Case {
        int mode;
        vec2 drag;
        bool opens;
        float size;
    };
    // The limit for circles is wider than for rectangles and includes 2: a drag of 2.0 opens the
    // dialog, one of 2.1 draws. The plain circle starts at 20 and the internal one at 5.
    const Case cases[] = {
        {17, {2.0f, 0.0f}, true, 20.0f},
        {18, {0.0f, 1.0f}, true, 5.0f},
        {17, {2.1f, 0.0f}, false, 0.0f},
    };
    for (const Case& c : cases) {
        circleRequests.clear();
        PressAndDrag(c.mode, vec2(5, 5), c.drag);
        EXPECT_TRUE(view.CreateShapeByClick(c.mode));
        ASSERT_EQ(circleRequests.size(), c.opens ? 1u : 0u) << c.drag.x;
        if (c.opens) {
            EXPECT_FLOAT_EQ(circleRequests[0].size, c.size);
            EXPECT_FLOAT_EQ(circleRequests[0].pressPoint.x, 5.0f);
            EXPECT_EQ(depthInDialog, 1u);
        }
    }
    // The 2.1 drag made a circle of that radius around the press.
    ASSERT_EQ(Patterns(), 2u);
    // Index 0 is the large square added at the start, so the circle comes second.
    Shape2D* circle = editor().GetPatterns()[1];
    EXPECT_EQ(circle->GetPointList().size(), 4u);
    EXPECT_EQ(circle->GetLineList().size(), 4u);
    const BoundingRectangle box = Bounds(circle);
    // The drag is the radius, so the width is 2 * 2.1 = 4.2.
    EXPECT_NEAR(box.GetWidth(), 4.2f, 0.05f);
    EXPECT_NEAR(box.GetCenter().x, 5.0f, 1e-3f);
    EXPECT_NEAR(box.GetCenter().y, 5.0f, 1e-3f);
}

TEST_F(NumericEntryTest, ATypedCircleSpansTheTypedSize)
{
    circleAnswer.accepted = true;
    circleAnswer.width = 30.0f;
    circleAnswer.height = 30.0f;
    // Two circles, the second 45 away. CopyOffset's 90 degrees points along +y, so its centre is
    // (0, 45). The angle of 90 in the rectangle dialog further down lays its row along +x instead.
    circleAnswer.copies = {2, CopyOffset(45.0f, 90.0f)};
    InstallDialogs(Recording());
    PressAndDrag(17, vec2(0, 0), vec2(0, 0));
    ASSERT_TRUE(view.CreateShapeByClick(17));
    ASSERT_EQ(Patterns(), 2u);
    EXPECT_EQ(Steps(), 1u);
    const BoundingRectangle first = Bounds(editor().GetPatterns()[0]);
    const BoundingRectangle second = Bounds(editor().GetPatterns()[1]);
    EXPECT_NEAR(first.GetWidth(), 30.0f, 0.1f);
    EXPECT_NEAR(first.GetHeight(), 30.0f, 0.1f);
    EXPECT_NEAR(second.GetCenter().x, 0.0f, 1e-3f);
    EXPECT_NEAR(second.GetCenter().y, 45.0f, 1e-3f);
}

// The program's own ellipse dialog, filled in and closed as soon as it runs:
// the diameter width, the number of shapes, then OK or Cancel.
void AnswerEllipseDialog(double width, int count, bool accept)
{
    // The timer fires once an event loop runs, which is the dialog's own. So this must be called
    // before the click, as the click does not return until the dialog is closed. The values are
    // captured by copy because this function has returned by then.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<DialogCreateCircle*>(QApplication::activeModalWidget());
        // If another dialog is up, all open ones are rejected so that the waiting call returns and
        // the test fails instead of hanging.
        if (dialog == nullptr) {
            ADD_FAILURE() << "the ellipse dialog is not the modal window";
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* open = qobject_cast<QDialog*>(widget))
                    open->reject();
            return;
        }
        dialog->Form().lineEdit_DiameterWidth->setValue(width);
        dialog->Form().customSpinbox_Circle_NumberOfShapes->setValue(count);
        (accept ? dialog->Form().okButton : dialog->Form().cancelButton)->click();
    });
}

TEST_F(NumericEntryTest, TheEllipseDialogsRowOfThreeIsOneUndoStepAndItsCancelMakesNothing)
{
    PressAndDrag(17, vec2(0, 0), vec2(0, 0));
    AnswerEllipseDialog(30.0, 3, true);
    ASSERT_TRUE(view.CreateShapeByClick(17));
    ASSERT_EQ(Patterns(), 3u);
    EXPECT_EQ(Steps(), 1u);
    EXPECT_EQ(Messages().Count(), 0);
    // The interval followed the width: 1.5 times 30 along +x.
    for (size_t i = 0; i < 3; ++i) {
        const BoundingRectangle box = Bounds(editor().GetPatterns()[i]);
        EXPECT_NEAR(box.GetWidth(), 30.0f, 0.1f) << i;
        // The height was not typed and keeps the starting 20, which shows that width and height
        // are separate here.
        EXPECT_NEAR(box.GetHeight(), 20.0f, 0.1f) << i;
        // The centres are 0, 45 and 90, the first one on the press point.
        EXPECT_NEAR(box.GetCenter().x, 45.0f * static_cast<float>(i), 1e-3f) << i;
        EXPECT_NEAR(box.GetCenter().y, 0.0f, 1e-3f) << i;
    }
    editor().Undo();
    EXPECT_EQ(Patterns(), 0u);

    // Read afresh, so the cancel is compared with the count as the undo left it.
    const size_t steps = Steps();
    // A drag of (1, 1) still counts as a click, so the dialog opens again.
    PressAndDrag(17, vec2(0, 0), vec2(1, 1));
    AnswerEllipseDialog(30.0, 3, false);
    ASSERT_TRUE(view.CreateShapeByClick(17));
    EXPECT_EQ(Patterns(), 0u);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(NumericEntryTest, TheProgramsRectangleDialogSizesTheClickedRectangleAndItsCopies)
{
    // The default entry runs the real dialog: typed sizes and two copies on
    // OK, nothing on Cancel.
    struct Case {
        bool ok;
        size_t patterns;
    };
    // The cancel goes first, on an empty editor. The single step counted after the loop then
    // belongs to the OK round alone.
    for (const Case& c : {Case{false, 0u}, Case{true, 2u}}) {
        PressAndDrag(1, vec2(10, 20), vec2(0.5f, 0));
        // Capturing by reference is fine here, as the dialog runs and closes inside the
        // CreateShapeByClick of the same round.
        QTimer::singleShot(0, [&c] {
            auto* dialog = qobject_cast<DialogCreateRectangle*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            Ui_CreateRect* form = dialog->GetForm();
            // The rectangle tool starts at 500 mm with copies 750 mm apart.
            EXPECT_DOUBLE_EQ(form->RectWidth->value(), 500.0);
            EXPECT_DOUBLE_EQ(form->doubleSpinbox_Interval->value(), 750.0);
            form->RectWidth->setValue(120.0);
            form->RectHeight->setValue(80.0);
            // Set after the sizes, so that an interval that follows the width cannot replace the
            // typed 200.
            form->doubleSpinbox_Interval->setValue(200.0);
            form->customSpinbox_NumberOfShapes->setValue(2);
            (c.ok ? form->okButton : form->cancelButton)->click();
        });
        ASSERT_TRUE(view.CreateShapeByClick(1));
        EXPECT_EQ(Messages().Count(), 0);
        ASSERT_EQ(Patterns(), c.patterns) << c.ok;
    }
    EXPECT_EQ(Steps(), 1u);
    const BoundingRectangle first = Bounds(editor().GetPatterns()[0]);
    const BoundingRectangle second = Bounds(editor().GetPatterns()[1]);
    EXPECT_NEAR(first.GetWidth(), 120.0f, 0.01f);
    EXPECT_NEAR(first.GetHeight(), 80.0f, 0.01f);
    EXPECT_NEAR(first.GetCenter().x, 10.0f, 1e-3f);
    EXPECT_NEAR(first.GetCenter().y, 20.0f, 1e-3f);
    // Angle 90 lays the row along +x.
    EXPECT_NEAR(second.GetCenter().x, 210.0f, 1e-3f);
    EXPECT_NEAR(second.GetCenter().y, 20.0f, 1e-3f);
}

TEST_F(NumericEntryTest, WithItsSwitchTheInnerRectangleDialogShowsTheDistancesToThePattern)
{
    AddSquare(-500, -500, 1000);
    Library* library = Library::GetInstance();
    // The switch is in the shared Library, so its state is remembered here and put back as soon as
    // the dialog is closed, before the checks.
    const bool was = library->IsPlugInEnabled(82);
    library->SetPlugInEnabled(82, true);
    // The test program may start without a switch list; all off is the same.
    if (!library->IsPlugInEnabled(82)) {
        library->InitPlugIns(0);
        library->SetPlugInEnabled(82, true);
    }
    ASSERT_TRUE(library->IsPlugInEnabled(82));
    // Filled in while the dialog is open and checked afterwards, when its widgets can no longer be
    // asked.
    bool shown = false;
    double left = 0.0;
    PressAndDrag(4, vec2(0, 0), vec2(0, 0));
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<DialogCreateRectangle*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // isVisibleTo asks whether the frame would show along with the dialog, so the answer does
        // not depend on the dialog being on screen yet.
        shown = dialog->GetForm()->frame_Measure->isVisibleTo(dialog);
        left = dialog->GetForm()->frame_Measure->findChild<QDoubleSpinBox*>(QStringLiteral("Left_Length"))->value();
        dialog->GetForm()->cancelButton->click();
    });
    view.CreateShapeByClick(4);
    library->SetPlugInEnabled(82, was);
    EXPECT_TRUE(shown);
    // The 100 mm preview's left side lies 450 mm from the pattern's.
    EXPECT_NEAR(left, 450.0, 1e-3);
}

TEST_F(NumericEntryTest, ATypedPolygonSegmentGoesAlongThePointerAndACancelPutsTheGhostBack)
{
    InstallDialogs(Recording());
    view.SyncEditMode(0);
    Ghost().SetPoints({vec2(0, 0), vec2(100, 0)});
    // One type for each point, so the two lists are set together with equal lengths.
    Ghost().SetPointTypes({0, 0});

    polygonAnswer = {true, 80.0f};
    ASSERT_TRUE(view.EnterPolygonSegmentLength(vec2(100, 50)));
    ASSERT_EQ(polygonRequests.size(), 1u);
    // From the last point (100, 0) to the pointer is 50 straight up. The typed 80 keeps that
    // direction and replaces the length, which puts the new point at (100, 80).
    EXPECT_FLOAT_EQ(polygonRequests[0].length, 50.0f);
    EXPECT_FLOAT_EQ(polygonRequests[0].direction.x, 0.0f);
    EXPECT_FLOAT_EQ(polygonRequests[0].direction.y, 1.0f);
    EXPECT_TRUE(labelledInDialog);
    EXPECT_FALSE(Ghost().IsShowSegmentLength());
    ASSERT_EQ(Ghost().GetPoints().size(), 3u);
    EXPECT_FLOAT_EQ(Ghost().GetPoints()[2].x, 100.0f);
    EXPECT_FLOAT_EQ(Ghost().GetPoints()[2].y, 80.0f);

    // After a curve handle the segment starts at the point before it, and
    // the curve gets its closing handle on the new point.
    Ghost().SetPoints({vec2(0, 0), vec2(50, 50)});
    Ghost().SetPointTypes({0, 3});
    polygonAnswer = {true, 100.0f};
    ASSERT_TRUE(view.EnterPolygonSegmentLength(vec2(30, 40)));
    // Measured from (0, 0), as (50, 50) is the handle: (30, 40) is 50 away in direction (0.6,
    // 0.8). The typed 100 gives (60, 80), where both the closing handle and the new point lie.
    EXPECT_FLOAT_EQ(polygonRequests.back().length, 50.0f);
    const std::vector<int32_t> curveTypes{0, 3, 3, 0};
    EXPECT_EQ(Ghost().GetPointTypes(), curveTypes);
    ASSERT_EQ(Ghost().GetPoints().size(), 4u);
    for (size_t i : {2u, 3u}) {
        EXPECT_NEAR(Ghost().GetPoints()[i].x, 60.0f, 1e-4f);
        EXPECT_NEAR(Ghost().GetPoints()[i].y, 80.0f, 1e-4f);
    }

    // Cancelled: the ghost as it was.
    Ghost().SetPoints({vec2(0, 0), vec2(100, 0)});
    Ghost().SetPointTypes({0, 0});
    polygonAnswer = {false, 0.0f};
    ASSERT_TRUE(view.EnterPolygonSegmentLength(vec2(0, 30)));
    EXPECT_EQ(Ghost().GetPoints().size(), 2u);
    EXPECT_EQ(Ghost().GetPointTypes().size(), 2u);

    // Nothing to type: on the last point, or an empty ghost outside the
    // internal polygon.
    const size_t asked = polygonRequests.size();
    // With the pointer on the last point the segment has no length and so no direction to type
    // along. False tells the caller that no dialog was shown.
    EXPECT_FALSE(view.EnterPolygonSegmentLength(vec2(100, 0)));
    Ghost().ClearPoints();
    EXPECT_FALSE(view.EnterPolygonSegmentLength(vec2(10, 10)));
    EXPECT_EQ(polygonRequests.size(), asked);
}

TEST_F(NumericEntryTest, AGhostSegmentMovesOnlyTheCurrentPoint)
{
    InstallDialogs(Recording());
    view.SyncEditMode(0);
    Ghost().SetPoints({vec2(0, 0)});
    Ghost().SetPointTypes({0});
    // A value that neither answer can produce, so the check below shows that the point was really
    // moved.
    Ghost().SetCurrentPoint(vec2(7, 7));
    polygonAnswer = {true, 25.0f};
    ASSERT_TRUE(view.EnterGhostSegmentLength(vec2(-10, 0)));
    EXPECT_EQ(Ghost().GetPoints().size(), 1u);
    // The pointer lies along -x from the ghost's point (0, 0), so the typed 25 ends at (-25, 0).
    // No point is added, unlike with the polygon segment.
    EXPECT_FLOAT_EQ(Ghost().GetCurrentPoint().x, -25.0f);
    EXPECT_FLOAT_EQ(Ghost().GetCurrentPoint().y, 0.0f);

    polygonAnswer = {false, 0.0f};
    ASSERT_TRUE(view.EnterGhostSegmentLength(vec2(0, 40)));
    // A cancel leaves the current point from the first answer and does not take the pointer's (0,
    // 40).
    EXPECT_FLOAT_EQ(Ghost().GetCurrentPoint().x, -25.0f);
    EXPECT_EQ(Ghost().GetPoints().size(), 1u);
}

TEST_F(NumericEntryTest, AGraphicNeedsAPatternAndVectorFilesSkipTheSizeDialog)
{
    InstallDialogs(Recording());
    view.SyncEditMode(15);
    // Beside every pattern: the message, and the mode stays.
    view.SetGraphicToInsert(QStringLiteral("/nowhere/logo.png"));
    // True although nothing is placed: the click was used up by the message. The pattern is looked
    // for before the file matters, as this file does not exist.
    ASSERT_TRUE(view.InsertGraphicAt(vec2(0, 0)));
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Please click within a Pattern."));
    EXPECT_EQ(editor().GetEditMode(), 15);

    // Covers (0, 0), so the same click now falls within a pattern.
    AddSquare(-100, -100, 200);
    // The capital letters of the first name show that the ending is compared without regard to
    // case.
    for (const char* name : {"/nowhere/logo.AI", "/nowhere/logo.pdf"}) {
        // Placing a graphic leaves mode 40, so mode 15 is set again before each further one.
        view.SyncEditMode(15);
        Messages().Reset();
        view.SetGraphicToInsert(QString::fromLatin1(name));
        ASSERT_TRUE(view.InsertGraphicAt(vec2(0, 0)));
        EXPECT_TRUE(rectangleRequests.empty()) << name;
        EXPECT_EQ(Messages().Count(), 0) << name;
        EXPECT_EQ(editor().GetEditMode(), 40) << name;
    }

    // An image opens "Add Graphic" with its size in millimetres.
    QTemporaryDir folder;
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // 3937 dots per metre is about 100 per inch, so 100 by 50 pixels come to 25.4 by 12.7 mm.
    picture.setDotsPerMeterX(3937);
    picture.setDotsPerMeterY(3937);
    const QString path = folder.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(picture.save(path));
    view.SyncEditMode(15);
    view.SetGraphicToInsert(path);
    ASSERT_TRUE(view.InsertGraphicAt(vec2(0, 0)));
    ASSERT_EQ(rectangleRequests.size(), 1u);
    EXPECT_EQ(rectangleRequests[0].title, QStringLiteral("Add Graphic"));
    EXPECT_NE(rectangleRequests[0].shape, nullptr);
    EXPECT_NEAR(rectangleRequests[0].width, 25.4f, 0.05f);
    EXPECT_NEAR(rectangleRequests[0].height, 12.7f, 0.05f);
    EXPECT_EQ(editor().GetEditMode(), 40);
}

TEST_F(NumericEntryTest, ATypedTurnReplacesTheDragOfTheRotationHandle)
{
    InstallDialogs(Recording());
    // The rotation handle above the box, dragged to 133 degrees about the
    // centre; typed: the handle at 180 degrees, a quarter turn from where
    // the drag began.
    rotationAnswer = {true, 180.0f};
    // The handle starts straight above the centre, at 90 degrees, and the end point keeps its
    // distance of 100 from the centre.
    Pattern* square = DragBoxHandle(vec2(50, 150), vec2(50 - 68.2f, 50 + 73.14f));
    // The dialog depends on the kind of handle taken, so a missed handle stops the test here.
    ASSERT_EQ(editor().GetHandleTransformKind(), 1);
    // Read after the drag, so that the one new step is the typed turn.
    const size_t steps = Steps();
    ASSERT_TRUE(view.ShowNumericTransformDialog());
    ASSERT_EQ(rotationRequests.size(), 1u);
    // The dialog starts from 135, not from the 133 of the pointer.
    EXPECT_NEAR(rotationRequests[0].angleDegrees, 135.0f, 1e-3f);
    EXPECT_NEAR(rotationRequests[0].centre.x, 50.0f, 1e-3f);
    EXPECT_NEAR(rotationRequests[0].centre.y, 50.0f, 1e-3f);
    EXPECT_EQ(Steps(), steps + 1);
    const vec2 turned = WorldPoint(*square, 1);
    // Corner 1 starts at (100, 0), which is (50, -50) from the centre. A quarter turn makes that
    // (50, 50), so it lands on (100, 100). Adding the typed angle to the drag would miss this.
    EXPECT_NEAR(turned.x, 100.0f, 1e-2f);
    EXPECT_NEAR(turned.y, 100.0f, 1e-2f);
    // The one step takes the turn back (the button is still down here, so
    // straight from the stack).
    editor().UndoCurrent();
    EXPECT_NEAR(WorldPoint(*square, 1).x, 100.0f, 1e-2f);
    EXPECT_NEAR(WorldPoint(*square, 1).y, 0.0f, 1e-2f);
}

TEST_F(NumericEntryTest, ATypedSizeReplacesTheDragOfAScaleHandleAndACancelDropsIt)
{
    InstallDialogs(Recording());
    // The top-right handle dragged wider; typed: 200 x 50 about the
    // opposite corner.
    scaleAnswer = {true, 200.0f, 50.0f};
    // The handle is taken at (120, 120), 20 outside the box's corner on each axis.
    Pattern* square = DragBoxHandle(vec2(120, 120), vec2(240, 120));
    ASSERT_EQ(editor().GetHandleTransformKind(), 5);
    ASSERT_TRUE(view.ShowNumericTransformDialog());
    ASSERT_EQ(scaleRequests.size(), 1u);
    // The dialog starts from the size before the drag, 100 by 100, and not from the widened one.
    EXPECT_NEAR(scaleRequests[0].width, 100.0f, 1e-3f);
    EXPECT_NEAR(scaleRequests[0].height, 100.0f, 1e-3f);
    const vec2 corner = WorldPoint(*square, 2);
    // With (0, 0) held in place the opposite corner lies at the typed size itself, (200, 50).
    EXPECT_NEAR(corner.x, 200.0f, 1e-2f);
    EXPECT_NEAR(corner.y, 50.0f, 1e-2f);
    Library::GetInstance()->ClearSelection();

    // Cancelled: the second square as it was.
    scaleAnswer = {false, 0.0f, 0.0f};
    Pattern* second = DragBoxHandle(vec2(120, 120), vec2(240, 120));
    const size_t before = Steps();
    ASSERT_TRUE(view.ShowNumericTransformDialog());
    EXPECT_EQ(Steps(), before);
    // Back at 100, so neither the dragged width nor the empty answer was applied.
    EXPECT_NEAR(WorldPoint(*second, 2).x, 100.0f, 1e-2f);
}

TEST_F(NumericEntryTest, ATypedDistanceMovesTheDraggedSelectionAlongTheDragInOneStep)
{
    InstallDialogs(Recording());
    // The square's inside dragged 30 right and 40 up; typed: 10 mm.
    translateAnswer = {true, 10.0f, false};
    // (30, 30) is inside the square and away from the handles, so the drag moves the selection
    // instead of reshaping it.
    Pattern* square = DragBoxHandle(vec2(30, 30), vec2(60, 70));
    const size_t steps = Steps();
    ASSERT_TRUE(view.ShowMoveDistanceDialog());
    ASSERT_EQ(translateRequests.size(), 1u);
    // The drag vector is (30, 40), so the length shown is 50.
    EXPECT_NEAR(translateRequests[0].firstLength, 50.0f, 1e-3f);
    EXPECT_NEAR(translateRequests[0].vector.x, 30.0f, 1e-3f);
    EXPECT_EQ(translateRequests[0].editMode, 21);
    EXPECT_EQ(Steps(), steps + 1);
    const vec2 corner = WorldPoint(*square, 0);
    // Ten along (0.6, 0.8) is (6, 8), and corner 0 started at (0, 0). The typed distance counts
    // from where the drag began, not from where the pointer is.
    EXPECT_NEAR(corner.x, 6.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 8.0f, 1e-3f);
}

TEST_F(NumericEntryTest, TheSplitDialogOpensOnARightPressOnThePickedLine)
{
    InstallDialogs(Recording());
    view.SyncEditMode(10);
    Pattern* square = AddSquare(0, 0, 100);
    // No current shape, or a left press: the editor's own press.
    EXPECT_FALSE(view.ShowSplitLineDialog(true));
    editor().SetCurrentShape(square);
    // The right side, from (100, 0) to (100, 100); its index and its length of 100 are what the
    // request has to carry.
    square->SetPickedLine(square->GetLineList()[1]);
    // False hands the press back to the editor, and no request may have been recorded by then.
    EXPECT_FALSE(view.ShowSplitLineDialog(false));
    EXPECT_TRUE(splitRequests.empty());

    splitAnswer = {true, 40.0f};
    ASSERT_TRUE(view.ShowSplitLineDialog(true));
    ASSERT_EQ(splitRequests.size(), 1u);
    EXPECT_EQ(splitRequests[0].editor, &editor());
    EXPECT_NEAR(splitRequests[0].lineLength, 100.0f, 1e-3f);
    EXPECT_EQ(splitRequests[0].lineIndex, 1);
    // The split itself is missing: said so, nothing changed.
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, kNotAvailable);
    EXPECT_EQ(square->GetPointList().size(), 4u);
}

} // namespace
} // namespace QuilvanixTest

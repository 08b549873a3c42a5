// The 2D window's point and length commands: points where selected lines
// cross, a picked corner turned into a segment point, and a segment given a
// typed length through the change-length dialog with its preview.
#include <vector>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "Dialog/DialogChangeLength.h"
#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "support/View2DCommandTest.h"
#include "support/widgets/ModalAnswer.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

const std::vector<vec2> kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

// A pattern that answers as the strip of a piping.
class PipingStrip : public Pattern {
public:
    using Pattern::Pattern;
    // This answer is the only difference from a plain Pattern, so a refusal to take points can be
    // put down to it.
    bool IsPipingPattern() const override { return true; }
};

class QtView2DLineLengthCommandsTest : public View2DCommandTest {
protected:
    void TearDown() override
    {
        // The dialog tests make a pattern the current shape; it is let go before the base class
        // tears down.
        editor().SetCurrentShape(nullptr);
        View2DCommandTest::TearDown();
    }

    Pattern* AddSquare()
    {
        auto* pattern = new Pattern(kSquare);
        editor().AddPattern(pattern, false, nullptr);
        return pattern;
    }

    // Enters the line in the pattern's inner shape list, in its owned list and among its children,
    // as an internal shape has to be found by each of these routes. The owned list is set to own
    // its items, so callers use the returned pointer without deleting it.
    static Shape2D* AddInternalLine(Pattern* pattern, const vec2& a, const vec2& b)
    {
        auto* line = new Shape2D(std::vector<vec2>{a, b}, pattern, false, false, false);
        pattern->listInnerShape.push_back(line);
        pattern->listInnerShapeOwned.push_back(line);
        pattern->listInnerShapeOwned.SetOwnsItems(true);
        pattern->AddChild(line);
        return line;
    }

    // Copies the positions out, so a result taken while a dialog is open keeps its values when the
    // pattern changes later. The positions are the points' own, with no world matrix applied.
    static std::vector<vec2> Points(const Shape2D* shape)
    {
        std::vector<vec2> out;
        for (const Point* point : shape->GetPointList())
            out.push_back(point->GetPosition2D());
        return out;
    }

    int Steps() { return editor().GetCurrentStackPosition(); }
};

// Compares index by index, so the order of the points and the starting corner count too. The size
// check ends this helper early and keeps the loop from reading past the shorter list, but the
// calling test goes on.
void ExpectPoints(const std::vector<vec2>& got, const std::vector<vec2>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x, want[i].x, 1e-2f);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-2f);
    }
}

TEST_F(QtView2DLineLengthCommandsTest, NoPatternEditorMakesEveryCommandDoNothing)
{
    view->SetPatternEditor(nullptr);
    view->OnAddPointAtIntersection();
    view->OnConvertToSegmentPoint();
    view->OnChangeLength();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The view gets its editor back before TearDown runs.
    view->SetPatternEditor(&editor());
}

TEST_F(QtView2DLineLengthCommandsTest, SelectedInternalLineTakesPointsAtItsCrossingsAsOneStep)
{
    Pattern* pattern = AddSquare();
    // The horizontal line runs out over the right edge; the two vertical
    // lines cross it 0.4 mm apart, which gives one point.
    Shape2D* across = AddInternalLine(pattern, vec2(10, 50), vec2(120, 50));
    AddInternalLine(pattern, vec2(30, 10), vec2(30, 90));
    AddInternalLine(pattern, vec2(30.4f, 10), vec2(30.4f, 90));
    across->GetLineList()[0]->Select();
    const int steps = Steps();

    view->OnAddPointAtIntersection();
    // Crossings at x = 30 and x = 30.4 give the single point at 30, and the right edge adds one at
    // x = 100. Points are expected in their order along the line, not in the order of the lines
    // crossed.
    ExpectPoints(Points(across), {{10, 50}, {30, 50}, {100, 50}, {120, 50}});
    // Two new points cut the one line into three.
    EXPECT_EQ(across->GetLineList().size(), 3u);
    // The outline line was not selected: it keeps its corners.
    EXPECT_EQ(pattern->GetPointList().size(), 4u);
    EXPECT_EQ(Steps(), steps + 1);

    editor().Undo();
    ExpectPoints(Points(across), {{10, 50}, {120, 50}});
    EXPECT_EQ(across->GetLineList().size(), 1u);
    editor().Redo();
    ExpectPoints(Points(across), {{10, 50}, {30, 50}, {100, 50}, {120, 50}});
}

TEST_F(QtView2DLineLengthCommandsTest, SelectedOutlineLineTakesThePointsOfTheInternalLinesCrossingIt)
{
    Pattern* pattern = AddSquare();
    AddInternalLine(pattern, vec2(50, 50), vec2(120, 50));
    pattern->GetLineList()[1]->Select();
    view->OnAddPointAtIntersection();
    // The new point goes between corners 1 and 2, the ends of the selected right edge. The
    // internal line runs from x = 50 to x = 120 at y = 50 and so meets that edge at (100, 50).
    ExpectPoints(Points(pattern), {{0, 0}, {100, 0}, {100, 50}, {100, 100}, {0, 100}});
    EXPECT_TRUE(pattern->IsOutlineValid(false, true));

    // A piping's outline never takes points.
    auto* strip = new PipingStrip(std::vector<vec2>{{200, 0}, {300, 0}, {300, 100}, {200, 100}});
    editor().AddPattern(strip, false, nullptr);
    // This line does cross the strip's right edge, at (300, 50), so the unchanged point count is
    // not due to a missing crossing.
    AddInternalLine(strip, vec2(250, 50), vec2(320, 50));
    strip->GetLineList()[1]->Select();
    const int steps = Steps();
    view->OnAddPointAtIntersection();
    EXPECT_EQ(strip->GetPointList().size(), 4u);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(QtView2DLineLengthCommandsTest, CrossingsAtLineEndsOrWithNothingSelectedLeaveNoStep)
{
    Pattern* pattern = AddSquare();
    // The crossing lies 0.3 mm from the selected line's start.
    Shape2D* shortLine = AddInternalLine(pattern, vec2(30.3f, 50), vec2(90, 50));
    AddInternalLine(pattern, vec2(30, 10), vec2(30, 90));
    const int steps = Steps();
    // First run with nothing selected, then again with the line selected, so the second refusal
    // can only come from where the crossing lies.
    view->OnAddPointAtIntersection();
    EXPECT_EQ(Steps(), steps);
    shortLine->GetLineList()[0]->Select();
    view->OnAddPointAtIntersection();
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(shortLine->GetPointList().size(), 2u);
}

TEST_F(QtView2DLineLengthCommandsTest, ChangeLengthMovesTheChosenEndsAsOneUndoStep)
{
    struct Row {
        int location;
        vec2 start;
        vec2 end;
    };
    // Location says which end gives way when 100 grows to 120: 0 moves the start by 20, 1 moves
    // both ends by 10 each, and 2 moves the end by 20.
    const Row rows[] = {{0, {-20, 0}, {100, 0}}, {1, {-10, 0}, {110, 0}}, {2, {0, 0}, {120, 0}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.location);
        // Each row needs a new square, because the redo at its end leaves the pattern changed.
        Pattern* pattern = AddSquare();
        Line* line = pattern->GetLineList()[0];
        const int steps = Steps();
        editor().ChangeLength(pattern, line, 120.0f, row.location, true);
        ExpectPoints({line->GetStartPoint()->GetPosition2D(), line->GetEndPoint()->GetPosition2D()},
                     {row.start, row.end});
        EXPECT_NEAR(line->GetLength(pattern->GetWorldMatrix()), 120.0f, 1e-2f);
        ASSERT_EQ(Steps(), steps + 1);
        EXPECT_EQ(editor().GetUndoStack().back()->GetText(), QStringLiteral("Change Length"));
        editor().Undo();
        ExpectPoints(Points(pattern), kSquare);
        editor().Redo();
        // The Line pointer taken before the change is read again here, so undo and redo have to
        // keep that same object in the pattern.
        ExpectPoints({line->GetStartPoint()->GetPosition2D(), line->GetEndPoint()->GetPosition2D()},
                     {row.start, row.end});
    }
    // A curve through a shaping point reaches the length by its ends.
    {
        Pattern* pattern = AddSquare();
        Line* line = pattern->GetLineList()[0];
        line->BuildFromPositions(line->GetStartPoint(), line->GetEndPoint(), {vec2(50, -20)}, 2, false, ElementOrigin(),
                                 ElementOrigin(), {});
        pattern->RebuildGeometryWithTwins(true, true);
        const float before = line->GetLength(pattern->GetWorldMatrix());
        // Confirms that the line is really bent before its length is changed. Two straight pieces
        // by way of (50, -20) would measure about 107.7, against 100 for the straight edge.
        ASSERT_GT(before, 100.5f);
        const int steps = Steps();
        editor().ChangeLength(pattern, line, before + 30.0f, 1, true);
        EXPECT_NEAR(line->GetLength(pattern->GetWorldMatrix()), before + 30.0f, 0.05f);
        EXPECT_EQ(Steps(), steps + 1);
        editor().Undo();
        ExpectPoints(Points(pattern), kSquare);
        EXPECT_NEAR(line->GetLength(pattern->GetWorldMatrix()), before, 0.05f);
    }
    // Nothing to change, and no length: nothing happens.
    const int steps = Steps();
    editor().ChangeLength(nullptr, nullptr, 50.0f, 0, true);
    editor().ChangeLength(editor().GetPatterns()[0], editor().GetPatterns()[0]->GetLineList()[0], 0.0f, 0, true);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(QtView2DLineLengthCommandsTest, DialogPreviewsFromTheUnchangedLineAndOkAppliesTheLastSettings)
{
    Pattern* pattern = AddSquare();
    editor().SetCurrentShape(pattern);
    Line* line = pattern->GetLineList()[0];
    pattern->SetPickedLine(line);
    const int steps = Steps();

    bool shown = false;
    std::vector<vec2> afterLength;
    double initial = 0.0;
    bool startOn = false;
    // Has to be set up before OnChangeLength, since a modal dialog holds that call until something
    // closes it. The locals captured by reference are filled while the dialog is open.
    AnswerNextModal<DialogChangeLength>(shown, [&](DialogChangeLength& dialog) {
        auto* field = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("lengthSpinBox"));
        initial = field->value();
        startOn = dialog.findChild<QRadioButton*>(QStringLiteral("radioButton_Start"))->isChecked();
        field->setValue(80.0);
        // Taken between the two settings, so it holds the preview of length 80 with the start as
        // the moving end.
        afterLength = Points(pattern);
        dialog.findChild<QRadioButton*>(QStringLiteral("radioButton_End"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    view->OnChangeLength();
    QApplication::processEvents();
    ASSERT_TRUE(shown);
    EXPECT_NEAR(initial, 100.0, 1e-6);
    EXPECT_TRUE(startOn);
    // With the end fixed at x = 100, a length of 80 brings the start to x = 20.
    ExpectPoints(afterLength, {{20, 0}, {100, 0}, {100, 100}, {0, 100}});
    // The start is back at 0 and the end is at 80, so the second setting was worked out from the
    // original 100 long line. Worked out from the first preview, which was already 80 long, the
    // edge would have stayed between 20 and 100.
    ExpectPoints(Points(pattern), {{0, 0}, {80, 0}, {100, 100}, {0, 100}});
    // The two previews and the final change together count as one step, so a single undo gives
    // back the square.
    ASSERT_EQ(Steps(), steps + 1);
    editor().Undo();
    ExpectPoints(Points(pattern), kSquare);
    EXPECT_FALSE(editor().IsLengthPreviewOn());
}

TEST_F(QtView2DLineLengthCommandsTest, CancelledDialogOrNoLineLeavesThePatternAlone)
{
    Pattern* pattern = AddSquare();
    editor().SetCurrentShape(pattern);
    const int steps = Steps();
    // Four lines and none picked: no dialog.
    bool shown = false;
    auto answer = [&](const char* button) {
        AnswerNextModal<DialogChangeLength>(shown, [button](DialogChangeLength& dialog) {
            // The length is changed before either button is clicked, so the cancelled run has a
            // setting to give up and must still end with the original square.
            dialog.findChild<QDoubleSpinBox*>(QStringLiteral("lengthSpinBox"))->setValue(40.0);
            dialog.findChild<QPushButton*>(QLatin1String(button))->click();
        });
    };
    answer("okButton");
    view->OnChangeLength();
    // Pending events run before the flag is read, so a dialog that came late would still be
    // noticed.
    QApplication::processEvents();
    EXPECT_FALSE(shown);

    pattern->SetPickedLine(pattern->GetLineList()[2]);
    answer("cancelButton");
    view->OnChangeLength();
    QApplication::processEvents();
    EXPECT_TRUE(shown);
    ExpectPoints(Points(pattern), kSquare);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(QtView2DLineLengthCommandsTest, ConvertToSegmentPointJoinsTheLinesAtThePickedCorner)
{
    Pattern* pattern = AddSquare();
    Point* corner = pattern->GetPointList()[1];
    corner->Select();
    // Selecting a point and making it the pattern's picked point are separate states, and the test
    // sets both.
    pattern->SetPickedPoint(corner);
    const int steps = Steps();
    view->OnConvertToSegmentPoint();
    EXPECT_EQ(pattern->GetLineList().size(), 3u);
    EXPECT_EQ(Steps(), steps + 1);
    editor().Undo();
    EXPECT_EQ(pattern->GetLineList().size(), 4u);
}

} // namespace
} // namespace QuilvanixTest

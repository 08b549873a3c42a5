// The 2D window's outline dart commands: "Add Dart" cuts the dart into the
// picked corner as one undo step, "Edit Dart" resizes an existing one about
// its base, and neither does anything without a dart corner.
#include <cmath>
#include <vector>

#include <QDoubleSpinBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "Dialog/DialogAddAndEditDart.h"
#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "support/TestEnvironment.h"
#include "support/View2DCommandTest.h"
#include "support/widgets/ModalAnswer.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// The dart commands take their target from the editor's current shape and that shape's picked
// point. Tests set both with AddCurrent, drive the dialog with RunWithDialog and compare corner
// lists with ExpectOutline.
class QtView2DDartCommandsTest : public View2DCommandTest {
protected:
    void TearDown() override
    {
        // The current shape points at a pattern made by the test, so the editor lets go of it
        // before the base class tears down.
        editor().SetCurrentShape(nullptr);
        View2DCommandTest::TearDown();
    }

    // Adds a pattern without an undo step of its own and makes it the target of the next command.
    // The index must be below the number of corners, as it is used unchecked on the point list.
    Pattern* AddCurrent(const std::vector<vec2>& corners, size_t picked)
    {
        auto* pattern = new Pattern(corners);
        editor().AddPattern(pattern, false, nullptr);
        editor().SetCurrentShape(pattern);
        pattern->SetPickedPoint(pattern->GetPointList()[picked]);
        return pattern;
    }

    // Runs the command; the dialog, once up, gets the fields and a button.
    // Whether a dart dialog came up.
    bool RunWithDialog(void (QtView2D::*command)(), double width, double length, const char* button)
    {
        // The second function runs while the command is still blocked in its modal dialog, so it
        // has to close the dialog for the command to return.
        return QuilvanixTest::RunAnswering<DialogAddAndEditDart>(
            [&] { (view.get()->*command)(); },
            [&](DialogAddAndEditDart& dialog) {
                // The fields and buttons are found by object name, so these strings have to match
                // the dialog's own widget names.
                dialog.findChild<QDoubleSpinBox*>(QStringLiteral("dartWidth"))->setValue(width);
                dialog.findChild<QDoubleSpinBox*>(QStringLiteral("dartLength"))->setValue(length);
                // The click ends the dialog, so both values have to be entered before it.
                dialog.findChild<QPushButton*>(QLatin1String(button))->click();
            });
    }

    // Copies the positions in list order, so the result shows both where the corners are and in
    // which order the outline visits them.
    static std::vector<vec2> Outline(const Pattern* pattern)
    {
        std::vector<vec2> out;
        for (const Point* point : pattern->GetPointList())
            out.push_back(point->GetPosition2D());
        return out;
    }
};

// A differing corner count returns from this helper before the loop, which keeps the indexing in
// range; the calling test still goes on. The tolerance of 0.01 mm absorbs float rounding, for
// instance from the √2 in the dart length.
void ExpectOutline(const std::vector<vec2>& got, const std::vector<vec2>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x, want[i].x, 1e-2f);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-2f);
    }
}

const std::vector<vec2> kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

TEST_F(QtView2DDartCommandsTest, AddDartCutsTheDartIntoThePickedCornerAsOneUndoStep)
{
    struct Row {
        // The index of the corner to pick in kSquare, before the dart adds its points.
        size_t corner;
        std::vector<vec2> dart;
    };
    // Legs 10 mm either side of the corner, the tip 70·√2 mm inward; the
    // first corner's lines are the outline's last and first.
    const Row rows[] = {{2, {{0, 0}, {100, 0}, {100, 90}, {25, 25}, {90, 100}, {0, 100}}},
                        {0, {{75, 75}, {10, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 10}}}};
    // The length counts from the middle of the dart's base, not from the corner. For corner 2 the
    // legs end at (100, 90) and (90, 100), the middle is (95, 95), and 70 mm back along each axis
    // gives the tip (25, 25). The tip takes the corner's place in the list, so for corner 0 the
    // list starts with the tip and one leg end moves to the back.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.corner);
        Pattern* pattern = AddCurrent(kSquare, row.corner);
        // Taken anew for each row, because the first row's pattern stays in the editor with its
        // dart redone.
        const int steps = editor().GetCurrentStackPosition();
        ASSERT_TRUE(RunWithDialog(&QtView2D::OnCreateOutlineDart, 20.0, 70.0 * std::sqrt(2.0), "okButton"));
        ExpectOutline(Outline(pattern), row.dart);
        EXPECT_TRUE(pattern->IsOutlineValid(false, true));
        EXPECT_EQ(editor().GetCurrentStackPosition(), steps + 1);
        EXPECT_TRUE(editor().GetGhostPoints().empty());

        // The same Pattern pointer is read after Undo and Redo, so both have to change the outline
        // in place.
        editor().Undo();
        ExpectOutline(Outline(pattern), kSquare);
        editor().Redo();
        ExpectOutline(Outline(pattern), row.dart);
    }
}

TEST_F(QtView2DDartCommandsTest, CancelOrNoCurrentPatternLeavesTheOutlineAlone)
{
    // With no current shape there is nothing to cut or edit, so no dialog may appear. If one did,
    // the answer would still close it and the check would fail instead of the test hanging.
    EXPECT_FALSE(RunWithDialog(&QtView2D::OnCreateOutlineDart, 20.0, 70.0, "okButton"));
    EXPECT_FALSE(RunWithDialog(&QtView2D::OnEditOutlineDart, 20.0, 70.0, "okButton"));
    Pattern* pattern = AddCurrent(kSquare, 2);
    const int steps = editor().GetCurrentStackPosition();
    EXPECT_TRUE(RunWithDialog(&QtView2D::OnCreateOutlineDart, 20.0, 70.0, "cancelButton"));
    ExpectOutline(Outline(pattern), kSquare);
    EXPECT_EQ(editor().GetCurrentStackPosition(), steps);
    // Covers the whole test: neither the commands without a target nor the cancelled one may raise
    // a message.
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(QtView2DDartCommandsTest, EditDartWidensTheDartAboutItsBaseAndMovesTheTip)
{
    // Corner 4 is the tip (50, 70) of a dart whose base runs from (60, 100) to (40, 100), so it
    // starts 20 mm wide and 30 mm long.
    Pattern* pattern = AddCurrent({{0, 0}, {100, 0}, {100, 100}, {60, 100}, {50, 70}, {40, 100}, {0, 100}}, 4);
    ASSERT_TRUE(RunWithDialog(&QtView2D::OnEditOutlineDart, 30.0, 40.0, "okButton"));
    // The middle of the base, (50, 100), stays put. Half of the new width of 30 on each side gives
    // x = 65 and x = 35, and the length of 40 puts the tip at y = 100 - 40 = 60.
    ExpectOutline(Outline(pattern), {{0, 0}, {100, 0}, {100, 100}, {65, 100}, {50, 60}, {35, 100}, {0, 100}});
    editor().Undo();
    ExpectOutline(Outline(pattern), {{0, 0}, {100, 0}, {100, 100}, {60, 100}, {50, 70}, {40, 100}, {0, 100}});
}

} // namespace
} // namespace QuilvanixTest

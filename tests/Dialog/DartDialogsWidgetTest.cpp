// The dart dialogs: the outline dart's fields, their limits and the ghost
// they draw at a corner of the current pattern, the failed check on OK, and
// the click-created dart's four distances.
#include <cmath>
#include <vector>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "Dialog/DialogAddAndEditDart.h"
#include "Dialog/Dialog_Create_Dart.h"
#include "Source/Common/LengthUnit.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "support/View2DCommandTest.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// Each test builds a pattern with AddCurrent, which fills the four segment members below, and
// hands those members to a dialog. What the dialog draws is read back through Ghost(). The dialogs
// therefore have to be built after AddCurrent, never before it.
class DartDialogsTest : public View2DCommandTest {
protected:
    void SetUp() override
    {
        View2DCommandTest::SetUp();
        context.library = Library::GetInstance();
        // GetCurrentUnitRef gives a reference into the library, but savedUnit is a plain int, so
        // the write on the next line leaves the saved value alone.
        savedUnit = context.library->GetCurrentUnitRef();
        context.library->GetCurrentUnitRef() = kUnitMillimetre;
    }

    void TearDown() override
    {
        // The library instance outlives the test, so a unit left changed here, such as the inch a
        // test sets, would carry over into later tests.
        context.library->GetCurrentUnitRef() = savedUnit;
        editor().SetCurrentShape(nullptr);
        editor().ClearGhostPoints();
        View2DCommandTest::TearDown();
    }

    // The pattern through the corners, current, with the corner at the
    // index picked; first and second are the lines around that corner.
    Pattern* AddCurrent(const std::vector<vec2>& corners, size_t corner)
    {
        auto* pattern = new Pattern(corners);
        editor().AddPattern(pattern, false, nullptr);
        editor().SetCurrentShape(pattern);
        // The index counts corners in the order given, so 2 in kSquare picks (100, 100).
        pattern->SetPickedPoint(pattern->GetPointList()[corner]);
        float shorter = 0.0f;
        // An EXPECT is used because ASSERT macros need a void function. A failed search is
        // reported, yet the test runs on with whatever the members then hold.
        EXPECT_TRUE(pattern->FindDartSegments(first, second, shorter, farthest, false));
        shorterLength = shorter;
        return pattern;
    }

    QDoubleSpinBox* Field(QDialog& dialog, const char* name)
    {
        // findChild returns null when no spin box has that name, and the tests dereference the
        // result at once, so a renamed field ends in a crash rather than a failed check.
        return dialog.findChild<QDoubleSpinBox*>(QLatin1String(name));
    }

    // The points are copied, so a stored result does not follow later field changes. Call it again
    // after each setValue.
    std::vector<vec2> Ghost() { return editor().GetGhostPoints(); }

    DialogContext context;
    int savedUnit = kUnitMillimetre;
    Line* first = nullptr;
    Line* second = nullptr;
    float shorterLength = 0.0f;
    float farthest = 0.0f;
};

void ExpectNear(const vec2& got, const vec2& want, float tolerance = 1e-3f)
{
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

const std::vector<vec2> kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

TEST_F(DartDialogsTest, ACreatedDartOpensWithTheUnitsDefaultsAndDrawsItsLegsAlongTheCorner)
{
    // The numbers are in the row's own unit, so 1.0 in the second row is one inch and not one
    // millimetre.
    struct Row {
        int unit;
        const char* unitName;
        double width, arm, length, step;
    };
    const Row rows[] = {{kUnitMillimetre, "mm", 20.0, 10.0, 70.0, 10.0}, {kUnitInch, "in", 1.0, 0.5, 3.0, 0.5}};
    AddCurrent(kSquare, 2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.unitName);
        // The unit has to be set before the dialog is built, since the fields are checked straight
        // after construction.
        context.library->GetCurrentUnitRef() = row.unit;
        DialogAddAndEditDart dialog(context, nullptr, first, second, 0, 0, 2 * shorterLength, farthest, false);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dart"));
        EXPECT_DOUBLE_EQ(Field(dialog, "dartWidth")->value(), row.width);
        EXPECT_DOUBLE_EQ(Field(dialog, "dartArmWidth")->value(), row.arm);
        EXPECT_DOUBLE_EQ(Field(dialog, "dartLength")->value(), row.length);
        EXPECT_DOUBLE_EQ(Field(dialog, "dartWidth")->singleStep(), row.step);
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("widthUnit"))->text(), QLatin1String(row.unitName));
        // Arm width a, length b: legs a before and after the corner
        // (100, 100), the tip b from their midpoint, into the pattern.
        const float a = dialog.GetArmWidth();
        const float b = dialog.GetLength();
        const std::vector<vec2> ghost = Ghost();
        // A shorter ghost must stop the test here, because the checks below index up to 3.
        ASSERT_EQ(ghost.size(), 4u);
        // The ghost's order is leg, tip, leg, base midpoint. With a = 10 the legs are (100, 90)
        // and (90, 100) and the midpoint is (95, 95).
        ExpectNear(ghost[0], vec2(100, 100 - a));
        ExpectNear(ghost[2], vec2(100 - a, 100));
        ExpectNear(ghost[3], vec2(100 - a / 2, 100 - a / 2));
        // The tip lies on the square's diagonal, so b splits equally between x and y. For b = 70
        // each share is about 49.5, which puts the tip near (45.5, 45.5).
        const float s = b / std::sqrt(2.0f);
        ExpectNear(ghost[1], vec2(100 - a / 2 - s, 100 - a / 2 - s), 1e-2f);
    }
}

TEST_F(DartDialogsTest, TheTwoWidthFieldsFollowEachOtherAndMoveTheLegs)
{
    AddCurrent(kSquare, 2);
    DialogAddAndEditDart dialog(context, nullptr, first, second, 0, 0, 2 * shorterLength, farthest, false);
    // Half of 30 is 15, so the first leg sits at 100 - 15 = 85. The second half of the test goes
    // the other way, from arm to width, and looks at the other leg.
    Field(dialog, "dartWidth")->setValue(30.0);
    EXPECT_DOUBLE_EQ(Field(dialog, "dartArmWidth")->value(), 15.0);
    ExpectNear(Ghost()[0], vec2(100, 85));
    Field(dialog, "dartArmWidth")->setValue(8.0);
    EXPECT_DOUBLE_EQ(Field(dialog, "dartWidth")->value(), 16.0);
    ExpectNear(Ghost()[2], vec2(92, 100));
}

TEST_F(DartDialogsTest, AtACornerBesideATenMillimetreSegmentTheWidthsStopShortOfItsFarEnd)
{
    // The line into the corner (100, 100) is 10 mm long.
    AddCurrent({{0, 0}, {100, 0}, {100, 90}, {100, 100}, {0, 100}}, 3);
    ASSERT_FLOAT_EQ(shorterLength, 10.0f);
    DialogAddAndEditDart dialog(context, nullptr, first, second, 0, 0, 2 * shorterLength, farthest, false);
    // Twice the 10 mm segment gives a width base of 20, so 25 is out of reach and the field stops
    // at 18.9.
    Field(dialog, "dartWidth")->setValue(25.0);
    EXPECT_NEAR(Field(dialog, "dartWidth")->value(), 18.9, 1e-9);
    // Half of 18.9 is 9.45. The tolerance of 0.05 leaves room for a limit rounded to one decimal
    // place.
    EXPECT_NEAR(Field(dialog, "dartArmWidth")->maximum(), 9.45, 0.05 + 1e-9);
    Field(dialog, "dartArmWidth")->setValue(0.1);
    EXPECT_NEAR(Field(dialog, "dartArmWidth")->value(), 0.55, 0.05 + 1e-9);
}

TEST_F(DartDialogsTest, TheTipPointsIntoThePatternWhicheverWayTheOutlineRuns)
{
    // Both outlines are the same square with (100, 100) at index 2. Only the running direction
    // differs, so a tip placed by a fixed turn would leave one of them.
    const std::vector<std::vector<vec2>> outlines{kSquare, {{0, 0}, {0, 100}, {100, 100}, {100, 0}}};
    for (const std::vector<vec2>& outline : outlines) {
        Pattern* pattern = AddCurrent(outline, 2);
        DialogAddAndEditDart dialog(context, nullptr, first, second, 0, 0, 2 * shorterLength, farthest, false);
        EXPECT_TRUE(pattern->IsPointInside(Ghost()[1]));
    }
}

TEST_F(DartDialogsTest, OkWithALegTooNearItsSegmentsFarEndClosesInvalidAndRestoresTheFields)
{
    AddCurrent({{0, 0}, {100, 0}, {100, 90}, {100, 100}, {0, 100}}, 3);
    // A width base past the short segment lets the arm reach 0.3 mm from
    // its far end.
    DialogAddAndEditDart dialog(context, nullptr, first, second, 0, 0, 100, farthest, false);
    // With the usual base of 2 × 10 the field would stop near 9.45. The base of 100 passed above
    // lets 9.7 through, so the check on OK is what has to catch it.
    Field(dialog, "dartArmWidth")->setValue(9.7);
    dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    // The dialog closes as accepted even though the check failed, so the result code alone does
    // not tell a caller whether the dart can be used. IsValid() does.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.IsValid());
    EXPECT_DOUBLE_EQ(Field(dialog, "dartWidth")->value(), 20.0);
    EXPECT_DOUBLE_EQ(Field(dialog, "dartArmWidth")->value(), 10.0);
}

TEST_F(DartDialogsTest, EditingKeepsTheBaseMidpointAndMovesBothLegsAlongTheOldBase)
{
    // A dart already in the top edge: legs (40, 100) and (60, 100), tip
    // (50, 70).
    Pattern* pattern = AddCurrent({{0, 0}, {100, 0}, {100, 100}, {60, 100}, {50, 70}, {40, 100}, {0, 100}}, 4);
    // AddCurrent has already searched with the flag false. This second search, with the flag true
    // for an existing dart, overwrites the same four members before the dialog gets them.
    ASSERT_TRUE(pattern->FindDartSegments(first, second, shorterLength, farthest, true));
    editor().ClearGhostPoints();
    for (const vec2& p : {vec2(60, 100), vec2(50, 70), vec2(40, 100), vec2(50, 100)})
        editor().AddGhostPoint(p);
    // 20 is the old dart's width, 60 - 40, and 30 its depth, 100 - 70. The old width is also added
    // to the width base, as the present base already takes up that much.
    DialogAddAndEditDart dialog(context, nullptr, first, second, 20, 30, 2 * shorterLength + 20, farthest, true);
    EXPECT_DOUBLE_EQ(Field(dialog, "dartWidth")->value(), 20.0);
    Field(dialog, "dartWidth")->setValue(30.0);
    const std::vector<vec2> ghost = Ghost();
    // Widening from 20 to 30 moves each leg by 5, from 60 to 65 and from 40 to 35, while midpoint
    // and tip stay put.
    ExpectNear(ghost[3], vec2(50, 100));
    ExpectNear(ghost[0], vec2(65, 100));
    ExpectNear(ghost[2], vec2(35, 100));
    ExpectNear(ghost[1], vec2(50, 70));
}

TEST_F(DartDialogsTest, TheClickedDartStartsAtAHundredEverywhereAndOkStoresTheFields)
{
    Dialog_Create_Dart dialog(context, nullptr, QString(), &editor());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create Dart"));
    // The expected points are offsets from the press point, so the test does not depend on where
    // that point lies.
    const vec2 c = editor().GetPressPoint();
    ASSERT_EQ(Ghost().size(), 4u);
    ExpectNear(Ghost()[1], vec2(c.x - 100, c.y));
    for (const char* name : {"dartLeftWidth", "dartRightWidth", "dartTopHeight", "dartBottomHeight"})
        EXPECT_DOUBLE_EQ(Field(dialog, name)->value(), 100.0) << name;
    dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.GetWidthLeft(), 100.0);
    EXPECT_DOUBLE_EQ(dialog.GetHeightDown(), 100.0);

    // The getters follow these edits without a second click on OK.
    Field(dialog, "dartTopHeight")->setValue(40.0);
    // Zero is below the field's lower limit and is raised to 0.2, so the right point never falls
    // onto the press point.
    Field(dialog, "dartRightWidth")->setValue(0.0);
    EXPECT_DOUBLE_EQ(dialog.GetHeightUp(), 40.0);
    EXPECT_NEAR(dialog.GetWidthRight(), 0.2, 1e-6);
    ExpectNear(Ghost()[0], vec2(c.x, c.y + 40));
    ExpectNear(Ghost()[3], vec2(c.x + 0.2f, c.y));
}

} // namespace
} // namespace QuilvanixTest

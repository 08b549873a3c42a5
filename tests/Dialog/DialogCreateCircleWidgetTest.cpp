// The ellipse dialog: what it opens with, how its diameter, radius and
// circumference entries follow one another, the linked proportions, the
// interval that follows the width until it is typed, the row of copies, the
// ghost it spans while open and the distance box of the inner ellipse.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <QImage>
#include <QLineEdit>

#include "Dialog/DialogCreateCircle.h"
#include "QtView2D.h"
#include "Source/Common/LengthUnit.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/SewnPatterns.h"
#include "support/widgets/View2DOverGarment.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace {

// Index of the feature switch that the distance box depends on; the last test turns it on and off
// through Library.
constexpr int kMeasureBoxFeature = 82;

// Runs the dialog against the editor and 2D view that the base fixture supplies as `garment` and
// `view`. A dialog writes its box to two places, the editor's press point and the ghost's current
// point, so the tests read both to see where the ellipse lies.
class CircleDialogTest : public QuilvanixTest::View2DOverGarment {
protected:
    void SetUp() override
    {
        // The base goes first because the next line already works on the view.
        View2DOverGarment::SetUp();
        view.SyncEditMode(EditModeEllipse);
        // The unit sits in a singleton that outlives the fixture, and every text checked below
        // depends on it.
        Library::GetInstance()->SetUnitCode(kUnitMillimetre);
    }

    void TearDown() override
    {
        // The unit test ends in inches, so the unit is put back for whatever runs next in the same
        // process.
        Library::GetInstance()->SetUnitCode(kUnitMillimetre);
        // This loop reads the editor's own list, so it has to run before ClearEditor.
        for (Shape2D* pattern : garment.editor.GetPatterns())
            pattern->DetachFromParent();
        garment.editor.ClearEditor();
        // The qualified name calls the ClothItems version itself, without virtual dispatch to an
        // override.
        garment.editor.ClothItems::ReleaseAll();
    }

    // Size is in millimetres whatever the display unit, and serves as both width and height. The
    // defaults give a box from x 90 to 110 and y 40 to 60. Set the unit, edit mode and feature
    // switch before calling, as the tests do; the caller owns the dialog.
    std::unique_ptr<DialogCreateCircle> Open(float size = 20.0f, const vec2& centre = vec2(100.0f, 50.0f))
    {
        const DialogContext context{Library::GetInstance(), &garment.frame, nullptr};
        return std::make_unique<DialogCreateCircle>(context, nullptr, size, centre, QString(), &garment.editor, false);
    }

    // The value typed into the field as a user types it: text, then Enter.
    static void Type(QDoubleSpinBox* field, double value)
    {
        // Selecting everything first makes the insert replace the old text instead of adding to
        // it. interpretText then has the spin box parse the text and report a changed value, so no
        // key event is needed. QString::number writes at most six significant digits, enough for
        // the whole numbers typed here.
        QLineEdit* text = Text(field);
        text->selectAll();
        text->insert(QString::number(value));
        field->interpretText();
    }
    // QAbstractSpinBox keeps its lineEdit() accessor protected, so the inner editor is found as a
    // child object.
    static QLineEdit* Text(QDoubleSpinBox* field) { return field->findChild<QLineEdit*>(); }

    // The cast result is dereferenced unchecked: call this only while the view's current tool is a
    // ghost, as in the ellipse mode chosen by SetUp.
    PatternWindowGhostBase& Ghost() { return *dynamic_cast<PatternWindowGhostBase*>(view.GetCurrentTool()); }
};

TEST_F(CircleDialogTest, OpensWithTheSizeInEveryEntryAndTheGhostSpanningIt)
{
    auto dialog = Open();
    Ui::CircleDialog& ui = dialog->Form();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Create Ellipse"));
    // The mask drops the other window flags, so the comparison covers just these two.
    EXPECT_EQ(dialog->windowFlags() & (Qt::Dialog | Qt::FramelessWindowHint), Qt::Dialog | Qt::FramelessWindowHint);
    EXPECT_NE(dialog->GetTitleBar(), nullptr);
    EXPECT_EQ(ui.lineEdit_DiameterWidth->text(), QStringLiteral("20.0"));
    EXPECT_EQ(ui.lineEdit_DiameterHeight->text(), QStringLiteral("20.0"));
    EXPECT_EQ(ui.lineEdit_RadiusWidth->text(), QStringLiteral("10.0"));
    EXPECT_EQ(ui.lineEdit_RadiusHeight->text(), QStringLiteral("10.0"));
    // For equal sides the circumference is 20 times pi, 62.83, shown with the single decimal used
    // for millimetres.
    EXPECT_EQ(ui.lineEdit_Circumference->text(), QStringLiteral("62.8"));
    // The untouched interval is one and a half times the width: 1.5 x 20 = 30.
    EXPECT_EQ(ui.doubleSpinbox_Circle_Interval->text(), QStringLiteral("30.0"));
    EXPECT_EQ(ui.doubleSpinbox_Circle_Angle->text(), QStringLiteral("90.0"));
    EXPECT_EQ(ui.customSpinbox_Circle_NumberOfShapes->value(), 1);
    EXPECT_TRUE(ui.NameRadioButtonDiameter->isChecked());
    // Only the diameters take input until another entry is chosen.
    EXPECT_TRUE(ui.lineEdit_DiameterWidth->isEnabled());
    EXPECT_FALSE(ui.lineEdit_RadiusWidth->isEnabled());
    EXPECT_FALSE(ui.UnitLabelRadiusHeight->isEnabled());
    EXPECT_FALSE(ui.lineEdit_Circumference->isEnabled());
    // The selected text lets the first keystroke replace the width.
    EXPECT_TRUE(Text(ui.lineEdit_DiameterWidth)->hasSelectedText());

    // The ghost's box around the clicked centre; the row goes along +x.
    EXPECT_FLOAT_EQ(garment.editor.GetPressPoint().x, 90.0f);
    // The press point is the corner with the smaller x and the larger y, 100 - 10 and 50 + 10; the
    // ghost's current point is the corner opposite.
    EXPECT_FLOAT_EQ(garment.editor.GetPressPoint().y, 60.0f);
    EXPECT_FLOAT_EQ(Ghost().GetCurrentPoint().x, 110.0f);
    EXPECT_FLOAT_EQ(Ghost().GetCurrentPoint().y, 40.0f);
    EXPECT_NEAR(dialog->GetReplicateOffset().x, 30.0f, 1e-4f);
    EXPECT_NEAR(dialog->GetReplicateOffset().y, 0.0f, 1e-4f);
    // The dialog's own pictures are shipped.
    for (const char* path :
         {":/Quilvanix/Resources/Common/img_ratio_1.svg", ":/Quilvanix/Resources/Common/img_ratio_2.svg",
          ":/Quilvanix/Resources/Popup/pop_icon_titlename.svg"})
        EXPECT_FALSE(QImage(QString::fromLatin1(path)).isNull()) << path;
    EXPECT_FALSE(ui.constrainProportions->pixmap().isNull());
}

TEST_F(CircleDialogTest, LengthsFollowTheDisplayUnitAndAreStoredInMillimetres)
{
    // `shown` is how the opening 20 mm reads in the unit, for example 20 / 25.4 = 0.787 in.
    // `typed` is in the display unit and `stored` in millimetres: 2 in becomes 50.8.
    struct Case {
        int unit;
        const char* name;
        const char* shown;
        double typed;
        float stored;
    };
    for (const Case& c :
         {Case{kUnitMillimetre, "mm", "20.0", 30.0, 30.0f}, Case{kUnitCentimetre, "cm", "2.00", 3.0, 30.0f},
          Case{kUnitInch, "in", "0.787", 2.0, 50.8f}}) {
        // The unit is changed before the dialog is built, so each case gets a fresh one.
        Library::GetInstance()->SetUnitCode(c.unit);
        auto dialog = Open();
        Ui::CircleDialog& ui = dialog->Form();
        EXPECT_EQ(ui.UnitLabelDiameterWidth->text(), QLatin1String(c.name));
        EXPECT_EQ(ui.UnitLabelCircumference->text(), QLatin1String(c.name));
        EXPECT_EQ(ui.unitLabel_Circle_Interval->text(), QLatin1String(c.name));
        EXPECT_EQ(ui.lineEdit_DiameterWidth->text(), QLatin1String(c.shown)) << c.name;
        // The angle is in degrees, yet its field takes the same number of decimals as the lengths.
        EXPECT_EQ(ui.doubleSpinbox_Circle_Angle->decimals(), ui.lineEdit_DiameterWidth->decimals());
        Type(ui.lineEdit_DiameterWidth, c.typed);
        EXPECT_NEAR(dialog->GetWidth(), c.stored, 1e-3f) << c.name;
        // The interval is stored in millimetres too: 45 for the first two cases and 76.2 for 2 in.
        EXPECT_NEAR(dialog->GetInterval(), 1.5 * c.stored, 1e-3) << c.name;
        // The sides are not linked at the start, so typing a width leaves the height alone.
        EXPECT_FLOAT_EQ(dialog->GetHeight(), 20.0f) << c.name;
    }
}

TEST_F(CircleDialogTest, LinkedProportionsKeepTheRatioCapturedWhenLinked)
{
    auto dialog = Open();
    Ui::CircleDialog& ui = dialog->Form();
    // Making the sides unequal before linking gives a ratio of 1 to 2, which a link that merely
    // copied one side to the other would fail.
    Type(ui.lineEdit_DiameterHeight, 40.0);
    EXPECT_FLOAT_EQ(dialog->GetWidth(), 20.0f);
    EXPECT_FLOAT_EQ(dialog->GetHeight(), 40.0f);
    EXPECT_EQ(ui.lineEdit_RadiusHeight->value(), 20.0);
    // The height leaves the interval alone.
    EXPECT_EQ(ui.doubleSpinbox_Circle_Interval->value(), 30.0);

    // The link is an image with a clicked signal; emitting the signal toggles it without a mouse
    // event.
    Q_EMIT ui.constrainProportions->clicked();
    ASSERT_TRUE(dialog->IsConstrained());
    Type(ui.lineEdit_DiameterWidth, 30.0);
    EXPECT_FLOAT_EQ(dialog->GetWidth(), 30.0f);
    EXPECT_FLOAT_EQ(dialog->GetHeight(), 60.0f);
    EXPECT_EQ(ui.lineEdit_RadiusWidth->value(), 15.0);
    EXPECT_EQ(ui.lineEdit_RadiusHeight->value(), 30.0);
    EXPECT_EQ(ui.lineEdit_DiameterHeight->value(), 60.0);
    // The circumference is pi times the root of the mean of the squared diameters: for 30 and 60
    // about 149.02. The tolerance covers rounding to one decimal.
    EXPECT_NEAR(ui.lineEdit_Circumference->value(), M_PI * std::sqrt((900.0 + 3600.0) / 2.0), 0.05);
    // The ghost spans the new box.
    EXPECT_FLOAT_EQ(garment.editor.GetPressPoint().x, 85.0f);
    // The centre stays at (100, 50) while the half sizes become 15 and 30, so x runs from 85 to
    // 115 and y from 20 to 80.
    EXPECT_FLOAT_EQ(garment.editor.GetPressPoint().y, 80.0f);
    EXPECT_FLOAT_EQ(Ghost().GetCurrentPoint().x, 115.0f);
    EXPECT_FLOAT_EQ(Ghost().GetCurrentPoint().y, 20.0f);
    // Written by the width, the interval still counts as not typed.
    EXPECT_EQ(ui.doubleSpinbox_Circle_Interval->value(), 45.0);
    EXPECT_FALSE(dialog->IsIntervalEdited());

    // Through the radii, the same ratio.
    ui.NameRadioButtonRadius->click();
    EXPECT_TRUE(ui.lineEdit_RadiusWidth->isEnabled());
    EXPECT_FALSE(ui.lineEdit_DiameterWidth->isEnabled());
    // A radius height of 10 means a height of 20, and the ratio of 1 to 2 brings the width down to
    // 10.
    Type(ui.lineEdit_RadiusHeight, 10.0);
    EXPECT_FLOAT_EQ(dialog->GetHeight(), 20.0f);
    EXPECT_FLOAT_EQ(dialog->GetWidth(), 10.0f);
    EXPECT_EQ(ui.lineEdit_DiameterWidth->value(), 10.0);

    // Unlinked, the other side stays.
    Q_EMIT ui.constrainProportions->clicked();
    EXPECT_FALSE(dialog->IsConstrained());
    Type(ui.lineEdit_RadiusWidth, 25.0);
    EXPECT_FLOAT_EQ(dialog->GetWidth(), 50.0f);
    EXPECT_FLOAT_EQ(dialog->GetHeight(), 20.0f);
}

TEST_F(CircleDialogTest, ACircumferenceGoesRoundAnEllipseOfTheCapturedRatio)
{
    auto dialog = Open();
    Ui::CircleDialog& ui = dialog->Form();
    // The sides are set to 20 and 40 first, so the circumference has a ratio other than 1 to keep.
    Type(ui.lineEdit_DiameterHeight, 40.0);
    ui.NameRadioButtonCircumference->click();
    EXPECT_TRUE(ui.lineEdit_Circumference->isEnabled());
    EXPECT_FALSE(ui.lineEdit_DiameterWidth->isEnabled());
    EXPECT_FALSE(ui.lineEdit_RadiusWidth->isEnabled());
    // The link image cannot be switched off while the circumference is typed.
    Q_EMIT ui.constrainProportions->clicked();
    // The flag was false before the click and stays false; the sides below keep their ratio
    // without it.
    EXPECT_FALSE(dialog->IsConstrained());

    Type(ui.lineEdit_Circumference, 100.0);
    // With the height twice the width, the circumference is pi x width x sqrt(2.5). Solved for
    // 100, that gives a width of 20.13 and a height of 40.26.
    EXPECT_NEAR(dialog->GetWidth(), 20.13f, 0.01f);
    EXPECT_NEAR(dialog->GetHeight(), 40.26f, 0.01f);
    EXPECT_NEAR(ui.lineEdit_RadiusHeight->value(), 20.1, 0.051);
    EXPECT_EQ(ui.lineEdit_Circumference->value(), 100.0);
}

TEST_F(CircleDialogTest, TheIntervalFollowsTheWidthUntilItIsTyped)
{
    auto dialog = Open();
    Ui::CircleDialog& ui = dialog->Form();
    Type(ui.lineEdit_DiameterWidth, 40.0);
    EXPECT_EQ(ui.doubleSpinbox_Circle_Interval->value(), 60.0);
    Type(ui.doubleSpinbox_Circle_Interval, 25.0);
    EXPECT_TRUE(dialog->IsIntervalEdited());
    // A width of 50 would have set the interval to 75; once typed, the 25 stays.
    Type(ui.lineEdit_DiameterWidth, 50.0);
    EXPECT_EQ(ui.doubleSpinbox_Circle_Interval->value(), 25.0);
    EXPECT_NEAR(dialog->GetInterval(), 25.0, 1e-9);
}

TEST_F(CircleDialogTest, TheAngleTurnsTheRowOfCopies)
{
    auto dialog = Open();
    Ui::CircleDialog& ui = dialog->Form();
    // The offset is the step from one copy to the next, so three copies leave its length at 30.
    ui.customSpinbox_Circle_NumberOfShapes->setValue(3);
    EXPECT_EQ(dialog->GetReplicateCount(), 3);
    struct Case {
        double angle;
        vec2 offset;
    };
    // The angle counts clockwise from +y, which makes the offset 30 x (sin, cos). At 45 degrees
    // both parts are 30 x 0.70711 = 21.2132; negative angles turn the row the other way.
    for (const Case& c : {Case{90.0, {30.0f, 0.0f}}, Case{0.0, {0.0f, 30.0f}}, Case{180.0, {0.0f, -30.0f}},
                          Case{-90.0, {-30.0f, 0.0f}}, Case{45.0, {21.2132f, 21.2132f}}}) {
        Type(ui.doubleSpinbox_Circle_Angle, c.angle);
        EXPECT_NEAR(dialog->GetReplicateOffset().x, c.offset.x, 1e-3f) << c.angle;
        EXPECT_NEAR(dialog->GetReplicateOffset().y, c.offset.y, 1e-3f) << c.angle;
    }
}

TEST_F(CircleDialogTest, UnacceptableTextChangesNeitherTheSizeNorTheGhost)
{
    auto dialog = Open();
    Ui::CircleDialog& ui = dialog->Form();
    // A copy taken before the fields are emptied, to compare with afterwards.
    const vec2 press = garment.editor.GetPressPoint();
    for (QDoubleSpinBox* field : {ui.lineEdit_DiameterWidth, ui.lineEdit_DiameterHeight})
        Text(field)->clear();
    // The slots are called directly, so they are sure to run while the fields hold no number.
    dialog->OnChangeDiameterWidth();
    dialog->OnChangeDiameterHeight();
    EXPECT_FLOAT_EQ(dialog->GetWidth(), 20.0f);
    EXPECT_FLOAT_EQ(dialog->GetHeight(), 20.0f);
    EXPECT_FLOAT_EQ(garment.editor.GetPressPoint().x, press.x);
    EXPECT_EQ(ui.lineEdit_RadiusWidth->value(), 10.0);
}

TEST_F(CircleDialogTest, TheDistanceBoxShowsOnlyForAnInnerEllipse)
{
    Library* library = Library::GetInstance();
    // Without the program's start-up the feature switches are not made yet.
    library->SetPlugInEnabled(kMeasureBoxFeature, true);
    // If the switch does not read back as on, the switches are created first; each case below then
    // sets its own state.
    if (!library->IsPlugInEnabled(kMeasureBoxFeature))
        library->InitPlugIns(1);
    // A square of 200 by 200, so the ellipse of size 5 at (100, 100) lies well inside it. The
    // pattern is handed to the editor and not deleted here; TearDown empties the editor.
    auto* pattern = new Pattern(std::vector<vec2>{{0, 0}, {200, 0}, {200, 200}, {0, 200}});
    garment.editor.AddPattern(pattern, false, nullptr);
    struct Case {
        int mode;
        bool feature;
        bool shown;
    };
    // The box needs both the inner ellipse mode and the switch: the second case takes away the
    // mode, the third the switch. The last case leaves the switch off.
    for (const Case& c : {Case{EditModeInternalEllipse, true, true}, Case{EditModeEllipse, true, false},
                          Case{EditModeInternalEllipse, false, false}}) {
        library->SetPlugInEnabled(kMeasureBoxFeature, c.feature);
        view.SyncEditMode(c.mode);
        auto dialog = Open(5.0f, vec2(100.0f, 100.0f));
        // The dialog is never shown, so isVisible would be false in every case. isVisibleTo tells
        // whether the frame would appear once the dialog does.
        EXPECT_EQ(dialog->Form().frame_Measure->isVisibleTo(dialog.get()), c.shown) << c.mode << " " << c.feature;
    }
}

} // namespace

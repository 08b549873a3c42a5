// The "Position" box: its fields in the display unit, the distances of a
// previewed rectangle to its pattern's outline, typed distances moving the
// preview with the 0.6 mm edge gap, and the outline and centre modes.

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <vector>

#include "KqWidget/KqMeasureBox.h"
#include "QtView2D.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/LengthUnit.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Measure2D.h"
#include "support/SewnPatterns.h"
#include "support/widgets/View2DOverGarment.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

QDoubleSpinBox* Field(KqMeasureBox& box, const char* name)
{
    return box.findChild<QDoubleSpinBox*>(QString::fromLatin1(name));
}

class MeasureBoxTest : public View2DOverGarment {
protected:
    void SetUp() override
    {
        View2DOverGarment::SetUp();
        pattern = new Pattern(std::vector<vec2>{{0, 0}, {200, 0}, {200, 200}, {0, 200}});
        editor().AddPattern(pattern, false, nullptr);
    }

    void TearDown() override
    {
        for (Shape2D* shape : editor().GetPatterns())
            shape->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

    PatternWindowGhostBase& Ghost() { return *dynamic_cast<PatternWindowGhostBase*>(view.GetCurrentTool()); }

    // An inner rectangle's preview, 20 × 10 around the centre.
    void PreviewRectangle(const vec2& centre)
    {
        view.SyncEditMode(4);
        editor().SetPressPoint(centre);
        Ghost().SetPoints({centre + vec2(-10, -5), centre + vec2(10, -5), centre + vec2(10, 5), centre + vec2(-10, 5)});
        Ghost().SetPointTypes({0, 0, 0, 0});
    }

    void Bind(KqMeasureBox& box)
    {
        box.SetTarget(&editor(), pattern, &measure);
        box.UpdateMeasure();
    }

    Pattern* pattern = nullptr;
    Measure2D measure;
};

TEST_F(MeasureBoxTest, IsBuiltHiddenWithItsFieldsInTheDisplayUnit)
{
    Library* library = Library::GetInstance();
    const int unit = library->GetCurrentUnitRef();
    library->SetUnitCode(kUnitInch);
    KqMeasureBox box(nullptr);
    library->SetUnitCode(unit);
    EXPECT_TRUE(box.isHidden());
    EXPECT_EQ(box.objectName(), QStringLiteral("frame_Outter"));
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("Main_label"))->text(), QStringLiteral("Position"));
    EXPECT_TRUE(box.findChild<QRadioButton*>(QStringLiteral("outLine_radioButton"))->isChecked());
    for (const char* name : {"Left", "Right", "Up", "Down"}) {
        QDoubleSpinBox* field = Field(box, (QByteArray(name) + "_Length").constData());
        ASSERT_NE(field, nullptr) << name;
        // Taken once at building: the later unit change leaves them.
        EXPECT_EQ(field->decimals(), 3) << name;
        EXPECT_EQ(field->size(), QSize(82, 22));
        EXPECT_EQ(box.findChild<QLabel*>(QString::fromLatin1(name) + QStringLiteral("_Length_label"))->text(),
                  QStringLiteral("in"));
    }
    // Unbound, nothing moves and nothing is read.
    box.UpdateMeasure();
    box.ApplyLength(10.0f, 1);
    EXPECT_EQ(Field(box, "Left_Length")->value(), 0.0);
}

TEST_F(MeasureBoxTest, ShowsTheOutlineDistancesAndTypedOnesMoveThePreview)
{
    const bool feedback = editor().IsMeasureFeedbackOn();
    {
        PreviewRectangle(vec2(50, 100));
        KqMeasureBox box(nullptr);
        Bind(box);
        EXPECT_TRUE(editor().IsMeasureFeedbackOn());
        // Outline mode for the rectangle: from its sides to the pattern's.
        EXPECT_NEAR(Field(box, "Left_Length")->value(), 40.0, 1e-3);
        EXPECT_NEAR(Field(box, "Right_Length")->value(), 140.0, 1e-3);
        EXPECT_NEAR(Field(box, "Up_Length")->value(), 95.0, 1e-3);
        EXPECT_NEAR(Field(box, "Down_Length")->value(), 95.0, 1e-3);
        EXPECT_NEAR(Field(box, "Left_Length")->maximum(), 180.0, 1e-3);
        EXPECT_NEAR(Field(box, "Left_Length")->minimum(), 0.6, 1e-3);

        // Typed distances, clamped to leave 0.6 mm on either side.
        struct Case {
            double typed;
            float left;
        };
        for (const Case& c : {Case{30, 30}, Case{500, 179.4f}, Case{0, 0.6f}}) {
            Field(box, "Left_Length")->setValue(c.typed);
            EXPECT_NEAR(Ghost().GetPoints()[0].x, c.left, 1e-3) << c.typed;
            EXPECT_NEAR(editor().GetPressPoint().x, c.left + 10.0f, 1e-3) << c.typed;
            EXPECT_NEAR(measure.GetLength(1, true), c.left, 1e-3) << c.typed;
        }

        // The typed value goes out as received, even when clamped.
        std::vector<double> up;
        QObject::connect(&box, &KqMeasureBox::UpLengthValueChanged, [&up](double value) { up.push_back(value); });
        Field(box, "Up_Length")->setValue(189.9);
        ASSERT_EQ(up.size(), 1u);
        EXPECT_DOUBLE_EQ(up[0], 189.9);
        EXPECT_NEAR(Ghost().GetPoints()[2].y, 10.6f, 1e-3);

        // Centre mode measures from the rectangle's middle.
        box.findChild<QRadioButton*>(QStringLiteral("center_radioButton"))->click();
        EXPECT_NEAR(Field(box, "Left_Length")->value(), 10.6, 1e-3);
        EXPECT_NEAR(Field(box, "Right_Length")->value(), 189.4, 1e-3);
        Field(box, "Right_Length")->setValue(100.0);
        EXPECT_NEAR(editor().GetPressPoint().x, 100.0f, 1e-3);
    }
    // The box gives the feedback flag back.
    EXPECT_EQ(editor().IsMeasureFeedbackOn(), feedback);
}

TEST_F(MeasureBoxTest, OnTheOutlineAnyTypedValueKeepsItThereAndOutsideAllIsZero)
{
    // The rectangle's left side on the pattern's.
    PreviewRectangle(vec2(10, 100));
    KqMeasureBox box(nullptr);
    Bind(box);
    EXPECT_NEAR(measure.GetLength(1, true), 0.0f, 1e-3);
    // The field cannot go below its 0.6 mm minimum.
    EXPECT_NEAR(Field(box, "Left_Length")->value(), 0.6, 1e-3);
    Field(box, "Left_Length")->setValue(25.0);
    EXPECT_NEAR(Ghost().GetPoints()[0].x, 0.0f, 1e-3);
    EXPECT_NEAR(Field(box, "Left_Length")->value(), 0.6, 1e-3);

    // Beyond the pattern nothing measures: every field 0 with maximum 0.
    PreviewRectangle(vec2(400, 100));
    box.UpdateMeasure();
    for (const char* name : {"Left_Length", "Right_Length", "Up_Length", "Down_Length"}) {
        EXPECT_EQ(Field(box, name)->value(), 0.0) << name;
        EXPECT_EQ(Field(box, name)->maximum(), 0.0) << name;
        EXPECT_EQ(Field(box, name)->minimum(), 0.0) << name;
    }
}

TEST_F(MeasureBoxTest, InAnEditModeATypedDistanceMovesTheSelectionInOneStep)
{
    view.SyncEditMode(21);
    pattern->Select();
    editor().SetCurrentShape(pattern);
    editor().RebuildTransformSelection();
    KqMeasureBox box(nullptr);
    Bind(box);
    // A whole closed shape starts in outline mode; its centre measures 100
    // to every side of itself.
    box.findChild<QRadioButton*>(QStringLiteral("center_radioButton"))->click();
    EXPECT_NEAR(measure.GetLength(1, false), 100.0f, 1e-3);
    const size_t steps = static_cast<size_t>(garment.editor.GetUndoRecordCount());
    box.ApplyLength(60.0f, 1);
    EXPECT_EQ(static_cast<size_t>(garment.editor.GetUndoRecordCount()), steps + 1);
    pattern->RefreshBounds(true, false);
    EXPECT_NEAR(pattern->GetBoundingRectangle().GetCenter().x, 60.0f, 1e-3);
    EXPECT_NEAR(pattern->GetBoundingRectangle().GetCenter().y, 100.0f, 1e-3);
}

} // namespace
} // namespace QuilvanixTest

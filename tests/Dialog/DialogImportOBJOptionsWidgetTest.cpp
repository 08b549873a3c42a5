// The value controls of the mesh exchange dialog: the scale that reaches the
// option record per unit, import and export, the guards against zero rates,
// steps and scales, the axis combos, the translation unit, the sampling
// ranges and the texture-seam preview.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QSignalBlocker>

#include "Dialog/DialogImportOBJ.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"
#include "ui_ImportOBJ.h"

using namespace Quilvane;

namespace {

// Kind numbers handed to the dialog's constructor. IsImport() is true for 11 and false for 24,
// which the scale test below asserts before it compares any figure.
constexpr int kImportObj = 11;
constexpr int kExportObj = 24;

// Builds a dialog on the shared Library with no scene and an empty path. The context holds the
// frame as a plain pointer, so the frame must outlive the dialog. The fixture's member does,
// because a test body's locals are destroyed before the fixture.
std::unique_ptr<DialogImportOBJ> MakeDialog(int kind, MainFrameBase* frame)
{
    DialogContext context;
    context.library = Library::GetInstance();
    context.mainFrame = frame;
    return std::make_unique<DialogImportOBJ>(context, nullptr, kind, nullptr, QString(), false, false);
}

// The array order defines the unit ids used throughout these tests: 0 is millimetres, 2 inches, 4
// metres and 6 is 8.6 feet. There is no range check, so the id must lie in 0 to 6. This is not the
// order of the translation unit box, where 3 is metres.
QAbstractButton* UnitRadio(Ui_ImportOBJ* ui, int id)
{
    QAbstractButton* radios[7] = {ui->rb_mm, ui->rb_cm,    ui->rb_inch,    ui->rb_feet,
                                  ui->rb_m,  ui->rb_8feet, ui->rb_8_6_feet};
    return radios[id];
}

// GoogleTest makes a new fixture for each test, so no test sees calls that another left in the
// frame.
class ExchangeOptions : public ::testing::Test {
protected:
    RecordingMainFrame frame;
};

// At 100 % an import multiplies by the unit's millimetres and an export
// divides by them, with the figures the exporters expect.
TEST_F(ExchangeOptions, RecordScaleFollowsUnitAndDirection)
{
    // One row per unit id. The import factor is the unit in millimetres and the export factor is
    // close to its inverse. For feet that is 304.8 and 0.00328084, for 8.6 feet it is 8.6 * 304.8
    // = 2621.28 and 0.00038149.
    struct Case {
        int id;
        float import;
        float exported;
    };
    const Case cases[] = {{0, 1.0f, 1.0f},           {1, 10.0f, 0.1f},     {2, 25.4f, 0.03937f},
                          {3, 304.8f, 0.00328084f},  {4, 1000.0f, 0.001f}, {5, 2438.4f, 0.0004101f},
                          {6, 2621.28f, 0.00038149f}};
    // Both dialogs get the same unit and percentage in each round, so the direction is all that
    // can make their scales differ.
    auto importing = MakeDialog(kImportObj, &frame);
    auto exporting = MakeDialog(kExportObj, &frame);
    ASSERT_TRUE(importing->IsImport());
    ASSERT_FALSE(exporting->IsImport());
    for (const Case& c : cases) {
        for (DialogImportOBJ* dialog : {importing.get(), exporting.get()}) {
            // The unit comes first and the percentage after it, because choosing a unit can write
            // a percentage of its own into the box, as OnSelectMeasureUnit does.
            UnitRadio(dialog->GetForm(), c.id)->setChecked(true);
            dialog->GetForm()->scaleSpin->setValue(100.0);
        }
        // Exactly: inches give 25.4 and 0.03937 (not 1 / 25.4).
        EXPECT_EQ(importing->ComputeRecordScale(-1.0f), c.import) << "unit " << c.id;
        // The -1 passed in is what comes back when no unit is checked. No row holds it, so a unit
        // that was not recognised cannot pass. EXPECT_EQ compares the floats bit for bit in
        // effect, so a factor computed as an inverse and rounded differently would fail.
        EXPECT_EQ(exporting->ComputeRecordScale(-1.0f), c.exported) << "unit " << c.id;
    }
    // The percentage scales on top of the unit.
    exporting->GetForm()->scaleSpin->setValue(50.0);
    // The loop left the exporting dialog on unit 6, so 50 % gives 0.00038149 * 0.5 = 0.000190745.
    EXPECT_FLOAT_EQ(exporting->ComputeRecordScale(-1.0f), 0.00038149f * 0.5f);
}

TEST_F(ExchangeOptions, WithoutACheckedUnitTheScaleKeepsItsValue)
{
    // The argument of ComputeRecordScale is the fallback value. With all seven radios off, it has
    // to come back unchanged.
    auto dialog = MakeDialog(kExportObj, &frame);
    Ui_ImportOBJ* ui = dialog->GetForm();
    QAbstractButton* radios[7] = {ui->rb_mm, ui->rb_cm,    ui->rb_inch,    ui->rb_feet,
                                  ui->rb_m,  ui->rb_8feet, ui->rb_8_6_feet};
    // Qt ignores setChecked(false) on the checked button of an exclusive group. Without this step
    // one unit would stay on and the fallback would not be reached.
    if (QButtonGroup* group = ui->rb_mm->group())
        group->setExclusive(false);
    for (QAbstractButton* radio : radios) {
        // Radio buttons outside a group exclude their siblings through autoExclusive, which
        // refuses to clear the checked one in the same way.
        radio->setAutoExclusive(false);
        radio->setChecked(false);
    }
    EXPECT_EQ(dialog->ComputeRecordScale(3.5f), 3.5f);
}

TEST_F(ExchangeOptions, ChoosingAUnitSetsTheScalePercentage)
{
    // The slot is called by hand after each setChecked(), since setChecked() emits no clicked
    // signal.
    auto importing = MakeDialog(kImportObj, &frame);
    // Each import percentage is the unit's millimetres times 100, in the order of UnitRadio: 25.4
    // becomes 2540 and 2621.28 becomes 262128. A spin box clamps what it is given, so its maximum
    // must be at least 262128 for the last entry to survive.
    const double importPercent[7] = {100, 1000, 2540, 30480, 100000, 243840, 262128};
    for (int id = 0; id < 7; ++id) {
        UnitRadio(importing->GetForm(), id)->setChecked(true);
        importing->OnSelectMeasureUnit();
        EXPECT_DOUBLE_EQ(importing->GetForm()->scaleSpin->value(), importPercent[id]) << id;
    }
    auto exporting = MakeDialog(kExportObj, &frame);
    QDoubleSpinBox* spin = exporting->GetForm()->scaleSpin;
    UnitRadio(exporting->GetForm(), 2)->setChecked(true);
    exporting->OnSelectMeasureUnit();
    // The export percentage for inches is 0.03937 * 100 = 3.937. A double spin box rounds to its
    // decimals, so with a single one it would hold 3.9 and the record would get the wrong scale.
    EXPECT_EQ(spin->decimals(), 3);
    EXPECT_DOUBLE_EQ(spin->value(), 3.937);
    UnitRadio(exporting->GetForm(), 0)->setChecked(true);
    exporting->OnSelectMeasureUnit();
    // Millimetres go back to one decimal. Qt rounds the minimum again when the decimals change, so
    // a minimum such as 0.01 would turn into 0.0 here unless it is set anew.
    EXPECT_EQ(spin->decimals(), 1);
    EXPECT_DOUBLE_EQ(spin->value(), 100.0);
    // Fewer decimals must not bring the minimum down to 0.
    spin->setValue(0.0);
    EXPECT_GT(spin->value(), 0.0);
}

TEST_F(ExchangeOptions, AutoScaleLocksMillimetresAtFullSize)
{
    for (int kind : {kImportObj, kExportObj}) {
        auto dialog = MakeDialog(kind, &frame);
        Ui_ImportOBJ* ui = dialog->GetForm();
        // Feet at 250 % is far from full size: an import would scale by 304.8 * 2.5 = 762. A
        // result of 1 below therefore shows that both the unit and the percentage were reset.
        ui->rb_feet->setChecked(true);
        ui->scaleSpin->setValue(250.0);
        ui->checkBoxAutoScale->setChecked(true);
        dialog->OnCheckAutoScale();
        EXPECT_TRUE(ui->rb_mm->isChecked());
        EXPECT_FALSE(ui->rb_cm->isEnabled());
        EXPECT_FALSE(ui->scaleSpin->isEnabled());
        // The fallback passed is 0, so a scale of 1 can only come from the checked millimetre unit
        // at 100 %.
        EXPECT_FLOAT_EQ(dialog->ComputeRecordScale(0.0f), 1.0f) << kind;
        ui->checkBoxAutoScale->setChecked(false);
        // Switching auto scale off unlocks the controls but does not bring feet back; millimetres
        // stay chosen.
        dialog->OnCheckAutoScale();
        EXPECT_TRUE(ui->rb_cm->isEnabled());
        EXPECT_TRUE(ui->scaleSpin->isEnabled());
        EXPECT_TRUE(ui->rb_mm->isChecked());
    }
}

// Zero would reach the readers and writers as a divisor or a collapse.
TEST_F(ExchangeOptions, RateStepAndScaleNeverReachTheRecordAsZero)
{
    auto dialog = MakeDialog(kExportObj, &frame);
    Ui_ImportOBJ* ui = dialog->GetForm();
    // With their own minimums in place the boxes would clamp 0 away. Lowering them lets the boxes
    // really hold 0, so that the getters' own guards are what is tested.
    ui->DirectInputBox->setMinimum(0.0);
    ui->Step_Spinbox->setMinimum(0.0);
    ui->scaleSpin->setMinimum(0.0);
    ui->DirectInputBox->setValue(0.0);
    ui->Step_Spinbox->setValue(0.0);
    ui->scaleSpin->setValue(0.0);
    // A unit must be checked here. Otherwise ComputeRecordScale would hand back the 0 passed to it
    // and the check below would fail.
    ui->rb_mm->setChecked(true);
    EXPECT_EQ(dialog->GetFps(), 1);
    EXPECT_FLOAT_EQ(dialog->GetSampleStep(), 0.1f);
    EXPECT_GT(dialog->ComputeRecordScale(0.0f), 0.0f);

    // The second guard sits in the boxes themselves. Once the minimums are back, the same
    // setValue(0.0) is clamped to 1 for the rate and to 0.1 for the step.
    dialog->ApplyValueMinimums();
    ui->DirectInputBox->setValue(0.0);
    ui->Step_Spinbox->setValue(0.0);
    ui->scaleSpin->setValue(0.0);
    EXPECT_DOUBLE_EQ(ui->DirectInputBox->value(), 1.0);
    EXPECT_DOUBLE_EQ(ui->Step_Spinbox->value(), 0.1);
    EXPECT_GT(ui->scaleSpin->value(), 0.0);

    // A rate button writes its number into the box.
    QObject::connect(ui->radioButton60, &QAbstractButton::clicked, dialog.get(), &DialogImportOBJ::OnSelectFps);
    // click() is needed because the slot hangs on clicked, which setChecked() does not emit.
    ui->radioButton60->click();
    EXPECT_EQ(dialog->GetFps(), 60);
}

// Taking an axis another combo shows hands that combo the axis given up.
TEST_F(ExchangeOptions, AxisCombosStayAPermutation)
{
    auto dialog = MakeDialog(kExportObj, &frame);
    Ui_ImportOBJ* ui = dialog->GetForm();
    QComboBox* combos[3] = {ui->comboBoxFromXTo, ui->comboBoxFromYTo, ui->comboBoxFromZTo};
    // Changes one combo and runs the slot once. The blocker keeps the combo's own signal from
    // starting the swap first, and its scope ends before the call so that the slot runs with
    // signals restored.
    const auto choose = [&](int axis, int index) {
        {
            const QSignalBlocker blocker(combos[axis]);
            combos[axis]->setCurrentIndex(index);
        }
        dialog->OnChangeXYZ(index);
    };
    const auto shown = [&] {
        return std::vector<int>{combos[0]->currentIndex(), combos[1]->currentIndex(), combos[2]->currentIndex()};
    };
    // Puts the combos on 0, 1, 2 without signals. The OnChangeXYZ call after the loop then lets
    // the dialog take this order over as its starting point.
    for (int axis = 0; axis < 3; ++axis) {
        const QSignalBlocker blocker(combos[axis]);
        combos[axis]->setCurrentIndex(axis);
    }
    dialog->OnChangeXYZ(0);
    ASSERT_EQ(shown(), (std::vector<int>{0, 1, 2}));

    // The steps build on each other: each starts from the permutation the one before it left, so
    // they cannot be reordered alone.
    struct Step {
        int axis;
        int index;
        std::vector<int> expected;
    };
    const Step steps[] = {
        {0, 1, {1, 0, 2}}, // X takes Y: the Y combo gets X's old axis
        {2, 1, {2, 0, 1}}, // Z takes Y from X
        {1, 1, {2, 1, 0}}, // Y takes Y from Z
        {1, 1, {2, 1, 0}}, // the same index again changes nothing
    };
    for (const Step& step : steps) {
        choose(step.axis, step.index);
        EXPECT_EQ(shown(), step.expected) << "axis " << step.axis << " to " << step.index;
        const std::vector<int> now = shown();
        // Three different values mean that no axis is used twice and none is lost.
        EXPECT_EQ(std::set<int>(now.begin(), now.end()).size(), 3u);
        // m_AxisIndex has to match the combos after every step, because the next swap needs the
        // axis that the changed combo showed before.
        EXPECT_EQ(std::vector<int>(dialog->m_AxisIndex, dialog->m_AxisIndex + 3), now);
    }
}

TEST_F(ExchangeOptions, TranslationFollowsItsUnit)
{
    auto dialog = MakeDialog(kImportObj + 1, &frame);
    Ui_ImportOBJ* ui = dialog->GetForm();
    // Index 3 is metres and index 1 centimetres. The unit is set before the values so that these
    // count as metres: 1.0 becomes 100.0 and -0.5 becomes -50.0, while the untouched Y stays 0.
    dialog->OnChangedTranslationComboBox(3);
    ui->doubleSpinBoxX->setValue(1.0);
    ui->doubleSpinBoxZ->setValue(-0.5);
    dialog->OnChangedTranslationComboBox(1);
    EXPECT_DOUBLE_EQ(ui->doubleSpinBoxX->value(), 100.0);
    EXPECT_DOUBLE_EQ(ui->doubleSpinBoxZ->value(), -50.0);
    EXPECT_DOUBLE_EQ(ui->doubleSpinBoxY->value(), 0.0);
    // The label follows the index passed to the slot; the test itself does not move the unit box.
    EXPECT_EQ(ui->labelUnitX->text(), ui->comboBoxUnit->itemText(1));
}

TEST_F(ExchangeOptions, SamplingRangesAndShownOptionsFollowTheirControls)
{
    auto dialog = MakeDialog(32, &frame);
    Ui_ImportOBJ* ui = dialog->GetForm();
    // The step bounds the relative samples on both sides of 0. A step of 0.5 allows 0 to 0.5 for
    // the high one and -0.5 to 0 for the low one.
    ui->Step_Spinbox->setValue(0.5);
    dialog->OnSetFrameRelativeSampleMaxValue();
    EXPECT_DOUBLE_EQ(ui->Frame_Relative_Sample_High->minimum(), 0.0);
    EXPECT_DOUBLE_EQ(ui->Frame_Relative_Sample_High->maximum(), 0.5);
    EXPECT_DOUBLE_EQ(ui->Frame_Relative_Sample_Low->minimum(), -0.5);
    EXPECT_DOUBLE_EQ(ui->Frame_Relative_Sample_Low->maximum(), 0.0);
    ui->Frame_Relative_Sample->setChecked(false);
    dialog->OnSetFrameRelativeSampleEnabled();
    EXPECT_FALSE(ui->Frame_Relative_Sample_Low->isEnabled());
    ui->Frame_Relative_Sample->setChecked(true);
    dialog->OnSetFrameRelativeSampleEnabled();
    EXPECT_TRUE(ui->High_Label->isEnabled());

    dialog->OnTransitionChangedCheckState(Qt::Checked);
    // The dialog is not shown in this test, so isVisible() would be false for all its children.
    // isHidden() tells whether a control was hidden explicitly.
    EXPECT_FALSE(ui->transition_checkBox->isHidden());
    ui->transition_checkBox->setChecked(true);
    // Hiding the option also clears its tick, so an option the user can no longer see does not
    // stay on.
    dialog->OnTransitionChangedCheckState(Qt::Unchecked);
    EXPECT_TRUE(ui->transition_checkBox->isHidden());
    EXPECT_FALSE(ui->transition_checkBox->isChecked());

    // Adding an OBJ as a morph target asks for frames and no translation.
    auto adding = MakeDialog(12, &frame);
    Ui_ImportOBJ* add = adding->GetForm();
    add->ui_Option4->setChecked(true);
    adding->OnChangeLoadObjectTypeButtonGroup(add->ui_Option4);
    EXPECT_FALSE(add->widget_FrameCount->isHidden());
    EXPECT_TRUE(add->frame_Translation->isHidden());
}

TEST_F(ExchangeOptions, MultipleObjectsDropTheCacheAnimation)
{
    auto dialog = MakeDialog(23, &frame);
    Ui_ImportOBJ* ui = dialog->GetForm();
    // This dialog was built without a scene, and the animation options come out off.
    dialog->UpdateFbxAnimationChecks();
    EXPECT_FALSE(ui->cacheAnimationCheckBox->isEnabled());
    EXPECT_FALSE(ui->animationCheckBox->isChecked());

    // Forced back on, so that the checks after the press see a change and not the state left by
    // UpdateFbxAnimationChecks.
    ui->cacheAnimationCheckBox->setEnabled(true);
    ui->cacheAnimationCheckBox->setChecked(true);
    // Connected by name, as a pressed connection that cannot be taken off
    // by member pointer: the click made inside must not come back.
    for (QAbstractButton* radio : {static_cast<QAbstractButton*>(ui->radioButtonSingleObject),
                                   static_cast<QAbstractButton*>(ui->radioButtonMultipleObjects)})
        QObject::connect(radio, SIGNAL(pressed()), dialog.get(), SLOT(OnFbxExportMeshMessage()));
    // Only the signal is emitted and no mouse press takes place, so the radio can become checked
    // only through the slot. A click made there emits pressed again, which would re-enter the slot
    // without end if it were not held off.
    Q_EMIT ui->radioButtonMultipleObjects->pressed();
    EXPECT_TRUE(ui->radioButtonMultipleObjects->isChecked());
    EXPECT_FALSE(ui->cacheAnimationCheckBox->isChecked());
    EXPECT_FALSE(ui->cacheAnimationCheckBox->isEnabled());
    Q_EMIT ui->radioButtonSingleObject->pressed();
    EXPECT_TRUE(ui->radioButtonSingleObject->isChecked());
}

// The unified texture previews its seam fill on the patterns and takes it
// back when it, or the unified UV layout, is turned off.
TEST_F(ExchangeOptions, SeamFillPreviewIsTakenBackWithTheUnifiedLayout)
{
    // Declared before the dialog and so destroyed after it: a dialog that goes away still takes
    // its preview back from the editor.
    QuilvanixTest::LibraryPatternEditor garment;
    PatternEditor& editor = garment.editor;
    // The dialog is given no editor directly and finds it through the library. With another one
    // registered, the checks below would watch the wrong editor.
    ASSERT_EQ(Library::GetInstance()->GetPatternEditor(), &editor);
    auto dialog = MakeDialog(kExportObj, &frame);
    Ui_ImportOBJ* ui = dialog->GetForm();
    QObject::connect(ui->TextureBakeCheckbox, &QAbstractButton::toggled, dialog.get(),
                     &DialogImportOBJ::OnTextureBakeCheckState);

    ui->ui_MatchingUVLayOut->setChecked(true);
    dialog->OnMatchgUVLayoutCheckState();
    EXPECT_FALSE(ui->frame_Texturebake->isHidden());
    ui->fillTextureSeam_Value->setValue(4.0);
    ui->TextureBakeCheckbox->setChecked(true);
    // Not on screen (a silent caller): no preview that no one would see.
    EXPECT_FALSE(editor.IsTextureSeamFillApplied());
    // Showing the dialog applies the preview that was held back, with the 4.0 entered before the
    // tick.
    dialog->show();
    EXPECT_TRUE(editor.IsTextureSeamFillApplied());
    EXPECT_FLOAT_EQ(editor.GetTextureSeamFill(), 4.0f);
    ui->fillTextureSeam_Value->setValue(7.0);
    // A new width replaces the applied one at once; the tick need not be toggled.
    dialog->OnSetFillTextureSeamValue();
    EXPECT_FLOAT_EQ(editor.GetTextureSeamFill(), 7.0f);
    EXPECT_FALSE(Library::GetInstance()->IsModalDialogOpen());

    // The texture option depends on the unified layout. Turning the layout off unticks the option,
    // removes the fill from the patterns and hides the frame.
    ui->ui_MatchingUVLayOut->setChecked(false);
    dialog->OnMatchgUVLayoutCheckState();
    EXPECT_FALSE(ui->TextureBakeCheckbox->isChecked());
    EXPECT_FALSE(editor.IsTextureSeamFillApplied());
    EXPECT_TRUE(ui->frame_Texturebake->isHidden());
}

} // namespace

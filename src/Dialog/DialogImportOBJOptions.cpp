/*
 * Turns the dialog's controls into the figures an import or export uses, and keeps controls that
 * depend on each other consistent. Most slots read the widgets directly, with m_IsImport and
 * m_Kind choosing the branch. Two stored values, m_AxisIndex and m_TranslationUnitIndex, hold what
 * was applied last and must match the widgets before their slots run, because the slots work from
 * old to new. Thin or thick mode and the seam fill preview reach beyond the dialog, into the cloth
 * controller and the pattern editor, and each is followed by a redraw while the library's modal
 * flag is set.
 */
#include <algorithm>
#include <cmath>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QSettings>
#include <QSignalBlocker>

#include "Dialog/DialogImportOBJ.h"
#include "Dialog/TranslationUnits.h"
#include "FileDialog/FileDialogUtility.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/LengthUnit.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "ui_ImportOBJ.h"

namespace Quilvane {

namespace {

// Millimetres per file unit, and file units per millimetre, one per unit
// radio id; single precision, the figures the readers and writers expect.
// The percentage is made a ratio first, so that 100 % gives each figure
// exactly (a factor of 0.254 per percent would give 25.400002 for inches).
constexpr float kImportUnitFactor[7] = {1.0f, 10.0f, 25.4f, 304.8f, 1000.0f, 2438.4f, 2621.28f};
// Each entry is about the inverse of the import entry at the same index: 1 / 25.4 is 0.03937. Both
// tables follow the radio order in CheckedMeasureUnitId, so the three have to change together.
constexpr float kExportUnitFactor[7] = {1.0f, 0.1f, 0.03937f, 0.00328084f, 0.001f, 0.0004101f, 0.00038149f};

// A frame rate or sampling step of 0 makes the readers and writers divide
// by zero; a scale of 0 collapses every point.
constexpr int kMinimumFps = 1;
constexpr double kMinimumSampleStep = 0.1;

ClothController* ClothOf(const DialogContext& context)
{
    return context.library ? dynamic_cast<ClothController*>(context.library->GetClothController()) : nullptr;
}

} // namespace

// The id is the radio's place in this array and the index into the factor tables. It is -1 when no
// radio is checked, which callers must test before indexing.
int DialogImportOBJ::CheckedMeasureUnitId() const
{
    const QAbstractButton* radios[7] = {ui->rb_mm, ui->rb_cm,    ui->rb_inch,    ui->rb_feet,
                                        ui->rb_m,  ui->rb_8feet, ui->rb_8_6_feet};
    for (int id = 0; id < 7; ++id)
        if (radios[id]->isChecked())
            return id;
    return -1;
}

// Multiplies the percentage by the unit's factor: 50 % with rb_inch on import gives 0.5 * 25.4 =
// 12.7. Without a checked unit the caller's present scale is returned unchanged.
float DialogImportOBJ::ComputeRecordScale(float current) const
{
    const int id = CheckedMeasureUnitId();
    if (id < 0)
        return current;
    // The lower bound is the smallest step the box can show, so three decimals give 0.001 and the
    // scale never becomes 0.
    const double percent = std::max(ui->scaleSpin->value(), std::pow(10.0, -ui->scaleSpin->decimals()));
    const float* factors = m_IsImport ? kImportUnitFactor : kExportUnitFactor;
    return static_cast<float>(percent * 0.01 * static_cast<double>(factors[id]));
}

int DialogImportOBJ::GetFps() const
{
    // The cast drops a fraction, so 29.97 gives 29; 0.5 gives 0, which the minimum lifts to 1.
    return std::max(kMinimumFps, static_cast<int>(ui->DirectInputBox->value()));
}

float DialogImportOBJ::GetSampleStep() const
{
    return static_cast<float>(std::max(kMinimumSampleStep, ui->Step_Spinbox->value()));
}

// Puts the limits of GetFps, GetSampleStep and ComputeRecordScale on the boxes too, so that the
// user sees the value that is used. The scale limit depends on the decimals and must be set again
// whenever they change.
void DialogImportOBJ::ApplyValueMinimums()
{
    ui->DirectInputBox->setMinimum(kMinimumFps);
    ui->Step_Spinbox->setMinimum(kMinimumSampleStep);
    ui->scaleSpin->setMinimum(std::pow(10.0, -ui->scaleSpin->decimals()));
}

void DialogImportOBJ::OnSelectMeasureUnit()
{
    const int id = CheckedMeasureUnitId();
    if (m_IsImport) {
        // These are the import factors times 100, such as 25.4 to 2540. The last unit has no
        // entry: id 6 takes the fallback 262128, and so does -1 when no radio is checked.
        static const double kPercent[6] = {100.0, 1000.0, 2540.0, 30480.0, 100000.0, 243840.0};
        ui->scaleSpin->setValue(id >= 0 && id < 6 ? kPercent[id] : 262128.0);
        return;
    }
    struct ExportScale {
        int decimals;
        double percent;
    };
    // Small percentages need more decimals, because the box rounds to what it shows: at three
    // decimals 3.937008 becomes 3.937, and 0.328084 needs all six.
    static const ExportScale kExport[6] = {{1, 100.0},    {3, 10.0}, {3, 3.937008},
                                           {6, 0.328084}, {6, 0.1},  {6, 0.0410105}};
    const ExportScale chosen = id >= 0 && id < 6 ? kExport[id] : ExportScale{6, 0.0381493};
    // Decimals come first, since the minimum and the value are both rounded to them. With one
    // decimal still set, 0.328084 would end as 0.3.
    ui->scaleSpin->setDecimals(chosen.decimals);
    // Fewer decimals round the minimum to 0; keep it the smallest step shown.
    ui->scaleSpin->setMinimum(std::pow(10.0, -chosen.decimals));
    // Set after the minimum, which would otherwise clamp it: 0.0410105 under an old minimum of 0.1
    // would be raised to 0.1.
    ui->scaleSpin->setValue(chosen.percent);
}

// Automatic scale fixes millimetres at 100 % and locks the controls. Switching it off only unlocks
// them; the unit and scale chosen earlier do not come back.
void DialogImportOBJ::OnCheckAutoScale()
{
    QAbstractButton* radios[7] = {ui->rb_mm, ui->rb_cm,    ui->rb_inch,    ui->rb_feet,
                                  ui->rb_m,  ui->rb_8feet, ui->rb_8_6_feet};
    const bool automatic = ui->checkBoxAutoScale->isChecked();
    if (automatic) {
        ui->rb_mm->setChecked(true);
        ui->scaleSpin->setValue(100.0);
    }
    for (QAbstractButton* radio : radios)
        radio->setEnabled(!automatic);
    ui->scaleSpin->setEnabled(!automatic);
}

// Keeps the three axis choices different by swapping. From the indices 0, 1, 2, setting X to 1
// finds Y holding 1, so Y takes X's old 0 and the result is 1, 0, 2.
void DialogImportOBJ::OnChangeXYZ(int index)
{
    QComboBox* combos[3] = {ui->comboBoxFromXTo, ui->comboBoxFromYTo, ui->comboBoxFromZTo};
    int emitter = -1;
    for (int axis = 0; axis < 3; ++axis)
        if (sender() == combos[axis])
            emitter = axis;
    // Called directly, the emitter is the combo that left its applied index.
    for (int axis = 0; emitter < 0 && axis < 3; ++axis)
        if (combos[axis]->currentIndex() == index && index != m_AxisIndex[axis])
            emitter = axis;
    if (emitter >= 0) {
        // setCurrentIndex below would otherwise emit a change and enter this slot again in the
        // middle of the swap.
        const QSignalBlocker blockX(combos[0]);
        const QSignalBlocker blockY(combos[1]);
        const QSignalBlocker blockZ(combos[2]);
        static const int kCompareOrder[3][2] = {{1, 2}, {0, 2}, {0, 1}};
        for (int other : kCompareOrder[emitter]) {
            if (combos[other]->currentIndex() == index) {
                // m_AxisIndex still holds the emitter's index from before the change, which is the
                // one now free.
                combos[other]->setCurrentIndex(m_AxisIndex[emitter]);
                break;
            }
        }
    }
    // Comes last because the swap needs the old indices, and runs even without an emitter so that
    // the stored indices match the combos again.
    for (int axis = 0; axis < 3; ++axis)
        m_AxisIndex[axis] = combos[axis]->currentIndex();
}

// Converts the three offsets so that they keep their length in the new unit. The old unit is known
// only from m_TranslationUnitIndex, so it has to be read before the index is overwritten.
void DialogImportOBJ::OnChangedTranslationComboBox(int index)
{
    const int oldUnit = TranslationUnitCode(m_TranslationUnitIndex);
    const int newUnit = TranslationUnitCode(index);
    m_TranslationUnitIndex = index;
    QDoubleSpinBox* values[3] = {ui->doubleSpinBoxX, ui->doubleSpinBoxY, ui->doubleSpinBoxZ};
    for (QDoubleSpinBox* value : values)
        value->setValue(ConvertLengthUnit(static_cast<float>(value->value()), oldUnit, newUnit));
    const QString unitText = ui->comboBoxUnit->itemText(index);
    ui->labelUnitX->setText(unitText);
    ui->labelUnitY->setText(unitText);
    ui->labelUnitZ->setText(unitText);
}

void DialogImportOBJ::OnSelectFps()
{
    // The button's text is the rate: "30" sets 30. Text that is not a plain number converts to 0,
    // which the box raises to its minimum.
    if (const auto* button = qobject_cast<QAbstractButton*>(sender()))
        ui->DirectInputBox->setValue(button->text().toDouble());
}

void DialogImportOBJ::OnSetFrameRelativeSampleEnabled()
{
    const bool on = ui->Frame_Relative_Sample->isChecked();
    ui->Low_Label->setEnabled(on);
    ui->High_Label->setEnabled(on);
    ui->Frame_Relative_Sample_Low->setEnabled(on);
    ui->Frame_Relative_Sample_High->setEnabled(on);
}

void DialogImportOBJ::OnSetFrameRelativeSampleMaxValue()
{
    const double step = ui->Step_Spinbox->value();
    ui->Frame_Relative_Sample_High->setRange(0.0, step);
    ui->Frame_Relative_Sample_Low->setRange(-step, 0.0);
}

void DialogImportOBJ::OnTransitionChangedCheckState(int state)
{
    const bool shown = state == Qt::Checked;
    ui->transition_dummyLabel->setVisible(shown);
    ui->transition_checkBox->setVisible(shown);
    ui->transition_doubleSpinBox->setVisible(shown);
    // Hiding also clears the check, so an option the user cannot see is not left on; it comes back
    // unchecked.
    if (!shown)
        ui->transition_checkBox->setChecked(false);
}

void DialogImportOBJ::OnChangeLoadObjectTypeButtonGroup(QAbstractButton*)
{
    const bool morph = ui->ui_Option4->isChecked();
    ui->widget_FrameCount->setVisible(morph);
    // Only these two kinds trade the translation frame for the frame count; for others its
    // visibility is left as it is.
    if (m_Kind == 3 || m_Kind == 12)
        ui->frame_Translation->setVisible(!morph);
}

// Mode 1 is thin and 0 is thick, as the two radio slots pass them. Switches the garment itself,
// not just the dialog, then rebuilds the lists from the new render meshes.
void DialogImportOBJ::SwitchClothRenderMode(int mode)
{
    Library* library = GetContext().library;
    // Only a dialog over the main window may change its 3D view.
    auto* frame = dynamic_cast<MainFrameBase*>(parentWidget());
    ClothController* cloth = ClothOf(GetContext());
    if (!library || !frame || !frame->Get3DView() || !cloth)
        return;
    // Without this test a click on the mode already in use would refill the lists and lose the
    // user's check marks.
    if (library->GetClothDisplayState().GetClothRenderMode() == mode)
        return;
    // The flag may already be set by whoever opened the dialog, so its old value is put back
    // instead of false.
    const bool wasModal = library->IsModalDialogOpen();
    library->SetModalDialogOpen(true);
    cloth->SetClothRenderMode(mode);
    frame->Get3DView()->RequestRedraw(true);
    library->SetModalDialogOpen(wasModal);
    // Thick meshes are other render meshes than thin ones.
    RefillLists(m_SceneRoot, 2047);
    SyncGroupChecks();
}

void DialogImportOBJ::OnClickedThinRadioButton()
{
    SwitchClothRenderMode(1);
    UpdateFrameObjectInnerState();
}

void DialogImportOBJ::OnClickedThickRadioButton()
{
    // Without a garment the welding frame is left untouched too, unlike in the thin slot.
    if (!ClothOf(GetContext()))
        return;
    SwitchClothRenderMode(0);
    UpdateFrameObjectInnerState();
}

bool DialogImportOBJ::HasGarmentCacheAnimation() const
{
    // The timeline holds articulated-body animations only; none of them
    // carries a garment cache.
    return false;
}

void DialogImportOBJ::UpdateFbxAnimationChecks()
{
    Library* library = GetContext().library;
    const AnimationTimeline* timeline = library ? library->GetAnimationController() : nullptr;
    // Without a library or timeline the count is 0, so the loop is skipped and the block after it
    // switches both checks off.
    const size_t count = timeline ? timeline->GetInstanceCount() : 0;
    bool any = false;
    for (size_t i = 0; i < count; ++i) {
        if (!timeline->GetInstanceAnimation(i))
            continue;
        any = true;
        // An animation that is not a deformable body leaves nothing the
        // file could carry as cache or body animation.
        ui->cacheAnimationCheckBox->setChecked(false);
        ui->cacheAnimationCheckBox->setEnabled(false);
        ui->animationCheckBox->setChecked(false);
        ui->animationCheckBox->setEnabled(false);
    }
    if (!any) {
        ui->cacheAnimationCheckBox->setChecked(false);
        ui->cacheAnimationCheckBox->setEnabled(false);
        ui->animationCheckBox->setChecked(false);
        ui->animationCheckBox->setEnabled(false);
    }
}

// Expects the pressed signal, which comes before the radio changes state. The isChecked tests
// therefore let through only a press that switches the choice, and a press on the current radio
// does nothing.
void DialogImportOBJ::OnFbxExportMeshMessage()
{
    QAbstractButton* pressed = qobject_cast<QAbstractButton*>(sender());
    if (pressed == ui->radioButtonMultipleObjects && !ui->radioButtonMultipleObjects->isChecked()) {
        if (HasGarmentCacheAnimation() && ui->cacheAnimationCheckBox->isChecked())
            ShowMessageBox(tr("Animation data will not be included if multiple objects are exported."));
        ui->radioButtonMultipleObjects->setChecked(true);
        ui->cacheAnimationCheckBox->setChecked(false);
        ui->cacheAnimationCheckBox->setEnabled(false);
    } else if (pressed == ui->radioButtonSingleObject && !ui->radioButtonSingleObject->isChecked()) {
        // click() emits pressed again, through whatever connection brought
        // us here; the guard keeps that call out.
        static bool clicking = false;
        if (clicking)
            return;
        // Has to be set before click(), which emits pressed while the radio is still unchecked and
        // so would enter this branch again without end.
        clicking = true;
        QAbstractButton* single = ui->radioButtonSingleObject;
        // Connected for this one click, so that the welding frame is updated once the radio is
        // really checked, and removed afterwards so that connections do not pile up.
        connect(single, &QAbstractButton::clicked, this, &DialogImportOBJ::UpdateFrameObjectInnerState);
        single->click();
        disconnect(single, &QAbstractButton::clicked, this, &DialogImportOBJ::UpdateFrameObjectInnerState);
        clicking = false;
        if (HasGarmentCacheAnimation()) {
            ui->cacheAnimationCheckBox->setChecked(true);
            ui->cacheAnimationCheckBox->setEnabled(true);
        }
    }
}

// Does nothing without a main frame or 2D view, so callers need not test for them.
void DialogImportOBJ::RepaintPatternView()
{
    MainFrameBase* frame = GetContext().mainFrame;
    if (frame && frame->Get2DView())
        frame->Get2DView()->Refresh();
}

// The bake options are shown only with a unified layout. Switching it on also checks the patterns
// against the UV guide and warns, but does not undo the choice.
void DialogImportOBJ::OnMatchgUVLayoutCheckState()
{
    if (m_Kind >= 31 && m_Kind <= 33)
        return;
    const bool unified = ui->ui_MatchingUVLayOut->isChecked();
    ui->frame_Texturebake->setVisible(unified);
    if (!unified && ui->TextureBakeCheckbox->isChecked()) {
        // Uses click() and not setChecked(), so that clicked goes out as well and slots on it can
        // react.
        ui->TextureBakeCheckbox->click();
        return;
    }
    if (!unified)
        return;
    Library* library = GetContext().library;
    PatternEditor* editor = library ? library->GetPatternEditor() : nullptr;
    ClothController* cloth = ClothOf(GetContext());
    if (editor && cloth && !editor->PatternsInsideUVGuide(cloth->CollectPatterns()))
        ShowMessageBox(
            tr("Some of the texture images may not save properly when a pattern overlaps with the UV guide boundary."));
}

void DialogImportOBJ::OnTextureBakeCheckState()
{
    if (m_Kind == 31 || m_Kind == 32)
        return;
    Library* library = GetContext().library;
    if (!library)
        return;
    // Built silently, the dialog previews nothing that no one takes back.
    if (ui->TextureBakeCheckbox->isChecked() && !isVisible())
        return;
    library->SetModalDialogOpen(true);
    if (PatternEditor* editor = library->GetPatternEditor()) {
        if (ui->TextureBakeCheckbox->isChecked())
            editor->ApplyTextureSeamFill(static_cast<float>(ui->fillTextureSeam_Value->value()));
        else
            editor->RemoveTextureSeamFill();
    }
    RepaintPatternView();
    library->SetModalDialogOpen(false);
}

void DialogImportOBJ::OnSetFillTextureSeamValue()
{
    // A new value matters only while the preview is on; otherwise OnTextureBakeCheckState reads
    // the box when baking is switched on.
    if (m_Kind == 31 || m_Kind == 32 || !ui->TextureBakeCheckbox->isChecked() || !isVisible())
        return;
    Library* library = GetContext().library;
    PatternEditor* editor = library ? library->GetPatternEditor() : nullptr;
    if (!editor)
        return;
    editor->ApplyTextureSeamFill(static_cast<float>(ui->fillTextureSeam_Value->value()));
    library->SetModalDialogOpen(true);
    RepaintPatternView();
    library->SetModalDialogOpen(false);
}

void DialogImportOBJ::OnTextureBakeSavePath()
{
    if (m_Kind == 31 || m_Kind == 32)
        return;
    QSettings settings(ProgramVersion::GetInstance()->GetText(), QStringLiteral("DialogOBJ"));
    // The group is the kind's name, so each name remembers its own folder.
    settings.beginGroup(m_KindName);
    QString folder = settings.value(QStringLiteral("TextureBake Path")).toString();
    if (folder.isEmpty())
        folder = GetAssetsFolderPath() + QStringLiteral("TextureBake/");
    const QString path = GetSaveFileNameWrapper(this, tr("Save File"), folder, QStringLiteral("PNG(*.png)"));
    // A cancelled file dialog leaves both the shown path and the remembered folder as they were.
    if (path.isEmpty())
        return;
    ui->TextureBakePath->setText(path);
    // Only the folder is kept, as the starting place for the next time; the file name lives in the
    // text field.
    settings.setValue(QStringLiteral("TextureBake Path"), GetFileDirectory(path));
}

} // namespace Quilvane

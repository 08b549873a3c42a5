/*
 * Turns the state of the mesh exchange dialog's controls into its result when the user confirms or
 * cancels. OnSetValue is the confirming path: it reads axes and translation into members, then
 * picks one avatar mesh for an import or gathers the checked list items for an export. FillOption
 * then copies those members and the remaining controls into m_Option, after which the settings are
 * stored and the dialog is accepted. OnReject leaves both the options and the store untouched.
 * m_Kind, the number of the current operation, steers most choices, and OnLoadtypeChanged may
 * change it while the dialog is open.
 */
#include "Dialog/DialogImportOBJ.h"
#include "Dialog/TranslationUnits.h"

#include <QButtonGroup>
#include <QListWidget>

#include "Source/Common/LengthUnit.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "ui_ImportOBJ.h"

namespace Quilvane {

namespace {

// The kinds that open or add a whole avatar or scene and take a
// translation when adding.
bool IsOpenOrAddKind(int kind)
{
    return (kind >= 0 && kind <= 3) || (kind >= 9 && kind <= 12);
}

// Gives -1 both for a missing group and for a group with no button checked. FillOption tests for
// that, so an option without a choice keeps the value it already had.
int CheckedId(const QButtonGroup* group)
{
    return group != nullptr ? group->checkedId() : -1;
}

// A null element fails the cast too and counts as no overlay.
bool IsPrintOverlay(Element* element)
{
    auto* shape = dynamic_cast<MatShape*>(element);
    return shape != nullptr && shape->GetPrintOverlayMatMesh() != nullptr;
}

} // namespace

// Reads m_AxisIndex and m_SelectedObjects rather than their controls, so OnSetValue must have
// refreshed both members before this runs.
void DialogImportOBJ::FillOption()
{
    MeshExchangeOption& option = m_Option;
    option.scale = ComputeRecordScale(option.scale);
    option.autoScale = ui->checkBoxAutoScale->isChecked();
    option.timeScale = 1.0f;
    if (const int weld = CheckedId(ui->buttonGroup); weld >= 0)
        option.weldType = weld;
    option.axisX = m_AxisIndex[0];
    option.axisY = m_AxisIndex[1];
    option.axisZ = m_AxisIndex[2];
    // Alembic and GoZ exports always write one shared UV layout.
    option.matchUVLayout = ui->ui_MatchingUVLayOut->isChecked() || m_Kind == 32 || m_Kind == 33;
    option.invertX = ui->checkBoxInvertX->isChecked();
    option.invertY = ui->checkBoxInvertY->isChecked();
    option.invertZ = ui->checkBoxInvertZ->isChecked();
    option.firstFixedFlag = true;
    option.singleObject = ui->radioButtonSingleObject->isChecked();
    option.secondFixedFlag = true;
    option.zipWithTextures = ui->compress_obj->isChecked();
    option.diffuseCombined = ui->diffuse_combined_texture->isChecked();
    option.excludeAmbient = ui->checkBox_modo->isChecked();
    option.includeInnerShape = ui->includeInnerShape->isChecked();
    // Kind 30 stores the same entries as kind 24; this flag is what tells the two apart in the
    // option.
    option.selectedOnly = m_Kind == 30;
    option.saveMetaData = ui->checkBox_meta_data->isChecked();
    option.asciiFile = ui->FileTypeComboBox->currentIndex() != 0;
    option.fbxSdkVersion = ui->FbxSdkVersionComboBox->currentIndex();
    if (const int method = CheckedId(m_TextureSavingMethod); method >= 0)
        option.textureSavingMethod = method;
    option.exportTarget = m_Kind == 23 ? 1 : m_Kind == 31 ? 2 : 0;
    option.fps = GetFps();
    option.sampleStep = GetSampleStep();
    option.relativeSample = ui->Frame_Relative_Sample->isChecked();
    option.relativeSampleLow = float(ui->Frame_Relative_Sample_Low->value());
    option.relativeSampleHigh = float(ui->Frame_Relative_Sample_High->value());
    option.includeAvatarShape = ui->IncludeAvatarShape->isChecked();
    option.objects = m_SelectedObjects;
    option.exportNames = m_ExportNames;
    if (const int type = CheckedId(m_LoadObjectTypeGroup); type >= 0)
        option.loadObjectType = type;
    option.moveGarment = ui->moveGarment_Checkbox->isChecked();
    if (ui->ui_MatchingUVLayOut->isChecked()) {
        option.unifiedTexture = ui->TextureBakeCheckbox->isChecked();
        option.textureSize = float(ui->textureBakeSize_Value->value());
        option.seamFill = float(ui->fillTextureSeam_Value->value());
    }
    option.textureBakePath = ui->TextureBakePath->text();
}

bool DialogImportOBJ::IsAddMode() const
{
    return ui->radio_add->isChecked();
}

// The result is in millimetres and comes from m_Translation, which OnSetValue fills, so edits in
// the fields show up here after OK and not while typing. Outside add mode it is zero even if the
// fields hold numbers.
vec3 DialogImportOBJ::GetTranslation() const
{
    if (!IsOpenOrAddKind(m_Kind) || !ui->radio_add->isChecked())
        return vec3(0.0f, 0.0f, 0.0f);
    return vec3(m_Translation[0], m_Translation[1], m_Translation[2]);
}

void DialogImportOBJ::TakeBackSeamFillPreview()
{
    Library* library = GetContext().library;
    PatternEditor* editor = library != nullptr ? library->GetPatternEditor() : nullptr;
    if (editor != nullptr && editor->IsTextureSeamFillApplied())
        editor->RemoveTextureSeamFill();
}

// Some kinds first overwrite the check states in the lists, so the later walk over m_ListItems
// needs no rule per kind. Other kinds keep what the user ticked.
void DialogImportOBJ::CollectCheckedObjects()
{
    QListWidget* patterns = ui->ui_SelectAllPatternsList;
    QListWidget* avatars = ui->ui_SelectAllAvatarsList;
    const auto setAll = [](QListWidget* list, Qt::CheckState state) {
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setCheckState(state);
    };
    // Caches carry the garment's motion only; FBX, Alembic and GoZ take the
    // whole scene whatever the lists show.
    if (m_Kind >= 26 && m_Kind <= 29) {
        setAll(patterns, Qt::Checked);
        setAll(avatars, Qt::Unchecked);
        OnSelectAllTrims(Qt::Checked);
    } else if (m_Kind == 23 || m_Kind == 32 || m_Kind == 33) {
        setAll(patterns, Qt::Checked);
        setAll(avatars, Qt::Checked);
        OnSelectAllTrims(Qt::Checked);
    }
    std::vector<Element*> objects;
    for (const auto& [item, element] : m_ListItems) {
        if (item == nullptr || item->checkState() != Qt::Checked)
            continue;
        // A unified texture already holds the prints.
        if (m_Option.unifiedTexture && IsPrintOverlay(element))
            continue;
        objects.push_back(element);
    }
    m_SelectedObjects = std::move(objects);
}

void DialogImportOBJ::OnSetValue()
{
    m_AxisIndex[0] = ui->comboBoxFromXTo->currentIndex();
    m_AxisIndex[1] = ui->comboBoxFromYTo->currentIndex();
    m_AxisIndex[2] = ui->comboBoxFromZTo->currentIndex();
    if (IsOpenOrAddKind(m_Kind)) {
        // The fields hold numbers in the unit chosen in the combo box. With centimetres chosen,
        // 2.5 is kept as 25.
        const int unit = TranslationUnitCode(ui->comboBoxUnit->currentIndex());
        const QDoubleSpinBox* fields[3] = {ui->doubleSpinBoxX, ui->doubleSpinBoxY, ui->doubleSpinBoxZ};
        for (int axis = 0; axis < 3; ++axis)
            m_Translation[axis] = ConvertLengthUnit(float(fields[axis]->value()), unit, kUnitMillimetre);
    }
    if (m_IsImport) {
        // Cleared first, so an import with no avatar ticked ends with null and not with an earlier
        // pick.
        m_SelectedAvatarMesh = nullptr;
        QListWidget* avatars = ui->ui_SelectAllAvatarsList;
        // Row n of the list stands for m_AvatarMeshes[n]. The smaller count bounds the walk if the
        // two differ in length, and the first ticked row wins: with rows 1 and 3 ticked, row 1 is
        // taken.
        const int count = std::min(avatars->count(), int(m_AvatarMeshes.size()));
        for (int row = 0; row < count; ++row) {
            if (avatars->item(row)->checkState() == Qt::Checked) {
                m_SelectedAvatarMesh = m_AvatarMeshes[size_t(row)];
                break;
            }
        }
    } else {
        CollectCheckedObjects();
    }
    if (ui->TextureBakeCheckbox->isChecked())
        TakeBackSeamFillPreview();
    // Has to follow the axis and object steps above, whose members it copies. RemovePrintOverlays
    // works on the filled option, and accept comes last so that whoever reacts to it finds the
    // result complete.
    FillOption();
    m_Option.RemovePrintOverlays();
    OnSaveCurrentRegistry();
    accept();
}

void DialogImportOBJ::OnReject()
{
    TakeBackSeamFillPreview();
    reject();
}

void DialogImportOBJ::OnLoadtypeChanged()
{
    const bool add = ui->radio_add->isChecked();
    ui->frame_Translation->setEnabled(add);
    ui->frame_Translation_Inner->setEnabled(add);
    // The open and add kinds come in pairs, the add code after the open one.
    int open = -1;
    switch (m_Kind) {
    case 0:
    case 1: open = 0; break;
    case 2:
    case 3: open = 2; break;
    case 9:
    case 10: open = 9; break;
    case 11:
    case 12: open = 11; break;
    default: break;
    }
    // With kind 2 and add chosen this gives 3, and switching back gives 2 again. Kinds outside the
    // four pairs keep their number.
    if (open >= 0)
        m_Kind = open + (add ? 1 : 0);
}

} // namespace Quilvane

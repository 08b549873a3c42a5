// The mesh exchange dialog's stored settings: one group per operation kind
// under the "DialogOBJ" store, restored at construction, written on OK, and
// the Reset defaults.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSettings>

#include "Dialog/DialogImportOBJ.h"
#include "Dialog/TranslationUnits.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LengthUnit.h"
#include "Source/Common/PathUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "ui_ImportOBJ.h"

namespace Quilvane {

namespace {

constexpr char kSource[] = "Dialog/DialogImportOBJ";

// The dialog's group of the program's settings store; each kind keeps its
// choices in a subgroup named by its name string.
constexpr char kStoreGroup[] = "DialogOBJ";

constexpr int kTextureBakeFeature = 88;
// These numbers are values of m_Kind and must agree with the cases in GetRegistryEntries and with
// the bare numbers used elsewhere in the dialog, such as in FillOption.
constexpr int kExportLxo = 31;
constexpr int kExportAlembic = 32;
constexpr int kImportGoz = 22;
constexpr int kExportGoz = 33;

// An index into the unit combo box, not a unit code. It serves for an absent key, for a stored
// index out of range and for Reset.
constexpr int kDefaultTranslationUnit = 3;
constexpr int kAxisCount = 3;

// How a restored value reaches its control.
enum class Apply {
    Checked, // check state set
    // A click emits clicked, which setChecked does not, so slots tied to that signal run as if the
    // user had pressed the button. That is the reason to choose a click over a plain set.
    ClickIfDiffers, // clicked when its state differs from the value
    ClickIfTrue, // clicked when the value is true and it is not checked
    Value, // spin box value set
    Index, // combo box index set
    GroupClick, // the group's button with the id clicked
    Special, // an entry with rules of its own
};

// Ties an entry name, as listed by GetRegistryEntries, to its key in the store and to the widget
// that shows it. Loading and saving both go through the same row, so they cannot drift apart on a
// key.
struct KeyRow {
    const char* entry;
    // Changing this text orphans values users have already stored; the next load would then find
    // no key and use the fallback.
    const char* key;
    // The control's object name where it differs from the entry.
    const char* control;
    // The value when the key is absent (0 and 1 stand for false and true).
    double fallback;
    Apply apply;
};

// An entry needs a row here as well as a place in GetRegistryEntries, since names without a row
// are skipped on load and save. The fallbacks of the axis rows and of translation_Unit have no
// effect when edited here alone: RestoreAxes and RestoreTranslationUnit read the store again with
// defaults of their own.
const KeyRow kKeyRows[] = {
    {"scaleSpin", "ScaleUserValue", nullptr, 100, Apply::Special},
    {"m_MeasureUnitGroup", "ScaleOption", nullptr, 0, Apply::GroupClick},
    {"checkBoxAutoScale", "AutoScale", nullptr, 0, Apply::ClickIfDiffers},
    {"comboBoxFromXTo", "X Axis", nullptr, 0, Apply::Special},
    {"comboBoxFromYTo", "Y Axis", nullptr, 1, Apply::Special},
    {"comboBoxFromZTo", "Z Axis", nullptr, 2, Apply::Special},
    {"checkBoxInvertX", "Invert X", nullptr, 0, Apply::Checked},
    {"checkBoxInvertY", "Invert Y", nullptr, 0, Apply::Checked},
    {"checkBoxInvertZ", "Invert Z", nullptr, 0, Apply::Checked},
    {"m_FpsButtonGroup", "FrameValue", nullptr, 1, Apply::GroupClick},
    {"DirectInputBox", "UserFrameValue", nullptr, 30, Apply::Value},
    {"animationCheckBox", "Animation", nullptr, 1, Apply::Checked},
    {"cacheAnimationCheckBox", "CacheAnimation", nullptr, 1, Apply::Checked},
    {"radioButtonMultipleObjects", "MultipleOption", nullptr, 0, Apply::ClickIfTrue},
    {"radioButtonWeldGroup", "WeldOptionId", nullptr, 0, Apply::Special},
    {"ui_MatchingUVLayOut", "UnifiedUVOption", nullptr, 0, Apply::ClickIfTrue},
    {"frame_Texturebake", "TextureBake Option", nullptr, 0, Apply::Special},
    {"compress_obj", "FileOption Save", nullptr, 0, Apply::Checked},
    {"diffuse_combined_texture", "FileOption Diffuse", nullptr, 0, Apply::Checked},
    {"m_AnimationRegionButtonGroup", "AnimationRegion", nullptr, 0, Apply::GroupClick},
    {"checkBox_modo", "UseModoOnly", nullptr, 0, Apply::Checked},
    {"includeInnerShape", "includeInnerShape", nullptr, 0, Apply::Checked},
    {"checkBox_meta_data", "Save MetaData", nullptr, 0, Apply::Checked},
    {"cameraCheckBox", "cameraCheckBox", nullptr, 0, Apply::Checked},
    {"FileTypeComboBox", "FileTypeComboBox", nullptr, 0, Apply::Index},
    {"FbxSdkVersionComboBox", "FbxSdkVersionComboBox", nullptr, 0, Apply::Index},
    {"translation_X", "TranslationX", "doubleSpinBoxX", 0, Apply::Value},
    {"translation_Y", "TranslationY", "doubleSpinBoxY", 0, Apply::Value},
    {"translation_Z", "TranslationZ", "doubleSpinBoxZ", 0, Apply::Value},
    {"translation_Unit", "TranslationUnit", "comboBoxUnit", kDefaultTranslationUnit, Apply::Special},
    {"m_TextureSavingMethod", "m_TextureSavingMethod", nullptr, 0, Apply::Special},
    {"IncludeAvatarShape", "IncludeAvatarShape", nullptr, 0, Apply::Checked},
    {"startPos_checkBox", "startPos_checkBox", nullptr, 0, Apply::Checked},
    {"transition_checkBox", "transition_checkBox", nullptr, 0, Apply::Checked},
    {"moveGarment_Checkbox", "moveGarment_Checkbox", nullptr, 0, Apply::Checked},
    {"transition_doubleSpinBox", "transition_doubleSpinBox", nullptr, 30, Apply::Value},
    {"m_LoadObjectTypeGroup", "m_LoadObjectTypeGroup", nullptr, 0, Apply::GroupClick},
};

// Returns null for a name without a row, which both callers treat as an entry to pass over.
const KeyRow* FindKeyRow(const QString& entry)
{
    for (const KeyRow& row : kKeyRows) {
        if (entry == QLatin1String(row.entry))
            return &row;
    }
    return nullptr;
}

// The result must equal the widget's object name in the form, because findChild looks it up by
// that text. Renaming a widget in the form therefore means changing its row too.
QString ControlName(const KeyRow& row)
{
    return QString::fromLatin1(row.control != nullptr ? row.control : row.entry);
}

// The second key pair of the unified texture entry.
constexpr char kTextureBakeSizeKey[] = "TextureBake Size";
constexpr char kFillTextureSeamsKey[] = "Fill Texture Seams";

// The order within these lists is the order in which LoadRegistryEntries restores the controls,
// and clicks made on the way may run slots. Reordering can therefore change the outcome.
QStringList ScaleSet()
{
    return {"m_MeasureUnitGroup", "scaleSpin", "checkBoxAutoScale"};
}

QStringList AxisSet()
{
    return {"comboBoxFromXTo", "comboBoxFromYTo", "comboBoxFromZTo",
            "checkBoxInvertX", "checkBoxInvertY", "checkBoxInvertZ"};
}

// The unit stands last, after the three numbers. RestoreTranslationUnit sets it with the change
// slot cut off, so a stored 12.5 is still 12.5 afterwards.
QStringList TranslationSet()
{
    return {"translation_X", "translation_Y", "translation_Z", "translation_Unit"};
}

QStringList TransitionSet()
{
    return {"startPos_checkBox", "transition_checkBox", "transition_doubleSpinBox"};
}

// Shared start of the lists for kinds 23 to 30; kinds 31 to 33 spell out their own, shorter lists.
QStringList ExportHead()
{
    return {"radioButtonMultipleObjects", "radioButtonWeldGroup", "ui_MatchingUVLayOut",
            "frame_Texturebake",          "m_MeasureUnitGroup",   "scaleSpin"};
}

QStringList CacheExportEntries()
{
    return ExportHead() + AxisSet() +
           QStringList{"m_AnimationRegionButtonGroup", "compress_obj", "diffuse_combined_texture", "checkBox_modo",
                       "checkBox_meta_data"};
}

// The head goes in front, so kind 16 restores its frame rate before the unit and scale. Kinds 14,
// 15 and 17 pass an empty head.
QStringList CacheImportEntries(const QStringList& head)
{
    return head + QStringList{"m_MeasureUnitGroup", "scaleSpin"} + AxisSet() + TransitionSet();
}

} // namespace

// Names the controls whose choices a kind remembers. Load and save both ask here, so a name added
// to a case is covered in both directions. Kinds without a case, such as 6 or 13, get an empty
// list, and then the store is not opened at all.
QStringList DialogImportOBJ::GetRegistryEntries(int kind)
{
    switch (kind) {
    case 0: return ScaleSet();
    case 1: return ScaleSet() + TranslationSet();
    case 2:
    case 5:
    case 7:
    case 11: return ScaleSet() + AxisSet();
    case 3:
    case 8:
    case 12: return ScaleSet() + AxisSet() + TranslationSet();
    case 4: return {"m_MeasureUnitGroup", "scaleSpin"};
    // An open kind and its add partner can differ: 9 remembers the garment move, while 10
    // remembers the translation instead.
    case 9: return ScaleSet() + QStringList{"moveGarment_Checkbox"};
    case 10: return ScaleSet() + TranslationSet();
    case 14:
    case 15:
    case 17: return CacheImportEntries({});
    case 16: return CacheImportEntries({"m_FpsButtonGroup", "DirectInputBox"});
    case 20:
        return QStringList{"animationCheckBox", "cacheAnimationCheckBox"} + ScaleSet() +
               QStringList{"cameraCheckBox", "moveGarment_Checkbox"};
    case 21: return {"m_FpsButtonGroup", "DirectInputBox", "m_MeasureUnitGroup", "moveGarment_Checkbox"};
    case 22: return {"scaleSpin", "m_LoadObjectTypeGroup"};
    case 23: return ExportHead() + QStringList{"FileTypeComboBox", "FbxSdkVersionComboBox", "m_TextureSavingMethod"};
    case 24:
    case 30:
        return ExportHead() + AxisSet() +
               QStringList{"compress_obj", "diffuse_combined_texture", "checkBox_modo", "includeInnerShape",
                           "checkBox_meta_data"};
    case 25:
        return ExportHead() + AxisSet() +
               QStringList{"m_AnimationRegionButtonGroup", "checkBox_modo", "includeInnerShape", "checkBox_meta_data"};
    case 26:
    case 27:
    case 28:
    case 29: return CacheExportEntries();
    case 31: return {"scaleSpin", "radioButtonWeldGroup"};
    case 32:
        return {"m_FpsButtonGroup", "radioButtonWeldGroup", "m_MeasureUnitGroup", "ui_MatchingUVLayOut",
                "IncludeAvatarShape"};
    case 33: return {"scaleSpin", "radioButtonMultipleObjects", "radioButtonWeldGroup", "IncludeAvatarShape"};
    default: return {};
    }
}

int DialogImportOBJ::GetTranslationUnitCode(int index)
{
    return TranslationUnitCode(index);
}

// Reads m_TranslationUnitIndex and not the combo box, so the member must be updated before the
// call.
void DialogImportOBJ::UpdateTranslationUnitLabels()
{
    const QString text = TranslationUnitText(m_TranslationUnitIndex);
    for (QLabel* label : {ui->labelUnitX, ui->labelUnitY, ui->labelUnitZ})
        label->setText(text);
}

// A QButtonGroup is not a widget, so the findChild lookup for QWidget cannot reach it; this maps
// the names by hand. The weld entry leads to the group named buttonGroup in the form. Null means
// the entry is no group, and SaveRegistryEntries then goes on to look for a widget.
QButtonGroup* DialogImportOBJ::FindEntryGroup(const QString& entry) const
{
    if (entry == QLatin1String("m_MeasureUnitGroup"))
        return m_MeasureUnitGroup;
    if (entry == QLatin1String("m_FpsButtonGroup"))
        return m_FpsButtonGroup;
    if (entry == QLatin1String("m_AnimationRegionButtonGroup"))
        return m_AnimationRegionButtonGroup;
    if (entry == QLatin1String("m_TextureSavingMethod"))
        return m_TextureSavingMethod;
    if (entry == QLatin1String("m_LoadObjectTypeGroup"))
        return m_LoadObjectTypeGroup;
    if (entry == QLatin1String("radioButtonWeldGroup"))
        return ui->buttonGroup;
    return nullptr;
}

// Load, save and Reset all ask this, so the bake controls are handled alike in the three. Without
// a library the answer is false.
bool DialogImportOBJ::StoresTextureBake() const
{
    const Library* library = GetContext().library;
    return library != nullptr && library->IsPlugInEnabled(kTextureBakeFeature) && m_Kind != kExportLxo &&
           m_Kind != kExportAlembic;
}

void DialogImportOBJ::OnLoadCurrentRegistry()
{
    const QStringList entries = GetRegistryEntries(m_Kind);
    if (entries.isEmpty())
        return;
    // A QSettings built without arguments opens the store of the organisation and application
    // names set on the application object, so those must be set before the dialog reads or writes.
    QSettings settings;
    settings.beginGroup(kStoreGroup);
    LoadRegistryEntries(settings, entries);
}

// Counterpart of OnLoadCurrentRegistry. It uses the value m_Kind has at the time of OK, which
// OnLoadtypeChanged may have switched since the dialog opened.
void DialogImportOBJ::OnSaveCurrentRegistry()
{
    const QStringList entries = GetRegistryEntries(m_Kind);
    if (entries.isEmpty())
        return;
    QSettings settings;
    settings.beginGroup(kStoreGroup);
    SaveRegistryEntries(settings, entries);
}

// Expects the kind's subgroup to be open already, as the keys are given without a path.
void DialogImportOBJ::RestoreAxes(QSettings& settings)
{
    // The three axes are one mapping: a stored set that is not a
    // permutation of X, Y and Z (an edited or foreign store) gives way to
    // the identity, so no axis is dropped or doubled.
    static const char* const kKeys[kAxisCount] = {"X Axis", "Y Axis", "Z Axis"};
    int axes[kAxisCount] = {0, 1, 2};
    bool seen[kAxisCount] = {false, false, false};
    bool valid = true;
    for (int i = 0; i < kAxisCount; ++i) {
        axes[i] = settings.value(QString::fromLatin1(kKeys[i]), i).toInt();
        // The range tests come first because the number is then used as an index into seen. A
        // stored 1, 1, 2 fails at the second 1 and yields 0, 1, 2, while 2, 0, 1 passes and is
        // used as it is.
        if (axes[i] < 0 || axes[i] >= kAxisCount || seen[axes[i]]) {
            valid = false;
            break;
        }
        seen[axes[i]] = true;
    }
    QComboBox* combos[kAxisCount] = {ui->comboBoxFromXTo, ui->comboBoxFromYTo, ui->comboBoxFromZTo};
    for (int i = 0; i < kAxisCount; ++i) {
        const int axis = valid ? axes[i] : i;
        // The swap slot would undo a half-applied permutation.
        const bool blocked = combos[i]->blockSignals(true);
        combos[i]->setCurrentIndex(axis);
        combos[i]->blockSignals(blocked);
        // With the signals blocked no slot records the change, so the member is brought in line
        // here by reading the box back.
        m_AxisIndex[i] = combos[i]->currentIndex();
    }
}

void DialogImportOBJ::RestoreTranslationUnit(QSettings& settings)
{
    // The values restored before keep their stored numbers.
    disconnect(ui->comboBoxUnit, &QComboBox::currentIndexChanged, this, &DialogImportOBJ::OnChangedTranslationComboBox);
    // The index has to fit both the table of known units and the combo box of the form. A negative
    // or too large number gives way to the default.
    int unit = settings.value(QStringLiteral("TranslationUnit"), kDefaultTranslationUnit).toInt();
    if (unit < 0 || unit >= kTranslationUnitCount || unit >= ui->comboBoxUnit->count())
        unit = kDefaultTranslationUnit;
    ui->comboBoxUnit->setCurrentIndex(unit);
    // Set before the labels are updated, since they take their text from this member.
    m_TranslationUnitIndex = ui->comboBoxUnit->currentIndex();
    UpdateTranslationUnitLabels();
    // Reconnected once the index is in place, so later changes by the user are handled again. The
    // unique flag prevents a second link that would run the slot twice per change.
    connect(ui->comboBoxUnit, &QComboBox::currentIndexChanged, this, &DialogImportOBJ::OnChangedTranslationComboBox,
            Qt::UniqueConnection);
}

// Goes through the entries in list order. Names with rules of their own are caught first, then
// button groups, and what remains is set according to the type of widget found. An entry whose
// widget is not found changes nothing.
void DialogImportOBJ::LoadRegistryEntries(QSettings& settings, const QStringList& entries)
{
    settings.beginGroup(m_KindName);
    // Three entries lead to RestoreAxes, but it handles all three axes in one go. The flag lets
    // the first one do the work and the others pass.
    bool axesRestored = false;
    for (const QString& entry : entries) {
        const KeyRow* row = FindKeyRow(entry);
        if (row == nullptr)
            continue;
        const QString key = QString::fromLatin1(row->key);
        // The fallback arrives as a double and is converted on use: toBool reads 0 as false and 1
        // as true, and toInt turns 30.0 into 30.
        const QVariant value = settings.value(key, row->fallback);
        QWidget* control = findChild<QWidget*>(ControlName(*row));

        if (entry == QLatin1String("scaleSpin")) {
            // Just the two GoZ kinds take the stored scale; for other kinds that list this entry
            // the spin box keeps the number it has.
            if (m_Kind == kImportGoz || m_Kind == kExportGoz)
                ui->scaleSpin->setValue(value.toDouble());
        } else if (entry.startsWith(QLatin1String("comboBoxFrom"))) {
            if (!axesRestored)
                RestoreAxes(settings);
            axesRestored = true;
        } else if (entry == QLatin1String("translation_Unit")) {
            RestoreTranslationUnit(settings);
        } else if (entry == QLatin1String("radioButtonWeldGroup")) {
            // Id 3 asks for the selected patterns button, which may be disabled. A click on a
            // disabled button does nothing, so unweld is clicked in that case.
            const int id = value.toInt();
            if (id == 3)
                (ui->radioButtonWeldSelectedPatterns->isEnabled() ? ui->radioButtonWeldSelectedPatterns
                                                                  : ui->radioButtonUnweld)
                    ->click();
            else if (id == 0)
                ui->radioButtonUnweld->click();
            else if (id == 2)
                ui->radioButtonWeld->click();
            else
                ui->radioButtonWeldSelectedPatterns->click();
        } else if (entry == QLatin1String("m_TextureSavingMethod")) {
            // 0 and 1 pick the related and absolute buttons, and any other number picks the zip
            // button.
            const int id = value.toInt();
            (id == 0 ? ui->related_radioButton : id == 1 ? ui->absolute_radioButton : ui->zip_radioButton)->click();
        } else if (entry == QLatin1String("frame_Texturebake")) {
            if (!StoresTextureBake())
                continue;
            // A stored false does nothing here, so the box keeps the state it already has. The
            // size and seam defaults, 1000 and 5, repeat those in OnLoadDefaultSetting and should
            // be changed together.
            if (value.toBool())
                ui->TextureBakeCheckbox->click();
            ui->textureBakeSize_Value->setValue(settings.value(kTextureBakeSizeKey, 1000.0).toDouble());
            ui->fillTextureSeam_Value->setValue(settings.value(kFillTextureSeamsKey, 5.0).toDouble());
            // The path is not stored but derived from the current file, so shirt.obj suggests
            // shirt.png.
            ui->TextureBakePath->setText(ReplaceFileExtension(m_FilePath, QStringLiteral("png")));
        } else if (row->apply == Apply::GroupClick) {
            // The group returns null for an id it does not hold, including the -1 saved when
            // nothing was checked. The present choice then stays.
            QButtonGroup* group = FindEntryGroup(entry);
            QAbstractButton* button = group != nullptr ? group->button(value.toInt()) : nullptr;
            if (button != nullptr)
                button->click();
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            // A click toggles a check box, so the click variants compare the state first; clicking
            // a box that is already right would turn it over.
            const bool on = value.toBool();
            if (row->apply == Apply::Checked)
                button->setChecked(on);
            else if (row->apply == Apply::ClickIfDiffers && button->isChecked() != on)
                button->click();
            else if (row->apply == Apply::ClickIfTrue && on && !button->isChecked())
                button->click();
        } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(control)) {
            // The spin box clamps the number to its own range, so an oversized stored value ends
            // at the limit.
            spin->setValue(value.toDouble());
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // An index the box does not hold keeps the form's choice.
            const int index = value.toInt();
            if (index >= 0 && index < combo->count())
                combo->setCurrentIndex(index);
        }
    }
    // Closes the subgroup opened above and leaves the caller's group open, so the settings object
    // comes back as it was handed in.
    settings.endGroup();
}

// Mirror of LoadRegistryEntries with fewer special cases: axes, unit and scale are written
// straight from their widgets by type.
void DialogImportOBJ::SaveRegistryEntries(QSettings& settings, const QStringList& entries)
{
    settings.beginGroup(m_KindName);
    for (const QString& entry : entries) {
        const KeyRow* row = FindKeyRow(entry);
        if (row == nullptr)
            continue;
        const QString key = QString::fromLatin1(row->key);
        if (entry == QLatin1String("frame_Texturebake")) {
            // Skipping leaves an earlier stored choice in place instead of overwriting it with
            // controls that do not apply to this kind.
            if (!StoresTextureBake())
                continue;
            settings.setValue(key, ui->TextureBakeCheckbox->isChecked());
            settings.setValue(kTextureBakeSizeKey, ui->textureBakeSize_Value->value());
            settings.setValue(kFillTextureSeamsKey, ui->fillTextureSeam_Value->value());
            continue;
        }
        // Groups are tried before widgets, since the lookup below would find none by a group's
        // name. With no button checked the stored id is -1.
        if (QButtonGroup* group = FindEntryGroup(entry)) {
            settings.setValue(key, group->checkedId());
            continue;
        }
        // A missing widget gives null, each cast then fails, and nothing is written for the entry.
        QWidget* control = findChild<QWidget*>(ControlName(*row));
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            settings.setValue(key, button->isChecked());
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            settings.setValue(key, combo->currentIndex());
        else if (auto* spin = qobject_cast<QDoubleSpinBox*>(control))
            settings.setValue(key, spin->value());
    }
    settings.endGroup();
}

// Puts the controls back without touching the store; the defaults are saved once the user
// confirms. They are kept apart from the fallbacks in kKeyRows, so a change to one set does not
// carry over to the other.
void DialogImportOBJ::OnLoadDefaultSetting()
{
    (m_IsAdd ? ui->radio_add : ui->radio_open)->setChecked(true);
    // Set directly because setChecked emits no clicked signal, so a slot tied to that signal would
    // not adjust the frames.
    ui->frame_Translation->setEnabled(m_IsAdd);
    ui->frame_Translation_Inner->setEnabled(m_IsAdd);

    // LXO export starts from multiple, unwelded objects, the other kinds from a single welded one.
    if (m_Kind == kExportLxo) {
        ui->radioButtonMultipleObjects->click();
        if (ui->radioButtonUnweld->isEnabled())
            ui->radioButtonUnweld->click();
    } else {
        ui->radioButtonSingleObject->click();
        if (ui->radioButtonWeld->isEnabled())
            ui->radioButtonWeld->click();
    }
    ui->ui_Option1->setChecked(true);
    // The click goes out just when the box is checked; on a cleared box it would switch the option
    // on.
    if (ui->ui_MatchingUVLayOut->isChecked())
        ui->ui_MatchingUVLayOut->click();

    if (StoresTextureBake()) {
        // The old state is noted before the box is cleared. With signals blocked the clearing runs
        // no slot, so the explicit call below is the single one, and it is left out when the box
        // was already off.
        const bool wasChecked = ui->TextureBakeCheckbox->isChecked();
        const bool blocked = ui->TextureBakeCheckbox->blockSignals(true);
        ui->TextureBakeCheckbox->setChecked(false);
        ui->TextureBakeCheckbox->blockSignals(blocked);
        // The slot takes the preview fill off the patterns.
        if (wasChecked)
            OnTextureBakeCheckState();
        ui->textureBakeSize_Value->setValue(1000.0);
        ui->fillTextureSeam_Value->setValue(5.0);
        ui->TextureBakePath->setText(ReplaceFileExtension(m_FilePath, QStringLiteral("png")));
    }

    if (ui->checkBoxAutoScale->isChecked())
        ui->checkBoxAutoScale->click();
    ui->radioButton30->click();
    ui->EntireRegion->click();
    ui->related_radioButton->click();
    // Kinds above the GoZ import are the exports.
    if (m_Kind > kImportGoz)
        ui->radioButtonThin->click();
    ui->scaleSpin->setValue(100.0);

    for (int i = 0; i < ui->ui_SelectAllPatternsList->count(); ++i)
        ui->ui_SelectAllPatternsList->item(i)->setCheckState(Qt::Checked);
    for (int i = 0; i < ui->ui_SelectAllAvatarsList->count(); ++i)
        ui->ui_SelectAllAvatarsList->item(i)->setCheckState(Qt::Unchecked);
    // 0 is Qt::Unchecked, so trims are cleared like the avatars while the patterns are all ticked.
    OnSelectAllTrims(0);

    ui->IncludeAvatarShape->setChecked(false);
    ui->includeInnerShape->setChecked(false);
    ui->Step_Spinbox->setValue(1.0);
    ui->Frame_Relative_Sample_Low->setValue(-0.2);
    ui->Frame_Relative_Sample_High->setValue(0.2);
    for (QCheckBox* box : {ui->cameraCheckBox, ui->lightCheckBox, ui->clothAnimationCheckBox, ui->animationCheckBox,
                           ui->cacheAnimationCheckBox})
        box->setChecked(false);
    ui->FileTypeComboBox->setCurrentIndex(0);
    ui->FbxSdkVersionComboBox->setCurrentIndex(0);
    ui->moveGarment_Checkbox->setChecked(false);
    ui->startPos_checkBox->setChecked(false);
    ui->transition_checkBox->setChecked(false);
    ui->transition_doubleSpinBox->setValue(30.0);

    if (m_Kind == kImportGoz || m_Kind == kExportGoz) {
        // For GoZ the button with id 0 is wanted whether or not it is visible; a group without
        // that id returns null and nothing is clicked.
        if (QAbstractButton* mm = m_MeasureUnitGroup != nullptr ? m_MeasureUnitGroup->button(0) : nullptr)
            mm->click();
    } else if (m_MeasureUnitGroup != nullptr) {
        QAbstractButton* first = nullptr;
        // Finds the visible button with the smallest id: with 0 hidden and 1 and 2 shown, 1 is
        // clicked. isVisibleTo also works before the dialog itself is on screen, when isVisible
        // would be false for all its children.
        for (QAbstractButton* button : m_MeasureUnitGroup->buttons()) {
            const int id = m_MeasureUnitGroup->id(button);
            if (button->isVisibleTo(this) && (first == nullptr || id < m_MeasureUnitGroup->id(first)))
                first = button;
        }
        if (first != nullptr)
            first->click();
    }

    // Unlike in RestoreAxes, signals stay on here, so slots tied to the boxes run for each change.
    ui->comboBoxFromXTo->setCurrentIndex(0);
    ui->comboBoxFromYTo->setCurrentIndex(1);
    ui->comboBoxFromZTo->setCurrentIndex(2);
    for (QCheckBox* box : {ui->checkBoxInvertX, ui->checkBoxInvertY, ui->checkBoxInvertZ, ui->compress_obj,
                           ui->diffuse_combined_texture})
        box->setChecked(false);

    // The unit goes first and the zeros after it, so the fields end at zero whatever the unit's
    // change slot does to their numbers.
    ui->comboBoxUnit->setCurrentIndex(kDefaultTranslationUnit);
    for (QDoubleSpinBox* spin : {ui->doubleSpinBoxX, ui->doubleSpinBoxY, ui->doubleSpinBoxZ})
        spin->setValue(0.0);

    // Reset also hides the transition controls, for whichever kind the dialog is showing.
    ui->transition_dummyLabel->hide();
    ui->transition_checkBox->hide();
    ui->transition_doubleSpinBox->hide();
    ui->transition_doubleSpinBox->setValue(30.0);
}

} // namespace Quilvane

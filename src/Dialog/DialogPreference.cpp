#include "Dialog/DialogPreference.h"

#include <QAbstractButton>
#include <QMenu>
#include <QSettings>

#include "Quilvanix.h"

namespace Quilvane {

DialogPreference::DialogPreference(const DialogContext& context, Quilvanix* window)
    : KqDialog(context, window)
    , mainWindow(window)
{
    setupUi(this);
    CollectViewControlInputs(ViewControlPage);
    titleBar = BuildFrame(windowTitle());
    Shortcut->installEventFilter(this);
    FunctionShortcut->installEventFilter(this);
    SetShortcutColumnWidths();
    PreferenceStackedWidget->setCurrentIndex(0);
    BuildAntialiasingGroup();
    SmartPanningON->setChecked(true);
    SetOnOffText(SmartPanningON);
    for (QMenu* menu : MenuBarMenus())
        AddMenuRow(menu);
    LoadSettings();
    WarnCreatePinKeyInUse();
    AddFunctionShortcutRows();
    LoadAcceptedPreset();
    okButton->setEnabled(false);
    okButton->hide();
    // Connected only now, so that loading ran none of the handlers.
    ConnectShortcutSignals();
    SelectStoredPreset();
    ConnectViewControlSignals();
    ConnectGraphicAndOtherSignals();
    InstallFilterOnChildFrames();
    ApplyStyleSheets();
}

DialogPreference::~DialogPreference() = default;

void DialogPreference::LoadSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference"));
    CollectActionRows();
    for (QMenu* menu : MenuBarMenus())
        LoadMenuShortcuts(menu, settings, actionRows);
    AddSpaceChoices();
    LoadViewControlPage();
    // The Space choices stay only while Style CAD is the stored preset.
    if (AVPresetComboBox->currentIndex() == 4)
        SetBindingListsEnabled(false);
    else
        RemoveSpaceChoices();
    UpdateBindingColors();
    LoadGraphicOptionPage();
    LoadAccountOptions();
    LoadGeneralOptions();
    LoadDefaultFilesPage();
    ApplyGraphicCapabilities();
    settings.beginGroup(QStringLiteral("Etc"));
    LoadUiSize(settings);
    settings.endGroup();
}

void DialogPreference::ApplyStyleSheets() {}

void DialogPreference::SetShortcutColumnWidths() {}

void DialogPreference::ConnectGraphicAndOtherSignals() {}

void DialogPreference::SetOnOffText(QAbstractButton* checkBox)
{
    if (checkBox != nullptr)
        checkBox->setText(checkBox->isChecked() ? QObject::tr("On") : QObject::tr("Off"));
}

void DialogPreference::LoadAccountOptions() {}

void DialogPreference::LoadGeneralOptions() {}

void DialogPreference::ResetDefaultFilesPage() {}

void DialogPreference::ResetFontPage() {}

void DialogPreference::ResetOthersPage() {}

void DialogPreference::OnOpenProjectFile() {}

void DialogPreference::OnSetProjectFile() {}

void DialogPreference::OnArrangementPointRadiusValueChanged(double /*value*/) {}

void DialogPreference::OnParticleDistanceValueChanged(double /*value*/) {}

void DialogPreference::OnChangeArrangementType(int /*index*/) {}

void DialogPreference::OnUnitValueChangeToInch() {}

void DialogPreference::OnUnitValueChangeToCentimeter() {}

void DialogPreference::OnUnitValueChangeToMilimeter() {}

void DialogPreference::OnUnitValueChange(int /*index*/) {}

void DialogPreference::OnDefaultThreadThicknessValueChange(int /*index*/) {}

void DialogPreference::OnChangeTraskelSignInType() {}

void DialogPreference::OnSetEmailAddress() {}

void DialogPreference::OnSetEmailPassword() {}

void DialogPreference::OnToggledMultiViewCaptureClipboardCopy_ON(bool /*on*/) {}

void DialogPreference::OnToggleSpreadCutPatterns(bool /*on*/) {}

void DialogPreference::OnToggleUseLigneSize(bool /*on*/) {}

void DialogPreference::OnToggledMetaDataCheckBox(bool /*on*/) {}

void DialogPreference::OnChangeMeshTypePreferenceToTriangle() {}

void DialogPreference::OnChangeMeshTypePreferenceToQuadrangle() {}

void DialogPreference::OnChangeGizmoTypePreferenceToUnified() {}

void DialogPreference::OnChangeGizmoTypePreferenceToDivided() {}

void DialogPreference::OnCameraAxisYPosValueChanged(double /*value*/) {}

void DialogPreference::OnCameraAxisXAngleValueChanged(double /*value*/) {}

void DialogPreference::OnOpenDefaultFiles(int /*row*/) {}

void DialogPreference::OnResetDefaultFiles(int /*row*/) {}

void DialogPreference::OnSetDefaultFiles() {}

void DialogPreference::OnResetCurrentTab() {}

void DialogPreference::OnFontFamilyChanged(int /*index*/) {}

void DialogPreference::OnFontSizeChanged(int /*index*/) {}

void DialogPreference::OnChangedOrientationFor3DToolbar(int /*index*/) {}

void DialogPreference::OnChangedOrientationFor2DToolbar(int /*index*/) {}

void DialogPreference::OnToggledModularCompatibleOption(bool /*on*/) {}

void DialogPreference::OnToggledModularFabricOption(bool /*on*/) {}

void DialogPreference::OnToggledUsedTooltipOption(bool /*on*/) {}

} // namespace Quilvane

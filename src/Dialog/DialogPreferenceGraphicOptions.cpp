// The graphic options page with the interface size, and the auto-save
// interval and file type of the default files page.
#include "Dialog/DialogPreference.h"

#include <QSettings>

namespace Quilvane {

void DialogPreference::BuildAntialiasingGroup() {}

void DialogPreference::LoadGraphicOptionPage() {}

void DialogPreference::ApplyGraphicCapabilities() {}

void DialogPreference::RefreshPropertyEditor() {}

void DialogPreference::ResetGraphicOptionsPage() {}

int DialogPreference::SamplesToAntialiasingLevel(int /*samples*/)
{
    return 0;
}

void DialogPreference::FillScreenRatioList() {}

void DialogPreference::LoadUiSize(QSettings& /*settings*/) {}

void DialogPreference::LoadScreenRatio(QSettings& /*settings*/) {}

void DialogPreference::UpdateResizingUiState() {}

void DialogPreference::LoadDefaultFilesPage() {}

void DialogPreference::StoreAutoSaveTimeInterval(double /*minutes*/) {}

void DialogPreference::OnRegistryAntiAliasing(int /*id*/) {}

void DialogPreference::OnRegistryViewShadow(int /*state*/) {}

void DialogPreference::OnRegistryUseShader(int /*state*/) {}

void DialogPreference::OnRegistryUseVBOs(int /*state*/) {}

void DialogPreference::OnRegistryUseNormalBump(int /*state*/) {}

void DialogPreference::OnUseShader() {}

void DialogPreference::OnResizingUICheckBox(bool /*on*/) {}

void DialogPreference::OnChangeScreenRatioComboBox(int /*index*/) {}

void DialogPreference::OnChangeAutoSaveFileType(int /*index*/) {}

void DialogPreference::OnAutoSaveTimeIntervalEditingFinished() {}

} // namespace Quilvane

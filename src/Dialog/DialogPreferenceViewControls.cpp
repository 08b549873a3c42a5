// The view-control page: the 3D view's mouse and key bindings, their rules
// and the built-in presets.
#include "Dialog/DialogPreference.h"

#include <QComboBox>
#include <QSettings>

namespace Quilvane {

void DialogPreference::ConnectViewControlSignals() {}

void DialogPreference::DisconnectViewControlSignals() {}

void DialogPreference::CollectViewControlInputs(QWidget* /*page*/) {}

void DialogPreference::LoadViewControlPage() {}

void DialogPreference::LoadViewControlInput(QSettings& /*settings*/, QWidget* /*input*/,
                                            const QStringList& /*storedKeys*/)
{
}

void DialogPreference::SaveViewControlPage() {}

void DialogPreference::SaveViewControlInput(QWidget* /*input*/, QSettings& /*settings*/) {}

void DialogPreference::LoadAcceptedPreset() {}

void DialogPreference::SelectStoredPreset() {}

void DialogPreference::AddSpaceChoices() {}

void DialogPreference::RemoveSpaceChoices() {}

void DialogPreference::SetBindingListsEnabled(bool /*on*/) {}

void DialogPreference::UpdateGroupKeyLists(QComboBox* /*list*/) {}

void DialogPreference::UpdateBindingColors() {}

bool DialogPreference::ApplyKeyRule(QComboBox* /*list*/)
{
    return false;
}

bool DialogPreference::ApplyLeftButtonRule(QComboBox* /*list*/)
{
    return false;
}

bool DialogPreference::IsBindingInUse(QComboBox* /*list*/) const
{
    return false;
}

void DialogPreference::RestoreBindingFromPreset(QComboBox* /*list*/) {}

void DialogPreference::WriteUserPreset(QSettings& /*settings*/) {}

void DialogPreference::ResetViewControlsPage() {}

void DialogPreference::OnValueChanged() {}

void DialogPreference::OnValueChanged(double /*value*/) {}

void DialogPreference::OnValueChanged(int /*index*/) {}

void DialogPreference::OnChangeDefaultViewControl(int /*index*/) {}

void DialogPreference::OnToggledSmartPanningON(bool /*on*/) {}

} // namespace Quilvane

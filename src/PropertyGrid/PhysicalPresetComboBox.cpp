#include "PropertyGrid/PhysicalPresetComboBox.h"

#include <memory>

#include "Source/PatternEditor/UnRe/UnReSetPhysicalProperty.h"

namespace Quilvane {

PhysicalPresetComboBox::PhysicalPresetComboBox(NameList nameList, PropertySetter<Fabric, int> apply,
                                               PropertyGetter<Fabric, int> index, QWidget* parent)
    : KqComboBoxT<Fabric, int>(apply, index, nullptr, QString(), true, 0, parent)
    , names(nameList)
{
}

void PhysicalPresetComboBox::SetElements(const std::vector<Element*>& elements)
{
    ConnectSignals(false);
    comboBox->clear();
    if (names != nullptr)
        comboBox->addItems(names());
    // The entry exists only while a fabric matches no preset, so that it
    // cannot be chosen as one.
    std::vector<Fabric*> fabrics;
    CollectElementsOfType<Fabric>(elements, fabrics);
    if (fabrics.empty() || getter == nullptr || std::invoke(getter, fabrics.front()) < 0)
        comboBox->addItem(KqComboBoxDetail::NotAssignedText());
    ConnectSignals(true);
    KqComboBoxT<Fabric, int>::SetElements(elements);
}

void PhysicalPresetComboBox::OnCurrentIndexChanged(int index)
{
    ConnectSignals(false);
    const bool applied = ApplyPreset(index);
    ConnectSignals(true);
    if (applied && onApplied)
        onApplied();
}

bool PhysicalPresetComboBox::ApplyPreset(int index)
{
    const int presets = names != nullptr ? static_cast<int>(names().size()) : 0;
    if (index < 0 || index >= presets || setter == nullptr)
        return false;
    const std::vector<Fabric*> targets =
        CollectApplyTargets<Fabric>(GetSelectedElements(), GetSymmetryFlag(), GetInstanceFlag());
    if (targets.empty())
        return false;
    std::vector<PatternPhysicalProperty> before;
    before.reserve(targets.size());
    for (const Fabric* fabric : targets)
        before.push_back(fabric->GetPhysicalProperty());
    for (Fabric* fabric : targets)
        std::invoke(setter, fabric, index);
    std::vector<PatternPhysicalProperty> after;
    after.reserve(targets.size());
    for (const Fabric* fabric : targets)
        after.push_back(fabric->GetPhysicalProperty());
    const PropertyPageContext& context = GetPageContext();
    if (PropertyApplyDetail::CanRecord(context)) {
        PropertyApplyDetail::PushRecord(context, std::make_unique<UnReSetPhysicalProperty>(
                                                     context.patternEditor, KqComboBoxDetail::PresetActionText(),
                                                     targets, std::move(before), std::move(after)));
    }
    PropertyApplyDetail::RedrawViews(context, true);
    return true;
}

} // namespace Quilvane

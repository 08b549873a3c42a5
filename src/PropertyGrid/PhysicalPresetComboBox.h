#pragma once

#include <functional>
#include <vector>

#include <QStringList>

#include "PropertyGrid/KqComboBox.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

// The preset choice of the physical property page over fabrics: its entries
// are the preset names of the page's kind, its value the index of the
// fabric's preset ("not assigned" when the fabric matches none). A choice
// writes the preset into every selected fabric and records one step
// "Preset" that keeps each fabric's whole physical property from before,
// so that undo brings back values edited by hand as well; then the page
// shows the new values.
class PhysicalPresetComboBox final : public KqComboBoxT<Fabric, int> {
public:
    using NameList = QStringList (*)();

    PhysicalPresetComboBox(NameList names, PropertySetter<Fabric, int> apply, PropertyGetter<Fabric, int> index,
                           QWidget* parent);

    // Called after a choice was written (the page refreshes its rows).
    void SetOnApplied(std::function<void()> callback) { onApplied = std::move(callback); }

    void SetElements(const std::vector<Element*>& elements) override;
    void OnCurrentIndexChanged(int index) override;

    // Writes the preset of the index into the fabrics with one record; false
    // when there is nothing to write to or the index names no preset.
    bool ApplyPreset(int index);

private:
    NameList names = nullptr;
    std::function<void()> onApplied;
};

} // namespace Quilvane

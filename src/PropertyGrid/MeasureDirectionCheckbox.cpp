/*
 * Applies one direction flag to the measures behind the selected shapes when the box is toggled.
 * OnCheckValue takes the new state from the box and hands it to Apply, which gathers the distinct
 * targets with their old flags, writes the new flag, records the change for undo and redraws the
 * views. The old flags have to be read before the first write, because the undo record is built
 * from them.
 */
#include "PropertyGrid/MeasureDirectionCheckbox.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Source/PatternEditor/Shape/Measure2D.h"
#include "Source/PatternEditor/Shape/MeasureTarget.h"
#include "Source/PatternEditor/UnRe/UnReMeasureDirections.h"

namespace Quilvane {

MeasureDirectionCheckbox::MeasureDirectionCheckbox(int code, PropertySetter<Shape2D, bool> setter,
                                                   PropertyGetter<Shape2D, bool> getter, const QString& label,
                                                   QWidget* parent)
    : KqCheckboxT<Shape2D>(setter, getter, label, true, parent)
    , code(code)
{
}

void MeasureDirectionCheckbox::OnCheckValue()
{
    // Signals stay off until the dependents are refreshed, so changes made meanwhile do not
    // re-enter this handler.
    ConnectSignals(false);
    const bool checked = checkBox->isChecked();
    checkBox->setText(KqCheckboxDetail::StateText(checked));
    Apply(checked);
    RefreshDependents();
    ConnectSignals(true);
}

void MeasureDirectionCheckbox::Apply(bool shown)
{
    using namespace PropertyApplyDetail;
    const std::vector<Shape2D*> shapes =
        CollectApplyTargets<Shape2D>(GetSelectedElements(), GetSymmetryFlag(), GetInstanceFlag());
    std::vector<UnReMeasureDirections::Entry> entries;
    for (Shape2D* shape : shapes) {
        if (!shape)
            continue;
        for (const MeasureTarget& target : CollectMeasureTargets(*shape)) {
            // The garment's selected anchors are designated for every shape.
            const bool seen = std::any_of(entries.begin(), entries.end(),
                                          [&](const UnReMeasureDirections::Entry& e) { return e.target == target; });
            const Measure2D* measure = FindMeasureTarget(target);
            // A target that resolves to no measure is neither written nor recorded.
            if (seen || !measure)
                continue;
            entries.push_back({target, measure->IsDirectionShown(code)});
        }
    }
    for (const UnReMeasureDirections::Entry& entry : entries)
        SetMeasureTargetFlag(entry.target, code, shown);

    const PropertyPageContext& context = GetPageContext();
    // The flags are already written here, so skipping the record loses only the undo step.
    if (GetRecordUndo() && !entries.empty() && CanRecord(context))
        PushRecord(context, std::make_unique<UnReMeasureDirections>(context.patternEditor, GetLabel(), code, shown,
                                                                    std::move(entries)));
    RedrawViews(context, true);
}

} // namespace Quilvane

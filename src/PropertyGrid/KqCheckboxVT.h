#pragma once

#include <type_traits>
#include <vector>

#include <QString>

#include "PropertyGrid/KqCheckbox.h"
#include "PropertyGrid/SegmentValueEditing.h"

namespace Quilvane {

// A check box row for a property that each selected segment of a shape holds
// (elastic, seam taping, double sided): the shape hands one value per
// selected segment; the row shows the first, is mixed when the segments
// disagree, and a click gives every selected segment of the selection and
// its twins the new state as one undo step.
template <class E, class V = bool>
class KqCheckboxVT : public KqCheckbox<E> {
    static_assert(std::is_same_v<V, bool>, "a check box edits a bool");

public:
    KqCheckboxVT(PropertySetter<E, bool> setter, SegmentGetter<E, bool> vectorGetter,
                 SegmentSetter<E, bool> vectorSetter, PropertyCollector<bool> valueCollector, const QString& label,
                 bool recordUndo, bool clickNotification, int updateLevel, QWidget* parent)
        : KqCheckbox<E>(label, clickNotification, parent)
    {
        this->setter = setter;
        this->vectorGetter = vectorGetter;
        this->vectorSetter = vectorSetter;
        this->collector = valueCollector;
        this->recordUndo = recordUndo;
        this->updateLevel = updateLevel;
        this->ClearDependentItems();
    }
    KqCheckboxVT(PropertySetter<E, bool> setter, SegmentGetter<E, bool> vectorGetter,
                 SegmentSetter<E, bool> vectorSetter, PropertyCollector<bool> valueCollector, const QString& label,
                 bool clickNotification, QWidget* parent)
        : KqCheckboxVT(setter, vectorGetter, vectorSetter, valueCollector, label, true, clickNotification, 0, parent)
    {
    }

    // Records name the segments themselves, so that undo reaches the
    // segments edited even after the selection changed.
    void SetSegmentEntries(SegmentEntryGetter<E, bool> getter, SegmentEntrySetter<E, bool> setter)
    {
        entries = {getter, setter};
    }

    void SetEditable(bool editable) override
    {
        this->checkBox->setEnabled(editable);
        this->SetItemEnabled(editable);
    }

    void SetElements(const std::vector<Element*>& elements) override
    {
        this->ConnectSignals(false);
        this->SetSelectedElements(elements);
        this->SetMixed(SegmentEditing::IsMixed<E, bool>(*this, elements, this->collector, this->vectorGetter));
        SetEditable(this->IsItemEnabled());
        const QString style = this->ColorStyle(this->IsMixed());
        this->label->setStyleSheet(style);
        this->checkBox->setStyleSheet(style);
        this->SetModifiedPalette(this->checkBox, this->IsMixed());
        const std::vector<bool> values = SegmentEditing::JoinedValues<E, bool>(*this, elements, this->vectorGetter);
        if (!values.empty()) {
            this->checkBox->setChecked(values.front());
            this->checkBox->setText(KqCheckboxDetail::StateText(values.front()));
        }
        this->SetEnabledUnlessLocked(!values.empty());
        this->ConnectSignals(true);
    }

    // The click notification comes from the base's click slot.
    void OnCheckValue() override
    {
        this->ConnectSignals(false);
        const bool checked = this->checkBox->isChecked();
        SegmentEditing::Commit<E, bool>(*this, this->GetLabel(), this->vectorGetter, this->setter, this->vectorSetter,
                                        entries, checked, this->recordUndo, this->updateLevel);
        this->checkBox->setText(KqCheckboxDetail::StateText(checked));
        this->ConnectSignals(true);
    }

private:
    SegmentEntryBinding<E, bool> entries;
};

} // namespace Quilvane

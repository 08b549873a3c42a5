#pragma once

#include <vector>

#include <QString>

#include "PropertyGrid/KqDoubleSpinbox.h"
#include "PropertyGrid/SegmentValueEditing.h"

namespace Quilvane {

// A real spin box row for a property that each selected segment of a shape
// holds (the segment length). Mixed means that two shapes' value lists
// differ; one shape whose selected segments differ shows its first value
// unmixed. A commit gives every selected segment of the selection and its
// twins the value as one undo step.
template <class E, class V = float>
class KqDoubleSpinboxVT : public KqDoubleSpinbox<E, V> {
public:
    KqDoubleSpinboxVT(PropertySetter<E, V> setter, SegmentGetter<E, V> vectorGetter, SegmentSetter<E, V> vectorSetter,
                      const QString& labelText, bool recordUndo, int updateLevel, QWidget* parent)
        : KqDoubleSpinbox<E, V>(labelText, parent)
    {
        this->setter = setter;
        this->vectorGetter = vectorGetter;
        this->vectorSetter = vectorSetter;
        this->recordUndo = recordUndo;
        this->updateLevel = updateLevel;
        this->ClearDependentItems();
    }
    KqDoubleSpinboxVT(PropertySetter<E, V> setter, SegmentGetter<E, V> vectorGetter, SegmentSetter<E, V> vectorSetter,
                      const QString& labelText, QWidget* parent)
        : KqDoubleSpinboxVT(setter, vectorGetter, vectorSetter, labelText, true, 0, parent)
    {
    }

    // Records name the segments themselves (see KqCheckboxVT).
    void SetSegmentEntries(SegmentEntryGetter<E, V> getter, SegmentEntrySetter<E, V> setter)
    {
        entries = {getter, setter};
    }

    void SetEditable(bool editable) override
    {
        this->doubleSpinBox->setEnabled(editable);
        this->doubleSpinBox->setReadOnly(!editable);
        this->SetItemEnabled(editable);
    }

    void SetElements(const std::vector<Element*>& elements) override
    {
        this->ConnectSignals(false);
        this->SetSelectedElements(elements);
        this->SetMixed(SegmentEditing::IsMixed<E, V>(*this, elements, nullptr, this->vectorGetter));
        SetEditable(this->IsItemEnabled());
        const QString style = this->ColorStyle(this->IsMixed());
        this->LabelWidget()->setStyleSheet(style);
        this->doubleSpinBox->setStyleSheet(QStringLiteral("border-color: transparent; %1").arg(style));
        const std::vector<V> values = SegmentEditing::JoinedValues<E, V>(*this, elements, this->vectorGetter);
        if (!values.empty())
            this->doubleSpinBox->setValue(static_cast<double>(values.front()));
        this->SetEnabledUnlessLocked(!values.empty());
        this->ConnectSignals(true);
    }

    void OnEditingFinished() override
    {
        this->ConnectSignals(false);
        Commit(this->GetValue());
        Q_EMIT this->kqEditingFinished();
        this->ConnectSignals(true);
    }

    // Return with a selection whose shapes do not all start with the shown
    // value writes it to all; an ordinary commit has already written it
    // otherwise.
    void CommitIfDifferent() override
    {
        this->ConnectSignals(false);
        const V shown = this->GetValue();
        if (SegmentEditing::FirstValuesDiffer<E, V>(this->GetSelectedElements(), this->vectorGetter, shown))
            Commit(shown);
        this->ConnectSignals(true);
    }

private:
    void Commit(V value)
    {
        SegmentEditing::Commit<E, V>(*this, this->GetLabel(), this->vectorGetter, this->setter, this->vectorSetter,
                                     entries, value, this->recordUndo, this->updateLevel);
    }

    SegmentEntryBinding<E, V> entries;
};

} // namespace Quilvane

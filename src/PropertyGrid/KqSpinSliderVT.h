/*
 * Edits a number held per segment across the selected elements, through a spin box and a slider
 * kept at the same value. SetElements fills both from the selection; after that a typed value and
 * a slider move both go through Commit, while a drag is framed by a snapshot at the press and
 * CommitDrag at the release. The press has to come first, since it fixes the values that the
 * release's record goes back to. The handlers switch the signals off while they move the widgets,
 * so that one widget following the other does not start a second commit.
 */
#pragma once

#include <vector>

#include <QString>

#include "PropertyGrid/KqSpinSlider.h"
#include "PropertyGrid/SegmentValueEditing.h"

namespace Quilvane {

// A spin box with a slider for a property that each selected segment of a
// shape holds (elastic strength and ratio, taping width, curvature). A value
// typed into the spin box is one undo step; the segments follow a dragged
// slider without records and the release leaves one record back to their
// values at the press; a slider moved by key or wheel changes them without
// a record.
template <class E, class V>
class KqSpinSliderVT : public KqSpinSlider<E, V> {
public:
    KqSpinSliderVT(PropertySetter<E, V> setter, SegmentGetter<E, V> vectorGetter, SegmentSetter<E, V> vectorSetter,
                   PropertyCollector<V> valueCollector, const QString& labelText, bool recordUndo, int updateLevel,
                   QWidget* parent)
        : KqSpinSlider<E, V>(labelText, parent)
    {
        // The single-value getter is not set here: this class reads through vectorGetter and the
        // collector only.
        this->setter = setter;
        this->vectorGetter = vectorGetter;
        this->vectorSetter = vectorSetter;
        this->collector = valueCollector;
        this->recordUndo = recordUndo;
        this->updateLevel = updateLevel;
        this->ClearDependentItems();
    }
    // The short form records undo steps and uses update level 0.
    KqSpinSliderVT(PropertySetter<E, V> setter, SegmentGetter<E, V> vectorGetter, SegmentSetter<E, V> vectorSetter,
                   PropertyCollector<V> valueCollector, const QString& labelText, QWidget* parent)
        : KqSpinSliderVT(setter, vectorGetter, vectorSetter, valueCollector, labelText, true, 0, parent)
    {
    }

    // Records name the segments themselves (see KqCheckboxVT).
    void SetSegmentEntries(SegmentEntryGetter<E, V> getter, SegmentEntrySetter<E, V> setter)
    {
        // Until this is called the binding stays default-constructed and is passed on in that
        // state.
        entries = {getter, setter};
    }

    void SetEditable(bool editable) override
    {
        this->hSlider->setEnabled(editable);
        this->spinBox->setEnabled(editable);
        this->spinBox->setReadOnly(!editable);
        this->SetItemEnabled(editable);
    }

    void SetElements(const std::vector<Element*>& elements) override
    {
        // The signals stay off to the end, because filling the spin box would otherwise count as
        // an edit and write the shown value to the selection.
        this->ConnectSignals(false);
        this->SetSelectedElements(elements);
        this->SetMixed(SegmentEditing::IsMixed<E, V>(*this, elements, this->collector, this->vectorGetter));
        SetEditable(this->IsItemEnabled());
        const QString style = this->ColorStyle(this->IsMixed());
        this->LabelWidget()->setStyleSheet(style);
        this->spinBox->setStyleSheet(QStringLiteral("QSpinBox { border-color: transparent; %1};").arg(style));
        const std::vector<V> values = SegmentEditing::JoinedValues<E, V>(*this, elements, this->vectorGetter);
        // Segments holding 30 and 50 show 30. Without a value the field keeps its previous number,
        // and the row is disabled below.
        if (!values.empty())
            this->spinBox->setValue(NumberField::ToFieldInt(values.front()));
        this->SetEnabledUnlessLocked(!values.empty());
        // Read back from the spin box, which clamps to its range, so both widgets agree even when
        // the property value lies outside it.
        this->hSlider->setValue(this->spinBox->value());
        this->ConnectSignals(true);
    }

    void OnSetSpinValue() override
    {
        this->ConnectSignals(false);
        const int value = this->spinBox->value();
        this->hSlider->setValue(value);
        // The value comes from an integer widget, so a real V receives whole numbers from this
        // row.
        Commit(static_cast<V>(value), this->recordUndo);
        Q_EMIT this->editingFinished();
        this->ConnectSignals(true);
    }

    void OnSetSliderValue() override
    {
        this->ConnectSignals(false);
        const int value = this->hSlider->value();
        this->spinBox->setValue(value);
        // False whatever recordUndo says: a drag passing 11, 12 and 13 would otherwise leave a
        // record for each of them.
        Commit(static_cast<V>(value), false);
        Q_EMIT this->editingFinished();
        this->ConnectSignals(true);
    }

    void OnSliderPress() override
    {
        this->ConnectSignals(false);
        // Has to run before the first live write; a later snapshot would hold values that the drag
        // had already changed.
        SegmentEditing::Snapshot<E, V>(*this, this->SelectedOfType(), this->vectorGetter, entries);
        this->ConnectSignals(true);
    }

    void OnSliderRelease() override
    {
        this->ConnectSignals(false);
        const V value = static_cast<V>(this->hSlider->value());
        // The segments already hold the dragged value by now, so the values before have to come
        // from the press and not from a fresh read.
        SegmentEditing::CommitDrag<E, V>(*this, this->GetLabel(), this->vectorGetter, this->setter, this->vectorSetter,
                                         entries, value, this->recordUndo, this->updateLevel);
        Q_EMIT this->editingFinished();
        this->ConnectSignals(true);
    }

    void CommitIfDifferent() override
    {
        this->ConnectSignals(false);
        const bool differs = SegmentEditing::FirstValuesDiffer<E, V>(this->GetSelectedElements(), this->vectorGetter,
                                                                     static_cast<V>(this->spinBox->value()));
        this->ConnectSignals(true);
        // Called only after the signals are back on, because OnSetSpinValue runs its own off and
        // on pair. An unchanged selection gets no commit and so no record.
        if (differs)
            OnSetSpinValue();
    }

private:
    void Commit(V value, bool record)
    {
        // Shared by typed and slider edits, which differ only in the record flag.
        SegmentEditing::Commit<E, V>(*this, this->GetLabel(), this->vectorGetter, this->setter, this->vectorSetter,
                                     entries, value, record, this->updateLevel);
    }

    SegmentEntryBinding<E, V> entries;
};

} // namespace Quilvane

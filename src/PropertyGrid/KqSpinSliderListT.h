#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QString>

#include "PropertyGrid/KqSpinSlider.h"
#include "PropertyGrid/KqSubPropertyItemT.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

// The spin box and slider of a value of the list of the selected patterns
// (the arrangement page's positions): the getter and the setter belong to a
// PatternList, which acts on the patterns it holds. Every value reaches the
// selected patterns and their symmetric partners. A drag writes live without
// a record and leaves one record at release whose value before is the one at
// the drag's start; a value typed into the spin box, a key on the slider and
// a click into its groove make one record each. The row is never mixed: the
// list has one value.
template <class V = int>
class KqSpinSliderListT : public KqSpinSlider<PatternList, V> {
public:
    KqSpinSliderListT(PropertySetter<PatternList, V> setter, PropertyGetter<PatternList, V> getter,
                      const QString& labelText, QWidget* parent)
        : KqSpinSlider<PatternList, V>(labelText, parent)
    {
        this->Bind(setter, getter);
    }

    // The list form takes the selection with the list (SetElementsWithList).
    void SetElements(const std::vector<Element*>& elements) override { (void)elements; }
    void CommitIfDifferent() override {}

    void SetElementsWithList(const std::vector<Element*>& elements, PatternList* list) override
    {
        this->ConnectSignals(false);
        this->SetSelectedElements(elements);
        this->SetMixed(false);
        SetEditable(this->IsItemEnabled());
        const QString colour = this->ColorStyle(false);
        this->LabelWidget()->setStyleSheet(colour);
        this->spinBox->setStyleSheet(QStringLiteral("QSpinBox { border-color: transparent; %1};").arg(colour));
        const bool found = list != nullptr && this->getter != nullptr;
        if (found)
            this->spinBox->setValue(NumberField::ToFieldInt(std::invoke(this->getter, *list)));
        this->SetEnabledUnlessLocked(found && !this->IsItemHidden());
        this->hSlider->setValue(this->spinBox->value());
        this->ConnectSignals(true);
    }

    void SetEditable(bool editable) override
    {
        this->hSlider->setEnabled(editable);
        this->spinBox->setEnabled(editable);
        this->spinBox->setReadOnly(!editable);
        this->SetItemEnabled(editable);
    }

    void OnSetSpinValue() override
    {
        this->ConnectSignals(false);
        this->hSlider->setValue(this->spinBox->value());
        SetListValueWithUndo<V>(*this, this->GetLabel(), Getter(), Setter(), this->GetValue(), true, this->recordUndo);
        this->ConnectSignals(true);
    }

    void OnSliderPress() override
    {
        this->PressSlider([this] { TakeSnapshot(false); });
    }

    void OnSetSliderValue() override
    {
        this->FollowSlider([this] { TakeSnapshot(true); },
                           [this](bool record) {
                               SetListValueWithUndo<V>(*this, this->GetLabel(), Getter(), Setter(), this->GetValue(),
                                                       true, record && this->recordUndo);
                           });
    }

    void OnSliderRelease() override
    {
        this->ConnectSignals(false);
        const V value = static_cast<V>(this->hSlider->value());
        std::vector<V> values;
        PatternList pressed(false);
        if (ResolveListSnapshot<V>(*this, values, pressed))
            CommitListSliderValue<V>(*this, this->GetLabel(), values, std::move(pressed), Getter(), Setter(), value,
                                     true, this->recordUndo);
        Q_EMIT this->SliderChanged();
        this->ConnectSignals(true);
    }

private:
    ListGetter<V> Getter() const
    {
        const PropertyGetter<PatternList, V> member = this->getter;
        if (member == nullptr)
            return {};
        return [member](PatternList& list) { return (list.*member)(); };
    }
    ListSetter<V> Setter() const
    {
        const PropertySetter<PatternList, V> member = this->setter;
        if (member == nullptr)
            return {};
        return [member](PatternList& list, V value) { (list.*member)(value); };
    }

    // The value and the patterns of the list of the selected patterns; with
    // ifNone, only when no press took them. Nothing without a selected pattern.
    void TakeSnapshot(bool ifNone)
    {
        PatternList pressed(false);
        std::vector<Pattern*> patterns;
        CollectElementsOfType<Pattern>(this->GetSelectedElements(), patterns);
        for (Pattern* pattern : patterns)
            pressed.push_back(pattern);
        if (pressed.empty() || this->getter == nullptr)
            return;
        const std::vector<PatternList*> lists = {&pressed};
        if (ifNone)
            SnapshotListValuesIfNone<V>(*this, lists, Getter());
        else
            SnapshotListValues<V>(*this, lists, Getter());
    }
};

} // namespace Quilvane

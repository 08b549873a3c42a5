#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "PropertyGrid/KqSpinSlider.h"
#include "PropertyGrid/KqSubPropertyItemT.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/UnRe/UnReSetPatternListParameter.h"

namespace Quilvane {

namespace SpinSliderListDetail {
// Appends the pattern unless the list holds it already.
void AppendOnce(PatternList& list, Shape2D* pattern);
// Appends, after the patterns the list holds, each one's own symmetric
// partner that is not in it yet.
void AppendPartners(PatternList& list);
} // namespace SpinSliderListDetail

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
        this->setter = setter;
        this->getter = getter;
        this->recordUndo = true;
        this->updateLevel = 0;
        this->ClearDependentItems();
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
            this->spinBox->setValue(NumberField::ToFieldInt((list->*(this->getter))()));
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
        ApplyToSelection(this->GetValue(), this->recordUndo);
        this->ConnectSignals(true);
    }

    void OnSliderPress() override
    {
        this->ConnectSignals(false);
        TakeSnapshot();
        Q_EMIT this->SliderChanged();
        this->ConnectSignals(true);
    }

    void OnSetSliderValue() override
    {
        this->ConnectSignals(false);
        this->spinBox->setValue(this->hSlider->value());
        if (this->hSlider->isSliderDown()) {
            if (!snapshot)
                TakeSnapshot();
            ApplyToSelection(this->GetValue(), false);
        } else {
            // A key or a click into the groove: one step with its own record.
            ApplyToSelection(this->GetValue(), this->recordUndo);
        }
        Q_EMIT this->SliderChanged();
        this->ConnectSignals(true);
    }

    void OnSliderRelease() override
    {
        this->ConnectSignals(false);
        const V value = static_cast<V>(this->hSlider->value());
        if (snapshot) {
            CommitRelease(value);
            snapshot.reset();
        }
        Q_EMIT this->SliderChanged();
        this->ConnectSignals(true);
    }

private:
    // The list's value and its patterns when a drag began.
    struct ListSnapshot {
        V value{};
        std::vector<uint32_t> patternIds;
    };

    std::vector<Pattern*> SelectedPatterns() const
    {
        std::vector<Pattern*> patterns;
        CollectElementsOfType<Pattern>(this->GetSelectedElements(), patterns);
        return patterns;
    }

    // Nothing when no pattern is selected.
    void TakeSnapshot()
    {
        PatternList pressed(false);
        for (Pattern* pattern : SelectedPatterns())
            pressed.push_back(pattern);
        if (pressed.empty() || this->getter == nullptr)
            return;
        snapshot = ListSnapshot{(pressed.*(this->getter))(), ListPatternIds(pressed)};
    }

    // The selected patterns, each followed by its partner.
    PatternList SelectionWithPartners() const
    {
        PatternList list(false);
        for (Pattern* pattern : SelectedPatterns()) {
            SpinSliderListDetail::AppendOnce(list, pattern);
            SpinSliderListDetail::AppendOnce(list, GetSymmetryTwin<Pattern>(pattern, false));
        }
        return list;
    }

    void ApplyToSelection(V value, bool record)
    {
        PatternList list = SelectionWithPartners();
        if (list.empty() || this->setter == nullptr)
            return;
        const V before = this->getter != nullptr ? (list.*(this->getter))() : V{};
        (list.*(this->setter))(value);
        if (record)
            Record(list, before);
        PropertyApplyDetail::RedrawViews(this->GetPageContext(), false);
    }

    // The drag's patterns that still exist, their partners after them.
    void CommitRelease(V value)
    {
        PatternList list = ListOfLivePatterns(snapshot->patternIds);
        SpinSliderListDetail::AppendPartners(list);
        if (list.empty() || this->setter == nullptr)
            return;
        (list.*(this->setter))(value);
        if (this->recordUndo)
            Record(list, snapshot->value);
        PropertyApplyDetail::RedrawViews(this->GetPageContext(), false);
    }

    void Record(PatternList& list, V before)
    {
        const PropertyPageContext& context = this->GetPageContext();
        if (!PropertyApplyDetail::CanRecord(context))
            return;
        const PropertyGetter<PatternList, V> getter = this->getter;
        const PropertySetter<PatternList, V> setter = this->setter;
        PropertyApplyDetail::PushRecord(context,
                                        std::make_unique<UnReSetPatternListParameter<V>>(
                                            context.patternEditor, this->GetLabel(), std::vector<PatternList*>{&list},
                                            std::vector<V>{before}, [getter](PatternList& l) { return (l.*getter)(); },
                                            [setter](PatternList& l, V v) { (l.*setter)(v); }));
    }

    std::optional<ListSnapshot> snapshot;
};

} // namespace Quilvane

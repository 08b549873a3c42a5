#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QMouseEvent>
#include <QString>

#include "PropertyGrid/KqPropertyWidget.h"
#include "PropertyGrid/KqSubPropertyItemT.h"
// The apply step, instantiated here, hands its record to the pattern editor.
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

// An editor bound to one property of element type E with value type V: the
// member functions that read and write it on an element (called on the
// element seen as an E), the options of the apply step, and the label that
// names its undo records. Every bound editor gets the rows' context menu
// "Select All with Same Property".
//
// The per-segment editors bind the vector getter and setter (one value per
// selected segment) instead of the scalar getter; they show no context
// menu. The dependent pair reads and writes a second, int-valued parameter
// that changes with the main one (a preset index), which the undo record
// then restores too.
template <class E, class V>
class KqPropertyWidgetT : public KqPropertyWidget {
public:
    // Everything unbound, no undo record, update level 0. The bound editors'
    // constructors bind the getter and setter and set the record flag.
    KqPropertyWidgetT(QWidget* parent, const QString& label) : KqPropertyWidget(parent), label(label) {}

    // The value the editor shows.
    virtual V GetValue() = 0;
    // Whether the given value equals what the editor shows; the kinds that
    // can tell define it.
    virtual bool IsValue(const V& value)
    {
        (void)value;
        return false;
    }
    virtual void SetDependentSetter(DependentSetter<E> function) { dependentSetter = function; }
    virtual void SetDependentGetter(DependentGetter<E> function) { dependentGetter = function; }

    PropertyGetter<E, V> GetGetter() const { return getter; }
    PropertySetter<E, V> GetSetter() const { return setter; }
    SegmentGetter<E, V> GetVectorGetter() const { return vectorGetter; }
    SegmentSetter<E, V> GetVectorSetter() const { return vectorSetter; }
    PropertyCollector<V> GetCollector() const { return collector; }
    DependentSetter<E> GetDependentSetter() const { return dependentSetter; }
    DependentGetter<E> GetDependentGetter() const { return dependentGetter; }
    bool GetRecordUndo() const { return recordUndo; }
    int GetUpdateLevel() const { return updateLevel; }
    const QString& GetLabel() const { return label; }

protected:
    // The steps of a refresh every kind shares: keeps the elements, sets the
    // mixed flag (through the collector when one is bound) and reads the
    // first value of the elements that are an E. Answers whether a value was
    // found; the kind then shows it and shows or hides its row.
    bool ReadSelection(const std::vector<Element*>& elements, V& firstValue)
    {
        SetSelectedElements(elements);
        SetMixed(false);
        if (collector != nullptr)
            SetMixed(HasMultipleValues<V>(elements, collector));
        else if (getter != nullptr)
            SetMixed(HasMultipleValues<E, V>(elements, getter));
        if (getter == nullptr)
            return false;
        const std::vector<V> values = CollectValues<E, V>(elements, getter);
        if (values.empty())
            return false;
        firstValue = values.front();
        return true;
    }

    // The commit every kind shares, between ConnectSignals(false) and
    // ConnectSignals(true): writes the value to the selection and its twins
    // (one undo record when the record flag is set), then refreshes the
    // dependent items with this editor's elements.
    void ApplyValue(PropertySetterArg<V> value)
    {
        SetValueWithUndo<E, V>(*this, label, getter, setter, dependentSetter, dependentGetter, value, recordUndo,
                               updateLevel);
        RefreshDependents();
    }

    // The release of a drag: the value goes to the elements of the snapshot
    // taken at the press, with one record back to their values then.
    void CommitDrag(V value)
    {
        std::vector<V> values;
        std::vector<unsigned> ids;
        CopySnapshot<V>(values, ids);
        CommitSliderValue<E, V>(*this, label, std::move(values), ids, getter, setter, dependentSetter, dependentGetter,
                                setter, value, recordUndo, updateLevel);
    }

    // The bound editors' binding: the property's setter and getter and the
    // options of the apply step, with no dependent items yet.
    void Bind(PropertySetter<E, V> boundSetter, PropertyGetter<E, V> boundGetter, bool record = true, int level = 0)
    {
        setter = boundSetter;
        getter = boundGetter;
        recordUndo = record;
        updateLevel = level;
        ClearDependentItems();
    }

    // Whether, over a selection of two or more, an element holds another
    // value than the editor shows (at the precision it shows).
    bool AnyDiffersFromShown()
    {
        if (GetSelectedElements().size() < 2)
            return false;
        for (const V& value : CollectValues<E, V>(GetSelectedElements(), getter))
            if (!IsValue(value))
                return true;
        return false;
    }

    // The selected elements that are an E.
    std::vector<E*> SelectedOfType() const
    {
        std::vector<E*> typed;
        CollectElementsOfType<E>(GetSelectedElements(), typed);
        return typed;
    }

    // The rows' context menu: a right-button release that no child took.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QWidget::mouseReleaseEvent(event);
        if (event->isAccepted() || vectorGetter != nullptr)
            return;
        event->accept();
        if (event->button() != Qt::RightButton)
            return;
        RunSelectSameMenu(event->globalPosition().toPoint(), [this](Element* element) { return Matches(element); });
    }

    // Whether the element is an E whose value is the one the editor shows.
    bool Matches(Element* element)
    {
        E* typed = dynamic_cast<E*>(element);
        return typed != nullptr && getter != nullptr && IsValue(std::invoke(getter, typed));
    }

    PropertyGetter<E, V> getter = nullptr;
    SegmentGetter<E, V> vectorGetter = nullptr;
    PropertySetter<E, V> setter = nullptr;
    SegmentSetter<E, V> vectorSetter = nullptr;
    PropertyCollector<V> collector = nullptr;
    DependentSetter<E> dependentSetter = nullptr;
    DependentGetter<E> dependentGetter = nullptr;
    bool recordUndo = false;
    int updateLevel = 0;
    QString label;
};

} // namespace Quilvane

#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <QString>

#include "PropertyGrid/KqSubPropertyItemT.h"
// The commit, instantiated here, hands its record to the pattern editor.
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

class Element;

// The selected segments of an element named one by one: each segment's ID
// with its value. A record that holds these puts the values back on those
// very segments, whatever is selected when it is undone.
template <class V>
using SegmentEntries = std::vector<std::pair<uint32_t, V>>;
template <class E, class V>
using SegmentEntryGetter = SegmentEntries<V> (E::*)() const;
template <class E, class V>
using SegmentEntrySetter = void (E::*)(const SegmentEntries<V>&);

// The pair a per-segment row records with when the element type offers it;
// without it the record keeps one value list per element and puts it back
// on the segments selected at undo time.
template <class E, class V>
struct SegmentEntryBinding {
    SegmentEntryGetter<E, V> getter = nullptr;
    SegmentEntrySetter<E, V> setter = nullptr;

    bool IsBound() const { return getter != nullptr && setter != nullptr; }
};

// The steps the per-segment rows share: their refresh reads one value list
// per element and joins them; a commit writes one value to every selected
// segment of the selection and its twins.
namespace SegmentEditing {

// Every selected segment's value, element after element in list order;
// elements that are not an E are skipped. With first-value-only every
// entry after the first is the first.
template <class E, class V>
std::vector<V> JoinedValues(const KqSubPropertyItemT& item, const std::vector<Element*>& elements,
                            SegmentGetter<E, V> vectorGetter)
{
    std::vector<V> joined;
    if (vectorGetter == nullptr)
        return joined;
    for (Element* element : elements) {
        const E* typed = dynamic_cast<const E*>(element);
        if (typed == nullptr)
            continue;
        for (const V& value : std::invoke(vectorGetter, typed))
            joined.push_back(item.GetFirstValueOnly() && !joined.empty() ? V(joined.front()) : V(value));
    }
    return joined;
}

// With a collector, whether it gathers more than one distinct value;
// without, whether two elements' value lists differ anywhere (one element
// whose segments differ is not mixed).
template <class E, class V>
bool IsMixed(KqSubPropertyItemT& item, const std::vector<Element*>& elements, PropertyCollector<V> collector,
             SegmentGetter<E, V> vectorGetter)
{
    if (item.GetFirstValueOnly())
        return false;
    if (collector != nullptr)
        return item.HasMultipleValues<V>(elements, collector);
    if (vectorGetter == nullptr)
        return false;
    bool haveFirst = false;
    std::vector<V> first;
    for (Element* element : elements) {
        const E* typed = dynamic_cast<const E*>(element);
        if (typed == nullptr)
            continue;
        std::vector<V> values = std::invoke(vectorGetter, typed);
        if (!haveFirst) {
            first = std::move(values);
            haveFirst = true;
        } else if (!(values == first)) {
            return true;
        }
    }
    return false;
}

// Whether, over two or more elements, some element's first selected
// segment holds another value than shown (a value not comparable to itself
// counts as other). Later segments are not looked at.
template <class E, class V>
bool FirstValuesDiffer(const std::vector<Element*>& elements, SegmentGetter<E, V> vectorGetter, const V& shown)
{
    if (elements.size() < 2 || vectorGetter == nullptr)
        return false;
    for (Element* element : elements) {
        const E* typed = dynamic_cast<const E*>(element);
        if (typed == nullptr)
            continue;
        const std::vector<V> values = std::invoke(vectorGetter, typed);
        if (!values.empty() && !(values.front() == shown))
            return true;
    }
    return false;
}

// Writes the value to every selected segment of the item's selection and
// its twins and, with the record flag, pushes one record: by segment when
// the binding is bound, else by value list.
template <class E, class V>
void Commit(KqSubPropertyItemT& item, const QString& actionText, SegmentGetter<E, V> vectorGetter,
            PropertySetter<E, V> setter, SegmentSetter<E, V> vectorSetter, const SegmentEntryBinding<E, V>& entries,
            PropertySetterArg<V> value, bool recordUndo, int updateLevel)
{
    if (setter == nullptr)
        return;
    if (!entries.IsBound()) {
        SetSegmentValuesWithUndo<E, V>(item, actionText, vectorGetter, setter, nullptr, nullptr, vectorSetter, value,
                                       recordUndo, updateLevel);
        return;
    }
    using namespace PropertyApplyDetail;
    const std::vector<E*> targets = ApplyTargets<E>(item);
    if (targets.empty())
        return;
    PropertyApplyDetail::WriteAndRecord<E, V>(item, actionText, targets,
                                              ReadValues<SegmentEntries<V>>(targets, entries.getter), entries.getter,
                                              entries.setter, setter, DependentSetter<E>(nullptr),
                                              DependentGetter<E>(nullptr), value, recordUndo, updateLevel);
}

// The press of a drag: each selected E (twins by the item's flags) with its
// segments at the press.
template <class E, class V>
void Snapshot(KqSubPropertyItemT& item, const std::vector<E*>& list, SegmentGetter<E, V> vectorGetter,
              const SegmentEntryBinding<E, V>& entries)
{
    if (list.empty())
        return;
    if (!entries.IsBound()) {
        SnapshotSegmentValues<E, V>(item, list, vectorGetter);
        return;
    }
    const SegmentEntryGetter<E, V> getter = entries.getter;
    item.StoreSnapshot<SegmentEntries<V>>(PropertyApplyDetail::SnapshotEntries<E, SegmentEntries<V>>(
        item, list, [getter](E* element) { return std::invoke(getter, element); }));
}

// The release of a drag: the snapshot's elements take the final value and
// one record holds their segments at the press. Drops the snapshot; with
// none (a release with no press) nothing is written or recorded.
template <class E, class V>
void CommitDrag(KqSubPropertyItemT& item, const QString& actionText, SegmentGetter<E, V> vectorGetter,
                PropertySetter<E, V> setter, SegmentSetter<E, V> vectorSetter, const SegmentEntryBinding<E, V>& entries,
                PropertySetterArg<V> value, bool recordUndo, int updateLevel)
{
    std::vector<unsigned> ids;
    if (!entries.IsBound()) {
        std::vector<std::vector<V>> values;
        item.CopySnapshot<std::vector<V>>(values, ids);
        CommitSegmentSliderValue<E, V>(item, actionText, std::move(values), ids, vectorGetter, setter, nullptr, nullptr,
                                       vectorSetter, value, recordUndo, updateLevel);
        return;
    }
    using namespace PropertyApplyDetail;
    std::vector<SegmentEntries<V>> values;
    item.CopySnapshot<SegmentEntries<V>>(values, ids);
    item.ClearSnapshot();
    std::vector<E*> targets;
    ResolveSnapshotTargets<E, SegmentEntries<V>>(ids, targets, values);
    if (targets.empty() || values.size() != targets.size() || setter == nullptr)
        return;
    WriteAndRecord<E, V>(item, actionText, targets, std::move(values), entries.getter, entries.setter, setter,
                         DependentSetter<E>(nullptr), DependentGetter<E>(nullptr), value, recordUndo, updateLevel);
}

} // namespace SegmentEditing

} // namespace Quilvane

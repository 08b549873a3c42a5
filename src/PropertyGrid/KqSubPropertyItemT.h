#pragma once

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

#include <QColor>
#include <QString>

#include "PropertyGrid/PropertyPageContext.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/Element.h"

class QWidget;

namespace Quilvane {

class Fabric;
class KqPropertyItem;
class Pattern;
class PatternList;
class Shape2D;

class KqSubPropertyItemT;

// --- Values as the editors compare them. ---

namespace PropertyValueDetail {
template <class V>
struct IsVector : std::false_type {
};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
};
} // namespace PropertyValueDetail

// The order in which an editor tells values apart: exact, with no tolerance,
// and total. A NaN equals every other NaN and comes after every number, so a
// set of floats stays a strict weak ordering whatever an element holds; lists
// compare entry by entry, a shorter prefix first.
template <class V>
struct PropertyValueLess {
    bool operator()(const V& a, const V& b) const
    {
        if constexpr (std::is_floating_point_v<V>) {
            if (std::isnan(a))
                return false;
            if (std::isnan(b))
                return true;
            return a < b;
        } else if constexpr (PropertyValueDetail::IsVector<V>::value) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                PropertyValueLess<typename V::value_type>());
        } else {
            return a < b;
        }
    }
};

template <class V>
using PropertyValueSet = std::set<V, PropertyValueLess<V>>;

// Two values the editor shows as one.
template <class V>
bool SamePropertyValue(const V& a, const V& b)
{
    const PropertyValueLess<V> less;
    return !less(a, b) && !less(b, a);
}

// --- The member functions an editor is bound to. ---

// Numbers, enumerations and pointers are passed by value, everything else
// (texts, colours, lists, vectors) by constant reference, as the elements'
// setters take them.
template <class V>
using PropertySetterArg = std::conditional_t<std::is_scalar_v<V>, V, const V&>;
template <class E, class V>
using PropertyGetter = V (E::*)() const;
template <class E, class V>
using PropertySetter = void (E::*)(PropertySetterArg<V>);
// The second, int-valued parameter that changes with the main one (a preset
// index); either may be null.
template <class E>
using DependentGetter = int (E::*)() const;
template <class E>
using DependentSetter = void (E::*)(int);
// Per-segment rows: one value per selected segment of an element, and the
// whole list written back.
template <class E, class V>
using SegmentGetter = std::vector<V> (E::*)() const;
template <class E, class V>
using SegmentSetter = void (E::*)(const std::vector<V>&);
// Inserts the values a row considers into the set.
template <class V>
using PropertyCollector = void (*)(KqSubPropertyItemT& item, PropertyValueSet<V>& values,
                                   const std::vector<Element*>& elements);

// One entry of a slider snapshot: an element named by ID and its value when
// the drag began. An element deleted during the drag is not found again and
// its entry is dropped with it.
template <class V>
struct SnapshotEntry {
    uint32_t id = 0;
    V value{};
};

// The part of a property editor that the page and the row see, beside the
// editor's widget base: the selection last handed over, the editable, mixed
// and hidden flags, the twin options of the apply step, the items whose
// display depends on this one, the snapshot of a slider drag, and the colours
// that mark a value by its state.
//
// The item edits the document of its page: the page gives it its context
// (SetPageContext) when it registers the editor, and the apply operations
// push their records onto that context's undo stack and redraw its views.
class KqSubPropertyItemT {
public:
    // Carried by the editors' SliderChanged signal. Receivers that apply a
    // value once per gesture act on ValueSet and SliderReleased only.
    enum SliderEventType { ValueSet = 0, SliderPressed = 1, SliderMoved = 2, SliderReleased = 3 };

    // Reads the mixed colour from the style.
    KqSubPropertyItemT();
    KqSubPropertyItemT(const KqSubPropertyItemT&) = delete;
    KqSubPropertyItemT& operator=(const KqSubPropertyItemT&) = delete;
    virtual ~KqSubPropertyItemT();

    // Told after this item's owner applied a value to the elements; a combo
    // box switches to its "Custom" entry. Nothing here.
    virtual void MarkCustom();
    // The page's selection, sorted and without duplicates. Bound editors
    // store it (SetSelectedElements), test for mixed values, show the first
    // value and show or hide their row. Nothing here.
    virtual void SetElements(const std::vector<Element*>& elements);
    // As SetElements, the value read from the list.
    virtual void SetElementsWithList(const std::vector<Element*>& elements, PatternList* list);
    // A check-box editor's state, and whether its box shows and hides the
    // child rows of its row.
    virtual bool IsChecked() const;
    virtual bool ControlsSubItems() const;

    // The change notice under its other name.
    void OnLinkedValueEdited() { MarkCustom(); }

    // --- Fields. ---
    void SetElementType(int code) { elementType = code; }
    int GetElementType() const { return elementType; }

    // Null until the row takes the editor in (KqPropertyItem::AddContentWidget).
    KqPropertyItem* GetRow() const { return row; }
    void SetRow(KqPropertyItem* value) { row = value; }

    const std::vector<Element*>& GetSelectedElements() const { return elements; }
    void SetSelectedElements(const std::vector<Element*>& value) { elements = value; }

    bool IsItemEnabled() const { return enabled; }
    void SetItemEnabled(bool value) { enabled = value; }
    // A disabled information row keeps the normal colour.
    bool IsReadOnlyNormalColor() const { return readOnlyNormalColor; }
    void SetReadOnlyNormalColor(bool value) { readOnlyNormalColor = value; }

    // Twin options of the apply step: symmetric twins (on at first) and
    // instanced copies (off at first).
    bool GetSymmetryFlag() const { return symmetry; }
    void SetSymmetryFlag(bool value) { symmetry = value; }
    bool GetInstanceFlag() const { return instance; }
    void SetInstanceFlag(bool value) { instance = value; }

    // The row stays hidden even when there is a value to show.
    bool IsItemHidden() const { return hidden; }
    void SetItemHidden(bool value) { hidden = value; }
    // Copied into the parameter record's refresh-lists flag.
    bool GetRefreshLists() const { return refreshLists; }
    void SetRefreshLists(bool value) { refreshLists = value; }
    // SetEnabledUnlessLocked leaves a locked item's row alone.
    bool IsRowLocked() const { return rowLocked; }
    void SetRowLocked(bool value) { rowLocked = value; }
    bool IsMixed() const { return mixed; }
    void SetMixed(bool value) { mixed = value; }
    bool GetSeamNormalMap() const { return seamNormalMap; }
    void SetSeamNormalMap(bool value) { seamNormalMap = value; }
    // The mixed test answers false and every value after the first reads as
    // the first.
    bool GetFirstValueOnly() const { return firstValueOnly; }
    void SetFirstValueOnly(bool value) { firstValueOnly = value; }

    // Items told after this one applied a value (not owned).
    const std::vector<KqSubPropertyItemT*>& GetDependentItems() const { return dependents; }
    void AddDependentItem(KqSubPropertyItemT* item) { dependents.push_back(item); }
    void ClearDependentItems() { dependents.clear(); }

    const PropertyPageContext& GetPageContext() const { return pageContext; }
    void SetPageContext(const PropertyPageContext& value) { pageContext = value; }

    // --- Colours. ---
    // "color: %1;" with the colour of the item's state: the mixed colour when
    // enabled and mixed, the normal colour when enabled or read-only normal,
    // else the disabled colour.
    QString ColorStyle(bool isMixed) const;
    QString ColorStyle() const { return ColorStyle(false); }
    // Text and WindowText in the mixed colour when mixed, the inherited
    // palette otherwise; null widgets are skipped.
    void SetModifiedPalette(QWidget* widget, bool isMixed) const;
    void SetModifiedPalette(QWidget* first, QWidget* second, bool isMixed) const;
    QColor GetMixedColor() const { return mixedColor; }
    // "#RRGGBB" as a colour; (200, 100, 50) when a digit pair does not parse.
    static QColor ParseMixedColor(const QString& styleColour);

    // Shows or hides the row unless the item is locked, has no row, or the
    // page hid the row.
    void SetEnabledUnlessLocked(bool visible);

    // --- Element lists of the pages. ---
    // The material each element's face shows, nulls skipped.
    static void CollectRelatedElements(std::vector<Element*>& out, const std::vector<Element*>& elements, int face);
    static void CollectFabrics(std::vector<Fabric*>& out, const std::vector<Element*>& elements);
    // The internal shapes (type code 17).
    static void CollectPlainShapes(std::vector<Shape2D*>& out, const std::vector<Element*>& elements);
    // The pattern each element is, or for a pattern's mesh the pattern it
    // renders; others are skipped.
    static void CollectPatterns(std::vector<Pattern*>& out, const std::vector<Element*>& elements);
    // An empty text for an empty list or a null first entry.
    static QString FirstElementName(const std::vector<Element*>& elements);
    // The summed plain length of the selected segments of the shapes, "120.5mm";
    // empty unless the first entry is a shape with a selected segment.
    static QString SelectedSegmentLengthText(const std::vector<Element*>& elements);

    // --- Reading over the selection. ---
    // Whether the elements of type E hold more than one distinct value.
    template <class E, class V>
    bool HasMultipleValues(const std::vector<Element*>& list, PropertyGetter<E, V> getter) const;
    // Whether the collector gathers more than one distinct value.
    template <class V>
    bool HasMultipleValues(const std::vector<Element*>& list, PropertyCollector<V> collector);
    // One value per element of type E, in list order.
    template <class E, class V>
    std::vector<V> CollectValues(const std::vector<Element*>& list, PropertyGetter<E, V> getter) const;
    template <class E, class V>
    std::vector<V> GetValues(const std::vector<Element*>& list, PropertyGetter<E, V> getter) const
    {
        return CollectValues<E, V>(list, getter);
    }
    // The per-element lists joined in list order.
    template <class E, class W>
    std::vector<W> CollectFlatValues(const std::vector<Element*>& list, SegmentGetter<E, W> getter) const;

    // --- The slider snapshot. ---
    // Held from the start of a drag until its release commits it.
    bool HasSnapshot() const { return snapshot.has_value(); }
    void ClearSnapshot() { snapshot.reset(); }
    unsigned GetSnapshotValueCount() const { return snapshotCount; }
    unsigned GetSnapshotIdCount() const { return snapshotCount; }
    template <class V>
    void StoreSnapshot(std::vector<SnapshotEntry<V>> entries);
    // The entries of a snapshot of V values; empty without one.
    template <class V>
    std::vector<SnapshotEntry<V>> GetSnapshot() const;
    // Appends the stored values and IDs.
    template <class V>
    void CopySnapshot(std::vector<V>& values, std::vector<unsigned>& ids) const;

    // --- The apply step of the material and stitch pages. ---
    // Writes the value to exactly the given elements (no twins) and, with
    // pushUndo, records one step and drops the snapshot.
    template <class E, class V>
    void ApplyValueWithUndo(const QString& actionText, const std::vector<E*>& list, PropertyGetter<E, V> getter,
                            PropertySetter<E, V> setter, PropertySetterArg<V> value, bool pushUndo, int refreshLevel);

private:
    int elementType = 0;
    KqPropertyItem* row = nullptr;
    std::vector<Element*> elements;
    bool enabled = true;
    bool readOnlyNormalColor = false;
    bool symmetry = true;
    bool instance = false;
    bool hidden = false;
    bool refreshLists = false;
    bool rowLocked = false;
    bool mixed = false;
    bool seamNormalMap = false;
    std::vector<KqSubPropertyItemT*> dependents;
    // A std::vector<SnapshotEntry<V>> for the editor's value type.
    std::any snapshot;
    unsigned snapshotCount = 0;
    QColor mixedColor;
    bool firstValueOnly = false;
    PropertyPageContext pageContext;
};

// --- Targets and snapshots. ---

// Appends every entry that is an E, in list order.
template <class E>
void CollectElementsOfType(const std::vector<Element*>& list, std::vector<E*>& out);
template <class E>
void CollectElementsOfType(std::vector<E*>& out, const std::vector<Element*>& list)
{
    CollectElementsOfType<E>(list, out);
}

// The elements one edit reaches: every selected E, then for each its twins as
// the flags ask (with both, the element again at the head of its ring). Never
// made unique.
template <class E>
std::vector<E*> CollectApplyTargets(const std::vector<Element*>& selection, bool symmetry, bool instance);
template <class E>
void CollectEditTargets(std::vector<Element*> selection, std::vector<E*>& out, bool symmetry, bool instance)
{
    const std::vector<E*> targets = CollectApplyTargets<E>(selection, symmetry, instance);
    out.insert(out.end(), targets.begin(), targets.end());
}

// The snapshot of a slider press: the given elements with their twins by the
// item's flags, each with its own value and ID. Replaces an earlier snapshot;
// an empty list keeps it.
template <class E, class V>
void SnapshotValues(KqSubPropertyItemT& item, const std::vector<E*>& list, PropertyGetter<E, V> getter);
// As SnapshotValues when the item holds no snapshot yet: a slider's first move
// takes it when no press did.
template <class E, class V>
void SnapshotValuesIfNone(KqSubPropertyItemT& item, const std::vector<E*>& list, PropertyGetter<E, V> getter);
template <class E, class V>
void SnapshotSegmentValues(KqSubPropertyItemT& item, const std::vector<E*>& list, SegmentGetter<E, V> getter);
template <class E, class V>
void SnapshotSegmentValuesIfNone(KqSubPropertyItemT& item, const std::vector<E*>& list, SegmentGetter<E, V> getter);

// Finds the snapshot's elements again: each ID still registered as an E,
// with its value. IDs of elements deleted meanwhile are dropped with their
// values, so the two lists stay paired. values may be empty.
template <class E, class V>
void ResolveSnapshotTargets(const std::vector<unsigned>& ids, std::vector<E*>& out, std::vector<V>& values);
template <class E, class V>
void RestoreEditTargets(const std::vector<unsigned>& ids, std::vector<E*>& out, std::vector<V>& values)
{
    ResolveSnapshotTargets<E, V>(ids, out, values);
}

// --- Applying with undo. ---

// Writes the value to the selected elements of type E and their twins and,
// with recordUndo, tells the dependent items and pushes one record holding
// each target's old value. The views redraw in every case.
template <class E, class V>
void SetValueWithUndo(KqSubPropertyItemT& item, const QString& actionText, PropertyGetter<E, V> getter,
                      PropertySetter<E, V> setter, DependentSetter<E> dependentSetter,
                      DependentGetter<E> dependentGetter, PropertySetterArg<V> value, bool recordUndo, int updateLevel);

// The release of a slider drag: writes the final value to the snapshot's
// elements once more and, with recordUndo, pushes one record whose old
// values are theirs at the drag's start. Drops the item's snapshot. Without
// a snapshot (a release with no press or move) nothing is written or
// recorded.
template <class E, class V>
void CommitSliderValue(KqSubPropertyItemT& item, const QString& actionText, std::vector<V> snapshotValues,
                       const std::vector<unsigned>& snapshotIds, PropertyGetter<E, V> getter,
                       PropertySetter<E, V> setter, DependentSetter<E> dependentSetter,
                       DependentGetter<E> dependentGetter, PropertySetter<E, V> recordSetter,
                       PropertySetterArg<V> value, bool recordUndo, int updateLevel);
template <class E, class V>
void SetSnapshotValueWithUndo(KqSubPropertyItemT& item, const QString& actionText, std::vector<V> snapshotValues,
                              const std::vector<unsigned>& snapshotIds, PropertyGetter<E, V> getter,
                              PropertySetter<E, V> setter, DependentSetter<E> dependentSetter,
                              DependentGetter<E> dependentGetter, PropertySetter<E, V> recordSetter,
                              PropertySetterArg<V> value, bool recordUndo, int updateLevel)
{
    CommitSliderValue<E, V>(item, actionText, std::move(snapshotValues), snapshotIds, getter, setter, dependentSetter,
                            dependentGetter, recordSetter, value, recordUndo, updateLevel);
}

// Per-segment rows: the setter writes one value to every selected segment of
// an element; the record puts each element's whole list back.
template <class E, class V>
void SetSegmentValuesWithUndo(KqSubPropertyItemT& item, const QString& actionText, SegmentGetter<E, V> vectorGetter,
                              PropertySetter<E, V> setter, DependentSetter<E> dependentSetter,
                              DependentGetter<E> dependentGetter, SegmentSetter<E, V> vectorSetter,
                              PropertySetterArg<V> value, bool recordUndo, int updateLevel);
// The release of a per-segment drag: the snapshot's elements, twins included,
// take the final value and one record holds each one's lists at the start.
template <class E, class V>
void CommitSegmentSliderValue(KqSubPropertyItemT& item, const QString& actionText,
                              std::vector<std::vector<V>> snapshotValues, const std::vector<unsigned>& snapshotIds,
                              SegmentGetter<E, V> vectorGetter, PropertySetter<E, V> setter,
                              DependentSetter<E> dependentSetter, DependentGetter<E> dependentGetter,
                              SegmentSetter<E, V> vectorSetter, PropertySetterArg<V> value, bool recordUndo,
                              int updateLevel);

// --- Bodies. ---

template <class E, class V>
bool KqSubPropertyItemT::HasMultipleValues(const std::vector<Element*>&, PropertyGetter<E, V>) const
{
    return false;
}

template <class V>
bool KqSubPropertyItemT::HasMultipleValues(const std::vector<Element*>&, PropertyCollector<V>)
{
    return false;
}

template <class E, class V>
std::vector<V> KqSubPropertyItemT::CollectValues(const std::vector<Element*>&, PropertyGetter<E, V>) const
{
    return {};
}

template <class E, class W>
std::vector<W> KqSubPropertyItemT::CollectFlatValues(const std::vector<Element*>&, SegmentGetter<E, W>) const
{
    return {};
}

template <class V>
void KqSubPropertyItemT::StoreSnapshot(std::vector<SnapshotEntry<V>> entries)
{
    snapshotCount = static_cast<unsigned>(entries.size());
    snapshot = std::move(entries);
}

template <class V>
std::vector<SnapshotEntry<V>> KqSubPropertyItemT::GetSnapshot() const
{
    if (const auto* entries = std::any_cast<std::vector<SnapshotEntry<V>>>(&snapshot))
        return *entries;
    return {};
}

template <class V>
void KqSubPropertyItemT::CopySnapshot(std::vector<V>& values, std::vector<unsigned>& ids) const
{
    for (const SnapshotEntry<V>& entry : GetSnapshot<V>()) {
        values.push_back(entry.value);
        ids.push_back(entry.id);
    }
}

template <class E, class V>
void KqSubPropertyItemT::ApplyValueWithUndo(const QString&, const std::vector<E*>&, PropertyGetter<E, V>,
                                            PropertySetter<E, V>, PropertySetterArg<V>, bool, int)
{
}

template <class E>
void CollectElementsOfType(const std::vector<Element*>&, std::vector<E*>&)
{
}

template <class E>
std::vector<E*> CollectApplyTargets(const std::vector<Element*>&, bool, bool)
{
    return {};
}

template <class E, class V>
void SnapshotValues(KqSubPropertyItemT&, const std::vector<E*>&, PropertyGetter<E, V>)
{
}

template <class E, class V>
void SnapshotValuesIfNone(KqSubPropertyItemT&, const std::vector<E*>&, PropertyGetter<E, V>)
{
}

template <class E, class V>
void SnapshotSegmentValues(KqSubPropertyItemT&, const std::vector<E*>&, SegmentGetter<E, V>)
{
}

template <class E, class V>
void SnapshotSegmentValuesIfNone(KqSubPropertyItemT&, const std::vector<E*>&, SegmentGetter<E, V>)
{
}

template <class E, class V>
void ResolveSnapshotTargets(const std::vector<unsigned>&, std::vector<E*>&, std::vector<V>&)
{
}

template <class E, class V>
void SetValueWithUndo(KqSubPropertyItemT&, const QString&, PropertyGetter<E, V>, PropertySetter<E, V>,
                      DependentSetter<E>, DependentGetter<E>, PropertySetterArg<V>, bool, int)
{
}

template <class E, class V>
void CommitSliderValue(KqSubPropertyItemT&, const QString&, std::vector<V>, const std::vector<unsigned>&,
                       PropertyGetter<E, V>, PropertySetter<E, V>, DependentSetter<E>, DependentGetter<E>,
                       PropertySetter<E, V>, PropertySetterArg<V>, bool, int)
{
}

template <class E, class V>
void SetSegmentValuesWithUndo(KqSubPropertyItemT&, const QString&, SegmentGetter<E, V>, PropertySetter<E, V>,
                              DependentSetter<E>, DependentGetter<E>, SegmentSetter<E, V>, PropertySetterArg<V>, bool,
                              int)
{
}

template <class E, class V>
void CommitSegmentSliderValue(KqSubPropertyItemT&, const QString&, std::vector<std::vector<V>>,
                              const std::vector<unsigned>&, SegmentGetter<E, V>, PropertySetter<E, V>,
                              DependentSetter<E>, DependentGetter<E>, SegmentSetter<E, V>, PropertySetterArg<V>, bool,
                              int)
{
}

} // namespace Quilvane

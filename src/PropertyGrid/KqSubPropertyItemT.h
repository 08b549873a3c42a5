#pragma once

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

#include <QColor>
#include <QString>

#include "PropertyGrid/PropertyPageContext.h"
#include "PropertyGrid/SeamNormalMapApply.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/UnRe/UnReSetParameter.h"
#include "Source/PatternEditor/UnRe/UnReSetPatternListParameter.h"

class QWidget;

namespace Quilvane {

class Fabric;
class KqPropertyItem;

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

// The snapshot of a list slider: the list's value and its patterns.
template <class V>
struct PropertyListSnapshot {
    V value{};
    std::vector<uint32_t> patternIds;
};

// A parameter of the list of selected patterns, acting on the patterns it
// holds.
template <class V>
using ListGetter = std::function<V(PatternList&)>;
template <class V>
using ListSetter = std::function<void(PatternList&, V)>;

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
    // Hands each dependent item this item's elements again, so that it shows
    // what a commit changed.
    void RefreshDependents();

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
    void ClearSnapshot()
    {
        snapshot.reset();
        snapshotCount = snapshotIdCount = 0;
    }
    unsigned GetSnapshotValueCount() const { return snapshotCount; }
    unsigned GetSnapshotIdCount() const { return snapshotIdCount; }
    template <class V>
    void StoreSnapshot(std::vector<SnapshotEntry<V>> entries);
    // The entries of a snapshot of V values; empty without one.
    template <class V>
    std::vector<SnapshotEntry<V>> GetSnapshot() const;
    // Appends the stored values and IDs.
    template <class V>
    void CopySnapshot(std::vector<V>& values, std::vector<unsigned>& ids) const;
    // The pattern-list form: one value, read from the list of the selected
    // patterns, and the IDs of those patterns.
    template <class V>
    void StoreListSnapshot(V value, std::vector<uint32_t> patternIds);
    // Appends the stored value and the IDs; false without a list snapshot.
    template <class V>
    bool GetListSnapshot(std::vector<V>& values, std::vector<uint32_t>& patternIds) const;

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
    unsigned snapshotIdCount = 0;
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

// The pattern-list variant, the list being the selected patterns: the
// snapshot of the press (exactly one list, asserted), the press list made
// again of its patterns that still exist, the value applied live (the
// selected patterns, with their direct partners when symmetry is set) and the
// release's commit with the press value as the value before.
template <class V>
void SnapshotListValues(KqSubPropertyItemT& item, const std::vector<PatternList*>& lists, const ListGetter<V>& getter);
template <class V>
void SnapshotListValuesIfNone(KqSubPropertyItemT& item, const std::vector<PatternList*>& lists,
                              const ListGetter<V>& getter);
// False, with nothing appended, when the item holds no list snapshot.
template <class V>
bool ResolveListSnapshot(const KqSubPropertyItemT& item, std::vector<V>& values, PatternList& list);
template <class V>
void SetListValueWithUndo(KqSubPropertyItemT& item, const QString& actionText, const ListGetter<V>& getter,
                          const ListSetter<V>& setter, V value, bool symmetry, bool recordUndo);
// Drops the item's snapshot. Without press values (no snapshot) nothing is
// written or recorded.
template <class V>
void CommitListSliderValue(KqSubPropertyItemT& item, const QString& actionText, const std::vector<V>& valuesAtPress,
                           PatternList listAtPress, const ListGetter<V>& getter, const ListSetter<V>& setter, V value,
                           bool symmetry, bool recordUndo);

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

namespace PropertyApplyDetail {

inline constexpr const char* kSource = "PropertyGrid/KqSubPropertyItemT";
inline constexpr int kApplyNoTargetLine = 1140;
inline constexpr int kApplyNullTargetLine = 1141;
inline constexpr int kSnapshotNullElementLine = 849;
inline constexpr int kSnapshotCountLine = 1724;
inline constexpr int kRestoreCountLine = 251;
inline constexpr int kCommitNoTargetLine = 1744;
inline constexpr int kCommitNullTargetLine = 1745;
inline constexpr int kSymmetryTwinTypeLine = 196;
inline constexpr int kInstanceTwinTypeLine = 225;
inline constexpr int kMaterialListEmptyLine = 337;
inline constexpr int kMaterialListNullLine = 338;

// Pushes the record onto the context's undo stack (the pattern editor's when
// the context names no other); a context without one drops it.
void PushRecord(const PropertyPageContext& context, std::unique_ptr<UnReFunction> record);
// Whether PushRecord has somewhere to push.
bool CanRecord(const PropertyPageContext& context);
bool IsAvatar(const Element* element);
// Redraws the context's views and, when asked, brings the modular editor's
// page up to date.
void RedrawViews(const PropertyPageContext& context, bool syncModularPage);

// Appends the twins of the source by one kind of link (Symmetry or
// Instance): with symmetry its direct partner, with instances the other
// members of its ring. A twin that is no E is a broken link.
template <class Link, class E>
void AppendLinkedOfKind(E* source, int brokenLinkLine, std::vector<E*>& out)
{
    auto* side = dynamic_cast<Link*>(source);
    if (side == nullptr)
        return;
    constexpr bool symmetry = std::is_same_v<Link, Symmetry>;
    std::vector<Link*> linked;
    GetLinkedPrimitivesExceptSelf<Link>(side, symmetry, !symmetry, linked);
    for (Link* twin : linked) {
        E* typed = dynamic_cast<E*>(twin);
        kqAssert(twin == nullptr || typed != nullptr, kSource, brokenLinkLine);
        if (typed != nullptr)
            out.push_back(typed);
    }
}

// Appends each source's twins as the flags ask: with both, its whole ring and
// its twin's ring (the source again first); with symmetry alone its direct
// partner; with instances alone the other members of its ring.
template <class E>
void AppendTwins(const std::vector<E*>& sources, bool symmetry, bool instance, std::vector<E*>& out)
{
    for (E* source : sources) {
        if (source == nullptr)
            continue;
        if (symmetry && instance) {
            std::vector<E*> linked;
            GetLinkedTwins<E>(source, linked);
            for (E* twin : linked) {
                if (twin != nullptr)
                    out.push_back(twin);
            }
        } else if (symmetry) {
            AppendLinkedOfKind<Symmetry>(source, kSymmetryTwinTypeLine, out);
        } else if (instance) {
            AppendLinkedOfKind<Instance>(source, kInstanceTwinTypeLine, out);
        }
    }
}

// The elements of a snapshot with their twins, each with its own value.
template <class E, class V, class Read>
std::vector<SnapshotEntry<V>> SnapshotEntries(const KqSubPropertyItemT& item, const std::vector<E*>& list, Read read)
{
    std::vector<E*> targets;
    for (E* element : list) {
        kqAssert(element != nullptr, kSource, kSnapshotNullElementLine);
        if (element != nullptr)
            targets.push_back(element);
    }
    AppendTwins<E>(std::vector<E*>(targets), item.GetSymmetryFlag(), item.GetInstanceFlag(), targets);
    std::vector<SnapshotEntry<V>> entries;
    entries.reserve(targets.size());
    for (E* target : targets)
        entries.push_back({target->GetID(), read(target)});
    return entries;
}

// Tells every dependent item of a change.
inline void NotifyDependents(const KqSubPropertyItemT& item)
{
    for (KqSubPropertyItemT* dependent : item.GetDependentItems()) {
        if (dependent != nullptr)
            dependent->MarkCustom();
    }
}

// The dependent values of the targets when the record keeps them: with
// dependent items and both functions bound.
template <class E>
std::vector<int> DependentValues(const KqSubPropertyItemT& item, const std::vector<E*>& targets, bool recordUndo,
                                 DependentSetter<E> dependentSetter, DependentGetter<E> dependentGetter)
{
    std::vector<int> values;
    if (!recordUndo || item.GetDependentItems().empty() || dependentSetter == nullptr || dependentGetter == nullptr)
        return values;
    values.reserve(targets.size());
    for (E* target : targets)
        values.push_back(std::invoke(dependentGetter, target));
    return values;
}

// The parameter record of a change already written: the targets with their
// old values, and the dependent pair when its old values were read.
template <class E, class V, class RecordGetter, class RecordSetter>
std::unique_ptr<UnReSetParameter<E, V>>
MakeParameterRecord(const PropertyPageContext& context, const QString& actionText, const std::vector<E*>& targets,
                    std::vector<V> oldValues, RecordGetter getter, RecordSetter setter,
                    std::vector<int> oldDependentValues, DependentGetter<E> dependentGetter,
                    DependentSetter<E> dependentSetter, int updateLevel)
{
    // A pair with one side unbound is no pair.
    const bool paired = dependentGetter != nullptr && dependentSetter != nullptr;
    return std::make_unique<UnReSetParameter<E, V>>(
        context.patternEditor, actionText, targets, std::move(oldValues), getter, setter, std::move(oldDependentValues),
        paired ? dependentGetter : nullptr, paired ? dependentSetter : nullptr, updateLevel, nullptr);
}

// Files an avatar's record under the kind the undo stack keeps when the
// garment is cleared.
inline void MarkAvatarRecord(UnReFunction& record)
{
    record.SetKind(UnReKindAvatar);
}

} // namespace PropertyApplyDetail

template <class E, class V>
bool KqSubPropertyItemT::HasMultipleValues(const std::vector<Element*>& list, PropertyGetter<E, V> getter) const
{
    if (firstValueOnly)
        return false;
    PropertyValueSet<V> values;
    for (Element* element : list) {
        if (E* typed = dynamic_cast<E*>(element)) {
            values.insert(std::invoke(getter, typed));
            if (values.size() > 1)
                return true;
        }
    }
    return false;
}

template <class V>
bool KqSubPropertyItemT::HasMultipleValues(const std::vector<Element*>& list, PropertyCollector<V> collector)
{
    if (firstValueOnly)
        return false;
    PropertyValueSet<V> values;
    collector(*this, values, list);
    return values.size() > 1;
}

template <class E, class V>
std::vector<V> KqSubPropertyItemT::CollectValues(const std::vector<Element*>& list, PropertyGetter<E, V> getter) const
{
    std::vector<V> values;
    values.reserve(list.size());
    for (Element* element : list) {
        E* typed = dynamic_cast<E*>(element);
        if (typed == nullptr)
            continue;
        if (firstValueOnly && !values.empty())
            values.push_back(values.front());
        else
            values.push_back(std::invoke(getter, typed));
    }
    return values;
}

template <class E, class W>
std::vector<W> KqSubPropertyItemT::CollectFlatValues(const std::vector<Element*>& list,
                                                     SegmentGetter<E, W> getter) const
{
    std::vector<W> values;
    for (Element* element : list) {
        E* typed = dynamic_cast<E*>(element);
        if (typed == nullptr)
            continue;
        for (const W& value : std::invoke(getter, typed)) {
            if (firstValueOnly && !values.empty())
                values.push_back(W(values.front()));
            else
                values.push_back(value);
        }
    }
    return values;
}

template <class V>
void KqSubPropertyItemT::StoreSnapshot(std::vector<SnapshotEntry<V>> entries)
{
    snapshotCount = snapshotIdCount = static_cast<unsigned>(entries.size());
    snapshot = std::move(entries);
}

template <class V>
void KqSubPropertyItemT::StoreListSnapshot(V value, std::vector<uint32_t> patternIds)
{
    snapshotCount = 1;
    snapshotIdCount = static_cast<unsigned>(patternIds.size());
    snapshot = PropertyListSnapshot<V>{std::move(value), std::move(patternIds)};
}

template <class V>
bool KqSubPropertyItemT::GetListSnapshot(std::vector<V>& values, std::vector<uint32_t>& patternIds) const
{
    const auto* stored = std::any_cast<PropertyListSnapshot<V>>(&snapshot);
    if (stored == nullptr)
        return false;
    values.push_back(stored->value);
    patternIds.insert(patternIds.end(), stored->patternIds.begin(), stored->patternIds.end());
    return true;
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
void KqSubPropertyItemT::ApplyValueWithUndo(const QString& actionText, const std::vector<E*>& list,
                                            PropertyGetter<E, V> getter, PropertySetter<E, V> setter,
                                            PropertySetterArg<V> value, bool pushUndo, int refreshLevel)
{
    using namespace PropertyApplyDetail;
    kqAssert(!list.empty(), kSource, kMaterialListEmptyLine);
    if (list.empty())
        return;
    kqAssert(list.front() != nullptr, kSource, kMaterialListNullLine);
    if (list.front() == nullptr)
        return;
    std::vector<V> oldValues;
    oldValues.reserve(list.size());
    for (E* element : list)
        oldValues.push_back(std::invoke(getter, element));
    for (E* element : list)
        std::invoke(setter, element, value);
    if (!pushUndo)
        return;
    if (CanRecord(pageContext)) {
        PushRecord(pageContext, MakeParameterRecord<E, V>(pageContext, actionText, list, std::move(oldValues), getter,
                                                          setter, {}, nullptr, nullptr, refreshLevel));
    }
    ClearSnapshot();
}

template <class E>
void CollectElementsOfType(const std::vector<Element*>& list, std::vector<E*>& out)
{
    for (Element* element : list) {
        if (E* typed = dynamic_cast<E*>(element))
            out.push_back(typed);
    }
}

template <class E>
std::vector<E*> CollectApplyTargets(const std::vector<Element*>& selection, bool symmetry, bool instance)
{
    std::vector<E*> selected;
    CollectElementsOfType<E>(selection, selected);
    std::vector<E*> targets = selected;
    PropertyApplyDetail::AppendTwins<E>(selected, symmetry, instance, targets);
    return targets;
}

template <class E, class V>
void SnapshotValues(KqSubPropertyItemT& item, const std::vector<E*>& list, PropertyGetter<E, V> getter)
{
    if (list.empty())
        return;
    item.StoreSnapshot<V>(PropertyApplyDetail::SnapshotEntries<E, V>(
        item, list, [getter](E* element) { return std::invoke(getter, element); }));
}

template <class E, class V>
void SnapshotValuesIfNone(KqSubPropertyItemT& item, const std::vector<E*>& list, PropertyGetter<E, V> getter)
{
    if (!item.HasSnapshot())
        SnapshotValues<E, V>(item, list, getter);
}

template <class E, class V>
void SnapshotSegmentValues(KqSubPropertyItemT& item, const std::vector<E*>& list, SegmentGetter<E, V> getter)
{
    if (list.empty())
        return;
    item.StoreSnapshot<std::vector<V>>(PropertyApplyDetail::SnapshotEntries<E, std::vector<V>>(
        item, list, [getter](E* element) { return std::invoke(getter, element); }));
}

template <class E, class V>
void SnapshotSegmentValuesIfNone(KqSubPropertyItemT& item, const std::vector<E*>& list, SegmentGetter<E, V> getter)
{
    if (!item.HasSnapshot())
        SnapshotSegmentValues<E, V>(item, list, getter);
}

template <class E, class V>
void ResolveSnapshotTargets(const std::vector<unsigned>& ids, std::vector<E*>& out, std::vector<V>& values)
{
    const bool paired = !values.empty();
    kqAssert(!paired || values.size() == ids.size(), PropertyApplyDetail::kSource,
             PropertyApplyDetail::kRestoreCountLine);
    std::vector<V> kept;
    const UIDElement* registry = UIDElement::GetInstance();
    for (size_t i = 0; i < ids.size(); ++i) {
        E* element = dynamic_cast<E*>(registry->Find(ids[i]));
        if (element == nullptr)
            continue;
        out.push_back(element);
        if (paired && i < values.size())
            kept.push_back(values[i]);
    }
    if (paired)
        values = std::move(kept);
}

namespace PropertyApplyDetail {

// The selection's targets, twins included, as an apply step writes them.
template <class E>
std::vector<E*> ApplyTargets(const KqSubPropertyItemT& item)
{
    std::vector<E*> targets =
        CollectApplyTargets<E>(item.GetSelectedElements(), item.GetSymmetryFlag(), item.GetInstanceFlag());
    kqAssert(!targets.empty(), kSource, kApplyNoTargetLine);
    if (!targets.empty())
        kqAssert(targets.front() != nullptr, kSource, kApplyNullTargetLine);
    return targets;
}

// Every old value is read before anything is written, so an element listed
// twice carries the same old value each time.
template <class Old, class E, class Getter>
std::vector<Old> ReadValues(const std::vector<E*>& targets, Getter getter)
{
    std::vector<Old> values;
    values.reserve(targets.size());
    for (E* target : targets)
        values.push_back(std::invoke(getter, target));
    return values;
}

// Writes the value to every target; a recorded write tells the dependents.
template <class E, class V>
void WriteValue(const KqSubPropertyItemT& item, const std::vector<E*>& targets, PropertySetter<E, V> setter,
                PropertySetterArg<V> value, bool recordUndo)
{
    for (E* target : targets) {
        std::invoke(setter, target, value);
        if (recordUndo)
            NotifyDependents(item);
    }
}

// The common end of the commits that record without more: writes the value
// to the targets and, with the record flag, pushes one record that puts back
// their old values and dependent values; then the views are redrawn.
template <class E, class V, class Old, class RecordGetter, class RecordSetter>
void WriteAndRecord(KqSubPropertyItemT& item, const QString& actionText, const std::vector<E*>& targets,
                    std::vector<Old> oldValues, RecordGetter recordGetter, RecordSetter recordSetter,
                    PropertySetter<E, V> setter, DependentSetter<E> dependentSetter, DependentGetter<E> dependentGetter,
                    PropertySetterArg<V> value, bool recordUndo, int updateLevel)
{
    std::vector<int> oldDependentValues =
        DependentValues<E>(item, targets, recordUndo, dependentSetter, dependentGetter);
    WriteValue<E, V>(item, targets, setter, value, recordUndo);
    const PropertyPageContext& context = item.GetPageContext();
    if (recordUndo && CanRecord(context)) {
        PushRecord(context, MakeParameterRecord<E, Old>(context, actionText, targets, std::move(oldValues),
                                                        recordGetter, recordSetter, std::move(oldDependentValues),
                                                        dependentGetter, dependentSetter, updateLevel));
    }
    RedrawViews(context, false);
}

} // namespace PropertyApplyDetail

template <class E, class V>
void SetValueWithUndo(KqSubPropertyItemT& item, const QString& actionText, PropertyGetter<E, V> getter,
                      PropertySetter<E, V> setter, DependentSetter<E> dependentSetter,
                      DependentGetter<E> dependentGetter, PropertySetterArg<V> value, bool recordUndo, int updateLevel)
{
    using namespace PropertyApplyDetail;
    const std::vector<E*> targets = ApplyTargets<E>(item);
    if (targets.empty())
        return;
    if constexpr (std::is_same_v<E, SeamLinePairGroup>) {
        // The normal-map rows record whole normal maps.
        if (TakesSeamNormalMapPath(item, recordUndo)) {
            WriteSeamNormalMapWithUndo(item, actionText, targets,
                                       [&](SeamLinePairGroup& group) { std::invoke(setter, &group, value); });
            return;
        }
    }
    std::vector<V> oldValues = ReadValues<V>(targets, getter);
    std::vector<int> oldDependentValues =
        DependentValues<E>(item, targets, recordUndo, dependentSetter, dependentGetter);
    WriteValue<E, V>(item, targets, setter, value, recordUndo);

    const PropertyPageContext& context = item.GetPageContext();
    if (recordUndo && !item.GetSelectedElements().empty() && CanRecord(context)) {
        auto record =
            MakeParameterRecord<E, V>(context, actionText, targets, std::move(oldValues), getter, setter,
                                      std::move(oldDependentValues), dependentGetter, dependentSetter, updateLevel);
        if (IsAvatar(item.GetSelectedElements().front()))
            MarkAvatarRecord(*record);
        if (item.GetRefreshLists())
            record->SetRefreshLists(true);
        PushRecord(context, std::move(record));
    }
    RedrawViews(context, true);
}

template <class E, class V>
void CommitSliderValue(KqSubPropertyItemT& item, const QString& actionText, std::vector<V> snapshotValues,
                       const std::vector<unsigned>& snapshotIds, PropertyGetter<E, V> getter,
                       PropertySetter<E, V> setter, DependentSetter<E> dependentSetter,
                       DependentGetter<E> dependentGetter, PropertySetter<E, V> recordSetter,
                       PropertySetterArg<V> value, bool recordUndo, int updateLevel)
{
    using namespace PropertyApplyDetail;
    // The release ends the drag: a later release without a new press finds
    // no snapshot.
    item.ClearSnapshot();
    std::vector<E*> targets;
    ResolveSnapshotTargets<E, V>(snapshotIds, targets, snapshotValues);
    kqAssert(snapshotValues.size() == targets.size(), kSource, kSnapshotCountLine);
    if (targets.empty() || snapshotValues.size() != targets.size() || item.GetSelectedElements().empty())
        return;
    kqAssert(targets.front() != nullptr, kSource, kCommitNullTargetLine);

    WriteAndRecord<E, V>(item, actionText, targets, std::move(snapshotValues), getter, recordSetter, setter,
                         dependentSetter, dependentGetter, value, recordUndo, updateLevel);
}

template <class E, class V>
void SetSegmentValuesWithUndo(KqSubPropertyItemT& item, const QString& actionText, SegmentGetter<E, V> vectorGetter,
                              PropertySetter<E, V> setter, DependentSetter<E> dependentSetter,
                              DependentGetter<E> dependentGetter, SegmentSetter<E, V> vectorSetter,
                              PropertySetterArg<V> value, bool recordUndo, int updateLevel)
{
    using namespace PropertyApplyDetail;
    const std::vector<E*> targets = ApplyTargets<E>(item);
    if (targets.empty())
        return;
    WriteAndRecord<E, V>(item, actionText, targets, ReadValues<std::vector<V>>(targets, vectorGetter), vectorGetter,
                         vectorSetter, setter, dependentSetter, dependentGetter, value, recordUndo, updateLevel);
}

template <class E, class V>
void CommitSegmentSliderValue(KqSubPropertyItemT& item, const QString& actionText,
                              std::vector<std::vector<V>> snapshotValues, const std::vector<unsigned>& snapshotIds,
                              SegmentGetter<E, V> vectorGetter, PropertySetter<E, V> setter,
                              DependentSetter<E> dependentSetter, DependentGetter<E> dependentGetter,
                              SegmentSetter<E, V> vectorSetter, PropertySetterArg<V> value, bool recordUndo,
                              int updateLevel)
{
    using namespace PropertyApplyDetail;
    item.ClearSnapshot();
    std::vector<E*> targets;
    ResolveSnapshotTargets<E, std::vector<V>>(snapshotIds, targets, snapshotValues);
    kqAssert(snapshotValues.size() == targets.size(), kSource, kSnapshotCountLine);
    if (targets.empty() || snapshotValues.size() != targets.size())
        return;
    kqAssert(targets.front() != nullptr, kSource, kCommitNullTargetLine);

    WriteAndRecord<E, V>(item, actionText, targets, std::move(snapshotValues), vectorGetter, vectorSetter, setter,
                         dependentSetter, dependentGetter, value, recordUndo, updateLevel);
}

namespace PropertyApplyDetail {

inline constexpr int kListSnapshotCountLine = 863;
inline constexpr int kListSnapshotNullPatternLine = 880;
inline constexpr int kListSnapshotNotPatternLine = 934;
inline constexpr int kListCommitCountLine = 1975;

// Whether the list holds the pattern.
inline bool ListHolds(const PatternList& list, const Shape2D* pattern)
{
    return std::find(list.begin(), list.end(), pattern) != list.end();
}

// The direct symmetric partner of a pattern when it is a pattern.
Shape2D* DirectPartner(Shape2D* pattern);

} // namespace PropertyApplyDetail

template <class V>
void SnapshotListValues(KqSubPropertyItemT& item, const std::vector<PatternList*>& lists, const ListGetter<V>& getter)
{
    using namespace PropertyApplyDetail;
    kqAssert(lists.size() == 1, kSource, kListSnapshotCountLine);
    if (lists.size() != 1 || lists.front() == nullptr)
        return;
    PatternList& list = *lists.front();
    std::vector<uint32_t> ids;
    for (const Shape2D* pattern : list) {
        kqAssert(pattern != nullptr, kSource, kListSnapshotNullPatternLine);
        if (pattern != nullptr)
            ids.push_back(pattern->GetID());
    }
    item.StoreListSnapshot<V>(getter(list), std::move(ids));
}

template <class V>
void SnapshotListValuesIfNone(KqSubPropertyItemT& item, const std::vector<PatternList*>& lists,
                              const ListGetter<V>& getter)
{
    if (!item.HasSnapshot())
        SnapshotListValues<V>(item, lists, getter);
}

template <class V>
bool ResolveListSnapshot(const KqSubPropertyItemT& item, std::vector<V>& values, PatternList& list)
{
    using namespace PropertyApplyDetail;
    std::vector<uint32_t> ids;
    if (!item.GetListSnapshot<V>(values, ids))
        return false;
    list.Reset();
    const UIDElement* registry = UIDElement::GetInstance();
    for (const uint32_t id : ids) {
        Element* element = registry->Find(id);
        if (element == nullptr)
            continue;
        const bool isPattern = dynamic_cast<Pattern*>(element) != nullptr;
        kqAssert(isPattern, kSource, kListSnapshotNotPatternLine);
        if (isPattern)
            list.push_back(dynamic_cast<Shape2D*>(element));
    }
    return true;
}

template <class V>
void SetListValueWithUndo(KqSubPropertyItemT& item, const QString& actionText, const ListGetter<V>& getter,
                          const ListSetter<V>& setter, V value, bool symmetry, bool recordUndo)
{
    using namespace PropertyApplyDetail;
    PatternList list(false);
    for (Element* element : item.GetSelectedElements()) {
        auto* pattern = dynamic_cast<Shape2D*>(element);
        if (pattern == nullptr || dynamic_cast<Pattern*>(element) == nullptr)
            continue;
        if (!ListHolds(list, pattern))
            list.push_back(pattern);
        if (!symmetry)
            continue;
        Shape2D* partner = DirectPartner(pattern);
        if (partner != nullptr && !ListHolds(list, partner))
            list.push_back(partner);
    }
    const PropertyPageContext& context = item.GetPageContext();
    if (list.empty()) {
        RedrawViews(context, false);
        return;
    }
    const V before = getter(list);
    setter(list, value);
    if (recordUndo && CanRecord(context)) {
        std::vector<PatternList*> lists = {&list};
        PushRecord(context, std::make_unique<UnReSetPatternListParameter<V>>(context.patternEditor, actionText, lists,
                                                                             std::vector<V>{before}, getter, setter));
    }
    RedrawViews(context, false);
}

template <class V>
void CommitListSliderValue(KqSubPropertyItemT& item, const QString& actionText, const std::vector<V>& valuesAtPress,
                           PatternList listAtPress, const ListGetter<V>& getter, const ListSetter<V>& setter, V value,
                           bool symmetry, bool recordUndo)
{
    using namespace PropertyApplyDetail;
    item.ClearSnapshot();
    if (valuesAtPress.empty() || listAtPress.empty())
        return;
    // Partners come after every pattern of the press.
    if (symmetry) {
        for (size_t i = 0; i < listAtPress.size(); ++i) {
            Shape2D* partner = DirectPartner(listAtPress[i]);
            if (partner != nullptr && !ListHolds(listAtPress, partner))
                listAtPress.push_back(partner);
        }
    }
    kqAssert(valuesAtPress.size() == 1, kSource, kListCommitCountLine);
    setter(listAtPress, value);
    const PropertyPageContext& context = item.GetPageContext();
    if (recordUndo && CanRecord(context)) {
        std::vector<PatternList*> lists = {&listAtPress};
        PushRecord(context, std::make_unique<UnReSetPatternListParameter<V>>(context.patternEditor, actionText, lists,
                                                                             std::vector<V>{valuesAtPress.front()},
                                                                             getter, setter));
    }
    RedrawViews(context, false);
}

} // namespace Quilvane

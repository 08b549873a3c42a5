#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include <QString>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

namespace UnReSetParameterDetail {

inline constexpr const char* kSource = "Source/PatternEditor/UndoFunctions";
inline constexpr int kEmptyOnConstructionLine = 3288;
inline constexpr int kNullFirstOnConstructionLine = 3289;
inline constexpr int kEmptyOnUndoLine = 3328;
inline constexpr int kNullFirstOnUndoLine = 3329;
inline constexpr int kEmptyOnPostUpdateLine = 3419;
inline constexpr int kNullFirstOnPostUpdateLine = 3420;
inline constexpr int kStitchPairLineWithoutShapeLine = 3502;
inline constexpr int kThickLineWithoutShapeLine = 3514;
inline constexpr int kSeamLineWithoutShapeLine = 3530;

// The live element under the ID, or null when it is gone (0 names none).
Element* FindElement(uint32_t id);
// After an undo or redo: the editor data and lists when refreshLists is set,
// then the style lists and lines chosen by the run-time kind of first (the
// records hold elements of one kind), a thick line's region from related,
// and the main frame's view of related.
void RefreshAfterChange(Editor2D* editor, Element* first, bool refreshLists, Element* related);
// Marks what depends on the elements for rebuilding at the level, by the
// run-time kind of the first: shapes and their patterns, trims, the shapes
// under thick and seam lines, and the shapes using changed styles.
void MarkForUpdate(const std::vector<Element*>& elements, int level);

} // namespace UnReSetParameterDetail

// One parameter set on a list of elements at once, made undoable. The
// creator writes the new values first and then builds the record with the
// values from before; the record reads the values after the change itself.
// Undo and redo are one step: each writes the next values and keeps those it
// replaced, so that the following step writes them back.
//
// An optional int-valued dependent pair (in practice the index of the preset
// a value belongs to) is written beside the main parameter.
//
// Document elements are kept by ID and found again at every step, so an
// element deleted meanwhile is skipped while each of the others gets its own
// value; other objects (settings records that are not elements) are kept by
// pointer. The elements are never owned.
template <class E, class V>
class UnReSetParameter : public UnReFunctionCloth {
public:
    // Member functions of E, or of a base of E. A setter may take the value
    // by value or by const reference.
    using Getter = V (E::*)() const;
    using Setter = void (E::*)(V);
    using SetterByReference = void (E::*)(const V&);
    using DependentGetter = int (E::*)() const;
    using DependentSetter = void (E::*)(int);

    // elements: at least one, the first not null (a programming error
    // otherwise); before: one value per element, in order; dependentBefore:
    // one per element, or empty. updateLevel: how much rebuilding the change
    // needs (0 none). relatedElement: shown again after each undo and redo,
    // or null.
    UnReSetParameter(Editor2D* editor, const QString& text, const std::vector<E*>& elements, std::vector<V> before,
                     Getter getter, Setter setter, std::vector<int> dependentBefore, DependentGetter dependentGetter,
                     DependentSetter dependentSetter, int updateLevel, Element* relatedElement)
        : UnReSetParameter(editor, text, elements, std::move(before), Read(getter), Write(setter),
                           std::move(dependentBefore), Read(dependentGetter), Write(dependentSetter), updateLevel,
                           relatedElement, 0)
    {
    }
    UnReSetParameter(Editor2D* editor, const QString& text, const std::vector<E*>& elements, std::vector<V> before,
                     Getter getter, SetterByReference setter, std::vector<int> dependentBefore,
                     DependentGetter dependentGetter, DependentSetter dependentSetter, int updateLevel,
                     Element* relatedElement)
        : UnReSetParameter(editor, text, elements, std::move(before), Read(getter), Write(setter),
                           std::move(dependentBefore), Read(dependentGetter), Write(dependentSetter), updateLevel,
                           relatedElement, 0)
    {
    }
    // Without a dependent pair.
    UnReSetParameter(Editor2D* editor, const QString& text, const std::vector<E*>& elements, std::vector<V> before,
                     Getter getter, Setter setter, int updateLevel, Element* relatedElement)
        : UnReSetParameter(editor, text, elements, std::move(before), Read(getter), Write(setter), {}, {}, {},
                           updateLevel, relatedElement, 0)
    {
    }
    UnReSetParameter(Editor2D* editor, const QString& text, const std::vector<E*>& elements, std::vector<V> before,
                     Getter getter, SetterByReference setter, int updateLevel, Element* relatedElement)
        : UnReSetParameter(editor, text, elements, std::move(before), Read(getter), Write(setter), {}, {}, {},
                           updateLevel, relatedElement, 0)
    {
    }

    // Undo and redo also refresh the editor data, the views and the colourway
    // list when set (off at construction).
    void SetRefreshLists(bool on) { refreshLists = on; }
    bool GetRefreshLists() const { return refreshLists; }

    // What the next undo or redo writes, and what the elements hold now.
    const std::vector<V>& GetNextValues() const { return nextValues; }
    const std::vector<V>& GetHeldValues() const { return heldValues; }
    const std::vector<int>& GetNextDependentValues() const { return nextDependentValues; }
    const std::vector<int>& GetHeldDependentValues() const { return heldDependentValues; }
    // The elements that still exist, in the recorded order.
    std::vector<E*> GetElements() const;
    // The related element while it exists, else null.
    Element* GetRelatedElement() const { return UnReSetParameterDetail::FindElement(relatedElementId); }

    int GetUpdateLevel() const override { return updateLevel; }
    // Marks the rebuilding the change needs at the update level; returns the
    // level (0 at once, marking nothing, when it is 0).
    int PostUpdate() override;
    // The class line only.
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

protected:
    void UndoChange(Editor2D* editor) override { Exchange(editor); }
    void RedoChange(Editor2D* editor) override { Exchange(editor); }

private:
    static constexpr bool kByID = std::is_base_of_v<Element, E>;

    using ReadValue = std::function<V(E&)>;
    using WriteValue = std::function<void(E&, const V&)>;
    using ReadDependent = std::function<int(E&)>;
    using WriteDependent = std::function<void(E&, int)>;

    // Empty for a null member function.
    template <class R>
    static std::function<R(E&)> Read(R (E::*member)() const)
    {
        if (!member)
            return {};
        return [member](E& element) { return (element.*member)(); };
    }
    template <class A>
    static std::function<void(E&, const std::decay_t<A>&)> Write(void (E::*member)(A))
    {
        if (!member)
            return {};
        return [member](E& element, const std::decay_t<A>& value) { (element.*member)(value); };
    }

    // The last argument only tells this form from the public ones.
    UnReSetParameter(Editor2D* editor, const QString& text, const std::vector<E*>& elements, std::vector<V> before,
                     ReadValue getter, WriteValue setter, std::vector<int> dependentBefore,
                     ReadDependent dependentGetter, WriteDependent dependentSetter, int updateLevel,
                     Element* relatedElement, int);

    // The element of entry i, or null when it is gone.
    E* Resolve(size_t i) const;
    // The first entry that still exists, as an element; null for objects that
    // are not elements.
    Element* FirstElement() const;
    void CheckElements(int emptyLine, int nullFirstLine) const;
    // Writes the next values, swaps them with the held ones and refreshes.
    void Exchange(Editor2D* editor);

    ReadValue getter;
    WriteValue setter;
    ReadDependent dependentGetter;
    WriteDependent dependentSetter;
    std::vector<uint32_t> elementIds;
    std::vector<E*> elementPointers;
    std::vector<V> nextValues;
    std::vector<V> heldValues;
    std::vector<int> nextDependentValues;
    std::vector<int> heldDependentValues;
    int updateLevel;
    bool refreshLists = false;
    uint32_t relatedElementId = 0;
};

template <class E, class V>
UnReSetParameter<E, V>::UnReSetParameter(Editor2D* editor, const QString& text, const std::vector<E*>& elements,
                                         std::vector<V> before, ReadValue getter, WriteValue setter,
                                         std::vector<int> dependentBefore, ReadDependent dependentGetter,
                                         WriteDependent dependentSetter, int updateLevel, Element* relatedElement, int)
    : UnReFunctionCloth(editor, text)
    , getter(std::move(getter))
    , setter(std::move(setter))
    , dependentGetter(std::move(dependentGetter))
    , dependentSetter(std::move(dependentSetter))
    , nextValues(std::move(before))
    , nextDependentValues(std::move(dependentBefore))
    , updateLevel(updateLevel)
    , relatedElementId(relatedElement ? relatedElement->GetID() : 0)
{
    using namespace UnReSetParameterDetail;
    SetRefreshSelection(true);
    kqAssert(!elements.empty(), kSource, kEmptyOnConstructionLine);
    kqAssert(elements.empty() || elements.front() != nullptr, kSource, kNullFirstOnConstructionLine);
    for (E* element : elements) {
        if constexpr (kByID)
            elementIds.push_back(element ? element->GetID() : 0);
        else
            elementPointers.push_back(element);
        heldValues.push_back(element && this->getter ? this->getter(*element) : V{});
    }
    if (this->dependentGetter) {
        for (E* element : elements)
            heldDependentValues.push_back(element ? this->dependentGetter(*element) : 0);
    }
}

template <class E, class V>
E* UnReSetParameter<E, V>::Resolve(size_t i) const
{
    if constexpr (kByID) {
        if (i >= elementIds.size())
            return nullptr;
        return dynamic_cast<E*>(UnReSetParameterDetail::FindElement(elementIds[i]));
    } else {
        return i < elementPointers.size() ? elementPointers[i] : nullptr;
    }
}

template <class E, class V>
std::vector<E*> UnReSetParameter<E, V>::GetElements() const
{
    std::vector<E*> elements;
    const size_t count = kByID ? elementIds.size() : elementPointers.size();
    for (size_t i = 0; i < count; ++i) {
        if (E* element = Resolve(i))
            elements.push_back(element);
    }
    return elements;
}

template <class E, class V>
Element* UnReSetParameter<E, V>::FirstElement() const
{
    if constexpr (kByID) {
        for (size_t i = 0; i < elementIds.size(); ++i) {
            if (E* element = Resolve(i))
                return element;
        }
    }
    return nullptr;
}

template <class E, class V>
void UnReSetParameter<E, V>::CheckElements(int emptyLine, int nullFirstLine) const
{
    using namespace UnReSetParameterDetail;
    const bool empty = kByID ? elementIds.empty() : elementPointers.empty();
    kqAssert(!empty, kSource, emptyLine);
    // A first element deleted since is skipped like the others; only one
    // that was never given is a programming error.
    const bool nullFirst = kByID ? (!empty && elementIds.front() == 0) : (!empty && elementPointers.front() == nullptr);
    kqAssert(!nullFirst, kSource, nullFirstLine);
}

template <class E, class V>
void UnReSetParameter<E, V>::Exchange(Editor2D* editor)
{
    using namespace UnReSetParameterDetail;
    CheckElements(kEmptyOnUndoLine, kNullFirstOnUndoLine);
    const size_t count = kByID ? elementIds.size() : elementPointers.size();
    if (setter) {
        for (size_t i = 0; i < count && i < nextValues.size(); ++i) {
            if (E* element = Resolve(i))
                setter(*element, nextValues[i]);
        }
    }
    if (!nextDependentValues.empty() && dependentSetter && dependentGetter) {
        for (size_t i = 0; i < count && i < nextDependentValues.size(); ++i) {
            if (E* element = Resolve(i))
                dependentSetter(*element, nextDependentValues[i]);
        }
    }
    std::swap(nextValues, heldValues);
    if (!nextDependentValues.empty())
        std::swap(nextDependentValues, heldDependentValues);
    RefreshAfterChange(editor, FirstElement(), refreshLists, GetRelatedElement());
}

template <class E, class V>
int UnReSetParameter<E, V>::PostUpdate()
{
    using namespace UnReSetParameterDetail;
    CheckElements(kEmptyOnPostUpdateLine, kNullFirstOnPostUpdateLine);
    if (updateLevel == 0)
        return 0;
    if constexpr (kByID) {
        std::vector<Element*> elements;
        for (E* element : GetElements())
            elements.push_back(element);
        MarkForUpdate(elements, updateLevel);
    }
    return updateLevel;
}

} // namespace Quilvane

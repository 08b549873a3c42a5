#include "Source/PatternEditor/UnRe/UnReSetParameter.h"

#include <utility>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Ingredient/Trim/GlueData.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "UndoFunctions";

} // namespace

template <class Owner, class Value>
UnReSetParameter<Owner, Value>::UnReSetParameter(Editor2D* editor, const QString& text,
                                                 const std::vector<Owner*>& owners, std::vector<Value> before,
                                                 Getter getter, Setter setter, int updateLevel, Element* elementToShow)
    : UnReFunctionCloth(editor, text)
    , valuesToApply(std::move(before))
    , getter(getter)
    , setter(setter)
    , updateLevel(updateLevel)
    , elementToShowId(elementToShow ? elementToShow->GetID() : 0)
{
    kqAssert(!owners.empty() && owners.front() != nullptr, kSource, __LINE__);
    kqAssert(valuesToApply.size() == owners.size(), kSource, __LINE__);
    kqAssert(getter != nullptr && setter != nullptr, kSource, __LINE__);
    ownerIds.reserve(owners.size());
    otherValues.reserve(owners.size());
    for (Owner* owner : owners) {
        ownerIds.push_back(owner ? owner->GetID() : 0);
        otherValues.push_back(owner ? (owner->*getter)() : Value{});
    }
    // One entry per item whatever the caller passed, so that an index never
    // runs past either list.
    valuesToApply.resize(ownerIds.size(), Value{});
}

template <class Owner, class Value>
void UnReSetParameter<Owner, Value>::SetSecondParameter(SecondGetter newGetter, SecondSetter newSetter,
                                                        std::vector<unsigned> before)
{
    secondGetter = newGetter;
    secondSetter = newSetter;
    secondValuesToApply = std::move(before);
    secondValuesToApply.resize(ownerIds.size(), 0u);
    secondOtherValues.clear();
    for (size_t i = 0; i < ownerIds.size(); ++i) {
        Owner* owner = FindOwner(i);
        secondOtherValues.push_back(owner && secondGetter ? (owner->*secondGetter)() : 0u);
    }
}

template <class Owner, class Value>
Owner* UnReSetParameter<Owner, Value>::FindOwner(size_t i) const
{
    if (i >= ownerIds.size() || ownerIds[i] == 0)
        return nullptr;
    return dynamic_cast<Owner*>(UIDElement::GetInstance()->Find(ownerIds[i]));
}

template <class Owner, class Value>
std::vector<Owner*> UnReSetParameter<Owner, Value>::GetOwners() const
{
    std::vector<Owner*> owners;
    for (size_t i = 0; i < ownerIds.size(); ++i)
        if (Owner* owner = FindOwner(i))
            owners.push_back(owner);
    return owners;
}

template <class Owner, class Value>
void UnReSetParameter<Owner, Value>::Apply(Editor2D* editor, bool /*undo*/)
{
    for (size_t i = 0; i < ownerIds.size(); ++i)
        if (Owner* owner = FindOwner(i))
            (owner->*setter)(valuesToApply[i]);
    const bool second = !secondValuesToApply.empty() && secondGetter && secondSetter;
    if (second) {
        for (size_t i = 0; i < ownerIds.size(); ++i)
            if (Owner* owner = FindOwner(i))
                (owner->*secondSetter)(secondValuesToApply[i]);
    }
    // The next undo or redo writes back what this one replaced.
    std::swap(valuesToApply, otherValues);
    if (!secondValuesToApply.empty())
        std::swap(secondValuesToApply, secondOtherValues);

    if (refreshLists) {
        if (auto* patternEditor = dynamic_cast<PatternEditor*>(editor))
            patternEditor->RefreshShapesAndClearHighlights();
        RedrawAllViews();
        RefreshColorwayList();
    }
    if (elementToShowId != 0) {
        auto* patternEditor = dynamic_cast<PatternEditor*>(editor);
        SyncObjectBrowserForEditor(patternEditor, UIDElement::GetInstance()->Find(elementToShowId));
    }
}

template <class Owner, class Value>
void UnReSetParameter<Owner, Value>::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Apply(editor, true);
}

template <class Owner, class Value>
void UnReSetParameter<Owner, Value>::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Apply(editor, false);
}

template <class Owner, class Value>
int UnReSetParameter<Owner, Value>::PostUpdate()
{
    if (updateLevel == 0)
        return 0;
    for (Owner* owner : GetOwners())
        Shape2D::MarkForUpdate(owner, updateLevel, true);
    return updateLevel;
}

template class UnReSetParameter<Pattern, bool>;
template class UnReSetParameter<Pattern, int>;
template class UnReSetParameter<Pattern, uint32_t>;
template class UnReSetParameter<Transformer3D, GlueData>;

} // namespace Quilvane

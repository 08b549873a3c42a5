/*
 * Captures an element's selection and that of its sub-items by value, compares such snapshots and
 * puts them back. The constructors that take sub-item data delegate to the first one, which notes
 * the pointer and its ID. Later access goes through GetElement, which checks both against the
 * UIDElement registry. Restoring clears the library's selection and then lets each element that is
 * still alive select itself from its record.
 */
#include "Source/Ingredient/Element/SelectedElement.h"

#include <algorithm>
#include <utility>

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

SelectedElement::SelectedElement(const Element* source)
    : element(const_cast<Element*>(source))
    , uiElementID(source ? source->GetID() : 0)
{
}

SelectedElement::SelectedElement(const Element* source, std::vector<int32_t> modeList) : SelectedElement(source)
{
    modes = std::move(modeList);
}

SelectedElement::SelectedElement(const Element* source, Bits points, Bits lines, std::vector<Bits> controlPoints,
                                 std::set<uint32_t> cloth)
    : SelectedElement(source)
{
    pointBits = std::move(points);
    lineBits = std::move(lines);
    controlPointBits = std::move(controlPoints);
    clothPoints = std::move(cloth);
}

SelectedElement::SelectedElement(const Element* source, Bits anchors) : SelectedElement(source)
{
    anchorBits = std::move(anchors);
}

Element* SelectedElement::GetElement() const
{
    if (!element)
        return nullptr;
    Element* registered = UIDElement::GetInstance()->Find(uiElementID);
    // The stored pointer may dangle, so it is compared and not dereferenced; an ID without an
    // entry yields null and fails the test.
    return registered == element ? element : nullptr;
}

void SelectedElement::ApplyToElement() const
{
    if (Element* target = GetElement())
        target->SelectFromRecord(*this);
}

namespace {

bool SameBits(const SelectedElement::Bits& a, const SelectedElement::Bits& b)
{
    const size_t count = std::max(a.size(), b.size());
    for (size_t i = 0; i < count; ++i) {
        // The shorter vector reads as padded with unset bits, so {1} equals {1, 0} but not {1, 1}.
        const bool bitA = i < a.size() && a[i];
        const bool bitB = i < b.size() && b[i];
        if (bitA != bitB)
            return false;
    }
    return true;
}

bool SameFirst(const std::vector<int32_t>& a, const std::vector<int32_t>& b)
{
    // An empty list matches any list, so the relation is not transitive: {} matches both {0} and
    // {1}, which differ from each other.
    return a.empty() || b.empty() || a.front() == b.front();
}

bool SameRecord(const SelectedElement& a, const SelectedElement& b)
{
    // Records of elements deleted since compare by the null they name.
    if (a.GetElement() != b.GetElement())
        return false;
    if (!SameBits(a.GetPointBits(), b.GetPointBits()) || !SameBits(a.GetLineBits(), b.GetLineBits()) ||
        !SameBits(a.GetAnchorBits(), b.GetAnchorBits()))
        return false;
    const std::vector<SelectedElement::Bits>& controlA = a.GetControlPointBits();
    const std::vector<SelectedElement::Bits>& controlB = b.GetControlPointBits();
    if (controlA.size() != controlB.size())
        return false;
    for (size_t i = 0; i < controlA.size(); ++i)
        if (!SameBits(controlA[i], controlB[i]))
            return false;
    return a.GetClothPoints() == b.GetClothPoints() && SameFirst(a.GetModes(), b.GetModes()) &&
           SameFirst(a.GetLineStates(), b.GetLineStates());
}

} // namespace

bool IsSameSelection(const std::vector<SelectedElement>& a, const std::vector<SelectedElement>& b)
{
    if (a.size() != b.size())
        return false;
    // Records are paired by position, so the same elements recorded in another order compare as
    // different.
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameRecord(a[i], b[i]))
            return false;
    return true;
}

void RestoreSelection(const std::vector<SelectedElement>& selection)
{
    // Clearing has to come first, since it would otherwise wipe what the records have just
    // restored.
    Library::GetInstance()->ClearSelection();
    for (const SelectedElement& record : selection)
        record.ApplyToElement();
}

} // namespace Quilvane

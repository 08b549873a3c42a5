#pragma once

// The linked primitives of an element: its instanced copies (the ring of its
// Instance side) and its symmetric twin (the partner of its Symmetry side).
// Whether an element has either side is decided per object, so one instance
// of a template serves a base type (Element) as well as a concrete one; an
// element without a side simply has no such links.
//
// Every operation appends to the caller's list and never clears it; callers
// pass an empty list. Lists are never made unique. Failed checks are
// programming errors reported under the source path below with fixed line
// numbers (they name the checks, not lines of this file).

#include <type_traits>
#include <vector>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"

namespace Quilvane {

namespace LinkedPrimitiveDetail {

inline constexpr const char* kSource = "Source/Ingredient/UtilityForLinkedPrimitive";
inline constexpr int kTwinHasNoPartnerLine = 56;
inline constexpr int kNullElementLine = 67;
inline constexpr int kFirstEntryNotElementLine = 90;
inline constexpr int kRingMemberLine = 148;
inline constexpr int kRingMemberTypeLine = 150;
inline constexpr int kNullLoneElementLine = 157;
inline constexpr int kTwoPartnersInRingLine = 215;

// A plain base conversion where To is a declared base of From, else a
// run-time test that yields null when the object has no To part.
template <typename To, typename From>
To* Part(From* from)
{
    if constexpr (std::is_same_v<To, From> || std::is_base_of_v<To, From>)
        return from;
    else
        return from ? dynamic_cast<To*>(from) : nullptr;
}

} // namespace LinkedPrimitiveDetail

// Appends the element's instance ring in ring order, the element first; an
// element without an Instance side is appended alone. A null element appends
// nothing.
template <typename E>
void GetInstanceTwins(E* element, std::vector<E*>& out)
{
    using namespace LinkedPrimitiveDetail;
    Instance* start = Part<Instance>(element);
    if (!start) {
        kqAssert(element != nullptr, kSource, kNullLoneElementLine);
        if (element)
            out.push_back(element);
        return;
    }
    Instance* current = start;
    do {
        E* member = Part<E>(current);
        kqAssert(member != nullptr, kSource, kRingMemberLine);
        kqAssert(member != nullptr, kSource, kRingMemberTypeLine);
        if (member)
            out.push_back(member);
        current = current->GetNext();
    } while (current && current != start);
}

// The element's symmetric twin as an E, or null (also for a null element or
// one without a Symmetry side). Without acrossInstances: its own partner.
// With it: the one partner carried by any member of its instance ring, so an
// unpaired copy finds the partner of the copy that has one.
template <typename E>
E* GetSymmetryTwin(E* element, bool acrossInstances)
{
    using namespace LinkedPrimitiveDetail;
    Symmetry* side = Part<Symmetry>(element);
    if (!side)
        return nullptr;
    if (!acrossInstances)
        return Part<E>(side->GetPartner());

    std::vector<Symmetry*> ring;
    GetInstanceTwins<Symmetry>(side, ring);
    Symmetry* found = nullptr;
    for (Symmetry* member : ring) {
        if (!member || !member->GetPartner())
            continue;
        kqAssert(found == nullptr, kSource, kTwoPartnersInRingLine);
        found = member->GetPartner();
    }
    return Part<E>(found);
}

// Appends the element's ring, then the ring of its twin (found across
// instances), the twin first.
template <typename E>
void GetLinkedTwins(E* element, std::vector<E*>& out)
{
    using namespace LinkedPrimitiveDetail;
    GetInstanceTwins<E>(element, out);
    E* twin = GetSymmetryTwin<E>(element, true);
    if (!twin)
        return;
    kqAssert(GetSymmetryTwin<E>(twin, false) != nullptr, kSource, kTwinHasNoPartnerLine);
    GetInstanceTwins<E>(twin, out);
}

// Appends the element and, as the flags ask, its linked primitives:
// - both: GetLinkedTwins;
// - symmetry only: the element and its direct partner (no ring search);
//   nothing at all when the element has no Symmetry side;
// - instances only: GetInstanceTwins;
// - neither: the element alone.
template <typename E>
void GetLinkedPrimitives(E* element, bool symmetry, bool instances, std::vector<E*>& out)
{
    using namespace LinkedPrimitiveDetail;
    kqAssert(element != nullptr, kSource, kNullElementLine);
    if (!element)
        return;

    if (symmetry && instances) {
        GetLinkedTwins<E>(element, out);
    } else if (symmetry) {
        if (Part<Symmetry>(element)) {
            out.push_back(element);
            if (E* partner = GetSymmetryTwin<E>(element, false))
                out.push_back(partner);
        }
    } else if (instances) {
        GetInstanceTwins<E>(element, out);
    } else {
        out.push_back(element);
    }
    // The caller's list must have been empty.
    if (!out.empty())
        kqAssert(out.front() == element, kSource, kFirstEntryNotElementLine);
}

// GetLinkedPrimitives without the element itself: with symmetry alone the
// direct partner or nothing, with instances alone the other ring members.
template <typename E>
void GetLinkedPrimitivesExceptSelf(E* element, bool symmetry, bool instances, std::vector<E*>& out)
{
    const size_t first = out.size();
    GetLinkedPrimitives<E>(element, symmetry, instances, out);
    if (out.size() > first)
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(first));
}

// Whether candidate is the element itself or one of its linked twins (both
// rings); false when either is null.
template <typename E>
bool IsLinkedPrimitive(E* element, const E* candidate)
{
    if (!element || !candidate)
        return false;
    if (element == candidate)
        return true;
    std::vector<E*> linked;
    GetLinkedTwins<E>(element, linked);
    for (const E* member : linked) {
        if (member == candidate)
            return true;
    }
    return false;
}

} // namespace Quilvane

#pragma once

// Walks over an element's symmetric twin and its instanced (linked) copies.
// Elements reach their links through the Symmetry and Instance mix-ins; an
// element without such a part simply has no such links.

#include <algorithm>
#include <type_traits>
#include <vector>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"

namespace Quilvane {

namespace LinkedPrimitiveDetail {

inline const char* const kSource = "Source/Ingredient/UtilityForLinkedPrimitive";

// Cross-casts between the element and its mix-in parts.
template <typename To, typename From>
To* Part(From* from)
{
    if constexpr (std::is_base_of_v<To, From>)
        return from;
    else
        return from ? dynamic_cast<To*>(from) : nullptr;
}

} // namespace LinkedPrimitiveDetail

// Appends `member`, then every member reached by following next links until
// the walk comes back to `member`. A null start appends one null entry.
template <typename T>
void GetInstanceTwins(T* member, std::vector<T*>& out)
{
    using namespace LinkedPrimitiveDetail;
    out.push_back(member);
    Instance* start = Part<Instance>(member);
    if (!start) {
        kqAssert(false, kSource, 157);
        return;
    }
    for (Instance* it = start->GetNext(); it != start; it = it->GetNext()) {
        kqAssert(it != nullptr, kSource, 148);
        if (!it)
            return;
        T* item = Part<T>(it);
        kqAssert(item != nullptr, kSource, 150);
        if (item)
            out.push_back(item);
    }
}

// The instance ring of an element with an Instance part, else the element
// alone.
template <typename T>
void CollectInstanceRing(T* element, std::vector<T*>& out)
{
    if (LinkedPrimitiveDetail::Part<Instance>(element))
        GetInstanceTwins<T>(element, out);
    else
        out.push_back(element);
}

// Null when the element has no Symmetry part. Without `search`, its partner;
// with it, the one partner found among all instanced copies of the element
// (at most one copy may have a partner).
template <typename T>
T* GetSymmetryTwin(T* element, bool search)
{
    using namespace LinkedPrimitiveDetail;
    Symmetry* symmetry = Part<Symmetry>(element);
    if (!symmetry)
        return nullptr;
    if (!search)
        return Part<T>(symmetry->GetPartner());

    std::vector<T*> ring;
    CollectInstanceRing<T>(element, ring);
    T* twin = nullptr;
    for (T* member : ring) {
        Symmetry* memberSymmetry = Part<Symmetry>(member);
        if (!memberSymmetry || !memberSymmetry->GetPartner())
            continue;
        kqAssert(twin == nullptr, kSource, 215);
        if (!twin)
            twin = Part<T>(memberSymmetry->GetPartner());
    }
    return twin;
}

// Appends the elements linked to `element`, the element itself first:
// - both flags: its instance ring, then the ring of its symmetric twin found
//   among the copies (members already listed are not repeated);
// - partner only: the element and its partner, nothing without a Symmetry part;
// - instances only: its instance ring (the element alone without one);
// - neither: the element alone.
template <typename T>
void CollectLinkedElements(T* element, bool withSymmetryPartner, bool withInstances, std::vector<T*>& out)
{
    using namespace LinkedPrimitiveDetail;
    kqAssert(element != nullptr, kSource, 67);
    if (!element)
        return;

    const size_t first = out.size();
    if (withSymmetryPartner && withInstances) {
        CollectInstanceRing<T>(element, out);
        if (T* twin = GetSymmetryTwin<T>(element, true)) {
            std::vector<T*> twinRing;
            CollectInstanceRing<T>(twin, twinRing);
            for (T* member : twinRing) {
                if (std::find(out.begin() + first, out.end(), member) == out.end())
                    out.push_back(member);
            }
        }
    } else if (withSymmetryPartner) {
        if (Symmetry* symmetry = Part<Symmetry>(element)) {
            out.push_back(element);
            if (T* partner = Part<T>(symmetry->GetPartner()))
                out.push_back(partner);
        }
    } else if (withInstances) {
        CollectInstanceRing<T>(element, out);
    } else {
        out.push_back(element);
    }
    if (out.size() > first)
        kqAssert(out[first] == element, kSource, 90);
}

// Whether candidate is the element itself or one of the elements linked to
// it (its instance copies and those of its symmetric twin); false when
// either is null.
template <typename T>
bool IsLinkedPrimitive(T* element, const T* candidate)
{
    if (!element || !candidate)
        return false;
    if (element == candidate)
        return true;
    std::vector<T*> linked;
    CollectLinkedElements<T>(element, true, true, linked);
    return std::find(linked.begin(), linked.end(), candidate) != linked.end();
}

} // namespace Quilvane

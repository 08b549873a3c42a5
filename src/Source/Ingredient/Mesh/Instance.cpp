/*
 * Keeps linked copies in a circular, doubly linked list without a head; a member pointing at
 * itself is alone, so no link is null in a sound ring. Joining runs from LinkWith through Splice
 * to LinkPair. Operations on the whole ring gather the members into a list first and rewrite the
 * links afterwards.
 */
#include "Source/Ingredient/Mesh/Instance.h"

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/Ingredient/Instance";

// Ring faults are programming errors; after reporting, the operation stops
// so that nothing is dereferenced through a broken pointer.
bool Check(bool condition, int line)
{
    kqAssert(condition, kSource, line);
    return condition;
}

} // namespace

Instance::Instance() : previous(this), next(this) {}

Instance::Instance(const Instance&) : previous(this), next(this) {}

// The target keeps its own ring and items; copied links would name neighbours that do not point
// back.
Instance& Instance::operator=(const Instance&)
{
    return *this;
}

Instance::~Instance()
{
    for (Instance*& item : items) {
        delete item;
        item = nullptr;
    }
    items.clear();
}

void Instance::LinkPair(Instance* a, Instance* b)
{
    const bool aAlone = a->previous == a;
    const bool bAlone = b->next == b;
    a->next = b;
    b->previous = a;
    if (aAlone)
        a->previous = b;
    if (bAlone)
        b->next = a;
}

void Instance::Splice(Instance* first, Instance* second)
{
    if (!Check(first != nullptr && second != nullptr, 68))
        return;
    // Both outer neighbours are read before LinkPair overwrites them: for rings A, B and C, D,
    // Splice(A, C) saves D and B and yields A, C, D, B.
    Instance* p = second->previous;
    Instance* n = first->next;
    LinkPair(first, second);
    LinkPair(p, n);
}

void Instance::LinkWith(Instance* other)
{
    // Splicing two members of one ring would split it, so membership is tested first.
    std::vector<Instance*> ring;
    GetInstanceTwins<Instance>(this, ring);
    for (Instance* member : ring) {
        if (member == other)
            return;
    }
    if (!IsLinked())
        Splice(other, this);
    else
        Splice(this, other);
}

void Instance::RemoveFromRing()
{
    if (!Check(previous != nullptr, 56))
        return;
    previous->next = next;
    if (!Check(next != nullptr, 59))
        return;
    next->previous = previous;
    previous = this;
    next = this;
}

void Instance::Unlink(bool all)
{
    if (!all) {
        RemoveFromRing();
        return;
    }
    std::vector<Instance*> ring;
    GetInstanceTwins<Instance>(this, ring);
    for (Instance* member : ring) {
        if (member) {
            member->previous = member;
            member->next = member;
        }
    }
}

void Instance::Relink()
{
    std::vector<Instance*> ring;
    GetInstanceTwins<Instance>(this, ring);
    // The list must exist before the links go. Relinking a list A, B, C from A gives the ring A,
    // C, B, as C lands right after A.
    Unlink(true);
    if (!Check(!ring.empty(), 127))
        return;
    for (Instance* member : ring) {
        if (member != this)
            LinkWith(member);
    }
}

} // namespace Quilvane

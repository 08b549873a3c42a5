#pragma once

#include <vector>

namespace Quilvane {

// Mix-in that links the linked copies of an element into a ring: every member
// has a previous and a next member, and a lone element is a ring of one.
// Following next links from any member visits every member once and comes
// back; previous links run the other way. The destructor does not touch the
// ring: unlink before destroying a member that others still point at.
class Instance {
public:
    Instance();
    // A copy starts as a ring of its own with no items: ring pointers and owned
    // items belong to the object, not to its value.
    Instance(const Instance& other);
    Instance& operator=(const Instance& other);

    // Deletes the owned items.
    virtual ~Instance();
    // Joins the other member's ring with this one; nothing when the other is
    // already a member.
    virtual void LinkWith(Instance* other);
    // false: leaves the ring; true: dissolves it, every member alone.
    virtual void Unlink(bool all);
    // Rebuilds the ring through the virtual forms, so derived classes re-link
    // their parts; the member order afterwards need not be the old one.
    virtual void Relink();

    // True when the ring holds others.
    bool IsLinked() const { return next != this; }
    void RemoveFromRing();
    // Joins second's ring into first's, right after first: first, second, the
    // rest of second's old ring, then the rest of first's old ring.
    static void Splice(Instance* first, Instance* second);

    Instance* GetPrevious() const { return previous; }
    Instance* GetNext() const { return next; }

    // Copies owned by this member (snapshot records); deleted with it.
    std::vector<Instance*>& Items() { return items; }
    const std::vector<Instance*>& Items() const { return items; }

private:
    static void LinkPair(Instance* a, Instance* b);

    Instance* previous;
    Instance* next;
    std::vector<Instance*> items;
};

} // namespace Quilvane

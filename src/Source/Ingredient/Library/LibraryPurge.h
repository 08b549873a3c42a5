#pragma once

#include <cstddef>
#include <vector>

namespace Quilvane {

// Deletes every entry of an element list whose reference count is 0 and
// closes the list up, the others keeping their order; null entries stay.
// Whether the list owns its items plays no part: a purge deletes what it
// removes.
//
// One pass over the entries, each moved at most once, so a purge of n items
// costs O(n) even when most of them go. While an item is being deleted the
// list holds the entries kept so far; an entry that an earlier deletion left
// unreferenced is still deleted in the same pass.
template <class List>
void PurgeUnreferenced(List& list)
{
    using Item = typename List::value_type;
    std::vector<Item>& entries = list;
    if (entries.empty())
        return;
    std::vector<Item> pending;
    pending.swap(entries);
    entries.reserve(pending.size());
    for (Item item : pending) {
        if (item != nullptr && item->GetReferCount() == 0)
            delete item;
        else
            entries.push_back(item);
    }
}

} // namespace Quilvane

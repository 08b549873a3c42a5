/*
 * Keeps stored entities in insertion order and walks them with one shared cursor that First, Next,
 * Last and FindHandle move; the pointers returned lead into the vector, so a later Append can make
 * them invalid.
 */
#include "Source/DXF/DXFEntityList.h"

#include <utility>

namespace Quilvane {

void DXFEntityList::Append(const DXFStoredEntityHeader& header, const DXFEntityData& data)
{
    entries.push_back(DXFStoredEntity{header, data});
}

void DXFEntityList::Append(DXFStoredEntityHeader&& header, DXFEntityData&& data)
{
    entries.push_back(DXFStoredEntity{std::move(header), std::move(data)});
}

const DXFStoredEntity* DXFEntityList::Next()
{
    if (cursor >= entries.size())
        return nullptr;
    return &entries[cursor++];
}

const DXFStoredEntity* DXFEntityList::First()
{
    cursor = 0;
    return Next();
}

const DXFStoredEntity* DXFEntityList::Last()
{
    // With the cursor at the end, a following Next gives null.
    cursor = entries.size();
    return entries.empty() ? nullptr : &entries.back();
}

const DXFStoredEntity* DXFEntityList::FindHandle(uint32_t handle)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].header.handle == handle) {
            cursor = i + 1;
            return &entries[i];
        }
    }
    // A failed search leaves the cursor where it was.
    return nullptr;
}

} // namespace Quilvane

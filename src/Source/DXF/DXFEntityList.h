#pragma once

#include <cstdint>
#include <vector>

#include "Source/DXF/DXFRecords.h"

namespace Quilvane {

// One stored entity: its header (handles in place of names) and its data.
struct DXFStoredEntity {
    DXFStoredEntityHeader header;
    DXFEntityData data;
};

// The entities of one block, or of the ENTITIES section, in the order they
// were added, with the cursor of the drawing's first/next walks. Entries
// are held by value, polyline vertices included.
class DXFEntityList {
public:
    void Append(const DXFStoredEntityHeader& header, const DXFEntityData& data);
    void Append(DXFStoredEntityHeader&& header, DXFEntityData&& data);

    // The entry at the cursor, moving the cursor past it; null at the end.
    const DXFStoredEntity* Next();
    // The cursor to the first entry, then as Next.
    const DXFStoredEntity* First();
    // The last entry, the cursor at the end; null when empty.
    const DXFStoredEntity* Last();
    // The first entry of this handle, the cursor after it; null when absent.
    const DXFStoredEntity* FindHandle(uint32_t handle);

    size_t GetCount() const { return entries.size(); }
    bool IsEmpty() const { return entries.empty(); }
    const std::vector<DXFStoredEntity>& GetEntries() const { return entries; }

private:
    std::vector<DXFStoredEntity> entries;
    size_t cursor = 0;
};

} // namespace Quilvane

#pragma once

#include <cstdint>
#include <vector>

namespace Quilvane {

class SeamLinePairGroup;
class SeamLinePairGroupList;

// The seam groups a show, hide or reverse record acts on, named by ID so
// that a group deleted meanwhile is skipped.
class SeamGroupRecordTargets {
public:
    explicit SeamGroupRecordTargets(const SeamLinePairGroupList& groups);

    // The groups that still exist, in the given order.
    std::vector<SeamLinePairGroup*> Get() const;
    bool IsEmpty() const { return ids.empty(); }
    // The object browser selects the groups (no property refresh).
    void SelectInBrowser() const;

private:
    std::vector<uint32_t> ids;
};

} // namespace Quilvane

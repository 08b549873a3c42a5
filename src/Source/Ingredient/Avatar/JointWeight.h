#pragma once

#include <cstdint>
#include <vector>

namespace Quilvane {

class KqVariantMap;

// One skin vertex's joint influences: the joints by index into the skin's
// joint array and their weights, in the same order. The skin reads
// uiInfluenceCount entries of both lists (GetUsableCount bounds it by the
// lists, so a damaged record cannot send it past their ends).
class JointWeight {
public:
    JointWeight() = default;
    JointWeight(const JointWeight&) = default;
    JointWeight& operator=(const JointWeight&) = default;
    virtual ~JointWeight() = default;

    // "uiInfluenceCount", "arrJointIndex" and "arrWeight" (all entries).
    virtual void Save(KqVariantMap& map) const;
    // Reads the count and appends the stored entries to the lists (they are
    // not emptied first: load into a fresh record). The mode is not used.
    virtual void Load(const KqVariantMap& map, int mode);
    // Copies the count and both lists.
    virtual void Assign(const JointWeight& other);

    // The influence count bounded by both lists' lengths.
    uint32_t GetUsableCount() const;

    uint32_t uiInfluenceCount = 0;
    std::vector<uint32_t> arrJointIndex;
    std::vector<float> arrWeight;
};

} // namespace Quilvane

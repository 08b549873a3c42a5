/*
 * Stores one vertex's influence count and its parallel joint and weight lists in a variant map and
 * reads them back. The count is kept apart from the list lengths, so readers should go through
 * GetUsableCount.
 */
#include "Source/Ingredient/Avatar/JointWeight.h"

#include <algorithm>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"

namespace Quilvane {

namespace {

const char* const kCountKey = "uiInfluenceCount";
const char* const kIndexKey = "arrJointIndex";
const char* const kWeightKey = "arrWeight";

} // namespace

void JointWeight::Save(KqVariantMap& map) const
{
    KqVariantMapInsert(map, kCountKey, KqVariantFromUInt(uiInfluenceCount));
    KqVariantMapInsert(map, kIndexKey, KqVariantFromArrayOf(arrJointIndex));
    KqVariantMapInsert(map, kWeightKey, KqVariantFromArrayOf(arrWeight));
}

void JointWeight::Load(const KqVariantMap& map, int /*mode*/)
{
    // A missing count leaves the member as it was.
    unsigned int count = uiInfluenceCount;
    if (KqVariantMapGetUInt(map, kCountKey, count))
        uiInfluenceCount = count;
    std::vector<unsigned int> indices;
    // The count is replaced but the lists grow: loading a record of 4 twice leaves a count of 4
    // with 8 entries in each list.
    if (KqVariantMapGetArrayOf(map, kIndexKey, indices))
        arrJointIndex.insert(arrJointIndex.end(), indices.begin(), indices.end());
    std::vector<float> weights;
    if (KqVariantMapGetArrayOf(map, kWeightKey, weights))
        arrWeight.insert(arrWeight.end(), weights.begin(), weights.end());
}

void JointWeight::Assign(const JointWeight& other)
{
    uiInfluenceCount = other.uiInfluenceCount;
    arrJointIndex = other.arrJointIndex;
    arrWeight = other.arrWeight;
}

uint32_t JointWeight::GetUsableCount() const
{
    // A count of 4 with 4 joints and 3 weights gives 3.
    const size_t lists = std::min(arrJointIndex.size(), arrWeight.size());
    return static_cast<uint32_t>(std::min<size_t>(uiInfluenceCount, lists));
}

} // namespace Quilvane

/*
 * Gathers the (joint, weight) pairs of a mesh's control points and turns them into JointWeight
 * records. InfluenceTable::Add filters each entry and creates a point's Influences on its first
 * accepted pair; ToJointWeights runs once the entries are in and lets each record do its own
 * normalizing.
 */
#include "Source/Fbx/Influences.h"

#include <cmath>

namespace Quilvane {

void Influences::Add(int32_t joint, float weight)
{
    jointIndices.push_back(joint);
    weights.push_back(weight);
    totalWeight += weight;
    ++influenceCount;
}

JointWeight Influences::ToJointWeight(bool normalize) const
{
    JointWeight result;
    // Finite weights can still add up to infinity, and dividing by that would turn them all into
    // zero. With a usable total, weights 2 and 6 become 0.25 and 0.75.
    const bool divide = normalize && totalWeight != 0.0f && std::isfinite(totalWeight);
    for (size_t i = 0; i < jointIndices.size() && i < weights.size(); ++i) {
        if (jointIndices[i] < 0)
            continue;
        result.arrJointIndex.push_back(static_cast<uint32_t>(jointIndices[i]));
        result.arrWeight.push_back(divide ? weights[i] / totalWeight : weights[i]);
    }
    result.uiInfluenceCount = static_cast<uint32_t>(result.arrJointIndex.size());
    return result;
}

bool InfluenceTable::Add(int64_t controlPoint, int32_t joint, double weight)
{
    if (controlPoint < 0 || controlPoint >= static_cast<int64_t>(count))
        return false;
    // Narrowed first, so a double too large for a float is rejected as infinite too.
    const auto w = static_cast<float>(weight);
    // A NaN weight from a damaged file would poison the vertex's total.
    if (!std::isfinite(w) || (w >= -kFbxIgnoredInfluenceWeight && w <= kFbxIgnoredInfluenceWeight))
        return false;
    const auto point = static_cast<uint32_t>(controlPoint);
    std::unique_ptr<Influences>& record = records[point];
    if (!record)
        record = std::make_unique<Influences>(point);
    record->Add(joint, w);
    return true;
}

const Influences* InfluenceTable::Find(uint32_t controlPoint) const
{
    const auto found = records.find(controlPoint);
    return found == records.end() ? nullptr : found->second.get();
}

std::vector<JointWeight> InfluenceTable::ToJointWeights(bool normalize) const
{
    std::vector<JointWeight> result(count);
    // Add let in only points below count, so the index stays in range.
    for (const auto& [point, record] : records)
        result[point] = record->ToJointWeight(normalize);
    return result;
}

} // namespace Quilvane

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Source/Ingredient/Avatar/JointWeight.h"

namespace Quilvane {

// The (joint, weight) pairs the skin clusters give one control point while
// a mesh's skin is read; the skin controller takes them as its JointWeight.
class Influences {
public:
    explicit Influences(uint32_t point) : controlPoint(point) {}
    virtual ~Influences() = default;
    Influences(const Influences&) = delete;
    Influences& operator=(const Influences&) = delete;

    void Add(int32_t joint, float weight);

    // The pairs in the order they were added. With normalize every weight is
    // divided by the total, unless the total is zero (weights of opposite
    // signs), which has no share to divide into: the weights stay as read.
    // A pair whose joint is not a skeleton node (-1) names no joint of the
    // controller and is left out, so the skin never indexes past its joints.
    JointWeight ToJointWeight(bool normalize) const;

    uint32_t controlPoint = 0;
    uint32_t influenceCount = 0;
    std::vector<int32_t> jointIndices;
    std::vector<float> weights;
    float totalWeight = 0.0f;
};

// Weights this close to zero are noise of the exporting program: they add
// nothing to a vertex and are not counted in its total.
constexpr float kFbxIgnoredInfluenceWeight = 0.00001f;

// One JointWeight per control point, gathered from the clusters' pairs.
class InfluenceTable {
public:
    explicit InfluenceTable(uint32_t controlPointCount) : count(controlPointCount) {}

    // Adds one cluster entry; false when it was skipped (index outside the
    // control points, or a weight within the ignored band).
    bool Add(int64_t controlPoint, int32_t joint, double weight);
    const Influences* Find(uint32_t controlPoint) const;
    // JointWeight i for every control point i; points no cluster weights
    // get an empty record.
    std::vector<JointWeight> ToJointWeights(bool normalize) const;
    uint32_t GetControlPointCount() const { return count; }

private:
    uint32_t count = 0;
    std::map<uint32_t, std::unique_ptr<Influences>> records;
};

} // namespace Quilvane

// Smart arrangement: a pattern laid rigidly beside the patterns it is sewn
// to. The rotation comes from the seam fit; the pattern keeps its own 3D
// shape, only turned and moved.

#include <algorithm>
#include <cmath>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/SeamPointPairs.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

constexpr float kTiny = 1e-6f;

vec3 MeanOf(const std::vector<vec3>& points)
{
    vec3 sum(0.0f, 0.0f, 0.0f);
    for (const vec3& p : points)
        sum += p;
    return sum * (1.0f / static_cast<float>(points.size()));
}

// v without its part along the unit direction axis.
vec3 Across(const vec3& v, const vec3& axis)
{
    return v - axis * Vec3Dot(v, axis);
}

} // namespace

bool ClothController::SmartArrangePattern(Pattern* pattern, bool fresh)
{
    if (pattern == nullptr || !pattern->HasPositions() || pattern->GetVertexCount() == 0)
        return false;
    const auto inCloth = [this](const Pattern* candidate) {
        for (int i = 0; i < GetPatternCount(); ++i)
            if (GetPatternAt(i) == candidate)
                return true;
        return false;
    };
    if (!inCloth(pattern))
        return false;
    const uint32_t ownCount = pattern->GetVertexCount();

    // (own point, partner point) of every seam point sewn to an active,
    // placed partner; the first partner's line gives the seam direction.
    std::vector<SeamLinePair*> pairs;
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (group == nullptr || !group->IsActive())
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs())
            pairs.push_back(pair);
    }
    SeamPointGathering gathering;
    gathering.ownSideOnly = true;
    gathering.withinMeshes = true;
    gathering.acceptsPartner = [&inCloth](const Pattern& candidate) {
        return candidate.GetDynamicsProperties().IsActive() && candidate.HasPositions() && inCloth(&candidate);
    };
    const SeamPointPairs gathered = GatherSeamPointPairs(*pattern, pairs, gathering);
    const std::vector<vec3>& own = gathered.own;
    const std::vector<vec3>& partner = gathered.partner;
    if (own.empty())
        return false;
    Pattern* firstPartner = gathered.runs.front().partner;
    vec3 seamDirection(0.0f, 0.0f, 0.0f);
    for (const SeamPointPairs::Run& run : gathered.runs) {
        const vec3 along = partner[run.end - 1] - partner[run.begin];
        if (Vec3Length(along) > kTiny) {
            seamDirection = along * (1.0f / Vec3Length(along));
            break;
        }
    }

    mat4 rotation;
    FitPointSetRotation(own, partner, rotation);
    rotation[12] = 0.0f;
    rotation[13] = 0.0f;
    rotation[14] = 0.0f;
    const vec3 ownMean = MeanOf(own);
    const vec3 partnerMean = MeanOf(partner);
    const auto moved = [&](const vec3& p) { return partnerMean + Mat4TransformVector(rotation, p - ownMean); };

    // The clearance moves the pattern further to the side where its body
    // lies once placed, across the partners' seam surface when the seam
    // points span one, else across the seam line; a body lying in that
    // surface (a layer on its partner) goes back to the side it came from.
    vec3 across(0.0f, 0.0f, 0.0f);
    float farthest = 0.0f;
    for (const vec3& p : partner) {
        const vec3 n = Vec3Cross(seamDirection, p - partnerMean);
        if (Vec3Length(n) > farthest) {
            farthest = Vec3Length(n);
            across = n;
        }
    }
    const auto sideOf = [&](const vec3& d) {
        if (farthest < 1e-4f)
            return Across(d, seamDirection);
        const vec3 normal = across * (1.0f / farthest);
        return normal * Vec3Dot(d, normal);
    };
    vec3 away = sideOf(moved(pattern->GetCenter()) - partnerMean);
    if (Vec3Length(away) < 1e-3f)
        away = sideOf(ownMean - partnerMean);
    const float clearance = std::max(kSmartArrangeMinimumClearance,
                                     (pattern->GetCollisionThickness() + firstPartner->GetCollisionThickness()) * 0.5f);
    const vec3 offset = Vec3Length(away) < 1e-3f ? vec3(0.0f, 0.0f, 0.0f) : away * (clearance / Vec3Length(away));

    vec3* positions = pattern->GetPositions();
    for (uint32_t v = 0; v < ownCount; ++v)
        positions[v] = moved(positions[v]) + offset;
    PushPatternToSolver(pattern, true, true);
    UpdateRenderMeshes({pattern});
    if (fresh)
        pattern->SetSmartArrangementOption(true);
    if (fresh || pattern->KeepsSmartArrangement())
        pattern->SetSmartPlaced(true);
    return true;
}

} // namespace Quilvane

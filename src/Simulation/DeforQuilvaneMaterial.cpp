// Changes that reach a running solver between steps: material values of
// cloth triangles, vertex releases and resets, and the layer groups the
// layer-order queries read.

#include <algorithm>
#include <cstring>
#include <set>

#include "Simulation/DeforQuilvane.h"

namespace Quilvane {

namespace {

// Buckling ratios of 1 or more would make the buckling branch of the
// bending force divide by zero.
float BucklingRatio(float value)
{
    // 1.2 becomes 0.999, while 0.9995 and negative values pass unchanged. NaN fails the comparison
    // and passes through too.
    return value >= 1.0f ? 0.999f : value;
}

// A value outside the range (or NaN) takes the nearer end.
float InRange(float value, float low, float high)
{
    // The bounds may come in either order: a value of 7 with bounds 5 and 1 gives 5.
    const float lower = std::min(low, high), upper = std::max(low, high);
    // Written as a negation because every comparison with NaN is false; a plain "value < lower"
    // would let NaN through, while this sends it to the lower end.
    if (!(value >= lower))
        return lower;
    return value > upper ? upper : value;
}

} // namespace

// The member pointer selects the field, so the scalar setters below share this one loop. A null
// list does nothing, an index past the solver triangles is skipped while the rest are still
// written, and a repeated index does no harm.
void DeforQuilvane::SetTriangleValue(uint32_t count, const uint32_t* triangles, float DeforQuilvaneTriangle::*member,
                                     float value)
{
    if (triangles == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i) {
        if (triangles[i] < arrSolverTriangle.size())
            arrSolverTriangle[triangles[i]].*member = value;
    }
}

// Same rules as SetTriangleValue, but every triangle gets its own copy of the curve, and an empty
// curve clears the one it had.
void DeforQuilvane::SetTriangleCurve(uint32_t count, const uint32_t* triangles,
                                     std::vector<NonlinearStiffness> DeforQuilvaneTriangle::*member,
                                     const std::vector<NonlinearStiffness>& curve)
{
    if (triangles == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i) {
        if (triangles[i] < arrSolverTriangle.size())
            arrSolverTriangle[triangles[i]].*member = curve;
    }
}

// Value and curve are replaced together, so a caller that wants to keep the curve has to pass it
// again or use SetSuKRanged, which writes the value alone.
void DeforQuilvane::SetSuK(uint32_t count, const uint32_t* triangles, float value,
                           const std::vector<NonlinearStiffness>& curve)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fSuK, value);
    SetTriangleCurve(count, triangles, &DeforQuilvaneTriangle::listNonlinearSuK, curve);
}

void DeforQuilvane::SetSvK(uint32_t count, const uint32_t* triangles, float value,
                           const std::vector<NonlinearStiffness>& curve)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fSvK, value);
    SetTriangleCurve(count, triangles, &DeforQuilvaneTriangle::listNonlinearSvK, curve);
}

void DeforQuilvane::SetHK(uint32_t count, const uint32_t* triangles, float value,
                          const std::vector<NonlinearStiffness>& curve)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fHK, value);
    SetTriangleCurve(count, triangles, &DeforQuilvaneTriangle::listNonlinearHK, curve);
}

void DeforQuilvane::SetBuK(uint32_t count, const uint32_t* triangles, float value)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fBuK, value);
}

void DeforQuilvane::SetBvK(uint32_t count, const uint32_t* triangles, float value)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fBvK, value);
}

// The ratio is capped before it is stored, so the stored value never reaches 1. SetBvLR and
// SetMaterial apply the same cap.
void DeforQuilvane::SetBuLR(uint32_t count, const uint32_t* triangles, float value)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fBuLR, BucklingRatio(value));
}

void DeforQuilvane::SetBvLR(uint32_t count, const uint32_t* triangles, float value)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fBvLR, BucklingRatio(value));
}

void DeforQuilvane::SetBucklingStiffnessU(uint32_t count, const uint32_t* triangles, float value)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fBucklingStiffnessU, value);
}

void DeforQuilvane::SetBucklingStiffnessV(uint32_t count, const uint32_t* triangles, float value)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fBucklingStiffnessV, value);
}

void DeforQuilvane::SetIDS(uint32_t count, const uint32_t* triangles, float value)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fIDS, value);
}

void DeforQuilvane::SetFriction(uint32_t count, const uint32_t* triangles, float value)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fFriction, value);
}

void DeforQuilvane::SetLu(uint32_t count, const uint32_t* triangles, float value)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fLu, value);
}

void DeforQuilvane::SetLv(uint32_t count, const uint32_t* triangles, float value)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fLv, value);
}

void DeforQuilvane::SetPressure(uint32_t count, const uint32_t* triangles, float value)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fPressure, value);
}

// The masses are recomputed on every call, even when the value is the one already stored or no
// index was in range. SetMaterial is the path that checks for a change first.
void DeforQuilvane::SetDensity(uint32_t count, const uint32_t* triangles, float value)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fDensity, value);
    RecomputeMassesWhereBuilt();
}

// The solver triangles, interactive vertices and masses must all have the sizes the current counts
// ask for; otherwise nothing is computed.
void DeforQuilvane::RecomputeMassesWhereBuilt()
{
    // A solver without them has no masses to change.
    if (arrSolverTriangle.size() == uiTriangleCount && arrInteractiveVertex.size() == uiVertexCount &&
        arrMass.size() == uiVertexCount)
        ComputeVertexMasses();
}

// Writes a whole material in one pass and recomputes the masses at most once. The three curve
// pointers are dereferenced for every triangle in range and must not be null then. fLu, fLv and
// fPressure are not part of the material and keep their values.
void DeforQuilvane::SetMaterial(uint32_t count, const uint32_t* triangles, const TriangleMaterial& material)
{
    if (triangles == nullptr)
        return;
    const float buLR = BucklingRatio(material.buLR);
    const float bvLR = BucklingRatio(material.bvLR);
    bool densityChanged = false;
    for (uint32_t i = 0; i < count; ++i) {
        if (triangles[i] >= arrSolverTriangle.size())
            continue;
        // The density comparison has to come before the assignment below it. Once one triangle
        // differs, the flag stays set for the whole list.
        DeforQuilvaneTriangle& triangle = arrSolverTriangle[triangles[i]];
        // Compared as bits: a NaN density is a change too.
        densityChanged = densityChanged || std::memcmp(&triangle.fDensity, &material.density, sizeof(float)) != 0;
        triangle.fDensity = material.density;
        triangle.fSuK = material.suK;
        triangle.fSvK = material.svK;
        triangle.fHK = material.hK;
        triangle.listNonlinearSuK = *material.suKCurve;
        triangle.listNonlinearSvK = *material.svKCurve;
        triangle.listNonlinearHK = *material.hKCurve;
        triangle.fBuK = material.buK;
        triangle.fBvK = material.bvK;
        triangle.fBuLR = buLR;
        triangle.fBvLR = bvLR;
        triangle.fIDS = material.ids;
        triangle.fFriction = material.friction;
        triangle.fBucklingStiffnessU = material.bucklingStiffnessU;
        triangle.fBucklingStiffnessV = material.bucklingStiffnessV;
    }
    if (densityChanged)
        RecomputeMassesWhereBuilt();
}

// The ranged setters bring the value into the range and store the scalar only; a nonlinear curve
// on the triangle stays as it was.
void DeforQuilvane::SetSuKRanged(uint32_t count, const uint32_t* triangles, float value, float low, float high)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fSuK, InRange(value, low, high));
}

void DeforQuilvane::SetSvKRanged(uint32_t count, const uint32_t* triangles, float value, float low, float high)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fSvK, InRange(value, low, high));
}

void DeforQuilvane::SetHKRanged(uint32_t count, const uint32_t* triangles, float value, float low, float high)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fHK, InRange(value, low, high));
}

void DeforQuilvane::SetBuKRanged(uint32_t count, const uint32_t* triangles, float value, float low, float high)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fBuK, InRange(value, low, high));
}

void DeforQuilvane::SetBvKRanged(uint32_t count, const uint32_t* triangles, float value, float low, float high)
{
    SetTriangleValue(count, triangles, &DeforQuilvaneTriangle::fBvK, InRange(value, low, high));
}

// Goes through SetDensity, so the masses follow the clamped value.
void DeforQuilvane::SetDensityRanged(uint32_t count, const uint32_t* triangles, float value, float low, float high)
{
    SetDensity(count, triangles, InRange(value, low, high));
}

// Frees the vertex whatever its state, a fixed one included, unlike ResetVertex, which leaves
// fixed vertices fixed.
void DeforQuilvane::ReleaseVertex(uint32_t i)
{
    if (i >= uiInteractiveVertexCount || i >= arrVertexState.size() || i >= arrSolverVertex.size())
        return;
    arrVertexState[i] = kVertexFree;
    arrSolverVertex[i].pContactMesh = nullptr;
}

// Touches only fixed vertices; those held by a contact keep their state and mesh.
void DeforQuilvane::ReleaseFixedVertices()
{
    for (uint32_t i = 0; i < uiInteractiveVertexCount && i < arrVertexState.size() && i < arrSolverVertex.size(); ++i) {
        if (arrVertexState[i] != kVertexFixed)
            continue;
        arrVertexState[i] = kVertexFree;
        arrSolverVertex[i].pContactMesh = nullptr;
    }
}

// Stops the vertex where it is: with the previous position equal to the current one, no
// displacement is left over, and the velocities are cleared. This holds for fixed vertices as
// well; only the release passes them by. The later arrays are each checked for length, so one that
// is shorter is simply not written for this vertex.
void DeforQuilvane::ResetVertex(uint32_t i, bool release)
{
    if (i >= uiVertexCount || i >= arrPosition.size() || i >= arrPreviousPosition.size())
        return;
    arrPreviousPosition[i] = arrPosition[i];
    if (release && i < arrVertexState.size() && arrVertexState[i] != kVertexFixed) {
        arrVertexState[i] = kVertexFree;
        if (i < arrSolverVertex.size())
            arrSolverVertex[i].pContactMesh = nullptr;
    }
    const vec3 zero(0.0f, 0.0f, 0.0f);
    if (i < arrVelocity.size())
        arrVelocity[i] = zero;
    if (i < arrPrevVelocity.size())
        arrPrevVelocity[i] = zero;
    if (i < arrPrevDisplacement.size())
        arrPrevDisplacement[i] = zero;
}

// Also releases every contact, since it passes true; fixed vertices stay fixed.
void DeforQuilvane::ResetMotion()
{
    for (uint32_t i = 0; i < uiVertexCount; ++i)
        ResetVertex(i, true);
}

// Goes from patterns to triangles, then from triangles to their vertices and edges. The second
// half reads the groups the first half writes, so the order of the two matters.
void DeforQuilvane::SetLayerPairs(const std::map<std::pair<uint32_t, uint32_t>, int32_t>& patternPairs,
                                  const std::vector<uint32_t>& triangleCounts,
                                  const std::map<std::pair<uint32_t, uint32_t>, int32_t>& vertexPairs,
                                  const std::map<IndexPair, int32_t>& clothTriangles)
{
    mapPatternLayerOrder = patternPairs;
    // The patterns named in at least one pair. With the single pair (0, 2) and three patterns, the
    // triangles of 0 and 2 get groups 0 and 2, and those of pattern 1 get -1.
    std::set<uint32_t> layered;
    for (const auto& [pair, order] : mapPatternLayerOrder) {
        layered.insert(pair.first);
        layered.insert(pair.second);
    }

    const uint32_t triangleCount = static_cast<uint32_t>(arrInteractiveTriangle.size());
    for (size_t p = 0; p < triangleCounts.size(); ++p) {
        const int32_t group = layered.count(static_cast<uint32_t>(p)) ? static_cast<int32_t>(p) : -1;
        for (uint32_t j = 0; j < triangleCounts[p]; ++j) {
            // Finds the cloth triangle for triangle j of pattern p. With no entry, a negative one
            // or one past the end, nothing is written, so a cloth triangle that no entry reaches
            // keeps the group it had before and still counts in the loop further down.
            const auto found = clothTriangles.find(IndexPair(static_cast<int32_t>(p), static_cast<int32_t>(j)));
            if (found == clothTriangles.end() || found->second < 0 ||
                static_cast<uint32_t>(found->second) >= triangleCount)
                continue;
            arrInteractiveTriangle[static_cast<uint32_t>(found->second)].iLayerGroup = group;
        }
    }

    // The lists are rebuilt from nothing; without the clearing, each call would add the groups
    // once more.
    for (InteractiveVertex& v : arrInteractiveVertex)
        v.arrLayerGroup.clear();
    for (InteractiveEdge& e : arrInteractiveEdge)
        e.arrLayerGroup.clear();
    for (uint32_t t = 0; t < triangleCount; ++t) {
        const InteractiveTriangle& triangle = arrInteractiveTriangle[t];
        if (triangle.iLayerGroup == -1)
            continue;
        // The cast is reached only after -1 has been skipped, which would otherwise turn into a
        // huge group number.
        const uint32_t group = static_cast<uint32_t>(triangle.iLayerGroup);
        // One entry is added per triangle, so the lists can repeat a group: a vertex shared by six
        // triangles of pattern 2 holds 2 six times.
        for (int k = 0; k < 3; ++k) {
            if (triangle.uiEdge[k] < arrInteractiveEdge.size())
                arrInteractiveEdge[triangle.uiEdge[k]].arrLayerGroup.push_back(group);
            const size_t corner = 3 * static_cast<size_t>(t) + static_cast<size_t>(k);
            if (corner < arrIndex.size() && arrIndex[corner] < arrInteractiveVertex.size())
                arrInteractiveVertex[arrIndex[corner]].arrLayerGroup.push_back(group);
        }
    }

    mapVertexLayerOrder = vertexPairs;
}

} // namespace Quilvane

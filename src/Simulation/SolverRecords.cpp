/*
 * Computes what the solver's records derive from their own data: layered and nonlinear stiffness,
 * points from barycentric weights, and the hinged triangle pairs of a mesh. A stiffness request
 * passes from GetDirectionalStiffness, which picks the material value, curve and smoothed state,
 * through EvaluateStiffness to TargetStiffness, which keeps no state. Springs are also decoded
 * here from stored records, where the version passed in selects the layout. Points are classified
 * by comparing weights exactly with 0 and 1, and the slot getters give a meaningful answer only
 * after the matching test.
 */
#include "Simulation/SolverRecords.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "Simulation/Base/SpaceGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/Mesh.h"
#include "Simulation/SolverStateVersions.h"
#include "Source/Common/LegacyStream.h"

namespace Quilvane {

// The smoothed state starts at the linear stiffness of a single layer. Assigning fSuK, fSvK or fHK
// afterwards does not move these copies, so smoothing then sets out from the old value.
DeforQuilvaneTriangle::DeforQuilvaneTriangle() : fCurrentSuK(fSuK), fCurrentSvK(fSvK), fCurrentHK(fHK) {}

float DeforQuilvaneTriangle::EvaluateStiffness(float k, float& s, const std::vector<NonlinearStiffness>& curve,
                                               bool nonlinear, float r) const
{
    const float K = TargetStiffness(k, static_cast<float>(uiLayerCount), curve, nonlinear, r);
    if (!nonlinear)
        return K; // the linear value is used as it is; the smoothed state stays
    // The limit applies per call, not per unit of time: with s at 100000 and a target of 180000,
    // successive calls return 125000, 150000, 175000 and then 180000.
    if (K - s > 25000.0f)
        s += 25000.0f;
    else if (K - s < -25000.0f)
        s -= 25000.0f;
    else
        s = K;
    return s;
}

float DeforQuilvaneTriangle::TargetStiffness(float k, float mu, const std::vector<NonlinearStiffness>& curve,
                                             bool nonlinear, float r)
{
    float K = mu * k;
    if (!nonlinear)
        return K;
    if (!curve.empty()) {
        // Below rest length the first point's stiffness ratio holds, whatever length ratio that
        // point has.
        if (r < 1.0f) {
            K = curve.front().fStiffnessRatio * mu * k;
        } else {
            // The last point's value is the default for an r at or beyond the end of the curve,
            // where the loop finds no upper point.
            K = curve.back().fStiffnessRatio * mu * k;
            const NonlinearStiffness* prev = &curve.front();
            for (size_t i = 1; i < curve.size(); ++i) {
                const NonlinearStiffness& p = curve[i];
                // The first point above r closes the segment, so the curve has to be sorted by
                // rising length ratio.
                if (r < p.fLengthRatio) {
                    const float span = p.fLengthRatio - prev->fLengthRatio;
                    // Repeated ratios in a stored curve would divide by zero.
                    if (span > 0.0f) {
                        // With points (1.0, 1) and (1.1, 3), written as length and stiffness
                        // ratio, r = 1.05 gives g = 0.5 and a stiffness of 2·mu·k.
                        const float g = (r - prev->fLengthRatio) / span;
                        K = (g * p.fStiffnessRatio + (1.0f - g) * prev->fStiffnessRatio) * mu * k;
                    } else {
                        K = p.fStiffnessRatio * mu * k;
                    }
                    break;
                }
                prev = &p;
            }
        }
    } else if (r < 1.0f) {
        K = mu * k;
    } else if (r > 1.1f) {
        K = 20.0f * mu * k;
    } else {
        // Without a curve the factor climbs from 1 to 20 between r = 1.0 and 1.1, meeting the
        // branches on both sides without a jump. At r = 1.05, g is about 0.5 and the factor 0.5 +
        // 10 = 10.5.
        const float g = (r - 1.0f) / 0.100000024f;
        K = (1.0f - g + 20.0f * g) * mu * k;
    }
    return K;
}

float DeforQuilvaneTriangle::GetDirectionalStiffness(int direction, bool nonlinear, float r, bool update)
{
    // A direction other than 0 or 1 counts as shear. State, stiffness and curve must follow the
    // same choice, or one direction would be smoothed towards another's target.
    float* state = direction == 0 ? &fCurrentSuK : direction == 1 ? &fCurrentSvK : &fCurrentHK;
    const float k = direction == 0 ? fSuK : direction == 1 ? fSvK : fHK;
    const std::vector<NonlinearStiffness>& curve = direction == 0   ? listNonlinearSuK
                                                   : direction == 1 ? listNonlinearSvK
                                                                    : listNonlinearHK;
    if (update)
        return EvaluateStiffness(k, *state, curve, nonlinear, r);
    // EvaluateStiffness writes through its reference, so a local copy yields the next smoothed
    // value without taking the step.
    float copy = *state;
    return EvaluateStiffness(k, copy, curve, nonlinear, r);
}

float DeforQuilvaneTriangle::GetBendingStiffnessU() const
{
    const float mu = static_cast<float>(uiLayerCount);
    // Bending grows with the cube of the layer count: three layers are 27 times as stiff, while
    // the linear membrane value only triples.
    return mu * mu * mu * fBuK;
}

float DeforQuilvaneTriangle::GetBendingStiffnessV() const
{
    const float mu = static_cast<float>(uiLayerCount);
    return mu * mu * mu * fBvK;
}

void DeforQuilvaneSpring::Set(int32_t kind, uint32_t vertex0, uint32_t vertex1, float stiffness, float damping,
                              float restLength)
{
    iType = kind;
    uiVertexA = vertex0;
    uiVertexB = vertex1;
    fStiffness = stiffness;
    fDamping = damping;
    fRestLength = restLength;
    uiBlockAB = 0;
    uiBlockBA = 0;
}

// The sum is 33 bytes from version 50, 34 from 75 and 35 from 241. It has to change together with
// the binary branch of Read.
uint32_t DeforQuilvaneSpring::StoredSize(unsigned version)
{
    // Kind, two ends, three floats, the override byte and its two floats,
    // then a spare byte (from 75) and the second override byte (from 241).
    return 4 * 6 + 1 + 4 * 2 + (version >= kSolverStateSpringSpareVersion ? 1 : 0) +
           (version >= kSolverStateSpringSecondOverrideVersion ? 1 : 0);
}

bool DeforQuilvaneSpring::Read(FILE* file, unsigned version)
{
    if (file == nullptr)
        return false;
    // Fields go into a copy that replaces the spring only after the last check. Starting from the
    // current values also keeps what the version does not store, such as bOverride1 below 241.
    DeforQuilvaneSpring read(*this);
    if (version >= kSolverStateBinaryVersion) {
        uint8_t spare = 0;
        // The chain reads in file order and stops at the first failure; swapping two terms would
        // misplace the fields.
        const bool ok = ReadStreamInt32(file, read.iType) && ReadStreamUInt32(file, read.uiVertexA) &&
                        ReadStreamUInt32(file, read.uiVertexB) && ReadStreamFloat(file, read.fStiffness) &&
                        ReadStreamFloat(file, read.fDamping) && ReadStreamFloat(file, read.fRestLength) &&
                        ReadStreamBool(file, read.bOverride0) && ReadStreamFloat(file, read.fOverrideStiffness) &&
                        ReadStreamFloat(file, read.fOverrideRestRatio) &&
                        (version < kSolverStateSpringSpareVersion || SkipStreamBytes(file, sizeof(spare))) &&
                        (version < kSolverStateSpringSecondOverrideVersion || ReadStreamBool(file, read.bOverride1));
        if (!ok)
            return false;
        *this = read;
        return true;
    }

    int kind = 0, vertex0 = 0, vertex1 = 0;
    float stiffness = 0.0f, damping = 0.0f, restLength = 0.0f;
    if (version < kSolverStateMaterialVersion) {
        int dropped[3] = {0, 0, 0};
        // The last three ints are parsed only to step past them.
        if (ScanStreamText(file, "%d %d %d %f %f %f %d %d %d\n",
                           {&kind, &vertex0, &vertex1, &stiffness, &damping, &restLength, &dropped[0], &dropped[1],
                            &dropped[2]}) != 9)
            return false;
        // The earliest writers kept the rest length of wing-tip springs in metres.
        if (version < kSolverStateSpringLengthUnitVersion && kind == kSpringWingTips)
            restLength *= 1000.0f;
        // A length near the float limit overflows in that conversion.
        if (!std::isfinite(restLength))
            return false;
    } else {
        if (ScanStreamText(file, "%d %d %d %f %f %f ",
                           {&kind, &vertex0, &vertex1, &stiffness, &damping, &restLength}) != 6)
            return false;
        if (version >= kSolverStateSpringOverrideVersion) {
            int overrideA = 0;
            if (ScanStreamText(file, "%d %f %f ", {&overrideA, &read.fOverrideStiffness, &read.fOverrideRestRatio}) !=
                3)
                return false;
            read.bOverride0 = overrideA != 0;
        }
    }
    // The ends are scanned as signed ints so that a negative one is caught here instead of
    // wrapping to a huge index in the casts below.
    if (vertex0 < 0 || vertex1 < 0)
        return false;
    read.iType = kind;
    read.uiVertexA = static_cast<uint32_t>(vertex0);
    read.uiVertexB = static_cast<uint32_t>(vertex1);
    read.fStiffness = stiffness;
    read.fDamping = damping;
    read.fRestLength = restLength;
    *this = read;
    return true;
}

bool PointOnTriangle::IsOnVertex() const
{
    return fWeight[0] == 1.0f || fWeight[1] == 1.0f || fWeight[2] == 1.0f;
}

bool PointOnTriangle::IsInside() const
{
    return !IsOnVertex() && !IsOnEdge();
}

bool PointOnTriangle::IsOnEdge() const
{
    // A corner has two zero weights and so is not on an edge by this test; (0, 0.4, 0.6) has one
    // and is.
    const int zeros = (fWeight[0] == 0.0f) + (fWeight[1] == 0.0f) + (fWeight[2] == 0.0f);
    return zeros == 1;
}

uint32_t PointOnTriangle::GetEdgeSlot() const
{
    // A zero weight puts the point on the side opposite that corner: for corner 0 that is t1–t2,
    // slot 1 in the order of uiEdgeSpring. Slot 0 is also returned for a point on no edge.
    if (fWeight[0] == 0.0f)
        return 1;
    if (fWeight[1] == 0.0f)
        return 2;
    return 0;
}

uint32_t PointOnTriangle::GetVertexSlot() const
{
    if (fWeight[0] == 1.0f)
        return 0;
    if (fWeight[1] == 1.0f)
        return 1;
    // Also the result when no weight is exactly 1.
    return 2;
}

vec3 PointOnTriangle::Evaluate(const vec3* positions, const uint32_t* indices) const
{
    // Triangle 5 has its corners at entries 15 to 17. The cast comes before the product so that a
    // 64-bit size_t keeps it from wrapping at 32 bits.
    const uint32_t* c = indices + 3 * static_cast<size_t>(uiTriangle);
    return positions[c[0]] * fWeight[0] + positions[c[1]] * fWeight[1] + positions[c[2]] * fWeight[2];
}

vec2 PointOnTriangle::Evaluate2D(const vec2* points, const uint32_t* indices) const
{
    const uint32_t* c = indices + 3 * static_cast<size_t>(uiTriangle);
    return points[c[0]] * fWeight[0] + points[c[1]] * fWeight[1] + points[c[2]] * fWeight[2];
}

void MeshPointOnTriangle::Setup(uint32_t mesh, uint32_t triangle, float w0, float w1, float w2)
{
    uiMesh = mesh;
    uiTriangle = triangle;
    // The weights are adjusted in place, so they must be stored after this call.
    ClampBarycentric(w0, w1, w2);
    fWeight[0] = w0;
    fWeight[1] = w1;
    fWeight[2] = w2;
}

bool MeshPointOnTriangle::GetPosition(vec3& out, const std::vector<Mesh*>& colliders, float offset) const
{
    if (uiMesh >= colliders.size() || !colliders[uiMesh])
        return false;
    const Mesh* solid = colliders[uiMesh];
    // The triangle count and the index array are checked separately, since the lookup needs all
    // three corner entries to exist.
    if (uiTriangle >= solid->uiTriangleCount || solid->arrIndex.size() < 3 * static_cast<size_t>(uiTriangle) + 3)
        return false;
    out = solid->GetSurfacePoint(uiTriangle, fWeight[0], fWeight[1], fWeight[2], offset);
    return true;
}

void SolidPointOnTriangle::Setup(uint32_t mesh, uint32_t triangle, float w0, float w1, float w2)
{
    MeshPointOnTriangle::Setup(mesh, triangle, w0, w1, w2);
    // uiPolyline, uiSegment and fSegmentT keep their earlier values; only the flag is reset.
    bOnPolyline = false;
}

std::vector<BendingWing> BuildBendingWings(const std::vector<uint32_t>& triangles)
{
    std::map<std::pair<uint32_t, uint32_t>, std::vector<std::pair<uint32_t, int>>> sides;
    const auto count = static_cast<uint32_t>(triangles.size() / 3);
    for (uint32_t t = 0; t < count; ++t) {
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = triangles[3 * t + k], b = triangles[3 * t + (k + 1) % 3];
            // The sorted pair gives both triangles the same key although they run along the edge
            // in opposite directions. The map's key order also fixes the order of the wings.
            sides[{std::min(a, b), std::max(a, b)}].push_back({t, k});
        }
    }
    std::vector<BendingWing> wings;
    for (const auto& [edge, list] : sides) {
        // Border edges have one triangle, and edges where three or more meet have no single
        // opposite side; neither gets a wing.
        if (list.size() != 2)
            continue;
        // For triangles (0, 1, 2) and (2, 1, 3) the shared edge is 1–2, with k1 = 1 and k2 = 0.
        // This gives uiHingeVertex1 = 1, uiHingeVertex0 = 2, tips 0 and 3, and bFlip false.
        const auto [t1, k1] = list[0];
        const auto [t2, k2] = list[1];
        BendingWing w;
        w.uiTriangle0 = t1;
        w.uiTriangle1 = t2;
        w.uiHingeVertex1 = triangles[3 * t1 + k1];
        w.uiHingeVertex0 = triangles[3 * t1 + (k1 + 1) % 3];
        w.uiTipVertex0 = triangles[3 * t1 + (k1 + 2) % 3];
        w.uiTipVertex1 = triangles[3 * t2 + (k2 + 2) % 3];
        // Triangles wound alike cross the shared edge in opposite directions, so the second starts
        // at uiHingeVertex0; a different start sets the flag.
        w.bFlip = triangles[3 * t2 + k2] != w.uiHingeVertex0;
        wings.push_back(w);
    }
    return wings;
}

} // namespace Quilvane

// Repulsion between close or crossing cloth elements: forces on the step's
// right-hand side and contact springs in its matrix, and the cap on the
// proximity thickness across layer seams.
//
// Contact springs live in the extra-spring pool after the tack springs; every
// addition here goes through AddContactSpring, the only code in these passes
// that knows that storage.

#include <algorithm>
#include <cmath>
#include <utility>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"

namespace Quilvane {

namespace {

// Enters only the intersection force for forms other than 1, together with the squared time step.
// Form 1 and the contact spring stiffnesses do not carry it.
constexpr float kFourNinths = 0.4444444f; // the step's factor, as the assembly uses it

} // namespace

// Hands back AddExtraSpring's result. SetupCloth reads 0xFFFFFFFF from that same call as no spring
// stored, while the passes in this file do not look at the result.
uint32_t DeforQuilvane::AddContactSpring(uint32_t a, uint32_t b, float k, const vec3& n, float c, float mu)
{
    return AddExtraSpring(a, b, k, n, c, mu);
}

// Returns the direction and size of the push on the pair's own side; callers give the other side
// the opposite. With thickness 1.0 and distance 0.4, an unflipped pair is pushed 0.6 along n, one
// flipped by layer order 0.3 along -n, and one flipped by an intersection 1.4 along -n. The
// unflipped size is not clamped, so a distance above the thickness makes it negative and turns the
// push into a pull.
DeforQuilvane::ContactPush DeforQuilvane::ChoosePush(const ContactPair& pair, const vec3& n, float thickness,
                                                     float distance, bool inIntersection) const
{
    bool flipped = false;
    bool byLayer = false;
    // A recorded order outranks the layer numbers. With the flag set the push must not run along
    // the recorded direction; with it clear it must. A zero dot product therefore flips only when
    // the flag is clear.
    if (bUseLayer && pair.known) {
        flipped =
            (pair.flag && Vec3Dot(pair.direction, n) > 0.0f) || (!pair.flag && !(Vec3Dot(pair.direction, n) > 0.0f));
        byLayer = true;
    } else if (bUseLayer && pair.ownLayer != pair.otherLayer) {
        // The side with the lower layer number is pushed against its own normal, the side with the
        // higher one along the other's normal. Either way one test on n is enough, because the two
        // sides get opposite forces.
        flipped = pair.ownLayer < pair.otherLayer ? Vec3Dot(pair.ownNormal, n) > 0.0f
                                                  : !(Vec3Dot(pair.otherNormal, n) > 0.0f);
        byLayer = true;
    } else {
        // Reached with layers off, or with equal layers and no recorded order. Only here does the
        // intersection flag decide; in both layer branches it is ignored.
        flipped = inIntersection;
    }
    if (!flipped)
        return {n, thickness - distance};
    // Against the layer order the pair is pushed back by a share of its
    // thickness; through an intersection by all the way back out.
    return {-n, byLayer ? 0.3f * thickness : thickness + distance};
}

// Handles vertex-triangle pairs, then edge-edge pairs, in the same way: a stiffness from both
// sides, a push from ChoosePush, equal and opposite forces shared out by the contact weights, and
// one spring for each pair of vertices that carries a share.
void DeforQuilvane::ApplyProximityForces()
{
    if (!IsSetUp())
        return;
    // Has to run before this pass adds its first spring. ApplyIntersectionForces adds springs too
    // but makes no such call.
    BeginContactSprings();
    const float kappa = fSelfCollisionStiffness;
    vec3* force = arrRhs.data();

    SelectVerticesWithProximities();
    for (const uint32_t i : arrSelectedVertex) {
        const InteractiveVertex& iv = arrInteractiveVertex[i];
        // The vertex's first triangle stands in for its material and area, so a selected vertex
        // must belong to at least one triangle.
        const uint32_t A = iv.arrTriangle.front();
        const DeforQuilvaneTriangle& ta = arrSolverTriangle[A];
        for (const VertexTriangleProximity& p : iv.arrTriangleProximity) {
            // DeactivateLayerSpringProximities switches pairs off through bEnabled, and this is
            // where a vertex pair so marked drops out.
            if (!p.bEnabled || p.uiTriangle >= uiTriangleCount)
                continue;
            const uint32_t T = p.uiTriangle;
            const DeforQuilvaneTriangle& tt = arrSolverTriangle[T];
            // With layer counts 1 and 2, fSuK 10 on both sides, kappa 0.5 and rest areas 3 and 1,
            // this is (10 + 20) * 0.5 * 4 = 60. Triangles whose rest area was set to zero at
            // set-up add nothing to the area sum.
            const float s =
                (static_cast<float>(ta.uiLayerCount) * ta.fSuK + static_cast<float>(tt.uiLayerCount) * tt.fSuK) *
                kappa * (tt.fRestArea + ta.fRestArea);
            ContactPair pair;
            uint8_t flag = 0;
            // With layers off the query is never made and the pair counts as unknown, so its
            // direction is not read.
            pair.known = bUseLayer && QueryVertexTriangleOrder(i, T, flag, pair.direction);
            pair.flag = flag != 0;
            pair.ownLayer = iv.iLayer;
            pair.otherLayer = arrInteractiveTriangle[T].iLayer;
            pair.ownNormal = arrVertexNormal[i];
            pair.otherNormal = arrTriangleNormal[T];
            const ContactPush push = ChoosePush(pair, p.vNormal, p.fThickness, p.fDistance, p.bInIntersection);
            const vec3 f = push.direction * (push.magnitude * s);
            const float mu = (ta.fFriction + tt.fFriction) * 0.5f;
            force[i] += f;
            for (int k = 0; k < 3; ++k) {
                const float w = p.fWeight[k];
                // Written as a negated comparison so that a NaN weight is skipped along with zero
                // and negative ones.
                if (!(w > 0.0f))
                    continue;
                const uint32_t corner = arrIndex[3 * T + k];
                force[corner] -= f * w;
                // The corner's weight scales the spring as it scales the force: a weight of 0.25
                // with s = 60 gives a spring of 15.
                AddContactSpring(i, corner, w * s, push.direction, p.fThickness, mu);
            }
        }
    }

    VisitEdgeProximities([&](uint32_t e, const InteractiveEdge& edge, const InteractiveEdge& other,
                             const EdgeEdgeProximity& p) {
        const uint32_t A = edge.arrTriangle.front(), B = other.arrTriangle.front();
        const DeforQuilvaneTriangle& ta = arrSolverTriangle[A];
        const DeforQuilvaneTriangle& tb = arrSolverTriangle[B];
        // Unlike the vertex pass, the stiffness comes from the weft stiffness at rest, which
        // depends on bNonlinearSimulation, and the layer counts play no part.
        const float s =
            (ta.fRestArea + tb.fRestArea) *
            (ta.GetWeftStiffnessAtRest(bNonlinearSimulation) + tb.GetWeftStiffnessAtRest(bNonlinearSimulation)) * kappa;
        ContactPair pair;
        uint8_t flag = 0;
        pair.known = bUseLayer && QueryEdgeEdgeOrder(e, p.uiEdge, flag, pair.direction);
        pair.flag = flag != 0;
        pair.ownLayer = edge.iLayer;
        pair.otherLayer = other.iLayer;
        // An edge has no normal of its own here; its first triangle's normal serves for the layer
        // test.
        pair.ownNormal = arrTriangleNormal[A];
        pair.otherNormal = arrTriangleNormal[B];
        const ContactPush push = ChoosePush(pair, p.vNormal, p.fThickness, p.fDistance, p.bInIntersection);
        const vec3 f = push.direction * (push.magnitude * s);
        // The parameters run from uiVertex0 to uiVertex1. With a = 0.25 the first vertex takes
        // 0.75 of f and the second 0.25. The other edge takes the same total reversed, so the four
        // forces cancel.
        const float a = p.fParam0, b = p.fParam1;
        force[edge.uiVertex0] += f * (1.0f - a);
        force[edge.uiVertex1] += f * a;
        force[other.uiVertex0] -= f * (1.0f - b);
        force[other.uiVertex1] -= f * b;
        const float mu = (ta.fFriction + tb.fFriction) * 0.5f;
        const uint32_t us[2] = {edge.uiVertex0, edge.uiVertex1};
        const float wu[2] = {1.0f - a, a};
        const uint32_t vs[2] = {other.uiVertex0, other.uiVertex1};
        const float wv[2] = {1.0f - b, b};
        // Couples both ends of one edge with both ends of the other. For a = 0.25 and b = 0.5 the
        // shares are 0.375, 0.375, 0.125 and 0.125, which add up to the whole s. A vertex common
        // to both edges would be joined to itself and is left out.
        for (int x = 0; x < 2; ++x) {
            for (int y = 0; y < 2; ++y) {
                // A zero share adds a zero block: leave the matrix alone.
                if (wu[x] * wv[y] == 0.0f || us[x] == vs[y])
                    continue;
                AddContactSpring(us[x], vs[y], wu[x] * wv[y] * s, push.direction, p.fThickness, mu);
            }
        }
    });
}

// For each edge that crosses a triangle, pushes the edge's ends along D and the triangle's corners
// against it. The form selects only the size of the force; direction and springs are found alike
// for both.
void DeforQuilvane::ApplyIntersectionForces(int form)
{
    if (!IsSetUp())
        return;
    const float kappa = fSelfCollisionStiffness;
    const float h = fTimeStep;
    vec3* force = arrRhs.data();
    for (const IntersectionPath& path : arrIntersectionPath) {
        if (path.bSkip)
            continue;
        for (const Intersection& x : path) {
            const uint32_t t = x.uiTriangle;
            // A path stores a triangle and a position in that triangle's own intersection list, so
            // both are checked before the entry is read.
            if (t >= uiTriangleCount || x.uiIndex >= arrInteractiveTriangle[t].arrIntersection.size())
                continue;
            const TriangleEdgeIntersection& I = arrInteractiveTriangle[t].arrIntersection[x.uiIndex];
            if (I.uiEdge >= uiEdgeCount)
                continue;
            const InteractiveEdge& edge = arrInteractiveEdge[I.uiEdge];
            if (edge.arrTriangle.empty())
                continue;
            const uint32_t o = edge.arrTriangle.front();
            const DeforQuilvaneTriangle& tt = arrSolverTriangle[t];
            const DeforQuilvaneTriangle& to = arrSolverTriangle[o];
            // Built like the vertex-triangle stiffness of the proximity pass, but doubled.
            const float g =
                kappa * 2.0f *
                (static_cast<float>(tt.uiLayerCount) * tt.fSuK + static_cast<float>(to.uiLayerCount) * to.fSuK) *
                (to.fRestArea + tt.fRestArea);

            vec3 D = I.vDirection;
            // Follows ChoosePush's ordering rules with the edge as the own side, except that only
            // the direction turns and the size stays. Equal layers without a recorded order keep D
            // as stored.
            if (bUseLayer) {
                uint8_t flag = 0;
                vec3 d;
                bool flip = false;
                const int32_t edgeLayer = edge.iLayer, triangleLayer = arrInteractiveTriangle[t].iLayer;
                if (QueryEdgeTriangleOrder(I.uiEdge, t, flag, d))
                    flip = (flag && Vec3Dot(d, D) > 0.0f) || (!flag && !(Vec3Dot(d, D) > 0.0f));
                else if (edgeLayer < triangleLayer)
                    flip = Vec3Dot(arrTriangleNormal[o], D) > 0.0f;
                else if (edgeLayer > triangleLayer)
                    flip = !(Vec3Dot(arrTriangleNormal[t], D) > 0.0f);
                if (flip)
                    D = -D;
            }

            // A crossing that lasts pushes harder, up to a bound per form.
            const float streak = static_cast<float>(arrInteractiveTriangle[t].iIntersectionStreak);
            // In form 1, a streak of 3 and a strength of 2 give 6g, while a streak of 15 would
            // give 30 and is held at 20g. In the other form the bound is twice the two thicknesses
            // together, so 0.5 and 0.5 cap the product at 2.
            const float G = form == 1 ? std::min(20.0f, streak * I.fStrength) * g
                                      : h * h * kFourNinths * g *
                                            std::min(streak * I.fStrength,
                                                     2.0f * (edge.fThickness + arrInteractiveTriangle[t].fThickness));
            const float q = I.fEdgeParam;
            const uint32_t ends[2] = {edge.uiVertex0, edge.uiVertex1};
            const float we[2] = {1.0f - q, q};
            for (int j = 0; j < 2; ++j) {
                force[ends[j]] += D * (we[j] * G);
                for (int k = 0; k < 3; ++k) {
                    const float beta = I.fWeight[k];
                    if (!(beta > 0.0f))
                        continue;
                    const uint32_t c = arrIndex[3 * t + k];
                    force[c] -= D * (we[j] * beta * G);
                    // The spring takes g and not G: neither the streak nor the form changes the
                    // matrix. The strength fills the place that the thickness has in the proximity
                    // pass, and friction is zero.
                    if (we[j] * beta != 0.0f && ends[j] != c)
                        AddContactSpring(ends[j], c, we[j] * beta * g, D, I.fStrength, 0.0f);
                }
            }
        }
    }
    // Comes after the loop, so the forces above use the streaks as they stood when the pass began.
    UpdateIntersectionStreaks();
}

// Finds proximities between the surroundings of a layer spring's two ends, looking from each end
// to the other. One proximity can be reached several times, through another spring or another
// edge, so a callback must give the same result when repeated. Taking a minimum and clearing a
// flag both do.
void DeforQuilvane::VisitLayerSpringProximities(const std::function<void(VertexTriangleProximity&, float)>& onVertex,
                                                const std::function<void(EdgeEdgeProximity&, float)>& onEdge)
{
    if (arrInteractiveVertex.size() != uiVertexCount || arrInteractiveEdge.size() < uiEdgeCount)
        return;
    // The range test comes first, since the triangle number in a proximity is used as an index
    // right after it.
    auto hasCorner = [&](uint32_t t, uint32_t v) {
        return t < uiTriangleCount && (arrIndex[3 * t] == v || arrIndex[3 * t + 1] == v || arrIndex[3 * t + 2] == v);
    };
    SelectInOrder(
        std::min<uint32_t>(uiSpringCount, static_cast<uint32_t>(arrSpring.size())),
        [&](uint32_t s) {
            const DeforQuilvaneSpring& sp = arrSpring[s];
            // Both ends are checked here because the loop below indexes the vertex array with them
            // unchecked.
            return sp.iType == kSpringLayer && sp.uiVertexA < uiVertexCount && sp.uiVertexB < uiVertexCount;
        },
        arrSelectedSpring);
    for (const uint32_t s : arrSelectedSpring) {
        const DeforQuilvaneSpring& sp = arrSpring[s];
        const float L = sp.fRestLength;
        for (const auto& [a, b] : {std::pair{sp.uiVertexA, sp.uiVertexB}, std::pair{sp.uiVertexB, sp.uiVertexA}}) {
            for (VertexTriangleProximity& p : arrInteractiveVertex[a].arrTriangleProximity) {
                if (hasCorner(p.uiTriangle, b))
                    onVertex(p, L);
            }
            for (const uint32_t e : arrInteractiveVertex[a].arrEdge) {
                for (EdgeEdgeProximity& p : arrInteractiveEdge[e].arrEdgeProximity) {
                    if (p.uiEdge < uiEdgeCount &&
                        (arrInteractiveEdge[p.uiEdge].uiVertex0 == b || arrInteractiveEdge[p.uiEdge].uiVertex1 == b))
                        onEdge(p, L);
                }
            }
        }
    }
}

// Only springs of type kSpringLayer count, not those of type kSpringSeam. With a rest length of
// 0.5, a thickness of 1.2 drops to 0.5 and one of 0.3 stays. A rest length of zero, which set-up
// stores when no layer lengths are given, brings the thickness to zero.
void DeforQuilvane::CapSeamProximities()
{
    VisitLayerSpringProximities([](VertexTriangleProximity& p, float L) { p.fThickness = std::min(p.fThickness, L); },
                                [](EdgeEdgeProximity& p, float L) { p.fThickness = std::min(p.fThickness, L); });
}

// Switches the pairs off instead of erasing them, so the proximity lists keep their size and order
// while they are being walked.
void DeforQuilvane::DeactivateLayerSpringProximities()
{
    VisitLayerSpringProximities([](VertexTriangleProximity& p, float) { p.bEnabled = false; },
                                [](EdgeEdgeProximity& p, float) { p.bEnabled = false; });
}

} // namespace Quilvane

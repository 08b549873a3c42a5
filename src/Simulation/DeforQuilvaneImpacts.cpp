// The impact response after the continuous self-collision detection, and the
// guard that keeps non-finite positions out of the solver's state.

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <QDebug>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"
#include "Simulation/SolverLog.h"

namespace Quilvane {

namespace {

constexpr float kImpactGap = 0.1f; // mm the two sides are left apart

// The indices below count whose record holds an impact, in increasing order.
// Impacts are few and the records large: the scan runs on every thread, each
// over a stretch of its own, and the stretches join in their order.
template <class Impacted>
std::vector<uint32_t> ImpactedIndices(uint32_t count, int threads, Impacted impacted)
{
    // One list per requested thread. If the runtime starts fewer threads, the spare lists stay
    // empty and add nothing to the join.
    std::vector<std::vector<uint32_t>> found(static_cast<size_t>(threads));
#pragma omp parallel num_threads(threads)
    {
        std::vector<uint32_t> mine;
        // A static schedule without a chunk size gives each thread one unbroken stretch, lower
        // thread numbers first, and the increasing order of the result rests on that. With 8
        // records and 4 threads, thread 1 scans records 2 and 3. The loop needs no barrier of its
        // own, since each thread writes only its own slot and the end of the parallel region waits
        // for them all.
        const int64_t n = count;
#pragma omp for schedule(static) nowait
        for (int64_t i = 0; i < n; ++i) {
            if (impacted(static_cast<uint32_t>(i)))
                mine.push_back(static_cast<uint32_t>(i));
        }
        found[static_cast<size_t>(omp_get_thread_num())] = std::move(mine);
    }
    std::vector<uint32_t> all;
    for (const std::vector<uint32_t>& list : found)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

} // namespace

// Scans the vertex, triangle and edge records itself. A record takes part when its time is at most
// 1, the end of the step; a NaN time fails that test and is left out.
void DeforQuilvane::ResolveImpacts()
{
    if (!IsSetUp())
        return;
    // Nothing below changes an impact record: the records with an impact are
    // found once.
    const int threads = Workers();
    ImpactedRecords impacted;
    impacted.arrVertex = ImpactedIndices(uiVertexCount, threads,
                                         [&](uint32_t i) { return arrInteractiveVertex[i].collision.fTime <= 1.0f; });
    impacted.arrTriangle = ImpactedIndices(uiInteractiveTriangleCount, threads, [&](uint32_t t) {
        return arrInteractiveTriangle[t].collision.fTime <= 1.0f;
    });
    impacted.arrEdge = ImpactedIndices(uiEdgeCount, threads,
                                       [&](uint32_t e) { return arrInteractiveEdge[e].collision.fTime <= 1.0f; });
    RespondToImpacts(impacted.arrVertex, impacted.arrTriangle, impacted.arrEdge);
}

// Takes lists the caller has already gathered, so no scan is needed. They must be in increasing
// order, because the cut below is a binary search.
void DeforQuilvane::ResolveImpacts(const ImpactedRecords& impacted)
{
    if (!IsSetUp())
        return;
    // The lists cover every record; the response takes those of the ranges
    // it walks, which are at the front of each increasing list.
    auto below = [](const std::vector<uint32_t>& list, uint32_t count) {
        // Keeps the indices below the count: {3, 8, 12} with a count of 10 becomes {3, 8}.
        return std::vector<uint32_t>(list.begin(), std::lower_bound(list.begin(), list.end(), count));
    };
    RespondToImpacts(below(impacted.arrVertex, uiVertexCount), below(impacted.arrTriangle, uiInteractiveTriangleCount),
                     below(impacted.arrEdge, uiEdgeCount));
}

// Works in a fixed order: release the contacts the impacts contradict, refresh the effective
// masses, then correct positions for vertex-triangle impacts and after them for edge impacts. The
// correction loops run on one thread because impacts share vertices and each reads what the
// earlier ones wrote.
void DeforQuilvane::RespondToImpacts(const std::vector<uint32_t>& vertexImpacts,
                                     const std::vector<uint32_t>& triangleImpacts,
                                     const std::vector<uint32_t>& edgeImpacts)
{
    const int threads = Workers();
    auto inContact = [&](uint32_t v) { return arrVertexState[v] != kVertexFree && arrVertexState[v] != kVertexFixed; };
    // State and contact mesh are cleared together, so a freed vertex holds no pointer to a
    // surface. Fixed vertices are left as they are.
    auto release = [&](uint32_t v) {
        if (arrVertexState[v] == kVertexFixed)
            return;
        arrVertexState[v] = kVertexFree;
        arrSolverVertex[v].pContactMesh = nullptr;
    };

    // Contacts that an impact contradicts: the surface would hold the vertex
    // on the side the impact pushes it away from.
    for (const uint32_t i : vertexImpacts) {
        // The list is increasing, so the first index past the interactive vertices ends the pass.
        if (i >= uiInteractiveVertexCount)
            break;
        const VertexTriangleCollision& c = arrInteractiveVertex[i].collision;
        if (inContact(i) && Vec3Dot(arrConstraintDirection[i], c.vNormal) > 0.0f)
            release(i);
    }
    for (const uint32_t t : triangleImpacts) {
        const TriangleVertexCollision& c = arrInteractiveTriangle[t].collision;
        // One contradicted corner is enough to release all three.
        bool contradicted = false;
        for (int k = 0; k < 3; ++k) {
            const uint32_t v = arrIndex[3 * t + k];
            contradicted = contradicted || (inContact(v) && Vec3Dot(arrConstraintDirection[v], c.vNormal) > 0.0f);
        }
        if (contradicted) {
            for (int k = 0; k < 3; ++k)
                release(arrIndex[3 * t + k]);
        }
    }
    for (const uint32_t e : edgeImpacts) {
        const EdgeEdgeCollision& c = arrInteractiveEdge[e].collision;
        if (c.uiEdge >= uiEdgeCount)
            continue;
        const InteractiveEdge& own = arrInteractiveEdge[e];
        const InteractiveEdge& other = arrInteractiveEdge[c.uiEdge];
        const vec3& N = c.vNormal;
        // The response pushes the own edge along N and the other edge against it, so the test for
        // the other edge runs with the sign turned.
        auto facing = [&](uint32_t v, float sign) {
            return inContact(v) && sign * Vec3Dot(arrConstraintDirection[v], N) > 0.0f;
        };
        if (facing(own.uiVertex0, 1.0f) || facing(own.uiVertex1, 1.0f)) {
            release(own.uiVertex0);
            release(own.uiVertex1);
        }
        if (facing(other.uiVertex0, -1.0f) || facing(other.uiVertex1, -1.0f)) {
            release(other.uiVertex0);
            release(other.uiVertex1);
        }
    }

    // Stands after the releases and before the first read of arrEffectiveMass, from which the
    // responses below take their mass ratios.
    UpdateEffectiveMasses();
    // The largest float stands for "no impact yet": it lies above the times the scan accepts, so
    // every vertex that is not fixed starts out movable.
    const int64_t solverVertices = static_cast<int64_t>(arrSolverVertex.size());
#pragma omp parallel for num_threads(threads) schedule(static)
    for (int64_t i = 0; i < solverVertices; ++i)
        arrSolverVertex[i].fImpactTime = 3.4028235e38f;
    const std::vector<float>& M = arrEffectiveMass;
    vec3* x = arrPosition.data();
    const vec3* xp = arrPreviousPosition.data();
    vec3* v = arrVelocity.data();
    // A vertex follows only an impact strictly earlier than those it has already taken part in.
    // With 0.3 recorded, an impact at 0.3 or 0.5 leaves it in place, while one at 0.2 moves it
    // again.
    auto movable = [&](uint32_t k, float tau) {
        return arrVertexState[k] != kVertexFixed && arrSolverVertex[k].fImpactTime > tau;
    };

    // Vertex against triangle, in vertex order: later impacts see the
    // positions earlier ones wrote.
    for (const uint32_t b : vertexImpacts) {
        const VertexTriangleCollision& c = arrInteractiveVertex[b].collision;
        const float tau = c.fTime;
        if (c.bCovered || c.uiTriangle >= uiTriangleCount)
            continue;
        const uint32_t T = c.uiTriangle;
        const vec3& n = c.vNormal;
        // With layers on, an impact whose normal disagrees with the layer order gets no response.
        // The order found for this pair decides first. Without one the layer numbers do: a vertex
        // on layer 1 against a triangle on layer 2 is skipped when the vertex normal points along
        // n. Equal layers skip nothing.
        if (bUseLayer) {
            uint8_t flag = 0;
            vec3 d;
            const int32_t vertexLayer = arrInteractiveVertex[b].iLayer,
                          triangleLayer = arrInteractiveTriangle[T].iLayer;
            bool skip;
            if (QueryVertexTriangleOrder(b, T, flag, d))
                skip = (flag && Vec3Dot(d, n) > 0.0f) || (!flag && Vec3Dot(d, n) < 0.0f);
            else
                skip = (vertexLayer < triangleLayer && Vec3Dot(arrVertexNormal[b], n) > 0.0f) ||
                       (triangleLayer < vertexLayer && Vec3Dot(arrTriangleNormal[T], n) < 0.0f);
            if (skip)
                continue;
        }
        const uint32_t corner[3] = {arrIndex[3 * T], arrIndex[3 * T + 1], arrIndex[3 * T + 2]};
        const float* w = c.fWeight;
        // The displacements of the whole step are taken before any position is written, since the
        // lines below overwrite x.
        const vec3 db = x[b] - xp[b];
        vec3 dk[3];
        float r[3];
        bool moves[3];
        for (int k = 0; k < 3; ++k) {
            dk[k] = x[corner[k]] - xp[corner[k]];
            // The corner's share of the mass it has together with b. A corner of mass 3 against a
            // vertex of mass 1 gives 0.75: the vertex then takes three quarters of the correction
            // and the corner one quarter.
            r[k] = M[corner[k]] / (M[corner[k]] + M[b]);
            moves[k] = movable(corner[k], tau);
        }
        const bool movesB = movable(b, tau);
        for (int k = 0; k < 3; ++k) {
            if (!moves[k])
                continue;
            const uint32_t q = corner[k];
            // Takes the corner back to the moment of impact, then lets it go on along n for the
            // rest of the step at the mass-weighted mean of both motions. With tau 0.4, equal
            // masses, a vertex moving -2 along n and a resting corner, the mean is -1 and the
            // corner moves on by -0.6.
            x[q] = xp[q] + dk[k] * tau;
            x[q] += n * ((1.0f - tau) * Vec3Dot(db * (1.0f - r[k]) + dk[k] * r[k], n));
        }
        // Sets the vertex on the contact point of the triangle. This has to come after the corners
        // are moved and before they get their slide and gap, which the vertex receives separately
        // below.
        if (movesB)
            x[b] = x[corner[0]] * w[0] + x[corner[1]] * w[1] + x[corner[2]] * w[2];
        // The normal is taken again from the moved corners, as the triangle may have turned, and
        // is flipped for a hit on the back so that m points to the vertex's side.
        vec3 m = Vec3Cross(x[corner[1]] - x[corner[0]], x[corner[2]] - x[corner[0]]);
        Vec3Normalize(m);
        if (!c.bFrontSide)
            m = -m;
        for (int k = 0; k < 3; ++k) {
            if (!moves[k])
                continue;
            // Gives back the motion along the surface for the rest of the step and moves the
            // corner off by its part of the gap. For a hit right at corner 0 with equal masses,
            // that corner moves 0.05 mm against m and the vertex 0.05 mm along it, 0.1 mm in all.
            x[corner[k]] += (dk[k] - m * Vec3Dot(dk[k], m)) * (1.0f - tau) - m * ((1.0f - r[k]) * w[k] * kImpactGap);
        }
        const float share = w[0] * r[0] + w[1] * r[1] + w[2] * r[2];
        if (movesB)
            x[b] += (db - m * Vec3Dot(db, m)) * (1.0f - tau) + m * (share * kImpactGap);
        if (!bVertexTriangleProximity) {
            // The speed of the vertex relative to the contact point along m; negative means the
            // two are closing. Only then is it taken out. With a hit at one corner, share 0.5 and
            // u = -4, the vertex gains 2 along m, the corner loses 2, and the closing speed is
            // gone.
            const float u = Vec3Dot(v[b] - (v[corner[0]] * w[0] + v[corner[1]] * w[1] + v[corner[2]] * w[2]), m);
            if (u < 0.0f) {
                v[b] -= m * (share * u);
                for (int k = 0; k < 3; ++k)
                    v[corner[k]] += m * ((1.0f - r[k]) * w[k] * u);
            }
        }
        // The time is noted on all four vertices, including those that did not move, so that
        // movable() holds them against later impacts in the list.
        for (const uint32_t q : {b, corner[0], corner[1], corner[2]})
            arrSolverVertex[q].fImpactTime = std::fmin(arrSolverVertex[q].fImpactTime, tau);
    }

    // Edge against edge, in edge order.
    for (const uint32_t e : edgeImpacts) {
        const InteractiveEdge& own = arrInteractiveEdge[e];
        const EdgeEdgeCollision& c = own.collision;
        const float tau = c.fTime;
        // An own edge without triangles has to be skipped here, because the layer test below reads
        // its first triangle.
        if (c.bCovered || own.arrTriangle.empty() || c.uiEdge >= uiEdgeCount)
            continue;
        const InteractiveEdge& other = arrInteractiveEdge[c.uiEdge];
        const vec3& N = c.vNormal;
        if (bUseLayer) {
            uint8_t flag = 0;
            vec3 d;
            bool skip;
            if (QueryEdgeEdgeOrder(e, c.uiEdge, flag, d)) {
                skip = (flag && Vec3Dot(d, N) > 0.0f) || (!flag && Vec3Dot(d, N) < 0.0f);
            } else {
                const vec3 ownNormal = arrTriangleNormal[own.arrTriangle.front()];
                // A zero normal makes the dot product zero, so an other edge without triangles
                // never causes a skip.
                const vec3 otherNormal =
                    other.arrTriangle.empty() ? vec3(0.0f, 0.0f, 0.0f) : arrTriangleNormal[other.arrTriangle.front()];
                skip = (own.iLayer < other.iLayer && Vec3Dot(ownNormal, N) > 0.0f) ||
                       (other.iLayer < own.iLayer && Vec3Dot(otherNormal, N) < 0.0f);
            }
            if (skip)
                continue;
        }
        const float a = c.fParam0, bp = c.fParam1;
        const uint32_t p[4] = {own.uiVertex0, own.uiVertex1, other.uiVertex0, other.uiVertex1};
        const float weight[4] = {1.0f - a, a, 1.0f - bp, bp};
        // The mass of each edge at its contact point, interpolated between its ends.
        const float massOwn = weight[0] * M[p[0]] + weight[1] * M[p[1]];
        const float massOther = weight[2] * M[p[2]] + weight[3] * M[p[3]];
        // With masses 1 and 3 s is 0.75: at a = 0.5 each own end is pushed 0.0375 mm along N, and
        // at bp = 0.5 each end of the other edge 0.0125 mm against it.
        const float s = massOther / (massOwn + massOther);
        const float t = 1.0f - s;
        // Each side is pushed off by the other side's share of the mass.
        const float push[4] = {s * weight[0], s * weight[1], -t * weight[2], -t * weight[3]};
        vec3 d[4];
        // All four displacements are gathered before the next loop writes a position. Their
        // mass-weighted mean is the motion both edges share along N after the impact.
        vec3 weighted(0.0f, 0.0f, 0.0f);
        float massSum = 0.0f;
        for (int k = 0; k < 4; ++k) {
            d[k] = x[p[k]] - xp[p[k]];
            weighted += d[k] * M[p[k]];
            massSum += M[p[k]];
        }
        const vec3 mean = weighted * (1.0f / massSum);
        for (int k = 0; k < 4; ++k) {
            // Unlike the vertex pass, only the fixed state is tested here and not the recorded
            // impact time, so each edge impact works on top of the earlier corrections.
            if (arrVertexState[p[k]] == kVertexFixed)
                continue;
            // Position at the impact plus the gap, then the shared motion along N, then the
            // vertex's own motion across N. With tau 0.25, a displacement of -1 along N and a mean
            // of 0, the vertex stops at -0.25 plus its push.
            x[p[k]] = xp[p[k]] + d[k] * tau + N * (push[k] * kImpactGap);
            x[p[k]] += N * ((1.0f - tau) * Vec3Dot(mean, N));
            x[p[k]] += (d[k] - N * Vec3Dot(d[k], N)) * (1.0f - tau);
        }
        if (!bEdgeEdgeProximity) {
            // Closing speed of the two contact points. The weights of each side add up to 1, so
            // changing both ends by the same amount changes the contact point by that amount: with
            // s 0.75 and u = -2 the own edge gains 1.5, the other loses 0.5, and u becomes 0.
            const float u =
                Vec3Dot(v[p[0]] * weight[0] + v[p[1]] * weight[1] - v[p[2]] * weight[2] - v[p[3]] * weight[3], N);
            if (u < 0.0f) {
                v[p[0]] -= N * (s * u);
                v[p[1]] -= N * (s * u);
                v[p[2]] += N * (t * u);
                v[p[3]] += N * (t * u);
            }
        }
    }
}

// Stops at the first vertex with a NaN or infinite coordinate and logs it with the phase. It
// changes no state; undoing the step is left to the caller.
bool DeforQuilvane::PositionsAreFinite(const char* phase) const
{
    const size_t n = std::min<size_t>(uiVertexCount, arrPosition.size());
    for (size_t i = 0; i < n; ++i) {
        const vec3& p = arrPosition[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            qCWarning(lcSolver).noquote()
                << QStringLiteral("DeforQuilvane::Step: vertex %1 has a non-finite position %2; "
                                  "the step is stopped and the cloth keeps its last good state")
                       .arg(i)
                       .arg(QLatin1String(phase));
            return false;
        }
    }
    return true;
}

// Overwrites the single snapshot. A field added here has to be added to RestoreStepStartState as
// well, or it is saved and never put back.
void DeforQuilvane::KeepStepStartState()
{
    stepStart.position = arrPreviousPosition;
    stepStart.velocity = arrVelocity;
    stepStart.prevVelocity = arrPrevVelocity;
    stepStart.prevDisplacement = arrPrevDisplacement;
    stepStart.constraintDirection = arrConstraintDirection;
    stepStart.vertexState = arrVertexState;
    stepStart.solverVertex = arrSolverVertex;
}

// Needs a KeepStepStartState before it, since it copies back whatever the snapshot holds.
void DeforQuilvane::RestoreStepStartState()
{
    // Positions equal the previous positions at the start of every step;
    // the sub-steps of the explicit mode move both.
    arrPreviousPosition = stepStart.position;
    arrPosition = stepStart.position;
    arrVelocity = stepStart.velocity;
    arrPrevVelocity = stepStart.prevVelocity;
    arrPrevDisplacement = stepStart.prevDisplacement;
    arrConstraintDirection = stepStart.constraintDirection;
    arrVertexState = stepStart.vertexState;
    arrSolverVertex = stepStart.solverVertex;
    // The normals are not in the snapshot, so this call follows the return of the positions.
    UpdateNormals();
}

} // namespace Quilvane

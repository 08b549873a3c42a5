// Intersection curves of a mesh through itself: the crossing records linked
// into pairs of paths, their push-out directions and strengths, and the
// regions the curves cut off.
#include <algorithm>
#include <utility>
#include <vector>

#include "Simulation/InteractiveMesh.h"

namespace Quilvane {

namespace {

// End codes of a path (iEndType).
enum EndType : int32_t {
    // Written to end 0 only, when the first direction of a trace comes back to its start record.
    EndClosed = 0,
    EndOwnBorder = 1,
    EndSharedVertex = 2,
    // Mirror of the own-border code: where one path of a pair ends on a border of its own sheet,
    // the other receives this code.
    EndPartnerBorder = 3,
    // No onward record or triangle was found, the second direction met the start record, or the
    // cycles ran out.
    EndDead = 4,
    // Set by the region labelling in place of the traced codes, after the strengths have been
    // chosen.
    EndNotSeparating = 5,
};

// Closed curves and curves that leave both ends on one path's border push
// gently; the rest push hard.
constexpr float kClosedStrength = 5.0f;
constexpr float kOpenStrength = 25.0f;

// Passed where no edge is to be excluded; it must not equal a real edge index.
constexpr uint32_t kNoEdge = 0xFFFFFFFFu;

} // namespace

// Looks among the records of `owner` for one made by one of the three `sides`. The start record is
// tested before the visited flag, because it has been visited by then and would otherwise never be
// recognised. `passed` is the edge the curve has just come through: without it, the first cycle
// would find its own start record and report a closed curve. `exit` is written only for
// Step::Exit.
InteractiveMesh::Step InteractiveMesh::FindExit(uint32_t owner, const uint32_t sides[3], uint32_t s, uint32_t q,
                                                uint32_t passed, uint32_t& exit) const
{
    const std::vector<TriangleEdgeIntersection>& records = arrInteractiveTriangle[owner].arrIntersection;
    for (uint32_t k = 0; k < records.size(); ++k) {
        for (int side = 0; side < 3; ++side) {
            if (owner == s && k == q && sides[side] != passed && sides[side] == records[k].uiEdge)
                return Step::Closed;
            if (!records[k].bVisited && records[k].uiEdge == sides[side]) {
                exit = k;
                return Step::Exit;
            }
        }
    }
    return Step::None;
}

// The visited flag keeps a record in at most one path and stops later traces from starting at it
// or leaving through it.
void InteractiveMesh::AppendToPath(IntersectionPath& path, uint32_t triangle, uint32_t record)
{
    arrInteractiveTriangle[triangle].arrIntersection[record].bVisited = true;
    path.push_back(Intersection{triangle, record});
}

// Groups the records into pairs of paths, one per curve. Each path of a pair gathers the crossings
// whose edges lie on one of the two sheets. The start record goes to the first path, and the curve
// is then followed both ways from it, so members are not in order from end to end.
void InteractiveMesh::TracePaths()
{
    // Each cycle of a trace takes an unvisited record, so no trace outlasts
    // the records: counted once here, as tracing adds none. The walk over
    // every record, shared by the threads, also notes which triangles hold
    // records: the tracing below, in index order, visits only those.
    const int64_t records = static_cast<int64_t>(arrInteractiveTriangle.size());
    const uint32_t traced = static_cast<uint32_t>(std::min<int64_t>(uiTriangleCount, records));
    // One byte per triangle lets the threads write neighbouring entries without a race; the packed
    // bits of a vector<bool> would not.
    std::vector<uint8_t> holds(traced);
    // The reduction adds the list sizes to this 1, so 3 records allow 4 cycles.
    size_t cycles = 1;
#pragma omp parallel for num_threads(ThreadRows()) schedule(static) reduction(+ : cycles) if (records >= 1024)
    for (int64_t t = 0; t < records; ++t) {
        std::vector<TriangleEdgeIntersection>& list = arrInteractiveTriangle[t].arrIntersection;
        for (TriangleEdgeIntersection& record : list)
            record.bVisited = false;
        cycles += list.size();
        if (t < traced)
            holds[static_cast<size_t>(t)] = list.empty() ? 0 : 1;
    }
    arrIntersectionPath.clear();

    for (uint32_t i = 0; i < traced; ++i) {
        if (holds[i] == 0)
            continue;
        for (size_t k = 0; k < arrInteractiveTriangle[i].arrIntersection.size(); ++k) {
            const TriangleEdgeIntersection& record = arrInteractiveTriangle[i].arrIntersection[k];
            if (record.bVisited)
                continue;
            const std::vector<uint32_t>& wings = arrInteractiveEdge[record.uiEdge].arrTriangle;
            // An edge with no triangle or more than two starts no path, but a curve traced from
            // another record may still take this record in.
            if (wings.empty() || wings.size() > 2)
                continue;
            // Pairs are added together to an empty list, so the first path has an even index and
            // its partner the next odd one; the region labelling relies on that parity. Indices
            // are kept because growing the vector can move the paths.
            const size_t a = arrIntersectionPath.size();
            arrIntersectionPath.emplace_back();
            arrIntersectionPath.emplace_back();
            // The triangles on both sides of the piercing edge give the two directions, and j is
            // also the end that the trace fills in.
            for (size_t j = 0; j < wings.size(); ++j) {
                TraceSide(i, static_cast<uint32_t>(k), wings[j], a, a + 1, static_cast<int>(j), cycles);
                // The first direction has already taken the whole loop, so the second is not
                // traced.
                if (arrIntersectionPath[a].iEndType[j] == EndClosed)
                    break;
                // A border edge has just one direction to follow; the other end lies at the start
                // record itself.
                if (wings.size() == 1) {
                    arrIntersectionPath[a].iEndType[1] = EndOwnBorder;
                    arrIntersectionPath[a + 1].iEndType[1] = EndPartnerBorder;
                }
            }
        }
    }

    for (IntersectionPath& path : arrIntersectionPath) {
        const int32_t* end = path.iEndType;
        // End codes {1, 1} or {3, 3} give strength 5, while {1, 3} gives 25. This has to run
        // before the region labelling, which can overwrite the codes.
        const bool gentle = end[0] == EndClosed || (end[0] == EndOwnBorder && end[1] == EndOwnBorder) ||
                            (end[0] == EndPartnerBorder && end[1] == EndPartnerBorder);
        for (const Intersection& member : path)
            arrInteractiveTriangle[member.uiTriangle].arrIntersection[member.uiIndex].fStrength =
                gentle ? kClosedStrength : kOpenStrength;
    }
}

// Follows the curve one way from record q of triangle s. At the top of each cycle, record r lies
// in triangle c and its edge is a side of n; p is the path for edges of n's sheet and o the path
// for edges of c's sheet. The budget is passed by value, so each direction gets it in full.
void InteractiveMesh::TraceSide(uint32_t s, uint32_t q, uint32_t f, size_t pathA, size_t pathB, int end, size_t cycles)
{
    uint32_t c = s, r = q, n = f;
    size_t p = pathA, o = pathB;
    auto finish = [&](int32_t codeP, int32_t codeO) {
        arrIntersectionPath[p].iEndType[end] = codeP;
        arrIntersectionPath[o].iEndType[end] = codeO;
    };
    // The curve leaves through record k of triangle `pierced`: on a border
    // edge it ends there (the record joins path `onPath`); otherwise it goes
    // on in the edge's first triangle other than `from` (false: it ended).
    auto leave = [&](uint32_t pierced, uint32_t k, uint32_t from, int32_t codeP, int32_t codeO, size_t onPath,
                     uint32_t& next) {
        const std::vector<uint32_t>& wings =
            arrInteractiveEdge[arrInteractiveTriangle[pierced].arrIntersection[k].uiEdge].arrTriangle;
        // The loop will not come round to append this record, so it is added here. `onPath` is the
        // path it would have joined in the next cycle.
        if (wings.size() == 1) {
            finish(codeP, codeO);
            AppendToPath(arrIntersectionPath[onPath], pierced, k);
            return false;
        }
        // With two triangles this picks the one across the edge; with more, the first in the list
        // that differs from `from`.
        for (uint32_t t : wings) {
            if (t != from) {
                next = t;
                return true;
            }
        }
        finish(EndDead, EndDead);
        return false;
    };
    for (; cycles > 0; --cycles) {
        // The first direction has already stored the start record, so the second must not add it
        // again.
        if (!(end == 1 && c == s && r == q))
            AppendToPath(arrIntersectionPath[p], c, r);

        // The two triangles meet at a vertex: the curve ends there.
        const uint32_t* cc = &arrIndex[3 * static_cast<size_t>(c)];
        const uint32_t* cn = &arrIndex[3 * static_cast<size_t>(n)];
        for (int a = 0; a < 3; ++a) {
            for (int b = 0; b < 3; ++b) {
                if (cc[a] != cn[b])
                    continue;
                for (size_t path : {p, o}) {
                    IntersectionPath& shared = arrIntersectionPath[path];
                    // Each end of the curve adds at most one vertex, and both paths of the pair
                    // receive it. The region labelling needs two different ones.
                    if (shared.uiSharedVertexCount < 2)
                        shared.uiSharedVertex[shared.uiSharedVertexCount++] = cc[a];
                }
                finish(EndSharedVertex, EndSharedVertex);
                return;
            }
        }

        // The next record: first out through a side of c (a side of c
        // piercing n), else out through a side of n (a side of n piercing c).
        // Meeting the start record again closes the curve.
        uint32_t exit = 0;
        // No edge needs excluding here: c and n share no vertex at this point, so the edge just
        // passed, a side of n, cannot be a side of c.
        Step step = FindExit(n, arrInteractiveTriangle[c].uiEdge, s, q, kNoEdge, exit);
        const bool throughC = step == Step::Exit;
        if (step == Step::None)
            step = FindExit(c, arrInteractiveTriangle[n].uiEdge, s, q,
                            arrInteractiveTriangle[c].arrIntersection[r].uiEdge, exit);
        if (step != Step::Exit) {
            // Only the first direction may close the curve. A missing exit, or the start record
            // met in the second direction, ends it as dead.
            const int32_t code = step == Step::Closed && end == 0 ? EndClosed : EndDead;
            finish(code, code);
            return;
        }
        uint32_t m = 0;
        if (throughC) {
            // The curve crosses to the other sheet: the paths swap roles.
            if (!leave(n, exit, c, EndPartnerBorder, EndOwnBorder, o, m))
                return;
            std::swap(p, o);
            // With c = 4, n = 9 and next triangle 12, this gives c = 9 and n = 12; the other
            // branch keeps c = 4 and only moves n to 12.
            c = std::exchange(n, m);
        } else {
            if (!leave(c, exit, n, EndOwnBorder, EndPartnerBorder, p, m))
                return;
            n = m;
        }
        r = exit;
    }
    finish(EndDead, EndDead);
}

// Gives all records of a path one common unit direction. A record belongs to at most one path, so
// a mean written here never feeds into another path's sum.
void InteractiveMesh::AveragePathDirections()
{
    for (IntersectionPath& path : arrIntersectionPath) {
        // A path stays empty when all crossings of its curve come from edges of the other sheet;
        // dividing by its size would fail.
        if (path.empty())
            continue;
        vec3 mean(0.0f, 0.0f, 0.0f);
        for (const Intersection& member : path)
            mean += arrInteractiveTriangle[member.uiTriangle].arrIntersection[member.uiIndex].vDirection;
        mean *= 1.0f / static_cast<float>(path.size());
        Vec3Normalize(mean);
        for (const Intersection& member : path)
            arrInteractiveTriangle[member.uiTriangle].arrIntersection[member.uiIndex].vDirection = mean;
    }
}

// Marks proximity records that join two places inside the regions cut off by a curve. Only closed
// curves and curves between two different shared vertices are handled. The paths are taken in
// pairs: the even one prepares `inside` or `cuts`, and the odd one completes them and sets the
// flags.
void InteractiveMesh::LabelIntersectionRegions()
{
    const int64_t vertexRecords = static_cast<int64_t>(arrInteractiveVertex.size());
#pragma omp parallel for num_threads(ThreadRows()) schedule(static) if (vertexRecords >= 1024)
    for (int64_t i = 0; i < vertexRecords; ++i) {
        for (VertexTriangleProximity& record : arrInteractiveVertex[i].arrTriangleProximity)
            record.bInIntersection = false;
    }
    // Only the parity counts: an edge crossed twice has both ends on the same side again, so
    // walkers may use it.
    std::vector<uint32_t> cuts(uiEdgeCount, 0);
    std::vector<uint8_t> side(uiVertexCount, 0);
    std::vector<uint8_t> inside(uiVertexCount, 0);
    auto isCut = [&](uint32_t e) { return (cuts[e] & 1u) != 0; };
    auto count = [&](const IntersectionPath& path) {
        for (const Intersection& member : path)
            ++cuts[arrInteractiveTriangle[member.uiTriangle].arrIntersection[member.uiIndex].uiEdge];
    };
    auto betweenSharedVertices = [](const IntersectionPath& path) {
        return path.iEndType[0] == EndSharedVertex && path.iEndType[1] == EndSharedVertex &&
               path.uiSharedVertexCount == 2 && path.uiSharedVertex[0] != path.uiSharedVertex[1];
    };

    for (size_t p = 0; p < arrIntersectionPath.size(); ++p) {
        IntersectionPath& path = arrIntersectionPath[p];
        const bool odd = (p & 1u) != 0;
        if (path.iEndType[0] == EndClosed) {
            // Cleared once per pair, so the regions found on both sheets add up before the odd
            // path sets flags.
            if (!odd)
                std::fill(inside.begin(), inside.end(), 0);
            if (path.size() < 3)
                continue;
            std::fill(side.begin(), side.end(), 0);
            std::fill(cuts.begin(), cuts.end(), 0);
            count(path);
        } else if (betweenSharedVertices(path)) {
            // The crossings of both sheets together form the cut, so the even path only counts its
            // own and leaves them for the odd one.
            if (!odd) {
                std::fill(cuts.begin(), cuts.end(), 0);
                count(path);
                continue;
            }
            std::fill(inside.begin(), inside.end(), 0);
            std::fill(side.begin(), side.end(), 0);
            count(path);
            for (uint32_t k = 0; k < 2; ++k) {
                // An edge at a shared vertex that was not counted before becomes cut, so walkers
                // cannot slip round the end of the curve through it.
                for (uint32_t e : arrInteractiveVertex[path.uiSharedVertex[k]].arrEdge)
                    ++cuts[e];
            }
        } else {
            continue;
        }

        // The race: two walkers start on the two ends of a cut edge and step
        // to unlabelled vertices without crossing the cut; the side whose
        // walker is stuck first is the region cut off. A walker reaching the
        // other side shows that the curve does not separate the mesh.
        const Intersection* seed = nullptr;
        // An edge with an even count has no two sides to start from. If no member edge is cut, the
        // race is left out.
        for (const Intersection& member : path) {
            if (isCut(arrInteractiveTriangle[member.uiTriangle].arrIntersection[member.uiIndex].uiEdge)) {
                seed = &member;
                break;
            }
        }
        if (seed != nullptr) {
            const InteractiveEdge& start =
                arrInteractiveEdge[arrInteractiveTriangle[seed->uiTriangle].arrIntersection[seed->uiIndex].uiEdge];
            // Indexed by side label 1 or 2; entry 0 is a filler because label 0 means unlabelled.
            uint32_t at[3] = {0, start.uiVertex0, start.uiVertex1};
            bool alive[3] = {false, true, true};
            side[start.uiVertex0] = 1;
            side[start.uiVertex1] = 2;
            // Moves one walker by one edge. It does not go back along its trail, so it is stuck
            // once its present vertex has no unlabelled neighbour over an uncut edge.
            auto turn = [&](uint8_t s) {
                const uint8_t rival = s == 1 ? 2 : 1;
                for (uint32_t e : arrInteractiveVertex[at[s]].arrEdge) {
                    if (isCut(e))
                        continue;
                    const InteractiveEdge& edge = arrInteractiveEdge[e];
                    const uint32_t u = edge.uiVertex0 == at[s] ? edge.uiVertex1 : edge.uiVertex0;
                    if (side[u] == 0) {
                        side[u] = s;
                        at[s] = u;
                        return;
                    }
                    if (side[u] == rival) {
                        path.iEndType[0] = path.iEndType[1] = EndNotSeparating;
                        alive[s] = false;
                        return;
                    }
                }
                alive[s] = false;
            };
            // Each turn labels a new vertex or stops a walker, so the race must end. If both stop
            // in the same round, side 1 is taken.
            for (;;) {
                if (!alive[1] || !alive[2]) {
                    const uint8_t stuck = !alive[1] ? 1 : 2;
                    for (uint32_t v = 0; v < uiVertexCount; ++v) {
                        if (side[v] == stuck)
                            inside[v] = 1;
                    }
                    break;
                }
                turn(1);
                turn(2);
            }
        }

        // Flags are set once per pair. A race that reached the rival side has replaced this path's
        // end codes, so the test fails and nothing is flagged.
        if (!odd || !(path.iEndType[0] == EndClosed || betweenSharedVertices(path)))
            continue;
        for (uint32_t v = 0; v < uiVertexCount; ++v) {
            if (!inside[v])
                continue;
            for (VertexTriangleProximity& record : arrInteractiveVertex[v].arrTriangleProximity) {
                // The index is used to read three corners, so one beyond the triangle count must
                // be skipped.
                if (record.uiTriangle >= uiTriangleCount)
                    continue;
                const uint32_t* c = &arrIndex[3 * static_cast<size_t>(record.uiTriangle)];
                if (inside[c[0]] || inside[c[1]] || inside[c[2]])
                    record.bInIntersection = true;
            }
        }
        auto insideEnds = [&](const InteractiveEdge& e) { return inside[e.uiVertex0] + inside[e.uiVertex1]; };
        for (InteractiveEdge& edge : arrInteractiveEdge) {
            const int own = insideEnds(edge);
            if (own == 0)
                continue;
            for (EdgeEdgeProximity& record : edge.arrEdgeProximity) {
                // At least three of the four end points must be inside: 2 + 1 is flagged, 1 + 1 is
                // not. This is why an edge with none inside can be skipped above.
                if (record.uiEdge < uiEdgeCount && own + insideEnds(arrInteractiveEdge[record.uiEdge]) > 2)
                    record.bInIntersection = true;
            }
        }
    }
}

// Counts the calls in a row that find records on a triangle, starting from 1 for a triangle
// without any: after an empty call, three with records give 4. Each call advances the count, even
// if no new search has run.
void InteractiveMesh::UpdateIntersectionStreaks()
{
    for (InteractiveTriangle& tri : arrInteractiveTriangle)
        tri.iIntersectionStreak = tri.arrIntersection.empty() ? 1 : tri.iIntersectionStreak + 1;
}

} // namespace Quilvane

// Continuous self-collision of an InteractiveMesh: the grids over the swept
// elements, the vertex-triangle and edge-edge impact passes, and the marking
// of impacts that other records already account for.
//
// Each pass finds its candidate impacts in parallel without taking a lock and
// then matches them on the calling thread in the order of their element
// indices. The matching is greedy and so depends on the order in which
// candidates arrive; a fixed order makes it the same at every thread count.
#include <emmintrin.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/DoubleVector.h"
#include "Simulation/InteractiveMesh.h"
#include "Simulation/InteractiveMeshBoxes.h"
#include "Simulation/MovingTriangle.h"
#include "Simulation/VectorLanes.h"

namespace Quilvane {
namespace {

// Boxes of the continuous passes grow by this (mm).
constexpr float kSweptMargin = 0.1f;
// Edges shorter than this at the end of the step are left out.
constexpr float kShortestEdge = 1e-5f;
// Root search tolerance of the continuous passes.
constexpr double kRootTolerance = 1e-6;
// Segments shorter than this (mm) give no edge-edge parameters.
constexpr float kShortestSegment = 0.1f;
constexpr float kParallelCosine = 0.99999f;

// The mean extent of the finite boxes among the records (10 without any):
// the cell size must not come from an infinite or undefined mean.
template <class Records>
float FiniteMeanExtent(const Records& records, uint32_t count)
{
    double sum = 0.0;
    uint32_t n = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const vec3& lo = records[i].vBoxMin;
        const vec3& hi = records[i].vBoxMax;
        if (!Voxel::IsFiniteBox(lo, hi))
            continue;
        sum += static_cast<double>(hi.x - lo.x) + (hi.y - lo.y) + (hi.z - lo.z);
        ++n;
    }
    const float mean = n == 0 ? 10.0f : static_cast<float>(sum / (3.0 * n));
    return std::isfinite(mean) && mean > 0.0f ? mean : 10.0f;
}

// `keep` becomes 1 for every record whose box is finite, 0 for the others.
template <class Records>
void FiniteBoxes(const Records& records, uint32_t count, int threads, std::vector<uint8_t>& keep)
{
    keep.resize(count);
    const int64_t n = count;
#pragma omp parallel for num_threads(threads) schedule(static)
    for (int64_t i = 0; i < n; ++i)
        keep[i] = Voxel::IsFiniteBox(records[i].vBoxMin, records[i].vBoxMax) ? 1 : 0;
}

// The records' boxes copied into `boxes`, one for each record.
template <class Records, class Boxes>
void PackBoxes(const Records& records, std::vector<Boxes>& boxes, int threads)
{
    boxes.resize(records.size());
    const int64_t n = static_cast<int64_t>(records.size());
#pragma omp parallel for num_threads(threads) schedule(static)
    for (int64_t i = 0; i < n; ++i)
        boxes[i] = {records[i].vBoxMin, records[i].vBoxMax};
}

// How many elements ahead a pass that reads one field of each large record
// fetches the next records.
constexpr int64_t kRecordsAhead = 8;

// Sets an impact time to none. Most records hold none already: they are
// only read then, and their cache lines are not written back.
inline void ClearImpactTime(float& time)
{
    if (!(time == kNoImpactTime))
        time = kNoImpactTime;
}

// A candidate vertex-triangle impact, matched after the parallel search.
struct VertexTriangleImpact {
    uint32_t uiTriangle;
    uint32_t uiVertex;
    float fWeight[3];
    float fTime;
    vec3 vNormal;
    bool bFrontSide;
};

// A candidate edge-edge impact of edge uiEdge against uiOther.
struct EdgeEdgeImpact {
    uint32_t uiEdge;
    uint32_t uiOther;
    float fParam0, fParam1;
    float fTime;
    vec3 vNormal;
};

// The starts and the moves over the step of four vertices.
inline void MovingPoints(const vec3* previous, const vec3* current, const uint32_t* points, vec3* start, vec3* velocity)
{
    for (int c = 0; c < 4; ++c) {
        start[c] = previous[points[c]];
        velocity[c] = current[points[c]] - start[c];
    }
}

// Elements handed to a thread at a time: neighbours in index order are
// mostly neighbours in space, so a thread's candidates stay in cache.
constexpr int64_t kSearchChunk = 256;

// The pairs of one thread waiting for the cubic batch: pair k is element
// uiFirst[k] of the searching kind against uiSecond[k]. A batch gathers the
// pairs of several searching elements, so that it fills.
struct PendingPairs {
    CoplanarityBatch batch;
    uint32_t uiFirst[CoplanarityBatch::kCapacity];
    uint32_t uiSecond[CoplanarityBatch::kCapacity];

    void Add(uint32_t first, uint32_t second, const vec3* start, const vec3* velocity)
    {
        uiFirst[batch.Count()] = first;
        uiSecond[batch.Count()] = second;
        batch.Add(start, velocity);
    }
    // Solves the batch and calls test(k) for every pair k whose cubic may
    // change sign on [0, kNoImpactTime] and that the separation filter lets
    // through; empties the batch. The filter takes two such pairs at once:
    // load(k, start, velocity) gives pair k's four moving points, and
    // inLanes(starts, velocities) sets bit j for pair j of the two that is
    // turned down (the last of an odd count goes with itself).
    template <class Load, class InLanes, class Test>
    void FlushInPairs(Load&& load, InLanes&& inLanes, Test&& test)
    {
        batch.Solve(static_cast<double>(kNoImpactTime));
        uint32_t open[CoplanarityBatch::kCapacity];
        uint32_t n = 0;
        for (uint32_t k = 0; k < batch.Count(); ++k) {
            open[n] = k;
            n += batch.KeepsSign(k) ? 0u : 1u;
        }
        for (uint32_t i = 0; i < n; i += 2) {
            const bool two = i + 1 < n;
            vec3 start[2][4], velocity[2][4];
            load(open[i], start[0], velocity[0]);
            load(open[two ? i + 1 : i], start[1], velocity[1]);
            const vec3* const starts[2] = {start[0], start[1]};
            const vec3* const velocities[2] = {velocity[0], velocity[1]};
            const int refused = inLanes(starts, velocities);
            if ((refused & 1) == 0)
                test(open[i]);
            if (two && (refused & 2) == 0)
                test(open[i + 1]);
        }
        batch.Clear();
    }
};

// Hands the elements [0, count) to `rows` threads in runs of kSearchChunk,
// each thread taking its runs in increasing order (the marks rely on it),
// after it has reset the first `marked` entries of its mark rows to -1:
// its row of `marks`, and with Members 2 its row of `second` as well.
// search(element, members, the thread's two mark rows, its pending pairs,
// its candidate list) adds the candidates of the `members` (1 up to
// Members) consecutive elements from `element` on, the first of them with
// the first row; finish(its pending pairs, its candidate list) ends a
// thread's share. Returns all candidates in the order `less`, so that what
// follows does not depend on which thread found what.
template <class Impact, int Members, class Search, class Finish, class Less>
std::vector<Impact> SearchInParallel(int64_t count, uint32_t marked, std::vector<std::vector<int32_t>>& marks,
                                     std::vector<std::vector<int32_t>>& second, Search search, Finish finish, Less less)
{
    static_assert(Members == 1 || Members == 2, "one element or two consecutive ones at a time");
    const int rows = static_cast<int>(marks.size());
    if (Members == 2)
        second.resize(static_cast<size_t>(rows));
    std::vector<std::vector<Impact>> found(static_cast<size_t>(rows));
#pragma omp parallel num_threads(rows)
    {
        const int k = omp_get_thread_num();
        // Each thread resets the rows it walks with, in the same parallel
        // region: a region of its own costs more to start than the fill.
        std::vector<int32_t>& row = marks[static_cast<size_t>(k)];
        std::fill(row.begin(), row.begin() + std::min<size_t>(marked, row.size()), -1);
        int32_t* walkRows[2] = {row.data(), row.data()};
        if (Members == 2) {
            std::vector<int32_t>& other = second[static_cast<size_t>(k)];
            if (other.size() < row.size())
                other.resize(row.size());
            std::fill(other.begin(), other.begin() + std::min<size_t>(marked, other.size()), -1);
            walkRows[1] = other.data();
        }
        // Appends go to a list of the thread's own: the list heads of
        // `found` share cache lines.
        std::vector<Impact> mine;
        PendingPairs pending;
#pragma omp for schedule(dynamic, 1) nowait
        for (int64_t from = 0; from < count; from += kSearchChunk) {
            const int64_t to = std::min(count, from + kSearchChunk);
            for (int64_t a = from; a < to; a += Members)
                search(a, static_cast<int>(std::min<int64_t>(Members, to - a)), walkRows, pending, mine);
        }
        finish(pending, mine);
        found[static_cast<size_t>(k)] = std::move(mine);
    }
    std::vector<Impact> all;
    for (std::vector<Impact>& list : found)
        all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end(), less);
    return all;
}

// Unit roundoff of float.
constexpr double kFloatRounding = 0x1p-24;
// Every distance bound of the filters is taken this many times over.
constexpr double kSeparationMargin = 10.0;
// The certified search reports a root only from a bracket narrower than
// kRootTolerance over which P changes sign or comes within the bracket's
// bound width of zero; with the float rounding of the root and the
// evaluation rounding, |P| ≤ 7e-6·(|c3| + |c2| + |c1|) + 1e-14·|c0| there
// on [0, kNoImpactTime]: bounded by this times the product of the slot
// difference lengths, which is at least Σ|c_k|.
constexpr double kReportedCubic = 8e-6;
static_assert(kRootTolerance <= 1e-6, "kReportedCubic holds for this tolerance or less");
// Least sine between the directions that the inside tests accept, less
// their float rounding: BarycentricInTriangle wants sin² ≥ 1e-4,
// SegmentClosestParameters |cos| ≤ 0.99999.
constexpr double kTriangleSine = 0.0099;
constexpr double kSegmentSine = 0.0042;
// Distance added by the float rounding of the inside tests' 2×2 solve, per
// unit of the lengths involved: a residual of at most 13 float units over
// the square root of the least eigenvalue (1 − |cos|) of their Gram matrix.
constexpr double kTriangleSolve = 2e-4;
constexpr double kSegmentSolve = 3e-4;

// Two doubles in the lanes of an SSE2 register, with the operations the
// separation filters take: each lane gets exactly what a double would.
// Comparisons give masks, all bits of a lane set where they hold.
struct DoubleLanes {
    __m128d v;
    DoubleLanes() = default;
    DoubleLanes(double x) : v(_mm_set1_pd(x)) {}
    explicit DoubleLanes(__m128d x) : v(x) {}
};
inline DoubleLanes operator+(DoubleLanes a, DoubleLanes b)
{
    return DoubleLanes(_mm_add_pd(a.v, b.v));
}
inline DoubleLanes operator-(DoubleLanes a, DoubleLanes b)
{
    return DoubleLanes(_mm_sub_pd(a.v, b.v));
}
inline DoubleLanes operator-(DoubleLanes a)
{
    return DoubleLanes(_mm_xor_pd(a.v, _mm_set1_pd(-0.0)));
}
inline DoubleLanes operator*(DoubleLanes a, DoubleLanes b)
{
    return DoubleLanes(_mm_mul_pd(a.v, b.v));
}
inline DoubleLanes operator/(DoubleLanes a, DoubleLanes b)
{
    return DoubleLanes(_mm_div_pd(a.v, b.v));
}
inline DoubleLanes Less(DoubleLanes a, DoubleLanes b)
{
    return DoubleLanes(_mm_cmplt_pd(a.v, b.v));
}
inline DoubleLanes Equal(DoubleLanes a, DoubleLanes b)
{
    return DoubleLanes(_mm_cmpeq_pd(a.v, b.v));
}
inline DoubleLanes Both(DoubleLanes a, DoubleLanes b)
{
    return DoubleLanes(_mm_and_pd(a.v, b.v));
}
inline DoubleLanes Select(DoubleLanes mask, DoubleLanes a, DoubleLanes b)
{
    return DoubleLanes(_mm_or_pd(_mm_and_pd(mask.v, a.v), _mm_andnot_pd(mask.v, b.v)));
}
inline DoubleLanes Abs(DoubleLanes a)
{
    return DoubleLanes(_mm_andnot_pd(_mm_set1_pd(-0.0), a.v));
}
inline DoubleLanes Sqrt(DoubleLanes a)
{
    return DoubleLanes(_mm_sqrt_pd(a.v));
}
// The same for one double.
inline bool Less(double a, double b)
{
    return a < b;
}
inline bool Equal(double a, double b)
{
    return a == b;
}
inline bool Both(bool a, bool b)
{
    return a && b;
}
inline double Select(bool mask, double a, double b)
{
    return mask ? a : b;
}
using Quilvane::Abs;
inline double Sqrt(double a)
{
    return std::sqrt(a);
}
// std::max and std::min, ties and NaN as there.
template <class T>
T Max(T a, T b)
{
    return Select(Less(a, b), b, a);
}
template <class T>
T Min(T a, T b)
{
    return Select(Less(b, a), b, a);
}

// The length of a vector of doubles or of double lanes.
template <class T>
inline T Length(const Vec3Of<T>& a)
{
    return Sqrt(DVec3Dot(a, a));
}

// The end of the range the continuous passes search, h.
constexpr double kSweptEnd = static_cast<double>(kNoImpactTime);

// The worst float rounding of start + velocity·t at a root t in [0, h]: two
// roundings of at most these sizes.
template <class V>
inline auto PositionRounding(const V& p, const V& v)
{
    return kFloatRounding * (DVec3AbsSum(p) + 2.0 * kSweptEnd * DVec3AbsSum(v));
}

// Bounds of what an accepted root leaves: l1, l2, l3 bound the lengths of
// the cubic's slot differences (points 1, 2, 3 less point 0) over [0, h],
// delta the rounding of a position at the root. `slack` bounds how far the
// differences the inside tests take can lie from those of the cubic, and
// cubicAtRoot bounds |P| of the inside tests' points there.
template <class T>
struct CubicReach {
    T slack = 0.0;
    T cubicAtRoot = 0.0;

    CubicReach(T l1, T l2, T l3, T delta)
    {
        // The cubic takes the slot differences rounded to float; the inside
        // tests take the differences of rounded positions.
        slack = 2.0 * delta + kFloatRounding * Max(Max(l1, l2), l3);
        const T product = l1 * l2 * l3;
        cubicAtRoot = kReportedCubic * product + ((l1 + slack) * (l2 + slack) * (l3 + slack) - product);
    }
    // The largest distance between the elements at an accepted root, times
    // the margin: |P| over `spread`, a lower bound of the normal's (or the
    // cross product's) length there, plus the rounding of the inside test's
    // solve (`solve` per unit of `lengths`) and of the positions.
    T Reach(T spread, double solve, T lengths, T delta) const
    {
        return kSeparationMargin * (cubicAtRoot / spread + solve * lengths + 2.0 * delta);
    }
};

// A lower bound of |(a + t·da) × (b + t·db)| over [0, h] from |a × b|, the
// lengths la, lb and upper bounds lda, ldb of those of da and db, less what
// perturbing both vectors by `by` can take off; ua, ub bound |a + t·da| and
// |b + t·db|.
template <class T>
inline T LeastCross(T cross, T la, T lb, T lda, T ldb, T ua, T ub, T by)
{
    const double h = kSweptEnd;
    return cross - h * (la * ldb + lda * lb) - h * h * lda * ldb - ((ua + by) * (ub + by) - ua * ub);
}

// The distance between the segments a0a1 and b0b1. Every case is computed
// and the right one chosen, so that double lanes take the same operations
// as one double.
template <class T>
T SegmentDistance(const Vec3Of<T>& a0, const Vec3Of<T>& a1, const Vec3Of<T>& b0, const Vec3Of<T>& b1)
{
    const Vec3Of<T> d1 = a1 - a0, d2 = b1 - b0, r = a0 - b0;
    const T a = DVec3Dot(d1, d1), e = DVec3Dot(d2, d2), f = DVec3Dot(d2, r);
    const T zero = 0.0, one = 1.0;
    auto clamp = [&](T x) { return Min(one, Max(zero, x)); };
    const auto pointA = Equal(a, zero), pointB = Equal(e, zero);
    const T c = DVec3Dot(d1, r);
    // a0a1 a point: t from b0b1 alone.
    const T tAlone = clamp(f / e);
    // b0b1 a point: s from a0a1 alone (also s where t falls below 0).
    const T sAlone = clamp(-c / a);
    const T b = DVec3Dot(d1, d2);
    const T denominator = a * e - b * b;
    const T s0 = Select(Less(zero, denominator), clamp((b * f - c * e) / denominator), zero);
    const T t0 = (b * s0 + f) / e;
    const auto below = Less(t0, zero), above = Less(one, t0);
    const T sBoth = Select(below, sAlone, Select(above, clamp((b - c) / a), s0));
    const T tBoth = Select(below, zero, Select(above, one, t0));
    const T s = Select(pointA, zero, Select(pointB, sAlone, sBoth));
    const T t = Select(pointA, tAlone, Select(pointB, zero, tBoth));
    return Select(Both(pointA, pointB), Length(r), Length((a0 + d1 * s) - (b0 + d2 * t)));
}

// Whether edge b (ends q0, q1 moving by u0, u1) provably records no impact
// with edge a (ends p0, p1 moving by v0, v1): see SegmentsStayClear. With
// double lanes, a mask.
template <class T>
auto EdgesStayClear(const Vec3Of<T>& p0, const Vec3Of<T>& p1, const Vec3Of<T>& v0, const Vec3Of<T>& v1,
                    const Vec3Of<T>& q0, const Vec3Of<T>& q1, const Vec3Of<T>& u0, const Vec3Of<T>& u1)
{
    const double h = kSweptEnd;
    T delta = 0.0;
    delta = Max(delta, PositionRounding(p0, v0));
    delta = Max(delta, PositionRounding(p1, v1));
    const T length = Length(p1 - p0), change = DVec3AbsSum(v1 - v0), most = length + h * change;
    const T d = Max(Max(delta, PositionRounding(q0, u0)), PositionRounding(q1, u1));
    // The cubic's slots: a1 − a0, b0 − a0, b1 − a0.
    const T l2 = DVec3AbsSum(q0 - p0) + h * DVec3AbsSum(u0 - v0);
    const T l3 = DVec3AbsSum(q1 - p0) + h * DVec3AbsSum(u1 - v0);
    const CubicReach<T> cubic(most, l2, l3, d);
    // At an accepted root the closest points of the two lines lie on the
    // segments (to within the solve's rounding), so the segments' distance
    // is |P| over the length of the directions' cross product: bounded
    // below over the step, or by the inside test's least sine times its
    // least lengths.
    const Vec3Of<T> f = q1 - q0;
    const T lengthB = Length(f), changeB = DVec3AbsSum(u1 - u0), mostB = lengthB + h * changeB;
    const T shortest = static_cast<double>(kShortestSegment) * (1.0 - 1e-6);
    const T leastA = Max(shortest, length - h * change - 2.0 * d);
    const T leastB = Max(shortest, lengthB - h * changeB - 2.0 * d);
    const T spread =
        Max(LeastCross(Length(DVec3Cross(p1 - p0, f)), length, lengthB, change, changeB, most, mostB, 2.0 * d),
            kSegmentSine * leastA * leastB);
    const T reach = cubic.Reach(spread, kSegmentSolve, l2 + most + mostB + 3.0 * d, d);
    // Every point of a segment moves as a mean of its ends.
    T approach = 0.0;
    for (const Vec3Of<T>& w : {u0 - v0, u1 - v0, u0 - v1, u1 - v1})
        approach = Max(approach, DVec3Dot(w, w));
    approach = h * Sqrt(approach);
    const T apart = SegmentDistance(p0, p1, q0, q1) - 1e-6 * (length + lengthB + l2);
    return Less(reach, apart - approach);
}

// Four points in double lanes: slot k of lane j from points[j][k].
inline Vec3Of<DoubleLanes> PointLanes(const vec3& lane0, const vec3& lane1)
{
    return {DoubleLanes(_mm_setr_pd(lane0.x, lane1.x)), DoubleLanes(_mm_setr_pd(lane0.y, lane1.y)),
            DoubleLanes(_mm_setr_pd(lane0.z, lane1.z))};
}

// SegmentsStayClear for two sets of four points at once: bit j for set j.
int SegmentsStayClearInLanes(const vec3* const start[2], const vec3* const velocity[2])
{
    Vec3Of<DoubleLanes> p[4], v[4];
    for (int k = 0; k < 4; ++k) {
        p[k] = PointLanes(start[0][k], start[1][k]);
        v[k] = PointLanes(velocity[0][k], velocity[1][k]);
    }
    return _mm_movemask_pd(EdgesStayClear(p[0], p[1], v[0], v[1], p[2], p[3], v[2], v[3]).v);
}

// Whether vertex q (at pq moving by vq) provably records no impact with the
// triangle of corners p moving by v: see PointStaysClearOfTriangle. With
// double lanes, a mask. Every step is taken in every lane and the answer
// chosen at the end, so that lanes take the same operations as one double.
template <class T>
auto TriangleStaysClear(const Vec3Of<T>* p, const Vec3Of<T>* v, const Vec3Of<T>& pq, const Vec3Of<T>& vq)
{
    const double h = kSweptEnd;
    const T zero = 0.0;
    T delta = 0.0;
    for (int k = 0; k < 3; ++k)
        delta = Max(delta, PositionRounding(p[k], v[k]));
    // Side lengths (0→1, 0→2) at the start, upper bounds of their change
    // and of the sides over the step.
    const Vec3Of<T> e1 = p[1] - p[0], e2 = p[2] - p[0];
    const Vec3Of<T> n = DVec3Cross(e1, e2);
    T side[2], change[2], most[2];
    for (int j = 0; j < 2; ++j) {
        side[j] = Length(j == 0 ? e1 : e2);
        change[j] = DVec3AbsSum(v[j + 1] - v[0]);
        most[j] = side[j] + h * change[j];
    }
    const T area = Length(n);
    const T crossLeast = LeastCross(area, side[0], side[1], change[0], change[1], most[0], most[1], zero);
    // The unit normal and the outward unit normals of the sides 0→1, 1→2,
    // 2→0 in the plane; of no use for a degenerate triangle.
    const auto usable = Less(zero, area);
    const Vec3Of<T> normal = n * (1.0 / area);
    Vec3Of<T> out[3];
    for (int i = 0; i < 3; ++i) {
        const Vec3Of<T> along = p[(i + 1) % 3] - p[i];
        // Points away from the triangle for the winding of n.
        out[i] = DVec3Cross(along, normal) * (1.0 / Length(along));
    }
    const Vec3Of<T> x = pq - p[0], g = vq - v[0];
    const T lx = DVec3AbsSum(x), most3 = lx + h * DVec3AbsSum(g);
    const T d = Max(delta, PositionRounding(pq, vq));
    const CubicReach<T> cubic(most[0], most[1], most3, d);
    const T by = cubic.slack;
    // At an accepted root the vertex lies over the triangle (to within the
    // solve's rounding), so their distance is |P| over the normal's length:
    // bounded below over the step, or by the inside test's least sine times
    // the least side lengths.
    const T spread =
        Max(crossLeast - by * (most[0] + most[1] + by),
            kTriangleSine * Max(zero, side[0] - h * change[0] - by) * Max(zero, side[1] - h * change[1] - by));
    const auto spreads = Less(zero, spread);
    const T reach = cubic.Reach(spread, kTriangleSolve, most3 + most[0] + most[1] + 3.0 * by, d);
    // Every point of the triangle moves as a mean of its corners, so the
    // distance shrinks by at most the largest approach to a corner.
    T approach = 0.0;
    for (int k = 0; k < 3; ++k) {
        const Vec3Of<T> w = vq - v[k];
        approach = Max(approach, DVec3Dot(w, w));
    }
    approach = h * Sqrt(approach);
    // The distance at the start is at least that to the half-plane of the
    // triangle's plane inside its farthest side line.
    const T plane = DVec3Dot(normal, x);
    T outside = 0.0;
    for (int i = 0; i < 3; ++i)
        outside = Max(outside, DVec3Dot(out[i], pq - p[i]));
    const T apart = Sqrt(plane * plane + outside * outside) - 1e-9 * (side[0] + side[1] + lx);
    return Both(Both(usable, spreads), Less(reach, apart - approach));
}

// The answers of a filter in lanes, bit j for set j: clear[j], and whether
// both sets stay clear.
inline bool AnswersOfLanes(int mask, bool clear[2])
{
    clear[0] = (mask & 1) != 0;
    clear[1] = (mask & 2) != 0;
    return clear[0] && clear[1];
}

// PointStaysClearOfTriangle for two sets of four points at once: bit j for
// set j.
int PointStaysClearInLanes(const vec3* const start[2], const vec3* const velocity[2])
{
    Vec3Of<DoubleLanes> p[4], v[4];
    for (int k = 0; k < 4; ++k) {
        p[k] = PointLanes(start[0][k], start[1][k]);
        v[k] = PointLanes(velocity[0][k], velocity[1][k]);
    }
    return _mm_movemask_pd(TriangleStaysClear(p, v, p[3], v[3]).v);
}

} // namespace

bool SegmentClosestParameters(const vec3& a0, const vec3& a1, const vec3& b0, const vec3& b1, float& s, float& u)
{
    vec3 da = a1 - a0;
    vec3 db = b1 - b0;
    const float la = Vec3Normalize(da);
    const float lb = Vec3Normalize(db);
    const float c = Vec3Dot(da, db);
    if (!(std::fabs(c) <= kParallelCosine) || !(la >= kShortestSegment) || !(lb >= kShortestSegment))
        return false;
    // Closest points a0 + sa·da and b0 + sb·db of the two lines.
    const vec3 r = a0 - b0;
    const float d = Vec3Dot(da, r);
    const float e = Vec3Dot(db, r);
    const float sa = (c * e - d) / (1.0f - c * c);
    const float sb = e + sa * c;
    if (!(sa >= 0.0f && sa <= la && sb >= 0.0f && sb <= lb))
        return false;
    s = sa / la;
    u = sb / lb;
    return true;
}

bool PointStaysClearOfTriangle(const vec3* start, const vec3* velocity)
{
    dvec3 p[4], v[4];
    for (int k = 0; k < 4; ++k) {
        p[k] = DVec3From(start[k]);
        v[k] = DVec3From(velocity[k]);
    }
    return TriangleStaysClear(p, v, p[3], v[3]);
}

bool PointStaysClearInPairs(const vec3* const start[2], const vec3* const velocity[2], bool clear[2])
{
    return AnswersOfLanes(PointStaysClearInLanes(start, velocity), clear);
}

bool SegmentsStayClear(const vec3* start, const vec3* velocity)
{
    return EdgesStayClear(DVec3From(start[0]), DVec3From(start[1]), DVec3From(velocity[0]), DVec3From(velocity[1]),
                          DVec3From(start[2]), DVec3From(start[3]), DVec3From(velocity[2]), DVec3From(velocity[3]));
}

bool SegmentsStayClearInPairs(const vec3* const start[2], const vec3* const velocity[2], bool clear[2])
{
    return AnswersOfLanes(SegmentsStayClearInLanes(start, velocity), clear);
}

void InteractiveMesh::BuildCollisionGrid(int kind, int32_t* filter)
{
    float meanExtent = 0.0f;
    // The passes read the packed boxes only: the large records are left alone.
    ComputeSweptTriangleBoxes(kSweptMargin, meanExtent, false);
    if (!std::isfinite(meanExtent))
        meanExtent = FiniteMeanExtent(arrSweptTriangleBox, uiTriangleCount);
    vertexCollisionGrid.SetCellSize(2.0f * meanExtent);
    vertexCollisionGrid.SetFillThreads(ThreadRows());
    if (kind == Voxel::KindPoints) {
        const vec3 lowest = ComputeKeptSweptVertexBoxes(kSweptMargin);
        vertexCollisionGrid.InsertVertices(uiVertexCount, arrSweptVertexBox, arrSweptKeep, &lowest);
    } else if (kind == Voxel::KindTriangles) {
        std::vector<uint8_t>& keep = arrSweptKeep;
        FiniteBoxes(arrSweptTriangleBox, uiTriangleCount, ThreadRows(), keep);
        if (filter != nullptr) {
            for (uint32_t t = 0; t < uiTriangleCount; ++t) {
                if (filter[t] > 0)
                    filter[t] = 1;
                else
                    keep[t] = 0;
            }
        }
        vertexCollisionGrid.InsertFilteredTriangles(uiTriangleCount, arrSweptTriangleBox, keep);
    }
}

void InteractiveMesh::BuildEdgeCollisionGrid()
{
    float meanExtent = 0.0f;
    // Edges with a finite box that are not too short at the end of the step.
    const vec3 lowest = ComputeKeptSweptEdgeBoxes(kSweptMargin, kShortestEdge, meanExtent);
    if (!std::isfinite(meanExtent))
        meanExtent = FiniteMeanExtent(arrSweptEdge, uiEdgeCount);
    edgeCollisionGrid.SetCellSize(2.0f * meanExtent);
    edgeCollisionGrid.SetFillThreads(ThreadRows());
    edgeCollisionGrid.InsertEdges(uiEdgeCount, arrSweptEdge, arrSweptKeep, &lowest);
}

void InteractiveMesh::DetectContinuousCollisions(int kind)
{
    if (kind == Voxel::KindTriangles)
        DetectVertexTriangleImpacts();
    else if (kind == Voxel::KindEdges)
        DetectEdgeEdgeImpacts();
}

void InteractiveMesh::DetectVertexTriangleImpacts()
{
    bVertexImpactsListed = false;
    if (vertexCollisionGrid.GetKind() != Voxel::KindPoints)
        return;
    arrImpactCandidate.arrVertex.clear();
    const int64_t vertexCount = static_cast<int64_t>(arrInteractiveVertex.size());
    const int64_t triangleCount = static_cast<int64_t>(arrInteractiveTriangle.size());
    // The search clears the impact times of the triangles it searches from,
    // while it reads their corners; the others are cleared here. Without
    // thread rows there is no search.
    const int64_t searched = arrThreadMark.empty() ? 0 : std::min<int64_t>(uiTriangleCount, triangleCount);
#pragma omp parallel num_threads(ThreadRows())
    {
#pragma omp for schedule(static) nowait
        for (int64_t v = 0; v < vertexCount; ++v)
            ClearImpactTime(arrInteractiveVertex[v].collision.fTime);
#pragma omp for schedule(static)
        for (int64_t t = searched; t < triangleCount; ++t)
            ClearImpactTime(arrInteractiveTriangle[t].collision.fTime);
    }
    // The records' own marks are not used here: the thread rows only, which
    // the search resets.
    if (arrThreadMark.empty()) {
        bVertexImpactsListed = true;
        return;
    }
    // The boxes of the last swept build; a grid filled otherwise has them
    // only in the records.
    if (arrSweptVertexBox.size() != arrInteractiveVertex.size())
        PackBoxes(arrInteractiveVertex, arrSweptVertexBox, ThreadRows());
    if (arrSweptTriangleBox.size() != arrInteractiveTriangle.size())
        PackBoxes(arrInteractiveTriangle, arrSweptTriangleBox, ThreadRows());
    const SweptBox* vertexBoxes = arrSweptVertexBox.data();
    const Voxel& grid = vertexCollisionGrid;
    // The four moving points of pending pair k, triangle a's corners and
    // vertex L.
    auto load = [&](const PendingPairs& pending, uint32_t k, vec3* start, vec3* velocity) {
        const uint32_t* corner = &arrIndex[3 * static_cast<size_t>(pending.uiFirst[k])];
        const uint32_t points[4] = {corner[0], corner[1], corner[2], pending.uiSecond[k]};
        MovingPoints(arrPreviousPosition.data(), arrPosition.data(), points, start, velocity);
    };
    // The root search of pending pair k, which the filter let through.
    auto test = [&](const PendingPairs& pending, uint32_t k, std::vector<VertexTriangleImpact>& mine) {
        MovingTriangle moving;
        moving.fTolerance = kRootTolerance;
        load(pending, k, moving.vStart, moving.vVelocity);
        const vec3* p = moving.vStart;
        const vec3* u = moving.vVelocity;
        moving.certifiedRoots = true;
        pending.batch.LoadCubic(k, moving);
        float w1 = 0.0f, w2 = 0.0f, t = 0.0f;
        if (!moving.FindContact(0.0, static_cast<double>(kNoImpactTime), 0.0, w1, w2, t))
            return;
        const float w0 = 1.0f - w1 - w2;
        const vec3 c0 = p[0] + u[0] * t, c1 = p[1] + u[1] * t, c2 = p[2] + u[2] * t;
        vec3 n = Vec3Cross(c1 - c0, c2 - c0);
        Vec3Normalize(n);
        const vec3 relative = u[3] - (u[0] * w0 + u[1] * w1 + u[2] * w2);
        bool front = true;
        if (Vec3Dot(relative, n) > 0.0f) {
            n = n * -1.0f;
            front = false;
        }
        mine.push_back({pending.uiFirst[k], pending.uiSecond[k], {w0, w1, w2}, t, n, front});
    };
    // Most pairs past the sign filter are neighbours in the cloth's plane
    // that the inside test would turn down: provably too far apart
    // (PointStaysClearOfTriangle, two pairs at a time), they skip the search.
    auto flush = [&](PendingPairs& pending, std::vector<VertexTriangleImpact>& mine) {
        pending.FlushInPairs([&](uint32_t k, vec3* start, vec3* velocity) { load(pending, k, start, velocity); },
                             PointStaysClearInLanes, [&](uint32_t k) { test(pending, k, mine); });
    };
    // Triangle a as its walk reads it: its corners once, each candidate
    // setting the fourth point.
    struct WalkTriangle {
        uint32_t uiIndex, uiCorner[3], uiSimulated;
        vec3 vBoxMin, vBoxMax;
        __m128 upper, lower;
        vec3 start[4], velocity[4];
    };
    // Vertex L, whose box starts at `box`, met by triangle w with w's mark
    // row. What the walk tests comes by value: through references, the
    // mark stores could alias it.
    auto meet = [&](const uint32_t index, const uint32_t c0, const uint32_t c1, const uint32_t c2,
                    const uint32_t simulated, const __m128 upper, const __m128 lower, int32_t* const marks,
                    const uint32_t L, const float* const box, WalkTriangle& w, PendingPairs& pending,
                    std::vector<VertexTriangleImpact>& mine) __attribute__((always_inline))
    {
        // The boxes first, in one branch: most entries end there.
        if (!BoxesOverlapLanes(box, upper, lower))
            return;
        if (L >= simulated)
            return;
        if (L == c0 || L == c1 || L == c2)
            return;
        const int32_t at = static_cast<int32_t>(index);
        if (marks[L] >= at)
            return;
        marks[L] = at;
        // The candidates whose boxes meet the triangle's go through the
        // cubic and the sign filter in batches.
        w.start[3] = arrPreviousPosition[L];
        w.velocity[3] = arrPosition[L] - w.start[3];
        pending.Add(index, L, w.start, w.velocity);
        if (pending.batch.IsFull())
            flush(pending, mine);
    };
    // Two consecutive triangles (mostly the halves of one quad, whose
    // boxes nearly agree) walk the buckets of their boxes' union once
    // together when it spans at most two cells per axis, each with a mark
    // row of its own: the union holds every cell of either box, and each
    // triangle tests its own box.
    auto search = [&](int64_t a, int members, int32_t* const* rows, PendingPairs& pending,
                      std::vector<VertexTriangleImpact>& mine) {
        WalkTriangle walk[2];
        for (int k = 0; k < members; ++k) {
            const int64_t t = a + k;
            if (t < searched) {
                // The records are large and read one field each: fetched ahead.
                if (t + kRecordsAhead < searched)
                    __builtin_prefetch(&arrInteractiveTriangle[t + kRecordsAhead].collision.fTime, 1);
                ClearImpactTime(arrInteractiveTriangle[t].collision.fTime);
            }
            WalkTriangle& w = walk[k];
            const SweptBox& tri = arrSweptTriangleBox[t];
            const uint32_t* corner = &arrIndex[3 * static_cast<size_t>(t)];
            w.uiIndex = static_cast<uint32_t>(t);
            w.uiSimulated = t < uiInteractiveTriangleCount ? UINT32_MAX : uiInteractiveVertexCount;
            for (int c = 0; c < 3; ++c) {
                w.uiCorner[c] = corner[c];
                w.start[c] = arrPreviousPosition[corner[c]];
                w.velocity[c] = arrPosition[corner[c]] - w.start[c];
            }
            w.vBoxMin = tri.vBoxMin;
            w.vBoxMax = tri.vBoxMax;
            w.upper = BoxUpperLanes(tri.vBoxMax);
            w.lower = BoxLowerLanes(tri.vBoxMin);
        }
        // One triangle's walk over its own buckets.
        auto walkAlone = [&](WalkTriangle& w, int32_t* const row) {
            grid.VisitBoxBuckets(w.vBoxMin, w.vBoxMax, [&](uint32_t bucket) {
                const uint32_t* const list = grid.GetBucket(bucket);
                const uint32_t size = grid.GetBucketSize(bucket);
                const uint32_t index = w.uiIndex, c0 = w.uiCorner[0], c1 = w.uiCorner[1], c2 = w.uiCorner[2];
                const uint32_t simulated = w.uiSimulated;
                const __m128 upper = w.upper, lower = w.lower;
                int32_t* const marks = row;
                for (uint32_t j = 0; j < size; ++j) {
                    const uint32_t L = list[j];
                    meet(index, c0, c1, c2, simulated, upper, lower, marks, L, &vertexBoxes[L].vBoxMin.x, w, pending,
                         mine);
                }
            });
        };
        const float cell = grid.GetCellSize();
        bool together = members == 2;
        vec3 lo(0.0f, 0.0f, 0.0f), hi(0.0f, 0.0f, 0.0f);
        if (together) {
            together = Voxel::IsFiniteBox(walk[0].vBoxMin, walk[0].vBoxMax) &&
                       Voxel::IsFiniteBox(walk[1].vBoxMin, walk[1].vBoxMax);
            lo = walk[0].vBoxMin;
            hi = walk[0].vBoxMax;
            ElementBoxMath::Enclose(lo, hi, walk[1].vBoxMin);
            ElementBoxMath::Enclose(lo, hi, walk[1].vBoxMax);
            together = together && hi.x - lo.x <= cell && hi.y - lo.y <= cell && hi.z - lo.z <= cell;
        }
        if (!together) {
            for (int k = 0; k < members; ++k)
                walkAlone(walk[k], rows[k]);
            return;
        }
        grid.VisitBoxBuckets(lo, hi, [&](uint32_t bucket) {
            const uint32_t* const list = grid.GetBucket(bucket);
            const uint32_t size = grid.GetBucketSize(bucket);
            const uint32_t i0 = walk[0].uiIndex, i1 = walk[1].uiIndex;
            const uint32_t c00 = walk[0].uiCorner[0], c01 = walk[0].uiCorner[1], c02 = walk[0].uiCorner[2];
            const uint32_t c10 = walk[1].uiCorner[0], c11 = walk[1].uiCorner[1], c12 = walk[1].uiCorner[2];
            const uint32_t s0 = walk[0].uiSimulated, s1 = walk[1].uiSimulated;
            const __m128 upper0 = walk[0].upper, lower0 = walk[0].lower;
            const __m128 upper1 = walk[1].upper, lower1 = walk[1].lower;
            int32_t* const marks0 = rows[0];
            int32_t* const marks1 = rows[1];
            for (uint32_t j = 0; j < size; ++j) {
                const uint32_t L = list[j];
                const float* const box = &vertexBoxes[L].vBoxMin.x;
                meet(i0, c00, c01, c02, s0, upper0, lower0, marks0, L, box, walk[0], pending, mine);
                meet(i1, c10, c11, c12, s1, upper1, lower1, marks1, L, box, walk[1], pending, mine);
            }
        });
    };
    const std::vector<VertexTriangleImpact> impacts = SearchInParallel<VertexTriangleImpact, 2>(
        uiTriangleCount, uiVertexCount, arrThreadMark, arrSweptSecondMark, search, flush,
        [](const VertexTriangleImpact& x, const VertexTriangleImpact& y) {
            return x.uiTriangle != y.uiTriangle ? x.uiTriangle < y.uiTriangle : x.uiVertex < y.uiVertex;
        });
    std::vector<uint32_t>& candidates = arrImpactCandidate.arrVertex;
    for (const VertexTriangleImpact& impact : impacts) {
        TriangleVertexCollision& onTriangle = arrInteractiveTriangle[impact.uiTriangle].collision;
        VertexTriangleCollision& onVertex = arrInteractiveVertex[impact.uiVertex].collision;
        if (!(impact.fTime < std::min(onTriangle.fTime, onVertex.fTime)))
            continue;
        candidates.push_back(impact.uiVertex);
        // Each side keeps one impact: the partners it displaces lose theirs.
        if (onTriangle.fTime < kNoImpactTime)
            arrInteractiveVertex[onTriangle.uiVertex].collision.fTime = kNoImpactTime;
        if (onVertex.fTime < kNoImpactTime)
            arrInteractiveTriangle[onVertex.uiTriangle].collision.fTime = kNoImpactTime;
        onVertex.uiTriangle = impact.uiTriangle;
        onTriangle.uiVertex = impact.uiVertex;
        for (int c = 0; c < 3; ++c) {
            onVertex.fWeight[c] = impact.fWeight[c];
            onTriangle.fWeight[c] = impact.fWeight[c];
        }
        onVertex.fTime = impact.fTime;
        onTriangle.fTime = impact.fTime;
        onVertex.vNormal = impact.vNormal;
        onTriangle.vNormal = impact.vNormal * -1.0f;
        onVertex.bCovered = false;
        onVertex.bFrontSide = impact.bFrontSide;
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    bVertexImpactsListed = true;
}

void InteractiveMesh::DetectEdgeEdgeImpacts()
{
    bEdgeImpactsListed = false;
    if (edgeCollisionGrid.GetKind() != Voxel::KindEdges)
        return;
    arrImpactCandidate.arrEdge.clear();
    const int64_t edgeCount = static_cast<int64_t>(arrInteractiveEdge.size());
    // The search clears the impact times of the edges it searches from; the
    // others are cleared here.
    const int64_t searched = arrThreadMark.empty() ? 0 : std::min<int64_t>(uiEdgeCount, edgeCount);
    if (searched < edgeCount) {
#pragma omp parallel for num_threads(ThreadRows()) schedule(static)
        for (int64_t e = searched; e < edgeCount; ++e)
            ClearImpactTime(arrInteractiveEdge[e].collision.fTime);
    }
    // The records' own marks are not used here: the thread rows only, which
    // the search resets.
    if (arrThreadMark.empty()) {
        bEdgeImpactsListed = true;
        return;
    }
    if (arrSweptEdge.size() != arrInteractiveEdge.size()) {
        arrSweptEdge.resize(arrInteractiveEdge.size());
#pragma omp parallel for num_threads(ThreadRows()) schedule(static)
        for (int64_t e = 0; e < edgeCount; ++e) {
            const InteractiveEdge& edge = arrInteractiveEdge[e];
            arrSweptEdge[e] = {edge.vBoxMin, edge.vBoxMax, edge.uiVertex0, edge.uiVertex1};
        }
    }
    const SweptEdge* edges = arrSweptEdge.data();
    const Voxel& grid = edgeCollisionGrid;
    // The four moving points of pending pair k, edge a against edge b.
    auto load = [&](const PendingPairs& pending, uint32_t k, vec3* start, vec3* velocity) {
        const uint32_t a = pending.uiFirst[k], b = pending.uiSecond[k];
        const uint32_t ends[4] = {edges[a].uiVertex0, edges[a].uiVertex1, edges[b].uiVertex0, edges[b].uiVertex1};
        MovingPoints(arrPreviousPosition.data(), arrPosition.data(), ends, start, velocity);
    };
    // The root search of pending pair k, which the filter let through.
    auto test = [&](const PendingPairs& pending, uint32_t k, std::vector<EdgeEdgeImpact>& mine) {
        MovingEdge moving;
        moving.fTolerance = kRootTolerance;
        load(pending, k, moving.vStart, moving.vVelocity);
        moving.certifiedRoots = true;
        pending.batch.LoadCubic(k, moving);
        float t = 0.0f;
        if (!moving.FindRoot(0.0, static_cast<double>(kNoImpactTime), t))
            return;
        vec3 at[4];
        for (int c = 0; c < 4; ++c)
            at[c] = moving.vStart[c] + moving.vVelocity[c] * t;
        float s = 0.0f, u = 0.0f;
        if (!SegmentClosestParameters(at[0], at[1], at[2], at[3], s, u))
            return;
        vec3 n = Vec3Cross(at[1] - at[0], at[3] - at[2]);
        Vec3Normalize(n);
        const vec3 relative = (moving.vVelocity[0] * (1.0f - s) + moving.vVelocity[1] * s) -
                              (moving.vVelocity[2] * (1.0f - u) + moving.vVelocity[3] * u);
        if (Vec3Dot(n, relative) > 0.0f)
            n = n * -1.0f;
        mine.push_back({pending.uiFirst[k], pending.uiSecond[k], s, u, t, n});
    };
    // Most pairs past the sign filter are neighbours in the cloth's plane,
    // which the separation filter (SegmentsStayClear, two pairs at a time)
    // turns down.
    auto flush = [&](PendingPairs& pending, std::vector<EdgeEdgeImpact>& mine) {
        pending.FlushInPairs([&](uint32_t k, vec3* start, vec3* velocity) { load(pending, k, start, velocity); },
                             SegmentsStayClearInLanes, [&](uint32_t k) { test(pending, k, mine); });
    };
    auto search = [&](int64_t a, int, int32_t* const* rows, PendingPairs& pending, std::vector<EdgeEdgeImpact>& mine) {
        if (a < searched) {
            if (a + kRecordsAhead < searched)
                __builtin_prefetch(&arrInteractiveEdge[a + kRecordsAhead].collision.fTime, 1);
            ClearImpactTime(arrInteractiveEdge[a].collision.fTime);
        }
        const SweptEdge& edge = edges[a];
        const uint32_t a0 = edge.uiVertex0, a1 = edge.uiVertex1;
        const bool simulatedEdge = a0 < uiInteractiveVertexCount && a1 < uiInteractiveVertexCount;
        // Edge a's ends once; each candidate sets the other two points.
        vec3 start[4], velocity[4];
        for (int c = 0; c < 2; ++c) {
            const uint32_t end = c == 0 ? a0 : a1;
            start[c] = arrPreviousPosition[end];
            velocity[c] = arrPosition[end] - start[c];
        }
        // What the walk reads.
        const uint32_t top = static_cast<uint32_t>(a);
        const int32_t stamp = static_cast<int32_t>(a);
        int32_t* const row = rows[0];
        const uint32_t simulatedVertices = simulatedEdge ? UINT32_MAX : uiInteractiveVertexCount;
        const vec3 lo = edge.vBoxMin, hi = edge.vBoxMax;
        const __m128 boxUpper = BoxUpperLanes(hi), boxLower = BoxLowerLanes(lo);
        grid.VisitBoxBuckets(lo, hi, [&](uint32_t bucket) {
            const uint32_t* list = grid.GetBucket(bucket);
            // A bucket holds its edges in index order and every pair is met
            // from its lower edge: the walk goes down from the top and stops
            // at a. The candidates are sorted afterwards.
            // Copies of what the loop reads: the lambda sees the outer
            // values through references, which the mark stores could alias.
            const uint32_t first = top, end0 = a0, end1 = a1, simulated = simulatedVertices;
            const int32_t at = stamp;
            int32_t* const marks = row;
            const SweptEdge* const packed = edges;
            const __m128 upper = boxUpper, lower = boxLower;
            for (uint32_t j = grid.GetBucketSize(bucket); j > 0 && list[j - 1] > first; --j) {
                const uint32_t b = list[j - 1];
                // The boxes first, in one branch: most entries end there,
                // and a pair met again in another bucket then costs one
                // more box test instead of a mark read and store on every
                // entry.
                const SweptEdge& other = packed[b];
                if (!BoxesOverlapLanes(&other.vBoxMin.x, upper, lower))
                    continue;
                const uint32_t b0 = other.uiVertex0, b1 = other.uiVertex1;
                if (b0 >= simulated || b1 >= simulated)
                    continue;
                if (b0 == end0 || b0 == end1 || b1 == end0 || b1 == end1)
                    continue;
                if (marks[b] >= at)
                    continue;
                marks[b] = at;
                // The candidates whose boxes meet the edge's go through the
                // cubic and the sign filter in batches.
                start[2] = arrPreviousPosition[b0];
                velocity[2] = arrPosition[b0] - start[2];
                start[3] = arrPreviousPosition[b1];
                velocity[3] = arrPosition[b1] - start[3];
                pending.Add(static_cast<uint32_t>(a), b, start, velocity);
                if (pending.batch.IsFull())
                    flush(pending, mine);
            }
        });
    };
    const std::vector<EdgeEdgeImpact> impacts = SearchInParallel<EdgeEdgeImpact, 1>(
        uiEdgeCount, uiEdgeCount, arrThreadMark, arrSweptSecondMark, search, flush,
        [](const EdgeEdgeImpact& x, const EdgeEdgeImpact& y) {
            return x.uiEdge != y.uiEdge ? x.uiEdge < y.uiEdge : x.uiOther < y.uiOther;
        });
    for (const EdgeEdgeImpact& impact : impacts) {
        InteractiveEdge& edge = arrInteractiveEdge[impact.uiEdge];
        // An impact at an end vertex found by the vertex-triangle pass comes first.
        const float limit = std::min({arrInteractiveVertex[edge.uiVertex0].collision.fTime, edge.collision.fTime,
                                      arrInteractiveVertex[edge.uiVertex1].collision.fTime});
        if (!(impact.fTime < limit))
            continue;
        // In increasing order: the impacts are sorted by their edge.
        if (arrImpactCandidate.arrEdge.empty() || arrImpactCandidate.arrEdge.back() != impact.uiEdge)
            arrImpactCandidate.arrEdge.push_back(impact.uiEdge);
        EdgeEdgeCollision& record = edge.collision;
        record.uiEdge = impact.uiOther;
        record.fParam0 = impact.fParam0;
        record.fParam1 = impact.fParam1;
        record.fTime = impact.fTime;
        record.vNormal = impact.vNormal;
        record.bCovered = false;
    }
    bEdgeImpactsListed = true;
}

void InteractiveMesh::MarkCoveredCollisions()
{
    MarkCovered(nullptr);
}

void InteractiveMesh::MarkCoveredCollisions(ImpactedRecords& impacted)
{
    MarkCovered(&impacted);
}

void InteractiveMesh::MarkCovered(ImpactedRecords* impacted)
{
    // Each record's own lists decide its mark: the records are independent.
    const int threads = ThreadRows();
    const int64_t vertexCount = static_cast<int64_t>(arrInteractiveVertex.size());
    const int64_t edgeCount = static_cast<int64_t>(arrInteractiveEdge.size());
    const int64_t triangleCount = static_cast<int64_t>(arrInteractiveTriangle.size());
    std::vector<std::vector<uint32_t>> crossed(static_cast<size_t>(threads));
    // Each thread's impacted records of its static share: in thread order,
    // the lists are in increasing order.
    std::vector<ImpactedRecords> listed(impacted != nullptr ? static_cast<size_t>(threads) : 0);
    // The listing marking reads only the records that the passes which ran
    // just before it may have given an impact (every other record of their
    // kind they set to none).
    const bool vertices = impacted != nullptr && bVertexImpactsListed;
    const bool edges = impacted != nullptr && bEdgeImpactsListed;
    bVertexImpactsListed = bEdgeImpactsListed = false;
    const std::vector<uint32_t>& vertexCandidates = arrImpactCandidate.arrVertex;
    const std::vector<uint32_t>& edgeCandidates = arrImpactCandidate.arrEdge;
    const int64_t vertexWalk = vertices ? static_cast<int64_t>(vertexCandidates.size()) : vertexCount;
    const int64_t edgeWalk = edges ? static_cast<int64_t>(edgeCandidates.size()) : edgeCount;
#pragma omp parallel num_threads(threads)
    {
        ImpactedRecords* const own = impacted != nullptr ? &listed[static_cast<size_t>(omp_get_thread_num())] : nullptr;
#pragma omp for schedule(static) nowait
        for (int64_t k = 0; k < vertexWalk; ++k) {
            const int64_t i = vertices ? static_cast<int64_t>(vertexCandidates[k]) : k;
            InteractiveVertex& v = arrInteractiveVertex[i];
            if (!(v.collision.fTime <= 1.0f))
                continue;
            if (own != nullptr)
                own->arrVertex.push_back(static_cast<uint32_t>(i));
            v.collision.bCovered = std::any_of(v.arrTriangleProximity.begin(), v.arrTriangleProximity.end(),
                                               [&](const VertexTriangleProximity& p) {
                                                   return p.bInIntersection && p.uiTriangle == v.collision.uiTriangle;
                                               });
        }
#pragma omp for schedule(static) nowait
        for (int64_t k = 0; k < edgeWalk; ++k) {
            const int64_t i = edges ? static_cast<int64_t>(edgeCandidates[k]) : k;
            InteractiveEdge& e = arrInteractiveEdge[i];
            if (!(e.collision.fTime <= 1.0f))
                continue;
            if (own != nullptr)
                own->arrEdge.push_back(static_cast<uint32_t>(i));
            e.collision.bCovered =
                std::any_of(e.arrEdgeProximity.begin(), e.arrEdgeProximity.end(), [&](const EdgeEdgeProximity& p) {
                    return p.bInIntersection && p.uiEdge == e.collision.uiEdge;
                });
        }
        // The triangles with crossings, few among many, in increasing order.
        std::vector<uint32_t> mine;
#pragma omp for schedule(static)
        for (int64_t t = 0; t < triangleCount; ++t) {
            const InteractiveTriangle& tri = arrInteractiveTriangle[t];
            if (!tri.arrIntersection.empty())
                mine.push_back(static_cast<uint32_t>(t));
            if (own != nullptr && tri.collision.fTime <= 1.0f)
                own->arrTriangle.push_back(static_cast<uint32_t>(t));
        }
        crossed[static_cast<size_t>(omp_get_thread_num())] = std::move(mine);
    }
    if (impacted != nullptr) {
        impacted->arrVertex.clear();
        impacted->arrEdge.clear();
        impacted->arrTriangle.clear();
        for (const ImpactedRecords& part : listed) {
            impacted->arrVertex.insert(impacted->arrVertex.end(), part.arrVertex.begin(), part.arrVertex.end());
            impacted->arrEdge.insert(impacted->arrEdge.end(), part.arrEdge.begin(), part.arrEdge.end());
            impacted->arrTriangle.insert(impacted->arrTriangle.end(), part.arrTriangle.begin(), part.arrTriangle.end());
        }
    }
    for (const std::vector<uint32_t>& list : crossed) {
        for (const uint32_t t : list) {
            for (const TriangleEdgeIntersection& crossing : arrInteractiveTriangle[t].arrIntersection) {
                if (crossing.uiEdge >= arrInteractiveEdge.size())
                    continue;
                const InteractiveEdge& edge = arrInteractiveEdge[crossing.uiEdge];
                for (uint32_t end : {edge.uiVertex0, edge.uiVertex1}) {
                    VertexTriangleCollision& impact = arrInteractiveVertex[end].collision;
                    if (impact.fTime <= 1.0f && impact.uiTriangle == t)
                        impact.bCovered = true;
                }
            }
        }
    }
    // A crossing on a traced path covers the edge-edge impacts between the
    // crossing edge and the pierced triangle's sides, in either direction.
    for (const IntersectionPath& path : arrIntersectionPath) {
        for (const Intersection& item : path) {
            if (item.uiTriangle >= arrInteractiveTriangle.size())
                continue;
            const InteractiveTriangle& tri = arrInteractiveTriangle[item.uiTriangle];
            if (item.uiIndex >= tri.arrIntersection.size())
                continue;
            const uint32_t c = tri.arrIntersection[item.uiIndex].uiEdge;
            if (c >= arrInteractiveEdge.size())
                continue;
            for (uint32_t side : tri.uiEdge) {
                if (arrInteractiveEdge[side].collision.uiEdge == c)
                    arrInteractiveEdge[side].collision.bCovered = true;
                if (arrInteractiveEdge[c].collision.uiEdge == side)
                    arrInteractiveEdge[c].collision.bCovered = true;
            }
        }
    }
}

} // namespace Quilvane

/*
 * Files element indices into a hashed grid: a position becomes a cell relative to vOrigin, and the
 * cell's hash picks a bucket. Init must create the buckets first, since the inserts shown here
 * file nothing while the count is 0. A fill sets the origin before it computes any cell, because
 * cells filed under another origin would not match later lookups. Buckets are emptied by size,
 * then filled in index order, by one thread or by a team that divides the buckets among its
 * members.
 */
#include "Simulation/Voxel.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <omp.h>

#include "Source/Common/SaturatingCast.h"

namespace Quilvane {

namespace {

// Multiples of 3 are never taken; the rest are tried by 5, 7, 11, 13, …
// (steps of 2 and 4). 1 counts as prime, which ends the downward search.
bool IsBucketPrime(int64_t n)
{
    if (n == 1)
        return true;
    if (n < 1 || n % 3 == 0 || n % 2 == 0)
        return false;
    // Steps of 2 and 4 in turn visit just the divisors that are multiples of neither 2 nor 3.
    int64_t step = 2;
    for (int64_t d = 5; d * d <= n; d += step, step = 6 - step) {
        if (n % d == 0)
            return false;
    }
    return true;
}

} // namespace

// The most cells a box may visit one by one: 10 buckets allow 64, 100 buckets allow 400. Beyond
// that, filing into every bucket once is less work.
double Voxel::CellBudget(uint32_t bucketCount)
{
    return std::max(64.0, 4.0 * static_cast<double>(bucketCount));
}

Voxel::Voxel(Voxel&& other) noexcept
{
    *this = std::move(other);
}

// The source ends up without buckets but keeps its kind, cell size and origin; it needs Init
// before it can be filled again.
Voxel& Voxel::operator=(Voxel&& other) noexcept
{
    if (this == &other)
        return *this;
    iKind = other.iKind;
    iFillThreads = other.iFillThreads;
    fCellSize = other.fCellSize;
    SetBucketStep(other.uiBucketStep);
    arrBucket = std::move(other.arrBucket);
    SetBucketCount(other.uiBucketCount);
    vOrigin = other.vOrigin;
    // The counts describe the arrays: the source keeps neither.
    other.Clear();
    return *this;
}

Voxel::~Voxel()
{
    Clear();
}

// Takes the nearer accepted count, the upper one on a tie: 8 gives 7, 10 gives 11, and 9 lies
// between 7 and 11 and gives 11. As 3 is refused, a request for 3 gives 5.
uint32_t Voxel::ChooseBucketCount(int requestedBucketCount)
{
    const int64_t r = requestedBucketCount;
    if (r <= 1)
        return 1;
    int64_t below = (r % 2 != 0) ? r : r - 1;
    while (below > 1 && !IsBucketPrime(below))
        below -= 2;
    if (below < 1)
        below = 1;
    int64_t above = (r % 2 != 0) ? r : r + 1;
    while (!IsBucketPrime(above))
        above += 2;
    return static_cast<uint32_t>((r - below) < (above - r) ? below : above);
}

void Voxel::Init(int requestedBucketCount, int bucketStep)
{
    // Count and step must be set before the assign below, which sizes the buckets from both.
    SetBucketCount(ChooseBucketCount(requestedBucketCount));
    SetBucketStep(bucketStep < 1 ? 1u : static_cast<uint32_t>(bucketStep));
    arrBucket.assign(uiBucketCount, Bucket{std::vector<uint32_t>(uiBucketStep, 0u), 0u, uiBucketStep});
}

void Voxel::Clear()
{
    arrBucket.clear();
    arrBucket.shrink_to_fit();
    SetBucketCount(0);
    SetBucketStep(0);
}

void Voxel::SetOrigin2D(float x, float y)
{
    vOrigin.x = x;
    vOrigin.y = y;
}

void Voxel::GetCellCoordinates(const vec2& point, int32_t& x, int32_t& y) const
{
    x = CellCoordinate(point.x, vOrigin.x);
    y = CellCoordinate(point.y, vOrigin.y);
}

// Unsigned arithmetic lets negative coordinates wrap without undefined behaviour. Different cells
// can share a bucket: (0, 33) and (1, 0) both hash to 5859942, so a bucket's content is only a
// list of candidates.
uint32_t Voxel::GetBucketIndex(int32_t x, int32_t y) const
{
    return BucketOfHash(33u * static_cast<uint32_t>(x) + static_cast<uint32_t>(y) + 5859909u);
}

// The entry storage stays allocated, so the next fill can reuse it.
void Voxel::ResetBucketSizes()
{
    for (Bucket& bucket : arrBucket)
        bucket.uiSize = 0;
}

void Voxel::FileBox3D(const vec3& lo, const vec3& hi, uint32_t element)
{
    VisitBoxBuckets(lo, hi, [&](uint32_t j) { AppendToBucket(j, element); });
}

// Calls box twice per element, for the origin and for the filing, and from several threads at
// once; both calls must give the same answer.
void Voxel::FillInParallel(uint32_t count, const void* from, BoxOf box)
{
    const int threads = iFillThreads;
    const float top = std::numeric_limits<float>::max();
    // Thread k files the elements of its own stretch; the entries it makes
    // wait in lists by the thread that owns their bucket (bucket mod the
    // team), and each owner appends its lists in the order of the stretches,
    // so that every bucket receives its elements in index order.
    struct Entry {
        uint32_t uiBucket;
        uint32_t uiElement;
    };
    const size_t team = static_cast<size_t>(threads);
    // One list per pair of stretch and owner, so each has a single writer and needs no lock. A
    // team smaller than requested uses only the front part.
    std::vector<std::vector<Entry>> waiting(team * team);
    std::vector<vec3> lowest(team, vec3(top, top, top));
#pragma omp parallel num_threads(threads)
    {
        const size_t k = static_cast<size_t>(omp_get_thread_num());
        const size_t n = static_cast<size_t>(omp_get_num_threads());
        // The 64-bit product cannot overflow, and neighbouring stretches share their bound: 10
        // elements on 4 threads split at 0, 2, 5, 7, 10.
        const uint32_t begin = static_cast<uint32_t>(static_cast<uint64_t>(count) * k / n);
        const uint32_t end = static_cast<uint32_t>(static_cast<uint64_t>(count) * (k + 1) / n);
        // The smallest lower corner of the stretch, then of all stretches
        // in their order: the comparison keeps the first of equal values,
        // as the serial walk does.
        vec3 low(top, top, top);
        for (uint32_t i = begin; i < end; ++i) {
            const vec3* lo = nullptr;
            const vec3* hi = nullptr;
            if (!box(from, i, lo, hi))
                continue;
            low.x = lo->x < low.x ? lo->x : low.x;
            low.y = lo->y < low.y ? lo->y : low.y;
            low.z = lo->z < low.z ? lo->z : low.z;
        }
        // Must be stored before the barrier, as the single block reads the values of all threads.
        lowest[k] = low;
#pragma omp barrier
#pragma omp single
        {
            vOrigin = vec3(top, top, top);
            for (const vec3& l : lowest) {
                vOrigin.x = l.x < vOrigin.x ? l.x : vOrigin.x;
                vOrigin.y = l.y < vOrigin.y ? l.y : vOrigin.y;
                vOrigin.z = l.z < vOrigin.z ? l.z : vOrigin.z;
            }
        }
        // The implied barrier of the single: every thread sees the origin.
        std::vector<Entry>* mine = &waiting[k * n];
        for (uint32_t i = begin; i < end; ++i) {
            const vec3* lo = nullptr;
            const vec3* hi = nullptr;
            if (!box(from, i, lo, hi))
                continue;
            // With 4 threads, bucket 10 goes to list 2, which thread 2 alone empties later.
            VisitBoxBuckets(*lo, *hi, [&](uint32_t j) { mine[j % n].push_back({j, i}); });
        }
#pragma omp for schedule(static)
        for (int64_t j = 0; j < static_cast<int64_t>(uiBucketCount); ++j)
            arrBucket[static_cast<size_t>(j)].uiSize = 0;
        // The barrier of the loop: every list is complete and every bucket empty.
        for (size_t stretch = 0; stretch < n; ++stretch) {
            for (const Entry& e : waiting[stretch * n + k])
                AppendToBucket(e.uiBucket, e.uiElement);
        }
    }
}

void Voxel::FileBox2D(const vec2& lo, const vec2& hi, uint32_t element)
{
    int32_t x0, y0, x1, y1;
    GetCellCoordinates(lo, x0, y0);
    GetCellCoordinates(hi, x1, y1);
    if (x1 < x0 || y1 < y0)
        return;
    // Computed in double because the span of two int32_t coordinates can exceed 32 bits. Both ends
    // count: x 2..4 and y 0..1 make 6 cells.
    const double cells = (static_cast<double>(x1) - x0 + 1.0) * (static_cast<double>(y1) - y0 + 1.0);
    if (cells > CellBudget(uiBucketCount)) {
        for (uint32_t j = 0; j < uiBucketCount; ++j)
            AppendToBucket(j, element);
        return;
    }
    // 64-bit counters let the loops end even when x1 or y1 is the largest int32_t.
    for (int64_t x = x0; x <= x1; ++x)
        for (int64_t y = y0; y <= y1; ++y)
            AppendToBucket(GetBucketIndex(static_cast<int32_t>(x), static_cast<int32_t>(y)), element);
}

void Voxel::InsertTriangleBoxes(const std::vector<TriangleBox>& boxes)
{
    iKind = KindTriangles;
    if (uiBucketCount == 0)
        return;
    // Without boxes no lower corner exists, so the origin takes the largest float, as in a
    // parallel fill that keeps nothing.
    if (boxes.empty()) {
        const float top = std::numeric_limits<float>::max();
        vOrigin = vec3(top, top, top);
        ResetBucketSizes();
        return;
    }
    FillRecords(KindTriangles, static_cast<uint32_t>(boxes.size()), boxes, nullptr);
}

void Voxel::InsertPoints2D(uint32_t count, const vec2* points)
{
    iKind = KindPoints;
    if (uiBucketCount == 0 || count == 0 || points == nullptr)
        return;
    float ox = std::numeric_limits<float>::max();
    float oy = std::numeric_limits<float>::max();
    // The origin needs a full pass of its own, since every cell depends on it.
    for (uint32_t i = 0; i < count; ++i) {
        ox = std::min(ox, points[i].x);
        oy = std::min(oy, points[i].y);
    }
    SetOrigin2D(ox, oy);
    ResetBucketSizes();
    for (uint32_t i = 0; i < count; ++i) {
        int32_t x, y;
        GetCellCoordinates(points[i], x, y);
        AppendToBucket(GetBucketIndex(x, y), i);
    }
}

// Finds the first and last occupied cell in 0..counts[k], both ends included, along one axis. When
// none is occupied, first is counts[k] + 1 and last is -1, so first > last marks an empty line.
void Voxel::ScanAxis(const int32_t counts[3], int32_t a, int32_t b, int axis, int32_t& first, int32_t& last) const
{
    // Wraps any axis into 0..2, negative ones too: -1 becomes 2. a and b then belong to the next
    // two axes in cyclic order, so axis 1 puts a on z and b on x.
    const int k = ((axis % 3) + 3) % 3;
    const int32_t n = counts[k];
    int32_t cell[3] = {0, 0, 0};
    cell[(k + 1) % 3] = a;
    cell[(k + 2) % 3] = b;
    // Tests the bucket, not the cell: an element from another cell with the same bucket also makes
    // this one count as occupied.
    const auto occupied = [&](int32_t c) {
        cell[k] = c;
        return uiBucketCount != 0 && arrBucket[GetBucketIndex3D(cell[0], cell[1], cell[2])].uiSize != 0;
    };
    // 64-bit walks, so that a count at the top of the range ends.
    int64_t f = 0;
    while (f <= n && !occupied(static_cast<int32_t>(f)))
        ++f;
    int64_t l = n;
    while (l >= 0 && !occupied(static_cast<int32_t>(l)))
        --l;
    // An empty line with the largest possible count leaves f one past int32_t, hence the cap.
    first = static_cast<int32_t>(std::min<int64_t>(f, std::numeric_limits<int32_t>::max()));
    last = static_cast<int32_t>(l);
}

} // namespace Quilvane

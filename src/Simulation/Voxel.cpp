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
    int64_t step = 2;
    for (int64_t d = 5; d * d <= n; d += step, step = 6 - step) {
        if (n % d == 0)
            return false;
    }
    return true;
}

} // namespace

double Voxel::CellBudget(uint32_t bucketCount)
{
    return std::max(64.0, 4.0 * static_cast<double>(bucketCount));
}

Voxel::Voxel(Voxel&& other) noexcept
{
    *this = std::move(other);
}

Voxel& Voxel::operator=(Voxel&& other) noexcept
{
    if (this == &other)
        return *this;
    iKind = other.iKind;
    iFillThreads = other.iFillThreads;
    bFileByMask = other.bFileByMask;
    fCellSize = other.fCellSize;
    SetBucketStep(other.uiBucketStep);
    arrBucket = std::move(other.arrBucket);
    bFlat = other.bFlat;
    arrFlatStart = std::move(other.arrFlatStart);
    arrFlatEntry = std::move(other.arrFlatEntry);
    arrFlatPair = std::move(other.arrFlatPair);
    szFlatPairCount = other.szFlatPairCount;
    arrFlatWaiting = std::move(other.arrFlatWaiting);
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
    SetBucketCount(ChooseBucketCount(requestedBucketCount));
    SetBucketStep(bucketStep < 1 ? 1u : static_cast<uint32_t>(bucketStep));
    arrBucket.assign(uiBucketCount, Bucket{std::vector<uint32_t>(uiBucketStep, 0u), 0u, uiBucketStep});
    bFlat = false;
}

void Voxel::Clear()
{
    arrBucket.clear();
    arrBucket.shrink_to_fit();
    bFlat = false;
    arrFlatStart = {};
    arrFlatEntry = {};
    arrFlatPair = {};
    szFlatPairCount = 0;
    arrFlatWaiting = {};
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

uint32_t Voxel::GetBucketIndex(int32_t x, int32_t y) const
{
    return BucketOfHash(33u * static_cast<uint32_t>(x) + static_cast<uint32_t>(y) + 5859909u);
}

void Voxel::ResetBucketSizes()
{
    bFlat = false;
    for (Bucket& bucket : arrBucket)
        bucket.uiSize = 0;
}

uint32_t Voxel::StartBuckets(uint32_t first, uint32_t end, uint32_t running)
{
    uint32_t* next = arrFlatStart.data() + 1;
    const uint32_t step = uiBucketStep;
    for (uint32_t j = first; j < end; ++j) {
        const uint32_t size = next[j];
        next[j] = running;
        running += size;
        if (size > step)
            arrBucket[j].uiCapacity = CapacityAfter(arrBucket[j].uiCapacity, size);
    }
    return running;
}

void Voxel::FinishFlatFill()
{
    const uint32_t running = StartBuckets(0, uiBucketCount, 0);
    arrFlatEntry.resize(running);
    const FlatPair* pairs = arrFlatPair.data();
    uint32_t* next = arrFlatStart.data() + 1;
    uint32_t* entry = arrFlatEntry.data();
    const size_t count = szFlatPairCount;
    // The step before has pushed the starts and the entries out of the
    // cache: the start of a pair a little ahead is requested, and the entry
    // line of a nearer one, whose start is on its way by then.
    constexpr size_t startsAhead = 16;
    constexpr size_t entriesAhead = 8;
    for (size_t k = 0; k < count; ++k) {
        if (k + startsAhead < count)
            __builtin_prefetch(&next[pairs[k + startsAhead].uiBucket], 1);
        if (k + entriesAhead < count)
            __builtin_prefetch(&entry[next[pairs[k + entriesAhead].uiBucket]], 1);
        entry[next[pairs[k].uiBucket]++] = pairs[k].uiElement;
    }
    bFlat = true;
}

Voxel::FlatPair* Voxel::GrowFlatPairs()
{
    arrFlatPair.resize(std::max<size_t>(kFirstPairRoom, 2 * arrFlatPair.size()));
    return arrFlatPair.data();
}

void Voxel::WaitingPairs::Grow()
{
    const size_t larger = std::max<size_t>(kFirstPairRoom, 2 * room);
    std::unique_ptr<FlatPair[]> grown(new FlatPair[larger]);
    std::copy(data.get(), data.get() + size, grown.get());
    data = std::move(grown);
    room = larger;
}

void Voxel::FillInParallel(uint32_t count, const void* from, BoxOf box, const vec3* lowestKept)
{
    const int threads = iFillThreads;
    const float top = std::numeric_limits<float>::max();
    const uint32_t buckets = uiBucketCount;
    // The elements fall into runs, a few per thread, taken by the threads as
    // they come free (boxes over more cells make some runs slower); a run's
    // pairs are listed by the thread that owns their bucket (owners hold
    // contiguous ranges of buckets), and each owner counts, sums and
    // scatters its lists in the order of the runs, so that every bucket
    // receives its elements in index order.
    const size_t team = static_cast<size_t>(threads);
    const size_t runs = kFillRunsPerThread * team;
    if (arrFlatWaiting.size() < runs * team)
        arrFlatWaiting.resize(runs * team);
    std::vector<vec3> lowest(team, vec3(top, top, top));
    std::vector<uint32_t> base(team + 1, 0u);
    // The old buckets are gone from here on: the threads' visits must not
    // read them (to request their lines) while the owners rewrite them.
    bFlat = false;
    arrFlatStart.resize(static_cast<size_t>(buckets) + 1);
    arrFlatStart[0] = 0;
    // Bucket j counts, starts and then ends in next[j].
    uint32_t* next = arrFlatStart.data() + 1;
    if (lowestKept != nullptr)
        vOrigin = *lowestKept;
#pragma omp parallel num_threads(threads)
    {
        const size_t k = static_cast<size_t>(omp_get_thread_num());
        const size_t n = static_cast<size_t>(omp_get_num_threads());
        const uint32_t begin = static_cast<uint32_t>(static_cast<uint64_t>(count) * k / n);
        const uint32_t end = static_cast<uint32_t>(static_cast<uint64_t>(count) * (k + 1) / n);
        if (lowestKept == nullptr) {
            // The smallest lower corner of the stretch, then of all
            // stretches in their order: the comparison keeps the first of
            // equal values, as the serial walk does.
            vec3 low(top, top, top);
            for (uint32_t i = begin; i < end; ++i) {
                const vec3* lo = nullptr;
                const vec3* hi = nullptr;
                if (!box(from, i, lo, hi))
                    continue;
                LowerCorner(low, *lo);
            }
            lowest[k] = low;
#pragma omp barrier
#pragma omp single
            {
                vOrigin = vec3(top, top, top);
                for (const vec3& l : lowest)
                    LowerCorner(vOrigin, l);
            }
            // The implied barrier of the single: every thread sees the
            // origin.
        }
        // Bucket j belongs to thread (j · scale) >> 32, scale = ⌊2³² · n /
        // buckets⌋: a multiply instead of a division per pair, below n for
        // every bucket and growing with j, so that thread o owns the buckets
        // [first(o), first(o + 1)) with first(o) = ⌈o · 2³² / scale⌉.
        const uint64_t scale = (static_cast<uint64_t>(n) << 32) / buckets;
        const auto first = [&](size_t o) {
            const uint64_t j = ((static_cast<uint64_t>(o) << 32) + scale - 1) / scale;
            return static_cast<uint32_t>(std::min<uint64_t>(j, buckets));
        };
#pragma omp for schedule(dynamic, 1) nowait
        for (size_t run = 0; run < runs; ++run) {
            WaitingPairs* mine = &arrFlatWaiting[run * team];
            for (size_t o = 0; o < n; ++o)
                mine[o].size = 0;
            const uint32_t runBegin = static_cast<uint32_t>(static_cast<uint64_t>(count) * run / runs);
            const uint32_t runEnd = static_cast<uint32_t>(static_cast<uint64_t>(count) * (run + 1) / runs);
            for (uint32_t i = runBegin; i < runEnd; ++i) {
                const vec3* lo = nullptr;
                const vec3* hi = nullptr;
                if (!box(from, i, lo, hi))
                    continue;
                VisitBoxBuckets(*lo, *hi, [&](uint32_t j) {
                    WaitingPairs& w = mine[(static_cast<uint64_t>(j) * scale) >> 32];
                    if (w.size == w.room) [[unlikely]]
                        w.Grow();
                    w.data[w.size++] = {j, i};
                });
            }
        }
        const uint32_t ownFirst = first(k);
        const uint32_t ownEnd = first(k + 1);
        std::fill(next + ownFirst, next + ownEnd, 0u);
#pragma omp barrier
        for (size_t run = 0; run < runs; ++run) {
            const WaitingPairs& w = arrFlatWaiting[run * team + k];
            for (size_t p = 0; p < w.size; ++p)
                ++next[w.data[p].uiBucket];
        }
        uint32_t own = 0;
        for (uint32_t j = ownFirst; j < ownEnd; ++j)
            own += next[j];
        base[k + 1] = own;
#pragma omp barrier
#pragma omp single
        {
            for (size_t o = 0; o < n; ++o)
                base[o + 1] += base[o];
            arrFlatEntry.resize(base[n]);
        }
        StartBuckets(ownFirst, ownEnd, base[k]);
        uint32_t* entry = arrFlatEntry.data();
        for (size_t run = 0; run < runs; ++run) {
            const WaitingPairs& w = arrFlatWaiting[run * team + k];
            for (size_t p = 0; p < w.size; ++p)
                entry[next[w.data[p].uiBucket]++] = w.data[p].uiElement;
        }
    }
    bFlat = true;
}

void Voxel::FileBox2D(const vec2& lo, const vec2& hi, uint32_t element)
{
    int32_t x0, y0, x1, y1;
    GetCellCoordinates(lo, x0, y0);
    GetCellCoordinates(hi, x1, y1);
    if (x1 < x0 || y1 < y0)
        return;
    const double cells = (static_cast<double>(x1) - x0 + 1.0) * (static_cast<double>(y1) - y0 + 1.0);
    if (cells > dCellBudget) {
        for (uint32_t j = 0; j < uiBucketCount; ++j)
            AppendToBucket(j, element);
        return;
    }
    for (int64_t x = x0; x <= x1; ++x)
        for (int64_t y = y0; y <= y1; ++y)
            AppendToBucket(GetBucketIndex(static_cast<int32_t>(x), static_cast<int32_t>(y)), element);
}

void Voxel::InsertTriangleBoxes(const std::vector<TriangleBox>& boxes)
{
    iKind = KindTriangles;
    if (uiBucketCount == 0)
        return;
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

void Voxel::ScanAxis(const int32_t counts[3], int32_t a, int32_t b, int axis, int32_t& first, int32_t& last) const
{
    const int k = ((axis % 3) + 3) % 3;
    const int32_t n = counts[k];
    int32_t cell[3] = {0, 0, 0};
    cell[(k + 1) % 3] = a;
    cell[(k + 2) % 3] = b;
    const auto occupied = [&](int32_t c) {
        cell[k] = c;
        return uiBucketCount != 0 && GetBucketSize(GetBucketIndex3D(cell[0], cell[1], cell[2])) != 0;
    };
    // 64-bit walks, so that a count at the top of the range ends.
    int64_t f = 0;
    while (f <= n && !occupied(static_cast<int32_t>(f)))
        ++f;
    int64_t l = n;
    while (l >= 0 && !occupied(static_cast<int32_t>(l)))
        --l;
    first = static_cast<int32_t>(std::min<int64_t>(f, std::numeric_limits<int32_t>::max()));
    last = static_cast<int32_t>(l);
}

} // namespace Quilvane

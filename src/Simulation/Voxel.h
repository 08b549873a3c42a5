#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Simulation/Base/MathTypes.h"
#include "Source/Common/SaturatingCast.h"

namespace Quilvane {

class Mesh;

// The record a 3D triangle build makes per triangle: its corners and its box
// (grown by the build's margin).
struct TriangleBox {
    uint32_t uiIndex[3] = {0, 0, 0};
    vec3 vBoxMin = vec3(0.0f, 0.0f, 0.0f);
    vec3 vBoxMax = vec3(0.0f, 0.0f, 0.0f);
};

// The spatial hash of proximity searches: a uniform grid whose cells are not
// stored but hashed into a prime number of buckets, each a growable array of
// element indices. A fill replaces the whole content; callers turn a query
// box into a range of cells, hash each cell and read the indices in those
// buckets as candidates. Candidates are not exact (an element is listed in
// every cell its box touches, cells share buckets, an index may repeat), so
// callers remove repeats with visit marks and test the candidates themselves.
//
// Cell coordinates of a point are (p − origin) / cell size per axis,
// truncated toward zero. In wrapping unsigned 32-bit arithmetic, cell
// (x, y, z) lives in bucket (−1918454973·x − 669632447·y − 887442657·z) mod
// bucket count, and the flat cell (x, y) in (33·x + y + 5859909) mod bucket
// count. Every fill and every query uses these two formulas.
class Voxel {
public:
    // What the last fill inserted.
    enum Kind : int32_t { KindPoints = 0, KindEdges = 1, KindTriangles = 2 };

    // Empty: no buckets, bucket count and step 0.
    Voxel() = default;
    Voxel(int requestedBucketCount, int bucketStep) { Init(requestedBucketCount, bucketStep); }
    // Copies hold the same buckets; a grid moved from is left empty.
    Voxel(const Voxel&) = default;
    Voxel& operator=(const Voxel&) = default;
    Voxel(Voxel&& other) noexcept;
    Voxel& operator=(Voxel&& other) noexcept;
    virtual ~Voxel();

    // Allocates the prime nearest to the request (the larger on a tie; 2
    // and 3 are never chosen, so 0, 1 and 2 give one bucket), each bucket
    // with room for one step of entries and empty. Replaces what was there.
    // A step below 1 counts as 1.
    void Init(int requestedBucketCount, int bucketStep);
    // Frees every bucket; the grid is empty again.
    void Clear();
    // The empty state, for a grid that holds nothing yet.
    void ResetEmpty() { Clear(); }

    // Threads of the 3D fills (1 by default); the grid is the same at any count.
    void SetFillThreads(int threads) { iFillThreads = threads < 1 ? 1 : threads; }
    void SetCellSize(float size) { fCellSize = size; }
    float GetCellSize() const { return fCellSize; }
    void SetOrigin2D(float x, float y);
    const vec3& GetOrigin() const { return vOrigin; }
    int32_t GetKind() const { return iKind; }

    void GetCellCoordinates(const vec2& point, int32_t& x, int32_t& y) const;
    void GetCellCoordinates3D(const vec3& point, int32_t& x, int32_t& y, int32_t& z) const
    {
        x = CellCoordinate(point.x, vOrigin.x);
        y = CellCoordinate(point.y, vOrigin.y);
        z = CellCoordinate(point.z, vOrigin.z);
    }
    // The bucket of a cell; the grid must have buckets.
    uint32_t GetBucketIndex(int32_t x, int32_t y) const;
    uint32_t GetBucketIndex3D(int32_t x, int32_t y, int32_t z) const
    {
        return BucketOfHash(kHashX * static_cast<uint32_t>(x) - kHashY * static_cast<uint32_t>(y) -
                            kHashZ * static_cast<uint32_t>(z));
    }

    uint32_t GetBucketCount() const { return uiBucketCount; }
    uint32_t GetBucketStep() const { return uiBucketStep; }
    // Number of indices used in bucket j, and room for them (a multiple of
    // the step).
    uint32_t GetBucketSize(uint32_t j) const
    {
        return bFlat ? arrFlatStart[j + 1] - arrFlatStart[j] : arrBucket[j].uiSize;
    }
    uint32_t GetBucketCapacity(uint32_t j) const { return arrBucket[j].uiCapacity; }
    // The first GetBucketSize(j) entries are the indices of bucket j.
    const uint32_t* GetBucket(uint32_t j) const
    {
        return bFlat ? arrFlatEntry.data() + arrFlatStart[j] : arrBucket[j].arrEntry.data();
    }

    // The prime that Init takes for a request.
    static uint32_t ChooseBucketCount(int requestedBucketCount);
    // A box over more cells than this is filed (and visited) once per bucket instead.
    static double CellBudget(uint32_t bucketCount);

    // Calls visit(bucket) for the bucket of every cell of the box, x
    // outermost, then y, then z; a box over more cells than the budget visits
    // every bucket once instead. Nothing for a grid without buckets, a box
    // that is not finite (no infinity or NaN reaches the cell conversion), an
    // inverted box, or one whose upper cell lies below 0 on an axis (left of
    // everything filed).
    template <class Visit>
    [[gnu::always_inline]] void VisitBoxBuckets(const vec3& lo, const vec3& hi, Visit&& visit) const
    {
        int32_t cell[8];
        if (uiBucketCount == 0 || !BoxCells(lo, hi, cell))
            return;
        uint32_t near[8];
        uint32_t n = 0;
        if (SmallBox(cell, [&](uint32_t j, uint32_t valid) {
                near[n] = j;
                n += valid;
            })) {
            if (bFlat) {
                // The buckets' starts, then their entries, are requested
                // together before the first visit waits for one of them.
                const uint32_t* start = arrFlatStart.data();
                for (uint32_t k = 0; k < n; ++k)
                    __builtin_prefetch(start + near[k]);
                for (uint32_t k = 0; k < n; ++k)
                    __builtin_prefetch(arrFlatEntry.data() + start[near[k]]);
            }
            for (uint32_t k = 0; k < n; ++k)
                visit(near[k]);
            return;
        }
        VisitCellRange(cell, visit);
    }
    // The buckets a fill files a box in: small(bucket, valid) for the eight
    // cells of a box over at most two cells per axis as SmallBox gives them,
    // so that the filing needs no branch per cell, and large(bucket) for the
    // cells of any other box as VisitBoxBuckets visits them.
    template <class Small, class Large>
    [[gnu::always_inline]] void FileBoxBuckets(const vec3& lo, const vec3& hi, Small&& small, Large&& large) const
    {
        int32_t cell[8];
        if (uiBucketCount == 0 || !BoxCells(lo, hi, cell))
            return;
        if (SmallBox(cell, small))
            return;
        VisitCellRange(cell, large);
    }
    // Lowers `corner` to p on every axis where p is smaller; a tie or a NaN
    // keeps the corner, so that a walk in index order keeps the first of
    // equal values, as the fills' choice of their origin does.
    static void LowerCorner(vec3& corner, const vec3& p)
    {
        corner.x = p.x < corner.x ? p.x : corner.x;
        corner.y = p.y < corner.y ? p.y : corner.y;
        corner.z = p.z < corner.z ? p.z : corner.z;
    }
    static bool IsFiniteBox(const vec3& lo, const vec3& hi)
    {
        return std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(lo.z) && std::isfinite(hi.x) &&
               std::isfinite(hi.y) && std::isfinite(hi.z);
    }

    // --- Fills. Each sets the kind, takes the smallest lower box corner of
    // what it inserts as the origin, empties every bucket and files the
    // elements in index order, each by its index in the caller's array, in
    // the bucket of every cell of its box (x outermost, then y, then z), so that every bucket
    // lists its elements in ascending order, an element's repeats side by
    // side. On a grid without buckets, or with a count of 0, a counted fill
    // only sets the kind. ---

    // Kind 0: vertex records by their vBoxMin and vBoxMax. `records` is a
    // pointer to or a vector of the records; with a byte filter only
    // vertices whose byte is not zero take part (also in the origin). A
    // caller that has the smallest lower corner of the boxes taking part
    // already may give it as `lowest` (see InsertKeptBoxes).
    template <class Records, class Filter = std::nullptr_t>
    void InsertVertices(uint32_t count, const Records& records, const Filter& filter = nullptr,
                        const vec3* lowest = nullptr)
    {
        FillRecords(KindPoints, count, records, filter, lowest);
    }
    // Kind 1: edge records; with a byte filter only edges whose byte is not
    // zero take part (also in the origin); `lowest` as for InsertVertices.
    template <class Records, class Filter = std::nullptr_t>
    void InsertEdges(uint32_t count, const Records& records, const Filter& filter = nullptr,
                     const vec3* lowest = nullptr)
    {
        FillRecords(KindEdges, count, records, filter, lowest);
    }
    // Kind 2: triangle records. A caller that has the smallest lower corner
    // of the boxes already may give it as `lowest` (see InsertKeptBoxes).
    template <class Records>
    void InsertTriangles(uint32_t count, const Records& records, const vec3* lowest = nullptr)
    {
        FillRecords(KindTriangles, count, records, nullptr, lowest);
    }
    // Kind 2: with an int filter only triangles whose value is above 0 take
    // part (also in the origin).
    template <class Records, class Filter = std::nullptr_t>
    void InsertFilteredTriangles(uint32_t count, const Records& records, const Filter& filter = nullptr)
    {
        FillRecords(KindTriangles, count, records, filter);
    }
    // Kind 2 from boxes packed apart from their records: box i is
    // [boxes[i].vMin, boxes[i].vMax] and takes part when keep[i] is not
    // zero (also in the origin). The grid is the one InsertFilteredTriangles
    // gives for the same boxes and choice. A caller that has the smallest
    // lower corner of the kept boxes already (per axis, the first of equal
    // values in index order; the largest float without any) may give it as
    // `lowest`, which spares the fill a pass over the boxes.
    template <class Box>
    void InsertKeptBoxes(uint32_t count, const Box* boxes, const uint8_t* keep, const vec3* lowest = nullptr)
    {
        iKind = KindTriangles;
        if (uiBucketCount == 0 || count == 0)
            return;
        FillBoxes(
            count,
            [boxes, keep](uint32_t i, const vec3*& lo, const vec3*& hi) {
                lo = &boxes[i].vMin;
                hi = &boxes[i].vMax;
                return keep[i] != 0;
            },
            lowest);
    }
    // Kind 2: each box by its position in the list. An empty list empties
    // the buckets and leaves the origin at the largest float.
    void InsertTriangleBoxes(const std::vector<TriangleBox>& boxes);
    // Kind 2 in the plane: 2D triangle records by their box (fMinX, fMinY,
    // fMaxX, fMaxY) and their position in the list; only the x and y of the
    // origin are set.
    template <class Record>
    void InsertBoxes2D(const std::vector<Record>& records)
    {
        iKind = KindTriangles;
        if (uiBucketCount == 0)
            return;
        float ox = std::numeric_limits<float>::max();
        float oy = std::numeric_limits<float>::max();
        for (const Record& r : records) {
            ox = r.fMinX < ox ? r.fMinX : ox;
            oy = r.fMinY < oy ? r.fMinY : oy;
        }
        SetOrigin2D(ox, oy);
        ResetBucketSizes();
        for (size_t i = 0; i < records.size(); ++i) {
            const Record& r = records[i];
            FileBox2D(vec2(r.fMinX, r.fMinY), vec2(r.fMaxX, r.fMaxY), static_cast<uint32_t>(i));
        }
    }
    // Kind 0 in the plane: point i in the bucket of its cell.
    void InsertPoints2D(uint32_t count, const vec2* points);

    // --- Builds from a triangle list: Init, one box per triangle grown by
    // the margin, then InsertTriangleBoxes. The grid must be empty when they
    // start. False when the mean box extent is below 1e-5: the buckets then
    // exist but are empty and the cell size, origin and kind are unchanged.
    // Corners index the position array. ---

    // With the given cell size.
    bool BuildFromTriangles(int requestedBucketCount, int bucketStep, uint32_t triangleCount, const vec3* positions,
                            const uint32_t* indices, float cellSize, float margin);
    // The cell size is the mean extent of the grown boxes.
    bool BuildFromTrianglesAutoCell(int requestedBucketCount, int bucketStep, uint32_t triangleCount,
                                    const vec3* positions, const uint32_t* indices, float margin);
    // The same for indices that may not be trusted: a triangle with a corner
    // at or beyond vertexCount is left out of the grid and of the mean.
    // `positions` holds 3 floats per vertex.
    bool BuildFromTrianglesAutoCell(int requestedBucketCount, int bucketStep, uint32_t vertexCount,
                                    uint32_t triangleCount, const float* positions, const uint32_t* indices,
                                    float margin);
    // The mesh's triangles with the cell size from them (its vertex count
    // bounds the corners).
    bool BuildFromMesh(int requestedBucketCount, int bucketStep, const Mesh& mesh, float margin);

    // Calls visit(element) for every entry of those buckets, bucket by
    // bucket in that order; an element may come more than once.
    template <class Visit>
    void VisitBoxEntries3D(const vec3& lo, const vec3& hi, Visit visit) const
    {
        VisitBoxBuckets(lo, hi, [&](uint32_t j) {
            const uint32_t* entries = GetBucket(j);
            const uint32_t size = GetBucketSize(j);
            for (uint32_t k = 0; k < size; ++k)
                visit(entries[k]);
        });
    }

    // Along the line of cells whose coordinate on axis (k + 1) mod 3 is a
    // and on axis (k + 2) mod 3 is b: the first and the last cell on axis k,
    // between 0 and counts[k] inclusive, whose bucket holds anything. With
    // none, first = counts[k] + 1 and last = −1.
    void ScanAxis(const int32_t counts[3], int32_t a, int32_t b, int axis, int32_t& first, int32_t& last) const;

protected:
    // Every bucket empty, arrays kept; the appends that follow file into the
    // buckets' own arrays.
    void ResetBucketSizes();
    // Appends an element index to a bucket, growing it by one step whenever
    // its size reaches a non-zero multiple of the step.
    void AppendToBucket(uint32_t j, uint32_t element)
    {
        Bucket& bucket = arrBucket[j];
        const uint32_t size = bucket.uiSize;
        // The rule looks at the size only: after a refill a bucket grows again
        // at each multiple of the step, whatever room it had. The entry array
        // never shrinks, so that a refill does not clear and regrow it.
        if ((size >= uiBucketStep && StepRemainder(size) == 0) || size >= bucket.uiCapacity) {
            bucket.uiCapacity = size + uiBucketStep;
            if (bucket.arrEntry.size() < bucket.uiCapacity)
                bucket.arrEntry.resize(bucket.uiCapacity, 0u);
        }
        bucket.arrEntry[size] = element;
        bucket.uiSize = size + 1;
    }
    // The cell coordinates of a box's corners as GetCellCoordinates3D gives
    // them, lo's in cell[0..2] and hi's in cell[4..6]; false when a corner
    // is not finite (no infinity or NaN reaches the conversion).
    bool BoxCells(const vec3& lo, const vec3& hi, int32_t cell[8]) const
    {
#if defined(__SSE2__)
        // Four lanes at a time with the same float operations; x − x is 0
        // exactly for every finite x and NaN otherwise.
        const __m128 a = _mm_setr_ps(lo.x, lo.y, lo.z, 0.0f);
        const __m128 b = _mm_setr_ps(hi.x, hi.y, hi.z, 0.0f);
        const __m128 zero = _mm_setzero_ps();
        const int finite =
            _mm_movemask_ps(_mm_and_ps(_mm_cmpeq_ps(_mm_sub_ps(a, a), zero), _mm_cmpeq_ps(_mm_sub_ps(b, b), zero)));
        if (finite != 0xF)
            return false;
        const __m128 origin = _mm_setr_ps(vOrigin.x, vOrigin.y, vOrigin.z, 0.0f);
        const __m128 size = _mm_set1_ps(fCellSize);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cell), SaturatingCells(_mm_div_ps(_mm_sub_ps(a, origin), size)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cell + 4),
                         SaturatingCells(_mm_div_ps(_mm_sub_ps(b, origin), size)));
#else
        if (!IsFiniteBox(lo, hi))
            return false;
        GetCellCoordinates3D(lo, cell[0], cell[1], cell[2]);
        GetCellCoordinates3D(hi, cell[4], cell[5], cell[6]);
        cell[3] = cell[7] = 0;
#endif
        return true;
    }
#if defined(__SSE2__)
    // SaturatingCast<int32_t> per lane: the truncation gives the lowest
    // value for NaN and out of range, which is right below the range, the
    // largest value above it, and 0 for NaN.
    static __m128i SaturatingCells(__m128 q)
    {
        const __m128i truncated = _mm_cvttps_epi32(q);
        const __m128i above = _mm_castps_si128(_mm_cmpge_ps(q, _mm_set1_ps(2147483648.0f)));
        const __m128i nan = _mm_castps_si128(_mm_cmpunord_ps(q, q));
        return _mm_andnot_si128(nan, _mm_xor_si128(truncated, above));
    }
#endif
    // A box over at most two cells per axis (upper cells not below 0):
    // emit(bucket, valid) for the eight cells of a 2×2×2 block in visiting
    // order, valid 1 for those of the box (always for the first) and 0 for
    // the others; false for any other box, which it leaves alone. The cells
    // are chosen without branches: the visiting loops' exits would be
    // mispredicted on such small, varying ranges.
    template <class Emit>
    [[gnu::always_inline]] bool SmallBox(const int32_t cell[8], Emit&& emit) const
    {
        const uint32_t ex = static_cast<uint32_t>(cell[4]) - static_cast<uint32_t>(cell[0]);
        const uint32_t ey = static_cast<uint32_t>(cell[5]) - static_cast<uint32_t>(cell[1]);
        const uint32_t ez = static_cast<uint32_t>(cell[6]) - static_cast<uint32_t>(cell[2]);
        if ((cell[4] | cell[5] | cell[6]) < 0 || (ex | ey | ez) > 1u)
            return false;
        const uint64_t reciprocal = ulBucketReciprocal;
        const uint32_t buckets = uiBucketCount;
        const uint32_t h = kHashX * static_cast<uint32_t>(cell[0]) - kHashY * static_cast<uint32_t>(cell[1]) -
                           kHashZ * static_cast<uint32_t>(cell[2]);
        const uint32_t hx = h + kHashX;
        emit(Remainder(h, reciprocal, buckets), 1u);
        emit(Remainder(h - kHashZ, reciprocal, buckets), ez);
        emit(Remainder(h - kHashY, reciprocal, buckets), ey);
        emit(Remainder(h - kHashY - kHashZ, reciprocal, buckets), ey & ez);
        emit(Remainder(hx, reciprocal, buckets), ex);
        emit(Remainder(hx - kHashZ, reciprocal, buckets), ex & ez);
        emit(Remainder(hx - kHashY, reciprocal, buckets), ex & ey);
        emit(Remainder(hx - kHashY - kHashZ, reciprocal, buckets), ex & ey & ez);
        return true;
    }
    // The rest of VisitBoxBuckets for any cell range.
    template <class Visit>
    void VisitCellRange(const int32_t cell[8], Visit&& visit) const
    {
        const int32_t x0 = cell[0], y0 = cell[1], z0 = cell[2];
        const int32_t x1 = cell[4], y1 = cell[5], z1 = cell[6];
        if (x1 < 0 || y1 < 0 || z1 < 0 || x1 < x0 || y1 < y0 || z1 < z0)
            return;
        const double cells = (static_cast<double>(x1) - x0 + 1.0) * (static_cast<double>(y1) - y0 + 1.0) *
                             (static_cast<double>(z1) - z0 + 1.0);
        if (cells > dCellBudget) {
            for (uint32_t j = 0; j < uiBucketCount; ++j)
                visit(j);
            return;
        }
        // The hash of GetBucketIndex3D, stepped along each axis: the same
        // value in wrapping arithmetic.
        const int64_t nx = static_cast<int64_t>(x1) - x0 + 1;
        const int64_t ny = static_cast<int64_t>(y1) - y0 + 1;
        const int64_t nz = static_cast<int64_t>(z1) - z0 + 1;
        // The divisor in locals: what the visits store cannot change it.
        const uint64_t reciprocal = ulBucketReciprocal;
        const uint32_t buckets = uiBucketCount;
        uint32_t hx = kHashX * static_cast<uint32_t>(x0) - kHashY * static_cast<uint32_t>(y0) -
                      kHashZ * static_cast<uint32_t>(z0);
        for (int64_t a = 0; a < nx; ++a, hx += kHashX) {
            uint32_t hy = hx;
            for (int64_t b = 0; b < ny; ++b, hy -= kHashY) {
                uint32_t h = hy;
                for (int64_t c = 0; c < nz; ++c, h -= kHashZ)
                    visit(Remainder(h, reciprocal, buckets));
            }
        }
    }
    // The factors of the 3D cell hash; kHashX is −1918454973 in unsigned 32 bits.
    static constexpr uint32_t kHashX = 2376512323u;
    static constexpr uint32_t kHashY = 669632447u;
    static constexpr uint32_t kHashZ = 887442657u;
    // h mod the bucket count, by a multiply instead of a division (exact for
    // every 32-bit h); the grid must have buckets.
    uint32_t BucketOfHash(uint32_t h) const
    {
        return Remainder(h, ulBucketReciprocal, uiBucketCount);
    }
    // n mod d for d ≥ 1 from reciprocal = ⌊(2⁶⁴ − 1) / d⌋ + 1.
    static uint32_t Remainder(uint32_t n, uint64_t reciprocal, uint32_t d)
    {
        const uint64_t low = reciprocal * n;
        return static_cast<uint32_t>((static_cast<unsigned __int128>(low) * d) >> 64);
    }
    // n mod the step by the same multiply (an append tests it every time);
    // the grid must have a step.
    uint32_t StepRemainder(uint32_t n) const
    {
        const uint64_t low = ulStepReciprocal * n;
        return static_cast<uint32_t>((static_cast<unsigned __int128>(low) * uiBucketStep) >> 64);
    }
    void SetBucketStep(uint32_t step)
    {
        uiBucketStep = step;
        ulStepReciprocal = step == 0 ? 0 : ~uint64_t{0} / step + 1;
    }
    // Sets the bucket count and the reciprocal that BucketOfHash uses.
    void SetBucketCount(uint32_t count)
    {
        uiBucketCount = count;
        dCellBudget = CellBudget(count);
        ulBucketReciprocal = count == 0 ? 0 : ~uint64_t{0} / count + 1;
    }
    void FileBox2D(const vec2& lo, const vec2& hi, uint32_t element);
    // The 3D fill on iFillThreads threads: box(from, i, lo, hi) gives the
    // box of element i, or false for an element left out. The origin, the
    // buckets and the order of every bucket's entries are those of the
    // serial fill.
    // A given `lowest` is the origin (see InsertKeptBoxes).
    using BoxOf = bool (*)(const void* from, uint32_t i, const vec3*& lo, const vec3*& hi);
    void FillInParallel(uint32_t count, const void* from, BoxOf box, const vec3* lowest);
    // The 3D fills list (bucket, element) pairs in element order, counting
    // them per bucket as they go, then sum the counts and scatter the pairs
    // into one array: every bucket's entries in a row, in the order of the
    // pairs. Capacities follow the append rule.
    struct FlatPair {
        uint32_t uiBucket;
        uint32_t uiElement;
    };
    // Doubles the room of arrFlatPair, keeping its pairs; returns its data.
    FlatPair* GrowFlatPairs();
    static constexpr size_t kFirstPairRoom = 1024;
    // Turns the counts in arrFlatStart into starts and scatters the first
    // szFlatPairCount pairs of arrFlatPair.
    void FinishFlatFill();
    // Turns the counts of buckets [first, end) into their starts from
    // `running`, the scatter's cursors, and grows their capacities; returns
    // the start after them.
    uint32_t StartBuckets(uint32_t first, uint32_t end, uint32_t running);
    // The capacity the append rule leaves after `size` appends from empty.
    uint32_t CapacityAfter(uint32_t capacity, uint32_t size) const
    {
        return size > uiBucketStep ? (size + uiBucketStep - 1) / uiBucketStep * uiBucketStep : capacity;
    }

    // Whether the serial fill files small boxes by their eight cells (see
    // FileBoxBuckets) or visits their cells one by one.
    bool bFileByMask = true;
    // Fills of fewer elements stay on the calling thread.
    static constexpr uint32_t kParallelFillMinimum = 4096;
    // Runs of elements per fill thread that the parallel fill deals out.
    static constexpr size_t kFillRunsPerThread = 4;
    int iFillThreads = 1;

    int32_t iKind = KindPoints;
    float fCellSize = 0.0f;
    uint32_t uiBucketStep = 0;
    uint64_t ulStepReciprocal = 0;
    // Size and capacity sit beside the entries' array: a visit of a bucket
    // touches one record and the entries. The capacity is the room the
    // growth rule gives; arrEntry may hold more.
    struct Bucket {
        std::vector<uint32_t> arrEntry;
        uint32_t uiSize = 0;
        uint32_t uiCapacity = 0;
    };
    std::vector<Bucket> arrBucket;
    // After a 3D fill the entries live here instead: bucket j is
    // arrFlatEntry[arrFlatStart[j], arrFlatStart[j + 1]). A fill keeps the
    // count of bucket j in arrFlatStart[j + 1], turns it into the bucket's
    // start and scatters through it: each then ends as the next bucket's
    // start. The pairs are the fill's scratch, kept between fills.
    bool bFlat = false;
    std::vector<uint32_t> arrFlatStart;
    std::vector<uint32_t> arrFlatEntry;
    // Room for the pairs of a fill (its size is the room; the pairs are
    // the first szFlatPairCount).
    std::vector<FlatPair> arrFlatPair;
    size_t szFlatPairCount = 0;
    // The parallel fill's pairs, per (run, owner): room that is never
    // cleared, so that a refill writes each pair once. Each on lines of its
    // own: a thread bumps its sizes with every pair, beside other threads'.
    struct alignas(64) WaitingPairs {
        WaitingPairs() = default;
        WaitingPairs(WaitingPairs&&) noexcept = default;
        WaitingPairs& operator=(WaitingPairs&&) noexcept = default;
        // A copied grid starts its scratch afresh.
        WaitingPairs(const WaitingPairs&) {}
        WaitingPairs& operator=(const WaitingPairs&)
        {
            size = 0;
            return *this;
        }
        std::unique_ptr<FlatPair[]> data;
        size_t size = 0;
        size_t room = 0;
        // Twice the room (at least kFirstPairRoom), keeping the pairs.
        [[gnu::noinline]] void Grow();
    };
    std::vector<WaitingPairs> arrFlatWaiting;
    uint32_t uiBucketCount = 0;
    uint64_t ulBucketReciprocal = 0;
    // CellBudget(uiBucketCount).
    double dCellBudget = 64.0;
    vec3 vOrigin{0.0f, 0.0f, 0.0f};

private:
    // Cell coordinate on one axis: (p − origin) / cell size, truncated.
    int32_t CellCoordinate(float position, float origin) const
    {
        return SaturatingCast<int32_t>((position - origin) / fCellSize);
    }

    // Edges take part when their byte is not zero, triangles when their
    // value is above zero; no filter (null or empty) takes everything.
    template <class Filter>
    static bool Takes(const Filter& filter, uint32_t i, bool positive)
    {
        if constexpr (std::is_same_v<Filter, std::nullptr_t>) {
            return true;
        } else {
            if constexpr (std::is_pointer_v<Filter>) {
                if (filter == nullptr)
                    return true;
            } else {
                if (filter.empty())
                    return true;
            }
            return positive ? filter[i] > 0 : filter[i] != 0;
        }
    }

    template <class Records, class Filter>
    void FillRecords(int32_t kind, uint32_t count, const Records& records, const Filter& filter,
                     const vec3* lowest = nullptr)
    {
        const bool positive = kind == KindTriangles;
        iKind = kind;
        if (uiBucketCount == 0 || count == 0)
            return;
        FillBoxes(
            count,
            [&records, &filter, positive](uint32_t i, const vec3*& lo, const vec3*& hi) {
                lo = &records[i].vBoxMin;
                hi = &records[i].vBoxMax;
                return Takes(filter, i, positive);
            },
            lowest);
    }

    // The 3D fill of box(i, lo, hi) (see FillOnCallingThread), on the fill
    // threads when there are several and enough elements.
    template <class BoxAt>
    void FillBoxes(uint32_t count, const BoxAt& box, const vec3* lowest = nullptr)
    {
        if (iFillThreads > 1 && count >= kParallelFillMinimum) {
            FillInParallel(
                count, &box,
                [](const void* from, uint32_t i, const vec3*& lo, const vec3*& hi) {
                    return (*static_cast<const BoxAt*>(from))(i, lo, hi);
                },
                lowest);
            return;
        }
        FillOnCallingThread(count, box, lowest);
    }

    // The serial 3D fill: box(i, lo, hi) points lo and hi at element i's
    // box and says whether the element takes part. The pairs and their
    // counts live in locals while they are made: stores through the
    // members' arrays could alias the members themselves.
    template <class BoxAt>
    void FillOnCallingThread(uint32_t count, BoxAt box, const vec3* lowest = nullptr)
    {
        const float top = std::numeric_limits<float>::max();
        // The lowest corner in locals: the boxes could alias the origin.
        vec3 origin(top, top, top);
        if (lowest != nullptr) {
            origin = *lowest;
        } else {
            for (uint32_t i = 0; i < count; ++i) {
                const vec3* lo = nullptr;
                const vec3* hi = nullptr;
                if (!box(i, lo, hi))
                    continue;
                LowerCorner(origin, *lo);
            }
        }
        vOrigin = origin;
        // The old buckets are gone from here on: the visits below must not
        // read them (to request their lines).
        bFlat = false;
        arrFlatStart.assign(static_cast<size_t>(uiBucketCount) + 1, 0u);
        uint32_t* counts = arrFlatStart.data() + 1;
        if (arrFlatPair.size() < kFirstPairRoom)
            arrFlatPair.resize(kFirstPairRoom);
        FlatPair* pairs = arrFlatPair.data();
        size_t room = arrFlatPair.size();
        size_t n = 0;
        uint32_t filed = 0;
        const auto append = [&](uint32_t j, uint32_t i) {
            if (n == room) {
                pairs = GrowFlatPairs();
                room = arrFlatPair.size();
            }
            pairs[n++] = {j, i};
            ++counts[j];
        };
        for (uint32_t i = 0; i < count; ++i) {
            const vec3* lo = nullptr;
            const vec3* hi = nullptr;
            if (!box(i, lo, hi))
                continue;
            ++filed;
            if (!bFileByMask) {
                VisitBoxBuckets(*lo, *hi, [&](uint32_t j) { append(j, i); });
                continue;
            }
            // Room for a small box's eight cells, written whether they
            // count or not.
            if (room - n < 8) {
                pairs = GrowFlatPairs();
                room = arrFlatPair.size();
            }
            FileBoxBuckets(
                *lo, *hi,
                [&](uint32_t j, uint32_t valid) {
                    pairs[n] = {j, i};
                    n += valid;
                    counts[j] += valid;
                },
                [&](uint32_t j) { append(j, i); });
        }
        // Boxes over one cell mostly leave the branch per cell predictable,
        // and writing the eight cells costs more than it saves: the next
        // fill takes the way that suits boxes like these.
        bFileByMask = n >= 2 * static_cast<size_t>(filed);
        szFlatPairCount = n;
        FinishFlatFill();
    }
    // The builds: position(v) gives vertex v; a corner at or beyond
    // vertexCount leaves its triangle out; a null cellSize takes the mean.
    template <class Position>
    bool BuildBoxes(int requestedBucketCount, int bucketStep, uint32_t vertexCount, uint32_t triangleCount,
                    Position position, const uint32_t* indices, const float* cellSize, float margin);
};

} // namespace Quilvane

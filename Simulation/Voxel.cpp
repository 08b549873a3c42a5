#include "Simulation/Voxel.h"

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

int32_t CellCoordinate(float position, float origin, float cellSize)
{
    return SaturatingCast<int32_t>((position - origin) / cellSize);
}

} // namespace

Voxel::~Voxel() { Clear(); }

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
    uiBucketCount = ChooseBucketCount(requestedBucketCount);
    uiBucketStep = bucketStep < 1 ? 1u : static_cast<uint32_t>(bucketStep);
    arrBucket.assign(uiBucketCount, std::vector<uint32_t>(uiBucketStep, 0u));
    arrBucketSize.assign(uiBucketCount, 0u);
}

void Voxel::Clear()
{
    arrBucket.clear();
    arrBucket.shrink_to_fit();
    arrBucketSize.clear();
    arrBucketSize.shrink_to_fit();
    uiBucketCount = 0;
    uiBucketStep = 0;
}

void Voxel::SetOrigin2D(float x, float y)
{
    vOrigin.x = x;
    vOrigin.y = y;
}

void Voxel::GetCellCoordinates(const vec2& point, int32_t& x, int32_t& y) const
{
    x = CellCoordinate(point.x, vOrigin.x, fCellSize);
    y = CellCoordinate(point.y, vOrigin.y, fCellSize);
}

uint32_t Voxel::GetBucketIndex(int32_t x, int32_t y) const
{
    const uint32_t h = 33u * static_cast<uint32_t>(x) + static_cast<uint32_t>(y) + 5859909u;
    return h % uiBucketCount;
}

void Voxel::ResetBucketSizes()
{
    for (uint32_t& size : arrBucketSize)
        size = 0;
}

void Voxel::AppendToBucket(uint32_t j, uint32_t element)
{
    std::vector<uint32_t>& bucket = arrBucket[j];
    uint32_t& size = arrBucketSize[j];
    if (size >= bucket.size())
        bucket.resize(static_cast<size_t>(size) + uiBucketStep, 0u);
    bucket[size] = element;
    ++size;
}

} // namespace Quilvane

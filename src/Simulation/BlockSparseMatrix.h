#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/VectorLanes.h"

namespace Quilvane {

#if defined(__SSE2__)
// m·w for a column-major 3×3 block with its three rows side by side: each
// lane forms ((a·wx + b·wy) + c·wz) in the scalar order, so the lanes hold
// the scalar results bit for bit; the fourth lane multiplies by zero.
inline __m128 Mat3TimesLanes(const float* m, const vec3& w)
{
    const __m128 v = Vec3ToLanes(w); // x y z 0
    const __m128 wx = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 0, 0, 0));
    const __m128 wy = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 1, 1, 1));
    const __m128 wz = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 2, 2, 2));
    const __m128 c0 = _mm_loadu_ps(m);
    const __m128 c1 = _mm_loadu_ps(m + 3);
    const __m128 c2 = _mm_loadu_ps(m + 5); // m5 m6 m7 m8: no read past the block
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, wx), _mm_mul_ps(c1, wy)),
                      _mm_mul_ps(_mm_shuffle_ps(c2, c2, _MM_SHUFFLE(3, 3, 2, 1)), wz));
}

#endif

// Square matrix of 3×3 blocks in compressed rows. Every entry names its
// column and the slot of its block: the two entries of one spring share a
// slot, so the product reads each block once from memory and the second use
// usually finds it in cache. Slot 0 holds a zero block for entries that
// stay out of the sum. When a matrix has diagonal blocks they are the first
// entry of every row. A column may occur more than once in a row (every
// spring has entries of its own) and the product simply adds them.
class BlockSparseMatrix {
public:
    static constexpr uint32_t kZeroSlot = 0;
    // How far ahead of its block the product requests the block stream.
    static constexpr uint32_t kPrefetchBlocks = 64;

    // Sets the row and entry counts, zeroes every vector; every entry starts
    // on the zero block, the only block.
    void Resize(int32_t rowCount, int32_t entryCount);

    // Row i times v: the sum over the row's entries, in entry order, of
    // block × v[column].
    vec3 MultiplyRow(int32_t i, const vec3* v) const
    {
        const int32_t end = arrRowStart[i + 1];
        const mat3* blocks = arrBlock.data();
        const uint32_t* slots = arrSlot.data();
        const uint32_t* columns = arrColumn.data();
#if defined(__SSE2__)
        __m128 sum = _mm_setzero_ps();
        // The fresh blocks come as one stream in slot order, between the
        // second uses of earlier ones; the hardware does not fetch it ahead
        // on its own. A prefetch never faults, so the address past the end
        // is harmless (formed as an integer, not as a pointer).
        const uintptr_t base = reinterpret_cast<uintptr_t>(blocks);
        for (int32_t e = arrRowStart[i]; e < end; ++e) {
            const uint32_t slot = slots[e];
            _mm_prefetch(reinterpret_cast<const char*>(base + (uintptr_t{slot} + kPrefetchBlocks) * sizeof(mat3)),
                         _MM_HINT_T0);
            sum = _mm_add_ps(sum, Mat3TimesLanes(blocks[slot].m, v[columns[e]]));
        }
        return LanesToVec3(sum);
#else
        float x = 0.0f, y = 0.0f, z = 0.0f;
        for (int32_t e = arrRowStart[i]; e < end; ++e) {
            const float* m = blocks[slots[e]].m;
            const vec3& w = v[columns[e]];
            x += m[0] * w.x + m[3] * w.y + m[6] * w.z;
            y += m[1] * w.x + m[4] * w.y + m[7] * w.z;
            z += m[2] * w.x + m[5] * w.y + m[8] * w.z;
        }
        return vec3(x, y, z);
#endif
    }

    const mat3& EntryBlock(int32_t e) const
    {
        return arrBlock[arrSlot[e]];
    }

    // Bytes the product reads and writes once over all rows (blocks, columns,
    // slots, row starts, the vector gathered per entry and the result).
    double ProductBytes() const;

    int32_t iRowCount = 0;
    int32_t iEntryCount = 0;
    std::vector<int32_t> arrRowStart; // iRowCount + 1 entries; the last is iEntryCount
    std::vector<uint32_t> arrColumn;
    std::vector<uint32_t> arrSlot; // per entry, its block in arrBlock
    std::vector<mat3> arrBlock; // distinct blocks; slot 0 is zero
};

// 3×3 block helpers shared by the solver's assembly.
inline mat3 Mat3Zero()
{
    return mat3{{0, 0, 0, 0, 0, 0, 0, 0, 0}};
}

// s·d·dᵀ
inline mat3 Mat3OuterScaled(const vec3& d, float s)
{
    mat3 m;
    const float c[3] = {d.x, d.y, d.z};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            m[3 * col + row] = s * c[row] * c[col];
    return m;
}

// a += s·b
inline void Mat3AddScaled(mat3& a, const mat3& b, float s)
{
    for (int i = 0; i < 9; ++i)
        a[i] += s * b[i];
}

inline mat3 Mat3Negated(const mat3& a)
{
    mat3 m;
    for (int i = 0; i < 9; ++i)
        m[i] = -a[i];
    return m;
}

inline void Mat3AddDiagonal(mat3& a, float s)
{
    a[0] += s;
    a[4] += s;
    a[8] += s;
}

inline vec3 Mat3Apply(const mat3& m, const vec3& v)
{
#if defined(__SSE2__)
    return LanesToVec3(Mat3TimesLanes(m.m, v));
#else
    return vec3(m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
                m[2] * v.x + m[5] * v.y + m[8] * v.z);
#endif
}

} // namespace Quilvane

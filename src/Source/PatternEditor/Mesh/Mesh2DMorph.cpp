#include "Source/PatternEditor/Mesh/Mesh2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <omp.h>

namespace Quilvane {

namespace {

vec2 Centroid(const vec2& a, const vec2& b, const vec2& c)
{
    return vec2((a.x + b.x + c.x) * 0.33333334f, (a.y + b.y + c.y) * 0.33333334f);
}

// False when twice the signed area lies within ±1e-5.
bool Circumcentre(const vec2& a, const vec2& b, const vec2& c, vec2& centre)
{
    const float bx = b.x - a.x;
    const float by = b.y - a.y;
    const float cx = c.x - a.x;
    const float cy = c.y - a.y;
    const float twiceArea = bx * cy - by * cx;
    if (std::fabs(twiceArea) <= 1e-5f)
        return false;
    const float b2 = bx * bx + by * by;
    const float c2 = cx * cx + cy * cy;
    const float d = 2.0f * twiceArea;
    centre = vec2(a.x + (cy * b2 - by * c2) / d, a.y + (bx * c2 - cx * b2) / d);
    return true;
}

// The centroid for a triangle with an obtuse corner (the circumcentre would
// lie outside it), else the circumcentre.
vec2 RelaxPoint(const vec2& a, const vec2& b, const vec2& c)
{
    const auto dot = [](const vec2& p, const vec2& q, const vec2& r) {
        return (q.x - p.x) * (r.x - p.x) + (q.y - p.y) * (r.y - p.y);
    };
    if (dot(a, b, c) < 0.0f || dot(b, c, a) < 0.0f || dot(c, a, b) < 0.0f)
        return Centroid(a, b, c);
    vec2 centre;
    return Circumcentre(a, b, c, centre) ? centre : Centroid(a, b, c);
}

bool IsFixed(const std::vector<uint32_t>& bits, uint32_t i)
{
    return (bits[i / 32] >> (i % 32)) & 1u;
}

// One relaxation pass: each free vertex moves to the mean of the points its
// list names; a fixed vertex, or one with an empty list, keeps its rest
// position. Each iteration writes only its own slot.
void AverageOfListed(int threads, const std::vector<uint32_t>& fixedBits,
                     const std::vector<std::vector<uint32_t>>& lists, const std::vector<vec2>& points,
                     const std::vector<vec2>& rest, std::vector<vec2>& out)
{
    const auto n = static_cast<int64_t>(rest.size());
#pragma omp parallel for num_threads(threads) schedule(static)
    for (int64_t i = 0; i < n; ++i) {
        const std::vector<uint32_t>& listed = lists[i];
        if (IsFixed(fixedBits, static_cast<uint32_t>(i)) || listed.empty()) {
            out[i] = rest[i];
            continue;
        }
        vec2 sum(0.0f, 0.0f);
        for (uint32_t k : listed) {
            sum.x += points[k].x;
            sum.y += points[k].y;
        }
        const auto count = static_cast<float>(listed.size());
        out[i] = vec2(sum.x / count, sum.y / count);
    }
}

} // namespace

int Mesh2D::DefaultThreadCount()
{
    return std::max(1, omp_get_num_procs() / 2);
}

bool Mesh2D::MorphInputsFit(const std::vector<uint32_t>& fixedBits, const std::vector<vec2>& wanted,
                            const std::vector<std::vector<uint32_t>>& vertexTriangles) const
{
    const size_t n = uiVertexCount2D;
    if (baRest.size() != n || baTri.size() != 3 * static_cast<size_t>(uiTriangleCount))
        return false;
    if (fixedBits.size() < (n + 31) / 32 || wanted.size() < n || vertexTriangles.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        for (uint32_t t : vertexTriangles[i]) {
            if (t >= uiTriangleCount)
                return false;
        }
    }
    return std::all_of(baTri.begin(), baTri.end(), [n](uint32_t index) { return index < n; });
}

// Every loop iteration writes only its own slot and reads the state of the
// previous loop, so the result is the same for every thread count.
template <typename Relax>
bool Mesh2D::Morph(const std::vector<uint32_t>& fixedBits, const std::vector<vec2>& wanted,
                   const std::vector<std::vector<uint32_t>>& vertexTriangles, int stepCount, int passCount,
                   int threadCount, Relax relax)
{
    if (!MorphInputsFit(fixedBits, wanted, vertexTriangles))
        return false;
    const int threads = threadCount < 1 ? DefaultThreadCount() : threadCount;
    const auto n = static_cast<int64_t>(uiVertexCount2D);
    const std::vector<vec2> entry = baRest;
    std::vector<vec2> scratch(baRest.size());
    // Without steps the fixed vertices go to their targets at once.
    const int stages = stepCount < 1 ? 1 : stepCount + 1;
    for (int r = 0; r < stages; ++r) {
        const float t = stepCount < 1 ? 1.0f : static_cast<float>(r) / static_cast<float>(stepCount);
#pragma omp parallel for num_threads(threads) schedule(static)
        for (int64_t i = 0; i < n; ++i) {
            if (IsFixed(fixedBits, static_cast<uint32_t>(i)))
                baRest[i] = vec2(t * wanted[i].x + (1.0f - t) * entry[i].x, t * wanted[i].y + (1.0f - t) * entry[i].y);
        }
        for (int pass = 0; pass < passCount; ++pass) {
            relax(threads, scratch);
            baRest.swap(scratch);
        }
    }
    return true;
}

bool Mesh2D::MorphCircumcentric(const std::vector<uint32_t>& fixedBits, const std::vector<vec2>& wanted,
                                const std::vector<std::vector<uint32_t>>& vertexTriangles, int stepCount, int passCount,
                                int threadCount)
{
    std::vector<vec2> trianglePoint(uiTriangleCount);
    const auto relax = [&](int threads, std::vector<vec2>& out) {
        const auto m = static_cast<int64_t>(uiTriangleCount);
#pragma omp parallel for num_threads(threads) schedule(static)
        for (int64_t t = 0; t < m; ++t)
            trianglePoint[t] = RelaxPoint(baRest[baTri[3 * t]], baRest[baTri[3 * t + 1]], baRest[baTri[3 * t + 2]]);
        AverageOfListed(threads, fixedBits, vertexTriangles, trianglePoint, baRest, out);
    };
    return Morph(fixedBits, wanted, vertexTriangles, stepCount, passCount, threadCount, relax);
}

bool Mesh2D::MorphLaplacian(const std::vector<uint32_t>& fixedBits, const std::vector<vec2>& wanted,
                            const std::vector<std::vector<uint32_t>>& vertexTriangles, int stepCount, int passCount,
                            int threadCount)
{
    if (!MorphInputsFit(fixedBits, wanted, vertexTriangles))
        return false;
    // The distinct neighbours of each vertex, in the order its triangles
    // name them; the topology does not change during the morph.
    const size_t vertexCount = uiVertexCount2D;
    std::vector<std::vector<uint32_t>> neighbours(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) {
        for (uint32_t t : vertexTriangles[i]) {
            for (int k = 0; k < 3; ++k) {
                const uint32_t v = baTri[3 * static_cast<size_t>(t) + k];
                if (v != i && std::find(neighbours[i].begin(), neighbours[i].end(), v) == neighbours[i].end())
                    neighbours[i].push_back(v);
            }
        }
    }
    const auto relax = [&](int threads, std::vector<vec2>& out) {
        AverageOfListed(threads, fixedBits, neighbours, baRest, baRest, out);
    };
    return Morph(fixedBits, wanted, vertexTriangles, stepCount, passCount, threadCount, relax);
}

} // namespace Quilvane

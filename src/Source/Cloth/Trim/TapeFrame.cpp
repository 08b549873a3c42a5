/*
 * Finds the place, edge direction and normal on a draped pattern mesh for a ratio along a group of
 * outline lines. The ratio picks a line, what is left of it becomes a fraction of that line, and
 * the fraction becomes a parameter on the pattern's outline, which evaluates to a place between
 * two mesh vertices. The triangles that share those vertices then decide the normal. The outputs
 * are written last, after the checks have passed.
 */
#include "Source/Cloth/Trim/TapeFrame.h"

#include <algorithm>
#include <span>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricLineGroup.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// The triangles holding both vertices (at most two).
std::vector<uint32_t> SharedTriangles(const Pattern& pattern, uint32_t a, uint32_t b)
{
    std::vector<uint32_t> shared;
    if (a >= pattern.arrVertexTriangles2D.size() || b >= pattern.arrVertexTriangles2D.size())
        return shared;
    const std::vector<uint32_t>& ofB = pattern.arrVertexTriangles2D[b];
    // A triangle listed at both vertices has the edge from a to b as one of its sides.
    for (uint32_t t : pattern.arrVertexTriangles2D[a]) {
        if (std::find(ofB.begin(), ofB.end(), t) != ofB.end())
            shared.push_back(t);
        if (shared.size() == 2)
            break;
    }
    return shared;
}

// The triangle's corner that is neither a nor b; a itself when none is.
uint32_t ThirdVertex(const Pattern& pattern, uint32_t triangle, uint32_t a, uint32_t b)
{
    for (int k = 0; k < 3; ++k) {
        const size_t slot = 3 * static_cast<size_t>(triangle) + static_cast<size_t>(k);
        if (slot >= pattern.baTri.size())
            break;
        const uint32_t v = pattern.baTri[slot];
        if (v != a && v != b)
            return v;
    }
    return a;
}

} // namespace

bool GetTapeFrameAtRatio(const ParametricLineGroup& tape, float r, vec3& position, vec3& normal, vec3& tangent)
{
    const std::vector<float>& ratios = tape.GetRatios();
    if (tape.empty() || ratios.size() != tape.size())
        return false;
    r = std::clamp(r, 0.0f, 1.0f);
    const int i = tape.FindLineAt(r);
    const ThickParametricLine* line = tape.GetLine(static_cast<size_t>(i));
    auto* pattern = line != nullptr ? dynamic_cast<Pattern*>(line->GetShape()) : nullptr;
    if (pattern == nullptr)
        return false;
    // The ratios are the running ends of the lines. With ratios 0.25 and 1.0, r = 0.4 lies in the
    // second line: begin is 0.25, span 0.75 and f 0.2. A line with no share of the ratio has span
    // 0 and takes f = 0 instead of dividing by it.
    const float begin = i > 0 ? ratios[static_cast<size_t>(i) - 1] : 0.0f;
    const float span = ratios[static_cast<size_t>(i)] - begin;
    const float f = span > 0.0f ? std::clamp((r - begin) / span, 0.0f, 1.0f) : 0.0f;
    float t = 0.0f;
    const Line* outline = pattern->GetLineList().FindLineAt(line->GetOutlineParameterAtFraction(f, false), t);
    const vec3* positions = pattern->GetPositions();
    const uint32_t count = pattern->GetOwnVertexCount();
    if (outline == nullptr || positions == nullptr || count == 0)
        return false;
    int a = -1;
    int b = -1;
    float s = 0.0f;
    const vec3 place = outline->EvaluateOnMesh(t, std::span<const vec3>(positions, count), false, a, b, s);
    // The indices start at -1, so a call that sets no vertices is caught here, before positions is
    // read with them.
    if (a < 0 || b < 0 || static_cast<uint32_t>(a) >= count || static_cast<uint32_t>(b) >= count)
        return false;

    const vec3& pa = positions[a];
    vec3 edge = positions[b] - pa;
    Vec3Normalize(edge);
    const std::vector<uint32_t> shared = SharedTriangles(*pattern, static_cast<uint32_t>(a), static_cast<uint32_t>(b));
    vec3 result(0.0f, 0.0f, 0.0f);
    if (shared.size() == 2) {
        vec3 first;
        vec3 second;
        pattern->GetTriangleNormal3D(first, shared[0]);
        pattern->GetTriangleNormal3D(second, shared[1]);
        result = first + second;
        Vec3Normalize(result);
    } else if (shared.size() == 1) {
        const uint32_t w = ThirdVertex(*pattern, shared[0], static_cast<uint32_t>(a), static_cast<uint32_t>(b));
        // Falls back to vertex a when the third corner lies outside the mesh's own vertices, which
        // keeps the index in range.
        const vec3& pw = positions[w < count ? w : static_cast<uint32_t>(a)];
        // Drops pw onto the edge and takes the direction from pw to that foot. With pa (0,0,0),
        // edge (1,0,0) and pw (2,-3,0), along is 2, the foot (2,0,0) and the result (0,3,0), which
        // points out of the triangle.
        const float along = Vec3Dot(pw - pa, edge);
        result = (pa + edge * along) - pw;
        Vec3Normalize(result);
    }
    position = place;
    normal = result;
    tangent = edge;
    return true;
}

} // namespace Quilvane

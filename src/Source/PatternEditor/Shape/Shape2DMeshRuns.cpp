// Runs of outline mesh vertices: the nearly straight stretch of the outline
// around a mesh vertex, found on the owner pattern's 2D mesh.

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

using namespace ShapeDetail;

namespace {

// A vertex whose outline turns by no more than this (whole degrees) continues
// a straight run.
constexpr int kStraightTurnDegrees = 10;

// The outline's mesh vertices in order, a vertex shared by two lines once;
// a closed outline does not repeat its first vertex at the end.
std::vector<uint32_t> OutlineMeshRing(const LineList& lines)
{
    std::vector<uint32_t> ring;
    for (Line* line : lines) {
        for (uint32_t index : line->GetMeshPointIndices()) {
            if (ring.empty() || ring.back() != index)
                ring.push_back(index);
        }
    }
    if (lines.IsClosed() && ring.size() > 1 && ring.front() == ring.back())
        ring.pop_back();
    return ring;
}

} // namespace

void Shape2D::CollectStraightMeshRun(uint32_t meshIndex, std::set<uint32_t>& run) const
{
    run.insert(meshIndex);
    const IPatternPiece* pattern = FindOwnerPattern(const_cast<Shape2D*>(this));
    if (!pattern)
        return;
    const std::vector<uint32_t> ring = OutlineMeshRing(listLine);
    const size_t n = ring.size();
    std::map<uint32_t, size_t> place;
    for (size_t k = 0; k < n; ++k)
        place.emplace(ring[k], k);
    const bool closed = listLine.IsClosed();
    const int vertexCount = pattern->GetMesh2DVertexCount();

    // The outline neighbours of a ring place; false at an open outline's end.
    auto neighbours = [&](size_t k, uint32_t& previous, uint32_t& next) {
        if (!closed && (k == 0 || k + 1 == n))
            return false;
        previous = ring[(k + n - 1) % n];
        next = ring[(k + 1) % n];
        return n >= 3;
    };
    auto position = [&](uint32_t index, vec2& out) {
        if (index >= static_cast<uint32_t>(vertexCount))
            return false;
        out = pattern->GetMesh2DPosition(static_cast<int>(index));
        return true;
    };
    // True when the outline runs on nearly straight through the vertex.
    auto isStraight = [&](uint32_t index, uint32_t previous, uint32_t next) {
        vec2 p, a, b;
        if (!position(index, p) || !position(previous, a) || !position(next, b))
            return false;
        const vec2 u = a - p;
        const vec2 v = b - p;
        const float lu = Vec2Length(u);
        const float lv = Vec2Length(v);
        if (!(lu > kTiny) || !(lv > kTiny))
            return false;
        const float cosine = std::clamp(Dot(u, v) / (lu * lv), -1.0f, 1.0f);
        const int degrees = static_cast<int>(std::acos(cosine) * 180.0f / 3.14159265f);
        return std::abs(180 - degrees) <= kStraightTurnDegrees;
    };

    std::deque<uint32_t> queue{meshIndex};
    bool first = true;
    while (!queue.empty()) {
        const uint32_t index = queue.front();
        queue.pop_front();
        if (!first)
            run.insert(index);
        first = false;
        const auto found = place.find(index);
        uint32_t previous = 0;
        uint32_t next = 0;
        if (found == place.end() || !neighbours(found->second, previous, next) || !isStraight(index, previous, next))
            continue;
        for (uint32_t neighbour : {previous, next}) {
            if (!run.count(neighbour) && std::find(queue.begin(), queue.end(), neighbour) == queue.end())
                queue.push_back(neighbour);
        }
    }
}

} // namespace Quilvane

#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// A straight edge of the 2D geometry that the mesh preparation checks for
// pieces that come too close or cross: its two ends in 2D world coordinates
// (millimetres) and the box the edge grid files it under. Edges live by
// value in vectors; iId is the edge's position in its vector.
class Edge {
public:
    // The box stays unset until UpdateBounds.
    Edge(const vec2& start, const vec2& end, int32_t id, bool outline);
    Edge(const Edge&) = default;
    Edge& operator=(const Edge&) = default;
    virtual ~Edge() = default;

    // The stored ends; a segment edge reports its places' current positions.
    virtual vec2 GetStart() const;
    virtual vec2 GetEnd() const;
    // The box of the two ends grown by margin + 0.00001 on every side.
    virtual void UpdateBounds(float margin);

    // UpdateBounds(margin) on every edge, then the mean over the edges of
    // box width + box height (mm), from which the edge grid takes its cell
    // size. An empty vector gives 0: there is nothing to size a grid for.
    template <class E>
    static float GetMeanBoxSize(std::vector<E>& edges, float margin)
    {
        if (edges.empty())
            return 0.0f;
        float sum = 0.0f;
        for (E& edge : edges) {
            edge.UpdateBounds(margin);
            sum += (edge.fMaxX - edge.fMinX) + (edge.fMaxY - edge.fMinY);
        }
        return sum / static_cast<float>(edges.size());
    }

    vec2 v2Start;
    vec2 v2End;
    int32_t iId = 0;
    float fMinX = 0.0f;
    float fMinY = 0.0f;
    float fMaxX = 0.0f;
    float fMaxY = 0.0f;
    // On a pattern outline; line-edge searches skip pairs of two such edges.
    bool bOutline = false;
    // The grid search's query number, so that an edge met in several cells
    // is tested once per query; −1 before any.
    int32_t iVisit = -1;
};

} // namespace Quilvane

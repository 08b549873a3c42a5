/*
 * Holds a straight edge's ends and computes the padded box around them.
 */
#include "Source/PatternEditor/Line/Edge.h"

#include <algorithm>

namespace Quilvane {

Edge::Edge(const vec2& start, const vec2& end, int32_t id, bool outline)
    : v2Start(start)
    , v2End(end)
    , iId(id)
    , bOutline(outline)
{
}

vec2 Edge::GetStart() const
{
    return v2Start;
}

vec2 Edge::GetEnd() const
{
    return v2End;
}

// Uses the virtual getters, so a derived edge is boxed where it reports its ends. With margin 0,
// an edge along y = 0 still gets a height of 0.00002.
void Edge::UpdateBounds(float margin)
{
    const float m = margin + 0.00001f;
    const vec2 a = GetStart();
    const vec2 b = GetEnd();
    fMinX = std::min(a.x, b.x) - m;
    fMinY = std::min(a.y, b.y) - m;
    fMaxX = std::max(a.x, b.x) + m;
    fMaxY = std::max(a.y, b.y) + m;
}

} // namespace Quilvane

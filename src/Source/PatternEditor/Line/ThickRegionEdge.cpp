/*
 * Builds one edge record; the shorter constructor delegates with a zero normal, and construction
 * asserts that neither index is -1, the fields' unset default.
 */
#include "Source/PatternEditor/Line/ThickRegionEdge.h"

#include "Source/Common/KqAssert.h"

namespace Quilvane {

ThickRegionEdge::ThickRegionEdge(int32_t start, int32_t end, Line* line)
    : ThickRegionEdge(start, end, vec2(0.0f, 0.0f), line)
{
}

ThickRegionEdge::ThickRegionEdge(int32_t start, int32_t end, const vec2& normal, Line* line)
    : startIndex(start)
    , endIndex(end)
    , normal(normal)
    , outlineLine(line)
{
    KQ_ASSERT(start != -1 && end != -1);
}

} // namespace Quilvane

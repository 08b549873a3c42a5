#include <algorithm>
#include <cmath>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

void Pattern::ComputeSegmentPointCounts()
{
    const float distance = std::fmax(fEdgeLength, kMinEdgeLength);
    for (Shape2D* shape : GetOutlineAndInnerShapes()) {
        SegmentList& segments = shape->GetSegmentList();
        for (Segment* segment : segments) {
            double count = std::floor(static_cast<double>(segment->GetLength()) / distance);
            // A curve needs a point inside to keep its bend, and a lone
            // segment two to close into a triangle.
            const Line* line = segment->GetLine();
            if (line && line->GetType() != 0)
                count = std::max(count, 1.0);
            if (segments.size() == 1)
                count = std::max(count, 2.0);
            segment->SetMeshPointCount(count > 0.0 && count < 4294967295.0 ? static_cast<uint32_t>(count) : 0);
        }
    }
}

} // namespace Quilvane

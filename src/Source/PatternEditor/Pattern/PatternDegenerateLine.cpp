/*
 * Tells whether a pattern's own lines, and on request those of its inner shapes, include one whose
 * end points lie less than 0.1 apart.
 */
#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

bool Pattern::HasDegenerateLine(bool withInnerShapes)
{
    constexpr float kDegenerate = 0.1f;
    std::vector<Shape2D*> shapes{this};
    if (withInnerShapes)
        CollectInnerShapes(shapes);
    for (Shape2D* shape : shapes) {
        for (const Line* line : shape->GetLineList()) {
            const Point* start = line ? line->GetStartPoint() : nullptr;
            const Point* end = line ? line->GetEndPoint() : nullptr;
            // Just the end points are compared, so a long curve that returns to its start counts
            // too.
            if (start && end && Vec2Distance(start->GetPosition2D(), end->GetPosition2D()) < kDegenerate)
                return true;
        }
    }
    return false;
}

} // namespace Quilvane

/*
 * Answers which pattern lies under a position and gathers the grading points of the patterns
 * together with those of certain child shapes.
 */
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

Shape2D* PatternList::PickPattern(const vec2& position, float tolerance, Camera* view) const
{
    for (Shape2D* pattern : *this) {
        // Where patterns overlap, the earliest in the list wins.
        if (pattern && pattern->Pick(position, tolerance, true, Shape2D::kPickInside, view, false))
            return pattern;
    }
    return nullptr;
}

void PatternList::CollectGradingPoints(std::vector<Point*>& out, std::vector<std::vector<vec2>>& outPositions) const
{
    for (Shape2D* pattern : *this) {
        if (!pattern)
            continue;
        pattern->CollectGradingPoints(out, outPositions);
        // Children are plain transformers, so the cast must succeed before a shape type can be
        // asked.
        for (Transformer* child : pattern->GetChildren()) {
            auto* shape = dynamic_cast<Shape2D*>(child);
            if (shape && (shape->GetType() == 17 || shape->GetType() == 24))
                shape->CollectGradingPoints(out, outPositions);
        }
    }
}

} // namespace Quilvane

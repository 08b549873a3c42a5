// The per-size positions of a shape's points, gathered for grading: outline
// points first, then each outline line's control points.

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

void Shape2D::CollectPointSizeSpecs(std::map<Point*, std::vector<vec2>>& table) const
{
    listPoint.StoreSizePositions(table);
    for (const Line* line : listLine) {
        if (line)
            line->GetControlPoints().StoreSizePositions(table);
    }
}

void Shape2D::CollectPointSizeSpecsAt(unsigned int sizeIndex, std::vector<std::pair<Point*, vec2>>& out) const
{
    listPoint.CollectSizePositions(sizeIndex, out);
    for (const Line* line : listLine) {
        if (line)
            line->GetControlPoints().CollectSizePositions(sizeIndex, out);
    }
}

} // namespace Quilvane

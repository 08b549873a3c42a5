// The outline lines measured where the shape lies in the garment: sewing
// compares lengths across patterns, so they must be world lengths.

#include <vector>

#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

void Shape2D::ApplyWorldTransformToLines(bool recurse)
{
    listLine.UpdateOutlineParameters(GetWorldMatrix());
    if (!recurse)
        return;
    std::vector<Shape2D*> inner;
    CollectInnerShapes(inner);
    for (Shape2D* shape : inner) {
        if (shape && shape != this)
            shape->ApplyWorldTransformToLines(false);
    }
}

} // namespace Quilvane

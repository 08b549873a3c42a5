#include "Source/PatternEditor/Line/ThickRegionQuad.h"

#include "Simulation/Base/MatrixMath.h"
#include "Source/PatternEditor/Line/ThickRegionGeometry.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

bool ThickRegionQuad::QuadTouchesShape(const Shape2D* shape, bool flag) const
{
    const Shape2D* owner = shape != nullptr ? shape->GetOwnerPattern() : nullptr;
    if (owner == nullptr)
        return false;
    // Quads of an inner shape's band are in that shape's space when asked
    // with flag; otherwise in pattern space.
    mat3 m = Mat3Identity();
    if (!flag)
        m = owner->GetInverseWorldMatrix();
    else if (shape->GetType() == 17)
        m = Mat3Multiply(owner->GetInverseWorldMatrix(), shape->GetWorldMatrix());
    for (const vec2& corner : corners) {
        if (owner->IsPointInside(ThickRegionDetail::Map(m, corner)))
            return true;
    }
    return false;
}

} // namespace Quilvane

// The virtual drawing operations of a pattern: the model library holds the
// slots, the render library the OpenGL work behind them.

#include "Source/PatternEditor/Pattern/Pattern.h"

#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"

namespace Quilvane {

namespace {

// One table serves all patterns. While it is null the drawing slots do nothing.
const PatternDrawing* patternDrawing = nullptr;

} // namespace

// Keeps the pointer, not a copy, so the table must outlive its use here; passing null switches the
// drawing off again.
void SetPatternDrawing(const PatternDrawing* drawing)
{
    patternDrawing = drawing;
}

// Both the table and its entry are tested, here and in the slots below, so a table may fill in
// just some of the operations.
void Pattern::Draw2D(unsigned int flags, bool inSync, int state, Camera* camera, const KqGradingRuleData* table)
{
    if (patternDrawing && patternDrawing->draw2D)
        patternDrawing->draw2D(*this, flags, inSync, state, camera, table);
}

void Pattern::Draw2DSimple(unsigned int flags, bool inSync, int state, Camera* camera)
{
    Draw2D(flags, inSync, state, camera, nullptr);
}

void Pattern::DrawSymmetryLink2D()
{
    if (patternDrawing && patternDrawing->drawSymmetryLink2D)
        patternDrawing->drawSymmetryLink2D(*this);
}

void Pattern::DrawInstanceLink2D()
{
    if (patternDrawing && patternDrawing->drawInstanceLink2D)
        patternDrawing->drawInstanceLink2D(*this);
}

void Pattern::DrawPickedSurfacePoint2D()
{
    if (patternDrawing && patternDrawing->drawPickedSurfacePoint2D)
        patternDrawing->drawPickedSurfacePoint2D(*this);
}

void Pattern::DrawSelectedVertexCells2D()
{
    if (patternDrawing && patternDrawing->drawSelectedVertexCells2D)
        patternDrawing->drawSelectedVertexCells2D(*this);
}

void Pattern::DrawTexturedForImage()
{
    if (patternDrawing && patternDrawing->drawTexturedForImage)
        patternDrawing->drawTexturedForImage(*this);
}

// --- What the drawing asks of the pattern. ---

mat3 Pattern::GetPlacementMatrix() const
{
    // The grain angle is in degrees and is undone here, hence the minus sign. At 90 degrees the
    // cosine is 0 and the sine -1, so the rotation part takes (1, 0) to (0, -1).
    const float radians = -GetGrainAngle() * kPi / 180.0f;
    mat3 rotation = Mat3Identity();
    rotation[0] = std::cos(radians);
    rotation[1] = std::sin(radians);
    rotation[3] = -rotation[1];
    rotation[4] = rotation[0];
    const vec2 translation = GetGrainTranslation();
    return Mat3Multiply(rotation, ShapeDetail::Translation(-translation.x, -translation.y));
}

mat3 Pattern::GetPlacementOnFabricMatrix() const
{
    return Mat3Multiply(GetPlacementMatrix(), GetGrainTransform());
}

bool Pattern::HasSelectedTack() const
{
    // Without registered services the answer is false, as if no tack were selected.
    const Shape2DServices* services = GetShape2DServices();
    return services && services->HasSelectedTackOn(this);
}

void Pattern::GetOutlinePolyline(std::vector<vec2>& points, std::vector<int>& kinds) const
{
    points.clear();
    kinds.clear();
    // The polyline is built in the pattern's own frame and then moved to world coordinates in
    // place. Positions keep their order and number, so kinds still matches them index by index.
    GetLineList().BuildPolyline(points, kinds);
    const mat3 world = GetWorldMatrix();
    for (vec2& point : points)
        point = ShapeDetail::Map2D(world, point);
}

void Pattern::PaintWithPainter(QPainter* painter, unsigned int flags) const
{
    // The visibility test belongs to the pattern: a hidden one never reaches the base class
    // painting.
    if (IsVisible())
        Shape2D::PaintWithPainter(painter, flags);
}

} // namespace Quilvane

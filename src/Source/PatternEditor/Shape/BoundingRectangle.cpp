/*
 * Keeps an axis-aligned box as two corners, grows it over points and shapes, and answers hit tests
 * for the handles drawn around it. An empty box has its corners inverted at the float limits, so
 * the first point added sets both; Reset restores that state before a union is gathered. Hit
 * distances are given in pixels and multiplied by pixelSize, which keeps the handles equally easy
 * to hit at any zoom.
 */
#include "Source/PatternEditor/Shape/BoundingRectangle.h"

#include <algorithm>
#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"

namespace Quilvane {

namespace {

// The largest finite float. IsValid compares with it exactly, so the constructor and Reset must
// use this same constant.
constexpr float kExtreme = 3.4028235e38f;
// Handles answer within 6 px; the pivot within 7 px.
constexpr float kHandleTolerancePx = 6.0f;
constexpr float kPivotTolerancePx = 7.0f;
constexpr float kLabelMarginPx = 26.0f;
constexpr float kLabelBandPx = 30.0f;
// A side shorter than this counts as flat for the handles.
constexpr float kFlatSide = 0.1f;
constexpr float kSquareMinimumPx = 20.0f;

} // namespace

BoundingRectangle::BoundingRectangle() : maximum(-kExtreme, -kExtreme), minimum(kExtreme, kExtreme) {}

BoundingRectangle::~BoundingRectangle() = default;

// A box needs some extent as well as set corners: a single point is not valid, but a line is, such
// as one 50 wide and 0 high.
bool BoundingRectangle::IsValid() const
{
    if (maximum.x == -kExtreme || maximum.y == -kExtreme || minimum.x == kExtreme || minimum.y == kExtreme)
        return false;
    // Written so that NaN corners count as invalid too.
    return Vec2Distance(maximum, minimum) > 1e-5f;
}

void BoundingRectangle::Reset()
{
    maximum = vec2(-kExtreme, -kExtreme);
    minimum = vec2(kExtreme, kExtreme);
    hoverHandle = -1;
    pointA = pointB = pointC = vec2(0.0f, 0.0f);
    flag1 = 0;
    centreCrossFlag = 0;
    keepPointBOnA = 1;
    pivotHighlightFlag = 0;
    pivotHoverFlag = 0;
}

// The stored value stands first in each call on purpose: std::min and std::max return their first
// argument when the comparison fails, so a NaN coordinate leaves the box as it was. After Reset,
// adding (3, 5) puts both corners at (3, 5).
void BoundingRectangle::Extend(const vec2& point)
{
    minimum.x = std::min(minimum.x, point.x);
    minimum.y = std::min(minimum.y, point.y);
    maximum.x = std::max(maximum.x, point.x);
    maximum.y = std::max(maximum.y, point.y);
}

void BoundingRectangle::Extend(const BoundingRectangle& other)
{
    Extend(other.minimum);
    Extend(other.maximum);
}

// The corners are taken as given, without sorting, so the caller must pass the lower one first.
void BoundingRectangle::SetCorners(const vec2& low, const vec2& high)
{
    minimum = low;
    maximum = high;
}

float BoundingRectangle::GetWidth() const
{
    return std::fabs(maximum.x - minimum.x);
}
float BoundingRectangle::GetHeight() const
{
    return std::fabs(maximum.y - minimum.y);
}
float BoundingRectangle::GetArea() const
{
    return std::fabs((maximum.y - minimum.y) * (maximum.x - minimum.x));
}

vec2 BoundingRectangle::GetCenter() const
{
    return vec2((minimum.x + maximum.x) * 0.5f, (minimum.y + maximum.y) * 0.5f);
}

bool BoundingRectangle::ContainsWithLabelMargin(const vec2& point, float pixelSize) const
{
    // The top edge gets an extra band. At a pixel size of 0.5 the margin is 13 on each side, and
    // 13 + 15 = 28 above the box.
    const float margin = kLabelMarginPx * pixelSize;
    return minimum.x - margin <= point.x && point.x <= maximum.x + margin && minimum.y - margin <= point.y &&
           point.y <= maximum.y + margin + kLabelBandPx * pixelSize;
}

bool BoundingRectangle::IsNearCentre(float pixelSize, const vec2& point) const
{
    // The radius is four pixels but never under 2 units: at a pixel size of 1 it is 4, at 0.25 it
    // stays 2.
    return Vec2Distance(point, GetCenter()) < std::max(2.0f, 4.0f * pixelSize);
}

// A positive margin asks for an overlap at least that deep on both axes. For x ranges 0 to 10 and
// 8 to 20, a margin of 1 counts as overlapping and a margin of 3 does not. With margin 0, boxes
// that merely touch overlap.
bool BoundingRectangle::OverlapsWithMargin(const BoundingRectangle& other, float margin) const
{
    if (maximum.x < other.minimum.x + margin || minimum.x > other.maximum.x - margin)
        return false;
    if (maximum.y < other.minimum.y + margin || minimum.y > other.maximum.y - margin)
        return false;
    return true;
}

int BoundingRectangle::PickHandle(const vec2& point, float pixelSize)
{
    if (!IsValid())
        return -1;
    // Handles sit outside the box by this offset, so the hit positions below are those of the
    // enlarged frame, not of the corners.
    const float m = kBoxHandleOffsetPx * pixelSize;
    const float t = kHandleTolerancePx * pixelSize;
    const float left = minimum.x - m;
    const float right = maximum.x + m;
    const float bottom = minimum.y - m;
    const float top = maximum.y + m;
    const float cx = (left + right) * 0.5f;
    const float cy = (bottom + top) * 0.5f;

    bool enabled[8] = {true, true, true, true, true, true, true, true};
    const bool flatHeight = GetHeight() < kFlatSide;
    const bool flatWidth = GetWidth() < kFlatSide;
    // A flat box keeps only the handles that stretch it along its length. A box 50 wide and 0 high
    // answers at 3 and 7, the right and left middles; a flat width leaves 1 and 5, bottom and top.
    // If both sides are flat, all four middles remain and the corners are off.
    if (flatHeight || flatWidth) {
        std::fill(enabled, enabled + 8, false);
        if (flatHeight) {
            enabled[3] = enabled[7] = true;
            if (flatWidth)
                enabled[1] = enabled[5] = true;
        } else {
            enabled[1] = enabled[5] = true;
        }
    }

    // Each axis is tested by itself, so the hit area is a square around the handle, not a circle.
    auto near = [&](float x, float y, float tolerance) {
        return std::fabs(x - point.x) < tolerance && std::fabs(y - point.y) < tolerance;
    };
    int answer = -1;
    // The index is the answer: counting starts at the bottom left corner and runs anticlockwise,
    // with even numbers for corners and odd ones for side middles. The enabled array uses the same
    // order.
    const vec2 handles[8] = {vec2(left, bottom), vec2(cx, bottom), vec2(right, bottom), vec2(right, cy),
                             vec2(right, top),   vec2(cx, top),    vec2(left, top),     vec2(left, cy)};
    // The pivot is tested first and so wins over a handle lying under it.
    if (near(pointA.x, pointA.y, kPivotTolerancePx * pixelSize)) {
        answer = kPivotHandle;
    } else {
        for (int i = 0; i < 8 && answer < 0; ++i) {
            if (enabled[i] && near(handles[i].x, handles[i].y, t))
                answer = i;
        }
        // The rotation handle stands above the top middle. It comes last and does not depend on
        // the enabled array, so flat boxes can be turned too.
        if (answer < 0 && near(cx, top + kBoxRotationStemPx * pixelSize, t))
            answer = kRotationHandle;
    }
    activeHandle = answer;
    return answer;
}

void BoundingRectangle::SetToShapeOutline(const Shape2D& shape)
{
    minimum = shape.GetOutlineBounds().GetMin();
    maximum = shape.GetOutlineBounds().GetMax();
}

void BoundingRectangle::SetToUnionOfShapes(const std::vector<Shape2D*>& shapes)
{
    UnionOfShapes(*this, shapes, false);
}

void BoundingRectangle::SetToUnionOfOutlines(const std::vector<Shape2D*>& shapes)
{
    // The old extent is dropped first; a list without shapes therefore leaves an empty, invalid
    // box.
    Reset();
    for (const Shape2D* shape : shapes) {
        if (shape)
            Extend(shape->GetOutlineBounds());
    }
}

// With fresh set, each shape computes its bounds now; otherwise the bounds it already holds are
// used, which is cheaper but only as current as the shape keeps them.
void BoundingRectangle::UnionOfShapes(BoundingRectangle& rectangle, const std::vector<Shape2D*>& shapes, bool fresh)
{
    rectangle.Reset();
    for (const Shape2D* shape : shapes) {
        if (!shape)
            continue;
        if (fresh) {
            BoundingRectangle withControls;
            // Needed only because the call fills two boxes; the union uses the first.
            BoundingRectangle outline;
            shape->ComputeBoundsInto(withControls, outline, false);
            rectangle.Extend(withControls);
        } else {
            rectangle.Extend(shape->GetBounds());
        }
    }
}

void BoundingRectangle::MakeSquare()
{
    // The pixel size comes from the services, so without them the box stays unchanged.
    Shape2DServices* services = GetShape2DServices();
    if (!services)
        return;
    float side = std::max(GetWidth(), GetHeight());
    const float pixelSize = services->GetPixelSize();
    if (pixelSize > 0.0f) {
        const float smallest = kSquareMinimumPx * pixelSize;
        if (side < smallest || GetWidth() < smallest || GetHeight() < smallest)
            side = smallest;
    }
    // The minimum corner stays fixed and the maximum moves. At a pixel size of 1, a box 30 by 50
    // becomes 50 by 50, growing to the right.
    maximum = vec2(minimum.x + side, minimum.y + side);
}

} // namespace Quilvane

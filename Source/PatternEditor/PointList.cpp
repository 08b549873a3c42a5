/*
 * Numbers, searches and mirrors the points of a list. A slot may hold null: the numbering,
 * nearest-point search and size reset step over it. AppendMirrored goes through the shape's world
 * frame and back, using the small matrix helper for both trips.
 */
#include "Source/PatternEditor/PointList.h"

#include "Simulation/PlaneGeometry.h"
#include "Simulation/VectorMath.h"
#include "Source/PatternEditor/Shape2D.h"

namespace Quilvane {

namespace {

// The matrix is read column by column, with the translation in m[6] and m[7]; the bottom row is
// ignored, so only affine transforms come out right.
vec2 Apply(const mat3& m, const vec2& p) { return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]); }

} // namespace

void PointList::UpdatePointIndices()
{
    // A null slot still uses up its index: in {A, null, B}, B gets 2.
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i])
            (*this)[i]->SetListIndex(static_cast<uint32_t>(i));
    }
}

bool PointList::Contains(const Point* point) const
{
    for (Point* p : *this) {
        if (p == point)
            return true;
    }
    return false;
}

Point* PointList::FindNearest(const vec2& position) const
{
    Point* best = nullptr;
    float bestDistance = 0.0f;
    for (Point* p : *this) {
        if (!p)
            continue;
        const float d = Vec2Distance(p->GetPosition2D(), position);
        // Testing best first lets the first point in at any distance, since bestDistance starts at
        // 0.
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

void PointList::ResetSizePositions(unsigned int count)
{
    for (Point* p : *this) {
        if (p)
            p->SetSizePositions(std::vector<vec2>(count, p->GetPosition2D()));
    }
}

Point* PointList::AppendMirrored(const Shape2D* shape, const Point* source, const vec2& axisDirection,
                                 const vec2& axisOrigin, int kind, bool selected)
{
    const mat3 world = shape->GetWorldMatrix();
    const mat3 inverse = shape->GetInverseWorldMatrix();
    auto mirror = [&](const vec2& local) {
        const vec2 w = Apply(world, local);
        const vec2 foot = ProjectPointOnLine2D(axisOrigin, axisDirection, w);
        // Reflects w through its foot on the axis: with the y axis, w = (3, 1) has foot (0, 1) and
        // lands on (-3, 1).
        return Apply(inverse, foot * 2.0f - w);
    };
    std::vector<vec2> sizes;
    sizes.reserve(source->GetSizePositions().size());
    for (const vec2& s : source->GetSizePositions())
        sizes.push_back(mirror(s));
    Point* point = new Point(mirror(source->GetPosition2D()), selected, kind, sizes);
    push_back(point);
    Point::SetHandleSharedLinked(point, source->IsHandleShared());
    return point;
}

} // namespace Quilvane

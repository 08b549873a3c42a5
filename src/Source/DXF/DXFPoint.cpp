/*
 * Stores one polyline vertex with its per-size positions and answers whether thinning may treat it
 * as expendable.
 */
#include "Source/DXF/DXFPoint.h"

#include "Simulation/Base/VectorMath.h"

namespace Quilvane {

DXFPoint::DXFPoint() = default;

DXFPoint::DXFPoint(const vec2& position_, int kind_, bool fixed_) : position(position_), fixed(fixed_), kind(kind_) {}

DXFPoint::DXFPoint(const vec2& position_, int kind_, bool fixed_, const std::vector<vec2>& gradePositions_)
    : position(position_)
    , fixed(fixed_)
    , kind(kind_)
    , gradePositions(gradePositions_)
{
}

// A copy starts with hold false whatever the source had, which includes points a vector copies
// when it grows. Assignment leaves the target's own hold as it was.
DXFPoint::DXFPoint(const DXFPoint& other)
    : position(other.position)
    , fixed(other.fixed)
    , kind(other.kind)
    , gradePositions(other.gradePositions)
{
}

DXFPoint& DXFPoint::operator=(const DXFPoint& other)
{
    position = other.position;
    fixed = other.fixed;
    kind = other.kind;
    gradePositions = other.gradePositions;
    return *this;
}

DXFPoint::~DXFPoint() = default;

void DXFPoint::AddGradePosition(const vec2& p)
{
    gradePositions.push_back(p);
}

void DXFPoint::ClearGradePositions()
{
    gradePositions.clear();
}

void DXFPoint::SetGradePositions(const std::vector<vec2>& list)
{
    gradePositions = list;
}

// Grading changes the answer: a free curve point is removable until it receives its first per-size
// position.
bool DXFPoint::IsRemovable() const
{
    return kind != 0 && gradePositions.empty() && !fixed;
}

void DXFPoint::ScalePositions(float f)
{
    position *= f;
    // Per-size positions are absolute, so they must be scaled along with the vertex.
    for (vec2& p : gradePositions)
        p *= f;
}

} // namespace Quilvane

/*
 * Keeps the results of a measure build and the flags that choose what a build measures. A build
 * calls ResetBuild first, then AddCenterPair or AddOutPair for the directions it measures. The
 * pairs go into flat point lists, two points per segment, while the lengths are stored by
 * direction for GetLength. GetAnchorForLength works backwards from a wanted length to a new
 * position for the measured item. Clear drops results and flags, whereas ResetBuild leaves the
 * flags alone.
 */
#include "Source/PatternEditor/Shape/Measure2D.h"

#include <cmath>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"

namespace Quilvane {

namespace {

const char* const kCenterKeys[4] = {"ShowCenterMeasureUP", "ShowCenterMeasureLeft", "ShowCenterMeasureDown",
                                    "ShowCenterMeasureRight"};
const char* const kOutKeys[4] = {"ShowOutMeasureUP", "ShowOutMeasureLeft", "ShowOutMeasureDown", "ShowOutMeasureRight"};

} // namespace

Measure2D::Measure2D()
{
    // The flag arrays have no initialiser in the class, and Load leaves a flag untouched when its
    // key is absent, so they need a defined value here.
    for (int i = 0; i < 4; ++i) {
        centerFlags[i] = false;
        outFlags[i] = false;
    }
}

Measure2D::~Measure2D() = default;

void Measure2D::Clear()
{
    ResetBuild(vec2(0.0f, 0.0f));
    for (int i = 0; i < 4; ++i) {
        centerFlags[i] = false;
        outFlags[i] = false;
    }
}

bool Measure2D::IsDirectionShown(int code) const
{
    if (code < 0 || code > 7)
        return false;
    return code < 4 ? centerFlags[code] : outFlags[code - 4];
}

void Measure2D::SetDirectionShown(int code, bool value)
{
    if (code < 0 || code > 7)
        return;
    if (code < 4)
        centerFlags[code] = value;
    else
        outFlags[code - 4] = value;
}

bool Measure2D::IsOutMeasureShown(int direction) const
{
    if (direction < 0 || direction > 3)
        return false;
    return outFlags[direction];
}

void Measure2D::SetOutMeasureShown(int direction, bool value)
{
    if (direction < 0 || direction > 3)
        return;
    outFlags[direction] = value;
}

void Measure2D::Load(const KqVariantMap& map)
{
    for (int i = 0; i < 4; ++i)
        KqVariantMapGetBool(map, kCenterKeys[i], centerFlags[i]);
    for (int i = 0; i < 4; ++i)
        KqVariantMapGetBool(map, kOutKeys[i], outFlags[i]);
}

void Measure2D::Save(KqVariantMap& map) const
{
    for (int i = 0; i < 4; ++i)
        KqVariantMapInsert(map, kCenterKeys[i], KqVariantFromBool(centerFlags[i]));
    for (int i = 0; i < 4; ++i)
        KqVariantMapInsert(map, kOutKeys[i], KqVariantFromBool(outFlags[i]));
}

namespace {

const vec2 kDirectionSteps[4] = {vec2(0.0f, 1.0f), vec2(-1.0f, 0.0f), vec2(0.0f, -1.0f), vec2(1.0f, 0.0f)};

float PairLength(const vec2& a, const vec2& b)
{
    const vec2 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

} // namespace

void Measure2D::ResetBuild(const vec2& from)
{
    centerSegments.clear();
    outSegments.clear();
    anchor = from;
    for (int i = 0; i < 4; ++i) {
        centerLengths[i] = 0.0f;
        outLengths[i] = 0.0f;
        hasOutPair[i] = false;
    }
}

void Measure2D::AddCenterPair(int direction, const vec2& start, const vec2& end)
{
    centerSegments.push_back(start);
    centerSegments.push_back(end);
    centerLengths[direction] = PairLength(start, end);
}

void Measure2D::AddOutPair(int direction, const vec2& start, const vec2& end)
{
    outSegments.push_back(start);
    outSegments.push_back(end);
    outLengths[direction] = PairLength(start, end);
    // An out pair may have length 0 and must still take precedence over the centre pair in
    // GetLength, so its presence is recorded separately from its length.
    hasOutPair[direction] = true;
}

float Measure2D::GetLength(int direction, bool outline) const
{
    if (direction < 0 || direction > 3)
        return 0.0f;
    return outline && hasOutPair[direction] ? outLengths[direction] : centerLengths[direction];
}

vec2 Measure2D::GetAnchorForLength(float length, int direction, bool outline) const
{
    if (direction < 0 || direction > 3)
        return anchor;
    // The steps have length 1, so moving towards the outline by the surplus shortens the measure
    // by exactly that amount. With 30 to the right and 20 wanted, the anchor moves by 10 in x;
    // with 45 wanted it moves by -15.
    return anchor + kDirectionSteps[direction] * (GetLength(direction, outline) - length);
}

} // namespace Quilvane

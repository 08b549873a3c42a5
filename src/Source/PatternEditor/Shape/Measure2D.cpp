#include "Source/PatternEditor/Shape/Measure2D.h"

#include "Simulation/Base/KqVariantMap.h"

namespace Quilvane {

namespace {

const char* const kCenterKeys[4] = {"ShowCenterMeasureUP", "ShowCenterMeasureLeft", "ShowCenterMeasureDown",
                                    "ShowCenterMeasureRight"};
const char* const kOutKeys[4] = {"ShowOutMeasureUP", "ShowOutMeasureLeft", "ShowOutMeasureDown", "ShowOutMeasureRight"};

} // namespace

Measure2D::Measure2D()
{
    for (int i = 0; i < 4; ++i) {
        centerFlags[i] = false;
        outFlags[i] = false;
    }
}

Measure2D::~Measure2D() = default;

void Measure2D::Clear()
{
    centerSegments.clear();
    outSegments.clear();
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

} // namespace Quilvane

#include "Source/GuiBase/PatternWindowGhostBase.h"

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {
constexpr char kSource[] = "PatternWindowGhostBase.cpp";
}

PatternWindowGhostBase::~PatternWindowGhostBase() = default;

void PatternWindowGhostBase::SetPoint(size_t index, const vec2& point)
{
    kqAssert(index < points.size(), kSource, __LINE__);
    if (index < points.size())
        points[index] = point;
}

void PatternWindowGhostBase::SetPointType(size_t index, int32_t type)
{
    kqAssert(index < pointTypes.size(), kSource, __LINE__);
    if (index < pointTypes.size())
        pointTypes[index] = type;
}

void PatternWindowGhostBase::BuildPreview(std::vector<vec2>& outPoints, std::vector<int32_t>& outTypes) const
{
    outPoints = points;
    outTypes = pointTypes;
    ExtendPreview(outPoints, outTypes, currentPoint, showSegmentLength);
}

void PatternWindowGhostBase::ExtendPreview(std::vector<vec2>& list, std::vector<int32_t>& types, const vec2& current,
                                           bool showSegmentLength)
{
    types.resize(list.size(), kCornerPoint);
    const size_t n = types.size();
    // The second handle of a curve being pulled out.
    if (n >= 2 && types[n - 2] == kCornerPoint && types[n - 1] == kControlPoint) {
        list.push_back(current);
        types.push_back(kControlPoint);
    }
    if (list.empty() || types.back() == kControlPoint ||
        (Vec2Distance(current, list.back()) > kSamePointDistance && !showSegmentLength)) {
        list.push_back(current);
        types.push_back(kCornerPoint);
    } else {
        types.back() = kCornerPoint;
    }
}

std::unique_ptr<Shape2D> PatternWindowGhostBase::MakePreviewShape(const std::vector<vec2>& list,
                                                                  const std::vector<int32_t>& types, bool closed)
{
    std::vector<int> kinds(list.size(), kCornerPoint);
    for (size_t i = 0; i < kinds.size() && i < types.size(); ++i)
        kinds[i] = types[i] == kControlPoint ? kControlPoint : kCornerPoint;
    return std::make_unique<Shape2D>(list, kinds, nullptr, closed, false, false);
}

} // namespace Quilvane

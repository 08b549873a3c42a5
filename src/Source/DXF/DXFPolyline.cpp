#include "Source/DXF/DXFPolyline.h"

namespace Quilvane {

DXFPolyline::DXFPolyline() = default;

DXFPolyline::DXFPolyline(const std::vector<DXFPoint>& points_, bool closed_, uint32_t layer_, uint32_t tag_)
    : points(points_)
    , closed(closed_)
    , layer(layer_)
    , tag(tag_)
{
}

DXFPolyline::DXFPolyline(const DXFPolyline& other) = default;

DXFPolyline& DXFPolyline::operator=(const DXFPolyline& other)
{
    points = other.points;
    closed = other.closed;
    layer = other.layer;
    tag = other.tag;
    usedAsBoundary = other.usedAsBoundary;
    return *this;
}

DXFPolyline::~DXFPolyline() = default;

void DXFPolyline::Clear() {}

void DXFPolyline::Reset(bool /*closed*/, uint32_t /*layer*/, uint32_t /*tag*/) {}

void DXFPolyline::AssignPoints(const DXFPolyline& /*other*/) {}

std::vector<vec2> DXFPolyline::GetPositions() const
{
    return {};
}

std::vector<int32_t> DXFPolyline::GetKinds() const
{
    return {};
}

std::vector<std::vector<vec2>> DXFPolyline::GetGradePositions() const
{
    return {};
}

float DXFPolyline::GetLength() const
{
    return 0.0f;
}

void DXFPolyline::GetBounds(vec2& minimum, vec2& maximum) const
{
    minimum = vec2(0.0f, 0.0f);
    maximum = vec2(1.0f, 1.0f);
}

float DXFPolyline::GetArea() const
{
    return 0.0f;
}

bool DXFPolyline::IsClosed() const
{
    return false;
}

void DXFPolyline::Scale(float /*f*/) {}

bool DXFPolyline::RemoveMarked(const std::vector<bool>& /*mask*/)
{
    return false;
}

void DXFPolyline::ApplyGradeRules(const GradingRuleTable& /*table*/,
                                  const std::vector<DXFGradeRulePoint>& /*gradeRulePoints*/,
                                  const QStringList& /*sizeNames*/)
{
}

void DXFPolyline::InterpolateGrading(std::vector<size_t>& pair, std::vector<size_t>& run)
{
    pair.clear();
    run.clear();
}

} // namespace Quilvane

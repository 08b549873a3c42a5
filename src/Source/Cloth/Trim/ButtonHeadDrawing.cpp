#include "Source/Cloth/Trim/ButtonHeadDrawing.h"

#include <cmath>
#include <limits>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"

namespace Quilvane {

namespace {

const ButtonHeadDrawing* headDrawing = nullptr;

// Each step a little above 2π/49, so the strip of 50 points closes on itself.
constexpr float kCircleStep = 0.12822828f;
constexpr int kCirclePoints = 50;

// The area's center in the 2D window (through its pattern's world matrix).
vec2 WorldPosition2D(const ParametricPoint& point)
{
    return point.GetPosition2D();
}

void AppendCross(std::vector<vec2>& out, const vec2& q, float r)
{
    out.push_back(q - vec2(r, 0.0f));
    out.push_back(q + vec2(r, 0.0f));
    out.push_back(q - vec2(0.0f, r));
    out.push_back(q + vec2(0.0f, r));
}

float SegmentDistance(const vec2& p, const vec2& a, const vec2& b)
{
    const vec2 ab = b - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    float t = lengthSquared > 0.0f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared : 0.0f;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    return Vec2Distance(p, a + ab * t);
}

} // namespace

void SetButtonHeadDrawing(const ButtonHeadDrawing* drawing)
{
    headDrawing = drawing;
}

const ButtonHeadDrawing* GetButtonHeadDrawing()
{
    return headDrawing;
}

bool BuildButtonMarks2D(const ButtonHead& button, unsigned int flags, ButtonMarks2D& out)
{
    out = ButtonMarks2D();
    const ButtonHeadStyle* style = button.GetHeadStyle();
    if (style == nullptr || !button.IsAnchoredOnLine() || !Library::GetInstance()->GetClothDisplayState().ShowButton)
        return false;
    const ParametricPoint& main = button.GetSewingAreas().front().center;
    const auto* under = dynamic_cast<const Pattern*>(main.GetPattern());
    if ((under != nullptr && under->IsCurvedPattern()) || (flags & 0x10000u) == 0)
        return false;
    const ColorAndStyle* colors = ColorAndStyle::GetInstance();
    const bool selected = style->IsSelected();
    out.mainColor = selected ? colors->SelectedColor : colors->ButtonHeadTopmostCrossColor;
    out.areaColor = selected ? colors->SelectedColor : colors->ButtonHeadSubsequentCrossColor;
    out.crossWidth = colors->ButtonHeadCrossLineWidth;
    out.circleWidth = colors->ButtonHeadCircleLineWidth;
    const float r = colors->ButtonHeadCrossLineLength;
    const vec2 q = WorldPosition2D(main);
    AppendCross(out.mainCross, q, r);
    const float radius = 0.5f * style->GetPlanarSize();
    for (int i = 0; i < kCirclePoints; ++i) {
        const float angle = static_cast<float>(i) * kCircleStep;
        out.circle.push_back(q + vec2(radius * std::cos(angle), radius * std::sin(angle)));
    }
    const std::vector<ButtonSewingArea>& areas = button.GetSewingAreas();
    for (size_t i = 1; i < areas.size(); ++i) {
        if (areas[i].center.IsValid())
            AppendCross(out.areaCrosses, WorldPosition2D(areas[i].center), r);
    }
    return true;
}

float ButtonHead::GetPickDistance2D(const vec2& point, int areaIndex) const
{
    const std::vector<ButtonSewingArea>& areas = GetSewingAreas();
    if (areaIndex < 0 || static_cast<size_t>(areaIndex) >= areas.size())
        return std::numeric_limits<float>::max();
    const vec2 q = WorldPosition2D(areas[areaIndex].center);
    const float r = ColorAndStyle::GetInstance()->ButtonHeadCrossLineLength;
    const float d = std::fmin(SegmentDistance(point, q - vec2(r, 0.0f), q + vec2(r, 0.0f)),
                              SegmentDistance(point, q - vec2(0.0f, r), q + vec2(0.0f, r)));
    if (areaIndex != 0)
        return d;
    const ButtonHeadStyle* style = GetHeadStyle();
    const float width = style != nullptr ? style->GetPlanarSize() : 0.0f;
    return std::fmin(d, std::fabs(0.5f * width - Vec2Distance(point, q)));
}

void ButtonHead::Draw2D(unsigned int flags, bool /*inSync*/, int /*state*/, Camera* /*camera*/,
                        const KqGradingRuleData* /*table*/)
{
    ButtonMarks2D marks;
    if (headDrawing == nullptr || headDrawing->drawMarks2D == nullptr || !BuildButtonMarks2D(*this, flags, marks))
        return;
    headDrawing->drawMarks2D(marks);
}

void ButtonHead::DrawLockIcon(const vec3& viewDirection, int kind)
{
    const ButtonHeadStyle* style = GetHeadStyle();
    if (style == nullptr || headDrawing == nullptr || headDrawing->drawLockIcon == nullptr)
        return;
    if (kind != 1 && kind != 2)
        return;
    ButtonLockIcon icon;
    icon.texture = style->GetLockIcon(kind);
    if (icon.texture == nullptr)
        return;
    const mat4& m = GetTransformMatrix();
    // Only a button whose axis faces the viewer shows its icon.
    if (Vec3Dot(vec3(m[4], m[5], m[6]), viewDirection) >= 0.0f)
        return;
    const float x = (0.5f * style->GetPlanarSize() + 6.0f) * 0.707f;
    icon.origin = Mat4GetTranslation(m) + vec3(-x, x, 2.0f);
    headDrawing->drawLockIcon(icon);
}

void ButtonHead::Draw3D()
{
    // The threads are the tacks, which the cloth's tack drawing shows.
}

} // namespace Quilvane

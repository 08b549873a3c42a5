// The drawing of tacks: immediate-mode lines and points in the current
// OpenGL context. In 3D the caller saves and restores the state around its
// pass; the 2D drawing puts back what it changes.

#include <QOpenGLFunctions_2_1>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// The line of one point pair; the 3D methods add it when both ends are valid.
struct TackSegment {
    vec3 a;
    vec3 b;
};

// One end of a point pair as DrawTack3D needs it. An invalid end keeps its place in the list but
// is not drawn, so the position it holds is not used.
struct DrawnEnd {
    vec3 position;
    bool valid;
    bool selected;
};

// An alpha other than 1 replaces the colour's own alpha and does not multiply it: a colour with
// alpha 0.8 and an argument of 0.5 gives 0.5, while an argument of 1 leaves 0.8.
vec4 WithAlpha(vec4 colour, float alpha)
{
    if (alpha != 1.0f)
        colour.w = alpha;
    return colour;
}

void Colour(QOpenGLFunctions_2_1* gl, const vec4& c)
{
    gl->glColor4f(c.x, c.y, c.z, c.w);
}

// The vertices go out in pairs, one independent segment per entry. The stipple pattern restarts at
// each GL_LINES segment, which lets two passes over the same list fit together.
void Lines(QOpenGLFunctions_2_1* gl, const std::vector<TackSegment>& segments)
{
    gl->glBegin(GL_LINES);
    for (const TackSegment& s : segments) {
        gl->glVertex3f(s.a.x, s.a.y, s.a.z);
        gl->glVertex3f(s.b.x, s.b.y, s.b.z);
    }
    gl->glEnd();
}

// The two-tone dashed line, then with points the ends in their colours.
void DrawTack3D(const std::vector<TackSegment>& segments, const std::vector<DrawnEnd>& first,
                const std::vector<DrawnEnd>& second, const vec4& lineColor, const vec4& firstColor,
                const vec4& secondColor, const vec4& selectedColor, float alpha, float lineWidth, float pointSize,
                bool drawPoints)
{
    // The two end lists run in parallel and must have the same length, because the loop takes its
    // bound from the first and indexes both. Line width, point size, colour and stipple are left
    // changed for the caller to restore.
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    gl->glLineWidth(lineWidth);
    gl->glEnable(GL_LINE_STIPPLE);
    // Bits are read from the lowest up, so 0xEEEE with factor 2 leaves 2 pixels open and draws 6.
    gl->glLineStipple(2, 0xEEEE);
    Colour(gl, lineColor);
    Lines(gl, segments);
    // This pattern is the exact complement of the first, so the second colour fills the 2-pixel
    // gaps and leaves the 6-pixel dashes as they are.
    gl->glLineStipple(2, 0x1111);
    Colour(gl, WithAlpha(ColorAndStyle::GetInstance()->TackLineStippleColor, alpha));
    Lines(gl, segments);
    if (!drawPoints)
        return;
    // The point size has to be set before glBegin, since it cannot change inside a primitive; the
    // colour can, and does so per end.
    gl->glPointSize(pointSize);
    gl->glBegin(GL_POINTS);
    for (size_t i = 0; i < first.size(); ++i) {
        for (const auto& [end, colour] : {std::pair{first[i], firstColor}, std::pair{second[i], secondColor}}) {
            if (!end.valid)
                continue;
            Colour(gl, end.selected ? selectedColor : colour);
            gl->glVertex3f(end.position.x, end.position.y, end.position.z);
        }
    }
    gl->glEnd();
}

// One call draws dots of one size, each in its own colour. Dots of two sizes therefore need two
// calls, and the later call lies on top.
void Points2D(QOpenGLFunctions_2_1* gl, float size, const std::vector<std::pair<vec2, vec4>>& points)
{
    gl->glPointSize(size);
    gl->glBegin(GL_POINTS);
    for (const auto& [p, c] : points) {
        Colour(gl, c);
        gl->glVertex2f(p.x, p.y);
    }
    gl->glEnd();
}

} // namespace

void Tack::Draw2D(bool hovered) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || Library::GetInstance()->GetRenderFlag2D() || IsOnCurvedPattern())
        return;
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    vec4 line = style.TackLineColor;
    vec4 outer[2] = {style.TackPointColor, style.TackPointColor};
    vec4 inner[2] = {vec4(1, 1, 1, 1), vec4(1, 1, 1, 1)};
    float width = 1.0f;
    const bool highlighted = hovered || IsSelected();
    // Hovering wins over selection in the choice of colour. The line is widened whichever end is
    // picked, but it takes the highlight colour only when both ends are. With kFirstEnd just the
    // dots at index 0 change.
    if (highlighted) {
        const vec4 highlight = hovered ? style.SelectingColor : style.SelectedColor;
        width = 2.0f;
        if (selectMode == kBothEnds)
            line = highlight;
        // Outer and inner dot get the same colour, so a picked end shows as a full dot, while an
        // ordinary one has a white centre.
        if (selectMode != kSecondEnd)
            outer[0] = inner[0] = highlight;
        if (selectMode != kFirstEnd)
            outer[1] = inner[1] = highlight;
    }
    // The points are gathered first because lines, outer dots and inner dots are drawn in separate
    // passes, which keeps the dots of one pair above the lines of another.
    std::vector<std::pair<vec2, vec2>> lines;
    std::vector<std::pair<vec2, vec4>> outerDots;
    std::vector<std::pair<vec2, vec4>> innerDots;
    for (const ParametricPointPair& pair : listParametricPointPair) {
        const bool has0 = pair.mapParamPoint0.GetPattern() != nullptr;
        const bool has1 = pair.mapParamPoint1.GetPattern() != nullptr;
        const vec2 a = pair.mapParamPoint0.GetPosition2D();
        const vec2 b = pair.mapParamPoint1.GetPosition2D();
        if (has0 && has1)
            lines.emplace_back(a, b);
        // An end whose pattern is gone has no place in the window.
        if (has0) {
            outerDots.emplace_back(a, outer[0]);
            innerDots.emplace_back(a, inner[0]);
        }
        if (has1) {
            outerDots.emplace_back(b, outer[1]);
            innerDots.emplace_back(b, inner[1]);
        }
    }
    gl->glPushAttrib(GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
    gl->glLineWidth(width);
    gl->glEnable(GL_LINE_STIPPLE);
    // The same segments are drawn twice with complementary patterns, as in DrawTack3D: 6 pixels in
    // the tack's colour, then 2 in the second colour.
    for (const auto& [pattern, colour] :
         {std::pair<GLushort, vec4>{0xEEEE, line}, std::pair<GLushort, vec4>{0x1111, style.TackLineStippleColor}}) {
        gl->glLineStipple(2, pattern);
        Colour(gl, colour);
        gl->glBegin(GL_LINES);
        for (const auto& [a, b] : lines) {
            gl->glVertex2f(a.x, a.y);
            gl->glVertex2f(b.x, b.y);
        }
        gl->glEnd();
    }
    gl->glDisable(GL_LINE_STIPPLE);
    // A 3-pixel dot inside a 6-pixel dot.
    Points2D(gl, 6.0f, outerDots);
    Points2D(gl, 3.0f, innerDots);
    gl->glPopAttrib();
}

void TackOnAvatar::Draw2D(bool hovered) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    Library* library = Library::GetInstance();
    if (gl == nullptr || library->GetRenderFlag2D() || IsOnCurvedPattern() || !library->GetClothController())
        return;
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    // The first end is the one on the avatar and has no dot here, so the selection colour is left
    // out when that end alone is picked. Otherwise the inner dot matches the outer one and the two
    // look like a single dot.
    const vec4 inner =
        IsSelected() && selectMode != kFirstEnd ? style.SelectedColor : style.TackOnAvatarClothPointColor;
    std::vector<std::pair<vec2, vec4>> outerDots;
    std::vector<std::pair<vec2, vec4>> innerDots;
    std::vector<std::pair<vec2, vec4>> hoverDots;
    for (const SolidClothParametricPointPair& pair : listParametricPointPair) {
        if (!pair.mapClothParamPoint.GetPattern())
            continue;
        const vec2 p = pair.mapClothParamPoint.GetPosition2D();
        outerDots.emplace_back(p, style.TackOnAvatarClothPointColor);
        innerDots.emplace_back(p, inner);
        hoverDots.emplace_back(p, style.SelectingColor);
    }
    gl->glPushAttrib(GL_POINT_BIT | GL_CURRENT_BIT);
    Points2D(gl, 6.0f, outerDots);
    Points2D(gl, 3.0f, innerDots);
    // The hover dot is as large as the outer dot and comes last, so it covers both dots below it,
    // including a selected centre.
    if (hovered)
        Points2D(gl, 6.0f, hoverDots);
    gl->glPopAttrib();
}

void Tack::Draw3D(const vec4& lineColor, const vec4& pointColor, const vec4& /*unusedColor*/, const vec4& selectedColor,
                  float alpha, float lineWidth, float pointSize, bool drawPoints) const
{
    const bool selected = IsSelected();
    // The line takes the selection colour only when the tack is picked as a whole; a single picked
    // end changes just its own point.
    const vec4 line = WithAlpha(selected && selectMode == kBothEnds ? selectedColor : lineColor, alpha);
    std::vector<TackSegment> segments;
    std::vector<DrawnEnd> first;
    std::vector<DrawnEnd> second;
    for (const ParametricPointPair& pair : listParametricPointPair) {
        const bool valid0 = pair.mapParamPoint0.IsValid();
        const bool valid1 = pair.mapParamPoint1.IsValid();
        const vec3 a = pair.mapParamPoint0.GetPosition3D();
        const vec3 b = pair.mapParamPoint1.GetPosition3D();
        if (valid0 && valid1)
            segments.push_back({a, b});
        // Both ends are stored even when invalid, which keeps the two lists at equal length for
        // DrawTack3D.
        first.push_back({a, valid0, selected && selectMode != kSecondEnd});
        second.push_back({b, valid1, selected && selectMode != kFirstEnd});
    }
    DrawTack3D(segments, first, second, line, WithAlpha(pointColor, alpha), WithAlpha(pointColor, alpha),
               WithAlpha(selectedColor, alpha), alpha, lineWidth, pointSize, drawPoints);
}

void TackOnAvatar::Draw3D(const vec4& lineColor, const vec4& clothPointColor, const vec4& avatarPointColor,
                          const vec4& selectedColor, float alpha, float lineWidth, float pointSize, bool drawPoints,
                          const std::vector<const Mesh*>& meshes) const
{
    // The tapes are collected once for the whole tack, and the validity test and the position then
    // work from the same meshes and tapes.
    const std::vector<const AvatarTapeLine*> tapes = CollectTapes();
    const bool selected = IsSelected();
    const vec4 line = WithAlpha(selected && selectMode == kBothEnds ? selectedColor : lineColor, alpha);
    std::vector<TackSegment> segments;
    std::vector<DrawnEnd> avatarEnds;
    std::vector<DrawnEnd> clothEnds;
    for (const SolidClothParametricPointPair& pair : listParametricPointPair) {
        const bool current = pair.mapSolidParamPoint.IsValid(meshes, tapes);
        const bool valid = pair.mapClothParamPoint.IsValid();
        const vec3 a = pair.mapSolidParamPoint.GetPosition3D(meshes, tapes);
        const vec3 b = pair.mapClothParamPoint.GetPosition3D();
        if (current && valid)
            segments.push_back({a, b});
        avatarEnds.push_back({a, current, selected && selectMode != kSecondEnd});
        clothEnds.push_back({b, valid, selected && selectMode != kFirstEnd});
    }
    // The avatar ends go in as the first list, matching the meaning of kFirstEnd and kSecondEnd in
    // the selection tests above. The two point colours must be passed in the same order.
    DrawTack3D(segments, avatarEnds, clothEnds, line, WithAlpha(avatarPointColor, alpha),
               WithAlpha(clothPointColor, alpha), WithAlpha(selectedColor, alpha), alpha, lineWidth, pointSize,
               drawPoints);
}

} // namespace Quilvane

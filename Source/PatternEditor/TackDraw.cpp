// The 3D drawing of tacks: immediate-mode lines and points in the current
// OpenGL context. The caller saves and restores the state around its pass.

#include <QOpenGLFunctions_2_1>

#include "Source/Ingredient/ColorAndStyle.h"
#include "Source/PatternEditor/Tack.h"
#include "Source/PatternEditor/TackOnAvatar.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

struct Segment {
    vec3 a;
    vec3 b;
};

// One end of a pair; it is kept even when invalid so that both end lists stay the same length and
// share an index.
struct DrawnEnd {
    vec3 position;
    bool valid;
    bool selected;
};

// An alpha of 1 keeps the colour's own: w 0.8 stays 0.8 with alpha 1 but becomes 0.5, not 0.4,
// with alpha 0.5.
vec4 WithAlpha(vec4 colour, float alpha)
{
    if (alpha != 1.0f)
        colour.w = alpha;
    return colour;
}

void Colour(QOpenGLFunctions_2_1* gl, const vec4& c) { gl->glColor4f(c.x, c.y, c.z, c.w); }

void Lines(QOpenGLFunctions_2_1* gl, const std::vector<Segment>& segments)
{
    gl->glBegin(GL_LINES);
    for (const Segment& s : segments) {
        gl->glVertex3f(s.a.x, s.a.y, s.a.z);
        gl->glVertex3f(s.b.x, s.b.y, s.b.z);
    }
    gl->glEnd();
}

// The two-tone dashed line, then with points the ends in their colours.
void DrawTack3D(const std::vector<Segment>& segments, const std::vector<DrawnEnd>& first,
                const std::vector<DrawnEnd>& second, const vec4& lineColor, const vec4& firstColor,
                const vec4& secondColor, const vec4& selectedColor, float alpha, float lineWidth, float pointSize,
                bool drawPoints)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    gl->glLineWidth(lineWidth);
    gl->glEnable(GL_LINE_STIPPLE);
    // The pattern is read from its lowest bit and each bit covers 2 pixels, so 0xEEEE gives 2
    // pixels off and 6 on. 0x1111 is its exact complement, and the pattern restarts at each
    // separate segment, so the second pass fills just the gaps of the first.
    gl->glLineStipple(2, 0xEEEE);
    Colour(gl, lineColor);
    Lines(gl, segments);
    gl->glLineStipple(2, 0x1111);
    // The other colours arrive with alpha applied; this one is fetched here and still needs it.
    Colour(gl, WithAlpha(ColorAndStyle::GetInstance()->TackLineStippleColor, alpha));
    Lines(gl, segments);
    if (!drawPoints)
        return;
    gl->glPointSize(pointSize);
    gl->glBegin(GL_POINTS);
    // Indexes both lists by the size of the first, so callers must push to both for each pair.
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

} // namespace

void Tack::Draw3D(const vec4& lineColor, const vec4& pointColor, const vec4& /*unusedColor*/,
                  const vec4& selectedColor, float alpha, float lineWidth, float pointSize, bool drawPoints) const
{
    const bool selected = IsSelected();
    // The line changes colour only when both ends are selected; with one end selected, only that
    // end's point does.
    const vec4 line = WithAlpha(selected && selectMode == kBothEnds ? selectedColor : lineColor, alpha);
    std::vector<Segment> segments;
    std::vector<DrawnEnd> first;
    std::vector<DrawnEnd> second;
    for (const ParametricPointPair& pair : listParametricPointPair) {
        const bool valid0 = pair.mapParamPoint0.IsValid();
        const bool valid1 = pair.mapParamPoint1.IsValid();
        // Positions are fetched even for invalid ends but not drawn: a segment needs both ends
        // valid, and the point loop skips an invalid end.
        const vec3 a = pair.mapParamPoint0.GetPosition3D();
        const vec3 b = pair.mapParamPoint1.GetPosition3D();
        if (valid0 && valid1)
            segments.push_back({a, b});
        // Testing against the opposite end makes this true for both kBothEnds and kFirstEnd.
        first.push_back({a, valid0, selected && selectMode != kSecondEnd});
        second.push_back({b, valid1, selected && selectMode != kFirstEnd});
    }
    DrawTack3D(segments, first, second, line, WithAlpha(pointColor, alpha), WithAlpha(pointColor, alpha),
               WithAlpha(selectedColor, alpha), alpha, lineWidth, pointSize, drawPoints);
}

// The avatar end is the first end here, so kFirstEnd highlights it, and its colour is handed on
// first although the cloth colour comes first in the parameters.
void TackOnAvatar::Draw3D(const vec4& lineColor, const vec4& clothPointColor, const vec4& avatarPointColor,
                          const vec4& selectedColor, float alpha, float lineWidth, float pointSize, bool drawPoints,
                          const std::vector<const Mesh*>& meshes) const
{
    // Gathered once for the whole call, since each pair needs the tapes for both its validity and
    // its position.
    const std::vector<const AvatarTapeLine*> tapes = CollectTapes();
    const bool selected = IsSelected();
    const vec4 line = WithAlpha(selected && selectMode == kBothEnds ? selectedColor : lineColor, alpha);
    std::vector<Segment> segments;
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
    DrawTack3D(segments, avatarEnds, clothEnds, line, WithAlpha(avatarPointColor, alpha),
               WithAlpha(clothPointColor, alpha), WithAlpha(selectedColor, alpha), alpha, lineWidth, pointSize,
               drawPoints);
}

} // namespace Quilvane

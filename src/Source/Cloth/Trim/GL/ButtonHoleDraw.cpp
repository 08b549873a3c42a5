// The drawing of buttonholes: immediate-mode lines and points in the current
// OpenGL context. Every function puts back the state it changes.

#include "Source/Cloth/Trim/GL/ButtonHoleDraw.h"

#include <QOpenGLFunctions_2_1>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

void Colour(QOpenGLFunctions_2_1* gl, const vec4& c)
{
    gl->glColor4f(c.x, c.y, c.z, c.w);
}

// The slit and the two short edges of an outline of four points.
void Segments(QOpenGLFunctions_2_1* gl, const vec2 (&p)[4])
{
    const vec2 m03 = (p[0] + p[3]) * 0.5f;
    const vec2 m12 = (p[1] + p[2]) * 0.5f;
    gl->glBegin(GL_LINES);
    for (const auto& [a, b] : {std::pair{p[0], p[3]}, std::pair{p[1], p[2]}, std::pair{m03, m12}}) {
        gl->glVertex2f(a.x, a.y);
        gl->glVertex2f(b.x, b.y);
    }
    gl->glEnd();
}

// Multiplies a 2D affine matrix onto the current model-view matrix.
void MultMatrix2D(QOpenGLFunctions_2_1* gl, const mat3& m)
{
    const mat4 m4 = Mat4FromAffine2D(m);
    gl->glMultMatrixf(m4.m);
}

bool OnCurvedPattern(const ButtonHole& hole)
{
    return !hole.GetSewingAreas().empty() && hole.GetSewingAreas().front().center.IsOnCurvedPattern();
}

bool ShowButtons()
{
    return Library::GetInstance()->GetClothDisplayState().ShowButton;
}

// Draws the tacks of a buttonhole in the 3D window: its Draw3D entry.
void DrawButtonHoleTacks(const ButtonHole& hole)
{
    hole.DrawTacks3D();
}

} // namespace

void ButtonHole::Draw2D(int /*mode*/, bool draw)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || !draw || !IsAnchoredOnLine() || !ShowButtons() || OnCurvedPattern(*this))
        return;
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    gl->glPushAttrib(GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
    // Flat lines over the pattern's fill, whatever its shading left on.
    gl->glDisable(GL_LIGHTING);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    const mat3 world = GetWorldMatrix();
    MultMatrix2D(gl, world);
    const ButtonStyleBase* holeStyle = GetStyle();
    const vec4 colour =
        holeStyle != nullptr && holeStyle->IsSelected() ? style.Button_Highlight_Color : style.ButtonHoleTopmostColor;
    DrawOutline2D(style.ButtonHoleLineWidth, colour);
    if (IsPlaced()) {
        const vec2 at = LineDetail::Map2D(Mat3Inverse(world), GetBindPoint().GetPosition2D());
        gl->glPointSize(style.ButtonHoleLockPositionPointSize);
        Colour(gl, style.ButtonHoleLockPositionColor);
        gl->glBegin(GL_POINTS);
        gl->glVertex2f(at.x, at.y);
        gl->glEnd();
    }
    gl->glPopMatrix();
    gl->glPopAttrib();
}

void ButtonHole::DrawOutline2D(float lineWidth, const vec4& colour) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    const PointList& points = GetPointList();
    if (gl == nullptr || points.size() != 4)
        return;
    vec2 p[4];
    for (size_t i = 0; i < 4; ++i)
        p[i] = points[i]->GetPosition2D();
    gl->glLineWidth(lineWidth);
    Colour(gl, colour);
    Segments(gl, p);
}

void ButtonHole::DrawOutlinePreview2D(const mat3& matrix, const vec2& offset, float lineWidth, const vec4& colour) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    const PointList& points = GetPointList();
    kqAssert(points.size() == 4, "Source/Cloth/Trim/ButtonHole", __LINE__);
    if (gl == nullptr || points.size() != 4)
        return;
    vec2 p[4];
    for (size_t i = 0; i < 4; ++i)
        p[i] = LineDetail::Map2D(matrix, points[i]->GetPosition2D()) + offset;
    gl->glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glLineWidth(lineWidth);
    Colour(gl, colour);
    Segments(gl, p);
    gl->glPopAttrib();
}

void ButtonHole::DrawAnchorMarks2D(unsigned int flags) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || !IsAnchoredOnLine() || (flags & 0x10000u) == 0 || !ShowButtons() || OnCurvedPattern(*this))
        return;
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    const float s = style.ButtonHoleSubsequentLineLength;
    // Each layer's mark runs along the hole's own x axis.
    const mat3 world = GetWorldMatrix();
    const mat3 inverse = Mat3Inverse(world);
    gl->glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
    gl->glDisable(GL_LIGHTING);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    MultMatrix2D(gl, world);
    gl->glLineWidth(style.ButtonHoleLineWidth);
    Colour(gl, style.ButtonHoleSubsequentColor);
    gl->glBegin(GL_LINES);
    const std::vector<ButtonSewingArea>& areas = GetSewingAreas();
    for (size_t i = 1; i < areas.size(); ++i) {
        if (!areas[i].center.IsValid())
            continue;
        const vec2 a = LineDetail::Map2D(inverse, areas[i].center.GetPosition2D());
        gl->glVertex2f(a.x - s, a.y);
        gl->glVertex2f(a.x + s, a.y);
    }
    gl->glEnd();
    gl->glPopMatrix();
    gl->glPopAttrib();
}

void ButtonHole::DrawOutline3D() const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || GetSewingAreas().empty() || !GetSewingAreas().front().center.IsValid())
        return;
    const ParametricPoint& center = GetSewingAreas().front().center;
    vec3 direction(1.0f, 0.0f, 0.0f);
    vec3 normal(0.0f, 1.0f, 0.0f);
    ComputeFrameAtPoint(direction, normal, center);
    const mat3 r = RotationFromFrame(direction, normal);
    const vec3 at = center.GetPosition3D();
    mat4 m = Mat4Identity();
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < 3; ++row)
            m[c * 4 + row] = r[c * 3 + row];
    }
    m[12] = at.x;
    m[13] = at.y;
    m[14] = at.z;
    const float hw = GetTextureSize().x * 0.5f;
    const float hh = GetTextureSize().y * 0.5f;
    gl->glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    gl->glMultMatrixf(m.m);
    gl->glEnable(GL_CULL_FACE);
    gl->glCullFace(GL_FRONT);
    Colour(gl, ColorAndStyle::GetInstance()->ButtonHoleBoundaryColor);
    // Drawn twice, once per winding, so both faces show their back side.
    for (int pass = 0; pass < 2; ++pass) {
        gl->glBegin(GL_QUADS);
        const float z = pass == 0 ? 1.0f : -1.0f;
        gl->glVertex3f(-hw, 0.0f, -hh * z);
        gl->glVertex3f(hw, 0.0f, -hh * z);
        gl->glVertex3f(hw, 0.0f, hh * z);
        gl->glVertex3f(-hw, 0.0f, hh * z);
        gl->glEnd();
    }
    gl->glPopMatrix();
    gl->glPopAttrib();
}

void ButtonHole::DrawHorizontalMark2D(const vec2& centre, float halfLength, float lineWidth, const vec4& colour)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    gl->glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glLineWidth(lineWidth);
    Colour(gl, colour);
    gl->glBegin(GL_LINES);
    gl->glVertex2f(centre.x - halfLength, centre.y);
    gl->glVertex2f(centre.x + halfLength, centre.y);
    gl->glEnd();
    gl->glPopAttrib();
}

void ButtonHole::DrawTacks3D() const
{
    const vec4 colour = ColorAndStyle::GetInstance()->TackLineColor;
    const bool selected = IsAnySewingAreaSelected();
    for (const std::unique_ptr<Tack>& tack : GetTacks()) {
        if (tack)
            tack->Draw3D(colour, colour, colour, colour, selected ? 1.0f : 0.5f, 1.0f, selected ? 2.0f : 0.0f,
                         selected);
    }
}

void InstallButtonHoleDrawing()
{
    SetButtonHoleDrawing(&DrawButtonHoleTacks);
}

} // namespace Quilvane

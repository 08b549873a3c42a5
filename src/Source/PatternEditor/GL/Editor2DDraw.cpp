// The 2D editor's own drawing inside the 2D view's paint: the ghost of the
// polygon being drawn, the closing preview, the alignment guides, the
// selection rectangle and the grid. Every operation restores what it changes
// of the OpenGL state.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QOpenGLFunctions_2_1>
#include <QString>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/GL/ClothControllerDrawingGL.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/GuiBase/PatternWindowSnappingBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Editor/Editor2D.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// The entry in a ghost's type list that marks a control point; DrawGhost tests for it to find
// where the last segment starts.
constexpr int32_t kControlPoint = 3;
// Outline flags of the ghost's outline drawing (Line::Draw).
constexpr unsigned int kGhostOutlineFlags = 0x180C;
// The ghost's outline flags without the bit 0x0800.
constexpr unsigned int kPleatsOutlineFlags = 0x100C;
constexpr unsigned int kClosingPreviewFlags = 0x1000;
constexpr GLint kDashFactor = 4;
// The lowest bit is used first and each bit lasts for the factor of 4, so a line starts with a gap
// of four pixels, then has four drawn, and so on.
constexpr GLushort kDashPattern = 0xAAAA;
constexpr float kGhostPointSize = 6.0f;
// The closing distance in pixels, turned into millimetres where it is used. The minimum below
// takes over when zoomed in: if 10 pixels cover 0.2 mm, 0.55 mm still counts as close.
constexpr float kClosingPreviewPixels = 10.0f;
constexpr float kClosingPreviewMinimum = 0.55f;
// Grid greys, with snapping on and off.
constexpr float kFineGrey[2] = {0.6666667f, 0.74509805f};
constexpr float kCoarseGrey[2] = {0.5882353f, 0.74509805f};
constexpr float kAxisGrey[2] = {0.43137255f, 0.5686275f};

void SetColour(QOpenGLFunctions_2_1* gl, const vec3& c)
{
    gl->glColor3f(c.x, c.y, c.z);
}

void SetColour(QOpenGLFunctions_2_1* gl, const vec4& c)
{
    gl->glColor4f(c.x, c.y, c.z, c.w);
}

// The first entry of a pair is the darker grey and goes with snapping on; the second, lighter one
// goes with snapping off.
void SetGrey(QOpenGLFunctions_2_1* gl, const float (&greys)[2], bool snapping)
{
    const float g = greys[snapping ? 0 : 1];
    gl->glColor3f(g, g, g);
}

// Takes the current colour, so the caller sets that first. The point size is saved and put back
// here, which also means it cannot be called between glBegin and glEnd.
void DrawPoint(QOpenGLFunctions_2_1* gl, const vec2& p)
{
    gl->glPushAttrib(GL_POINT_BIT);
    gl->glPointSize(kGhostPointSize);
    gl->glBegin(GL_POINTS);
    gl->glVertex2f(p.x, p.y);
    gl->glEnd();
    gl->glPopAttrib();
}

// The matrix is stored by columns, with the translation in m[6] and m[7]. A pure shift by (10, 5)
// takes (2, 3) to (12, 8).
vec2 MapPoint(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

// The lines alone, in the current colour.
void DrawPlainLines(QOpenGLFunctions_2_1* gl, const Shape2D& shape, const vec3& colour)
{
    SetColour(gl, colour);
    // This opens a line strip for each line, so no glBegin may be open at this point.
    shape.GetLineList().EmitGeometry(shape.GetWorldMatrix());
}

// A length in the display unit with the unit's decimals.
QString LengthLabel(float millimetres)
{
    const Library* library = Library::GetInstance();
    return QStringLiteral("%1").arg(static_cast<double>(library->ToDisplayUnit(millimetres)), 0, 'f',
                                    library->GetUnitDecimals());
}

void DrawLineLengthLabels(const Shape2D& shape, const vec3& colour)
{
    // The world matrix serves twice: it places the label and it goes into the length, so a scaled
    // shape shows its scaled measure.
    const mat3 world = shape.GetWorldMatrix();
    for (const Line* line : shape.GetLineList()) {
        if (line == nullptr)
            continue;
        const vec2 middle = MapPoint(world, line->EvaluateAt(0.5f));
        ClothControllerDrawingGL::DrawTextLabel(middle.x, middle.y, LengthLabel(line->GetLength(world)),
                                                vec4(colour.x, colour.y, colour.z, 1.0f));
    }
}

// An arrow from one point to another with a head of the given length.
void DrawArrow(QOpenGLFunctions_2_1* gl, const vec2& from, const vec2& to, float headLength)
{
    vec2 back = from - to;
    Vec2Normalize(back);
    // A quarter turn of the unit vector pointing back along the shaft. From (0, 0) to (10, 0) with
    // a head of 2, back is (-1, 0), side is (0, -1), and the head's ends are (8, -1) and (8, 1).
    const vec2 side(-back.y, back.x);
    const vec2 left = to + back * headLength + side * (headLength * 0.5f);
    const vec2 right = to + back * headLength - side * (headLength * 0.5f);
    gl->glBegin(GL_LINES);
    gl->glVertex2f(from.x, from.y);
    gl->glVertex2f(to.x, to.y);
    gl->glVertex2f(to.x, to.y);
    gl->glVertex2f(left.x, left.y);
    gl->glVertex2f(to.x, to.y);
    gl->glVertex2f(right.x, right.y);
    gl->glEnd();
}

void DrawGuideLines(QOpenGLFunctions_2_1* gl, const std::vector<vec2>& points)
{
    gl->glBegin(GL_LINES);
    // Points are taken in pairs, one separate line for each pair, and an odd point at the end is
    // left out: five points give two lines. Adding to i rather than subtracting from the unsigned
    // size keeps an empty list from wrapping round.
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        gl->glVertex2f(points[i].x, points[i].y);
        gl->glVertex2f(points[i + 1].x, points[i + 1].y);
    }
    gl->glEnd();
}

// The vertical and horizontal lines of one grid.
void DrawGridLines(QOpenGLFunctions_2_1* gl, const Editor2D::GridLines& grid)
{
    // The first and last values count steps, not millimetres. With a step of 10, xFirst -2 and
    // xLast 3 give vertical lines from -20 to 30.
    const double s = grid.step;
    const float y0 = static_cast<float>(grid.yFirst * s);
    const float y1 = static_cast<float>(grid.yLast * s);
    const float x0 = static_cast<float>(grid.xFirst * s);
    const float x1 = static_cast<float>(grid.xLast * s);
    gl->glBegin(GL_LINES);
    // Each position is multiplied out from its whole step number, so rounding errors do not build
    // up across a wide grid.
    for (double k = grid.xFirst; k <= grid.xLast; k += 1.0) {
        const float x = static_cast<float>(k * s);
        gl->glVertex2f(x, y0);
        gl->glVertex2f(x, y1);
    }
    for (double k = grid.yFirst; k <= grid.yLast; k += 1.0) {
        const float y = static_cast<float>(k * s);
        gl->glVertex2f(x0, y);
        gl->glVertex2f(x1, y);
    }
    gl->glEnd();
}

} // namespace

// Draws in layers: guides, outline, last point, then the segment that follows the pointer with its
// length. The edit mode picks both the colour and the way the outline is drawn.
void Editor2D::DrawGhost()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    PatternWindowGhostBase* tool = GetGhostTool();
    if (gl == nullptr || tool == nullptr)
        return;
    // The guides save and restore their own state, so they can be drawn before the push below.
    // Passing false lets them show without a current shape.
    DrawAlignmentGuides(false);

    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    const int16_t mode = GetEditMode();
    const Library* library = Library::GetInstance();
    const bool sketching = library->GetPlayMode() == PlayModeSketch;
    const bool sketchEditor = library->GetCurrentSketchEditor() != nullptr;
    // Black remains for the sketch play mode, unless the polygon or pleats fold mode gives a
    // colour of its own.
    vec3 colour(0.0f, 0.0f, 0.0f);
    if (mode == EditModePolygon)
        colour = Rgb(style.PatternColor);
    else if (mode == EditModePleatsFold)
        colour = Rgb(style.Meta_Line_Color);
    else if (!sketching)
        colour = Rgb(style.InternalShapeColor);

    // From here on every way out has to pop, including the early return below.
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    // Nothing has been placed and there is no source to copy from, so a dot at the tool's current
    // point is the whole ghost.
    if (tool->GetGhostPoints().empty() && ghostSource == nullptr) {
        SetColour(gl, colour);
        DrawPoint(gl, tool->GetCurrentPoint());
        gl->glPopAttrib();
        return;
    }

    std::vector<vec2> points;
    std::vector<int32_t> types;
    BuildGhostDrawList(tool, points, types);
    // A single point makes no line, so it is drawn as a dot and no preview shape is built.
    if (points.size() == 1) {
        SetColour(gl, colour);
        DrawPoint(gl, points.front());
    } else if (points.size() > 1) {
        std::unique_ptr<Shape2D> shape = PatternWindowGhostBase::MakePreviewShape(points, types, false);
        const PatternWindowSnappingBase* snapping = GetSnappingTool();
        if (snapping != nullptr && snapping->IsSmartGuideSnappingOn() &&
            (mode == EditModePolygon || mode == EditModeInternalPolygon))
            DrawLineLengthLabels(*shape, colour);
        if (mode == EditModePolygon) {
            PatternWindowGhostBase::DrawOutline(*shape, colour, kGhostOutlineFlags);
        } else if (mode == EditModePleatsFold) {
            // The outline is drawn twice: solid in the editor colour, then dashed in the fold
            // colour over it, so the gaps show the first colour instead of the background.
            PatternWindowGhostBase::DrawOutline(*shape, Rgb(style.PatternEditorColor), kPleatsOutlineFlags);
            gl->glEnable(GL_LINE_STIPPLE);
            gl->glLineStipple(kDashFactor, kDashPattern);
            PatternWindowGhostBase::DrawOutline(*shape, colour, kPleatsOutlineFlags);
            gl->glDisable(GL_LINE_STIPPLE);
            const PointList& outline = shape->GetPointList();
            // The arrow runs from the last but one point to the last one and needs both. Its head
            // is measured in pixels and converted, so that it follows the zoom.
            if (outline.size() >= 2) {
                const mat3 world = shape->GetWorldMatrix();
                SetColour(gl, colour);
                DrawArrow(gl, MapPoint(world, outline[outline.size() - 2]->GetPosition2D()),
                          MapPoint(world, outline[outline.size() - 1]->GetPosition2D()),
                          5.0f * PixelsToMillimetres(2.0f));
            }
        } else if (mode == EditModeSketchLine || (sketching && sketchEditor)) {
            DrawPlainLines(gl, *shape, colour);
        } else {
            PatternWindowGhostBase::DrawOutline(*shape, colour, kGhostOutlineFlags);
        }
        // The outline calls may have changed the current colour, so it is set again for the last
        // point, which is drawn over the outline.
        SetColour(gl, style.Ghost_Line_Color);
        DrawPoint(gl, points.back());
    }

    if (tool->GetLastPointFollowsPointer() && points.size() >= 2) {
        // The segment being drawn, with its length.
        const size_t n = points.size();
        // A cubic segment ends in two control points and an end point, so its start lies four
        // entries from the end. With types 0, 0, 3, 3, 0, n is 5, entry 3 is a control point, and
        // the segment starts at entry 1. Otherwise it starts at the last but one entry.
        const size_t from = types[n - 2] == kControlPoint && n >= 4 ? n - 4 : n - 2;
        const vec2 a = points[from];
        const vec2 b = points.back();
        gl->glLineWidth(2.0f);
        SetColour(gl, style.Ghost_Line_Color);
        gl->glBegin(GL_LINES);
        gl->glVertex2f(a.x, a.y);
        gl->glVertex2f(b.x, b.y);
        gl->glEnd();
        const vec2 middle = (a + b) * 0.5f;
        ClothControllerDrawingGL::DrawTextLabel(middle.x, middle.y, LengthLabel(Vec2Distance(a, b)),
                                                style.Ghost_Line_Color);
    }
    gl->glPopAttrib();
}

// Works on copies of the tool's points and types, so the point appended for the preview does not
// reach the polygon being drawn.
void Editor2D::DrawClosingPreview()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    PatternWindowGhostBase* tool = GetGhostTool();
    if (!closingPreview || gl == nullptr || tool == nullptr)
        return;
    std::vector<vec2> points = tool->GetGhostPoints();
    std::vector<int32_t> types = tool->GetGhostPointTypes();
    // Brings the types to one for each point: missing ones become 0 and surplus ones are dropped.
    // The push below then keeps both lists equally long.
    types.resize(points.size(), 0);
    const vec2 current = tool->GetCurrentPoint();
    const float tolerance = std::max(PixelsToMillimetres(kClosingPreviewPixels), kClosingPreviewMinimum);
    // Near the start the first point itself is appended, so the outline ends exactly on it. With a
    // tolerance of 2 mm, a pointer 1.5 mm away closes the outline and one 3 mm away is used as it
    // is. A single point is not closed onto itself.
    if (points.size() >= 2 && Vec2Distance(points.front(), current) <= tolerance)
        points.push_back(points.front());
    else
        points.push_back(current);
    types.push_back(0);
    std::unique_ptr<Shape2D> shape = PatternWindowGhostBase::MakePreviewShape(points, types, true);
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glEnable(GL_LINE_STIPPLE);
    gl->glLineStipple(kDashFactor, kDashPattern);
    PatternWindowGhostBase::DrawOutline(*shape, Rgb(ColorAndStyle::GetInstance()->Guide_Line_Color),
                                        kClosingPreviewFlags);
    gl->glPopAttrib();
}

// Draws guidePoints as pairs of line ends. With needsCurrentShape set, the guides are held back
// until there is a current shape.
void Editor2D::DrawAlignmentGuides(bool needsCurrentShape) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || (needsCurrentShape && currentShape == nullptr) || guidePoints.empty())
        return;
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glLineWidth(1.0f);
    SetColour(gl, style.Guide_Line_Color);
    DrawGuideLines(gl, guidePoints);
    // The dashes go over the solid lines just drawn, so the two colours alternate along each guide
    // and it stands out on light and dark ground alike.
    gl->glEnable(GL_LINE_STIPPLE);
    gl->glLineStipple(kDashFactor, kDashPattern);
    SetColour(gl, style.PatternEditorColor);
    DrawGuideLines(gl, guidePoints);
    gl->glPopAttrib();
}

void Editor2D::DrawSelectionRectangle() const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || !boxSelecting)
        return;
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    gl->glLineWidth(1.0f);
    gl->glEnable(GL_LINE_STIPPLE);
    gl->glLineStipple(kDashFactor, kDashPattern);
    // Without smoothing the one-pixel edges stay sharp; GL_ENABLE_BIT in the push covers this
    // switch too.
    gl->glDisable(GL_LINE_SMOOTH);
    SetColour(gl, ColorAndStyle::GetInstance()->Guide_Line_Color);
    const float x0 = boxRect[0], y0 = boxRect[1], x1 = boxRect[2], y1 = boxRect[3];
    // DrawGuideLines takes separate pairs, so each corner appears twice and eight points make the
    // four edges. The corners may come in either order, whichever way the box was dragged.
    DrawGuideLines(gl, {vec2(x0, y0), vec2(x1, y0), vec2(x1, y0), vec2(x1, y1), vec2(x1, y1), vec2(x0, y1),
                        vec2(x0, y1), vec2(x0, y0)});
    gl->glPopAttrib();
}

void Editor2D::DrawGrid(int viewportWidth) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    GridLines fine;
    GridLines coarse;
    // ComputeGrid fills both grids, and a false result means there is no grid to draw. The test
    // comes before the push, so this return has nothing to pop.
    if (gl == nullptr || !ComputeGrid(viewportWidth, fine, coarse))
        return;
    const bool snapping = GetSnapToGrid();
    gl->glPushAttrib(GL_CURRENT_BIT | GL_POINT_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_ENABLE_BIT);
    gl->glDisable(GL_LINE_SMOOTH);
    if (fine.drawn) {
        gl->glLineWidth(1.0f);
        SetGrey(gl, kFineGrey, snapping);
        DrawGridLines(gl, fine);
    }
    // The coarse grid follows the fine one, so where both have a line the darker coarse grey stays
    // on top.
    if (coarse.drawn) {
        SetGrey(gl, kCoarseGrey, snapping);
        DrawGridLines(gl, coarse);
    }
    SetGrey(gl, kAxisGrey, snapping);
    // The axes take their extent from the coarse grid even when its lines are not drawn, so its
    // step and range have to be filled in either way. They come last and cover the grid lines at
    // zero.
    const double s = coarse.step;
    DrawGuideLines(
        gl, {vec2(static_cast<float>(coarse.xFirst * s), 0.0f), vec2(static_cast<float>(coarse.xLast * s), 0.0f),
             vec2(0.0f, static_cast<float>(coarse.yFirst * s)), vec2(0.0f, static_cast<float>(coarse.yLast * s))});
    gl->glPopAttrib();
}

} // namespace Quilvane

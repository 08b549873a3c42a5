// The preview of a 2D tool's outline in the pattern window, in pattern
// coordinates. Every call restores the OpenGL state it changes.

#include <cmath>
#include <memory>
#include <vector>

#include <QOpenGLFunctions_2_1>
#include <QString>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/GL/ClothControllerDrawingGL.h"
#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/DisplayState2D.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

constexpr unsigned int kPatternFlags = 0x180C;
constexpr unsigned int kInternalFlags = 0x100C;
constexpr unsigned int kSketchFlags = 12;
constexpr float kPointPixels = 6.0f;
constexpr float kArrowPixels = 10.0f;
// Each bit of the pattern covers 4 pixels, so 0xAAAA gives 4 pixels off and 4 on in turn.
constexpr GLint kDashFactor = 4;
constexpr GLushort kDashPattern = 0xAAAA;

// Changes the point size without putting it back; the attributes DrawGhost has pushed restore it.
void DrawPoint(QOpenGLFunctions_2_1* gl, const vec2& p)
{
    gl->glPointSize(kPointPixels);
    gl->glBegin(GL_POINTS);
    gl->glVertex2f(p.x, p.y);
    gl->glEnd();
}

// A filled head at `to`, pointing away from `from`.
void DrawArrowHead(QOpenGLFunctions_2_1* gl, const vec2& from, const vec2& to, float length, float width)
{
    // This is the unit direction from the tip back along the line. From (0, 0) to (10, 0) with
    // length and width 4 it is (-1, 0), the base centre is (6, 0) and the corners are (6, -2) and
    // (6, 2). Coinciding points have no direction, so no head is drawn.
    vec2 back = from - to;
    if (Vec2Normalize(back) <= 0.0f)
        return;
    const vec2 side(-back.y, back.x);
    const vec2 base = to + back * length;
    gl->glBegin(GL_TRIANGLES);
    gl->glVertex2f(to.x, to.y);
    gl->glVertex2f(base.x + side.x * width * 0.5f, base.y + side.y * width * 0.5f);
    gl->glVertex2f(base.x - side.x * width * 0.5f, base.y - side.y * width * 0.5f);
    gl->glEnd();
}

// Turns a screen size into pattern units, so that the arrow head keeps its pixel size when the
// view zooms. Without a camera the number passes through unchanged.
float PixelsToPattern(const PatternWindowAction& tool, float pixels)
{
    const Camera* camera = tool.GetCamera();
    return camera != nullptr ? camera->PixelsToWorld(pixels) : pixels;
}

} // namespace

void PatternWindowGhostBase::DrawOutline(const Shape2D& shape, const vec3& colour, unsigned int flags)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    DisplayState2D state;
    state.iFlags = static_cast<int32_t>(flags);
    const float width = ColorAndStyle::GetInstance()->m_Ghost2DLineWidth;
    // All display states get the same colour and width, so the preview looks alike whatever state
    // its lines and points are in.
    for (DisplayStatePointLine* part : {&state.lines, &state.points}) {
        for (int s = 0; s < DisplayStatePointLine::StateCount; ++s) {
            part->v3Color[s] = colour;
            part->fSize[s] = width;
        }
    }
    const mat3& m = shape.GetWorldMatrix();
    // The 2D matrix as an OpenGL one (column-major, translation in 6 and 7).
    const GLfloat g[16] = {m[0], m[1], 0.0f, 0.0f, m[3], m[4], 0.0f, 0.0f,
                           0.0f, 0.0f, 1.0f, 0.0f, m[6], m[7], 0.0f, 1.0f};
    // The shape's placement is multiplied onto the current view for this one draw and popped
    // again, so that outlines drawn one after another do not accumulate it.
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    gl->glMultMatrixf(g);
    shape.GetLineList().DrawGL(state, nullptr, -1);
    gl->glPopMatrix();
}

void PatternWindowGhostBase::DrawGhost(const vec3& colour) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // The mode and the camera belong to the action side of the object, which this cast reaches; a
    // ghost that is not also a PatternWindowAction draws nothing.
    const auto* tool = dynamic_cast<const PatternWindowAction*>(this);
    if (gl == nullptr || tool == nullptr)
        return;
    const int mode = tool->GetMode();
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    // These four groups cover the enables, the line width and stipple, the point size and the
    // colour changed below. Each return from here on has to pop them itself.
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    gl->glColor3f(colour.x, colour.y, colour.z);
    // With no points yet there is no outline to build, and currentPoint alone is marked.
    if (points.empty()) {
        DrawPoint(gl, currentPoint);
        gl->glPopAttrib();
        return;
    }
    std::vector<vec2> preview;
    std::vector<int32_t> types;
    BuildPreview(preview, types);
    // One vertex makes no line. Past this test the arrow head can read preview[n - 2], and the
    // code relies on BuildPreview giving at least one vertex once points is not empty.
    if (preview.size() == 1) {
        DrawPoint(gl, preview.front());
        gl->glPopAttrib();
        return;
    }

    const std::unique_ptr<Shape2D> shape = MakePreviewShape(preview, types, false);
    gl->glLineWidth(1.0f);
    // Sketch play mode is tested first and wins over the tool's edit mode.
    if (Library::GetInstance()->GetPlayMode() == PlayModeSketch) {
        // No sketch editor highlight colour: the program has no sketch editor.
        DrawOutline(*shape, colour, kSketchFlags);
    } else if (mode == EditModePolygon) {
        DrawOutline(*shape, Rgb(style.PatternColor), kPatternFlags);
    } else if (mode == EditModePleatsFold) {
        // The solid outline is laid down first and the dashes go over it, so the gaps show the
        // editor colour and not the background.
        DrawOutline(*shape, Rgb(style.PatternEditorColor), kInternalFlags);
        gl->glEnable(GL_LINE_STIPPLE);
        gl->glLineStipple(kDashFactor, kDashPattern);
        DrawOutline(*shape, colour, kInternalFlags);
        gl->glDisable(GL_LINE_STIPPLE);
        const size_t n = preview.size();
        // DrawOutline passes its colours through the display state, so the current colour is set
        // anew for the head.
        gl->glColor3f(colour.x, colour.y, colour.z);
        const float size = PixelsToPattern(*tool, kArrowPixels);
        DrawArrowHead(gl, preview[n - 2], preview[n - 1], size, size);
    } else if (mode == EditModeSketchLine) {
        DrawOutline(*shape, colour, 0);
    } else {
        DrawOutline(*shape, Rgb(style.InternalShapeColor), kInternalFlags);
    }
    const vec4& selected = style.SelectedColor;
    gl->glColor4f(selected.x, selected.y, selected.z, selected.w);
    DrawPoint(gl, preview.back());

    // Measures the last segment alone. From (0, 0) to (30, 40) the distance is 50 pattern units,
    // which the Library converts to the display unit and its number of decimals, and the label
    // goes at (15, 20).
    if (showSegmentLength && preview.size() >= 2) {
        const vec2 a = preview[preview.size() - 2];
        const vec2 b = preview.back();
        gl->glLineWidth(2.0f);
        gl->glBegin(GL_LINES);
        gl->glVertex2f(a.x, a.y);
        gl->glVertex2f(b.x, b.y);
        gl->glEnd();
        const Library* library = Library::GetInstance();
        const QString label = QString::number(static_cast<double>(library->ToDisplayUnit(Vec2Distance(a, b))), 'f',
                                              library->GetUnitDecimals());
        const vec2 middle = (a + b) * 0.5f;
        ClothControllerDrawingGL::DrawTextLabel(middle.x, middle.y, label, vec4(colour.x, colour.y, colour.z, 1.0f));
    }
    gl->glPopAttrib();
}

} // namespace Quilvane

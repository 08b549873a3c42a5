/*
 * Draws a 3D view's frame and its grid with fixed-function OpenGL. A frame goes to the current
 * tool first; the default render runs when there is no tool or its DrawScene answers false, and a
 * tool's AfterDraw follows in either case. Both methods bracket their drawing with an attribute
 * push and pop, which must stay paired.
 */
#include <QOpenGLFunctions_2_1>

#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/View3DBase.h"
#include "Source/Ingredient/Library.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// The grid's grey levels and opacities (bytes).
constexpr int kGridGrey = 160;
constexpr int kGridAlpha = 255;
constexpr int kAxisGrey = 90;
constexpr int kAxisAlpha = 255;

// GL_LINES takes vertices in pairs, so the points hold the start and end of each segment and
// neighbouring segments are not joined.
void DrawSegments(QOpenGLFunctions_2_1* gl, const std::vector<vec3>& points)
{
    gl->glBegin(GL_LINES);
    for (const vec3& point : points)
        gl->glVertex3f(point.x, point.y, point.z);
    gl->glEnd();
}

} // namespace

void View3DBase::Draw(int width, int height)
{
    ViewBase::Draw(width, height);
    // Behind a modal dialog nothing is drawn and the tick stays closed, so
    // that the simulation does not run on unseen.
    if (!Library::GetInstance()->IsViewInteractionEnabled())
        return;
    if (!MakeCurrent())
        return;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl != nullptr)
        gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (!m_CurrentTool || !m_CurrentTool->DrawScene(this, width, height))
        Render(width, height, false, false, nullptr);
    if (m_CurrentTool)
        m_CurrentTool->AfterDraw(this);
    if (gl != nullptr)
        gl->glPopAttrib();
    // Reached only after a full pass; the early returns above leave the flag untouched.
    m_FrameDrawn = true;
}

void View3DBase::DrawGrid()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    std::vector<vec3> cellLines;
    std::vector<vec3> axes;
    BuildGrid3DLines(cellLines, axes);
    gl->glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    gl->glDisable(GL_LIGHTING);
    gl->glDisable(GL_LINE_SMOOTH);
    // Texturing is enabled per unit, so unit 0 is selected before its 2D texturing is switched
    // off.
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glEnable(GL_BLEND);
    gl->glLineWidth(1.0f);
    gl->glColor4f(kGridGrey / 255.0f, kGridGrey / 255.0f, kGridGrey / 255.0f, kGridAlpha / 255.0f);
    DrawSegments(gl, cellLines);
    gl->glColor4f(kAxisGrey / 255.0f, kAxisGrey / 255.0f, kAxisGrey / 255.0f, kAxisAlpha / 255.0f);
    DrawSegments(gl, axes);
    gl->glPopAttrib();
}

} // namespace Quilvane

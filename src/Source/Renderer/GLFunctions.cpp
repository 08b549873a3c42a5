/*
 * Looks up the OpenGL functions of whichever context is current at the call, and holds small
 * fixed-function drawing helpers. The lookups, GLFinish and GLFlush cope with having no context.
 * The drawing helpers use the pointer they are given unchecked, so callers test the result of
 * GetGLFunctions first.
 */
#include "Source/Renderer/GLFunctions.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>

namespace Quilvane {

QOpenGLFunctions_2_1* GetGLFunctions()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    // OpenGL ES has no 2.1 desktop functions; GetGLBaseFunctions still works there.
    if (context == nullptr || context->isOpenGLES())
        return nullptr;
    auto* functions = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(context);
    if (functions == nullptr || !functions->initializeOpenGLFunctions())
        return nullptr;
    return functions;
}

QOpenGLFunctions* GetGLBaseFunctions()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context != nullptr ? context->functions() : nullptr;
}

bool IsGLContextCurrent()
{
    return QOpenGLContext::currentContext() != nullptr;
}

unsigned int GetDefaultFramebufferName()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    // Qt may draw a context into a framebuffer of its own, as QOpenGLWidget does, so the default
    // name is not always 0.
    return context != nullptr ? context->defaultFramebufferObject() : 0u;
}

void GLFinish()
{
    if (QOpenGLFunctions* gl = GetGLBaseFunctions())
        gl->glFinish();
}

void GLFlush()
{
    if (QOpenGLFunctions* gl = GetGLBaseFunctions())
        gl->glFlush();
}

void ApplyLitDrawingState(QOpenGLFunctions_2_1* gl)
{
    const GLfloat ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    gl->glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    // Normals are brought back to unit length after scaling, which would otherwise change the
    // brightness.
    gl->glEnable(GL_NORMALIZE);
    gl->glEnable(GL_LIGHTING);
    gl->glEnable(GL_ALPHA_TEST);
    // Drops nearly transparent fragments: alpha 0.005 is discarded, 0.02 is drawn.
    gl->glAlphaFunc(GL_GREATER, 0.01f);
    gl->glEnable(GL_LINE_SMOOTH);
    gl->glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    gl->glEnable(GL_POINT_SMOOTH);
    gl->glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    gl->glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
}

void ApplyMatteMaterial(QOpenGLFunctions_2_1* gl)
{
    // Under a white light with full ambient and diffuse parts, a surface facing it reaches 0.3 +
    // 0.7 = 1.0.
    const GLfloat ambient[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    const GLfloat diffuse[4] = {0.7f, 0.7f, 0.7f, 1.0f};
    const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
    gl->glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
}

void BeginOverlayLines(QOpenGLFunctions_2_1* gl, bool saveColour)
{
    // Nothing here pops this state, so the caller ends the overlay with one glPopAttrib. The
    // current colour is restored by it only when saveColour is set.
    gl->glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT | (saveColour ? GL_CURRENT_BIT : 0));
    gl->glDisable(GL_LIGHTING);
    gl->glEnable(GL_POLYGON_OFFSET_LINE);
    gl->glEnable(GL_POLYGON_OFFSET_POINT);
    // Negative values pull the overlay towards the viewer, so it wins the depth test against the
    // surface it lies on. The offset applies to polygons drawn in line or point mode, not to line
    // primitives.
    gl->glPolygonOffset(-2.5f, -10.0f);
    gl->glLineWidth(2.0f);
    gl->glPointSize(4.0f);
}

void DrawUnitQuad(QOpenGLFunctions_2_1* gl)
{
    // Corners run counter-clockwise from the origin, and each texture coordinate equals its
    // position.
    gl->glBegin(GL_QUADS);
    gl->glTexCoord2f(0.0f, 0.0f);
    gl->glVertex2f(0.0f, 0.0f);
    gl->glTexCoord2f(1.0f, 0.0f);
    gl->glVertex2f(1.0f, 0.0f);
    gl->glTexCoord2f(1.0f, 1.0f);
    gl->glVertex2f(1.0f, 1.0f);
    gl->glTexCoord2f(0.0f, 1.0f);
    gl->glVertex2f(0.0f, 1.0f);
    gl->glEnd();
}

} // namespace Quilvane

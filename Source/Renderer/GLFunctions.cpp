/*
 * Reaches OpenGL through the context current on the calling thread and sets up the state for lit
 * drawing. Nothing is cached here: the context is asked for at each call, so a result belongs to
 * that context only. Without a context the getters answer null, 0 or false, while
 * ApplyLitDrawingState needs a valid function table from its caller.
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
    // OpenGL ES does not offer the desktop 2.1 functions, so it counts as no context here.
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
    // This need not be 0: inside a QOpenGLWidget, Qt draws into a framebuffer object of its own,
    // and binding 0 would miss it.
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
    // Replaces the OpenGL default global ambient light of 0.2, which would brighten every lit
    // surface.
    gl->glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    // Rescales normals to unit length after the model matrix, or scaled models would be lit too
    // brightly or too darkly.
    gl->glEnable(GL_NORMALIZE);
    gl->glEnable(GL_LIGHTING);
    gl->glEnable(GL_ALPHA_TEST);
    // Fragments with an alpha of 0.01 or less are dropped and so write no depth either.
    gl->glAlphaFunc(GL_GREATER, 0.01f);
    gl->glEnable(GL_LINE_SMOOTH);
    gl->glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    gl->glEnable(GL_POINT_SMOOTH);
    gl->glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    gl->glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
}

} // namespace Quilvane

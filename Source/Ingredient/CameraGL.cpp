// The OpenGL side of Camera: it belongs to the render layer.
#include <QOpenGLFunctions_2_1>

#include "Source/Ingredient/Camera.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

void Camera::SetViewport(int x, int y, int width, int height)
{
    SetViewportSize(x, y, width, height);
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    gl->glViewport(x, y, width, height);
    gl->glScissor(x, y, width, height);
}

void Camera::ApplyProjection(bool stereo, bool leftEye, bool loadIdentity)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    const mat4 projection = GetProjectionMatrix(stereo, leftEye);
    gl->glMatrixMode(GL_PROJECTION);
    if (loadIdentity)
        gl->glLoadIdentity();
    gl->glMultMatrixf(projection.m);
    gl->glMatrixMode(GL_MODELVIEW);
}

void Camera::ApplyViewMatrix(bool stereo, bool leftEye)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    const mat4 view = GetEyeViewMatrix(stereo, leftEye);
    gl->glMultMatrixf(view.m);
}

} // namespace Quilvane

// The skin outline's OpenGL drawing.
#include "Source/Avatar/GL/SkinControllerDraw.h"

#include <QOpenGLFunctions_2_1>

#include "Source/Avatar/SkinController.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

void InstallSkinOutlineDrawing()
{
    SetSkinOutlineDrawing([](const std::vector<std::pair<vec3, vec3>>& edges) {
        QOpenGLFunctions_2_1* gl = GetGLFunctions();
        if (gl == nullptr)
            return;
        // These groups cover the depth function, active texture unit, enables, line width and
        // colour set below; any further state change needs its bit here, or it outlasts
        // glPopAttrib.
        gl->glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
        // Edges at exactly the stored depth pass, which GL_LESS would reject.
        gl->glDepthFunc(GL_LEQUAL);
        // Disabling GL_TEXTURE_2D affects the active unit alone, so unit 0 is selected first.
        gl->glActiveTexture(GL_TEXTURE0);
        gl->glDisable(GL_TEXTURE_2D);
        gl->glDisable(GL_LIGHTING);
        gl->glLineWidth(3.0f);
        gl->glColor3f(0.0f, 0.0f, 0.0f);
        gl->glBegin(GL_LINES);
        for (const auto& [a, b] : edges) {
            gl->glVertex3f(a.x, a.y, a.z);
            gl->glVertex3f(b.x, b.y, b.z);
        }
        gl->glEnd();
        gl->glPopAttrib();
    });
}

} // namespace Quilvane

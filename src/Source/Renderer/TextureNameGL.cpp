/*
 * Generates one texture name on construction and deletes it on destruction; without GL functions
 * the name stays 0, and the destructor has nothing to delete.
 */
#include "Source/Renderer/TextureNameGL.h"

#include <QOpenGLFunctions_2_1>

#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

TextureNameGL::TextureNameGL()
{
    if (QOpenGLFunctions_2_1* gl = GetGLFunctions()) {
        GLuint made = 0;
        gl->glGenTextures(1, &made);
        name = made;
    }
}

TextureNameGL::~TextureNameGL()
{
    if (name == 0)
        return;
    if (QOpenGLFunctions_2_1* gl = GetGLFunctions()) {
        const GLuint held = name;
        gl->glDeleteTextures(1, &held);
    }
    name = 0;
}

} // namespace Quilvane

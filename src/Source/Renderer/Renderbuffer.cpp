/*
 * Manages one GL renderbuffer from generation through storage to deletion. The constructor
 * generates a name, Set gives it storage, and the destructor deletes it. Each step asks for the
 * current GL functions first and does nothing when there are none, so a name of 0 marks an object
 * that was never generated.
 */
#include "Source/Renderer/Renderbuffer.h"

#include <QOpenGLFunctions>

#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/RenderLog.h"

namespace Quilvane {

Renderbuffer::Renderbuffer()
{
    if (QOpenGLFunctions* gl = GetGLBaseFunctions()) {
        GLuint made = 0;
        gl->glGenRenderbuffers(1, &made);
        name = made;
    }
}

Renderbuffer::Renderbuffer(uint32_t internalFormat, int width, int height) : Renderbuffer()
{
    Set(internalFormat, width, height);
}

Renderbuffer::~Renderbuffer()
{
    if (name == 0)
        return;
    if (QOpenGLFunctions* gl = GetGLBaseFunctions()) {
        const GLuint held = name;
        gl->glDeleteRenderbuffers(1, &held);
    }
}

void Renderbuffer::Bind() const
{
    if (QOpenGLFunctions* gl = GetGLBaseFunctions())
        gl->glBindRenderbuffer(GL_RENDERBUFFER, name);
}

void Renderbuffer::Unbind()
{
    if (QOpenGLFunctions* gl = GetGLBaseFunctions())
        gl->glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

int Renderbuffer::GetMaxSize()
{
    // Without GL functions the limit reads as 0.
    GLint size = 0;
    if (QOpenGLFunctions* gl = GetGLBaseFunctions())
        gl->glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &size);
    return size;
}

void Renderbuffer::Set(uint32_t internalFormat, int width, int height)
{
    QOpenGLFunctions* gl = GetGLBaseFunctions();
    if (gl == nullptr)
        return;
    const int maxSize = GetMaxSize();
    if (width > maxSize || height > maxSize) {
        qCWarning(lcRender, "Renderbuffer::Renderbuffer() ERROR: Size too big (%d, %d)", width, height);
        return;
    }
    // glRenderbufferStorage works on whatever is bound, not on a name, so the binding is read here
    // and put back afterwards. When this buffer is already bound, both binds are skipped.
    GLint bound = 0;
    gl->glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    const bool other = static_cast<uint32_t>(bound) != name;
    if (other)
        Bind();
    gl->glRenderbufferStorage(GL_RENDERBUFFER, internalFormat, width, height);
    if (other)
        gl->glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(bound));
}

} // namespace Quilvane

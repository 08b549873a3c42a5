/*
 * Specialises BufferObject for vertex data by passing GL_ARRAY_BUFFER to the base constructor.
 * Create returns a heap object, which the caller must delete or hand to an owner such as
 * VertexBuffers.
 */
#include "Source/Renderer/VertexBuffer.h"

#include <QOpenGLFunctions_2_1>

#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

VertexBuffer::VertexBuffer(int sizeInBytes, int elementType)
    : BufferObject(GL_ARRAY_BUFFER, "Source/Renderer/VertexBuffer", sizeInBytes, elementType)
{
}

VertexBuffer::~VertexBuffer() = default;

VertexBuffer* VertexBuffer::Create(int sizeInBytes, int elementType)
{
    return new VertexBuffer(sizeInBytes, elementType);
}

void VertexBuffer::Unbind()
{
    if (QOpenGLFunctions_2_1* gl = GetGLFunctions())
        gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace Quilvane

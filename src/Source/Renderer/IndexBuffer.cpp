/*
 * Specialises BufferObject for vertex indices by fixing its target to GL_ELEMENT_ARRAY_BUFFER.
 */
#include "Source/Renderer/IndexBuffer.h"

#include <QOpenGLFunctions_2_1>

#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

IndexBuffer::IndexBuffer(int sizeInBytes, int elementType)
    : BufferObject(GL_ELEMENT_ARRAY_BUFFER, "Source/Renderer/IndexBuffer", sizeInBytes, elementType)
{
}

IndexBuffer::~IndexBuffer() = default;

// The buffer comes from plain new, so the caller has to delete it.
IndexBuffer* IndexBuffer::Create(int sizeInBytes, int elementType)
{
    return new IndexBuffer(sizeInBytes, elementType);
}

// Does nothing when no context is current.
void IndexBuffer::Unbind()
{
    if (QOpenGLFunctions_2_1* gl = GetGLFunctions())
        gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

} // namespace Quilvane

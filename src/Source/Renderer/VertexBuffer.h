#pragma once

#include "Source/Renderer/BufferObject.h"

namespace Quilvane {

// One GL_ARRAY_BUFFER holding one vertex attribute stream: positions and
// normals of 12 bytes (three floats) per vertex, texture coordinates of 8.
class VertexBuffer : public BufferObject {
public:
    VertexBuffer(int sizeInBytes, int elementType);
    ~VertexBuffer() override;

    static VertexBuffer* Create(int sizeInBytes, int elementType);
    // Binds no array buffer.
    static void Unbind();
};

} // namespace Quilvane

#pragma once

#include "Source/Renderer/BufferObject.h"

namespace Quilvane {

// One GL_ELEMENT_ARRAY_BUFFER of 32-bit indices (4 bytes per index).
class IndexBuffer : public BufferObject {
public:
    IndexBuffer(int sizeInBytes, int elementType);
    ~IndexBuffer() override;

    static IndexBuffer* Create(int sizeInBytes, int elementType);
    // Binds no element array buffer.
    static void Unbind();
};

} // namespace Quilvane

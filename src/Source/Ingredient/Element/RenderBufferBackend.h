#pragma once

#include <cstdint>

namespace Quilvane {

class IndexBuffer;
class VertexBuffer;
class VertexBuffers;

// What the render model needs of the buffer objects: the render layer
// implements it over its buffer classes and installs it at start-up, so the
// model holds buffers only through these forward declarations and never
// links OpenGL. Without a backend no buffers are made and drawing uses
// client-side arrays.
class RenderBufferBackend {
public:
    virtual ~RenderBufferBackend() = default;

    // A buffer of bytes of float elements, marked for upload.
    virtual VertexBuffer* CreateVertexBuffer(uint32_t bytes) = 0;
    virtual void DeleteVertexBuffer(VertexBuffer* buffer) = 0;
    // Marks the buffer for re-upload before its next use.
    virtual void InvalidateVertexBuffer(VertexBuffer* buffer) = 0;
    // Sends bytes of data at offset when the buffer is marked for upload.
    virtual void UploadVertexBuffer(VertexBuffer* buffer, uint32_t offset, uint32_t bytes, const void* data) = 0;

    // A set of eight vertex-buffer slots and an index buffer.
    virtual VertexBuffers* CreateVertexBuffers() = 0;
    // Deletes the set and its index buffer, never the slot buffers.
    virtual void DeleteVertexBuffers(VertexBuffers* set) = 0;
    virtual void SetVertexBuffer(VertexBuffers* set, int slot, VertexBuffer* buffer) = 0;
    virtual VertexBuffer* GetVertexBuffer(VertexBuffers* set, int slot) = 0;
    // A buffer of bytes of unsigned int elements, owned by the set.
    virtual void SetIndexBuffer(VertexBuffers* set, uint32_t bytes) = 0;
    virtual void InvalidateIndexBuffer(VertexBuffers* set) = 0;

    // An index buffer outside a set (the quad and triangle index buffers).
    virtual IndexBuffer* CreateIndexBuffer(uint32_t bytes) = 0;
    virtual void DeleteIndexBuffer(IndexBuffer* buffer) = 0;

    // Makes the context in which shared buffers are made current.
    virtual void MakeContextCurrent() {}
    // Client-side arrays when there is no buffer: kind 0 positions (with
    // components), 1 normals, 2 texture coordinates of unit 0.
    virtual void SetClientArray(int kind, int components, const float* data)
    {
        (void)kind, (void)components, (void)data;
    }

    // --- Drawing through a set of one's own (seam ribbons). ---
    // The buffer feeds the texture unit's coordinates at the set's next
    // bind; a unit that has one keeps it.
    virtual void SetTexCoordBuffer(VertexBuffers* set, int unit, VertexBuffer* buffer)
    {
        (void)set, (void)unit, (void)buffer;
    }
    // count 32-bit indices: with a set, copied into its index buffer and
    // drawn with the set bound (positionComponents per position); without
    // one, from the client arrays.
    virtual void DrawElements(VertexBuffers* set, int positionComponents, unsigned int mode, int count,
                              const uint32_t* indices)
    {
        (void)set, (void)positionComponents, (void)mode, (void)count, (void)indices;
    }
};

// The installed backend, or null. The render layer installs it at start-up
// (and uninstalls it, with null, at shut-down).
RenderBufferBackend* GetRenderBufferBackend();
void InstallRenderBufferBackend(RenderBufferBackend* backend);

// Buffer objects are made only with a backend and the VBO switch on.
bool RenderBuffersEnabled();

} // namespace Quilvane

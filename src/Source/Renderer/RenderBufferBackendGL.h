#pragma once

#include "Source/Ingredient/Element/RenderBufferBackend.h"

namespace Quilvane {

// The render model's buffer objects over VertexBuffer, IndexBuffer and
// VertexBuffers. New shared buffers are made in the 2D view's context when
// there is one; the program shares its contexts (Qt::AA_ShareOpenGLContexts),
// so the 3D view draws them too.
class RenderBufferBackendGL : public RenderBufferBackend {
public:
    VertexBuffer* CreateVertexBuffer(uint32_t bytes) override;
    void DeleteVertexBuffer(VertexBuffer* buffer) override;
    void InvalidateVertexBuffer(VertexBuffer* buffer) override;
    void UploadVertexBuffer(VertexBuffer* buffer, uint32_t offset, uint32_t bytes, const void* data) override;
    VertexBuffers* CreateVertexBuffers() override;
    void DeleteVertexBuffers(VertexBuffers* set) override;
    void SetVertexBuffer(VertexBuffers* set, int slot, VertexBuffer* buffer) override;
    VertexBuffer* GetVertexBuffer(VertexBuffers* set, int slot) override;
    void SetIndexBuffer(VertexBuffers* set, uint32_t bytes) override;
    void InvalidateIndexBuffer(VertexBuffers* set) override;
    IndexBuffer* CreateIndexBuffer(uint32_t bytes) override;
    void DeleteIndexBuffer(IndexBuffer* buffer) override;
    void MakeContextCurrent() override;
    void SetClientArray(int kind, int components, const float* data) override;
    void SetTexCoordBuffer(VertexBuffers* set, int unit, VertexBuffer* buffer) override;
    void DrawElements(VertexBuffers* set, int positionComponents, unsigned int mode, int count,
                      const uint32_t* indices) override;
};

// Installs one backend for the process (InstallRenderBufferBackend).
void InstallRenderBufferBackendGL();

} // namespace Quilvane

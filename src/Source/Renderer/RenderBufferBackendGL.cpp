/*
 * Carries out the render model's buffer requests with OpenGL objects, so that the model itself
 * makes no OpenGL calls. Buffers are created and filled one by one, then placed in the slots of a
 * set, which DrawElements binds for drawing. Slot buffers are only lent to a set, while the index
 * buffer made by SetIndexBuffer is replaced through it. Drawing can also go without a set, from
 * arrays in memory given to SetClientArray. Most calls on a null set or buffer do nothing.
 */
#include "Source/Renderer/RenderBufferBackendGL.h"

#include <limits>

#include <QOpenGLFunctions_2_1>

#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/IndexBuffer.h"
#include "Source/Renderer/VertexBuffer.h"
#include "Source/Renderer/VertexBuffers.h"

namespace Quilvane {

namespace {

// Buffer sizes are 32-bit ints in OpenGL's calls; larger requests are
// refused by the buffer's own size check.
int ToSize(uint32_t bytes)
{
    // A request of 3000000000 bytes exceeds 2147483647 and becomes -1, where a plain cast would
    // give some other negative number.
    return bytes > static_cast<uint32_t>(std::numeric_limits<int>::max()) ? -1 : static_cast<int>(bytes);
}

} // namespace

VertexBuffer* RenderBufferBackendGL::CreateVertexBuffer(uint32_t bytes)
{
    return VertexBuffer::Create(ToSize(bytes), BufferObject::kFloat);
}

void RenderBufferBackendGL::DeleteVertexBuffer(VertexBuffer* buffer)
{
    delete buffer;
}

void RenderBufferBackendGL::InvalidateVertexBuffer(VertexBuffer* buffer)
{
    if (buffer != nullptr)
        buffer->Invalidate();
}

void RenderBufferBackendGL::UploadVertexBuffer(VertexBuffer* buffer, uint32_t offset, uint32_t bytes, const void* data)
{
    if (buffer != nullptr)
        buffer->Upload(data, ToSize(offset), ToSize(bytes));
}

VertexBuffers* RenderBufferBackendGL::CreateVertexBuffers()
{
    return VertexBuffers::Create();
}

void RenderBufferBackendGL::DeleteVertexBuffers(VertexBuffers* set)
{
    if (set == nullptr)
        return;
    // The slot buffers are lent by their Shape.
    for (int slot = 0; slot < VertexBuffers::kSlotCount; ++slot)
        set->SetVertexBuffer(slot, nullptr);
    delete set;
}

void RenderBufferBackendGL::SetVertexBuffer(VertexBuffers* set, int slot, VertexBuffer* buffer)
{
    if (set != nullptr)
        set->SetVertexBuffer(slot, buffer);
}

VertexBuffer* RenderBufferBackendGL::GetVertexBuffer(VertexBuffers* set, int slot)
{
    return set != nullptr ? set->GetVertexBuffer(slot) : nullptr;
}

void RenderBufferBackendGL::SetIndexBuffer(VertexBuffers* set, uint32_t bytes)
{
    if (set == nullptr)
        return;
    // The old index buffer is deleted first, as the set's pointer to it is about to be
    // overwritten. Its contents are not carried over, and any pointer to it taken earlier is
    // invalid from here on.
    delete set->GetIndexBuffer();
    set->SetIndexBuffer(IndexBuffer::Create(ToSize(bytes), BufferObject::kUnsignedInt));
}

void RenderBufferBackendGL::InvalidateIndexBuffer(VertexBuffers* set)
{
    if (set != nullptr && set->GetIndexBuffer() != nullptr)
        set->GetIndexBuffer()->Invalidate();
}

IndexBuffer* RenderBufferBackendGL::CreateIndexBuffer(uint32_t bytes)
{
    return IndexBuffer::Create(ToSize(bytes), BufferObject::kUnsignedInt);
}

void RenderBufferBackendGL::DeleteIndexBuffer(IndexBuffer* buffer)
{
    delete buffer;
}

void RenderBufferBackendGL::MakeContextCurrent()
{
    MainFrameBase* mainFrame = Library::GetInstance()->GetMainFrame();
    // Without a main frame or a 2D view the current context stays as it is.
    if (View2DBase* view = mainFrame != nullptr ? mainFrame->Get2DView() : nullptr)
        view->MakeCurrent();
}

// OpenGL keeps the pointer and reads it at draw time, so the data must outlive the draw and no
// array buffer may be bound, or the pointer would count as an offset. The values are tightly
// packed (stride 0). The arrays stay enabled afterwards, and other kinds are ignored.
void RenderBufferBackendGL::SetClientArray(int kind, int components, const float* data)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    if (kind == 0) {
        gl->glVertexPointer(components, GL_FLOAT, 0, data);
        gl->glEnableClientState(GL_VERTEX_ARRAY);
    } else if (kind == 1) {
        // Normals have three components by definition, so the components argument is not used.
        gl->glNormalPointer(GL_FLOAT, 0, data);
        gl->glEnableClientState(GL_NORMAL_ARRAY);
    } else if (kind == 2) {
        // Texture coordinate arrays belong to a client texture unit, which is chosen separately
        // from the active unit for binding textures.
        gl->glClientActiveTexture(GL_TEXTURE0);
        gl->glTexCoordPointer(components, GL_FLOAT, 0, data);
        gl->glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
}

void RenderBufferBackendGL::SetTexCoordBuffer(VertexBuffers* set, int unit, VertexBuffer* buffer)
{
    if (set != nullptr)
        set->SetTexCoordBuffer(unit, buffer);
}

void RenderBufferBackendGL::DrawElements(VertexBuffers* set, int positionComponents, unsigned int mode, int count,
                                         const uint32_t* indices)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || indices == nullptr || count <= 0)
        return;
    if (set == nullptr) {
        // With no set, the indices are read straight from memory, which requires that no element
        // array buffer is bound.
        gl->glDrawElements(mode, count, GL_UNSIGNED_INT, indices);
        return;
    }
    IndexBuffer* buffer = set->GetIndexBuffer();
    // Taken in 64 bits: 600000000 indices need 2400000000 bytes, which an int cannot hold. Once
    // the size test has passed, the value fits the cast below.
    const int64_t bytes = int64_t(count) * 4;
    // A set made for fewer indices draws nothing rather than reading past
    // its buffer.
    if (buffer == nullptr || bytes > buffer->GetSizeInBytes())
        return;
    // The indices are sent again on each draw from the start of the buffer, so 36 indices
    // overwrite its first 144 bytes.
    buffer->Upload(indices, 0, static_cast<int>(bytes));
    set->Bind(positionComponents, false);
    // The null pointer means offset 0 in the element array buffer, so the draw depends on the Bind
    // before it.
    gl->glDrawElements(mode, count, GL_UNSIGNED_INT, nullptr);
    set->Unbind();
}

void InstallRenderBufferBackendGL()
{
    // The static object lives until the program ends, so the installed pointer stays valid, and a
    // repeated call installs the same object.
    static RenderBufferBackendGL backend;
    InstallRenderBufferBackend(&backend);
}

} // namespace Quilvane

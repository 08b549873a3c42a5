// The band's side of the render interfaces: its buffer set, the streams the
// render model hands it and the indexed draw, all through the installed
// buffer backend. Without buffers the streams become client arrays.

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/RenderBufferBackend.h"
#include "Source/PatternEditor/Line/ThickRegion.h"

namespace Quilvane {

namespace {

const char* const kRenderSource = "Source/PatternEditor/Line/ThickRegionRender";

// Buffer set slots, shared by creation, upload, invalidation and deletion. The client arrays are
// numbered differently: texture coordinates use slot 3 in the set but array 2 without one.
constexpr int kPositionSlot = 0;
constexpr int kNormalSlot = 1;
constexpr int kTexCoordSlot = 3;

// Zero is accepted for both m and k, so an empty stream still passes; a null pointer or a negative
// count or offset does not.
bool Usable(const float* data, int m, int k, int componentBytes)
{
    return data != nullptr && m >= 0 && k >= 0 && componentBytes > 0;
}

} // namespace

void ThickRegion::CreateVertexBuffers()
{
    if (!RenderBuffersEnabled())
        return;
    RenderBufferBackend* backend = GetRenderBufferBackend();
    // Buffer objects belong to a graphics context, so it must be current before the first one is
    // created.
    backend->MakeContextCurrent();
    // A set that already exists is kept as it is; it has to be deleted before buffers of another
    // size can be made.
    kqAssert(vertexBuffers == nullptr, kRenderSource, __LINE__);
    if (vertexBuffers != nullptr)
        return;
    // Sizes are in bytes for n triangle points: 2 sides * 3 floats * 4 bytes gives 24n, texture
    // coordinates take 16n and indices 8n. With n = 6 that is 144, 96 and 48. Only 24n is checked
    // against 32 bits because it is the largest, so the casts below cannot truncate.
    const uint64_t n = arrTrianglePoint.size();
    // Room for both sides: 2n vertices of three, three and two floats and
    // 2n indices.
    if (n == 0 || n * 24u > 0xFFFFFFFFu)
        return;
    vertexBuffers = backend->CreateVertexBuffers();
    if (vertexBuffers == nullptr)
        return;
    for (const auto& [slot, bytes] :
         {std::pair{kPositionSlot, n * 24u}, std::pair{kNormalSlot, n * 24u}, std::pair{kTexCoordSlot, n * 16u}}) {
        kqAssert(backend->GetVertexBuffer(vertexBuffers, slot) == nullptr, kRenderSource, __LINE__);
        backend->SetVertexBuffer(vertexBuffers, slot, backend->CreateVertexBuffer(uint32_t(bytes)));
    }
    backend->SetIndexBuffer(vertexBuffers, uint32_t(n * 8u));
}

void ThickRegion::DeleteVertexBuffers()
{
    if (vertexBuffers == nullptr || !RenderBuffersEnabled())
        return;
    RenderBufferBackend* backend = GetRenderBufferBackend();
    // The set does not own its slot buffers.
    for (int slot : {kPositionSlot, kNormalSlot, kTexCoordSlot}) {
        // The buffer is fetched before its slot is emptied, so it can still be deleted and the set
        // never refers to a deleted buffer.
        VertexBuffer* buffer = backend->GetVertexBuffer(vertexBuffers, slot);
        backend->SetVertexBuffer(vertexBuffers, slot, nullptr);
        if (buffer != nullptr)
            backend->DeleteVertexBuffer(buffer);
    }
    backend->DeleteVertexBuffers(vertexBuffers);
    // A null set lets CreateVertexBuffers run again and sends later uploads and draws through the
    // client arrays.
    vertexBuffers = nullptr;
}

void ThickRegion::InvalidateRenderBuffers()
{
    RenderBufferBackend* backend = GetRenderBufferBackend();
    if (vertexBuffers == nullptr || backend == nullptr)
        return;
    // Positions, normals and indices are invalidated; the texture coordinate slot is left alone.
    for (int slot : {kPositionSlot, kNormalSlot})
        backend->InvalidateVertexBuffer(backend->GetVertexBuffer(vertexBuffers, slot));
    backend->InvalidateIndexBuffer(vertexBuffers);
}

void ThickRegion::SetRenderName(const QString&)
{
    // A region takes no render name; calling this is a programming error.
    kqAssert(false, kRenderSource, __LINE__);
}

QString ThickRegion::GetRenderName() const
{
    kqAssert(false, kRenderSource, __LINE__);
    return QString();
}

// Draws count indices beginning at entry first of the array; n matters only when there is no
// buffer set.
void ThickRegion::DrawElements(int n, unsigned int mode, int first, int count, const uint32_t* indices)
{
    RenderBufferBackend* backend = GetRenderBufferBackend();
    if (backend == nullptr || indices == nullptr || first < 0 || count <= 0)
        return;
    // With a set the indices go into its buffer and the set is bound with
    // three position components; without one, from the client arrays.
    backend->DrawElements(vertexBuffers, vertexBuffers != nullptr ? 3 : n, mode, count, indices + first);
}

void ThickRegion::DrawElementsWithIndexBuffer(int, unsigned int, int, int, const uint32_t*, IndexBuffer*)
{
    kqAssert(false, kRenderSource, __LINE__);
}

// Takes m vertices of n components each. k counts floats, not bytes, since it advances a float
// pointer. With n = 3, m = 100 and 4-byte components, 1200 bytes are uploaded.
void ThickRegion::CopyVertexPositions(int n, int m, int k, int componentBytes, const float* data)
{
    RenderBufferBackend* backend = GetRenderBufferBackend();
    if (backend == nullptr || n <= 0 || !Usable(data, m, k, componentBytes))
        return;
    data += k;
    if (VertexBuffer* buffer = vertexBuffers ? backend->GetVertexBuffer(vertexBuffers, kPositionSlot) : nullptr)
        backend->UploadVertexBuffer(buffer, 0, uint32_t(n) * uint32_t(m) * uint32_t(componentBytes), data);
    else
        backend->SetClientArray(0, n, data);
}

// Normals have three components whatever the first argument says, so it is ignored.
void ThickRegion::CopyNormals(int, int m, int k, int componentBytes, const float* data)
{
    RenderBufferBackend* backend = GetRenderBufferBackend();
    if (backend == nullptr || !Usable(data, m, k, componentBytes))
        return;
    data += k;
    if (VertexBuffer* buffer = vertexBuffers ? backend->GetVertexBuffer(vertexBuffers, kNormalSlot) : nullptr)
        backend->UploadVertexBuffer(buffer, 0, uint32_t(m) * uint32_t(componentBytes) * 3u, data);
    else
        backend->SetClientArray(1, 3, data);
}

// The buffer set has no colour slot, so a colour stream is never expected here.
void ThickRegion::CopyColors(int, int, int, int, const float*)
{
    kqAssert(false, kRenderSource, __LINE__);
}

void ThickRegion::CopyTextureCoordinates(int n, int m, int k, int componentBytes, const float* data)
{
    RenderBufferBackend* backend = GetRenderBufferBackend();
    if (backend == nullptr || n <= 0 || !Usable(data, m, k, componentBytes))
        return;
    data += k;
    if (VertexBuffer* buffer = vertexBuffers ? backend->GetVertexBuffer(vertexBuffers, kTexCoordSlot) : nullptr) {
        backend->UploadVertexBuffer(buffer, 0, uint32_t(n) * uint32_t(m) * uint32_t(componentBytes), data);
        // Unlike positions and normals, this buffer must also be registered with the set as its
        // texture coordinate source.
        backend->SetTexCoordBuffer(vertexBuffers, 0, buffer);
    } else {
        backend->SetClientArray(2, n, data);
    }
}

} // namespace Quilvane

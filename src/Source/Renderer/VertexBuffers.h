#pragma once

#include <map>

namespace Quilvane {

class IndexBuffer;
class VertexBuffer;

// The attribute streams and the index buffer of one drawable, bound to
// OpenGL's fixed-function client arrays. Slots: 0 positions, 1 normals,
// 2 colours (four components), 3 to 7 the five texture-coordinate sets.
// Deletes, when destroyed, the index buffer and every buffer still in its
// slots; an owner that lends buffers empties the slots first.
class VertexBuffers {
public:
    static constexpr int kSlotCount = 8;
    static constexpr int kFirstTexCoordSlot = 3;

    VertexBuffers() = default;
    ~VertexBuffers();
    VertexBuffers(const VertexBuffers&) = delete;
    VertexBuffers& operator=(const VertexBuffers&) = delete;

    static VertexBuffers* Create();

    // Stores the buffer (or none) without deleting the one it replaces.
    void SetVertexBuffer(int slot, VertexBuffer* buffer);
    VertexBuffer* GetVertexBuffer(int slot) const;
    static int GetTexCoordSlotCount() { return kSlotCount - kFirstTexCoordSlot; }
    void SetIndexBuffer(IndexBuffer* buffer) { indexBuffer = buffer; }
    IndexBuffer* GetIndexBuffer() const { return indexBuffer; }

    // Feeds a texture-coordinate buffer of slots 3 to 7 to a texture unit
    // during the next bind; a unit that has one already keeps it.
    void SetTexCoordBuffer(int textureUnit, VertexBuffer* buffer);
    const std::map<int, VertexBuffer*>& GetTextureUnits() const { return textureUnits; }

    // Points the client arrays at the slots (positions with
    // positionComponents per vertex, colours only withColors) and the
    // texture units' streams, and binds the index buffer for the draw.
    void Bind(int positionComponents, bool withColors);
    // Unbinds, disables the arrays and forgets the texture units.
    void Unbind();

private:
    VertexBuffer* slots[kSlotCount] = {};
    IndexBuffer* indexBuffer = nullptr;
    std::map<int, VertexBuffer*> textureUnits;
};

} // namespace Quilvane

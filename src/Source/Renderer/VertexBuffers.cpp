/*
 * Connects the buffers of one drawable to the fixed-function client arrays for a draw. A caller
 * fills the slots, assigns texture-coordinate buffers to units, then calls Bind, draws and calls
 * Unbind. Unbind forgets the unit assignments, so they have to be made again before the next Bind,
 * while the slots keep their buffers.
 */
#include "Source/Renderer/VertexBuffers.h"

#include <QOpenGLFunctions_2_1>

#include "Source/Common/KqAssert.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/IndexBuffer.h"
#include "Source/Renderer/VertexBuffer.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Renderer/VertexBuffers";

GLenum ToGLType(const VertexBuffer& buffer)
{
    switch (buffer.GetElementType()) {
    case BufferObject::kUnsignedByte: return GL_UNSIGNED_BYTE;
    case BufferObject::kUnsignedInt: return GL_UNSIGNED_INT;
    case BufferObject::kFloat: return GL_FLOAT;
    default: break;
    }
    kqAssert(false, kSource, __LINE__);
    return GL_UNSIGNED_BYTE;
}

} // namespace

VertexBuffers::~VertexBuffers()
{
    for (VertexBuffer*& slot : slots) {
        delete slot;
        slot = nullptr;
    }
    delete indexBuffer;
    indexBuffer = nullptr;
    // The map refers to buffers that were in the slots when they were added. Its entries are
    // dropped without a delete, as deleting them here would free the same buffer twice.
    textureUnits.clear();
}

VertexBuffers* VertexBuffers::Create()
{
    return new VertexBuffers();
}

void VertexBuffers::SetVertexBuffer(int slot, VertexBuffer* buffer)
{
    const bool valid = slot >= 0 && slot < kSlotCount;
    kqAssert(valid, kSource, __LINE__);
    if (valid)
        slots[slot] = buffer;
}

VertexBuffer* VertexBuffers::GetVertexBuffer(int slot) const
{
    return slot >= 0 && slot < kSlotCount ? slots[slot] : nullptr;
}

void VertexBuffers::SetTexCoordBuffer(int textureUnit, VertexBuffer* buffer)
{
    // Only a buffer found in slots 3 to 7 is accepted, so neither null nor an unrelated buffer
    // enters the map, whose pointers Bind uses without a check.
    bool inSlot = false;
    for (int slot = kFirstTexCoordSlot; slot < kSlotCount; ++slot)
        inSlot = inSlot || (buffer != nullptr && slots[slot] == buffer);
    kqAssert(inSlot, kSource, __LINE__);
    if (inSlot)
        textureUnits.emplace(textureUnit, buffer);
}

void VertexBuffers::Bind(int positionComponents, bool withColors)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    // Each pointer call takes the array buffer bound at the time as its
    // source.
    if (VertexBuffer* positions = slots[0]) {
        positions->Bind();
        // Stride 0 means tightly packed elements, and the null pointer is an offset of 0 into the
        // bound buffer.
        gl->glVertexPointer(positionComponents, ToGLType(*positions), 0, nullptr);
        gl->glEnableClientState(GL_VERTEX_ARRAY);
        VertexBuffer::Unbind();
    }
    if (VertexBuffer* normals = slots[1]) {
        normals->Bind();
        gl->glNormalPointer(ToGLType(*normals), 0, nullptr);
        gl->glEnableClientState(GL_NORMAL_ARRAY);
        VertexBuffer::Unbind();
    }
    for (const auto& [unit, buffer] : textureUnits) {
        buffer->Bind();
        // The coordinate pointer and its enable state belong to the active client unit, so the
        // unit must be chosen before both.
        gl->glClientActiveTexture(GL_TEXTURE0 + unit);
        gl->glTexCoordPointer(2, ToGLType(*buffer), 0, nullptr);
        gl->glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        VertexBuffer::Unbind();
    }
    if (VertexBuffer* colors = slots[2]; withColors && colors != nullptr) {
        colors->Bind();
        gl->glColorPointer(4, ToGLType(*colors), 0, nullptr);
        gl->glEnableClientState(GL_COLOR_ARRAY);
        VertexBuffer::Unbind();
    }
    if (indexBuffer != nullptr)
        indexBuffer->Bind();
}

void VertexBuffers::Unbind()
{
    if (QOpenGLFunctions_2_1* gl = GetGLFunctions()) {
        gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
        gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        gl->glDisableClientState(GL_VERTEX_ARRAY);
        gl->glDisableClientState(GL_NORMAL_ARRAY);
        gl->glDisableClientState(GL_COLOR_ARRAY);
        // Coordinate arrays are disabled unit by unit, so the map has to be walked before it is
        // cleared below.
        for (const auto& entry : textureUnits) {
            gl->glClientActiveTexture(GL_TEXTURE0 + entry.first);
            gl->glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    textureUnits.clear();
}

} // namespace Quilvane

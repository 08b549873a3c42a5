#pragma once

#include <cstdint>

#include <QString>

namespace Quilvane {

class IndexBuffer;

// What the render model asks of an object it draws: its render name, its
// buffer objects and the indexed draw calls over them. Every operation has a
// neutral default, so an object overrides only what it draws itself.
class IRenderable {
public:
    virtual ~IRenderable() = default;

    virtual void SetRenderName(const QString& name) { (void)name; }
    virtual QString GetRenderName() const { return QString(); }
    // The object's buffer objects exist.
    virtual bool HasBuffers() const { return false; }
    virtual void CreateBuffers() {}
    virtual void ReleaseBuffers() {}
    // Indexed draws: n components per position, 32-bit unsigned indices
    // from indices + first; buffer, when given, holds the same indices.
    virtual void DrawElements(int n, unsigned int mode, int first, int count, const uint32_t* indices)
    {
        (void)n, (void)mode, (void)first, (void)count, (void)indices;
    }
    virtual void DrawElements2D(unsigned int mode, int first, int count, const uint32_t* indices)
    {
        (void)mode, (void)first, (void)count, (void)indices;
    }
    virtual void DrawElementsWithIndexBuffer(int n, unsigned int mode, int first, int count, const uint32_t* indices,
                                             IndexBuffer* buffer)
    {
        (void)n, (void)mode, (void)first, (void)count, (void)indices, (void)buffer;
    }
};

} // namespace Quilvane

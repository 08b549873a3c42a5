#pragma once

#include <cstdint>

namespace Quilvane {

// One OpenGL buffer object of a fixed size holding one stream of elements,
// uploaded lazily: it needs an upload when made and after Invalidate, and
// Upload sends data only then, so an owner that uploads before every draw
// pays one flag test for unchanged data. The shared part of VertexBuffer and
// IndexBuffer, which differ only in their target. Made, used and deleted
// with a context current of the share group that owns the name.
class BufferObject {
public:
    // Element types of the stored data.
    enum ElementType : int32_t {
        kUnsignedByte = 0,
        kUnsignedInt = 1,
        kFloat = 2,
    };

    virtual ~BufferObject();
    BufferObject(const BufferObject&) = delete;
    BufferObject& operator=(const BufferObject&) = delete;

    void Bind() const;
    // While an upload is needed: lengthInBytes bytes of data at offset, then
    // no upload is needed. Out-of-range arguments are programming errors
    // and send nothing.
    void Upload(const void* data, int offsetInBytes, int lengthInBytes);
    // lengthInBytes bytes from offset into destination.
    void Read(int offsetInBytes, int lengthInBytes, void* destination) const;

    void Invalidate() { needsUpload = true; }
    bool NeedsUpload() const { return needsUpload; }
    // The name's address, as OpenGL's buffer calls take it; 0 after
    // deletion or when no context was current at construction.
    const uint32_t* GetName() const { return &name; }
    int GetSizeInBytes() const { return sizeInBytes; }
    int GetElementType() const { return elementType; }
    uint32_t GetTarget() const { return target; }

protected:
    // Uninitialised GL_STATIC_DRAW storage of the size; assertSource names
    // the derived class's file in assertions.
    BufferObject(uint32_t bufferTarget, const char* assertSource, int size, int type);

private:
    uint32_t name = 0;
    int sizeInBytes = 0;
    int elementType = kUnsignedByte;
    bool needsUpload = true;
    uint32_t target = 0;
    const char* source = nullptr;
};

} // namespace Quilvane

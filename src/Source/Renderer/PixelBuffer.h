#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include <QImage>

namespace Quilvane {

// One OpenGL buffer object on a pixel target (GL_PIXEL_PACK_BUFFER to read
// pixels back, GL_PIXEL_UNPACK_BUFFER to send them), of a fixed size, with
// range-checked copies to and from memory and QImages. Made, used and
// deleted with its context current. Argument errors are printed to standard
// error; those of construction and of the reads back into memory are
// programming errors (kqAssert).
class PixelBuffer {
public:
    // usageIndex: the program's order of the nine OpenGL usages
    // (TypeConverter::ToGLUsage). The buffer stays bound.
    PixelBuffer(uint32_t target, int usageIndex, int sizeInBytes);
    ~PixelBuffer();
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    void Dispose();
    void Bind() const;
    uint32_t GetName() const { return name; }
    int GetSizeInBytes() const { return sizeInBytes; }
    uint32_t GetTarget() const { return target; }
    int GetUsage() const;

    // Elements of 1 or 4 bytes. Nothing is copied when a test fails.
    template <typename T>
    void CopyFromSystemMemory(const std::vector<T>& data, int destinationOffsetInBytes, int lengthInBytes)
    {
        static_assert(sizeof(T) == 1 || sizeof(T) == 4, "bytes or 4-byte elements");
        CopyFromBytes(data.data(), static_cast<int64_t>(data.size()) * static_cast<int64_t>(sizeof(T)),
                      destinationOffsetInBytes, lengthInBytes);
    }
    // The vector is resized to hold the length (4-byte elements rounded up).
    template <typename T>
    void CopyToSystemMemory(std::vector<T>& data, int offsetInBytes, int lengthInBytes) const
    {
        static_assert(sizeof(T) == 1 || sizeof(T) == 4, "bytes or 4-byte elements");
        if (!CheckRead(offsetInBytes, lengthInBytes))
            return;
        data.resize((static_cast<size_t>(lengthInBytes) + sizeof(T) - 1) / sizeof(T));
        ReadBytes(data.data(), offsetInBytes, lengthInBytes);
    }
    // The image's rows mirrored vertically (bottom row first, as OpenGL
    // reads them).
    void CopyFromQImage(const QImage& image);
    // A new image of the size and format from the buffer's first bytes,
    // mirrored so that its first row is the top; null when the buffer is
    // too small for it.
    void CopyToQImage(int width, int height, QImage::Format format, QImage& out) const;

private:
    void CopyFromBytes(const void* data, int64_t dataBytes, int destinationOffsetInBytes, int lengthInBytes);
    bool CheckRead(int offsetInBytes, int lengthInBytes) const;
    void ReadBytes(void* data, int offsetInBytes, int lengthInBytes) const;

    uint32_t name = 0;
    int sizeInBytes = 0;
    uint32_t target = 0;
    uint32_t usage = 0;
};

} // namespace Quilvane

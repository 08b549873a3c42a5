#pragma once

#include <memory>

#include "Source/Renderer/PixelBuffer.h"

namespace Quilvane {

// A pixel buffer that OpenGL reads from (uploads); its usage follows the
// frequency index: 0 stream, 1 static, 2 dynamic (GL_*_DRAW).
class PixelUnpackBuffer {
public:
    PixelUnpackBuffer(int frequency, int sizeInBytes);
    ~PixelUnpackBuffer();

    static int GetUsageFor(int frequency);
    // Binds no buffer on GL_PIXEL_UNPACK_BUFFER, so that uploads read
    // memory again.
    static void Unbind();
    int GetFrequency() const { return frequency; }
    PixelBuffer& GetBuffer() const { return *buffer; }

    void Bind() const { buffer->Bind(); }
    void Dispose() { buffer->Dispose(); }
    int GetSizeInBytes() const { return buffer->GetSizeInBytes(); }
    template <typename T>
    void CopyFromSystemMemory(const std::vector<T>& data, int destinationOffsetInBytes, int lengthInBytes)
    {
        buffer->CopyFromSystemMemory(data, destinationOffsetInBytes, lengthInBytes);
    }
    void CopyFromQImage(const QImage& image) { buffer->CopyFromQImage(image); }

private:
    std::unique_ptr<PixelBuffer> buffer;
    int frequency;
};

} // namespace Quilvane

#pragma once

#include <memory>

#include "Source/Renderer/PixelBuffer.h"

namespace Quilvane {

// A pixel buffer that OpenGL writes into (read-back); its usage follows the
// frequency index: 0 stream, 1 static, 2 dynamic (GL_*_READ).
class PixelPackBuffer {
public:
    PixelPackBuffer(int frequency, int sizeInBytes);
    ~PixelPackBuffer();

    // The usage index of a frequency; a frequency outside 0 to 2 is a
    // programming error and gives the stream usage.
    static int GetUsageFor(int frequency);
    int GetFrequency() const { return frequency; }
    PixelBuffer& GetBuffer() const { return *buffer; }

    void Bind() const { buffer->Bind(); }
    void Dispose() { buffer->Dispose(); }
    int GetSizeInBytes() const { return buffer->GetSizeInBytes(); }
    template <typename T>
    void CopyToSystemMemory(std::vector<T>& data, int offsetInBytes, int lengthInBytes) const
    {
        buffer->CopyToSystemMemory(data, offsetInBytes, lengthInBytes);
    }
    void CopyToQImage(int width, int height, QImage::Format format, QImage& out) const
    {
        buffer->CopyToQImage(width, height, format, out);
    }

private:
    std::unique_ptr<PixelBuffer> buffer;
    int frequency;
};

} // namespace Quilvane

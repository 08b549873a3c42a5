/*
 * Wraps a PixelBuffer on the pack target and turns a frequency into a read usage, so that callers
 * never handle usage indices.
 */
#include "Source/Renderer/PixelPackBuffer.h"

#include <QOpenGLContext>

#include "Source/Common/KqAssert.h"

namespace Quilvane {

namespace {

// GL_STREAM_READ, GL_STATIC_READ, GL_DYNAMIC_READ as usage indices.
constexpr int kUsages[] = {1, 4, 7};

} // namespace

PixelPackBuffer::PixelPackBuffer(int frequencyIndex, int sizeInBytes)
    : buffer(std::make_unique<PixelBuffer>(GL_PIXEL_PACK_BUFFER, GetUsageFor(frequencyIndex), sizeInBytes))
    , frequency(frequencyIndex)
{
}

PixelPackBuffer::~PixelPackBuffer()
{
    buffer->Dispose();
}

int PixelPackBuffer::GetUsageFor(int frequencyIndex)
{
    const bool known = frequencyIndex >= 0 && frequencyIndex < 3;
    kqAssert(known, "Source/Renderer/PixelPackBuffer", __LINE__);
    // Frequency 1 gives index 4, GL_STATIC_READ; the fallback keeps the table from being read out
    // of range.
    return known ? kUsages[frequencyIndex] : kUsages[0];
}

} // namespace Quilvane

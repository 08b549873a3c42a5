/*
 * Wraps a PixelBuffer on the unpack target and turns a frequency into a draw usage. While it is
 * bound, OpenGL takes the data pointer of a texture upload as an offset into the buffer, so Unbind
 * has to come before uploads from memory.
 */
#include "Source/Renderer/PixelUnpackBuffer.h"

#include <QOpenGLFunctions_2_1>

#include "Source/Common/KqAssert.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// GL_STREAM_DRAW, GL_STATIC_DRAW, GL_DYNAMIC_DRAW as usage indices.
constexpr int kUsages[] = {0, 3, 6};

} // namespace

PixelUnpackBuffer::PixelUnpackBuffer(int frequencyIndex, int sizeInBytes)
    : buffer(std::make_unique<PixelBuffer>(GL_PIXEL_UNPACK_BUFFER, GetUsageFor(frequencyIndex), sizeInBytes))
    , frequency(frequencyIndex)
{
}

PixelUnpackBuffer::~PixelUnpackBuffer()
{
    buffer->Dispose();
}

int PixelUnpackBuffer::GetUsageFor(int frequencyIndex)
{
    const bool known = frequencyIndex >= 0 && frequencyIndex < 3;
    kqAssert(known, "Source/Renderer/PixelUnpackBuffer", __LINE__);
    // Frequency 2 gives index 6, GL_DYNAMIC_DRAW.
    return known ? kUsages[frequencyIndex] : kUsages[0];
}

void PixelUnpackBuffer::Unbind()
{
    if (QOpenGLFunctions_2_1* gl = GetGLFunctions())
        gl->glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
}

} // namespace Quilvane

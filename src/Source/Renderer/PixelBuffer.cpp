/*
 * Owns one fixed-size OpenGL buffer and moves bytes between it and vectors or images. The
 * constructor allocates the storage, and the copies check their range against the stored size
 * before they touch OpenGL. Each copy that goes ahead binds the buffer and leaves it bound on its
 * target, which changes how later pixel transfers read their pointers. The name is the state that
 * counts: it is 0 when nothing was made or after Dispose.
 */
#include "Source/Renderer/PixelBuffer.h"

#include <cstdio>

#include <QOpenGLFunctions_2_1>

#include "Source/Common/KqAssert.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/RenderLog.h"
#include "Source/Renderer/TypeConverter.h"

namespace Quilvane {

namespace {

constexpr char kSource[] = "Source/Renderer/PixelBuffer";

void Complain(const char* message)
{
    qCWarning(lcRender, "%s", message);
}

} // namespace

PixelBuffer::PixelBuffer(uint32_t bufferTarget, int usageIndex, int size)
    : sizeInBytes(size)
    , target(bufferTarget)
    , usage(TypeConverter::ToGLUsage(usageIndex))
{
    // A refused size leaves the name at 0, so Dispose has nothing to delete.
    if (size <= 0) {
        Complain("sizeInBytes must be greater than zero.");
        kqAssert(false, kSource, __LINE__);
        return;
    }
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    GLuint made = 0;
    gl->glGenBuffers(1, &made);
    name = made;
    gl->glBindBuffer(target, name);
    // The null pointer reserves the storage without filling it; the contents are undefined until
    // something is written.
    gl->glBufferData(target, size, nullptr, usage);
}

PixelBuffer::~PixelBuffer()
{
    Dispose();
}

void PixelBuffer::Dispose()
{
    if (name == 0)
        return;
    if (QOpenGLFunctions_2_1* gl = GetGLFunctions()) {
        const GLuint held = name;
        gl->glDeleteBuffers(1, &held);
    }
    // Clearing the name makes a second Dispose do nothing. The pack and unpack wrappers depend on
    // this, as they dispose in their destructors and this destructor then disposes again.
    name = 0;
}

void PixelBuffer::Bind() const
{
    if (QOpenGLFunctions_2_1* gl = GetGLFunctions())
        gl->glBindBuffer(target, name);
}

int PixelBuffer::GetUsage() const
{
    // The usage is kept as the OpenGL value, so it is turned back into the program's index here.
    return TypeConverter::ToUsageIndex(usage);
}

void PixelBuffer::CopyFromBytes(const void* data, int64_t dataBytes, int destinationOffsetInBytes, int lengthInBytes)
{
    // Every test is made and reported; any failure copies nothing.
    bool valid = true;
    if (destinationOffsetInBytes < 0) {
        Complain("destinationOffsetInBytes must be greater than or equal to zero.");
        valid = false;
    }
    // The sum is taken in 64 bits, because an offset near 2147483647 plus a length would overflow
    // an int and could pass the test.
    if (static_cast<int64_t>(destinationOffsetInBytes) + lengthInBytes > sizeInBytes) {
        Complain("destinationOffsetInBytes + lengthInBytes must be less than or equal to SizeInBytes.");
        valid = false;
    }
    if (lengthInBytes < 0) {
        Complain("lengthInBytes must be greater than or equal to zero.");
        valid = false;
    }
    // The source size counts bytes, not elements: a vector of three 4-byte elements gives 12, so a
    // length of 16 is refused.
    if (lengthInBytes > dataBytes) {
        Complain("lengthInBytes must be less than or equal to the size of bufferInSystemMemory in bytes.");
        valid = false;
    }
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!valid || gl == nullptr)
        return;
    Bind();
    gl->glBufferSubData(target, destinationOffsetInBytes, lengthInBytes, data);
}

// Stops at the first failed test, unlike CopyFromBytes. CopyToSystemMemory calls it before
// resizing, so a refused read leaves the caller's vector as it was. A length of zero is refused
// here but accepted when writing.
bool PixelBuffer::CheckRead(int offsetInBytes, int lengthInBytes) const
{
    if (offsetInBytes < 0) {
        Complain("offsetInBytes must be greater than or equal to zero.");
        kqAssert(false, kSource, __LINE__);
        return false;
    }
    if (lengthInBytes <= 0) {
        Complain("lengthInBytes must be greater than zero.");
        kqAssert(false, kSource, __LINE__);
        return false;
    }
    if (static_cast<int64_t>(offsetInBytes) + lengthInBytes > sizeInBytes) {
        Complain("offsetInBytes + lengthInBytes must be less than or equal to SizeInBytes.");
        kqAssert(false, kSource, __LINE__);
        return false;
    }
    return true;
}

// Tests no range itself; the caller must have passed CheckRead and made room for the whole length.
void PixelBuffer::ReadBytes(void* data, int offsetInBytes, int lengthInBytes) const
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    Bind();
    gl->glGetBufferSubData(target, offsetInBytes, lengthInBytes, data);
}

void PixelBuffer::CopyFromQImage(const QImage& image)
{
    const QImage flipped = image.mirrored(false, true);
    // Whole rows are counted with their padding, which QImage rounds up to 4 bytes. An RGB888
    // image 5 wide and 4 high has rows of 16 bytes, not 15, and needs 64.
    const int64_t bytes = static_cast<int64_t>(flipped.height()) * flipped.bytesPerLine();
    if (bytes > sizeInBytes) {
        Complain("bitmap's size in bytes must be less than or equal to SizeInBytes.");
        return;
    }
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // A null image has zero bytes and leaves the buffer unchanged.
    if (gl == nullptr || bytes == 0)
        return;
    Bind();
    gl->glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), flipped.constBits());
}

void PixelBuffer::CopyToQImage(int width, int height, QImage::Format format, QImage& out) const
{
    // A width or height that is not positive returns without touching out, whereas the later
    // failures set it to a null image.
    if (width <= 0) {
        Complain("width must be greater than zero.");
        kqAssert(false, kSource, __LINE__);
        return;
    }
    if (height <= 0) {
        Complain("height must be greater than zero.");
        kqAssert(false, kSource, __LINE__);
        return;
    }
    // The image is null when the format is invalid or the memory cannot be had, so it is tested
    // before its bits are used.
    QImage image(width, height, format);
    const int64_t bytes = static_cast<int64_t>(image.bytesPerLine()) * height;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // A buffer too small for the image fills nothing: no image.
    if (image.isNull() || bytes > sizeInBytes || gl == nullptr) {
        out = QImage();
        return;
    }
    Bind();
    gl->glGetBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), image.bits());
    out = image.mirrored(false, true);
}

} // namespace Quilvane

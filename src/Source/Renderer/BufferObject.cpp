/*
 * Allocates OpenGL storage once and then moves byte ranges in and out of it. Upload and Read check
 * their range, assert on a bad one and return without touching OpenGL; otherwise they bind,
 * transfer and bind 0. A caller must therefore Bind again after either before using the buffer.
 */
#include "Source/Renderer/BufferObject.h"

#include <QOpenGLFunctions_2_1>

#include "Source/Common/KqAssert.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

BufferObject::BufferObject(uint32_t bufferTarget, const char* assertSource, int size, int type)
    : elementType(type)
    , target(bufferTarget)
    , source(assertSource)
{
    kqAssert(size >= 0, source, __LINE__);
    sizeInBytes = size < 0 ? 0 : size;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // The name stays 0, on which Upload and Read later return early.
    if (gl == nullptr)
        return;
    GLuint made = 0;
    gl->glGenBuffers(1, &made);
    name = made;
    gl->glBindBuffer(target, name);
    gl->glBufferData(target, sizeInBytes, nullptr, GL_STATIC_DRAW);
    gl->glBindBuffer(target, 0);
}

BufferObject::~BufferObject()
{
    if (name != 0) {
        if (QOpenGLFunctions_2_1* gl = GetGLFunctions()) {
            const GLuint held = name;
            gl->glDeleteBuffers(1, &held);
        }
    }
    name = 0;
}

void BufferObject::Bind() const
{
    if (QOpenGLFunctions_2_1* gl = GetGLFunctions())
        gl->glBindBuffer(target, name);
}

void BufferObject::Upload(const void* data, int offsetInBytes, int lengthInBytes)
{
    // A clean buffer returns before any check: unchanged data costs a test.
    if (!needsUpload)
        return;
    const bool offsetValid = offsetInBytes >= 0;
    kqAssert(offsetValid, source, __LINE__);
    // Added in 64 bits so that the sum cannot wrap: offset 2147483647 plus length 1 is 2147483648
    // and fails. In a 64-byte buffer, offset 48 takes 16 bytes but not 17.
    const bool endValid = static_cast<int64_t>(offsetInBytes) + lengthInBytes <= sizeInBytes;
    kqAssert(endValid, source, __LINE__);
    const bool lengthValid = lengthInBytes >= 0;
    kqAssert(lengthValid, source, __LINE__);
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!offsetValid || !endValid || !lengthValid || gl == nullptr || name == 0)
        return;
    gl->glBindBuffer(target, name);
    gl->glBufferSubData(target, offsetInBytes, lengthInBytes, data);
    gl->glBindBuffer(target, 0);
    // Cleared only after sending, so a rejected upload stays pending. The one flag covers the
    // whole buffer: after a partial upload, a second range is sent only after Invalidate.
    needsUpload = false;
}

void BufferObject::Read(int offsetInBytes, int lengthInBytes, void* destination) const
{
    const bool offsetValid = offsetInBytes >= 0;
    kqAssert(offsetValid, source, __LINE__);
    // Unlike Upload, a length of zero is refused here.
    const bool lengthValid = lengthInBytes > 0;
    kqAssert(lengthValid, source, __LINE__);
    const bool endValid = static_cast<int64_t>(offsetInBytes) + lengthInBytes <= sizeInBytes;
    kqAssert(endValid, source, __LINE__);
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!offsetValid || !lengthValid || !endValid || gl == nullptr || name == 0 || destination == nullptr)
        return;
    gl->glBindBuffer(target, name);
    gl->glGetBufferSubData(target, offsetInBytes, lengthInBytes, destination);
    gl->glBindBuffer(target, 0);
}

} // namespace Quilvane

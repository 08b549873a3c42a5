/*
 * Translates the program's integer codes for pixel formats, component types and buffer usages into
 * OpenGL constants by table position, and usages back again by a search. An unknown code trips an
 * assertion and then gets a fallback value, so the tables are not read out of bounds even if the
 * assertion returns.
 */
#include "Source/Renderer/TypeConverter.h"

#include <QOpenGLContext>

#include "Source/Common/KqAssert.h"

namespace Quilvane {

namespace {

// An entry's position is its code: 6 gives GL_RGBA. Inserting or moving an entry changes the
// meaning of the codes after it.
constexpr uint32_t kFormats[] = {
    GL_STENCIL_INDEX, GL_DEPTH_COMPONENT,
    GL_RED,           GL_GREEN,
    GL_BLUE,          GL_RGB,
    GL_RGBA,          GL_BGR,
    GL_BGRA,          GL_RG,
    GL_RG_INTEGER,    GL_DEPTH_STENCIL,
    GL_RED_INTEGER,   GL_GREEN_INTEGER,
    GL_BLUE_INTEGER,  GL_RGB_INTEGER,
    GL_RGBA_INTEGER,  GL_BGR_INTEGER,
    GL_BGRA_INTEGER,
};

constexpr uint32_t kTypes[] = {
    GL_BYTE,
    GL_UNSIGNED_BYTE,
    GL_SHORT,
    GL_UNSIGNED_SHORT,
    GL_INT,
    GL_UNSIGNED_INT,
    GL_FLOAT,
    GL_HALF_FLOAT,
    GL_UNSIGNED_BYTE_3_3_2,
    GL_UNSIGNED_SHORT_4_4_4_4,
    GL_UNSIGNED_SHORT_5_5_5_1,
    GL_UNSIGNED_INT_8_8_8_8,
    GL_UNSIGNED_INT_10_10_10_2,
    GL_UNSIGNED_BYTE_2_3_3_REV,
    GL_UNSIGNED_SHORT_5_6_5,
    GL_UNSIGNED_SHORT_5_6_5_REV,
    GL_UNSIGNED_SHORT_4_4_4_4_REV,
    GL_UNSIGNED_SHORT_1_5_5_5_REV,
    GL_UNSIGNED_INT_8_8_8_8_REV,
    GL_UNSIGNED_INT_2_10_10_10_REV,
    GL_UNSIGNED_INT_24_8,
    GL_UNSIGNED_INT_10F_11F_11F_REV,
    GL_UNSIGNED_INT_5_9_9_9_REV,
    GL_FLOAT_32_UNSIGNED_INT_24_8_REV,
};

constexpr uint32_t kUsages[] = {
    GL_STREAM_DRAW, GL_STREAM_READ,  GL_STREAM_COPY,  GL_STATIC_DRAW,  GL_STATIC_READ,
    GL_STATIC_COPY, GL_DYNAMIC_DRAW, GL_DYNAMIC_READ, GL_DYNAMIC_COPY,
};

} // namespace

uint32_t TypeConverter::ToGLUsage(int32_t usageIndex)
{
    const bool known = usageIndex >= 0 && usageIndex < static_cast<int32_t>(std::size(kUsages));
    kqAssert(known, "Source/Renderer/TypeConverter", __LINE__);
    return known ? kUsages[usageIndex] : ~0u;
}

int32_t TypeConverter::ToUsageIndex(uint32_t usage)
{
    // Searching the table that ToGLUsage indexes keeps the two functions inverse to each other:
    // GL_STATIC_DRAW is found at 3, and 3 gives GL_STATIC_DRAW.
    for (size_t i = 0; i < std::size(kUsages); ++i) {
        if (kUsages[i] == usage)
            return static_cast<int32_t>(i);
    }
    kqAssert(false, "Source/Renderer/TypeConverter", __LINE__);
    // This lies beyond the nine table positions, so ToGLUsage would reject it as unknown if it
    // were passed on.
    return 255;
}

uint32_t TypeConverter::ToGLFormat(int32_t imageFormat)
{
    const bool known = imageFormat >= 0 && imageFormat < static_cast<int32_t>(std::size(kFormats));
    kqAssert(known, "Source/Renderer/TypeConverter", __LINE__);
    return known ? kFormats[imageFormat] : 0u;
}

uint32_t TypeConverter::ToGLType(int32_t imageDatatype)
{
    const bool known = imageDatatype >= 0 && imageDatatype < static_cast<int32_t>(std::size(kTypes));
    kqAssert(known, "Source/Renderer/TypeConverter", __LINE__);
    return known ? kTypes[imageDatatype] : 0u;
}

} // namespace Quilvane

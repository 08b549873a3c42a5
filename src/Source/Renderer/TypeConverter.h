#pragma once

#include <cstdint>

namespace Quilvane {

// The program's pixel layout (ImageFormat, 0 to 18) and component type
// (ImageDatatype, 0 to 23) codes of pixel-buffer exchanges, as OpenGL
// constants. Any other value is a programming error and gives 0.
namespace TypeConverter {
uint32_t ToGLFormat(int32_t imageFormat);
uint32_t ToGLType(int32_t imageDatatype);
// Buffer usages in the program's order: 0 GL_STREAM_DRAW, 1 GL_STREAM_READ,
// 2 GL_STREAM_COPY, 3 GL_STATIC_DRAW, 4 GL_STATIC_READ, 5 GL_STATIC_COPY,
// 6 GL_DYNAMIC_DRAW, 7 GL_DYNAMIC_READ, 8 GL_DYNAMIC_COPY. An index outside
// them is a programming error and gives all bits set; an enum outside them
// gives 255.
uint32_t ToGLUsage(int32_t usageIndex);
int32_t ToUsageIndex(uint32_t usage);
} // namespace TypeConverter

} // namespace Quilvane

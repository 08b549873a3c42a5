#pragma once

#include <cstdint>

namespace Quilvane {

// The program's pixel layout (ImageFormat, 0 to 18) and component type
// (ImageDatatype, 0 to 23) codes of pixel-buffer exchanges, as OpenGL
// constants. Any other value is a programming error and gives 0.
namespace TypeConverter {
uint32_t ToGLFormat(int32_t imageFormat);
uint32_t ToGLType(int32_t imageDatatype);
} // namespace TypeConverter

} // namespace Quilvane

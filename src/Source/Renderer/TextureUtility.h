#pragma once

#include <cstdint>

namespace Quilvane {

// Sizes of pixel blocks exchanged with pixel buffers, and the sampler modes
// of images. Codes outside their tables are programming errors and give 0.
namespace TextureUtility {
// Components per pixel of an ImageFormat (0 to 18).
int32_t GetComponentCount(int32_t imageFormat);
// Bytes per component of an ImageDatatype (0 to 23).
int32_t GetComponentSize(int32_t imageDatatype);
// Row alignments OpenGL accepts: 1, 2, 4 and 8.
bool IsValidRowAlignment(int32_t rowAlignment);
// height × (width × components × bytes rounded up to the row alignment);
// an alignment outside 1, 2, 4, 8 counts as 1.
int64_t GetBlockSize(int32_t width, int32_t height, int32_t imageFormat, int32_t imageDatatype, int32_t rowAlignment);

// The filter and wrap of a sampler mode 0 to 4.
struct SamplerParameters {
    uint32_t filter = 0;
    uint32_t wrap = 0;
};
SamplerParameters GetSamplerParameters(int32_t samplerMode);
} // namespace TextureUtility

} // namespace Quilvane

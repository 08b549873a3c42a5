/*
 * Computes byte sizes of pixel blocks from format and datatype codes, and maps sampler modes to
 * filter and wrap constants. GetBlockSize builds a row from the two table lookups, pads it and
 * multiplies by the height. An unknown code asserts and looks up as 0, which makes the whole block
 * size 0.
 */
#include "Source/Renderer/TextureUtility.h"

#include <QOpenGLContext>

#include "Source/Common/KqAssert.h"

namespace Quilvane {

namespace {

// Both tables are indexed by the codes that TypeConverter.cpp maps to GL constants, so they must
// keep the order of kFormats and kTypes there.
constexpr int32_t kComponents[] = {1, 1, 1, 1, 1, 3, 4, 3, 4, 2, 2, 2, 1, 1, 1, 3, 4, 3, 4};
constexpr int32_t kComponentBytes[] = {1, 1, 2, 2, 4, 4, 4, 2, 1, 2, 2, 4, 4, 1, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4};

// Callers pass their own line number, so an assertion points at the failing lookup and not at this
// helper.
template <size_t N>
int32_t Lookup(const int32_t (&table)[N], int32_t index, int line)
{
    const bool known = index >= 0 && index < static_cast<int32_t>(N);
    kqAssert(known, "Source/Renderer/TextureUtility", line);
    return known ? table[index] : 0;
}

} // namespace

int32_t TextureUtility::GetComponentCount(int32_t imageFormat)
{
    return Lookup(kComponents, imageFormat, __LINE__);
}

int32_t TextureUtility::GetComponentSize(int32_t imageDatatype)
{
    return Lookup(kComponentBytes, imageDatatype, __LINE__);
}

bool TextureUtility::IsValidRowAlignment(int32_t rowAlignment)
{
    return rowAlignment == 1 || rowAlignment == 2 || rowAlignment == 4 || rowAlignment == 8;
}

int64_t TextureUtility::GetBlockSize(int32_t width, int32_t height, int32_t imageFormat, int32_t imageDatatype,
                                     int32_t rowAlignment)
{
    if (width <= 0 || height <= 0)
        return 0;
    const int64_t alignment = IsValidRowAlignment(rowAlignment) ? rowAlignment : 1;
    // Three pixels of 3 components and 1 byte make a row of 9, which an alignment of 4 pads to 12.
    // The cast comes first so that the product is formed in 64 bits.
    const int64_t row = static_cast<int64_t>(width) * GetComponentCount(imageFormat) * GetComponentSize(imageDatatype);
    return static_cast<int64_t>(height) * ((row + alignment - 1) / alignment * alignment);
}

TextureUtility::SamplerParameters TextureUtility::GetSamplerParameters(int32_t samplerMode)
{
    switch (samplerMode) {
    case 0: return {GL_NEAREST, GL_CLAMP_TO_EDGE};
    case 1: return {GL_LINEAR, GL_CLAMP};
    case 2: return {GL_LINEAR, GL_CLAMP_TO_EDGE};
    case 3: return {GL_NEAREST, GL_REPEAT};
    case 4: return {GL_LINEAR, GL_REPEAT};
    default: kqAssert(false, "Source/Renderer/TextureUtility", __LINE__); return {};
    }
}

} // namespace Quilvane

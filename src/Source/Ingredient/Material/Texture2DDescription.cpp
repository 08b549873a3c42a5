#include "Source/Ingredient/Material/Texture2DDescription.h"

#include "Source/Common/KqAssert.h"

namespace Quilvane {

namespace {

constexpr int8_t kBytesPerPixel[Texture2DDescription::kFormatCount] = {
    3, 6, 4, 4, 8,  2,  3, 1,  2,  2, // 0-9
    4, 2, 4, 4, 8,  1,  1, 2,  2,  4, // 10-19
    4, 2, 2, 4, 4,  8,  8, 16, 12, 8, // 20-29
    6, 4, 4, 4, 3,  4,  4, 5,  16, 12, // 30-39
    8, 6, 4, 3, 16, 12, 8, 6,  4,  3, // 40-49
};

} // namespace

Texture2DDescription::Texture2DDescription(int32_t width, int32_t height, int32_t format)
    : width(width)
    , height(height)
    , format(format)
{
}

int32_t Texture2DDescription::GetBytesPerPixel(int32_t format)
{
    if (format < 0 || format >= kFormatCount) {
        kqAssert(false, __FILE__, __LINE__);
        return 0;
    }
    return kBytesPerPixel[format];
}

int64_t Texture2DDescription::GetSizeInBytes() const
{
    return static_cast<int64_t>(GetBytesPerPixel(format)) * width * height;
}

bool Texture2DDescription::IsDepthFormat() const
{
    return format == 5 || format == 6 || format == 31 || format == 36 || format == 37;
}

bool Texture2DDescription::HasStencil() const
{
    return format == 31 || format == 37;
}

} // namespace Quilvane

// Reads arbitrary bytes as a float-map image (environment map faces). Nothing
// may crash, hang or read out of bounds; an accepted map has a positive size
// and three floats per pixel, and a refused one leaves the outputs untouched.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QByteArray>

#include "Source/Common/PortableFloatMap.h"

#include "fuzz/FuzzSupport.h"

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    int width = -7;
    int height = -7;
    std::vector<float> rgb{1.0f};
    if (Quilvane::ParsePortableFloatMap(bytes, width, height, rgb)) {
        Check(width > 0 && height > 0);
        Check(rgb.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    } else {
        Check(width == -7 && height == -7 && rgb.size() == 1);
    }
    return 0;
}

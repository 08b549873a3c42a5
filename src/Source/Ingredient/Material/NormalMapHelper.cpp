/*
 * Turns the brightness of a picture into a relief and writes its slopes as normal map pixels, or
 * changes how steep the normals of an existing map are. Generating takes two passes: Heights
 * copies the whole picture into a float array, then WriteNormals takes slopes from that array and
 * StoreNormal encodes them. ApplyIntensity needs no array, because it works on one pixel at a
 * time. The image layer reaches these operations through one helper object that
 * InstallNormalMapHelpers registers.
 */
#include "Source/Ingredient/Material/NormalMapHelper.h"

#include <algorithm>
#include <cmath>

#include <QtGlobal>

#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

uint8_t EncodeComponent(float c)
{
    // The cast cuts the fraction off, so -1 becomes 0, 0 becomes 127 (from 127.5) and 1 becomes
    // 255; the clamp keeps the value within what a byte can hold.
    return static_cast<uint8_t>(std::clamp((c + 1.0f) * 127.5f, 0.0f, 255.0f));
}

float DecodeComponent(uint8_t v)
{
    return static_cast<float>(v) / 127.5f - 1.0f;
}

void StoreNormal(uint8_t* pixel, float x, float y, float z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    // The negated comparison also catches NaN. A vector without a usable length becomes the flat
    // normal, stored as red 127, green 127, blue 255, instead of being divided by zero.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        x = 0.0f;
        y = 0.0f;
        z = 1.0f;
    } else {
        x /= length;
        y /= length;
        z /= length;
    }
    pixel[2] = EncodeComponent(x);
    pixel[1] = EncodeComponent(y);
    pixel[0] = EncodeComponent(z);
}

bool SidesUsable(int width, int height, const char* operation)
{
    if (width >= 2 && height >= 2)
        return true;
    qCWarning(lcModel, "NormalMapHelper %s: a normal map needs at least 2 x 2 pixels, got %d x %d", operation, width,
              height);
    return false;
}

class NormalMapPixelHelpers final : public ImagePixelHelpers {
public:
    bool MakeNormalMap(uint8_t* bits32, int width, int height, int pitch, float strength) override
    {
        return NormalMapHelper(0, 3).GenerateInPlace(bits32, width, height, pitch, strength);
    }
    bool ApplyNormalIntensity(uint8_t* bits32, int width, int height, int pitch, float strength) override
    {
        return NormalMapHelper(0, 3).ApplyIntensity(bits32, width, height, pitch, strength);
    }
    std::vector<uint8_t> NormalMapFromPixels(const uint8_t* pixels24, int width, int height, float strength) override
    {
        NormalMapHelper helper(0, 3);
        if (!helper.GenerateFromPixels(pixels24, width, height, strength))
            return {};
        // The return copies the buffer, which the local helper owns and frees on leaving.
        return helper.GetBuffer();
    }
};

} // namespace

NormalMapHelper::NormalMapHelper(int mode, int kernelSize) : mode(mode), kernelSize(kernelSize) {}

std::vector<float> NormalMapHelper::Heights(const uint8_t* bits, int width, int height, int pitch, int bytesPerPixel)
{
    std::vector<float> heights(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = bits + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + static_cast<ptrdiff_t>(x) * bytesPerPixel;
            heights[static_cast<size_t>(y) * width + x] = (0.299f * p[2] + 0.587f * p[1] + 0.114f * p[0]) / 255.0f;
        }
    }
    return heights;
}

void NormalMapHelper::WriteNormals(const std::vector<float>& heights, int width, int height, float strength,
                                   uint8_t* bits, int pitch, int bytesPerPixel)
{
    // Edges repeat their border pixels, so a map tiles without a seam only
    // where the picture does.
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return heights[static_cast<size_t>(y) * width + x];
    };
    for (int y = 0; y < height; ++y) {
        uint8_t* row = bits + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            // Sobel slopes, with weights 1, 2, 1 across the direction measured. Where the left
            // column is black and the right one white, dx is 4; at strength 1 the vector (-4, 0,
            // 1) has length 4.12 and is stored as red 3, green 127, blue 158.
            const float dx = (at(x + 1, y - 1) + 2.0f * at(x + 1, y) + at(x + 1, y + 1)) -
                             (at(x - 1, y - 1) + 2.0f * at(x - 1, y) + at(x - 1, y + 1));
            const float dy = (at(x - 1, y + 1) + 2.0f * at(x, y + 1) + at(x + 1, y + 1)) -
                             (at(x - 1, y - 1) + 2.0f * at(x, y - 1) + at(x + 1, y - 1));
            StoreNormal(row + static_cast<ptrdiff_t>(x) * bytesPerPixel, -strength * dx, -strength * dy, 1.0f);
        }
    }
}

bool NormalMapHelper::GenerateFromPixels(const uint8_t* pixels24, int width, int height, float strength)
{
    // Cleared before the checks, so that after a failure GetBuffer gives an empty vector and not
    // the previous map.
    buffer.clear();
    if (pixels24 == nullptr || !SidesUsable(width, height, "GenerateFromPixels"))
        return false;
    const int pitch = width * 3;
    const std::vector<float> heights = Heights(pixels24, width, height, pitch, 3);
    buffer.assign(static_cast<size_t>(pitch) * static_cast<size_t>(height), 0);
    WriteNormals(heights, width, height, strength, buffer.data(), pitch, 3);
    return true;
}

bool NormalMapHelper::GenerateInPlace(uint8_t* bits32, int width, int height, int pitch, float strength)
{
    if (bits32 == nullptr || pitch < width * 4 || !SidesUsable(width, height, "GenerateInPlace"))
        return false;
    // All heights are taken before the first write, because each normal needs its neighbours'
    // original colours. The fourth byte of a pixel is left as it was.
    const std::vector<float> heights = Heights(bits32, width, height, pitch, 4);
    WriteNormals(heights, width, height, strength, bits32, pitch, 4);
    return true;
}

bool NormalMapHelper::ApplyIntensity(uint8_t* bits32, int width, int height, int pitch, float strength)
{
    if (bits32 == nullptr || pitch < width * 4 || !SidesUsable(width, height, "ApplyIntensity"))
        return false;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = bits32 + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            uint8_t* p = row + static_cast<ptrdiff_t>(x) * 4;
            // Scaling x and y but not z changes the tilt once StoreNormal normalises again: (0.6,
            // 0, 0.8) at strength 2 becomes about (0.83, 0, 0.55). A negative z is raised to 0
            // first.
            StoreNormal(p, strength * DecodeComponent(p[2]), strength * DecodeComponent(p[1]),
                        std::max(DecodeComponent(p[0]), 0.0f));
        }
    }
    return true;
}

void NormalMapHelper::NormalizePixel(uint8_t* pixel)
{
    const float a = pixel[0], b = pixel[1], c = pixel[2];
    const float length = std::sqrt(a * a + b * b + c * c);
    if (length == 0.0f)
        return;
    auto map = [length](float v) { return std::clamp(std::trunc((v / length + 1.0f) * 127.5f), 0.0f, 255.0f); };
    // For the bytes 0, 0, 255 the results are 127, 128 and 255: the middle one is 255 - 127.
    pixel[0] = static_cast<uint8_t>(map(a));
    pixel[1] = static_cast<uint8_t>(255.0f - map(b));
    pixel[2] = static_cast<uint8_t>(map(c));
}

void InstallNormalMapHelpers()
{
    // Static, so the pointer handed over stays valid after this function returns, and a second
    // call passes the same object.
    static NormalMapPixelHelpers helpers;
    SetImagePixelHelpers(&helpers);
}

} // namespace Quilvane

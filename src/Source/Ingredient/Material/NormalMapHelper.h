#pragma once

#include <cstdint>
#include <vector>

namespace Quilvane {

// Normal maps from the luminance relief of a picture, and re-weighting of
// pictures that already are normal maps. Pixels are in the bitmap library's
// byte order (blue, green, red[, alpha]); a normal (x, y, z) is stored as
// red = x, green = y, blue = z, each mapped from [-1, 1] to [0, 255].
class NormalMapHelper {
public:
    // Mode 0 with a 3×3 Sobel kernel is the only form the program uses; other
    // values are kept but behave the same.
    explicit NormalMapHelper(int mode = 0, int kernelSize = 3);

    // A normal map of tightly packed 24-bit pixels into the helper's own
    // buffer; false (and a message) when a side is below 2. The sign of
    // strength flips the relief, its magnitude scales the slopes against the
    // depth component; 0 gives a flat map.
    bool GenerateFromPixels(const uint8_t* pixels24, int width, int height, float strength);
    // The same on 32-bit rows, replacing their colour by the normal map.
    bool GenerateInPlace(uint8_t* bits32, int width, int height, int pitch, float strength);
    // Flattens (strength < 1) or steepens the normals of 32-bit rows that
    // already hold a normal map; 0 gives a flat map.
    bool ApplyIntensity(uint8_t* bits32, int width, int height, int pitch, float strength);

    int GetMode() const { return mode; }
    int GetKernelSize() const { return kernelSize; }
    const std::vector<uint8_t>& GetBuffer() const { return buffer; }
    void Release() { std::vector<uint8_t>().swap(buffer); }

    // Treats the three bytes as a vector and writes back its direction,
    // each component mapped to truncate((c / length + 1) × 127.5), the second
    // inverted (255 − value); a zero vector is left unchanged.
    static void NormalizePixel(uint8_t* pixel);

private:
    // Heights (luminance 0..1) of the picture, row by row.
    static std::vector<float> Heights(const uint8_t* bits, int width, int height, int pitch, int bytesPerPixel);
    static void WriteNormals(const std::vector<float>& heights, int width, int height, float strength, uint8_t* bits,
                             int pitch, int bytesPerPixel);

    int mode;
    int kernelSize;
    std::vector<uint8_t> buffer;
};

// Installs the image layer's pixel helpers over NormalMapHelper.
void InstallNormalMapHelpers();

} // namespace Quilvane

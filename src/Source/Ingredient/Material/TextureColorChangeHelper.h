#pragma once

#include <cstdint>

namespace Quilvane {

// Turns a picture's pixels into a neutral grey "luminance" version in place,
// so that a material colour can tint it instead of the photo's own colours:
// desaturation, histogram equalisation, levels and gamma from the shadow
// intensity, a brightness offset, and on request a multiply by a colour.
// Pixels are rows of row-pitch bytes, blue, green, red (and alpha) per pixel;
// only the three colour channels change. It never owns the buffers.
class TextureColorChangeHelper {
public:
    TextureColorChangeHelper() = default;
    // Initialised when the destination is given and its size is height ×
    // row pitch; otherwise one line on standard error.
    TextureColorChangeHelper(const uint8_t* source, uint8_t* destination, int destinationSize, int width, int height,
                             int rowPitch, int bitsPerPixel);
    virtual ~TextureColorChangeHelper();
    TextureColorChangeHelper(const TextureColorChangeHelper&) = delete;
    TextureColorChangeHelper& operator=(const TextureColorChangeHelper&) = delete;

    void Initialize(const uint8_t* source, uint8_t* destination, int destinationSize, int width, int height,
                    int rowPitch, int bitsPerPixel);
    // Forgets the buffers (never frees them) and the geometry.
    void Reset();
    bool IsInitialized() const { return initialised; }

    // White without force: the grey pipeline alone; otherwise grey and
    // multiply. False when not initialised or when a step refused.
    bool ChangeColor(int red, int green, int blue, int intensity, int greyOffset, bool forceMultiply);
    // The grey pipeline (intensity and grey offset −50 to 50). False when
    // not initialised, or when a step refused the pixel depth (the
    // destination is then left as it was).
    bool ChangeGrey(int intensity, int greyOffset);
    bool ChangeGreyAndMultiply(int red, int green, int blue, int intensity, int greyOffset);

    // The steps, on buffers of the object's geometry. A grey buffer holds one
    // byte per pixel, width × height, rows without padding.
    void DeSaturation(const uint8_t* source, uint8_t* destination);
    void ConvertRGBtoGray(const uint8_t* colour, uint8_t* grey);
    // Histogram equalisation.
    void AdjustGray_FirstFilter(uint8_t* grey);
    // Levels and gamma.
    void AdjustGray_SecondFilter(uint8_t* grey, int low, int high, float gamma);
    void ConvertGrayToBGR(const uint8_t* grey, uint8_t* colour);
    // Subtracts the value from the three colour channels, clamped.
    void AdjustGray_ThirdFilter(uint8_t* colour, int value);
    // Colours a grey buffer: each channel is grey minus (255 − its colour).
    void SetChangeColorByMultiply(const uint8_t* grey, uint8_t* colour, int red, int green, int blue);
    // Channel 3 of a 32-bit picture to and from one byte per pixel.
    void GetAlpha(const uint8_t* image, uint8_t* alpha, int alphaLength);
    void SetAlpha(uint8_t* image, const uint8_t* alpha, int alphaLength);

private:
    int Channels() const { return bitsPerPixel / 8; }
    // Whether the pixels have three or four channels; otherwise the message
    // and the refusal is remembered for the pipeline's answer.
    bool AcceptChannels(const char* message);
    void MultiplyColor(int red, int green, int blue);

    const uint8_t* sourcePixels = nullptr;
    uint8_t* destinationPixels = nullptr;
    int destinationSize = 0;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int rowPitch = 0;
    bool initialised = false;
    bool refused = false;
};

} // namespace Quilvane

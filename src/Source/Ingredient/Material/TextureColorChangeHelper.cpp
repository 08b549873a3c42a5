#include "Source/Ingredient/Material/TextureColorChangeHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"

namespace Quilvane {

namespace {

int ThreadCount()
{
    return static_cast<int>(SimulationProperties::GetDefaultThreadCount());
}

uint8_t ClampByte(int value)
{
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

} // namespace

TextureColorChangeHelper::TextureColorChangeHelper(const uint8_t* source, uint8_t* destination, int destinationSize,
                                                   int width, int height, int rowPitch, int bitsPerPixel)
{
    Initialize(source, destination, destinationSize, width, height, rowPitch, bitsPerPixel);
}

TextureColorChangeHelper::~TextureColorChangeHelper()
{
    if (initialised)
        Reset();
}

void TextureColorChangeHelper::Initialize(const uint8_t* source, uint8_t* destination, int size, int pixelsPerRow,
                                          int rows, int pitch, int depth)
{
    if (destination == nullptr) {
        qCWarning(lcModel, "Failed to initialize TextureColorChanagerHelper. dst_data memory is not allocated.");
        return;
    }
    if (static_cast<int64_t>(size) != static_cast<int64_t>(rows) * pitch || pixelsPerRow < 0 || rows < 0 || pitch < 0) {
        qCWarning(lcModel, "Failed to initialize TextureColorChanagerHelper. dst_data size is not valid.");
        return;
    }
    sourcePixels = source;
    destinationPixels = destination;
    destinationSize = size;
    width = pixelsPerRow;
    height = rows;
    rowPitch = pitch;
    bitsPerPixel = depth;
    initialised = true;
}

void TextureColorChangeHelper::Reset()
{
    sourcePixels = nullptr;
    destinationPixels = nullptr;
    destinationSize = 0;
    width = 0;
    height = 0;
    bitsPerPixel = 0;
    rowPitch = 0;
    initialised = false;
}

bool TextureColorChangeHelper::AcceptChannels(const char* message)
{
    const int channels = Channels();
    // A row of pixels must fit its pitch, or the steps would read past it.
    if ((channels == 3 || channels == 4) && static_cast<int64_t>(width) * channels <= rowPitch)
        return true;
    qCWarning(lcModel, "%s", message);
    refused = true;
    return false;
}

bool TextureColorChangeHelper::ChangeColor(int red, int green, int blue, int intensity, int greyOffset,
                                           bool forceMultiply)
{
    if (!initialised)
        return false;
    if (red == 255 && green == 255 && blue == 255 && !forceMultiply)
        return ChangeGrey(intensity, greyOffset);
    return ChangeGreyAndMultiply(red, green, blue, intensity, greyOffset);
}

bool TextureColorChangeHelper::ChangeGrey(int intensity, int greyOffset)
{
    if (!initialised)
        return false;
    refused = false;
    DeSaturation(sourcePixels, destinationPixels);
    // Step 3 writes every byte of it before it is read.
    std::vector<uint8_t> grey(static_cast<size_t>(width) * static_cast<size_t>(height));
    ConvertRGBtoGray(destinationPixels, grey.data());
    AdjustGray_FirstFilter(grey.data());
    const double gamma = (100.0 - static_cast<double>(static_cast<float>(intensity + 50)) * 0.5) / 10.0;
    AdjustGray_SecondFilter(grey.data(), 100 - intensity, 255, static_cast<float>(gamma));
    ConvertGrayToBGR(grey.data(), destinationPixels);
    AdjustGray_ThirdFilter(destinationPixels, -greyOffset);
    // A depth the steps refused changed nothing: that is no success.
    return !refused;
}

bool TextureColorChangeHelper::ChangeGreyAndMultiply(int red, int green, int blue, int intensity, int greyOffset)
{
    if (!ChangeGrey(intensity, greyOffset))
        return false;
    MultiplyColor(red, green, blue);
    return true;
}

void TextureColorChangeHelper::MultiplyColor(int red, int green, int blue)
{
    const int channels = Channels();
    const float factors[3] = {static_cast<float>(blue) / 255.0f, static_cast<float>(green) / 255.0f,
                              static_cast<float>(red) / 255.0f};
    uint8_t* pixels = destinationPixels;
#pragma omp parallel for num_threads(ThreadCount()) schedule(static)
    for (int row = 0; row < height; ++row) {
        uint8_t* line = pixels + static_cast<size_t>(row) * rowPitch;
        for (int j = 0; j < width; ++j) {
            for (int c = 0; c < 3; ++c) {
                uint8_t& value = line[j * channels + c];
                value = ClampByte(static_cast<int>(factors[c] * static_cast<float>(value)));
            }
        }
    }
}

void TextureColorChangeHelper::DeSaturation(const uint8_t* source, uint8_t* destination)
{
    if (!AcceptChannels("Failed to run DeSaturation in TextureColorChanagerHelper. Number of channel is not "
                        "applicable for this function.") ||
        source == nullptr || destination == nullptr)
        return;
    const int channels = Channels();
#pragma omp parallel for num_threads(ThreadCount()) schedule(static)
    for (int row = 0; row < height; ++row) {
        const uint8_t* in = source + static_cast<size_t>(row) * rowPitch;
        uint8_t* out = destination + static_cast<size_t>(row) * rowPitch;
        for (int j = 0; j < width; ++j) {
            const uint8_t* p = in + j * channels;
            const int high = std::max({p[0], p[1], p[2]});
            const int low = std::min({p[0], p[1], p[2]});
            // The HSL lightness: what a pixel keeps with its saturation at 0.
            const auto lightness = static_cast<uint8_t>((high + low) / 2);
            uint8_t* q = out + j * channels;
            const uint8_t alpha = channels == 4 ? p[3] : 0;
            q[0] = q[1] = q[2] = lightness;
            if (channels == 4)
                q[3] = alpha;
        }
    }
}

void TextureColorChangeHelper::ConvertRGBtoGray(const uint8_t* colour, uint8_t* grey)
{
    if (!AcceptChannels("Failed to run ConvertRGBtoGray in TextureColorChanagerHelper. Number of channel is not "
                        "applicable for this function."))
        return;
    const int channels = Channels();
    for (int row = 0; row < height; ++row) {
        const uint8_t* in = colour + static_cast<size_t>(row) * rowPitch;
        uint8_t* out = grey + static_cast<size_t>(row) * width;
        for (int j = 0; j < width; ++j) {
            const uint8_t* p = in + j * channels;
            out[j] = static_cast<uint8_t>(static_cast<float>(p[0] + p[1] + p[2]) / 3.0f);
        }
    }
}

void TextureColorChangeHelper::AdjustGray_FirstFilter(uint8_t* grey)
{
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (count == 0)
        return;
    uint32_t histogram[256] = {};
    for (size_t i = 0; i < count; ++i)
        ++histogram[grey[i]];
    uint32_t cdf[256];
    cdf[0] = histogram[0];
    for (int v = 1; v < 256; ++v)
        cdf[v] = cdf[v - 1] + histogram[v];
    const float scale = 255.0f / static_cast<float>(cdf[255]);
    for (size_t i = 0; i < count; ++i)
        grey[i] = ClampByte(static_cast<int>(static_cast<float>(cdf[grey[i]]) * scale));
}

void TextureColorChangeHelper::AdjustGray_SecondFilter(uint8_t* grey, int low, int high, float gamma)
{
    const float s = static_cast<float>(high - low) / 255.0f;
    const float exponent = 1.0f / gamma;
    // One value per grey level, worked out once.
    uint8_t levels[256];
    for (int v = 0; v < 256; ++v) {
        const float x = static_cast<float>(v - low) * s + static_cast<float>(low);
        const int t = static_cast<int>(x) & 0xFF;
        levels[v] = ClampByte(static_cast<int>(std::pow(static_cast<float>(t) / 255.0f, exponent) * 255.0f));
    }
#pragma omp parallel for num_threads(ThreadCount()) schedule(static)
    for (int row = 0; row < height; ++row) {
        uint8_t* line = grey + static_cast<size_t>(row) * width;
        for (int j = 0; j < width; ++j)
            line[j] = levels[line[j]];
    }
}

void TextureColorChangeHelper::ConvertGrayToBGR(const uint8_t* grey, uint8_t* colour)
{
    if (!AcceptChannels("Failed to run ConvertGrayToBGR in TextureColorChanagerHelper. Number of channel is not "
                        "applicable for this function."))
        return;
    const int channels = Channels();
    for (int row = 0; row < height; ++row) {
        const uint8_t* in = grey + static_cast<size_t>(row) * width;
        uint8_t* out = colour + static_cast<size_t>(row) * rowPitch;
        for (int j = 0; j < width; ++j)
            out[j * channels] = out[j * channels + 1] = out[j * channels + 2] = in[j];
    }
}

void TextureColorChangeHelper::AdjustGray_ThirdFilter(uint8_t* colour, int value)
{
    if (!AcceptChannels("Failed to run AdjustGray_ThirdFilter in TextureColorChanagerHelper. Wrong number of channels "
                        "in _dst_img."))
        return;
    const int channels = Channels();
#pragma omp parallel for num_threads(ThreadCount()) schedule(static)
    for (int row = 0; row < height; ++row) {
        uint8_t* line = colour + static_cast<size_t>(row) * rowPitch;
        for (int j = 0; j < width; ++j) {
            for (int c = 0; c < 3; ++c)
                line[j * channels + c] = ClampByte(line[j * channels + c] - value);
        }
    }
}

void TextureColorChangeHelper::SetChangeColorByMultiply(const uint8_t* grey, uint8_t* colour, int red, int green,
                                                        int blue)
{
    if (!AcceptChannels("Failed to run SetChangeColorByMultiply in TextureColorChanagerHelper. Wrong number of "
                        "channels in _dst_img."))
        return;
    const int channels = Channels();
    const int drop[3] = {std::max(0, 255 - blue), std::max(0, 255 - green), std::max(0, 255 - red)};
#pragma omp parallel for num_threads(ThreadCount()) schedule(static)
    for (int row = 0; row < height; ++row) {
        const uint8_t* in = grey + static_cast<size_t>(row) * width;
        uint8_t* out = colour + static_cast<size_t>(row) * rowPitch;
        for (int j = 0; j < width; ++j) {
            for (int c = 0; c < 3; ++c)
                out[j * channels + c] = ClampByte(in[j] - drop[c]);
        }
    }
}

void TextureColorChangeHelper::GetAlpha(const uint8_t* image, uint8_t* alpha, int alphaLength)
{
    if (bitsPerPixel != 32) {
        qCWarning(lcModel, "Failed to get alpha data. This image has no alpha channel.");
        return;
    }
    if (static_cast<int64_t>(alphaLength) < static_cast<int64_t>(width) * height) {
        qCWarning(lcModel, "Failed to get alpha data. Alpha data buffer is insufficient.");
        return;
    }
    for (int row = 0; row < height; ++row) {
        for (int j = 0; j < width; ++j)
            alpha[static_cast<size_t>(row) * width + j] = image[static_cast<size_t>(row) * rowPitch + j * 4 + 3];
    }
}

void TextureColorChangeHelper::SetAlpha(uint8_t* image, const uint8_t* alpha, int alphaLength)
{
    if (bitsPerPixel != 32) {
        qCWarning(lcModel, "Failed to set alpha data. This image has no alpha channel.");
        return;
    }
    if (static_cast<int64_t>(alphaLength) < static_cast<int64_t>(width) * height) {
        qCWarning(lcModel, "Failed to set alpha data. Alpha data buffer is insufficient.");
        return;
    }
    for (int row = 0; row < height; ++row) {
        for (int j = 0; j < width; ++j)
            image[static_cast<size_t>(row) * rowPitch + j * 4 + 3] = alpha[static_cast<size_t>(row) * width + j];
    }
}

} // namespace Quilvane

/*
 * Decodes a float map held in memory. Four header words are read first, each moving the position
 * on until it stands at the first data byte. The values are then decoded in file order and copied
 * into RGB rows with the row order reversed. The outputs are written after the last check has
 * passed, so a refused input leaves them alone.
 */
#include "Source/Common/PortableFloatMap.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Quilvane {

namespace {

// Bounds the pixel count a file header may ask for (16k × 16k).
constexpr qint64 kMaxPixels = qint64(16384) * 16384;

// The next whitespace-separated word of a text header; pos moves past it
// and one following whitespace byte.
bool NextHeaderWord(const QByteArray& data, qsizetype& pos, QByteArray& word)
{
    while (pos < data.size() && std::isspace(static_cast<unsigned char>(data[pos])))
        ++pos;
    const qsizetype start = pos;
    while (pos < data.size() && !std::isspace(static_cast<unsigned char>(data[pos])))
        ++pos;
    // A word must be followed by whitespace, so a header that runs to the end of the data is
    // refused and the step past that byte stays in range.
    if (pos == start || pos >= data.size())
        return false;
    word = data.mid(start, pos - start);
    // Just one byte is skipped, because the float data may itself begin with a byte that looks
    // like whitespace.
    ++pos;
    return true;
}

} // namespace

bool ParsePortableFloatMap(const QByteArray& data, int& width, int& height, std::vector<float>& rgb)
{
    qsizetype pos = 0;
    QByteArray kind, widthText, heightText, scaleText;
    if (!NextHeaderWord(data, pos, kind) || !NextHeaderWord(data, pos, widthText) ||
        !NextHeaderWord(data, pos, heightText) || !NextHeaderWord(data, pos, scaleText))
        return false;
    const int channels = kind == "PF" ? 3 : kind == "Pf" ? 1 : 0;
    bool okWidth = false, okHeight = false, okScale = false;
    const int w = widthText.toInt(&okWidth);
    const int h = heightText.toInt(&okHeight);
    const double scale = scaleText.toDouble(&okScale);
    if (channels == 0 || !okWidth || !okHeight || !okScale || w <= 0 || h <= 0 || scale == 0.0 ||
        !std::isfinite(scale) || qint64(w) * h > kMaxPixels)
        return false;
    // Computed in 64 bits: the largest colour map allowed needs 16384 × 16384 × 3 × 4 = 3221225472
    // bytes, more than a 32-bit int holds.
    const qint64 valueCount = qint64(w) * h * channels;
    if (data.size() - pos < valueCount * 4)
        return false;
    // A negative scale marks little-endian floats.
    const bool littleEndian = scale < 0.0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData() + pos);
    std::vector<float> values(static_cast<size_t>(valueCount));
    for (qint64 i = 0; i < valueCount; ++i) {
        const unsigned char* b = bytes + i * 4;
        // Putting the bits together by shifts gives the same value whatever the byte order of the
        // machine.
        const uint32_t bits = littleEndian
                                  ? uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24
                                  : uint32_t(b[3]) | uint32_t(b[2]) << 8 | uint32_t(b[1]) << 16 | uint32_t(b[0]) << 24;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        values[static_cast<size_t>(i)] = value;
    }
    // The file stores the bottom row first.
    rgb.assign(static_cast<size_t>(qint64(w) * h * 3), 0.0f);
    for (int row = 0; row < h; ++row) {
        // With h = 3, output row 0 reads file row 2 and output row 2 reads file row 0. A grey map
        // has one value per pixel, which is repeated in the three channels.
        const qint64 source = qint64(h - 1 - row) * w * channels;
        const qint64 target = qint64(row) * w * 3;
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c)
                rgb[static_cast<size_t>(target + x * 3 + c)] =
                    values[static_cast<size_t>(source + x * channels + (channels == 3 ? c : 0))];
        }
    }
    width = w;
    height = h;
    return true;
}

} // namespace Quilvane

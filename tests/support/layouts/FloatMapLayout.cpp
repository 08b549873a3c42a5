/*
 * Builds a float map image in memory: a text header, then raw floats fetched pixel by pixel from
 * the caller's function.
 */
#include "support/layouts/FloatMapLayout.h"

#include <bit>
#include <cstdint>

namespace QuilvanixTest {

QByteArray FloatMapBytes(int width, int height, bool littleEndian,
                         const std::function<std::array<float, 3>(int x, int row)>& value, bool grey,
                         const QByteArray& scale)
{
    // A given scale text replaces just the header's number; the byte order of the data still
    // follows littleEndian.
    QByteArray data = QByteArray(grey ? "Pf\n" : "PF\n") + QByteArray::number(width) + ' ' +
                      QByteArray::number(height) + '\n' +
                      (scale.isEmpty() ? QByteArray(littleEndian ? "-1.0" : "1.0") : scale) + '\n';
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        for (int x = 0; x < width; ++x) {
            // Flips the rows: with height 3, file row 0 asks for row 2.
            const std::array<float, 3> pixel = value(x, height - 1 - fileRow);
            for (int c = 0; c < (grey ? 1 : 3); ++c) {
                const uint32_t bits = std::bit_cast<uint32_t>(pixel[static_cast<size_t>(c)]);
                for (int b = 0; b < 4; ++b) {
                    // Big-endian data starts at shift 24, so 1.0f (0x3F800000) begins with the
                    // byte 3F.
                    const int shift = littleEndian ? 8 * b : 8 * (3 - b);
                    data.append(static_cast<char>((bits >> shift) & 0xFF));
                }
            }
        }
    }
    return data;
}

} // namespace QuilvanixTest

#pragma once

// Portable float maps: "PF" (colour) or "Pf" (grey), the size, the scale
// (negative for little-endian data), then the rows bottom row first, three
// floats per pixel in colour and one in grey.

#include <array>
#include <functional>

#include <QByteArray>

namespace QuilvanixTest {

// value(x, row counted from the top) gives the pixel; a grey map takes its
// first channel. scale: the header's scale text, "-1.0" or "1.0" by the byte
// order when empty.
QByteArray FloatMapBytes(int width, int height, bool littleEndian,
                         const std::function<std::array<float, 3>(int x, int row)>& value, bool grey = false,
                         const QByteArray& scale = QByteArray());

} // namespace QuilvanixTest

#pragma once

#include <vector>

#include <QByteArray>

namespace Quilvane {

// Reads a Portable Float Map ("PF" colour or "Pf" grey, either byte order)
// into rows of RGB floats, top row first. False, outputs untouched, for a
// bad header, a size of 0 or above 16384 × 16384, a zero or non-finite
// scale, or fewer data bytes than the header asks for.
bool ParsePortableFloatMap(const QByteArray& data, int& width, int& height, std::vector<float>& rgb);

} // namespace Quilvane

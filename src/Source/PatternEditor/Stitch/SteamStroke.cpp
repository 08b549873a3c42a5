/*
 * Keeps one clamped weight per steamed triangle and converts the brush and points to and from a
 * keyed map. Save packs the points into one byte array, eight bytes each, and Load unpacks the
 * same layout, so the two must change together. The triangle weights are not part of the record.
 */
#include "Source/PatternEditor/Stitch/SteamStroke.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Simulation/Base/KqVariantMap.h"

namespace Quilvane {

SteamStroke::SteamStroke(const SteamBrush& brush_, Shape2D* pattern_) : brush(brush_), pattern(pattern_) {}

void SteamStroke::SetTriangleWeight(int triangle, float weight)
{
    // The negated test also catches NaN, which fails every comparison: NaN and -0.5 become 0.
    if (!(weight >= 0.0f))
        weight = 0.0f;
    weight = std::min(weight, 1.0f);
    // A triangle already listed has its weight replaced, not added to.
    for (auto& entry : triangleWeights) {
        if (entry.first == triangle) {
            entry.second = weight;
            return;
        }
    }
    triangleWeights.emplace_back(triangle, weight);
}

void SteamStroke::Save(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "iKind", KqVariantFromInt(brush.kind));
    KqVariantMapInsert(map, "fRadius", KqVariantFromFloat(brush.fRadius));
    KqVariantMapInsert(map, "fRatio", KqVariantFromFloat(brush.fRatio));
    KqVariantMapInsert(map, "fRemoveRadius", KqVariantFromFloat(brush.fRemoveRadius));
    std::vector<char> bytes(points.size() * 8);
    for (size_t i = 0; i < points.size(); ++i) {
        const float xy[2] = {points[i].x, points[i].y};
        for (int k = 0; k < 2; ++k) {
            uint32_t bits;
            std::memcpy(&bits, &xy[k], 4);
            // Shifting puts the low byte first whatever the host's byte order: 1.0f, bits
            // 0x3F800000, is stored as 00 00 80 3F.
            for (int b = 0; b < 4; ++b)
                bytes[i * 8 + k * 4 + b] = static_cast<char>((bits >> (8 * b)) & 0xFF);
        }
    }
    if (!bytes.empty())
        KqVariantMapInsert(map, "arrPoint", KqVariantFromByteArray(bytes.data(), bytes.size()));
}

bool SteamStroke::Load(const KqVariantMap& map)
{
    KqVariantMapGetInt(map, "iKind", brush.kind);
    float value;
    if (KqVariantMapGetFloat(map, "fRadius", value) && std::isfinite(value))
        brush.fRadius = value;
    if (KqVariantMapGetFloat(map, "fRatio", value) && std::isfinite(value))
        brush.fRatio = value;
    if (KqVariantMapGetFloat(map, "fRemoveRadius", value) && std::isfinite(value))
        brush.fRemoveRadius = value;
    // A record without the array counts as an empty stroke, since Save leaves the key out when
    // there are no points.
    points.clear();
    std::vector<char> bytes;
    if (!KqVariantMapGetByteArray(map, "arrPoint", bytes))
        return true;
    if (bytes.size() % 8 != 0)
        return false;
    // Decoding into a local vector lets one bad number reject the whole array; the brush values
    // read above stay changed even then.
    std::vector<vec2> read(bytes.size() / 8);
    for (size_t i = 0; i < read.size(); ++i) {
        float xy[2];
        for (int k = 0; k < 2; ++k) {
            uint32_t bits = 0;
            for (int b = 0; b < 4; ++b)
                bits |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i * 8 + k * 4 + b])) << (8 * b);
            std::memcpy(&xy[k], &bits, 4);
            if (!std::isfinite(xy[k]))
                return false;
        }
        read[i] = vec2(xy[0], xy[1]);
    }
    points = std::move(read);
    return true;
}

} // namespace Quilvane

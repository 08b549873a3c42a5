#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

namespace Quilvane {

// The values of one input of an animation curve (a sampler's source) as the
// exchange-format importers hand them over: count values of one kind, the
// numbers packed value after value (a 4×4 value column-major), or a list of
// names for a source of names.
struct AnimationCurveSource {
    enum class Kind { Float, Float2, Float3, Float4, Float4x4, Name };

    Kind kind = Kind::Float;
    uint32_t count = 0;
    std::vector<float> values;
    QStringList names;

    // count values of stride numbers each, as a source's float array holds
    // them (a 4×4 value row by row), converted to floats; a matrix becomes
    // column-major. A stride other than 1, 2, 3, 4 or 16 is logged and gives
    // a source without values, which no curve takes.
    static AnimationCurveSource FromArray(const std::vector<double>& numbers, uint32_t stride, uint32_t count);
    // The names of a source of names (the interpolation of each key).
    static AnimationCurveSource FromNames(const QStringList& names);

    // Floats per value: 1, 2, 3, 4, 16; 0 for names.
    static uint32_t Width(Kind kind);
    // The numbers (or names) cover count values.
    bool IsComplete() const;
};

} // namespace Quilvane

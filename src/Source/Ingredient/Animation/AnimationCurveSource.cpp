/*
 * Turns importer data into curve inputs: FromArray converts packed doubles to floats and takes the
 * kind from the stride, while FromNames keeps a string list as it is. Neither returns an error; a
 * short or unsupported array leaves fewer values than count asks for, and IsComplete finds this by
 * means of Width.
 */
#include "Source/Ingredient/Animation/AnimationCurveSource.h"

#include <algorithm>

#include <QDebug>

#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

AnimationCurveSource AnimationCurveSource::FromArray(const std::vector<double>& numbers, uint32_t stride,
                                                     uint32_t count)
{
    AnimationCurveSource source;
    source.count = count;
    switch (stride) {
    case 1: source.kind = Kind::Float; break;
    case 2: source.kind = Kind::Float2; break;
    case 3: source.kind = Kind::Float3; break;
    case 4: source.kind = Kind::Float4; break;
    case 16: source.kind = Kind::Float4x4; break;
    // A stride of 0 also ends here, before the division below. The source keeps count and the
    // default kind Float, so IsComplete is false for any count above 0.
    default: qCWarning(lcModel).noquote() << QStringLiteral("Unsupported stride: %1").arg(stride); return source;
    }
    // Only whole values: a short array leaves the source incomplete.
    const size_t whole = std::min<size_t>(count, numbers.size() / stride);
    source.values.resize(whole * stride);
    for (size_t i = 0; i < whole; ++i) {
        const double* value = &numbers[i * stride];
        float* out = &source.values[i * stride];
        for (uint32_t e = 0; e < stride; ++e) {
            // Row r, column c of a matrix goes to c × 4 + r.
            const uint32_t to = stride == 16 ? (e % 4) * 4 + e / 4 : e;
            out[to] = static_cast<float>(value[e]);
        }
    }
    return source;
}

AnimationCurveSource AnimationCurveSource::FromNames(const QStringList& names)
{
    AnimationCurveSource source;
    source.kind = Kind::Name;
    source.count = static_cast<uint32_t>(names.size());
    source.names = names;
    return source;
}

uint32_t AnimationCurveSource::Width(Kind kind)
{
    switch (kind) {
    case Kind::Float: return 1;
    case Kind::Float2: return 2;
    case Kind::Float3: return 3;
    case Kind::Float4: return 4;
    case Kind::Float4x4: return 16;
    case Kind::Name: return 0;
    }
    return 0;
}

bool AnimationCurveSource::IsComplete() const
{
    if (kind == Kind::Name)
        return static_cast<uint64_t>(names.size()) >= count;
    // Computed in 64 bits so that a large count cannot wrap to a small product. For count 3 of
    // Float4, 10 numbers give 2 whole values: 8 floats against 12 needed, so false.
    return static_cast<uint64_t>(values.size()) >= static_cast<uint64_t>(count) * Width(kind);
}

} // namespace Quilvane

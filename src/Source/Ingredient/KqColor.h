#pragma once

#include <QString>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// A named RGBA colour, components in [0, 1]: the value of every colour
// property that users edit and save.
class KqColor {
public:
    KqColor() = default;
    // Named "(None)".
    KqColor(float red, float green, float blue, float alpha);
    virtual ~KqColor() = default;
    KqColor(const KqColor&) = default;
    KqColor& operator=(const KqColor&) = default;

    const QString& GetName() const { return name; }
    void SetName(const QString& text) { name = text; }
    vec4 GetColor() const { return color; }
    void SetColor(float red, float green, float blue, float alpha) { color = vec4(red, green, blue, alpha); }
    float GetRed() const { return color.x; }
    float GetGreen() const { return color.y; }
    float GetBlue() const { return color.z; }
    float GetAlpha() const { return color.w; }
    void SetRed(float value) { color.x = value; }
    void SetGreen(float value) { color.y = value; }
    void SetBlue(float value) { color.z = value; }
    void SetAlpha(float value) { color.w = value; }
    // The first three components; alpha is kept.
    void SetRGB(float red, float green, float blue);

    // Back to "(None)" and opaque black.
    void Reset();

    // Equal names and all four components equal as floats (a NaN component
    // makes two colours unequal).
    bool operator==(const KqColor& other) const;
    bool operator!=(const KqColor& other) const { return !(*this == other); }

    // Keys "qsName" (text) and "v4Color" (4-vector).
    void Save(KqVariantMap& map) const;
    // Each key only when present; a colour with a component that is not
    // finite is refused and the colour kept.
    void Load(const KqVariantMap& map);

private:
    QString name = QStringLiteral("(None)");
    vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace Quilvane

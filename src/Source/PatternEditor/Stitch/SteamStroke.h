#pragma once

#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class KqVariantMap;
class Shape2D;

// The brush a steam stroke was drawn with: kind 0 steams, 1 erases; the
// inner radius is fRadius × fRatio.
struct SteamBrush {
    int kind = 0;
    float fRadius = 10.0f;
    float fRatio = 0.5f;
    float fRemoveRadius = 10.0f;
};

// The steam pair of one triangle: its shrinkage in weft (Lu) and warp (Lv).
// Record keys "fSteamTriangleLu" and "fSteamTriangleLv".
struct SteamStrokeTriangle {
    float fLu = 1.0f;
    float fLv = 1.0f;
    bool operator==(const SteamStrokeTriangle& other) const { return fLu == other.fLu && fLv == other.fLv; }
};

// One stroke of the steam tool on a pattern: its brush and the points it
// went through (pattern coordinates). The pattern owns its strokes.
class SteamStroke {
public:
    SteamStroke(const SteamBrush& brush, Shape2D* pattern);
    virtual ~SteamStroke() = default;

    // Records the triangle as steamed with a weight in [0, 1] (clamped).
    virtual void SetTriangleWeight(int triangle, float weight);

    // Writes the stroke's shrinkage into the pairs of the triangles it
    // covers (one pair per 2D mesh triangle). False when the stroke cannot
    // rebuild its effect (it keeps no segments): the caller then keeps
    // the pairs the stroke left.
    virtual bool Reapply(std::vector<SteamStrokeTriangle>& /*pairs*/) { return false; }

    const SteamBrush& GetBrush() const { return brush; }
    std::vector<vec2>& GetPoints() { return points; }
    const std::vector<vec2>& GetPoints() const { return points; }
    const std::vector<std::pair<int, float>>& GetTriangleWeights() const { return triangleWeights; }
    Shape2D* GetPattern() const { return pattern; }

    // Keys "iKind", "fRadius", "fRatio", "fRemoveRadius", "arrPoint" (bytes,
    // two little-endian floats per point).
    void Save(KqVariantMap& map) const;
    // False for a point array whose length is not a whole number of points
    // or that holds a non-finite number; the stroke then keeps no points.
    bool Load(const KqVariantMap& map);

private:
    SteamBrush brush;
    // Not owned.
    Shape2D* pattern = nullptr;
    std::vector<vec2> points;
    std::vector<std::pair<int, float>> triangleWeights;
};

} // namespace Quilvane

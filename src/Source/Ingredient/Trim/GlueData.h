#pragma once

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class IPatternPiece;
class KqVariantMap;
class PatternList;

// Where a 3D node is glued to a garment pattern: the pattern (by element
// ID), a triangle of its cloth mesh with the barycentric point in it, the
// node's world matrix in that triangle's frame, and the point and the
// triangle's first edge direction in the flat pattern's own 2D coordinates
// (what a re-mesh needs to find the point again).
class GlueData {
public:
    GlueData();
    GlueData(const GlueData&) = default;
    GlueData& operator=(const GlueData&) = default;
    virtual ~GlueData() = default;

    void Assign(const GlueData& other) { *this = other; }
    // The glued pattern while it is a pattern of the document's cloth; null
    // otherwise (no cloth, or the pattern is gone).
    IPatternPiece* GetGluedPatternPiece() const;

    // --- Record (the "mapGlueData" map of a node record). ---
    // The pattern is stored as its index among its siblings (-1 when not
    // glued to a pattern of the cloth).
    void Save(KqVariantMap& map) const;
    // The pattern index is resolved in patterns from offset on; an index
    // naming no pattern there leaves the glue without a pattern. Every other
    // key is read only when present with its kind and finite.
    void Load(const KqVariantMap& map, const PatternList* patterns, int offset);

    unsigned int patternID = 0;
    int iGluedPatternTriangleIndex = -1;
    vec3 v3GluedPatternTriangleABC;
    mat4 m4LocalMatrixOnGluedPatternTriangle;
    vec2 v2LocalPositionOnGluedPattern;
    vec2 v2LocalAxisXOnGluedPattern;
    bool bGlueToOtherPatternPossible = true;
};

// The rigid transform from world space into the frame of a cloth triangle at
// the barycentric point abc: x along the first edge, y in the triangle's
// plane, z their cross product ((1, 0, 0) for a degenerate triangle).
mat4 GetTriangleFrameInverse(const IPatternPiece& pattern, int triangle, const vec3& abc);

} // namespace Quilvane

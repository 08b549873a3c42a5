#pragma once

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// The map from a piece's local 2D coordinates into the UV square that the UV
// editor lays out. Invalid until a matrix is given, so that a piece without a
// UV layout keeps its fabric-derived texture coordinates.
class UVTransformer {
public:
    // Identity, invalid.
    UVTransformer();
    virtual ~UVTransformer();
    UVTransformer(const UVTransformer&) = default;
    UVTransformer& operator=(const UVTransformer&) = default;

    const mat3& GetUVTransformMatrix() const { return m3LtoUV; }
    bool IsUVTransformValid() const { return bUVTransformValid; }
    // Takes the matrix and becomes valid.
    void SetUVTransform(const mat3& m);
    // Identity again, invalid.
    void ResetUVTransform();

protected:
    mat3 m3LtoUV;
    bool bUVTransformValid = false;
};

} // namespace Quilvane

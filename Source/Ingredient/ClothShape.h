#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/MathTypes.h"
#include "Source/Ingredient/Shape.h"

namespace Quilvane {

// The render geometry of a simulated pattern piece: its texture-coordinate
// buffer and whether the cloth is drawn with a surface offset, in which
// case every vertex is stored twice (the front layer, then the back layer
// from the layer size on).
class ClothShape : public Shape {
public:
    ClothShape() = default;

    // False for a curved piece (a trim's given mesh), else the offset flag.
    bool UsesSurfaceOffset() const { return surfaceOffset && !sourceCurved; }
    void SetSurfaceOffset(bool on) { surfaceOffset = on; }
    void SetSourceCurved(bool on) { sourceCurved = on; }

    // The texture-coordinate buffer (kind 1); writers size it themselves.
    std::vector<vec2>& GetTexCoordBuffer() { return texCoords; }
    const std::vector<vec2>& GetTexCoordBuffer() const { return texCoords; }

    // Every vertex buffer is uploaded again before the next draw.
    void InvalidateAllBuffers() { ++uploadGeneration; }
    uint32_t GetUploadGeneration() const { return uploadGeneration; }

private:
    std::vector<vec2> texCoords;
    uint32_t uploadGeneration = 0;
    bool surfaceOffset = false;
    bool sourceCurved = false;
};

} // namespace Quilvane

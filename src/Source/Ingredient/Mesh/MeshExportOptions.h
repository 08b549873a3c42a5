#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"

namespace Quilvane {

class MatShape;
class Pattern;

// What the mesh export dialog hands the render shapes when they give their
// positions, normals and texture coordinates for a file: the scale, which
// point component becomes each output axis and whether it is negated, the
// unified-UV choice, and the patterns and render shapes being exported.
struct MeshExportOptions {
    float scale = 1.0f;
    // The point component (0 x, 1 y, 2 z) that becomes output x, y and z.
    int axisX = 0;
    int axisY = 1;
    int axisZ = 2;
    bool invertX = false;
    bool invertY = false;
    bool invertZ = false;
    bool unifiedUV = false;
    std::vector<Pattern*> patterns;
    std::vector<MatShape*> matShapes;
    // The rectangle around the 2D layout of the exported patterns; when it is
    // not valid, the layout form computes it from the patterns.
    BoundingRectangle layoutBounds;

    // (±p[axisX], ±p[axisY], ±p[axisZ]); an axis setting outside 0 to 2
    // reads x.
    vec3 MapAxes(const vec3& p) const;
};

// Whether vertex of the pattern numbered patternIndex is written; the export
// shares one file vertex between welded seam vertices and writes it once.
using ExportVertexFilter = std::function<bool(unsigned int patternIndex, uint32_t vertex)>;

// Takes every render shape whose first mesh is a print overlay out of the
// options' list (keeping the order of the rest) while the unified layout is
// on and chosen: prints have no place in it.
void RemovePrintOverlayShapes(MeshExportOptions& options);

} // namespace Quilvane

#pragma once

#include <utility>
#include <vector>

#include "Source/PatternEditor/ThickParametricLine.h"

namespace Quilvane {

class Line;
class Pattern;
class Shape2D;

// One sewn side of a 1:1 seam: a thick line (type 4) along a stretch of one
// shape's outline, with the cloth-mesh vertices of its pattern along it, in
// seam direction. The pair sews its two sides vertex by vertex.
class SeamLine : public ThickParametricLine {
public:
    SeamLine();
    // A side known only by its pattern and mesh vertices (no outline span):
    // what the garment welding reads.
    SeamLine(Pattern* pattern, std::vector<unsigned int> meshVertices);
    SeamLine(const SeamLine&) = delete;
    SeamLine& operator=(const SeamLine&) = delete;
    ~SeamLine() override = default;

    // The pattern the line lies on: the one given at construction, else the
    // owner pattern of its shape when that is a Pattern.
    Pattern* GetPattern() const;
    void SetPattern(Pattern* value) { pattern = value; }
    const std::vector<unsigned int>& GetMeshVertices() const { return arrMeshPointIndex; }
    std::vector<unsigned int>& GetMeshVertices() { return arrMeshPointIndex; }
    // Marked valid and on a pattern.
    bool IsValid() const { return bValid && GetPattern() != nullptr; }
    using ParametricLine::IsValid;
    void SetValid(bool value) { bValid = value; }

    // --- What the seam pairs use of a seam line (SeamLineForPairs.cpp). ---
    // Thick-line type 4 and the thick line's defaults; not a virtual seam.
    void ResetAsSeamLine();
    // ResetAsSeamLine, the span, then the colour.
    void Setup(Shape2D* shape, const vec3& colour, Line* start, Line* end, float tStart, float tEnd,
               bool direction);
    // The span, the colour, the mesh vertices and the virtual-seam flag of
    // the source; nothing for null.
    void CopyFrom(const SeamLine* source, bool withTwin = true);
    // Same direction and the same ends, either way round (exact floats).
    bool IsSameSpan(const SeamLine& other) const;
    // Start, end and middle of this line's outline range lie on the other
    // line, which is on the same shape.
    bool IsCoveredBy(const SeamLine* other) const;
    bool IsVirtualSeam() const { return bVirtualSeam; }
    void SetVirtualSeam(bool value) { bVirtualSeam = value; }

    // --- What a seam pair marks on its two lines. ---
    // The first-side flag: set on side 0 of a pair.
    bool IsFirstSide() const { return bFirstSide; }
    void SetFirstSide(bool value) { bFirstSide = value; }
    bool IsLineVisible() const { return bLineVisible; }
    void SetLineVisible(bool value) { bLineVisible = value; }

private:
    Pattern* pattern = nullptr;
    std::vector<unsigned int> arrMeshPointIndex;
    bool bValid = false;
    bool bVirtualSeam = false;
    bool bFirstSide = false;
    bool bLineVisible = true;
};

} // namespace Quilvane

#pragma once

#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Transform/HeldElement.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"

namespace Quilvane {

class MatShape;
class Material;
class Shape2D;
class StitchProperty;
class ThickParametricLine;

// A band drawn along a thick line. Here only a stitch row: which stitch line
// of the owner line's topstitch style it draws, and the material it is drawn
// with. The owner line creates and deletes it. Its Mesh2D part is the band's
// render mesh once the band is bound to the cloth; its counts are what the
// line's region counts sum.
class ThickRegion : public Element, public Mesh2D {
public:
    // The place of one stitch along the band: the quadrilateral it covers,
    // four points in the coordinates of the line's shape.
    struct StitchSegment {
        std::vector<vec2> points;
        // A stitch shows when the centre of its quadrilateral lies on the
        // shape; stitches that run off the outline are cut.
        bool IsVisibleOn(const Shape2D* shape) const;
    };

    ThickRegion(ThickParametricLine* line, int stitchIndex);
    ThickRegion(const ThickRegion&) = delete;
    ThickRegion& operator=(const ThickRegion&) = delete;
    ~ThickRegion() override;

    ThickParametricLine* GetLine() const { return line; }
    // The region kind: 0, a row of the style's stitches, the only kind
    // built here.
    int GetKind() const { return 0; }
    // Position of the stitch line in the style's multi-stitch, 0 to 4: the
    // stitch layer the band draws.
    int GetStitchIndex() const { return stitchIndex; }
    // A disabled band is not drawn.
    bool IsEnabled() const { return bEnabled; }
    void SetEnabled(bool on) { bEnabled = on; }
    // The faces the band shows on (0 both, 1 front, 2 back), from its
    // stitch's render type; the front without a stitch.
    int GetFaceSide() const;
    // The stitch positions laid along the band.
    std::vector<StitchSegment>& GetStitchSegments() { return stitchSegments; }
    const std::vector<StitchSegment>& GetStitchSegments() const { return stitchSegments; }
    // The stitch line the band draws; null when the owner's style has no
    // such line.
    StitchProperty* GetStitch() const;
    // The stitch's front material of the current colourway; null without a
    // stitch.
    Material* GetMaterial() const;
    // The material the band is drawn with, as the last refresh set it
    // (held with one count); null before the first.
    Material* GetShownMaterial() const;
    // Draws with the material of the current colourway from now on.
    void RefreshColorway();

    // The render shape that draws the band (not owned); the render shape
    // sets and clears it.
    MatShape* GetMatShape() const { return matShape; }
    void SetMatShape(MatShape* shape) { matShape = shape; }

private:
    ThickParametricLine* line;
    int stitchIndex;
    bool bEnabled = true;
    std::vector<StitchSegment> stitchSegments;
    HeldElement shownMaterial;
    MatShape* matShape = nullptr;
};

} // namespace Quilvane

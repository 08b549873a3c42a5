#pragma once

#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element.h"

namespace Quilvane {

// A 3D cut line drawn on the garment: one or more polylines of surface
// points, each open or closed.
class CutLineShape : public Element {
public:
    struct Polyline {
        std::vector<vec3> points;
        bool bClosed = false;
    };

    CutLineShape() = default;
    ~CutLineShape() override = default;

    std::vector<Polyline>& GetLines() { return lines; }
    const std::vector<Polyline>& GetLines() const { return lines; }

    // The lines in the cut-line colour and the given width, their points
    // as dots, the dot nearest the camera position last so that it stays on
    // top (CutLineShapeDraw.cpp).
    void Draw(float width, const vec3& cameraPosition) const;

private:
    std::vector<Polyline> lines;
};

} // namespace Quilvane

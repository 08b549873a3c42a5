#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/PatternEditor/Pattern/PatternAnchors.h"

namespace Quilvane {

class AvatarRoot;

// A 3D cut line drawn on the garment: one or more polylines of surface
// points, each open or closed; its anchors are the patterns whose cloth the
// lines are drawn on.
class CutLineShape : public Element, public PatternAnchors {
public:
    struct Polyline {
        std::vector<vec3> points;
        bool bClosed = false;
    };

    CutLineShape() = default;
    ~CutLineShape() override = default;

    std::vector<Polyline>& GetLines() { return lines; }
    const std::vector<Polyline>& GetLines() const { return lines; }

    // The avatar the shape was drawn on, kept by its ID; a shape without one
    // lies on the cloth. GetAvatarRoot answers null for a shape on the cloth
    // and once that avatar is gone.
    void SetAvatarRoot(const AvatarRoot* root);
    AvatarRoot* GetAvatarRoot() const;
    bool IsOnAvatar() const { return avatarRootId != 0; }

    // The lines in the cut-line colour and the given width, their points
    // as dots, the dot nearest the camera position last so that it stays on
    // top (CutLineShapeDraw.cpp).
    void Draw(float width, const vec3& cameraPosition) const;

private:
    std::vector<Polyline> lines;
    uint32_t avatarRootId = 0;
};

} // namespace Quilvane

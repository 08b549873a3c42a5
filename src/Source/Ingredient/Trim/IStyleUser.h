#pragma once

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class ButtonHeadStyle;
class ButtonStyleBase;

// A placed item made from a button style (a button or a buttonhole). When
// the style changes its size or its whole content it walks the items that
// use it and tells each through this interface; an item answers only the
// calls of its own kind and ignores the others.
class IStyleUser {
public:
    virtual ~IStyleUser() = default;

    // The style the item was made from; null without one.
    virtual ButtonStyleBase* GetUsedStyle() const = 0;

    // A button: the style's width grew by widthFactor and its thickness by
    // thicknessFactor. The button multiplies its placement on the right by
    // the scale (widthFactor, thicknessFactor, widthFactor), so that it grows
    // in its own frame, and refreshes itself.
    virtual void ApplyStyleScale(float /*widthFactor*/, float /*thicknessFactor*/) {}

    // A button: its style's content is being replaced by source's. The
    // button takes source's meshes and its three mesh points from source's
    // anchors, rebuilds its render shape and placement, then multiplies its
    // placement on the right by the scale keepScale, so that it keeps its
    // size on the new mesh.
    virtual void TakeStyleContent(const ButtonHeadStyle& /*source*/, const vec3& /*keepScale*/) {}

    // A buttonhole: the style's print became width × height millimetres.
    virtual void ApplyStyleSize(float /*width*/, float /*height*/) {}

    // A buttonhole: the style's fabric was replaced. The hole's render mesh
    // takes its face-0 material again and, when the fabric has a face-0 base
    // texture in the current colourway, that texture as its image.
    virtual void ApplyStyleFabric() {}
};

} // namespace Quilvane

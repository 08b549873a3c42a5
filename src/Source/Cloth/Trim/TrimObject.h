#pragma once

#include <cstdint>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/PatternEditor/Pattern/PatternAnchors.h"

namespace Quilvane {

class MatShape;
class Transformer3D;

// A trim placed on the garment; the garment container holds and deletes it.
// Its anchors are the patterns it is placed on.
class TrimObject : public Element, public PatternAnchors {
public:
    static constexpr const char* kGarmentListKey = "listTrimObject";

    TrimObject() = default;
    ~TrimObject() override = default;

    // The render object that draws the trim in 3D; null while it has none
    // (it then adds nothing to boxes and camera fitting).
    virtual MatShape* GetTrimShape() const { return nullptr; }
    // Whether a mesh of the trim's render shape is selected; false without
    // one.
    bool HasSelectedPart() const;
    // The node that carries the trim's render shape, and its glue; null
    // while the shape hangs below no 3D node.
    Transformer3D* GetTransformer3D() const;
    // Scales the trim about centre by factor along axis 0, 1 or 2, or
    // uniformly for 3, in the trim's own axes when localAxes is set, else in
    // the world's. Answers the factor applied: 1 when the trim keeps its
    // size (a trim without a 3D node, or one whose size would leave its
    // range).
    virtual float ScaleAbout(const vec3& centre, float factor, bool localAxes, int axisIndex);
    // A new trim like this one, of the kind, with its own 3D object made
    // (the paste of copied trims); null for a trim that cannot be copied.
    // The caller owns it.
    virtual TrimObject* CopyForPaste(int32_t /*kind*/) const { return nullptr; }
};

} // namespace Quilvane

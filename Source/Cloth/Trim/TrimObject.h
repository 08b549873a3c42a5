#pragma once

#include "Source/Ingredient/Element.h"
#include "Source/PatternEditor/PatternAnchors.h"

namespace Quilvane {

class MatShape;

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
};

} // namespace Quilvane

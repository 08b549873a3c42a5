#pragma once

#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/Ingredient/Transform/Transformer2D.h"

namespace Quilvane {

class Shape2D;

// A texture-editing shape placed on a pattern (type code 25). Not saved
// with the pattern.
class TextureShape : public Transformer2D {
public:
    static constexpr int kElementType = 25;

    TextureShape() { SetType(kElementType); }
    // A copy moved by the offset (in its parent's frame).
    TextureShape(const TextureShape& source, const vec2& offset);
    ~TextureShape() override = default;
};

// The pattern's texture-shape lists (created on the heap, not owning).
class TextureShapeList : public TransformerVector<TextureShape*> {
public:
    explicit TextureShapeList(bool ownsItems = false) : TransformerVector<TextureShape*>(ownsItems) {}
};

} // namespace Quilvane

#pragma once

#include "Source/Ingredient/ElementVector.h"
#include "Source/PatternEditor/Shape2D.h"

namespace Quilvane {

// A list of shapes (a pattern's inner shapes); the owner decides whether it
// deletes them.
class Shape2DList : public TransformerVector<Shape2D*> {
public:
    explicit Shape2DList(bool ownsItems = false) : TransformerVector<Shape2D*>(ownsItems) {}
};

} // namespace Quilvane

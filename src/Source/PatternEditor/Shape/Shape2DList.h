#pragma once

#include <cstdint>
#include <cstdio>

#include <QString>

#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

// A list of shapes (a pattern's inner shapes); the owner decides whether it
// deletes them.
class Shape2DList : public TransformerVector<Shape2D*> {
public:
    explicit Shape2DList(bool ownsItems = false) : TransformerVector<Shape2D*>(ownsItems) {}

    // The older garment stream's shapes: a count ("ShapeCount: %d" with a
    // "Shape[%d]" line before each shape in the text form), then each shape
    // (Shape2D::ReadLegacy), appended and made a child of the owner. False
    // when the count does not fit the stream or a shape is refused; the
    // shapes read before stay.
    bool ReadLegacy(FILE* file, int version, Shape2D* owner, const QString& basePath, uint32_t bendingIndexOffset);
};

} // namespace Quilvane

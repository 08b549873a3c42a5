#pragma once

#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/PatternEditor/Shape/CutLineShape.h"

namespace Quilvane {

// The garment's cut-line shapes, with an owns-items flag.
class CutLineShapeList : public ElementVector<CutLineShape*> {
public:
    explicit CutLineShapeList(bool ownsItems = false) : ElementVector<CutLineShape*>(ownsItems) {}
};

} // namespace Quilvane

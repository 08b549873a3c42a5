#pragma once

#include "Source/Ingredient/ElementVector.h"

namespace Quilvane {

// A 3D cut line drawn on the garment.
class CutLineShape : public Element {
public:
    CutLineShape() = default;
    ~CutLineShape() override = default;
};

// The garment's cut-line shapes, with an owns-items flag.
class CutLineShapeList : public ElementVector<CutLineShape*> {
public:
    explicit CutLineShapeList(bool ownsItems = false) : ElementVector<CutLineShape*>(ownsItems) {}
};

} // namespace Quilvane

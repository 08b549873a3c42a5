#pragma once

#include "Source/PatternEditor/Shape/BoundingRectangle.h"

namespace Quilvane {

class Shape2D;

// An entry of the alignment manager: the shape it aligns (not owned).
class AlignEntry {
public:
    explicit AlignEntry(Shape2D* shape = nullptr) : shape(shape) {}
    virtual ~AlignEntry() = default;

    Shape2D* GetShape() const { return shape; }
    void SetShape(Shape2D* value) { shape = value; }
    // The shape's bounding rectangle as last refreshed; an empty rectangle
    // without a shape.
    BoundingRectangle GetBoundingRectangle() const;

private:
    Shape2D* shape = nullptr;
};

} // namespace Quilvane

#pragma once

#include <cstdint>

#include "Source/PatternEditor/Line/LineMeshRun.h"
#include "Source/PatternEditor/Line/PointList.h"

namespace Quilvane {

class Point;

// One line's end points and control points, named by the line's position in
// its shape's line list; part of an UndoShapePointLine.
class UndoLinePoint {
public:
    UndoLinePoint();
    UndoLinePoint(const UndoLinePoint& other);
    UndoLinePoint& operator=(const UndoLinePoint& other);
    virtual ~UndoLinePoint() = default;

    // Index and ends 0, control points and mesh run emptied.
    void Reset();

    uint64_t lineIndex = 0;
    Point* startPoint = nullptr;
    Point* endPoint = nullptr;
    PointList controlPoints{false};
    // Whether the entry holds the line's mesh run too (an edit that divides
    // the run); it is then exchanged with the ends.
    bool holdsMeshRun = false;
    LineMeshRun meshRun;
};

} // namespace Quilvane

#pragma once

#include "Source/PatternEditor/Line/LineList.h"

namespace Quilvane {

class Point;
class Shape2D;

// One connected run of a shape's lines: the lines (not owned) in order, the
// point the run starts at and the one it ends at.
struct LineChainRecord {
    Shape2D* shape = nullptr;
    LineList lines;
    Point* start = nullptr;
    Point* end = nullptr;
};

} // namespace Quilvane

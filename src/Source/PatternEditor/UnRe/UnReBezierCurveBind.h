#pragma once

#include "Source/PatternEditor/UnRe/UnReBezierHandleFlag.h"

namespace Quilvane {

// The two curve handles of a point bound or unbound (the handle-bind flag).
class UnReBezierCurveBind : public UnReBezierHandleFlag {
public:
    UnReBezierCurveBind(Editor2D* editor, Point* point);
};

} // namespace Quilvane

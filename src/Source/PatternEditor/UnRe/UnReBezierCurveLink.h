#pragma once

#include "Source/PatternEditor/UnRe/UnReBezierHandleFlag.h"

namespace Quilvane {

// The two curve handles of a point linked or unlinked (bHandleShared).
class UnReBezierCurveLink : public UnReBezierHandleFlag {
public:
    UnReBezierCurveLink(Editor2D* editor, Point* point);
};

} // namespace Quilvane

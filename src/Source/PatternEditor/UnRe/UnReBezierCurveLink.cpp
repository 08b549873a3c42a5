/*
 * Supplies the toggling base with the getter and the linked setter of a point's shared-handle
 * flag.
 */
#include "Source/PatternEditor/UnRe/UnReBezierCurveLink.h"

#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

UnReBezierCurveLink::UnReBezierCurveLink(Editor2D* editor, Point* point)
    : UnReBezierHandleFlag(editor, point, &Point::IsHandleShared, &Point::SetHandleSharedLinked)
{
}

} // namespace Quilvane

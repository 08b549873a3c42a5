/*
 * Binds the shared handle-flag undo record to a point's IsHandleShared getter and
 * SetHandleSharedLinked setter.
 */
#include "Source/PatternEditor/UnReBezierCurveLink.h"

#include "Source/PatternEditor/Point.h"

namespace Quilvane {

UnReBezierCurveLink::UnReBezierCurveLink(Editor2D* editor, Point* point)
    : UnReBezierHandleFlag(editor, point, &Point::IsHandleShared, &Point::SetHandleSharedLinked)
{
}

} // namespace Quilvane

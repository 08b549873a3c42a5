/*
 * Supplies the toggling base with the getter and the linked setter of a point's handle-bind flag.
 */
#include "Source/PatternEditor/UnRe/UnReBezierCurveBind.h"

#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

UnReBezierCurveBind::UnReBezierCurveBind(Editor2D* editor, Point* point)
    : UnReBezierHandleFlag(editor, point, &Point::IsHandleBinded, &Point::SetHandleBindedLinked)
{
}

} // namespace Quilvane

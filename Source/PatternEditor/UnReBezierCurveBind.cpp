/*
 * Binds the shared handle-flag undo record to a point's IsHandleBinded getter and
 * SetHandleBindedLinked setter.
 */
#include "Source/PatternEditor/UnReBezierCurveBind.h"

#include "Source/PatternEditor/Point.h"

namespace Quilvane {

UnReBezierCurveBind::UnReBezierCurveBind(Editor2D* editor, Point* point)
    : UnReBezierHandleFlag(editor, point, &Point::IsHandleBinded, &Point::SetHandleBindedLinked)
{
}

} // namespace Quilvane

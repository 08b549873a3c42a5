/*
 * Switches one boolean of a point through a getter and setter that the derived record passes in.
 * No old value is restored: the flag is read anew and negated, so two steps in a row cancel out.
 */
#include "Source/PatternEditor/UnRe/UnReBezierHandleFlag.h"

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

UnReBezierHandleFlag::UnReBezierHandleFlag(Editor2D* editor, Point* point, Read read, Write write)
    : UnReFunctionCloth(editor, QString())
    , read(read)
    , write(write)
{
    kqAssert(point != nullptr, "UndoFunctions", __LINE__);
    if (!point)
        return;
    pointId = point->GetID();
    flagValue = (point->*read)();
}

void UnReBezierHandleFlag::Toggle()
{
    // An ID of 0 means the constructor got no point, so there is nothing to look up.
    auto* point = pointId ? dynamic_cast<Point*>(UIDElement::GetInstance()->Find(pointId)) : nullptr;
    if (!point) {
        qCWarning(lcModel, "Handle flag record skipped: its point no longer exists");
        return;
    }
    flagValue = !(point->*read)();
    // The point's instanced copies and symmetric twin follow.
    write(point, flagValue);
}

} // namespace Quilvane

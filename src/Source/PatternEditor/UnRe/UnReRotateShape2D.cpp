#include "Source/PatternEditor/UnRe/UnReRotateShape2D.h"

#include <QCoreApplication>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

UnReRotateShape2D::UnReRotateShape2D(Editor2D* editor, Shape2D* shape, const vec2& pivot, float angle, bool withTwins)
    : UnReFunctionCloth(editor, QCoreApplication::translate("UnReFunction", "Rotate"))
    , shapeId(shape ? shape->GetID() : 0u)
    , pivot(pivot)
    , angle(angle)
    , withTwins(withTwins)
{
    kqAssert(shape != nullptr, "UndoFunctions", __LINE__);
}

void UnReRotateShape2D::UndoChange(Editor2D* editor)
{
    SwapSelectionBoxPoint(editor);
    Turn(-angle);
}

void UnReRotateShape2D::RedoChange(Editor2D* editor)
{
    SwapSelectionBoxPointOnRedo(editor);
    Turn(angle);
}

void UnReRotateShape2D::Turn(float degrees) const
{
    auto* shape = shapeId ? dynamic_cast<Shape2D*>(UIDElement::GetInstance()->Find(shapeId)) : nullptr;
    kqAssert(shape != nullptr, "UndoFunctions", __LINE__);
    if (!shape)
        return;
    if (!withTwins) {
        shape->RotateAboutPoint(degrees, pivot);
        shape->RefreshBounds(true, false);
        return;
    }
    ShapePointLine::TurnWholeShape(shape, degrees, pivot);
}

} // namespace Quilvane

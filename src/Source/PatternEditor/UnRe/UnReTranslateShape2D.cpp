#include "Source/PatternEditor/UnRe/UnReTranslateShape2D.h"

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

UnReTranslateShape2D::UnReTranslateShape2D(Editor2D* editor, Shape2D* shape, const vec2& offset)
    : UnReFunctionCloth(editor, QString())
    , shapeId(shape ? shape->GetID() : 0u)
    , offset(offset)
{
    kqAssert(shape != nullptr, "UndoFunctions", __LINE__);
}

void UnReTranslateShape2D::Move(const vec2& by) const
{
    auto* shape = shapeId ? dynamic_cast<Shape2D*>(UIDElement::GetInstance()->Find(shapeId)) : nullptr;
    kqAssert(shape != nullptr, "UndoFunctions", __LINE__);
    if (shape)
        shape->TranslateWithTwins(by);
}

void UnReTranslateShape2D::UndoChange(Editor2D* editor)
{
    SwapSelectionBoxPoint(editor);
    Move(vec2(-offset.x, -offset.y));
}

void UnReTranslateShape2D::RedoChange(Editor2D* editor)
{
    SwapSelectionBoxPointOnRedo(editor);
    Move(offset);
}

} // namespace Quilvane

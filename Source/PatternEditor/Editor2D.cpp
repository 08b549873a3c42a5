/*
 * Gives the base editor neutral answers: edit mode -1, no tool action and no picked shape. Reset
 * has no effect, and AddUndo neither keeps nor deletes its record.
 */
#include "Source/PatternEditor/Editor2D.h"

#include "Source/PatternEditor/UnReFunction.h"

namespace Quilvane {

Editor2D::Editor2D() : transformSelection(false) {}

Editor2D::~Editor2D() = default;

int16_t Editor2D::GetEditMode() const
{
    return -1;
}

PatternWindowAction* Editor2D::SetToolMode(int16_t /*mode*/)
{
    return nullptr;
}

void Editor2D::Reset() {}

void Editor2D::AddUndo(UnReFunction* /*record*/) {}

Shape2D* Editor2D::PickShapeAt(Shape2D* /*candidate*/, const vec2& /*point*/, vec2& /*adjusted*/, bool /*snap*/)
{
    return nullptr;
}

} // namespace Quilvane

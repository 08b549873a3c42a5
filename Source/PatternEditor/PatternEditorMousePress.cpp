// The mouse press and double click of the 2D window, by edit mode.

#include "Source/PatternEditor/PatternEditor.h"

namespace Quilvane {

// Takes the busy flag only when it is free. Otherwise owner stays null, which marks this guard as
// the nested one.
PatternEditor::PointerHandlerGuard::PointerHandlerGuard(PatternEditor& editor)
    : owner(editor.pointerHandlerBusy ? nullptr : &editor)
{
    if (owner)
        owner->pointerHandlerBusy = true;
}

PatternEditor::PointerHandlerGuard::~PointerHandlerGuard()
{
    // Only the guard that set the flag clears it, so a nested guard going out of scope cannot
    // release the outer handler's claim.
    if (owner)
        owner->pointerHandlerBusy = false;
}

void PatternEditor::OnMousePress(const vec2&, vec2&, int&, bool, const vec2&)
{
    const PointerHandlerGuard busy(*this);
    if (!busy)
        return;
}

Shape2D* PatternEditor::PickLineAt(const vec2&, bool)
{
    return nullptr;
}

void PatternEditor::SetCustomAxis(Shape2D*) {}

bool PatternEditor::IsSnapInput() const
{
    return false;
}

bool PatternEditor::IsSnapReady() const
{
    return false;
}

} // namespace Quilvane

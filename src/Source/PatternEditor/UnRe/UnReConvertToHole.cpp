/*
 * Flips the hole flag of the listed shapes on undo and redo alike, then marks the patterns that
 * own them for update.
 */
#include "Source/PatternEditor/UnRe/UnReConvertToHole.h"

#include <QCoreApplication>
#include <utility>

#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

UnReConvertToHole::UnReConvertToHole(Editor2D* editor, std::vector<Shape2D*> shapes)
    : UnReFunctionCloth(editor, QCoreApplication::translate("UnReFunction", "Convert to Hole"))
    , shapes(std::move(shapes))
{
}

int UnReConvertToHole::PostUpdate()
{
    for (Shape2D* shape : shapes)
        if (shape != nullptr)
            if (Shape2D* owner = shape->GetOwnerPattern())
                Shape2D::MarkForUpdate(owner, 5, true);
    return GetUpdateLevel();
}

void UnReConvertToHole::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Toggle();
}

void UnReConvertToHole::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Toggle();
}

// One method serves both directions because a flip is its own inverse. It relies on each shape
// being listed once: a shape listed twice would be flipped twice in one call and stay as it was.
void UnReConvertToHole::Toggle()
{
    for (Shape2D* shape : shapes) {
        if (shape == nullptr)
            continue;
        shape->SetHole(!shape->IsHole());
        shape->UpdateLineColor();
    }
}

} // namespace Quilvane

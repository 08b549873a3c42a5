/*
 * Builds on the removal record, whose exchange of lists works the same for an addition, and adds
 * the care for the new lines. The constructor notes the ID of each line's shape, because by the
 * time the record dies both shape and line may be gone. The undone flag follows the last undo or
 * redo and tells the destructor whether the lines are left to it.
 */
#include "Source/PatternEditor/UnRe/UnReAddThickParametricLine.h"

#include <algorithm>

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

UnReAddThickParametricLine::UnReAddThickParametricLine(Editor2D* editor, const QString& text,
                                                       const std::vector<Shape2D*>& shapes,
                                                       std::vector<ThickParametricLineList> otherState,
                                                       std::vector<ThickParametricLine*> lines,
                                                       std::vector<SelectedElement> before,
                                                       std::vector<SelectedElement> after, int thickLineType)
    : UnReDeleteThickParametricLine(editor, shapes, std::move(otherState), std::move(before), std::move(after),
                                    thickLineType)
    , added(std::move(lines))
{
    // The base constructor takes no text, so the caller's is set afterwards.
    SetText(text);
    // Stays parallel to the added lines. A null line or one without a shape gets 0, which both
    // loops of the destructor skip.
    for (const ThickParametricLine* line : added)
        addedShapeIds.push_back(line != nullptr && line->GetShape() != nullptr ? line->GetShape()->GetID() : 0u);
}

UnReAddThickParametricLine::~UnReAddThickParametricLine()
{
    if (!undone)
        return;
    // The shapes' stores may still name the lines: bring each store back
    // to the shape's lists (which no longer hold them) before they go.
    std::vector<uint32_t> synced;
    // Brings a shape up to date once, however many lines it got: the IDs 7, 7, 0, 9 lead to calls
    // for 7 and 9.
    for (uint32_t id : addedShapeIds) {
        if (id == 0u || std::find(synced.begin(), synced.end(), id) != synced.end())
            continue;
        synced.push_back(id);
        if (auto* shape = dynamic_cast<Shape2D*>(UIDElement::GetInstance()->Find(id)))
            shape->SyncOwningCopies();
    }
    // A separate loop, so that the stores of all the shapes found are synced before the first line
    // is freed.
    for (size_t i = 0; i < added.size(); ++i) {
        // A line whose shape went was deleted with it.
        const uint32_t id = addedShapeIds[i];
        if (id != 0u && UIDElement::GetInstance()->Find(id) != nullptr)
            delete added[i];
    }
}

void UnReAddThickParametricLine::UndoChange(Editor2D* editor)
{
    UnReDeleteThickParametricLine::UndoChange(editor);
    // Set after the base has exchanged the lists; from here on the destructor deletes the lines,
    // until a redo clears the flag.
    undone = true;
}

void UnReAddThickParametricLine::RedoChange(Editor2D* editor)
{
    UnReDeleteThickParametricLine::RedoChange(editor);
    undone = false;
}

} // namespace Quilvane

/*
 * Gives the editor's virtual operations their bodies: records handed to AddUndo are deleted, key
 * events go on to Editor2D, and the collectors leave the caller's lists as they are.
 */
#include "Source/PatternEditor/PatternEditor.h"

#include "Source/PatternEditor/SeamLineStitch.h"
#include "Source/PatternEditor/ThickParametricLine.h"
#include "Source/PatternEditor/UnReFunction.h"

namespace Quilvane {

PatternEditor::PatternEditor() = default;

// Defined here because the header only declares some types held by unique_ptr, and destroying them
// needs the full definitions included above.
PatternEditor::~PatternEditor() = default;

// Takes ownership and deletes the record at once, so the caller must not use it afterwards.
void PatternEditor::AddUndo(UnReFunction* record)
{
    delete record;
}

void PatternEditor::AddUndo(std::unique_ptr<UnReFunction> record)
{
    // Ownership is released first; otherwise the record would be deleted twice.
    AddUndo(record.release());
}

void PatternEditor::Undo() {}

void PatternEditor::Redo() {}

void PatternEditor::DiscardRedoRecords() {}

const UnReFunction* PatternEditor::GetUndoRecord(size_t index) const
{
    return index < undoStack.size() ? undoStack[index].get() : nullptr;
}

void PatternEditor::KeyPress(int key, int flag, QKeyEvent* event)
{
    Editor2D::KeyPress(key, flag, event);
}

void PatternEditor::KeyRelease(int key)
{
    Editor2D::KeyRelease(key);
}

void PatternEditor::CollectSelectedTransformers(std::vector<Transformer*>& /*out*/) {}

void PatternEditor::CollectSelectedPatterns(std::vector<Shape2D*>& /*out*/, int /*flags*/) {}

void PatternEditor::RebuildTransformSelection() {}

Shape2D* PatternEditor::PickShapeAt(Shape2D* /*candidate*/, const vec2& /*point*/, vec2& /*adjusted*/, bool /*snap*/)
{
    return nullptr;
}

} // namespace Quilvane

#pragma once

#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Line;
class Notch;
class Shape2D;

// Notches added to lines: each line's shown notch list is exchanged with the
// one kept here (at first the list before the addition) on undo and redo,
// the shapes then place their notches again, and the selection of that state
// comes back. Listed as "Notch".
//
// The added notches stay owned by their lines (Line::AddNotch), which free
// them with themselves whether the record is done or undone; the record
// deletes no notch.
class UnReAddNotch : public UnReFunctionCloth {
public:
    UnReAddNotch(Editor2D* editor, std::vector<Shape2D*> shapes, std::vector<Line*> lines,
                 std::vector<std::vector<Notch*>> storedLists, std::vector<Notch*> addedNotches,
                 std::vector<SelectedElement> selectionBefore, std::vector<SelectedElement> selectionAfter);

    const std::vector<Line*>& GetLines() const { return lines; }
    const std::vector<Notch*>& GetAddedNotches() const { return addedNotches; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Apply(Editor2D* editor, bool undo);

    std::vector<Shape2D*> shapes;
    std::vector<Line*> lines;
    std::vector<std::vector<Notch*>> storedLists;
    std::vector<Notch*> addedNotches;
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
};

} // namespace Quilvane

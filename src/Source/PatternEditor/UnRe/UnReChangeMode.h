#pragma once

#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// A switch of the application's play mode. Undo and redo each switch to the
// held mode and hold the one they left, so that they alternate between the
// two modes; each also puts back the selection of its side.
class UnReChangeMode : public UnReFunctionCloth {
public:
    // mode: the play mode that was left.
    UnReChangeMode(Editor2D* editor, int mode, std::vector<SelectedElement> before, std::vector<SelectedElement> after);

    // The class line only.
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    // The mode the next undo or redo switches to.
    int GetMode() const { return mode; }
    // The name the main frame switches a play mode by; empty for a mode that
    // has none (which then switches nothing).
    static QString ModeName(int mode);

protected:
    void UndoChange(Editor2D* editor) override { Switch(editor, true); }
    void RedoChange(Editor2D* editor) override { Switch(editor, false); }

private:
    void Switch(Editor2D* editor, bool undo);

    int mode;
    std::vector<SelectedElement> oldSelection;
    std::vector<SelectedElement> newSelection;
};

} // namespace Quilvane

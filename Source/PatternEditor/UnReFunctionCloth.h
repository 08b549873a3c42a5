#pragma once

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/UnReFunction.h"

namespace Quilvane {

// The base of the records of the 2D garment side (kind 1). It keeps the pivot
// of the editor's selection box, not the selection, and exchanges it with the
// editor's on undo and redo.
class UnReFunctionCloth : public UnReFunction {
public:
    explicit UnReFunctionCloth(Editor2D* editor);
    UnReFunctionCloth(Editor2D* editor, const QString& text);

    // Also writes "- Cloth\n" after the class line.
    void Print(FILE* stream) const override;

    // The exchange step that a derived record's undo (true) and redo (false)
    // share; nothing here.
    virtual void Apply(Editor2D* editor, bool undo);
    // Exchanges the held pivot with the selection-box pivot of a pattern
    // editor; any other editor is left alone.
    virtual void RestoreSelection(Editor2D* editor);
    virtual void RestoreSelectionOnRedo(Editor2D* editor);

    // (0, 0) for a record made without an editor.
    vec2 GetPivot() const { return pivot; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    vec2 pivot;
};

} // namespace Quilvane

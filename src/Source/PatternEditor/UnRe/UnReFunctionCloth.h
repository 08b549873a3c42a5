#pragma once

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace Quilvane {

// The base of the records of the 2D garment side (kind 1). It keeps the
// reference point of the editor's selection box, not the selection, and
// exchanges it with the box's current one on undo and redo, so that the box
// comes back where the user had placed its point.
class UnReFunctionCloth : public UnReFunction {
public:
    explicit UnReFunctionCloth(Editor2D* editor);
    UnReFunctionCloth(Editor2D* editor, const QString& text);

    // Also writes "- Cloth\n" after the class line.
    void Print(FILE* stream) const override;

    // The exchange step that a derived record's undo (true) and redo (false)
    // share; nothing here.
    virtual void Apply(Editor2D* editor, bool undo);
    // With a pattern editor: its selection box's reference point and pivot
    // go to the kept point, and the box's former reference point is kept in
    // its place. Any other editor (the sketch editor) is left alone.
    virtual void SwapSelectionBoxPoint(Editor2D* editor);
    virtual void SwapSelectionBoxPointOnRedo(Editor2D* editor);

    // (0, 0) for a record made without an editor.
    vec2 GetKeptBoxPoint() const { return keptBoxPoint; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    vec2 keptBoxPoint;
};

} // namespace Quilvane

#pragma once

#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace Quilvane {

// A deleted colourway. The record keeps the colourway with its rows (shared
// with nothing once the holders let go of them), so undo puts the very same
// rows back at the old index and makes the colourway current; redo deletes
// it again and makes the previous one (the first after deleting the first)
// current.
class UnReDeleteCoordination : public UnReFunction {
public:
    // Listed as "Delete Colorway"; deleted keeps its index in the list.
    UnReDeleteCoordination(Editor2D* editor, Coordination deleted);

    const Coordination& GetColorway() const { return colorway; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    Coordination colorway;
};

} // namespace Quilvane

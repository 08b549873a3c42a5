#pragma once

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// The pivot of the selection box dragged to a new place. Undo and redo
// exchange the box's pivot (and its reference point, which follows the
// pivot) with the one kept here.
class UnReBRPivot : public UnReFunctionCloth {
public:
    // savedPivot: where the pivot was before the drag.
    UnReBRPivot(Editor2D* editor, const vec2& savedPivot);

    void SwapSelectionBoxPoint(Editor2D* editor) override;
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    const vec2& GetKeptPivot() const { return keptPivot; }

private:
    vec2 keptPivot;
};

} // namespace Quilvane

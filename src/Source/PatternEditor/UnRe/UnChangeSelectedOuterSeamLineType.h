#pragma once

#include <cstdint>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class ThickParametricLine;
class ThickParametricLineList;

// The start and end corner types of outer seam-allowance lines changed.
// Every line and each of its linked copies (instances, the symmetric twin's
// instances) keeps its own pair of the side not shown; undo and redo
// exchange them with the lines'.
class UnChangeSelectedOuterSeamLineType : public UnReFunctionCloth {
public:
    struct CornerTypes {
        uint32_t lineId = 0;
        int start = 0;
        int end = 0;
    };
    using Corners = std::vector<CornerTypes>;

    // The corner types of the lines and their linked copies; taken before
    // the change.
    static Corners Capture(const ThickParametricLineList& lines);

    // before: Capture of the changed lines before the change.
    UnChangeSelectedOuterSeamLineType(Editor2D* editor, Corners before);

    void UndoChange(Editor2D* editor) override { SwapCornerTypes(); }
    void RedoChange(Editor2D* editor) override { SwapCornerTypes(); }
    void SwapCornerTypes();
    int PostUpdate() override;

private:
    Corners other;
};

} // namespace Quilvane

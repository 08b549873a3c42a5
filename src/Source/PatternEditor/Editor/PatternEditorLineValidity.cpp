/*
 * Tells whether a parametric line still hangs together, by finding its shape in the editor's tree
 * or among the pattern blocks and then both its start and end line in that shape's line list.
 */
#include <algorithm>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternBlockList.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

bool PatternEditor::IsValidParametricLine(const ParametricLine* line) const
{
    if (line == nullptr || line->GetShape() == nullptr)
        return false;
    const Shape2D* shape = line->GetShape();
    bool belongs = ContainsInSubtree(shape);
    if (!belongs) {
        // Blocks live in the design's list, outside the pattern hierarchy.
        const PatternBlockList& blocks = const_cast<PatternEditor*>(this)->GetPatternBlocks().GetBlocks();
        belongs = std::find(blocks.begin(), blocks.end(), shape) != blocks.end();
    }
    if (!belongs)
        return false;
    // This method reads the shape's contents only from here on, once one of the two searches has
    // found it.
    const LineList& lines = shape->GetLineList();
    auto holds = [&lines](const Line* wanted) {
        return wanted != nullptr && std::find(lines.begin(), lines.end(), wanted) != lines.end();
    };
    return holds(line->GetStartLine()) && holds(line->GetEndLine());
}

} // namespace Quilvane

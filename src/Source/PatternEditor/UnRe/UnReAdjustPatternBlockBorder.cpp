/*
 * Swaps the kept point positions and local matrix of a block with its current ones, then rebuilds
 * the block. Undo and redo run the same Exchange, so the map holds the state not shown and the two
 * must alternate.
 */
#include "Source/PatternEditor/UnRe/UnReAdjustPatternBlockBorder.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

UnReAdjustPatternBlockBorder::UnReAdjustPatternBlockBorder(Editor2D* editor, PatternBlockBorderMap borders)
    : UnReFunctionCloth(editor)
    , borders(std::move(borders))
{
}

void UnReAdjustPatternBlockBorder::Print(FILE* stream) const
{
    std::fprintf(stream, "O %s\n", "UnReAdjustPatternBlockBorder");
}

// The selection box's point is not the record's business: the base's
// exchange of it is left out.
void UnReAdjustPatternBlockBorder::UndoChange(Editor2D* /*editor*/)
{
    Exchange();
}

void UnReAdjustPatternBlockBorder::RedoChange(Editor2D* /*editor*/)
{
    Exchange();
}

void UnReAdjustPatternBlockBorder::Exchange()
{
    // The binding is a reference, so the values written to state stay in the map for the next
    // exchange.
    for (auto& [block, state] : borders) {
        if (block == nullptr)
            continue;
        PointList& points = block->GetPointList();
        std::vector<vec2>& positions = state.first;
        kqAssert(positions.size() == points.size(), "UndoFunctions", __LINE__);
        // Bounds the loop should execution go on after a failed assert: with 4 positions and 5
        // points, the fifth point stays where it is.
        const size_t count = std::min(positions.size(), points.size());
        for (size_t i = 0; i < count; ++i) {
            Point* point = points[i];
            if (point == nullptr)
                continue;
            // Read before the move overwrites it. A point at (0, 0) with (10, 0) kept ends at (10,
            // 0) with (0, 0) kept, and the next call turns that round.
            const vec2 previous = point->GetPosition2D();
            Point::MoveLinked(point, positions[i], false);
            positions[i] = previous;
        }
        const mat3 matrix = block->GetLocalMatrix();
        block->SetLocalMatrix(state.second);
        state.second = matrix;
        // Runs once the whole outline and the matrix are in place, so the block is not rebuilt
        // from a half-changed state.
        block->RebuildGeometryWithTwins(false, false);
        block->TriangulateDisplayMesh();
    }
}

} // namespace Quilvane

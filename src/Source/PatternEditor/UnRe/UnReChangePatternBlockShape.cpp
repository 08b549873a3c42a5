/*
 * Exchanges the outline, local matrix and, for pattern blocks, the name of each listed shape with
 * the values its entry holds. Undo and redo run the same Exchange and differ only in the order of
 * the entries. As each exchange leaves the replaced values in the entry, the two have to
 * alternate.
 */
#include "Source/PatternEditor/UnRe/UnReChangePatternBlockShape.h"

#include <cstdio>
#include <utility>

#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

namespace Quilvane {

UnReChangePatternBlockShape::UnReChangePatternBlockShape(Editor2D* editor, std::vector<Entry> entries)
    : UnReFunctionCloth(editor)
    , entries(std::move(entries))
{
    if (!this->entries.empty() && this->entries.front().snapshot != nullptr)
        UndoRecordViews::ShowElement(this->entries.front().snapshot->shape);
}

UnReChangePatternBlockShape::~UnReChangePatternBlockShape()
{
    for (Entry& entry : entries)
        delete entry.snapshot;
}

void UnReChangePatternBlockShape::Print(FILE* stream) const
{
    std::fprintf(stream, "O %s\n", "UnReChangePatternBlockShape");
}

// Later entries were changed on top of earlier ones, so undo takes them
// back from the last.
void UnReChangePatternBlockShape::UndoChange(Editor2D* /*editor*/)
{
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        Exchange(*it);
}

void UnReChangePatternBlockShape::RedoChange(Editor2D* /*editor*/)
{
    // With one shape in two entries that went from A to B to C, the entries hold A and B. Undo
    // from the last gives B, then A, and leaves B and C held, so redo from the first gives B, then
    // C.
    for (Entry& entry : entries)
        Exchange(entry);
}

void UnReChangePatternBlockShape::Exchange(Entry& entry)
{
    if (entry.snapshot == nullptr)
        return;
    entry.snapshot->SwapPositions();
    Shape2D* shape = entry.snapshot->shape;
    if (shape == nullptr)
        return;
    const mat3 matrix = shape->GetLocalMatrix();
    shape->SetLocalMatrix(entry.matrix);
    entry.matrix = matrix;
    // Rebuilt once both the positions and the matrix are in place; the block's display mesh is
    // triangulated after that.
    shape->RebuildGeometryWithTwins(false, true);
    if (auto* block = dynamic_cast<PatternBlock*>(shape)) {
        const QString name = block->GetBlockName();
        block->SetBlockName(entry.blockName);
        entry.blockName = name;
        block->TriangulateDisplayMesh();
    }
}

} // namespace Quilvane

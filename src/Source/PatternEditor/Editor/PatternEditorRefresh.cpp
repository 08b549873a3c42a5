/*
 * Renews what the editor derives from its shapes or shows on them for a moment: highlights,
 * display meshes, mesh adjacency and triangle offsets. The functions walk the editor's lists of
 * patterns, blocks, cut lines and tack line pairs, passing over null entries. Two of them read the
 * selection of the tack line pairs, where a pair counts through either line or one of its pick
 * points. Call order matters in the mesh numbering, which clears and renumbers before it rebuilds.
 */
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Sewing/TackLinePoint.h"
#include "Source/PatternEditor/Shape/CutLineShape.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"

namespace Quilvane {

namespace {

bool LineOrItemSelected(const TackLine& line)
{
    if (line.IsSelected())
        return true;
    for (const TackLinePoint* point : line.GetPickPoints()) {
        if (point && point->IsSelected())
            return true;
    }
    return false;
}

// Either tack line of the pair, or one of their items, is selected.
bool IsPairSelected(const TackLinePair* pair)
{
    return pair && (LineOrItemSelected(pair->GetLine(0)) || LineOrItemSelected(pair->GetLine(1)));
}

void ClearTackLineHover(TackLine& line)
{
    line.ClearSelecting();
    for (TackLinePoint* point : line.GetPickPoints()) {
        if (point)
            point->ClearSelecting();
    }
}

} // namespace

void PatternEditor::RefreshShapesAndClearHighlights()
{
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        // The dummy shapes are cleared one by one besides their pattern, so the result does not
        // hang on the pattern's call reaching them.
        pattern->ClearHighlightAll();
        for (DummyShape2D* dummy : pattern->listDummyShape) {
            if (dummy)
                dummy->ClearHighlightAll();
        }
    }
    for (PatternBlock* block : GetPatternBlocks().GetBlocks()) {
        if (block)
            block->ClearHighlightAll();
    }
    for (TackLinePair* pair : GetTackLinePairs()) {
        if (!pair)
            continue;
        ClearTackLineHover(pair->GetLine(0));
        ClearTackLineHover(pair->GetLine(1));
    }
    for (CutLineShape* shape : GetCutLineShapes()) {
        if (shape)
            shape->ClearSelecting();
    }
}

// The two lists are treated differently: blocks are triangulated at once, while patterns only
// release their buffers.
void PatternEditor::RefreshBlockAndPatternMeshes()
{
    for (PatternBlock* block : GetPatternBlocks().GetBlocks()) {
        if (block)
            block->TriangulateDisplayMesh();
    }
    for (Shape2D* shape : GetPatterns()) {
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            pattern->ReleaseBuffers();
    }
}

void PatternEditor::ClearPatternMeshCaches()
{
    for (Shape2D* shape : GetPatterns()) {
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            pattern->ClearMeshAdjacency();
    }
}

void PatternEditor::RebuildPatternMeshIndices()
{
    ClearPatternMeshCaches();
    GetPatterns().RenumberSelfIndex();
    // Each pattern's triangles follow those of the patterns before it.
    uint32_t offset = 0;
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        pattern->RebuildMeshAdjacency();
        // The offset is a running sum in list order: patterns of 100, 250 and 80 triangles get 0,
        // 100 and 350. A reordered list or a changed triangle count makes the stored offsets stale
        // until this runs again.
        pattern->uiTriangleOffset = offset;
        offset += pattern->GetTriangleCount3D();
    }
}

void PatternEditor::CollectSelectedTackLinePairs(std::vector<TackLinePair*>& out) const
{
    for (TackLinePair* pair : GetTackLinePairs()) {
        if (IsPairSelected(pair))
            out.push_back(pair);
    }
}

// Unselected pairs get an entry too, with false, unlike in CollectSelectedTackLinePairs. Entries
// already in the map for other pairs stay.
void PatternEditor::CollectTackLinePairSelection(std::map<TackLinePair*, bool>& selection) const
{
    for (TackLinePair* pair : GetTackLinePairs()) {
        if (pair)
            selection[pair] = IsPairSelected(pair);
    }
}

void PatternEditor::PurgeAvatarUndoRecords()
{
    PurgeAvatarRecords(savedUndoPosition);
}

} // namespace Quilvane

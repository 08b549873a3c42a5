/*
 * Undoes and redoes a scaling by exchanging stored point and line snapshots with the shapes,
 * rebuilding their geometry, and then running the base class's own undo or redo. Apply handles
 * both directions and differs only in the order of the snapshots and the base step it calls.
 * PostUpdate marks the same shapes for update and reports the level to the caller.
 */
#include "Source/PatternEditor/UnReScaling.h"

#include "Source/PatternEditor/FabricShape2D.h"
#include "Source/PatternEditor/Shape2D.h"
#include "Source/PatternEditor/UndoRecordViews.h"

namespace Quilvane {

UnReScaling::UnReScaling(Editor2D* editor, const std::vector<Shape2D*>& shapes,
                         const std::vector<ShapePointLine>& snapshots, int face)
    : UnReChangeClothShapeAndMeshData(editor, shapes, {})
    , snapshots(snapshots)
    , face(face)
{
    // Only the first shape is shown; an empty list leaves the property panel as it is.
    if (!snapshots.empty())
        UndoRecordViews::ShowElement(snapshots.front().shape);
}

// The print placements and the prints' own face texture sizes wait for the
// print repeat (PrintTexture's placements and ReapplyRepeat) and for
// FabricShape2D::GetFaceTextureSize / SetFaceTextureSize.
void UnReScaling::Apply(Editor2D* editor, bool undo)
{
    if (undo)
        SwapSelectionBoxPoint(editor);
    else
        SwapSelectionBoxPointOnRedo(editor);
    // The scaled meshes join the snapshot on the first undo.
    StoreMeshDataInFile(false);
    // The exchange is the same both ways: the snapshot takes the state it replaces, ready for the
    // opposite call. The geometry is rebuilt after the swap because it depends on the restored
    // points and lines.
    const auto exchange = [this](ShapePointLine& snapshot) {
        snapshot.SwapState();
        if (snapshot.shape) {
            snapshot.shape->RebuildGeometryWithTwins(true, true);
            SwapPrintTextureSize(snapshot.shape);
        }
    };
    if (undo) {
        // Undo goes from back to front and redo from front to back. If a shape had two snapshots
        // holding states 0 and 1 while it stood at state 2, undo would pass through 1 to 0, and
        // redo through 1 to 2.
        for (auto snapshot = snapshots.rbegin(); snapshot != snapshots.rend(); ++snapshot)
            exchange(*snapshot);
        UnReFunctionFromFile::UndoChange(editor);
    } else {
        for (ShapePointLine& snapshot : snapshots)
            exchange(snapshot);
        UnReFunctionFromFile::RedoChange(editor);
    }
}

void UnReScaling::SwapPrintTextureSize(Shape2D* shape) const
{
    // Other kinds of shape have no texture coordinates to update here.
    if (auto* fabricShape = dynamic_cast<FabricShape2D*>(shape))
        fabricShape->UpdateTextureCoordinates(face);
}

int UnReScaling::PostUpdate()
{
    for (const ShapePointLine& snapshot : snapshots) {
        if (snapshot.shape)
            Shape2D::MarkForUpdate(snapshot.shape, 5, true);
    }
    return GetUpdateLevel();
}

void UnReScaling::Print(FILE* stream) const
{
    UnReFunction::Print(stream);
    std::fprintf(stream, "- shapePointLineListSize: %d\n", static_cast<int>(snapshots.size()));
}

} // namespace Quilvane

#include "Source/PatternEditor/UnRe/UnReScaling.h"

#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

namespace Quilvane {

namespace {

constexpr int kPrintTextureType = 24;

// A print whose fabric has a base texture on the face.
FabricShape2D* TexturedPrint(Shape2D* shape, int face)
{
    auto* print = dynamic_cast<FabricShape2D*>(shape);
    if (print == nullptr || print->GetType() != kPrintTextureType || !print->HasFabric())
        return nullptr;
    return print->GetFabricConst()->GetFaceBaseTexture(static_cast<unsigned int>(face)) != nullptr ? print : nullptr;
}

} // namespace

UnReScaling::UnReScaling(Editor2D* editor, const std::vector<Shape2D*>& shapes,
                         const std::vector<ShapePointLine>& snapshots, int face)
    : UnReChangeClothShapeAndMeshData(editor, shapes, {})
    , snapshots(snapshots)
    , face(face)
{
    for (const ShapePointLine& snapshot : snapshots) {
        if (FabricShape2D* print = TexturedPrint(snapshot.shape, face))
            printTextureSizes[print] = print->GetFaceTextureSize(static_cast<unsigned int>(face));
    }
    if (!snapshots.empty())
        UndoRecordViews::ShowElement(snapshots.front().shape);
}

// The print placements are left alone: prints have no repeat (PrintTexture's
// placements and ReapplyRepeat).
void UnReScaling::Apply(Editor2D* editor, bool undo)
{
    if (undo)
        SwapSelectionBoxPoint(editor);
    else
        SwapSelectionBoxPointOnRedo(editor);
    // The scaled meshes join the snapshot on the first undo.
    StoreMeshDataInFile(false);
    const auto exchange = [this](ShapePointLine& snapshot) {
        snapshot.SwapState();
        if (snapshot.shape) {
            snapshot.shape->RebuildGeometryWithTwins(true, true);
            SwapPrintTextureSize(snapshot.shape);
        }
    };
    if (undo) {
        for (auto snapshot = snapshots.rbegin(); snapshot != snapshots.rend(); ++snapshot)
            exchange(*snapshot);
        UnReFunctionFromFile::UndoChange(editor);
    } else {
        for (ShapePointLine& snapshot : snapshots)
            exchange(snapshot);
        UnReFunctionFromFile::RedoChange(editor);
    }
}

void UnReScaling::SwapPrintTextureSize(Shape2D* shape)
{
    auto* fabricShape = dynamic_cast<FabricShape2D*>(shape);
    if (fabricShape == nullptr)
        return;
    if (FabricShape2D* print = TexturedPrint(shape, face)) {
        const auto kept = printTextureSizes.find(print);
        if (kept != printTextureSizes.end()) {
            const auto index = static_cast<unsigned int>(face);
            const vec2 shown = print->GetFaceTextureSize(index);
            print->SetFaceTextureSize(index, kept->second);
            kept->second = shown;
        }
    }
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

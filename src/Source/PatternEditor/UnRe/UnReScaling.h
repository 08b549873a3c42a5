#pragma once

#include <cstdio>
#include <map>
#include <vector>

#include "Source/Cloth/UnReChangeClothShapeAndMeshData.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"

namespace Quilvane {

// Wholly selected shapes scaled. The snapshots, taken before the scaling,
// hold the matrices the document does not show, and the base keeps the
// patterns' meshes of both states in its snapshot file; undo and redo
// exchange the matrices (undo last shape first) and load the meshes of the
// state they go to.
class FabricShape2D;

class UnReScaling : public UnReChangeClothShapeAndMeshData {
public:
    // face: the fabric face whose texture sizes are meant (0: front).
    UnReScaling(Editor2D* editor, const std::vector<Shape2D*>& shapes, const std::vector<ShapePointLine>& snapshots,
                int face);

    void Apply(Editor2D* editor, bool undo) override;
    int GetUpdateLevel() const override { return 5; }
    int PostUpdate() override;
    // Adds "- shapePointLineListSize: <count>\n" after the class line.
    void Print(FILE* stream) const override;

    int GetFace() const { return face; }
    // A print whose fabric has a base texture on the record's face
    // exchanges its face texture size with the one kept for it; every fabric
    // shape's texture mapping of that face then follows its outline. Other
    // shapes are ignored.
    void SwapPrintTextureSize(Shape2D* shape);

protected:
    void UndoChange(Editor2D* editor) override { Apply(editor, true); }
    void RedoChange(Editor2D* editor) override { Apply(editor, false); }

private:
    std::vector<ShapePointLine> snapshots;
    // The texture size of the face the document does not show, per print
    // among the snapshots: the size before the scaling until the first undo.
    std::map<FabricShape2D*, vec2> printTextureSizes;
    int face = 0;
};

} // namespace Quilvane

// The render objects that ride on a pattern's cloth: its prints and button
// holes, each a mesh bound to the pattern's triangles.

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/ClothShape.h"
#include "Source/Ingredient/MatShape.h"
#include "Source/PatternEditor/Fabric.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PrintTexture.h"

namespace Quilvane {

void ClothController::BuildPrintShapes(Pattern* pattern)
{
    if (!pattern)
        return;
    const int patternIndex = GetPatternIndex(pattern);
    int position = 0;
    for (PrintTexture* print : pattern->listPrintTexture) {
        const int i = position++;
        if (!print || print->uiVertexCount2D == 0 || print->baRest.empty())
            continue;
        // Prints carry no face side of their own: both faces.
        const int faceSide = 0;
        ClothShape* shape = BuildBoundMeshShape(print, faceSide, patternIndex);
        Material* material = print->HasFabric() ? print->GetFabric()->GetMaterial(0) : nullptr;
        MatShape* object = CreateTrimMatShape(shape, faceSide, material, pattern, nullptr);
        // Overlapping prints must not flicker: each lies a little above the
        // one before.
        if (object)
            object->SetPolygonOffset(0.5f * static_cast<float>(i));
    }
}

} // namespace Quilvane

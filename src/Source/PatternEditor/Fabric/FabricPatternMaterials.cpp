// The render meshes of the pieces cut from a fabric follow its current
// face materials.
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

void Fabric::UpdatePatternMaterials()
{
    std::vector<Pattern*> patterns;
    std::vector<PrintTexture*> prints;
    CollectPatternsAndPrintsUsingFabric(patterns, prints);
    // A face without its own material shows the front one (the lookup's
    // fallback), so a back made "same as front" shows the front again.
    for (Pattern* pattern : patterns) {
        for (unsigned int face = kFaceFront; face < kFaceCount; ++face) {
            if (MatMesh* mesh = pattern->GetFaceRenderMesh(face))
                mesh->SetMaterial(GetFaceMaterial(face));
        }
    }
    for (PrintTexture* print : prints) {
        if (MatMesh* mesh = print->GetFaceRenderMesh(kFaceFront))
            mesh->SetMaterial(GetFaceMaterial(kFaceFront));
    }
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame()) {
        frame->Repaint2DWidget();
        frame->Repaint3DWidget();
    }
}

} // namespace Quilvane

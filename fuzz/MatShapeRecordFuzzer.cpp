// Reads arbitrary bytes as the byte form of a value map and loads it as a
// render-shape record, then saves the shape again and loads that back. Nothing
// may crash, hang or assert; every mesh holds a material and a finite alpha,
// and a record written by the save loads back to as many meshes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

void CheckMeshes(const MatShape& shape)
{
    for (const MatMesh* mesh : shape.GetMatMeshes()) {
        Check(mesh != nullptr && mesh->GetMaterial() != nullptr);
        Check(mesh->GetMatShape() == &shape);
        Check(std::isfinite(mesh->GetTransparentAlpha()));
        for (const vec2& uv : mesh->GetUnifiedUVs())
            Check(std::isfinite(uv.x) && std::isfinite(uv.y));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    QuilvanixFuzz::RunFolder();
    Library* library = Library::GetInstance();
    if (!library->IsPlugInEnabled(0) && !library->IsPlugInEnabled(121))
        library->InitPlugIns(0);
    // Both unified-UV switches on, so that the save writes every key.
    library->SetPlugInEnabled(105, true);
    library->SetPlugInEnabled(120, true);

    KqVariantMap map;
    if (!KqVariantMapFromBytes(map, data, size))
        return 0;
    {
        std::map<unsigned int, Shape*> shapeIds;
        MatShape shape;
        shape.Load(map, 0, shapeIds, QuilvanixFuzz::RunFolder().path());
        Check(shapeIds.size() <= 1);
        Check(shape.GetShape() != nullptr || shapeIds.empty());
        CheckMeshes(shape);

        KqVariantMap saved;
        shape.Save(saved);
        if (shape.GetShape() != nullptr) {
            std::map<unsigned int, Shape*> againIds;
            MatShape again;
            again.Load(saved, 0, againIds, QuilvanixFuzz::RunFolder().path());
            CheckMeshes(again);
            Check(again.GetMatMeshCount() == shape.GetMatMeshCount());
        }
    }
    library->PurgeShapesMaterialsAndTextures();
    return 0;
}

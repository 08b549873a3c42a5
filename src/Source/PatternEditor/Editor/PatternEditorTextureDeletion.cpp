// Taking every texture off the fabrics the selected patterns and graphics
// wear.

#include <algorithm>
#include <memory>
#include <vector>

#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReChangeFaceMaterialTexture.h"
#include "Source/PatternEditor/UnRe/UnReSetMaterialParameter.h"

namespace Quilvane {

// Works in three passes: collect the faces in question, reduce them to distinct materials that
// have textures, then copy and strip each material and hand the copies to one undo record. With
// nothing to strip it returns false and adds no record.
bool PatternEditor::DeleteSelectedTextures()
{
    std::vector<std::pair<FabricShape2D*, unsigned int>> faces;
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        if (pattern->IsSelected()) {
            const std::shared_ptr<Fabric> fabric = pattern->GetFabric();
            for (unsigned int face = 0; face < 3; ++face)
                if (fabric && fabric->HasFace(face))
                    faces.emplace_back(pattern, face);
        }
        // Graphics are looked at whether or not the pattern itself is selected, so a selected
        // graphic on an unselected pattern still counts. Buttonholes are passed over even when
        // selected.
        for (PrintTexture* print : pattern->listPrintTexture)
            if (print && print->IsSelected() && !dynamic_cast<ButtonHole*>(print))
                faces.emplace_back(print, 0u);
    }
    // A fabric shared by several shapes, and a face that falls back on the
    // front material, give one material once.
    std::vector<Material*> materials;
    for (const auto& [shape, face] : faces) {
        const std::shared_ptr<Fabric> fabric = shape->GetFabric();
        Material* material = fabric ? fabric->GetMaterial(face) : nullptr;
        // A material without textures is left out, so the undo record lists only materials that
        // had some.
        if (material && !material->GetTextures().empty() &&
            std::find(materials.begin(), materials.end(), material) == materials.end())
            materials.push_back(material);
    }
    if (materials.empty())
        return false;
    std::vector<std::unique_ptr<Material>> previous;
    for (Material* material : materials) {
        // The copy has to be made before the textures go, and previous keeps the order of
        // materials, so that entry i of one belongs to entry i of the other.
        auto copy = std::make_unique<Material>();
        copy->CopyFrom(*material);
        previous.push_back(std::move(copy));
        material->RemoveTexturesByType(0);
    }
    RefreshFabricsShowingMaterials(materials);
    AddUndo(std::make_unique<UnReSetMaterialParameter>(this, materials, std::move(previous), 0));
    return true;
}

} // namespace Quilvane

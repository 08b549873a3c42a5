/*
 * Gives each changed face material its recorded texture of one kind and its normal-map state, for
 * the side that undo or redo asks for, then refreshes the fabrics that show those materials. The
 * record keeps parallel vectors indexed like the changed materials, with a null texture meaning
 * that the material had none of that kind. It must be built after the change, because the
 * constructor reads the later normal-map states from the materials themselves. The texture counts
 * it is handed are given back in the destructor.
 */
#include "Source/PatternEditor/UnRe/UnReChangeFaceMaterialTexture.h"

#include <algorithm>
#include <memory>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"

namespace Quilvane {

namespace {

// A texture named by the record is used only while the document has it.
Texture* Alive(Texture* texture)
{
    if (texture == nullptr)
        return nullptr;
    return UIDElement::GetInstance()->Find(texture->GetID()) == texture ? texture : nullptr;
}

} // namespace

void RemoveTexturesOfKindOnly(Material& material, int textureType)
{
    // Other kinds go straight to the material's own removal; only the base colour needs the
    // rebuild below to spare the other maps.
    if (textureType != kTextureBaseColor) {
        material.RemoveTexturesByType(textureType);
        return;
    }
    // A list of base colour, normal and roughness leaves normal and roughness here, in their old
    // order. Null entries are dropped.
    std::vector<Texture*> kept;
    for (Texture* texture : material.GetTextures()) {
        if (texture != nullptr && texture->GetTextureType() != textureType) {
            kept.push_back(texture);
            // Held across the rebuild, so that no purge can take it.
            texture->IncreaseReferCount();
        }
    }
    material.ClearTextureList();
    for (Texture* texture : kept) {
        material.AppendTexture(texture);
        // The temporary count is lowered only once the texture is back in the material, so it is
        // covered through both the clearing and the append.
        texture->DecreaseReferCount();
    }
    CreateMaterialSwatchPixmap(&material);
}

void RefreshFabricsShowingMaterials(const std::vector<Material*>& materials)
{
    Library* library = Library::GetInstance();
    // Collects each fabric once, so two changed materials of one fabric cause a single refresh.
    // Materials that belong to no listed fabric add nothing.
    FabricLibrary fabrics;
    for (Material* material : materials) {
        if (material == nullptr)
            continue;
        std::shared_ptr<Fabric> fabric = Library::FindFabricOfMaterial(material, library->GetFabrics());
        if (fabric && std::find(fabrics.begin(), fabrics.end(), fabric) == fabrics.end())
            fabrics.push_back(fabric);
    }
    // The fabrics are brought up to date before the main frame rebuilds its list, so that the list
    // is built from refreshed swatches.
    for (const std::shared_ptr<Fabric>& fabric : fabrics) {
        fabric->UpdatePatternMaterials();
        fabric->RefreshSwatches();
    }
    if (MainFrameBase* frame = library->GetMainFrame()) {
        frame->RebuildFabricList(true);
        frame->RefreshPropertyEditor();
    }
    RefreshColorwayList();
    library->RedrawViews();
}

UnReChangeFaceMaterialTexture::NormalMapState UnReChangeFaceMaterialTexture::StateOf(const FaceMaterial& material)
{
    return {material.GetNormalMapMode(), material.GetNormalIntensityPercent()};
}

UnReChangeFaceMaterialTexture::UnReChangeFaceMaterialTexture(Editor2D* editor, const QString& text,
                                                             const std::vector<FaceMaterial*>& changedMaterials,
                                                             const std::vector<FaceMaterial*>& unchangedMaterials,
                                                             std::vector<Texture*> before, std::vector<Texture*> after,
                                                             std::vector<NormalMapState> states, int type,
                                                             int faceIndex)
    : UnReFunctionCloth(editor, text)
    , changed(changedMaterials)
    , unchanged(unchangedMaterials)
    , oldTextures(std::move(before))
    , newTextures(std::move(after))
    , statesBefore(std::move(states))
    , textureType(type)
    , face(faceIndex)
{
    // Short vectors are padded to one entry per changed material: with three materials and two old
    // textures the third gets null, and undo removes that kind from it. Missing earlier states
    // take the defaults, mode 1 and 0 percent.
    oldTextures.resize(changed.Size(), nullptr);
    newTextures.resize(changed.Size(), nullptr);
    statesBefore.resize(changed.Size());
    statesAfter.reserve(changed.Size());
    for (size_t i = 0; i < changed.Size(); ++i) {
        // A null material still gets a default state, which keeps the indices aligned; Apply skips
        // that entry.
        const FaceMaterial* material = changed.At(i);
        statesAfter.push_back(material != nullptr ? StateOf(*material) : NormalMapState());
    }
}

UnReChangeFaceMaterialTexture::~UnReChangeFaceMaterialTexture()
{
    // One count is lowered per entry, not per distinct texture. A texture that two materials had
    // before is lowered twice, so the caller must have raised it once for each entry.
    for (Texture* texture : oldTextures)
        if (Texture* alive = Alive(texture))
            alive->DecreaseReferCount();
    for (Texture* texture : newTextures)
        if (Texture* alive = Alive(texture))
            alive->DecreaseReferCount();
}

void UnReChangeFaceMaterialTexture::UndoChange(Editor2D* /*editor*/)
{
    Apply(true);
}

void UnReChangeFaceMaterialTexture::RedoChange(Editor2D* /*editor*/)
{
    Apply(false);
}

void UnReChangeFaceMaterialTexture::Apply(bool undo)
{
    std::vector<Material*> touched;
    for (size_t i = 0; i < changed.Size(); ++i) {
        FaceMaterial* material = changed.At(i);
        if (material == nullptr)
            continue;
        Texture* texture = Alive(undo ? oldTextures[i] : newTextures[i]);
        if (texture != nullptr) {
            // Set before the texture is added, so that it carries the kind of this change whatever
            // was set on it in the meantime.
            texture->SetTextureType(textureType);
            material->AddTexture(texture, false);
        } else {
            // Reached when the side has no texture for this material, or when the document no
            // longer has it; either way the material ends up without this kind.
            RemoveTexturesOfKindOnly(*material, textureType);
        }
        // Applied after the texture step, so the recorded mode and percentage are what remains
        // even if adding a texture alters them.
        const NormalMapState& state = undo ? statesBefore[i] : statesAfter[i];
        material->SetNormalMapMode(state.mode);
        material->SetNormalIntensityValue(state.percent);
        touched.push_back(material);
    }
    // Called once for all touched materials, since it rebuilds whole lists in the main frame.
    RefreshFabricsShowingMaterials(touched);
}

} // namespace Quilvane

#pragma once

#include <vector>

#include <QString>

#include "Source/PatternEditor/UnRe/UnReFabricEdits.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class FaceMaterial;
class Texture;

// A texture of one kind given to face materials: each changed material's
// texture before (none for a material that had none) and the texture it
// got, with its normal-map state before and after, since a first normal map
// also switches the map on at a strength. The record holds one count of
// every texture and material it may put back, so that the Library's purge
// keeps them while it lives; a material the document lost is skipped.
class UnReChangeFaceMaterialTexture : public UnReFunctionCloth {
public:
    // The state a texture change touches besides the texture.
    struct NormalMapState {
        int mode = 1;
        int percent = 0;
    };

    // oldTextures and newTextures run parallel to changed and are taken as
    // they are (each texture's count already raised for the record); the
    // states are read from the materials before and after the change.
    UnReChangeFaceMaterialTexture(Editor2D* editor, const QString& text, const std::vector<FaceMaterial*>& changed,
                                  const std::vector<FaceMaterial*>& unchanged, std::vector<Texture*> oldTextures,
                                  std::vector<Texture*> newTextures, std::vector<NormalMapState> statesBefore,
                                  int textureType, int face);
    ~UnReChangeFaceMaterialTexture() override;

    size_t GetChangedCount() const { return changed.Size(); }
    size_t GetUnchangedCount() const { return unchanged.Size(); }
    int GetTextureType() const { return textureType; }
    int GetFace() const { return face; }
    const std::vector<Texture*>& GetOldTextures() const { return oldTextures; }
    const std::vector<Texture*>& GetNewTextures() const { return newTextures; }

    // Reads the normal-map state of a material.
    static NormalMapState StateOf(const FaceMaterial& material);

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Apply(bool undo);

    HeldFaceMaterials changed;
    HeldFaceMaterials unchanged;
    std::vector<Texture*> oldTextures;
    std::vector<Texture*> newTextures;
    std::vector<NormalMapState> statesBefore;
    std::vector<NormalMapState> statesAfter;
    int textureType = 0;
    int face = 0;
};

// Lets go of the material's textures of the kind and of no other: unlike
// Material::RemoveTexturesByType, kind 0 keeps the normal and roughness
// maps. The swatch follows.
void RemoveTexturesOfKindOnly(Material& material, int textureType);

// The fabrics that show the materials follow a change of them: their
// patterns' render materials and swatches; then the main frame's fabric
// and colourway lists and its property page.
void RefreshFabricsShowingMaterials(const std::vector<Material*>& materials);

} // namespace Quilvane

#pragma once

#include <memory>
#include <vector>

#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/UnRe/UnReFabricEdits.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class FaceMaterial;
class Material;

// "Reset Material" on fabric faces of one colourway: each listed face took
// the default material's values and textures, and a back or side face gave
// up its own material for the front one. The record keeps every face's
// material object and a copy of its values before, so that undo gives a
// back or side its own material again with what it held.
class UnReResetMaterial : public UnReFunctionCloth {
public:
    // fabrics[i] and faces[i] name the face whose material was materials[i]
    // and held previous[i]; colorway is the colourway they belong to.
    UnReResetMaterial(Editor2D* editor, const FabricLibrary& fabrics, const std::vector<unsigned int>& faces,
                      const std::vector<FaceMaterial*>& materials, std::vector<std::unique_ptr<Material>> previous,
                      int colorway);
    ~UnReResetMaterial() override;

    size_t GetFaceCount() const { return faces.size(); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Apply(bool undo);
    // The fabrics' pattern materials, swatches and items, and the property
    // editor, show the faces as they now are.
    void Refresh();

    FabricLibrary fabrics;
    std::vector<unsigned int> faces;
    HeldFaceMaterials materials;
    std::vector<std::unique_ptr<Material>> previous;
    int colorway = 0;
};

} // namespace Quilvane

#pragma once

#include "Source/Ingredient/Material/MaterialUsers.h"

namespace Quilvane {

// The Library's document as the users of a material: its fabrics in use,
// button styles, the pattern editor's zippers and the listed topstitch
// styles' stitch entries.
class DocumentMaterialUsers : public MaterialUsers {
public:
    bool RefreshFabricShowing(Material& material) override;
    bool RefreshButtonStyleOf(Material& material) override;
    bool RefreshZipperOf(Material& material, bool rebuildSlider) override;
    bool SpreadToStitches(Material& material, bool withColor) override;
    void RebuildColorwayList(bool libraryList) override;
};

// Installs the program's one DocumentMaterialUsers.
void InstallDocumentMaterialUsers();

} // namespace Quilvane

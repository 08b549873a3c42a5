#pragma once

namespace Quilvane {

class Material;

// The document's users of a material: the fabrics, button styles, zippers
// and topstitch entries that show it. A material that changes asks them to
// follow through this install point; the document layer installs it at
// start-up, and without one a material changes alone.
class MaterialUsers {
public:
    virtual ~MaterialUsers() = default;
    // The first fabric that shows the material on a face in any colourway
    // refreshes its patterns' materials and swatches; false when none does.
    virtual bool RefreshFabricShowing(Material& material) = 0;
    // The first button style whose material it is gives its fabric's
    // material to every colourway; false when none.
    virtual bool RefreshButtonStyleOf(Material& material) = 0;
    // The first zipper whose slider or puller shows the material in the
    // current colourway: with rebuildSlider its slider meshes take their
    // colourway materials, else the material's swatch is rebuilt. False
    // when none (always without a pattern editor).
    virtual bool RefreshZipperOf(Material& material, bool rebuildSlider) = 0;
    // For a fabric face material: the front face of each topstitch entry's
    // colourway that uses it takes the material's colour name and colour
    // (withColor) or its opacity; with the colour the styles of those
    // entries rebuild their previews. False when no entry uses it.
    virtual bool SpreadToStitches(Material& material, bool withColor) = 0;
    // The main frame's colourway list (and, with libraryList, its first
    // library list) follows.
    virtual void RebuildColorwayList(bool libraryList) = 0;
};

void SetMaterialUsers(MaterialUsers* users);
MaterialUsers* GetMaterialUsers();

} // namespace Quilvane

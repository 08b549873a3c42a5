/*
 * Finds what in the Library's document uses a given material and brings it up to date. The refresh
 * methods search the fabrics in use, the button head styles and the zippers, act on the first user
 * found and return whether there was one. SpreadToStitches instead visits the collected stitches
 * and writes the material's colour or opacity into their front materials. The colourway list of
 * the main frame is rebuilt by a separate call, and one shared object is installed to answer for
 * the whole program.
 */
#include "Source/PatternEditor/Fabric/DocumentMaterialUsers.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "Source/Cloth/Trim/Zipper.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

namespace {

// Looks at face 0 alone and accepts a null row, so callers can pass a current row without testing
// it first.
bool RowShows(const Material2D* row, const Material& material)
{
    return row != nullptr && row->GetFace(0) == &material;
}

// The colourway rows of a stitch entry: its own material rows, else those
// of its fabric; none without either.
std::vector<Material2D*> StitchRows(const StitchProperty& stitch)
{
    // Plain pointers into rows that the stitch or its fabric keeps owning, so use them before
    // either changes its rows. Entries may be null.
    std::vector<Material2D*> rows;
    const Material2DList& own = stitch.GetMaterials();
    if (own.GetRowCount() > 0) {
        for (int i = 0; i < own.GetRowCount(); ++i)
            rows.push_back(own.GetRow(i).get());
    } else if (const std::shared_ptr<Fabric>& fabric = stitch.GetFabric()) {
        for (int i = 0; i < fabric->GetRowCount(); ++i)
            rows.push_back(fabric->GetMaterial2D(i));
    }
    return rows;
}

// Compares the raw entries of faces 0, 1 and 2, so a material that a row uses only on its back or
// side counts as well.
bool UsesMaterial(const Material2D& row, const Material& material)
{
    for (unsigned int face = 0; face < 3; ++face) {
        if (row.GetFaceRaw(face) == &material)
            return true;
    }
    return false;
}

} // namespace

bool DocumentMaterialUsers::RefreshFabricShowing(Material& material)
{
    Library* library = Library::GetInstance();
    // Only the fabrics gathered here are searched; for a material of a fabric that is not among
    // them the answer is false and nothing is redrawn.
    FabricLibrary used;
    library->CollectUsedFabrics(used);
    const std::shared_ptr<Fabric> fabric = Library::FindFabricOfMaterial(&material, used);
    if (!fabric)
        return false;
    fabric->UpdatePatternMaterials();
    fabric->RefreshSwatches();
    return true;
}

bool DocumentMaterialUsers::RefreshButtonStyleOf(Material& material)
{
    for (ButtonHeadStyle* style : Library::GetInstance()->GetButtonHeadStyles()) {
        // The first match ends the search, so a later style with the same material is not
        // refreshed by this call.
        if (style != nullptr && style->GetMaterial(0) == &material) {
            style->RefreshColorwayMaterials();
            return true;
        }
    }
    return false;
}

bool DocumentMaterialUsers::RefreshZipperOf(Material& material, bool rebuildSlider)
{
    Library* library = Library::GetInstance();
    // The stitch presets read at start-up change their materials' textures
    // before the pattern editor exists; without it there is no zipper.
    if (library->GetPatternEditorItems() == nullptr)
        return false;
    std::vector<Zipper*> zippers;
    library->CollectColorwayZippers(zippers);
    for (Zipper* zipper : zippers) {
        // Either part is enough: the zipper is passed over only when neither the slider's nor the
        // puller's current row shows the material.
        if (!RowShows(zipper->GetSliderMaterials().GetCurrent(), material) &&
            !RowShows(zipper->GetPullerMaterials().GetCurrent(), material))
            continue;
        // A negative current index is raised to 0 before the cast, since -1 as an unsigned int
        // would be 4294967295. Without a rebuild only the material's own swatch is made again and
        // the zipper is left alone.
        if (rebuildSlider)
            zipper->ApplyColorwayMaterials(static_cast<unsigned int>(std::max(0, library->GetCurrentColorwayIndex())));
        else
            CreateMaterialSwatchPixmap(&material);
        return true;
    }
    return false;
}

bool DocumentMaterialUsers::SpreadToStitches(Material& material, bool withColor)
{
    if (dynamic_cast<FaceMaterial*>(&material) == nullptr)
        return false;
    Library* library = Library::GetInstance();
    std::vector<StitchProperty*> stitches;
    library->CollectColorwayStitches(stitches);
    std::unordered_set<const StitchProperty*> found;
    // Taken once before the loop, because the front materials written there can include this very
    // material.
    const KqColor color = material.GetNamedColor();
    for (StitchProperty* stitch : stitches) {
        for (Material2D* row : StitchRows(*stitch)) {
            if (row == nullptr || !UsesMaterial(*row, material))
                continue;
            // Recorded before the front is looked at, so a stitch that uses the material in a row
            // without a front still counts as found. The set also keeps a stitch with several
            // matching rows to one entry.
            found.insert(stitch);
            FaceMaterial* front = row->GetFace(0);
            if (front == nullptr)
                continue;
            // One call carries over either the colour or the opacity, not both.
            if (withColor)
                front->SetNamedColor(color);
            else
                front->SetOpacity(material.GetOpacity());
        }
    }
    if (found.empty())
        return false;
    if (withColor) {
        // Previews are redrawn after a colour change only. A style is redrawn once however many of
        // its stitches changed: with stitches 0 and 2 in the set, the loop stops at 0.
        for (TopStitchStyleProperty* style : library->GetListedTopStitchStyles()) {
            const MultiStitchProperty* preset = style != nullptr ? style->GetMultiStitch() : nullptr;
            if (preset == nullptr)
                continue;
            for (int i = 0; i < preset->GetStitchCount(); ++i) {
                if (found.count(preset->GetStitch(i)) != 0) {
                    style->UpdatePreviewPixmap(true);
                    break;
                }
            }
        }
    }
    return true;
}

void DocumentMaterialUsers::RebuildColorwayList(bool libraryList)
{
    // Without a main frame there are no lists to rebuild. The topstitch style list is rebuilt on
    // request and before the colourway list.
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    if (frame == nullptr)
        return;
    if (libraryList)
        frame->RebuildTopStitchStyleList();
    frame->RebuildColorwayList(true);
}

void InstallDocumentMaterialUsers()
{
    // Made on the first call and kept until the program ends, so the installed pointer stays
    // valid; a repeated call installs the same object again.
    static DocumentMaterialUsers users;
    SetMaterialUsers(&users);
}

} // namespace Quilvane

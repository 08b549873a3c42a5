// Collectors over the face materials of the garment's fabrics and over the
// lines that carry a topstitch style.
#include <algorithm>

#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

namespace {

// The lines of a shape whose topstitch style is one of the styles, once per
// matching style.
void AppendLinesUsingStyles(const Shape2D& shape, const std::vector<const TopStitchStyleProperty*>& styles,
                            std::vector<Line*>& out)
{
    for (Line* line : shape.GetLineList()) {
        if (line == nullptr || line->GetTopStitchStyle() == nullptr)
            continue;
        // Styles are matched by address, not by their values. The loop goes on after a match, so a
        // style given twice adds the line twice.
        for (const TopStitchStyleProperty* style : styles) {
            if (line->GetTopStitchStyle() == style)
                out.push_back(line);
        }
    }
}

} // namespace

// Replaces the content of out with the shapes that show one of the materials on a face. The result
// is grouped by material in the order given, so a shape whose front uses the first material and
// whose back uses the second appears twice.
void Library::CollectPatternsOfMaterials(const std::vector<Material*>& materials,
                                         std::vector<FabricShape2D*>& out) const
{
    out.clear();
    std::vector<FabricShape2D*> shapes;
    CollectAllPatternsInto(shapes);
    for (const Material* material : materials) {
        if (material == nullptr)
            continue;
        for (FabricShape2D* shape : shapes) {
            if (!shape->HasFabric())
                continue;
            const std::shared_ptr<Fabric> fabric = shape->GetFabricConst();
            for (unsigned int face = 0; face < kFaceCount; ++face) {
                if (fabric->GetFaceMaterial(face) == material) {
                    // Leaves the face loop only: a shape with the same material on front and back
                    // is added once for that material.
                    out.push_back(shape);
                    break;
                }
            }
        }
    }
}

// Adds to out without emptying it first, which lets CollectUsedMaterials go on filling the same
// set.
void Library::CollectPatternFabricMaterials(MaterialSet& out) const
{
    std::vector<FabricShape2D*> shapes;
    CollectAllPatternsInto(shapes);
    for (const FabricShape2D* shape : shapes) {
        if (shape->HasFabric())
            shape->GetFabricConst()->CollectFaceMaterials(out);
    }
}

// Gathers from the pattern fabrics, the listed button and buttonhole styles, the zippers and the
// stitches. Styles may be null or have no fabric, so both are checked before the fabric is read.
void Library::CollectUsedMaterials(MaterialSet& out) const
{
    CollectPatternFabricMaterials(out);
    for (const ButtonHeadStyle* style : stores->listedButtonStyles) {
        if (style != nullptr && style->GetFabricConst())
            style->GetFabricConst()->CollectFaceMaterials(out);
    }
    for (const ButtonHoleStyle* style : stores->listedButtonHoleStyles) {
        if (style != nullptr && style->GetFabricConst())
            style->GetFabricConst()->CollectFaceMaterials(out);
    }
    std::vector<Zipper*> zippers;
    CollectColorwayZippers(zippers);
    for (const Zipper* zipper : zippers) {
        // The slider and puller materials are kept apart from the zipper's fabric, so they are
        // collected even when it has none.
        if (zipper->GetFabric())
            zipper->GetFabric()->CollectFaceMaterials(out);
        zipper->GetSliderMaterials().CollectFaceMaterials(out);
        zipper->GetPullerMaterials().CollectFaceMaterials(out);
    }
    // The thread's own rows too: whoever saves or purges by this set must
    // not lose a stitch's material.
    std::vector<StitchProperty*> stitches;
    CollectColorwayStitches(stitches);
    for (const StitchProperty* stitch : stitches) {
        stitch->GetMaterials().CollectFaceMaterials(out);
        if (stitch->GetFabric())
            stitch->GetFabric()->CollectFaceMaterials(out);
    }
}

// Finds the fabric that holds this very material object; the first match in list order wins. A
// null material is turned away first, since it would equal a null face entry.
std::shared_ptr<Fabric> Library::FindFabricOfMaterial(const Material* material, const FabricLibrary& fabricList)
{
    if (material == nullptr)
        return nullptr;
    for (const std::shared_ptr<Fabric>& fabric : fabricList) {
        if (!fabric)
            continue;
        // Goes through each colourway row, where CollectPatternsOfMaterials reads one material per
        // face, so a material used only in another colourway still leads to its fabric.
        for (int row = 0; row < fabric->GetRowCount(); ++row) {
            for (unsigned int face = 0; face < kFaceCount; ++face) {
                if (fabric->GetFaceMaterialOfColorway(row, face) == material)
                    return fabric;
            }
        }
    }
    return nullptr;
}

// Appends to out and leaves its earlier content in place. Without editor items or styles nothing
// is added.
void Library::CollectLinesUsingStyles(const std::vector<const TopStitchStyleProperty*>& styles,
                                      std::vector<Line*>& out) const
{
    const ClothItems* items = GetPatternEditorItems();
    if (items == nullptr || styles.empty())
        return;
    for (Shape2D* shape : items->GetPatterns()) {
        // The cast gives null both for a null entry and for a shape that is not a Pattern, so one
        // test skips both.
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern == nullptr)
            continue;
        AppendLinesUsingStyles(*pattern, styles, out);
        for (Shape2D* inner : pattern->listInnerShape) {
            if (inner != nullptr)
                AppendLinesUsingStyles(*inner, styles, out);
        }
    }
}

} // namespace Quilvane

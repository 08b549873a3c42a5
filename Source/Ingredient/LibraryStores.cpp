/*
 * Builds and destroys the Library's containers. Fabric libraries, colourways, listed style
 * libraries and the sketch editor list are separate heap objects held by unique pointers, while
 * cameras, shapes, materials, textures, pans and arrangements are direct members built with a
 * flag. The includes supply the complete types that creating and deleting the held objects
 * requires.
 */
#include "Source/Ingredient/LibraryStores.h"

#include "Source/Cloth/Trim/ZipperSliderInfo.h"
#include "Source/Ingredient/Arrangement.h"
#include "Source/Ingredient/Camera.h"
#include "Source/Ingredient/MatShape.h"
#include "Source/Ingredient/Material.h"
#include "Source/Ingredient/MergedGraph.h"
#include "Source/Ingredient/Pan.h"
#include "Source/Ingredient/SceneProp.h"
#include "Source/Ingredient/Shape.h"
#include "Source/Ingredient/Texture.h"
#include "Source/Ingredient/Transformer3D.h"
#include "Source/PatternEditor/Coordination.h"
#include "Source/PatternEditor/FabricLibrary.h"
#include "Source/PatternEditor/MultiStitchProperty.h"
#include "Source/PatternEditor/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/ResGarmentData.h"
#include "Source/PatternEditor/SeamAllowanceProperty.h"
#include "Source/PatternEditor/SketchEditor.h"
#include "Source/PatternEditor/StitchProperty.h"
#include "Source/PatternEditor/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

// The unique pointers set here are non-null once construction ends. The loaded pans and
// arrangements get the same false flag as the pans and arrangements themselves, unlike cameras,
// shapes, materials and textures.
LibraryStores::LibraryStores()
    : listedTopStitchStyles(std::make_unique<TopStitchStylePropertyLibrary>(false))
    , listedPuckeringStyles(std::make_unique<PuckeringPropertyLibrary>(false))
    , fabrics(std::make_unique<FabricLibrary>())
    , listedFabrics(std::make_unique<FabricLibrary>())
    , fabricsBeingWritten(std::make_unique<FabricLibrary>())
    , cameras(true)
    , materialShapes(true)
    , shapes(true)
    , materials(true)
    , textures(true)
    , pans(false)
    , arrangements(false)
    , fabricPresets{std::make_unique<FabricLibrary>(), std::make_unique<FabricLibrary>()}
    , colorways(std::make_unique<ColorWay>())
    , savedColorways(std::make_unique<ColorWay>())
    , sketchEditors(std::make_unique<SketchEditorList>(false))
    , loadedPans(false)
    , loadedArrangements(false)
{
}

LibraryStores::~LibraryStores() = default;

} // namespace Quilvane

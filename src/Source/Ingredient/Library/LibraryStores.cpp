/*
 * Builds and destroys the document's item lists in the one place where their element classes are
 * complete types. The constructor makes the lists that must exist from the start and leaves the
 * other pointers null, topStitchStore and puckeringStore among them, so these need filling before
 * use.
 */
#include "Source/Ingredient/Library/LibraryStores.h"

#include "Source/Cloth/Trim/ZipperSliderInfo.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MergedGraph.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Garment/ResGarmentData.h"
#include "Source/PatternEditor/Sewing/SeamAllowanceProperty.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

// The flag tells a list whether it owns its items: the listed views get false, the render lists
// true. The two loaded lists start as non-owning and become owning only when the avatar reader
// makes them so.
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

// Members die in reverse order of declaration, so each listed style view goes before the store
// that holds its styles.
LibraryStores::~LibraryStores() = default;

} // namespace Quilvane

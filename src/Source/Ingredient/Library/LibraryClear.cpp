// Purging the document's lists, clearing the whole document and the small
// list-clearing operations that the loaders share with it.
#include <algorithm>
#include <unordered_set>

#include "Source/Cloth/Trim/ZipperSliderInfo.h"
#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryFileState.h"
#include "Source/Ingredient/Library/LibraryInterfaceState.h"
#include "Source/Ingredient/Library/LibraryPreferences.h"
#include "Source/Ingredient/Library/LibraryPurge.h"
#include "Source/Ingredient/Library/LibrarySimulationState.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/Material/MediumProperties.h"
#include "Source/Ingredient/Material/RenderingProperties.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MergedGraph.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/PlugIn.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Sewing/SeamAllowanceProperty.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Ingredient/LibraryClear";

PatternEditorSceneReset patternEditorSceneReset = nullptr;

// Deletes every entry and empties the vector (the preset lists own theirs).
template <class T>
void DeleteAll(std::vector<T*>& items)
{
    std::vector<T*> held;
    held.swap(items);
    for (T* item : held)
        delete item;
}

template <class T>
bool Contains(const std::vector<T*>& items, const T* item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Drops from a borrowing view every entry that its owning list no longer
// holds (one pass with a set, so purges stay linear).
template <class T>
void KeepOnlyHeld(std::vector<T*>& view, const std::vector<T*>& owner)
{
    if (view.empty())
        return;
    const std::unordered_set<const T*> held(owner.begin(), owner.end());
    view.erase(std::remove_if(view.begin(), view.end(), [&held](const T* item) { return held.count(item) == 0; }),
               view.end());
}

} // namespace

void SetPatternEditorSceneReset(PatternEditorSceneReset reset)
{
    patternEditorSceneReset = reset;
}

// --- Purges. ---

void Library::PurgeUnreferencedItems()
{
    PurgeUnreferenced(simulationState->controllers);
    // A controller that went must not stay reachable as the cloth or wind.
    if (simulationState->clothController != nullptr &&
        !Contains<Controller>(simulationState->controllers, simulationState->clothController))
        SetClothController(nullptr);
    if (simulationState->windController != nullptr &&
        !Contains<Controller>(simulationState->controllers, simulationState->windController))
        simulationState->windController = nullptr;
    PurgeUnreferenced(stores->patterns);
    PurgeUnreferenced(stores->sewingGroups);
    PurgeButtonHeadStyleLibrary();
    PurgeButtonHoleStyles();
    PurgeUnreferenced(stores->materialShapes);
    PurgeUnreferenced(stores->shapes);
    PurgeMaterialsAndTextures();
    PurgeUnreferenced(stores->cameras);
    PurgeTopStitchStore();
}

void Library::PurgeButtonHeadStylesAndDependents()
{
    PurgeButtonHeadStyleLibrary();
    PurgeUnreferenced(stores->patterns);
    PurgeMaterialsAndTextures();
}

void Library::PurgeButtonHoleStyles()
{
    // The listed list and the current style only borrow; they must not keep
    // a style the purge deletes.
    PurgeUnreferenced(stores->buttonHoleStyles);
    KeepOnlyHeld(stores->listedButtonHoleStyles, stores->buttonHoleStyles);
    if (stores->currentButtonHoleStyle != nullptr &&
        !Contains<ButtonHoleStyle>(stores->buttonHoleStyles, stores->currentButtonHoleStyle))
        stores->currentButtonHoleStyle = nullptr;
}

void Library::PurgeButtonHeadStyleLibrary()
{
    PurgeUnreferenced(stores->buttonStyles);
    KeepOnlyHeld(stores->listedButtonStyles, stores->buttonStyles);
    if (stores->currentButtonStyle != nullptr &&
        !Contains<ButtonHeadStyle>(stores->buttonStyles, stores->currentButtonStyle))
        stores->currentButtonStyle = nullptr;
}

void Library::PurgeMaterialsAndTextures()
{
    PurgeUnreferenced(stores->materials);
    PurgeUnreferenced(stores->textures);
    PurgeUnreferenced(stores->images);
}

void Library::PurgeUnreferencedMaterialsAndTextures()
{
    PurgeMaterialsAndTextures();
}

void Library::PurgePatternBlocks()
{
    PurgeUnreferenced(stores->patternBlocks);
}

void Library::PurgePatternsAndMaterials()
{
    PurgeUnreferenced(stores->patterns);
    PurgeMaterialsAndTextures();
}

void Library::PurgeReleased(bool patterns, bool groups)
{
    if (patterns)
        PurgeUnreferenced(stores->patterns);
    if (groups)
        PurgeUnreferenced(stores->sewingGroups);
    if (patterns || groups)
        PurgeMaterialsAndTextures();
}

void Library::PurgePuckeringStyles()
{
    PurgePuckeringStore();
    PurgeMaterialsAndTextures();
}

void Library::PurgeTopStitchStyles()
{
    PurgeTopStitchStore();
    PurgeMaterialsAndTextures();
}

void Library::PurgeUnreferencedTextures()
{
    PurgeUnreferenced(stores->textures);
    PurgeUnreferenced(stores->images);
}

void Library::PurgeShapesMaterialsAndTextures()
{
    PurgeUnreferenced(stores->shapes);
    PurgeMaterialsAndTextures();
}

void Library::PurgeTopStitchStore()
{
    if (!stores->topStitchStore)
        return;
    // The view is rebuilt at once so that it never holds a deleted style.
    PurgeUnreferenced(*stores->topStitchStore);
    RebuildListedTopStitchStyles();
}

void Library::PurgePuckeringStore()
{
    if (!stores->puckeringStore)
        return;
    PurgeUnreferenced(*stores->puckeringStore);
    RebuildListedPuckeringStyles();
}

// --- Small list clearing. ---

void Library::DeleteAllSketchEditors()
{
    // Detached first, so that no node keeps a deleted editor as a child.
    for (SketchEditor* editor : *stores->sketchEditors) {
        if (editor != nullptr)
            editor->DetachFromParent();
    }
    if (stores->sketchDesignRoot) {
        for (Transformer* child : std::vector<Transformer*>(stores->sketchDesignRoot->GetChildren())) {
            auto* editor = dynamic_cast<SketchEditor*>(child);
            kqAssert(editor != nullptr, kSource, __LINE__);
            if (editor != nullptr && !Contains<SketchEditor>(*stores->sketchEditors, editor))
                editor->DetachFromParent();
        }
    }
    stores->sketchEditors->Clear(true);
    stores->currentSketchEditor = nullptr;
}

void Library::ClearButtonPresets()
{
    stores->buttonPresets.clear();
}

void Library::ClearButtonholePresets()
{
    stores->buttonHolePresets.clear();
}

void Library::ClearZipperSliderPresets()
{
    stores->zipperSliderPresets.clear();
}

void Library::ClearZipperPullerPresets()
{
    stores->zipperPullerPresets.clear();
}

void Library::DeleteMergedGraph()
{
    stores->mergedGraph.reset();
}

// --- Before another avatar or document. ---

void Library::ResetAnimationsAndViews()
{
    if (simulationState->animationEditor) {
        simulationState->animationEditor->RemoveBodyAnimations();
        simulationState->animationEditor->RemoveCameraAnimations();
    }
    if (patternEditorSceneReset) {
        if (PatternEditor* editor = GetPatternEditor())
            patternEditorSceneReset(editor);
    }
    if (avatarManager) {
        avatarManager->ResetAvatars();
        avatarManager->SetShowArrangementPoint(false);
        avatarManager->SetShowArrangementVolume(false);
    }
    if (interfaceState->mainFrame) {
        interfaceState->mainFrame->ResetView3DScene();
        interfaceState->mainFrame->ResetAfterSceneChange();
        interfaceState->mainFrame->RefreshSceneTree(nullptr);
        interfaceState->mainFrame->Repaint3DWidget();
    }
}

void Library::DetachAnimationControllers()
{
    if (simulationState->sceneAnimation)
        simulationState->sceneAnimation->DeleteDetachableAnimations();
    if (simulationState->animationEditor)
        simulationState->animationEditor->DeleteDetachableAnimations();
}

// --- The whole document. ---

void Library::Clear()
{
    if (!leakRecords.empty())
        leakLog += QStringLiteral("Library::Clear() called (Memory leak already occurred).\n");
    else
        leakLog += QStringLiteral("Library::Clear() called (No memory leak occurred until this time).\n");

    for (Coordination& colorway : *stores->savedColorways)
        colorway.Clear();
    // The colourways' rows hold face materials that are deleted below.
    for (Coordination& colorway : *stores->colorways)
        colorway.Clear();
    stores->stitchPresets.clear();
    for (const std::unique_ptr<FabricLibrary>& list : stores->fabricPresets)
        list->Clear();
    // The preset lists are emptied whatever the feature switches say: what
    // they hold belongs to them either way.
    stores->multiStitchPresets.clear();
    DeleteAll(stores->seamAllowancePresets);
    DeleteAll(stores->puckeringPresets);

    // The cloth and wind controllers point into the controller list.
    simulationState->clothController = nullptr;
    simulationState->windController = nullptr;
    simulationState->controllers.Clear(false);
    stores->secondSewingGroups.Clear(false);
    stores->patterns.Clear(false);
    stores->sewingGroups.Clear(false);

    ClearButtonStyles();
    ClearButtonPresets();
    ClearButtonholePresets();
    ClearZipperSliderPresets();
    ClearZipperPullerPresets();

    stores->fabrics->Clear();
    stores->listedFabrics->Clear();
    stores->fabricsBeingWritten->Clear();
    stores->currentFabric.reset();

    // The default styles let go of the Library's reference also without a
    // main frame; otherwise a headless run would report them as leaks.
    ReleaseDefaultTopStitchStyle();
    ReleaseDefaultPuckeringStyle();
    for (TopStitchStyleProperty* preset : stores->topStitchPresets)
        preset->DecreaseReferCount();
    stores->topStitchPresets.clear();
    stores->listedTopStitchStyles->Clear(false);
    stores->topStitchStore.reset();
    stores->listedPuckeringStyles->Clear(false);
    stores->puckeringStore.reset();

    stores->materialShapes.Clear(false);
    stores->shapes.Clear(false);
    // Face materials that fabrics living on past the document still show
    // leave with the last row that shows them.
    for (Material*& material : stores->materials) {
        auto* face = dynamic_cast<FaceMaterial*>(material);
        if (face != nullptr && face->GetReferCount() > 0) {
            face->DetachFromLibrary();
            material = nullptr;
        }
    }
    stores->materials.Clear(false);
    stores->defaultMaterial.reset();
    stores->textures.Clear(false);
    // The current image's own reference goes first, or it would count as a
    // leak when the image list is deleted.
    if (stores->currentImage) {
        stores->currentImage->DecreaseReferCount();
        stores->currentImage = nullptr;
    }
    stores->images.Clear(false);
    stores->cameras.Clear(false);

    if (!leakRecords.empty())
        kqAssertWithoutDialog(false, "Source/Ingredient/Library", __LINE__, GetMemoryLeakReport());

    preferences->plugIns.clear();

    // The sketch editors hang under the sketch-design root; they go with it.
    DeleteAllSketchEditors();
    stores->sketchDesignRoot.reset();
    stores->mergedGraph.reset();
    fileState->mediumProperties.reset();
    fileState->renderingProperties.reset();
    // The button lists only point into the garment deleted above.
    stores->buttonPieces.Clear();
    stores->pans.Clear(false);
    stores->arrangements.Clear(false);
    stores->sceneProps.clear();
    stores->scenePropLinks.clear();

    // The display choices outlive the document: they go back to the settings.
    SaveDisplayStates();
}

} // namespace Quilvane

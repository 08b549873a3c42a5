// Purging the document's lists, clearing the whole document and the small
// list-clearing operations that the loaders share with it.
#include <algorithm>
#include <unordered_set>

#include "Source/Cloth/Trim/ZipperSliderInfo.h"
#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/AnimationTimeline.h"
#include "Source/Ingredient/Arrangement.h"
#include "Source/Ingredient/AvatarManagerBase.h"
#include "Source/Ingredient/Camera.h"
#include "Source/Ingredient/Controller.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/LibraryPurge.h"
#include "Source/Ingredient/MatShape.h"
#include "Source/Ingredient/MediumProperties.h"
#include "Source/Ingredient/MergedGraph.h"
#include "Source/Ingredient/Pan.h"
#include "Source/Ingredient/PlugIn.h"
#include "Source/Ingredient/RenderingProperties.h"
#include "Source/Ingredient/SceneProp.h"
#include "Source/Ingredient/Shape.h"
#include "Source/Ingredient/Texture.h"
#include "Source/Ingredient/Transformer3D.h"
#include "Source/PatternEditor/Coordination.h"
#include "Source/PatternEditor/FabricLibrary.h"
#include "Source/PatternEditor/Material2D.h"
#include "Source/PatternEditor/MultiStitchProperty.h"
#include "Source/PatternEditor/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/SeamAllowanceProperty.h"
#include "Source/PatternEditor/SketchEditor.h"
#include "Source/PatternEditor/StitchProperty.h"
#include "Source/PatternEditor/TopStitchStyleProperty.h"
#include "Source/PatternEditor/TopStitchStylePropertyLibrary.h"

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
    PurgeUnreferenced(controllers);
    // A controller that went must not stay reachable as the cloth or wind.
    if (clothController != nullptr && !Contains<Controller>(controllers, clothController))
        SetClothController(nullptr);
    if (windController != nullptr && !Contains<Controller>(controllers, windController))
        windController = nullptr;
    PurgeUnreferenced(patterns);
    PurgeUnreferenced(sewingGroups);
    PurgeButtonHeadStyleLibrary();
    PurgeButtonHoleStyles();
    PurgeUnreferenced(materialShapes);
    PurgeUnreferenced(shapes);
    PurgeMaterialsAndTextures();
    PurgeUnreferenced(cameras);
    PurgeTopStitchStore();
}

void Library::PurgeButtonHeadStylesAndDependents()
{
    PurgeButtonHeadStyleLibrary();
    PurgeUnreferenced(patterns);
    PurgeMaterialsAndTextures();
}

void Library::PurgeButtonHoleStyles()
{
    // The listed list and the current style only borrow; they must not keep
    // a style the purge deletes.
    PurgeUnreferenced(buttonHoleStyles);
    KeepOnlyHeld(listedButtonHoleStyles, buttonHoleStyles);
    if (currentButtonHoleStyle != nullptr && !Contains<ButtonHoleStyle>(buttonHoleStyles, currentButtonHoleStyle))
        currentButtonHoleStyle = nullptr;
}

void Library::PurgeButtonHeadStyleLibrary()
{
    PurgeUnreferenced(buttonStyles);
    KeepOnlyHeld(listedButtonStyles, buttonStyles);
    if (currentButtonStyle != nullptr && !Contains<ButtonHeadStyle>(buttonStyles, currentButtonStyle))
        currentButtonStyle = nullptr;
}

void Library::PurgeMaterialsAndTextures()
{
    PurgeUnreferenced(materials);
    PurgeUnreferenced(textures);
    PurgeUnreferenced(images);
}

void Library::PurgeUnreferencedMaterialsAndTextures()
{
    PurgeMaterialsAndTextures();
}

void Library::PurgePatternBlocks()
{
    PurgeUnreferenced(patternBlocks);
}

void Library::PurgePatternsAndMaterials()
{
    PurgeUnreferenced(patterns);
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
    PurgeUnreferenced(textures);
    PurgeUnreferenced(images);
}

void Library::PurgeShapesMaterialsAndTextures()
{
    PurgeUnreferenced(shapes);
    PurgeMaterialsAndTextures();
}

void Library::PurgeTopStitchStore()
{
    if (!topStitchStore)
        return;
    // The view is rebuilt at once so that it never holds a deleted style.
    PurgeUnreferenced(*topStitchStore);
    RebuildListedTopStitchStyles();
}

void Library::PurgePuckeringStore()
{
    if (!puckeringStore)
        return;
    PurgeUnreferenced(*puckeringStore);
    RebuildListedPuckeringStyles();
}

// --- Small list clearing. ---

void Library::DeleteAllSketchEditors()
{
    // Detached first, so that no node keeps a deleted editor as a child.
    for (SketchEditor* editor : *sketchEditors) {
        if (editor != nullptr)
            editor->DetachFromParent();
    }
    if (sketchDesignRoot) {
        for (Transformer* child : std::vector<Transformer*>(sketchDesignRoot->GetChildren())) {
            auto* editor = dynamic_cast<SketchEditor*>(child);
            kqAssert(editor != nullptr, kSource, __LINE__);
            if (editor != nullptr && !Contains<SketchEditor>(*sketchEditors, editor))
                editor->DetachFromParent();
        }
    }
    sketchEditors->Clear(true);
    currentSketchEditor = nullptr;
}

void Library::ClearButtonPresets()
{
    buttonPresets.clear();
}

void Library::ClearButtonholePresets()
{
    buttonHolePresets.clear();
}

void Library::ClearZipperSliderPresets()
{
    zipperSliderPresets.clear();
}

void Library::ClearZipperPullerPresets()
{
    zipperPullerPresets.clear();
}

void Library::DeleteMergedGraph()
{
    mergedGraph.reset();
}

// --- Before another avatar or document. ---

void Library::ResetAnimationsAndViews()
{
    if (animationEditor) {
        animationEditor->RemoveBodyAnimations();
        animationEditor->RemoveCameraAnimations();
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
    if (mainFrame) {
        mainFrame->ResetView3DScene();
        mainFrame->ResetAfterSceneChange();
        mainFrame->RefreshSceneTree(nullptr);
        mainFrame->Repaint3DWidget();
    }
}

void Library::DetachAnimationControllers()
{
    if (sceneAnimation)
        sceneAnimation->DeleteDetachableAnimations();
    if (animationEditor)
        animationEditor->DeleteDetachableAnimations();
}

// --- The whole document. ---

void Library::Clear()
{
    if (!leakRecords.empty())
        leakLog += QStringLiteral("Library::Clear() called (Memory leak already occurred).\n");
    else
        leakLog += QStringLiteral("Library::Clear() called (No memory leak occurred until this time).\n");

    for (Coordination& colorway : *savedColorways)
        colorway.Clear();
    // The colourways' rows hold face materials that are deleted below.
    for (Coordination& colorway : *colorways)
        colorway.Clear();
    stitchPresets.clear();
    for (const std::unique_ptr<FabricLibrary>& list : fabricPresets)
        list->Clear();
    // The preset lists are emptied whatever the feature switches say: what
    // they hold belongs to them either way.
    multiStitchPresets.clear();
    DeleteAll(seamAllowancePresets);
    DeleteAll(puckeringPresets);

    // The cloth and wind controllers point into the controller list.
    clothController = nullptr;
    windController = nullptr;
    controllers.Clear(false);
    secondSewingGroups.Clear(false);
    patterns.Clear(false);
    sewingGroups.Clear(false);

    ReleaseDefaultButtonStyles();
    ReleaseDefaultButtonholeStyles();
    listedButtonStyles.Clear(false);
    listedButtonHoleStyles.Clear(false);
    currentButtonStyle = nullptr;
    currentButtonHoleStyle = nullptr;
    buttonStyles.Clear(false);
    buttonHoleStyles.Clear(false);
    ClearButtonPresets();
    ClearButtonholePresets();
    ClearZipperSliderPresets();
    ClearZipperPullerPresets();

    fabrics->Clear();
    listedFabrics->Clear();
    fabricsBeingWritten->Clear();
    currentFabric.reset();

    // The default styles let go of the Library's reference also without a
    // main frame; otherwise a headless run would report them as leaks.
    ReleaseDefaultTopStitchStyle();
    ReleaseDefaultPuckeringStyle();
    for (TopStitchStyleProperty* preset : topStitchPresets)
        preset->DecreaseReferCount();
    topStitchPresets.clear();
    listedTopStitchStyles->Clear(false);
    topStitchStore.reset();
    listedPuckeringStyles->Clear(false);
    puckeringStore.reset();

    materialShapes.Clear(false);
    shapes.Clear(false);
    // Face materials that fabrics living on past the document still show
    // leave with the last row that shows them.
    for (Material*& material : materials) {
        auto* face = dynamic_cast<FaceMaterial*>(material);
        if (face != nullptr && face->GetReferCount() > 0) {
            face->DetachFromLibrary();
            material = nullptr;
        }
    }
    materials.Clear(false);
    defaultMaterial.reset();
    textures.Clear(false);
    // The current image's own reference goes first, or it would count as a
    // leak when the image list is deleted.
    if (currentImage) {
        currentImage->DecreaseReferCount();
        currentImage = nullptr;
    }
    images.Clear(false);
    cameras.Clear(false);

    if (!leakRecords.empty())
        kqAssertWithoutDialog(false, "Source/Ingredient/Library", __LINE__, GetMemoryLeakReport());

    plugIns.clear();

    // The sketch editors hang under the sketch-design root; they go with it.
    DeleteAllSketchEditors();
    sketchDesignRoot.reset();
    mergedGraph.reset();
    mediumProperties.reset();
    renderingProperties.reset();
    // The button lists only point into the garment deleted above.
    buttonPieces.Clear();
    pans.Clear(false);
    arrangements.Clear(false);
    sceneProps.clear();
    scenePropLinks.clear();

    // The display choices outlive the document: they go back to the settings.
    SaveDisplayStates();
}

} // namespace Quilvane

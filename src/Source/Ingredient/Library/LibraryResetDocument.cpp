// The reset to a new, empty document: what the scene and the garment hold
// goes, the libraries and lists are emptied and the defaults of a fresh
// document come back, while the Library, the main frame and the views live on.
#include <memory>
#include <vector>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryFileState.h"
#include "Source/Ingredient/Library/LibraryInterfaceState.h"
#include "Source/Ingredient/Library/LibraryPurge.h"
#include "Source/Ingredient/Library/LibrarySimulationState.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/Mesh/MergedGraph.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/Ingredient/Simulate/ClothControllerFactory.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

namespace {

// Empties a timeline: every animation and key goes, the times go back to
// their defaults and the user's play settings stay.
void ClearTimeline(AnimationTimeline* timeline)
{
    if (timeline == nullptr)
        return;
    if (auto* controller = dynamic_cast<AnimationController*>(timeline)) {
        controller->Clear();
        controller->Reset();
        return;
    }
    timeline->RemoveBodyAnimations();
    timeline->RemoveCameraAnimations();
    timeline->DeleteDetachableAnimations();
}

// A scene object lets go of the 3D node it hangs under, so that the node
// does not keep an object the document deletes or attaches again.
void DetachFromSceneNode(SceneObject* object, bool controller)
{
    auto* node = dynamic_cast<Transformer3D*>(object->GetParent());
    if (node == nullptr)
        return;
    if (controller)
        node->RemoveController(object);
    else
        node->RemoveSceneObject(object);
}

} // namespace

void Library::ResetDocument()
{
    ClearSelection();

    // The cloth simulates the garment's items and goes before them; the
    // pattern editor empties its garment and its 2D undo records.
    if (PatternEditor* editor = GetPatternEditor())
        editor->ClearGarment();
    if (simulationState->clothController != nullptr) {
        if (ClothControllerFactory* factory = GetClothControllerFactory())
            factory->DeleteClothController(false);
    }

    // The recording timeline borrows the playback timeline's keys: it lets
    // go of them first.
    ClearTimeline(simulationState->sceneAnimation.get());
    ClearTimeline(simulationState->animationEditor.get());
    // Avatars, the pattern editor's scene tables, arrangement display and
    // the main frame's 3D scene.
    ResetAnimationsAndViews();

    DeleteSceneProps();

    // The 3D tree holds a reference of each controller it shows; without
    // it the purge below can delete them. A controller someone else still
    // holds stays rather than being deleted under its holder.
    for (Controller* controller : simulationState->controllers) {
        if (controller != nullptr)
            DetachFromSceneNode(controller, true);
    }
    PurgeUnreferenced(simulationState->controllers);
    // A survivor stays listed (the list owns it) but is not the new
    // document's cloth or wind.
    SetClothController(nullptr);
    simulationState->windController = nullptr;
    // A new scene attaches the simulation properties again.
    DetachFromSceneNode(&simulationState->simulationProperties, false);
    // Every collider but the ground plane belonged to the scene.
    while (simulationState->colliders.size() > 1 && RemoveCollisionObject(simulationState->colliders.back().get())) {}

    DeleteAllSketchEditors();
    if (stores->sketchDesignRoot) {
        stores->sketchDesignRoot->DetachFromParent();
        stores->sketchDesignRoot.reset();
    }

    // Colourways, fabrics and styles back to the defaults of a new document.
    for (Coordination& colorway : *stores->colorways)
        colorway.Clear();
    stores->colorways->clear();
    for (Coordination& colorway : *stores->savedColorways)
        colorway.Clear();
    stores->savedColorways->clear();
    stores->currentColorwayIndex = 0;
    ClearFabricLists();
    stores->fabricsBeingWritten->Clear();

    // Styles that outlived the garment belonged to it alone.
    ClearButtonStyles();
    ResetTopStitchStyles();
    ResetPuckeringStyles();

    stores->secondSewingGroups.Clear(false);
    PurgePatternBlocks();
    stores->pans.Clear(false);
    stores->arrangements.Clear(false);
    DeleteMergedGraph();
    PurgeUnreferencedItems();

    for (FileRecord& record : fileState->fileRecords)
        record.SetFromPath(QStringLiteral("NULL"));
    for (int i = 0; i < kProjectLoadFlagCount; ++i)
        SetProjectLoadFlag(i, false);

    InitializeDocument();
    if (interfaceState->mainFrame) {
        interfaceState->mainFrame->RefreshColorwayList();
        interfaceState->mainFrame->RebuildTopStitchStyleList();
        interfaceState->mainFrame->RebuildPuckeringStyleList();
    }
    RedrawViews();
}

void Library::DeleteSceneProps()
{
    for (auto& entry : stores->sceneProps) {
        if (entry.second)
            entry.second->Clear();
    }
    stores->sceneProps.clear();
    stores->scenePropLinks.clear();
}

} // namespace Quilvane

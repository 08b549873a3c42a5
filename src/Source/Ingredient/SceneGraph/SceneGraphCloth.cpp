// The scene graph's replacement of the simulated garment, through the cloth
// controller factory the cloth subsystem installs.
#include <vector>

#include <QCoreApplication>
#include <QtGlobal>

#include "Source/Common/MessageBoxHelpers.h"

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/ClothControllerFactory.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/ClothItems.h"

namespace Quilvane {

// Replaces the simulated cloth by one built from the garment. The order matters: colliders are
// taken from the old controller, then it is deleted, then the new one is made and registered.
// Without a factory or garment the present cloth stays.
void SceneGraph::CreateClothController(ClothItems* garment, ClothItems* newItems, bool flag)
{
    ClothControllerFactory* factory = GetClothControllerFactory();
    if (factory == nullptr || garment == nullptr) {
        qCWarning(lcModel, "Cloth not built: there is no garment or no cloth controller factory");
        return;
    }
    factory->RenumberGarmentTree(garment, flag);
    Library* library = Library::GetInstance();
    // The colliders outlive the old controller: they are the Library's and
    // the avatars' meshes, only listed by it.
    std::vector<Mesh*> colliders;
    // Has to happen before DeleteClothController, as the old controller is the source of the list.
    // With no old controller the scene graph gathers the colliders itself.
    if (Controller* old = library->GetClothController())
        factory->CollectCollisionObjects(old, colliders);
    else
        GetColliders(colliders);
    // A garment without patterns leaves no cloth at all: the old controller goes and none takes
    // its place.
    if (garment->GetPatterns().empty()) {
        factory->DeleteClothController(true);
        return;
    }
    factory->DeleteClothController(false);
    Controller* cloth = factory->CreateClothController(garment, colliders,
                                                       library->GetSimulationProperties().GetSolverParameters(), flag);
    // The old controller is already deleted here, so a failure leaves the scene without cloth.
    if (cloth == nullptr) {
        qCWarning(lcModel, "Cloth not built: the cloth controller could not be made");
        return;
    }
    // Set-up comes last, when both the Library and the simulation root already hold the
    // controller; AttachClothController keeps the same order.
    library->AddController(cloth);
    simulationRoot->AddController(cloth);
    factory->SetUpClothController(cloth, newItems, clothNode);
}

// Takes over the controller it is given: it is either deleted here or handed to the Library and
// the simulation root. After a call in add mode the caller must not rely on its pointer. A null
// controller changes nothing.
void SceneGraph::AttachClothController(PatternEditor* editor, Controller* controller, ClothItems* newItems,
                                       bool addMode, bool /*version43OrLater*/, bool warnMissingAvatarSize)
{
    Library* library = Library::GetInstance();
    ClothControllerFactory* factory = GetClothControllerFactory();
    if (controller == nullptr)
        return;
    if (factory == nullptr) {
        qCWarning(lcModel, "Cloth not attached: there is no cloth controller factory");
        delete controller;
        return;
    }
    // Add mode without existing cloth falls through, and the read controller is attached just as
    // in a plain load.
    if (addMode && library->GetClothController() != nullptr) {
        // A merged garment is simulated anew, as an added garment of the
        // value-map form is: the read controller held only the new items.
        delete controller;
        CreateClothController(editor, newItems, false);
        return;
    }
    // The old cloth goes before the new controller is registered, so the deletion can't fall on
    // the new one.
    factory->DeleteClothController(false);
    library->AddController(controller);
    simulationRoot->AddController(controller);
    factory->SetUpClothController(controller, newItems, clothNode);
    // Asked for by the caller, but shown only when an avatar is loaded, since without one there is
    // nothing to fit the garment to.
    if (warnMissingAvatarSize && library->GetAvatar() != nullptr)
        ShowMessageBox(QCoreApplication::translate("SceneGraph",
                                                   "Cannot fit the Garment to the Avatar. Avatar Size data not found. "
                                                   "Please load the original Avatar used for this Garment."));
}

} // namespace Quilvane

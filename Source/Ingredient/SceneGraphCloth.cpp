// The scene graph's replacement of the simulated garment, through the cloth
// controller factory the cloth subsystem installs.
#include <vector>

#include <QtGlobal>

#include "Source/Ingredient/ClothControllerFactory.h"
#include "Source/Ingredient/Controller.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/SceneGraph.h"
#include "Source/Ingredient/Transformer3D.h"
#include "Source/PatternEditor/ClothItems.h"

namespace Quilvane {

void SceneGraph::CreateClothController(ClothItems* garment, ClothItems* newItems, bool flag)
{
    ClothControllerFactory* factory = GetClothControllerFactory();
    if (factory == nullptr || garment == nullptr) {
        qWarning("Cloth not built: there is no garment or no cloth controller factory");
        return;
    }
    factory->RenumberGarmentTree(garment, flag);
    Library* library = Library::GetInstance();
    // The colliders outlive the old controller: they are the Library's and
    // the avatars' meshes, only listed by it.
    std::vector<Mesh*> colliders;
    if (Controller* old = library->GetClothController())
        factory->CollectCollisionObjects(old, colliders);
    else
        GetColliders(colliders);
    if (garment->GetPatterns().empty()) {
        factory->DeleteClothController(true);
        return;
    }
    factory->DeleteClothController(false);
    Controller* cloth = factory->CreateClothController(garment, colliders,
                                                       library->GetSimulationProperties().GetSolverParameters(), flag);
    if (cloth == nullptr) {
        qWarning("Cloth not built: the cloth controller could not be made");
        return;
    }
    library->AddController(cloth);
    simulationRoot->AddController(cloth);
    factory->SetUpClothController(cloth, newItems, clothNode);
}

} // namespace Quilvane

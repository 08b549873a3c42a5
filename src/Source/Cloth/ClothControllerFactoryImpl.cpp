/*
 * Makes, loads, sets up and deletes the scene's cloth controller for callers that know it only as
 * a Controller, casting back to ClothController where its own members are needed. A controller
 * built from a garment or read from a stream is handed to the caller and is not registered with
 * the Library here, while deletion works on the one the Library holds. Setting up is a separate
 * step that builds the simulation mesh before the shapes go under the cloth node.
 */
#include "Source/Cloth/ClothControllerFactoryImpl.h"

#include <algorithm>
#include <memory>

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

void ClothControllerFactoryImpl::RenumberGarmentTree(ClothItems* garment, bool /*flag*/)
{
    if (garment)
        garment->GetPatterns().RenumberSelfIndex();
}

void ClothControllerFactoryImpl::CollectCollisionObjects(Controller* cloth, std::vector<Mesh*>& out) const
{
    // Appends to what out already holds; a null controller or one of another kind adds nothing.
    if (auto* controller = dynamic_cast<ClothController*>(cloth))
        out.insert(out.end(), controller->listCollider.begin(), controller->listCollider.end());
}

void ClothControllerFactoryImpl::DeleteClothController(bool resetView)
{
    Library* library = Library::GetInstance();
    auto* cloth = dynamic_cast<ClothController*>(library->GetClothController());
    if (!cloth)
        return;
    // When the garment goes, its render shapes go with the cloth: left on
    // the node they would name patterns already deleted. A replaced cloth
    // leaves them to the new one, which rebuilds them.
    if (resetView)
        cloth->DropRenderShapes();
    // The controller list, the Library's pointer and the parent let go of the controller before it
    // is deleted, so none of them keeps a dangling pointer.
    auto& controllers = library->GetControllers();
    controllers.erase(std::remove(controllers.begin(), controllers.end(), cloth), controllers.end());
    library->SetClothController(nullptr);
    if (auto* parent = dynamic_cast<Transformer3D*>(cloth->GetParent()))
        parent->RemoveController(cloth);
    delete cloth;
}

Controller* ClothControllerFactoryImpl::CreateClothController(ClothItems* garment, const std::vector<Mesh*>& colliders,
                                                              const DeforQuilvaneProperty& parameters, bool /*flag*/)
{
    if (!garment)
        return nullptr;
    return new ClothController(*garment, colliders, parameters);
}

Controller* ClothControllerFactoryImpl::ReadClothController(FILE* stream, int version, ClothItems* garment,
                                                            const std::vector<Mesh*>& colliders,
                                                            const DeforQuilvaneProperty& parameters,
                                                            bool applyAvatarSize, bool& avatarMismatch)
{
    // Set before the early return, so the caller reads a defined value even without a garment or
    // stream.
    avatarMismatch = false;
    if (!garment || !stream)
        return nullptr;
    // Held by a unique_ptr so that the refused path below destroys the controller on return;
    // release() hands ownership to the caller on success.
    auto cloth = std::make_unique<ClothController>(stream, KqVariantMap(), version, *garment, colliders, parameters,
                                                   applyAvatarSize, avatarMismatch);
    if (cloth->IsStreamRefused()) {
        // The garment's patterns outlive the refused controller.
        for (int i = 0; i < cloth->GetPatternCount(); ++i) {
            if (Pattern* pattern = cloth->GetPatternAt(i))
                pattern->SetClothController(nullptr);
        }
        // A refused stream reports no mismatch, whatever the constructor had set.
        avatarMismatch = false;
        return nullptr;
    }
    return cloth.release();
}

void ClothControllerFactoryImpl::SetUpClothController(Controller* cloth, ClothItems* /*newItems*/,
                                                      Transformer3D* clothNode)
{
    auto* controller = dynamic_cast<ClothController*>(cloth);
    if (!controller)
        return;
    controller->RebuildSimulationMesh();
    // The new garment's shapes replace the old one's under the cloth node.
    if (clothNode) {
        const PatternList patterns = controller->GetPatterns();
        controller->AttachToClothNode(false, patterns, clothNode);
    }
}

void InstallClothControllerFactory()
{
    // The static object lives until the program ends, so the installed pointer stays valid, and a
    // second call installs the same object again.
    static ClothControllerFactoryImpl factory;
    SetClothControllerFactory(&factory);
}

void InstallClothControllerItemsQuery()
{
    // The cloth controller holds its garment items itself.
    SetClothControllerItemsQuery(
        [](Controller* controller) -> ClothItems* { return dynamic_cast<ClothController*>(controller); });
}

} // namespace Quilvane

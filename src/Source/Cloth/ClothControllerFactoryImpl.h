#pragma once

#include "Source/Ingredient/Simulate/ClothControllerFactory.h"

namespace Quilvane {

// The scene graph's way to make and replace the simulated garment.
class ClothControllerFactoryImpl : public ClothControllerFactory {
public:
    void RenumberGarmentTree(ClothItems* garment, bool flag) override;
    void CollectCollisionObjects(Controller* cloth, std::vector<Mesh*>& out) const override;
    void DeleteClothController(bool resetView) override;
    Controller* CreateClothController(ClothItems* garment, const std::vector<Mesh*>& colliders,
                                      const DeforQuilvaneProperty& parameters, bool flag) override;
    void SetUpClothController(Controller* cloth, ClothItems* newItems, Transformer3D* clothNode) override;
    Controller* ReadClothController(FILE* stream, int version, ClothItems* garment, const std::vector<Mesh*>& colliders,
                                    const DeforQuilvaneProperty& parameters, bool applyAvatarSize,
                                    bool& avatarMismatch) override;
};

// Installs the one factory of the program (at start-up).
void InstallClothControllerFactory();
// The Library reaches the garment items of its cloth controller through
// this (at start-up).
void InstallClothControllerItemsQuery();

} // namespace Quilvane

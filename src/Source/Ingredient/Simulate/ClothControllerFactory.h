#pragma once

#include <cstdio>
#include <vector>

namespace Quilvane {

class ClothItems;
class Controller;
class DeforQuilvaneProperty;
class Mesh;
class Transformer3D;

// How the scene graph replaces the simulated garment without knowing the
// cloth controller's class: the cloth subsystem installs one factory; without
// it the scene graph cannot build a garment and refuses (a log line).
class ClothControllerFactory {
public:
    virtual ~ClothControllerFactory() = default;

    // The garment's 2D tree gives each child its index, down the tree.
    virtual void RenumberGarmentTree(ClothItems* garment, bool flag) = 0;
    // Appends the collision objects the cloth controller holds.
    virtual void CollectCollisionObjects(Controller* cloth, std::vector<Mesh*>& out) const = 0;
    // Deletes the Library's cloth controller (detached from the scene and
    // the controller list); with resetView the 3D view resets too. Nothing
    // without one.
    virtual void DeleteClothController(bool resetView) = 0;
    // A new cloth controller for the garment with the colliders and the
    // solver parameters; null when it cannot be made. The caller registers
    // it.
    virtual Controller* CreateClothController(ClothItems* garment, const std::vector<Mesh*>& colliders,
                                              const DeforQuilvaneProperty& parameters, bool flag) = 0;
    // The new controller's set-up: marks the cloth items as new, builds the
    // simulation and attaches its meshes under the cloth node.
    virtual void SetUpClothController(Controller* cloth, ClothItems* newItems, Transformer3D* clothNode) = 0;
    // A cloth controller read from an older garment stream, standing after
    // the 2D garment, over the garment's items; null when its records are
    // refused (the stream position is lost then). avatarMismatch tells a
    // stored avatar size that could not be applied. The caller registers it.
    virtual Controller* ReadClothController(FILE* /*stream*/, int /*version*/, ClothItems* /*garment*/,
                                            const std::vector<Mesh*>& /*colliders*/,
                                            const DeforQuilvaneProperty& /*parameters*/, bool /*applyAvatarSize*/,
                                            bool& avatarMismatch)
    {
        avatarMismatch = false;
        return nullptr;
    }
};

// The installed factory; null when none. Not owned.
ClothControllerFactory* GetClothControllerFactory();
void SetClothControllerFactory(ClothControllerFactory* factory);

} // namespace Quilvane

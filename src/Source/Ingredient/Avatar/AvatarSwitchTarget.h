#pragma once

#include <vector>

#include <QString>

namespace Quilvane {

class Controller;
class Transformer3D;

// What the fashion show's avatar switch asks of the avatar manager. The
// avatar manager implements it beside AvatarManagerBase; the scene graph
// reaches it by a cross-cast of the Library's avatar manager, and without it
// the switch does nothing.
class AvatarSwitchTarget {
public:
    virtual ~AvatarSwitchTarget() = default;

    // The node the avatar roots hang under (a child of "3D Simulation");
    // null when there is none.
    virtual Transformer3D* GetAvatarContainer() const = 0;
    // Appends the skin controllers of the subtree under node.
    virtual void CollectSkinControllers(Transformer3D* node, std::vector<Controller*>& out) const = 0;
    // Whether the node is an avatar root.
    virtual bool IsAvatarRoot(const Transformer3D* node) const = 0;
    // The avatar root looks its joints up anew after it was re-hung.
    virtual void RefreshJointReference(Transformer3D* avatarRoot) = 0;
    // Loads an avatar-size file onto the current avatar.
    virtual void LoadAvatarSizeFile(const QString& path, bool apply, bool refresh) = 0;
    // The cloth's collider list loses or gains the collision meshes of the
    // avatar root's skin controllers (the cloth then rebuilds its collision
    // data).
    virtual void RemoveSkinColliders(Controller* cloth, Transformer3D* avatarRoot) = 0;
    virtual void AddSkinColliders(Controller* cloth, Transformer3D* avatarRoot) = 0;
    // Rebuilds the list of the avatars' joints.
    virtual void RebuildJointList() = 0;
};

} // namespace Quilvane

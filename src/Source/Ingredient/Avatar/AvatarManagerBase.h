#pragma once

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Animation/AnimationTables.h"

namespace Quilvane {

class Transformer3D;
class glShader;

// What the scene's play, recording, simulation states and drawing ask of the
// avatar manager (the avatars under their container node). The avatar code
// installs it on the Library; without one the avatars are left alone.
class AvatarManagerBase {
public:
    virtual ~AvatarManagerBase() = default;

    // The arrangement points shown on the current avatar.
    virtual bool IsShowArrangementPoint() const = 0;
    virtual void SetShowArrangementPoint(bool show) = 0;
    // Every avatar root refreshes its skinning from its current pose.
    virtual void RefreshSkinning() = 0;
    // Joint name → node of the current avatar, for the older animation
    // readers; nothing without an avatar.
    virtual void CollectJointNames(JointNameTable& /*joints*/) const {}

    // The box around the avatars' skins (minimum and maximum corners, mm);
    // false, leaving both untouched, without a skin.
    virtual bool GetBoundingBox(vec3& /*minimum*/, vec3& /*maximum*/) const { return false; }
    // The root node of the current avatar; null without avatars.
    virtual Transformer3D* GetCurrentAvatarRoot() const { return nullptr; }
    // Whether at least one avatar is loaded.
    virtual bool HasAvatarRoots() const { return false; }
    // Draws the avatars' see-through items (hair cards, glasses ...) in the
    // scene's transparent pass, with depth writes off and the surface
    // program (null without shaders) running.
    virtual void DrawTransparentItems(glShader* /*program*/) {}

    // --- Document reset and exit (nothing by default). ---
    // The arrangement volumes (pans) shown or hidden.
    virtual void SetShowArrangementVolume(bool /*show*/) {}
    // Deletes every avatar root and empties the avatar lists, before another
    // avatar or document is loaded.
    virtual void ResetAvatars() {}
    // Writes the avatar display state to the settings (at exit).
    virtual void SaveDisplayState() {}
};

} // namespace Quilvane

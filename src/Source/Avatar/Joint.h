#pragma once

#include <functional>

#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

class Joint;

// What picking a joint asks of the character solver, which installs these;
// without them no joint counts as driven by it.
struct JointCharacterHooks {
    // Whether the avatar's character solver drives the joint.
    std::function<bool(Transformer3D* avatarRoot, Joint* joint)> drivesJoint;
    // The character solver takes over the avatar's current pose.
    std::function<void(Transformer3D* avatarRoot)> takeOverPose;
};
void SetJointCharacterHooks(const JointCharacterHooks& hooks);

// One bone of an avatar skeleton (element type 4): a node that skins follow
// and whose position and rotation the character solver can hold.
class Joint : public Transformer3D {
public:
    Joint();
    explicit Joint(const QString& name);

    bool GetPinTranslation() const { return bPinTranslation; }
    void SetPinTranslation(bool on) { bPinTranslation = on; }
    bool GetPinRotation() const { return bPinRotation; }
    void SetPinRotation(bool on) { bPinRotation = on; }

    // With the character solver (setting 1) only a joint it drives can be
    // picked, after it took the pose over; with forward kinematics any.
    void SelectByPick(const vec3& rayOrigin, const vec3& rayDirection, bool flagA, bool flagB, Camera* camera) override;
    // The node's record, then "bPinTranslation" and "bPinRotation".
    void Save(KqVariantMap& map) override;
    // The node's record read on its own (through the record's loader).
    void Load(const KqVariantMap& map) override;
    // The node's record, then the pins; a missing pin key keeps the flag.
    void Load(const KqVariantMap& map, unsigned int version, const KqVariantMap& passThrough, Transformer3DIdMap& idMap,
              ShapeIdMap& shapeMap, const PatternList* patterns, int patternOffset, const QString& path) override;

private:
    bool bPinTranslation = false;
    bool bPinRotation = false;
};

} // namespace Quilvane

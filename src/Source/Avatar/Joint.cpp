/*
 * Gives an avatar joint its picking and its record, on top of the node class it derives from.
 * Another layer hands in the character hooks, which sit in one shared object that picking reads.
 * Saving and the long Load let the base class handle its part first and then treat the two pin
 * flags, while the short Load goes through LoadStandalone.
 */
#include "Source/Avatar/Joint.h"

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Ingredient/Element/ElementType.h"

namespace Quilvane {

namespace {

JointCharacterHooks& CharacterHooks()
{
    // Built on the first call, so start-up code elsewhere can set the hooks whatever the order of
    // static initialisation.
    static JointCharacterHooks hooks;
    return hooks;
}

constexpr int kCharacterSolver = 1;

} // namespace

void SetJointCharacterHooks(const JointCharacterHooks& hooks)
{
    CharacterHooks() = hooks;
}

Joint::Joint()
{
    SetType(ELEMENT_JOINT);
}

Joint::Joint(const QString& name) : Joint()
{
    SetName(name);
}

void Joint::SelectByPick(const vec3& /*rayOrigin*/, const vec3& /*rayDirection*/, bool /*flagA*/, bool /*flagB*/,
                         Camera* /*camera*/)
{
    const Avatar* avatar = Avatar::GetInstalled();
    if (avatar != nullptr && avatar->GetJointTransformSolver() == kCharacterSolver) {
        Transformer3D* root = avatar->FindAvatarRootOfTransformer(this);
        const JointCharacterHooks& hooks = CharacterHooks();
        // Without the character layer's own answer the avatar's module
        // tells which joints it drives.
        const auto* avatarRoot = dynamic_cast<const AvatarRoot*>(root);
        const bool driven = hooks.drivesJoint ? hooks.drivesJoint(root, this)
                                              : avatarRoot != nullptr && avatarRoot->IsDrivenByInverseKinematics(this);
        // A null root ends the pick even if the hook answered true, so takeOverPose is never
        // handed a null root.
        if (root == nullptr || !driven)
            return;
        if (hooks.takeOverPose)
            hooks.takeOverPose(root);
    }
    // Also reached directly when no avatar is installed or another solver is set.
    SelectUnlessLinkedSelected();
}

void Joint::Save(KqVariantMap& map)
{
    Transformer3D::Save(map);
    KqVariantMapInsert(map, "bPinTranslation", KqVariantFromBool(bPinTranslation));
    KqVariantMapInsert(map, "bPinRotation", KqVariantFromBool(bPinRotation));
}

void Joint::Load(const KqVariantMap& map)
{
    LoadStandalone(map, nullptr, 0, QString());
}

void Joint::Load(const KqVariantMap& map, unsigned int version, const KqVariantMap& passThrough,
                 Transformer3DIdMap& idMap, ShapeIdMap& shapeMap, const PatternList* patterns, int patternOffset,
                 const QString& path)
{
    Transformer3D::Load(map, version, passThrough, idMap, shapeMap, patterns, patternOffset, path);
    KqVariantMapGetBool(map, "bPinTranslation", bPinTranslation);
    KqVariantMapGetBool(map, "bPinRotation", bPinRotation);
}

} // namespace Quilvane

/*
 * Checks that joints can be made through the element-kind registry, that JointWeight and Joint
 * records come back from a KqVariantMap as they were saved, and that picking a joint obeys the
 * avatar's solver value and the installed hooks. The registry, the Library's avatar pointer and
 * the joint hooks are shared by the whole process. A test that changes one of them must therefore
 * leave it in a state the next test can start from.
 */
#include <memory>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/AvatarElementKinds.h"
#include "Source/Avatar/Joint.h"
#include "Source/Ingredient/Avatar/JointWeight.h"
#include "Source/Ingredient/Element/ElementKindRegistry.h"
#include "Source/Ingredient/Library/Library.h"

using namespace Quilvane;

namespace {

// Saved skeletons name their bones by type code: the avatar folder's own
// registration makes them, whatever else the document registers.
TEST(AvatarElementKinds, AJointIsMadeByItsKind)
{
    ElementKindRegistry& registry = ElementKindRegistry::GetInstance();
    // Dropping the kind first means the later Create can succeed only through
    // RegisterAvatarElementKinds, even if something else registered the kind earlier in the
    // process.
    registry.UnregisterElementKind({ELEMENT_JOINT, {}});
    ASSERT_FALSE(registry.HasElementKind({ELEMENT_JOINT, {}}));
    RegisterAvatarElementKinds();
    // The repeat call checks that registering twice still leaves a usable kind.
    RegisterAvatarElementKinds();
    std::unique_ptr<Joint> joint = registry.Create<Joint>({ELEMENT_JOINT, {}});
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->GetType(), ELEMENT_JOINT);
}

TEST(JointWeight, LoadKeepsEveryEntryAndTheStoredCount)
{
    KqVariantMap map;
    // The count is smaller than the three entries below, so Load must neither trim the lists to 2
    // nor raise the count to 3.
    KqVariantMapInsert(map, "uiInfluenceCount", KqVariantFromUInt(2));
    KqVariantMapInsert(map, "arrJointIndex", KqVariantFromArrayOf(std::vector<unsigned int>{4, 5, 6}));
    KqVariantMapInsert(map, "arrWeight", KqVariantFromArrayOf(std::vector<float>{0.5f, 0.25f, 0.25f}));
    JointWeight weight;
    weight.Load(map, 0);
    EXPECT_EQ(weight.uiInfluenceCount, 2u);
    EXPECT_EQ(weight.arrJointIndex, (std::vector<uint32_t>{4, 5, 6}));
    EXPECT_EQ(weight.GetUsableCount(), 2u);

    // Saved and loaded again into a fresh record, then copied.
    KqVariantMap saved;
    weight.Save(saved);
    JointWeight again;
    again.Load(saved, 0);
    JointWeight copy;
    copy.Assign(again);
    EXPECT_EQ(copy.arrWeight, weight.arrWeight);
    EXPECT_EQ(copy.uiInfluenceCount, 2u);

    // Without the arrays: empty lists, the stored count kept, none usable.
    KqVariantMap bare;
    KqVariantMapInsert(bare, "uiInfluenceCount", KqVariantFromUInt(9));
    JointWeight lonely;
    lonely.Load(bare, 0);
    EXPECT_TRUE(lonely.arrJointIndex.empty());
    EXPECT_EQ(lonely.uiInfluenceCount, 9u);
    EXPECT_EQ(lonely.GetUsableCount(), 0u);
}

TEST(Joint, PinsSurviveSaveAndLoad)
{
    Joint joint(QStringLiteral("Elbow"));
    EXPECT_EQ(joint.GetType(), 4);
    EXPECT_FALSE(joint.GetPinTranslation());
    joint.SetPinTranslation(true);
    KqVariantMap map;
    joint.Save(map);
    Joint loaded;
    // The saved joint has this pin off. Setting it here makes the check below fail if Load skips a
    // stored false.
    loaded.SetPinRotation(true);
    loaded.Load(map);
    EXPECT_EQ(loaded.GetName(), QStringLiteral("Elbow"));
    EXPECT_TRUE(loaded.GetPinTranslation());
    EXPECT_FALSE(loaded.GetPinRotation());

    // A record without the pins keeps the flags.
    KqVariantMap bare;
    loaded.Load(bare);
    EXPECT_TRUE(loaded.GetPinTranslation());
}

TEST(Joint, PickingWithTheCharacterSolverNeedsADrivenJoint)
{
    Avatar avatar;
    Library::GetInstance()->SetAvatar(&avatar);
    auto* root = new AvatarRoot(QStringLiteral("Avatar"));
    auto* joint = new Joint(QStringLiteral("Wrist"));
    root->AddChild(joint);
    avatar.AddAvatarRoot(root);

    const vec3 zero(0, 0, 0);
    // With solver value 1 and no hook to say that the joint is driven, the pick must be ignored.
    avatar.SetJointTransformSolverValue(1);
    joint->SelectByPick(zero, zero, false, false, nullptr);
    EXPECT_FALSE(joint->IsSelected());

    int takenOver = 0;
    JointCharacterHooks hooks;
    // Comparing both pointers also checks that SelectByPick finds the AvatarRoot above the joint.
    // The lambdas hold references to locals of this test, so they must not stay installed after it
    // returns.
    hooks.drivesJoint = [&](Transformer3D* avatarRoot, Joint* j) { return avatarRoot == root && j == joint; };
    hooks.takeOverPose = [&](Transformer3D*) { ++takenOver; };
    SetJointCharacterHooks(hooks);
    joint->SelectByPick(zero, zero, false, false, nullptr);
    EXPECT_TRUE(joint->IsSelected());
    EXPECT_EQ(takenOver, 1);
    joint->Deselect();

    // Forward kinematics: any joint, no take-over.
    avatar.SetJointTransformSolverValue(0);
    // Empty hooks release the lambdas above and show that solver value 0 selects without asking
    // them.
    SetJointCharacterHooks(JointCharacterHooks());
    joint->SelectByPick(zero, zero, false, false, nullptr);
    EXPECT_TRUE(joint->IsSelected());
    joint->Deselect();

    // The avatar lives on this test's stack, so the Library must let go of it before it is
    // destroyed.
    Library::GetInstance()->SetAvatar(nullptr);
    avatar.Clear();
}

} // namespace

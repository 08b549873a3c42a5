/*
 * Hangs hair and shoes on an avatar's joints and takes accessories off again, either for good or
 * so that they can be hung back later. Attaching by joint name and reattaching under a known
 * parent both end in HangAccessory, which flags the subtree, places it and registers its skins
 * with the cloth. RemoveChild undoes that link; a node that is detached but not deleted waits in
 * removedAccessories until it is hung again or deleted. The bulk removals gather accessory roots
 * before removing them, because RemoveChild changes the child lists that the walk reads.
 */
#include "Source/Ingredient/Avatar/AvatarRoot.h"

#include <algorithm>

#include <QCoreApplication>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/Controller.h"

namespace Quilvane {

namespace {

constexpr int kHairPart = 1;
constexpr int kRightShoePart = 2;
constexpr int kLeftShoePart = 3;
constexpr int kErrorMessage = 2;

// Candidate joint names in the order tried; none for a shoe of another name.
QStringList JointCandidates(const Transformer3D* accessory, int mode)
{
    // Mode 0 ignores the accessory's own name; another mode goes by that name alone, so the node's
    // name picks the foot.
    if (mode == 0)
        return {QStringLiteral("j_c_headTip"), QStringLiteral("Head")};
    const QString& name = accessory->GetName();
    if (name == QLatin1String("shoes_l") || name == QLatin1String("Shoes_l"))
        return {QStringLiteral("j_l_ankle"), QStringLiteral("Character_LeftFoot"), QStringLiteral("LeftFoot")};
    if (name == QLatin1String("shoes_r") || name == QLatin1String("Shoes_r"))
        return {QStringLiteral("j_r_ankle"), QStringLiteral("Character_RightFoot"), QStringLiteral("RightFoot")};
    return {};
}

} // namespace

// Both shoe parts share mode 1, since the side comes from the accessory's name and not from the
// part. A part other than hair or shoes is refused and nothing changes.
bool AvatarRoot::AttachAccessory(Transformer3D* accessory, int part)
{
    if (part == kHairPart)
        return AttachAccessoryByJointName(accessory, 0);
    if (part == kRightShoePart || part == kLeftShoePart)
        return AttachAccessoryByJointName(accessory, 1);
    return false;
}

bool AvatarRoot::AttachAccessoryByJointName(Transformer3D* accessory, int mode)
{
    if (!accessory)
        return false;
    std::vector<Transformer3D*> nodes;
    CollectSubtree(nodes);
    const QStringList candidates = JointCandidates(accessory, mode);
    Transformer3D* joint = nullptr;
    // The first node in CollectSubtree order whose name is in the list wins, so tree order decides
    // when several candidates are present.
    for (Transformer3D* node : nodes) {
        // A node of the accessory itself (when it already hangs here) is no
        // joint to hang it from.
        if (node == accessory || accessory->ContainsInSubtree(node))
            continue;
        if (candidates.contains(node->GetName())) {
            joint = node;
            break;
        }
    }
    if (!joint) {
        ShowTypedMessageBox(QCoreApplication::translate("AvatarRoot", "Invalid file. Mismatched Joint Names."),
                            kErrorMessage);
        return false;
    }
    HangAccessory(accessory, joint, Mat4Identity());
    return true;
}

// Puts an accessory back with a local matrix given by the caller, without a joint search. A
// refused call returns before anything is touched.
bool AvatarRoot::ReattachAccessory(Transformer3D* accessory, Transformer3D* parent, const mat4& local)
{
    // The node it hung from must still be part of this avatar.
    if (!accessory || !parent || (parent != this && !ContainsInSubtree(parent)))
        return false;
    HangAccessory(accessory, parent, local);
    return true;
}

void AvatarRoot::HangAccessory(Transformer3D* accessory, Transformer3D* joint, const mat4& local)
{
    SetAccessoryInSubtree(accessory, true);
    accessory->SetLocalMatrix(local);
    joint->AddChild(accessory);
    // World matrices follow from the local matrix and the parent, so they are refreshed once both
    // are set and before the skins update below.
    accessory->UpdateWorldMatrix();
    removedAccessories.erase(std::remove(removedAccessories.begin(), removedAccessories.end(), accessory),
                             removedAccessories.end());
    // The accessory's skins follow their new joint at once and collide with
    // the cloth.
    Controller* cloth = Library::GetInstance()->GetClothController();
    std::vector<Controller*> skins;
    accessory->CollectSkinControllers(skins);
    for (Controller* controller : skins)
        if (auto* skin = dynamic_cast<SkinController*>(controller)) {
            skin->ForceUpdate();
            if (cloth)
                cloth->AddCollider(skin);
        }
}

void AvatarRoot::RemoveChild(Transformer3D* node, bool deleteNode)
{
    if (!node)
        return;
    // Detached or deleted, its skins no longer collide with the cloth.
    node->RemoveSkinsFromCloth();
    if (deleteNode) {
        removedAccessories.erase(std::remove(removedAccessories.begin(), removedAccessories.end(), node),
                                 removedAccessories.end());
        // The skins are gathered while the subtree still exists; after DeleteOwned it can no
        // longer be walked.
        std::vector<Controller*> skins;
        node->CollectSkinControllers(skins);
        // The document drops the skins it holds; they go with their nodes.
        Library* library = Library::GetInstance();
        auto& listed = library->GetControllers();
        std::vector<Controller*> dropped;
        for (Controller* skin : skins) {
            // Only skins found in the library's list are deleted here. Their entries go first, so
            // the list holds no pointer to a deleted skin.
            auto it = std::find(listed.begin(), listed.end(), skin);
            if (it != listed.end()) {
                listed.erase(it);
                dropped.push_back(skin);
            }
        }
        Transformer3D::DeleteOwned(node);
        for (Controller* skin : dropped)
            delete skin;
        library->PurgeUnreferencedItems();
        return;
    }
    node->DetachFromParent();
    // A node must not be listed twice: RemoveAllAccessories deletes entry by entry and would meet
    // the second one after the node is gone.
    if (std::find(removedAccessories.begin(), removedAccessories.end(), node) == removedAccessories.end())
        removedAccessories.push_back(node);
}

void AvatarRoot::RemoveAccessoriesOfPart(int part, bool deleteNodes)
{
    std::vector<Transformer3D*> roots;
    CollectAccessoryRoots(this, roots);
    for (Transformer3D* root : roots)
        if (root->GetAccessoryPart() == part)
            RemoveChild(root, deleteNodes);
}

void AvatarRoot::RemoveAllAccessories()
{
    std::vector<Transformer3D*> roots;
    CollectAccessoryRoots(this, roots);
    for (Transformer3D* root : roots)
        RemoveChild(root, true);
    // Works on a copy, as RemoveChild erases the node from removedAccessories and would upset a
    // loop over the list itself.
    const std::vector<Transformer3D*> removed = removedAccessories;
    for (Transformer3D* node : removed)
        RemoveChild(node, true);
    removedAccessories.clear();
}

void AvatarRoot::SetAccessoryInSubtree(Transformer3D* node, bool value)
{
    std::vector<Transformer3D*> nodes;
    node->CollectSubtree(nodes);
    for (Transformer3D* each : nodes)
        each->SetAccessory(value);
}

// Stops at the first accessory on a branch, so flagged nodes below it are not listed. Deleting one
// collected root therefore cannot leave another entry pointing into its subtree.
void AvatarRoot::CollectAccessoryRoots(Transformer3D* node, std::vector<Transformer3D*>& out)
{
    // An avatar root is never its own accessory: removing it as one would
    // delete the root from inside its own destructor.
    if (node->IsAccessory() && dynamic_cast<AvatarRoot*>(node) == nullptr) {
        out.push_back(node);
        return;
    }
    for (unsigned int i = 0; i < node->GetChildren().size(); ++i)
        if (Transformer3D* child = node->GetChild3D(i))
            CollectAccessoryRoots(child, out);
}

// Walks down from an accessory node and adds to shapes and names in step, so the entries pair up.
// A node that is not flagged ends its branch, so the walk must start on an accessory.
void AvatarRoot::CollectAccessoryShapes(Transformer3D* node, std::vector<MatShape*>& shapes, QStringList& names,
                                        int mode)
{
    if (!node->IsAccessory())
        return;
    for (SceneObject* object : node->GetSceneObjects()) {
        auto* shape = dynamic_cast<MatShape*>(object);
        if (!shape)
            continue;
        // Any mode but 0 lists only what is shown; an accessory shape shows
        // when it is visible and its avatar is.
        if (mode != 0) {
            if (!shape->IsVisible())
                continue;
            Transformer3D* avatar = node;
            // The avatar is looked up through the parents; an accessory that hangs under none has
            // its shapes left out.
            while (avatar && !dynamic_cast<AvatarRoot*>(avatar))
                avatar = dynamic_cast<Transformer3D*>(avatar->GetParent());
            if (!avatar || !avatar->IsVisible())
                continue;
        }
        shapes.push_back(shape);
        names.push_back(shape->GetName());
    }
    for (unsigned int i = 0; i < node->GetChildren().size(); ++i)
        if (Transformer3D* child = node->GetChild3D(i))
            CollectAccessoryShapes(child, shapes, names, mode);
}

} // namespace Quilvane

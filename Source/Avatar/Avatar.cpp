/*
 * Keeps the scene's avatars as children of one container node and answers queries about them.
 * Queries walk the tree afresh through the subtree collectors; only the joint list is kept between
 * calls, and it has to be refreshed when the tree changes. Removing an avatar detaches it and
 * parks it in a list, and Clear later deletes both the container and the parked avatars. Display
 * setters store their value first and then push it to whatever scene objects exist.
 * InstallAvatarManager connects the manager to the Library and to the transformer hooks.
 */
#include "Source/Avatar/Avatar.h"

#include <algorithm>
#include <cmath>

#include "Simulation/MatrixMath.h"
#include "Source/Avatar/Joint.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Arrangement.h"
#include "Source/Ingredient/AvatarRoot.h"
#include "Source/Ingredient/ElementType.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/MatMesh.h"
#include "Source/Ingredient/MatShape.h"
#include "Source/Ingredient/Pan.h"
#include "Source/Ingredient/SelectedElement.h"
#include "Source/Ingredient/Transformer3D.h"

namespace Quilvane {

namespace {

// The largest finite float, the starting value for the minimum searches and, negated, for the
// maximum search.
constexpr float kLargest = 3.4028235e38f;

// The container's avatar roots; a child of another kind is no avatar.
std::vector<AvatarRoot*> ChildrenOf(Transformer3D* container)
{
    std::vector<AvatarRoot*> out;
    if (container == nullptr)
        return out;
    // Stops at the first null child, so it relies on GetChild3D giving null past the last one. The
    // result keeps the container's order, on which the first, last and indexed lookups depend.
    for (unsigned int i = 0; Transformer3D* child = container->GetChild3D(i); ++i) {
        if (auto* root = dynamic_cast<AvatarRoot*>(child))
            out.push_back(root);
    }
    return out;
}

void CollectMatShapesOf(Transformer3D* node, std::vector<MatShape*>& out)
{
    std::vector<Transformer3D*> nodes;
    CollectSubtreeOf(node, nodes);
    for (Transformer3D* each : nodes) {
        for (SceneObject* object : each->GetSceneObjects()) {
            if (auto* matShape = dynamic_cast<MatShape*>(object))
                out.push_back(matShape);
        }
    }
    // Ordering by ID makes the sequence independent of where the shapes hang in the tree.
    std::sort(out.begin(), out.end(), [](const MatShape* a, const MatShape* b) { return a->GetID() < b->GetID(); });
}

// A function-local static is built on first use, so the hook can be set even during the static
// initialisation of another source file. Callers test it before calling, since it may be unset.
AvatarReferenceHook& ReferenceHook()
{
    static AvatarReferenceHook hook;
    return hook;
}

MatShapeDisplayHook& DisplayHook()
{
    static MatShapeDisplayHook hook;
    return hook;
}

} // namespace

void SetMatShapeDisplayHook(const MatShapeDisplayHook& hook)
{
    DisplayHook() = hook;
}

void SetAvatarReferenceHook(const AvatarReferenceHook& hook)
{
    ReferenceHook() = hook;
}

// Appends the node and then its descendants, each parent before its children. A null node adds
// nothing, and out is not cleared, so several subtrees can be gathered into one list.
void CollectSubtreeOf(Transformer3D* node, std::vector<Transformer3D*>& out)
{
    if (node == nullptr)
        return;
    out.push_back(node);
    for (unsigned int i = 0; Transformer3D* child = node->GetChild3D(i); ++i)
        CollectSubtreeOf(child, out);
}

// One skin controller can be attached to several nodes, so it is added only if out does not hold
// it yet, including entries from before the call. The order is that of first encounter.
void CollectSkinControllersOf(Transformer3D* node, std::vector<SkinController*>& out)
{
    std::vector<Transformer3D*> nodes;
    CollectSubtreeOf(node, nodes);
    for (Transformer3D* each : nodes) {
        for (Controller* controller : each->GetControllers()) {
            auto* skin = dynamic_cast<SkinController*>(controller);
            if (skin != nullptr && std::find(out.begin(), out.end(), skin) == out.end())
                out.push_back(skin);
        }
    }
}

// Makes the pelvis the reference point of an avatar. A root without one, or a node that is no
// AvatarRoot, stands for itself, so the hook gives null only for a null root.
void InstallAvatarReferenceHook()
{
    SetAvatarReferenceHook([](const Transformer3D* root) -> const Transformer3D* {
        const auto* avatarRoot = dynamic_cast<const AvatarRoot*>(root);
        const Transformer3D* pelvis = avatarRoot ? avatarRoot->GetReferencedTransformer3D() : nullptr;
        return pelvis ? pelvis : root;
    });
}

void InstallAvatarManager()
{
    // The Library is handed the address of this object, so it must outlive the call; a static
    // does. A second call installs the same object again after reloading its settings.
    static Avatar manager;
    manager.LoadSettings();
    Library::GetInstance()->SetAvatar(&manager);
    // Starts from the hooks already set, so entries not assigned below keep their values.
    Transformer3DHooks hooks = GetTransformer3DHooks();
    hooks.findAvatarRoot = [](Transformer3D* node) -> Transformer3D* {
        // Looks the manager up on each call instead of capturing it, so the hook follows whichever
        // avatar the Library holds at that time, or none.
        const Avatar* avatar = Avatar::GetInstalled();
        return avatar != nullptr ? avatar->FindAvatarRootOfTransformer(node) : nullptr;
    };
    hooks.isAvatarContainer = [](const Transformer3D* node) {
        const Avatar* avatar = Avatar::GetInstalled();
        return avatar != nullptr && node != nullptr && node == avatar->GetAvatarContainer();
    };
    hooks.refreshSkins = [](Transformer3D* avatarRoot) {
        std::vector<SkinController*> skins;
        CollectSkinControllersOf(avatarRoot, skins);
        for (SkinController* skin : skins)
            skin->ForceUpdate();
    };
    SetTransformer3DHooks(hooks);
}

Avatar::Avatar() = default;

// The container and the removed avatars are Clear's to delete.
Avatar::~Avatar() = default;

// Null when the Library holds no avatar or one of another class, so callers must check the result.
Avatar* Avatar::GetInstalled()
{
    return dynamic_cast<Avatar*>(Library::GetInstance()->GetAvatar());
}

void Avatar::AddAvatarRoot(AvatarRoot* root)
{
    if (root == nullptr)
        return;
    // The container is created with the first avatar, so elsewhere a null container simply means
    // that there are no avatars.
    if (avatarContainer == nullptr)
        avatarContainer = new Transformer3D(QStringLiteral("Avatar"));
    avatarContainer->AddChild(root);
    // Must follow AddChild, because the world matrix depends on the parent chain that the root has
    // just joined.
    root->UpdateWorldMatrix();
}

AvatarRoot* Avatar::GetLastAvatarRoot() const
{
    const std::vector<AvatarRoot*> children = ChildrenOf(avatarContainer);
    return children.empty() ? nullptr : children.back();
}

// The index counts only the AvatarRoot children, so it can be smaller than the child's index in
// the container when other kinds of nodes sit between them.
AvatarRoot* Avatar::GetAvatarRootAt(unsigned int index) const
{
    const std::vector<AvatarRoot*> roots = ChildrenOf(avatarContainer);
    return index < roots.size() ? roots[index] : nullptr;
}

void Avatar::CollectAvatarRootTransformers(std::vector<Transformer3D*>& out) const
{
    for (Transformer3D* child : ChildrenOf(avatarContainer))
        out.push_back(child);
}

// True only for direct children of the container. A node deeper in an avatar, or an avatar already
// removed, gives false.
bool Avatar::IsAvatarRoot(const Transformer3D* node) const
{
    const std::vector<AvatarRoot*> children = ChildrenOf(avatarContainer);
    return node != nullptr && std::find(children.begin(), children.end(), node) != children.end();
}

// The first skin of the last avatar, despite the name. Without avatars the collector receives
// null, the list stays empty and the result is null.
SkinController* Avatar::GetLastSkinController() const
{
    std::vector<SkinController*> skins;
    CollectSkinControllersOf(GetLastAvatarRoot(), skins);
    return skins.empty() ? nullptr : skins.front();
}

AvatarRoot* Avatar::FindAvatarRootOfSkinController(const SkinController* skin) const
{
    if (skin == nullptr)
        return nullptr;
    for (AvatarRoot* root : ChildrenOf(avatarContainer)) {
        std::vector<SkinController*> skins;
        CollectSkinControllersOf(root, skins);
        if (std::find(skins.begin(), skins.end(), skin) != skins.end())
            return root;
    }
    return nullptr;
}

// The subtree includes its top node, so a root finds itself. A null node matches nothing because
// the collected lists hold no nulls.
AvatarRoot* Avatar::FindAvatarRootOfTransformer(const Transformer3D* node) const
{
    for (AvatarRoot* root : ChildrenOf(avatarContainer)) {
        std::vector<Transformer3D*> nodes;
        CollectSubtreeOf(root, nodes);
        if (std::find(nodes.begin(), nodes.end(), node) != nodes.end())
            return root;
    }
    return nullptr;
}

// Vertex counts need not be unique; on a tie the first skin of the earliest avatar in container
// order wins.
SkinController* Avatar::FindSkinControllerByVertexCount(uint32_t count) const
{
    for (Transformer3D* root : ChildrenOf(avatarContainer)) {
        std::vector<SkinController*> skins;
        CollectSkinControllersOf(root, skins);
        for (SkinController* skin : skins) {
            if (skin->uiVertexCount == count)
                return skin;
        }
    }
    return nullptr;
}

AvatarRoot* Avatar::FindNearestAvatarRoot(const vec3& point) const
{
    AvatarRoot* best = nullptr;
    float bestDistance = kLargest;
    for (AvatarRoot* root : ChildrenOf(avatarContainer)) {
        // Distance is measured to the reference node, not necessarily to the root, but it is the
        // root that is returned. A root whose reference is null is left out.
        const Transformer3D* reference = ReferenceHook() ? ReferenceHook()(root) : root;
        if (reference == nullptr)
            continue;
        const mat4 world = Mat4Multiply(reference->GetParentWorldMatrix(), reference->GetLocalMatrix());
        // Transforming the local origin gives the reference's world position. A reference at (3,
        // 4, 0) and a point at (0, 0, 0) are 5 apart.
        const vec3 d = Mat4TransformPoint(world, vec3(0.0f, 0.0f, 0.0f)) - point;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // The strict comparison keeps the earlier avatar on a tie, and a NaN distance can never
        // win.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = root;
        }
    }
    return best;
}

void Avatar::CollectSkinControllers(std::vector<SkinController*>& out) const
{
    CollectSkinControllersOf(avatarContainer, out);
}

// Gathers into a typed list first because out holds the base class. Repeats are dropped within
// this call only; controllers already in out are not checked.
void Avatar::CollectSkinControllers(Transformer3D* node, std::vector<Controller*>& out) const
{
    std::vector<SkinController*> skins;
    CollectSkinControllersOf(node, skins);
    out.insert(out.end(), skins.begin(), skins.end());
}

// When names repeat, the node visited last wins, so of two avatars with a node of the same name
// the later one in the container supplies the entry. Existing entries of out are overwritten the
// same way.
void Avatar::CollectTransformersByName(std::map<QString, Transformer3D*>& out) const
{
    std::vector<Transformer3D*> nodes;
    CollectSubtreeOf(avatarContainer, nodes);
    for (Transformer3D* node : nodes)
        out[node->GetName()] = node;
}

// Limited to the current avatar, so equal names in other avatars do not interfere. Without a
// current avatar out is unchanged.
void Avatar::CollectCurrentTransformersByName(std::map<QString, Transformer3D*>& out) const
{
    std::vector<Transformer3D*> nodes;
    CollectSubtreeOf(currentAvatarRoot, nodes);
    for (Transformer3D* node : nodes)
        out[node->GetName()] = node;
}

// The list holds plain pointers into the tree, so it must be rebuilt after avatars are added or
// removed. Only the container is walked, which leaves out the joints of removed avatars.
void Avatar::RefreshJointList()
{
    jointList.clear();
    std::vector<Transformer3D*> nodes;
    CollectSubtreeOf(avatarContainer, nodes);
    for (Transformer3D* node : nodes) {
        if (node->GetType() == ELEMENT_JOINT) {
            if (auto* joint = dynamic_cast<Joint*>(node))
                jointList.push_back(joint);
        }
    }
}

// A skin is matched to a selected element by sharing the same shape. Selecting both a shape and
// one of its meshes appends the skin twice, as out is not checked for repeats.
void Avatar::CollectSelectedSkinControllers(std::vector<SkinController*>& out) const
{
    std::vector<SelectedElement> selection;
    Library::GetInstance()->CollectSelectedElements(selection);
    std::vector<SkinController*> skins;
    CollectSkinControllers(skins);
    for (const SelectedElement& record : selection) {
        Element* element = record.GetElement();
        auto* matShape = element != nullptr ? dynamic_cast<MatShape*>(element) : nullptr;
        if (matShape == nullptr) {
            // A selected mesh names its shape through its owner.
            if (auto* mesh = dynamic_cast<MatMesh*>(element))
                matShape = mesh->GetMatShape();
        }
        if (matShape == nullptr)
            continue;
        for (SkinController* skin : skins) {
            // The null test keeps a skin without a shape from matching a MatShape without one.
            if (skin->GetShape() != nullptr && skin->GetShape() == matShape->GetShape())
                out.push_back(skin);
        }
    }
}

void Avatar::CollectSelectedAvatarRoots(std::vector<AvatarRoot*>& out) const
{
    std::vector<SelectedElement> selection;
    Library::GetInstance()->CollectSelectedElements(selection);
    std::vector<SkinController*> skins;
    CollectSkinControllers(skins);
    for (const SelectedElement& record : selection) {
        Element* element = record.GetElement();
        if (element == nullptr)
            continue;
        AvatarRoot* root = nullptr;
        // Each branch asks for both the class and the type code. A Joint is also a Transformer3D,
        // so the class alone would not tell the branches apart.
        if (auto* mesh = dynamic_cast<MatMesh*>(element); mesh != nullptr && element->GetType() == ELEMENT_MAT_MESH) {
            const MatShape* matShape = mesh->GetMatShape();
            for (SkinController* skin : skins) {
                // The first skin sharing the shape decides the avatar; if several avatars shared
                // one shape, the later ones would not be reported.
                if (matShape != nullptr && skin->GetShape() != nullptr && skin->GetShape() == matShape->GetShape()) {
                    root = FindAvatarRootOfSkinController(skin);
                    break;
                }
            }
        } else if (auto* joint = dynamic_cast<Joint*>(element);
                   joint != nullptr && element->GetType() == ELEMENT_JOINT) {
            root = FindAvatarRootOfTransformer(joint);
        } else if (auto* node = dynamic_cast<Transformer3D*>(element);
                   node != nullptr && element->GetType() == ELEMENT_TRANSFORMER && IsAvatarRoot(node)) {
            // Only the root node itself counts here: selecting an ordinary transformer inside an
            // avatar adds nothing.
            root = dynamic_cast<AvatarRoot*>(node);
        }
        if (root != nullptr)
            out.push_back(root);
    }
}

void Avatar::CollectReferencedTransformerIDs(std::vector<int>& out) const
{
    out.clear();
    for (Transformer3D* root : ChildrenOf(avatarContainer)) {
        const Transformer3D* reference = ReferenceHook() ? ReferenceHook()(root) : root;
        // A missing reference is written as 0 rather than skipped, so entry i still belongs to the
        // avatar that GetAvatarRootAt(i) returns.
        out.push_back(reference != nullptr ? static_cast<int>(reference->GetID()) : 0);
    }
}

// The middle of the box around all the skins, not an average of vertices: y from 0 to 1.8 gives
// 0.9. Without skins it is the origin, which a caller cannot tell from a real centre there.
vec3 Avatar::GetSkinCenter() const
{
    vec3 low;
    vec3 high;
    if (!GetBoundingBox(low, high))
        return vec3(0.0f, 0.0f, 0.0f);
    return vec3((low.x + high.x) / 2.0f, (low.y + high.y) / 2.0f, (low.z + high.z) / 2.0f);
}

// Returns false and leaves both outputs untouched when there are no skins.
bool Avatar::GetBoundingBox(vec3& minimum, vec3& maximum) const
{
    std::vector<SkinController*> skins;
    CollectSkinControllers(skins);
    if (skins.empty())
        return false;
    // The box starts inverted, so the first skin's box replaces it on every axis.
    vec3 low(kLargest, kLargest, kLargest);
    vec3 high(-kLargest, -kLargest, -kLargest);
    for (const SkinController* skin : skins) {
        const vec3& a = skin->GetBoxMinimum();
        const vec3& b = skin->GetBoxMaximum();
        low = vec3(std::min(low.x, a.x), std::min(low.y, a.y), std::min(low.z, a.z));
        high = vec3(std::max(high.x, b.x), std::max(high.y, b.y), std::max(high.z, b.z));
    }
    minimum = low;
    maximum = high;
    return true;
}

void Avatar::RemoveFromScene(AvatarRoot* root)
{
    // A root already removed is no longer a child of the container, so a second call stops here.
    // Without this it would be parked twice and deleted twice by Clear.
    if (root == nullptr || !IsAvatarRoot(root))
        return;
    // Comes first so that the cloth no longer collides with an avatar that has left the scene.
    RemoveSkinColliders(Library::GetInstance()->GetClothController(), root);
    root->DetachFromParent();
    // Runs after the detach, so the first remaining avatar cannot be the one being removed. With
    // none left the current avatar becomes null.
    if (currentAvatarRoot == root)
        currentAvatarRoot = GetAvatarRootAt(0);
    // The detached root has no parent to delete it; this list keeps it alive until Clear.
    removedAvatarRoots.push_back(root);
}

// Takes the avatars out of the scene but does not free them, as RemoveFromScene only parks them.
// The container is deleted once it has no children of any kind.
void Avatar::DeleteAvatars(const std::vector<AvatarRoot*>& roots)
{
    for (AvatarRoot* root : roots)
        RemoveFromScene(root);
    if (avatarContainer != nullptr && avatarContainer->GetChild3D(0) == nullptr) {
        Transformer3D::DeleteOwned(avatarContainer);
        currentAvatarRoot = nullptr;
    }
    RefreshJointList();
    Library* library = Library::GetInstance();
    // The selection and the current action may still refer to elements of the avatars just taken
    // out.
    library->ClearSelection();
    library->ClearCurrentAction();
}

void Avatar::Clear()
{
    if (avatarContainer != nullptr)
        Transformer3D::DeleteOwned(avatarContainer);
    // Removed avatars are detached, so deleting the container does not reach them and they are
    // deleted one by one.
    for (AvatarRoot* root : removedAvatarRoots) {
        KQ_ASSERT(root != nullptr);
        Transformer3D* node = root;
        Transformer3D::DeleteOwned(node);
    }
    removedAvatarRoots.clear();
    // These joints belonged to the nodes just deleted, so the pointers must not survive.
    jointList.clear();
    matrixList.clear();
    avatarContainer = nullptr;
    currentAvatarRoot = nullptr;
    jointTransformSolver = 0;
}

void Avatar::RefreshSkinMeshes()
{
    std::vector<SkinController*> skins;
    CollectSkinControllers(skins);
    for (SkinController* skin : skins) {
        skin->bChanged = true;
        skin->UpdateSurface(true, 0.0333f);
    }
}

// Works in two passes: ForceUpdate has run on every skin before the first surface is updated.
void Avatar::RefreshSkinning()
{
    std::vector<SkinController*> skins;
    CollectSkinControllers(skins);
    for (SkinController* skin : skins)
        skin->ForceUpdate();
    RefreshSkinMeshes();
}

// --- Display state. ---

bool Avatar::IsShowJoint(bool requireAvatar) const
{
    // With requireAvatar set, an empty scene reports false even if the stored flag is on;
    // otherwise the flag is returned as it is.
    if (requireAvatar && (avatarContainer == nullptr || avatarContainer->GetChild3D(0) == nullptr))
        return false;
    return ShowJoint;
}

// Without a container the value is only stored, and ApplyDisplayState can push it to the scene
// later.
void Avatar::SetShowJoint(bool show)
{
    ShowJoint = show;
    if (avatarContainer == nullptr)
        return;
    avatarContainer->SetTransformerShapeRender(show);
    std::vector<SkinController*> skins;
    CollectSkinControllers(skins);
    for (SkinController* skin : skins)
        skin->SetBonesShapeRender(show);
}

// Arrangement points come from the Library, not from the container, so this takes effect even
// without an avatar.
void Avatar::SetShowArrangementPoint(bool show)
{
    ShowArrangementPoint = show;
    for (Arrangement* point : Library::GetInstance()->GetArrangements()) {
        if (point != nullptr)
            point->SetVisible(show);
    }
}

void Avatar::SetShowArrangementVolume(bool show)
{
    ShowArrangementVolume = show;
    for (Pan* pan : Library::GetInstance()->GetPans()) {
        if (pan != nullptr)
            pan->SetVisible(show);
    }
}

void Avatar::SetDisplayMode(int mode)
{
    // Stored before the early return, so the mode is kept when there is no container or no display
    // hook yet.
    DisplayMode = mode;
    if (avatarContainer == nullptr || !DisplayHook())
        return;
    std::vector<MatShape*> shapes;
    CollectMatShapesOf(avatarContainer, shapes);
    // Mode 1 filled and textured, 2 filled, any other lines.
    for (MatShape* shape : shapes)
        DisplayHook()(shape, mode == 1 || mode == 2, mode == 1);
}

void Avatar::ApplyDisplayState(const AvatarDisplayState& state)
{
    // The setters below are given the members just copied. Storing them again changes nothing; the
    // calls are made for their effect on the scene.
    CopyFrom(state);
    SetShowJoint(ShowJoint);
    SetShowArrangementPoint(ShowArrangementPoint);
    SetShowArrangementVolume(ShowArrangementVolume);
    SetDisplayMode(DisplayMode);
}

// The cloth does not own its colliders, so an avatar's skins have to be taken out before they are
// deleted, or its list would hold dangling pointers. A null cloth is ignored.
void Avatar::RemoveSkinColliders(Controller* cloth, Transformer3D* avatarRoot)
{
    std::vector<SkinController*> skins;
    CollectSkinControllersOf(avatarRoot, skins);
    if (cloth != nullptr)
        for (SkinController* skin : skins)
            cloth->RemoveCollider(skin);
}

// The counterpart of RemoveSkinColliders, with the same tolerance for a null cloth. The collector
// drops repeats, so one call hands over each skin once even if it is attached to several nodes.
void Avatar::AddSkinColliders(Controller* cloth, Transformer3D* avatarRoot)
{
    std::vector<SkinController*> skins;
    CollectSkinControllersOf(avatarRoot, skins);
    if (cloth != nullptr)
        for (SkinController* skin : skins)
            cloth->AddCollider(skin);
}

} // namespace Quilvane

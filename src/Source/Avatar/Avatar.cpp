/*
 * Manages the avatars of the scene, which hang as children under one container node. Lookups for
 * skins, shapes, joints and tapes walk that tree anew, while the joint list is a stored copy that
 * is rebuilt when avatars are taken out or restored. An avatar taken out is detached but kept in a
 * separate list, from which RestoreAvatars can bring it back until Clear deletes it. The current
 * avatar is a plain pointer that each removal has to move on. InstallAvatarManager registers the
 * one manager and the hooks through which tapes and transforms reach it.
 */
#include "Source/Avatar/Avatar.h"

#include <algorithm>
#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Joint.h"
#include "Source/Avatar/Measure.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Avatar/AvatarSizeFileVersions.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"
#include "Source/PatternEditor/UnRe/UnReAddDeleteAvatar.h"
#include "Source/PatternEditor/UnRe/UnReLoadDeleteAccessories.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

// Largest finite float. Boxes start inverted, from plus to minus this value, so the first real box
// merged in replaces both corners; the nearest search starts from it as well.
constexpr float kLargest = 3.4028235e38f;

// The container's avatar roots; a child of another kind is no avatar.
std::vector<AvatarRoot*> ChildrenOf(Transformer3D* container)
{
    std::vector<AvatarRoot*> out;
    if (container == nullptr)
        return out;
    // The walk ends at the first null child. Skipped children leave no gap, so an index into the
    // result counts avatars only and may differ from the child index.
    for (unsigned int i = 0; Transformer3D* child = container->GetChild3D(i); ++i) {
        if (auto* root = dynamic_cast<AvatarRoot*>(child))
            out.push_back(root);
    }
    return out;
}

// Grows the box from low to high to hold the box from a to b.
void ExtendBox(vec3& low, vec3& high, const vec3& a, const vec3& b)
{
    low = vec3(std::min(low.x, a.x), std::min(low.y, a.y), std::min(low.z, a.z));
    high = vec3(std::max(high.x, b.x), std::max(high.y, b.y), std::max(high.z, b.z));
}

// Appends the shapes below the node, then sorts the whole list by ID, so that searches taking the
// first match do not depend on where a shape sits in the tree. A shape listed by two nodes appears
// twice.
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
    std::sort(out.begin(), out.end(), [](const MatShape* a, const MatShape* b) { return a->GetID() < b->GetID(); });
}

// A function-local static, so the hook exists at its first use whatever the order of static
// initialisation. It stays empty until one is set; the callers test for that and then use the
// avatar root itself.
AvatarReferenceHook& ReferenceHook()
{
    static AvatarReferenceHook hook;
    return hook;
}

} // namespace

void SetAvatarReferenceHook(const AvatarReferenceHook& hook)
{
    ReferenceHook() = hook;
}

// Appends the node first and then each child's subtree in child order. Later searches that take
// the first or last match rest on this order. A null node adds nothing.
void CollectSubtreeOf(Transformer3D* node, std::vector<Transformer3D*>& out)
{
    if (node == nullptr)
        return;
    out.push_back(node);
    for (unsigned int i = 0; Transformer3D* child = node->GetChild3D(i); ++i)
        CollectSubtreeOf(child, out);
}

// A controller found on several nodes is listed once, at its first meeting. The test covers what
// the caller already had in the list, so calls for several nodes can share one list without
// repeats.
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

// Makes an avatar's referenced transformer stand for its place in the scene. A root that is no
// avatar, or has no such transformer, stands for itself.
void InstallAvatarReferenceHook()
{
    SetAvatarReferenceHook([](const Transformer3D* root) -> const Transformer3D* {
        const auto* avatarRoot = dynamic_cast<const AvatarRoot*>(root);
        const Transformer3D* pelvis = avatarRoot ? avatarRoot->GetReferencedTransformer3D() : nullptr;
        return pelvis ? pelvis : root;
    });
}

// The manager is a static, so the pointers handed out here stay valid until the program shuts
// down. Its settings are loaded before anything else can reach it.
void InstallAvatarManager()
{
    static Avatar manager;
    manager.LoadSettings();
    Library::GetInstance()->SetAvatar(&manager);
    SetAvatarTapeSource(&manager);
    // The tapes are gathered at each call, so the source follows avatars added or removed later.
    TackOnAvatar::SetTapeSource([] {
        std::vector<Measure*> tapes;
        if (const Avatar* avatar = Avatar::GetInstalled())
            avatar->CollectAvatarTapes(tapes);
        return std::vector<const AvatarTapeLine*>(tapes.begin(), tapes.end());
    });
    // Starts from the hooks already set and replaces three of them, so that the others keep their
    // values.
    Transformer3DHooks hooks = GetTransformer3DHooks();
    // These hooks ask for the installed manager at each call instead of capturing it, so they give
    // null or false when the library holds no manager of this type.
    hooks.findAvatarRoot = [](Transformer3D* node) -> Transformer3D* {
        const Avatar* avatar = Avatar::GetInstalled();
        return avatar != nullptr ? avatar->FindAvatarRootOfTransformer(node) : nullptr;
    };
    hooks.isAvatarContainer = [](const Transformer3D* node) {
        const Avatar* avatar = Avatar::GetInstalled();
        return avatar != nullptr && node != nullptr && node == avatar->GetAvatarContainer();
    };
    // Walks whatever node it is given and needs no installed manager; a null node yields no skins.
    hooks.refreshSkins = [](Transformer3D* avatarRoot) {
        std::vector<SkinController*> skins;
        CollectSkinControllersOf(avatarRoot, skins);
        for (SkinController* skin : skins)
            skin->ForceUpdate();
    };
    SetTransformer3DHooks(hooks);
}

Avatar::Avatar() = default;

void Avatar::CollectTapeVertexCounts(std::vector<unsigned int>& out) const
{
    if (currentAvatarRoot == nullptr)
        return;
    for (const Measure* tape : currentAvatarRoot->GetAvatarTapes())
        out.push_back(static_cast<unsigned int>(tape->GetPath().size()));
}

// Covers the avatars of the whole container, whereas CollectTapeVertexCounts looks at the current
// avatar only.
void Avatar::CollectAvatarTapes(std::vector<Measure*>& out) const
{
    for (AvatarRoot* root : ChildrenOf(avatarContainer)) {
        for (Measure* tape : root->GetAvatarTapes()) {
            if (tape != nullptr)
                out.push_back(tape);
        }
    }
}

// The container and the removed avatars are Clear's to delete.
Avatar::~Avatar() = default;

Avatar* Avatar::GetInstalled()
{
    // The cast gives null when the library holds no avatar manager or one of another type, so
    // callers must test the result.
    return dynamic_cast<Avatar*>(Library::GetInstance()->GetAvatar());
}

// The container is made when the first avatar arrives. The world matrix is updated after the
// avatar is attached, because it depends on the parent. Colliders, the joint list and the current
// avatar are left to the caller.
void Avatar::AddAvatarRoot(AvatarRoot* root)
{
    if (root == nullptr)
        return;
    if (avatarContainer == nullptr)
        avatarContainer = new Transformer3D(QStringLiteral("Avatar"));
    avatarContainer->AddChild(root);
    root->UpdateWorldMatrix();
}

// New avatars are appended to the container, so the last child is the one added most recently
// unless RestoreAvatars has reordered them.
AvatarRoot* Avatar::GetLastAvatarRoot() const
{
    const std::vector<AvatarRoot*> children = ChildrenOf(avatarContainer);
    return children.empty() ? nullptr : children.back();
}

// Walks the children directly rather than through ChildrenOf, which would silently drop a child of
// another kind; here such a child trips the assertion and is then skipped.
void Avatar::UpdateAllMeasures()
{
    if (avatarContainer == nullptr)
        return;
    for (unsigned int i = 0; Transformer3D* child = avatarContainer->GetChild3D(i); ++i) {
        auto* root = dynamic_cast<AvatarRoot*>(child);
        KQ_ASSERT(root);
        if (root)
            root->UpdateMeasures();
    }
}

void Avatar::CollectMeasures(std::vector<Measure*>& out) const
{
    if (avatarContainer == nullptr)
        return;
    for (unsigned int i = 0; Transformer3D* child = avatarContainer->GetChild3D(i); ++i) {
        auto* root = dynamic_cast<AvatarRoot*>(child);
        KQ_ASSERT(root);
        if (root)
            for (Measure* measure : root->GetMeasures())
                out.push_back(measure);
    }
}

// Gives null past the end, which lets a caller count upwards until null, as
// DeleteSelectedAccessories does.
AvatarRoot* Avatar::GetAvatarRootAt(unsigned int index) const
{
    const std::vector<AvatarRoot*> roots = ChildrenOf(avatarContainer);
    return index < roots.size() ? roots[index] : nullptr;
}

// An empty scene counts as all visible, since no avatar is found hidden.
bool Avatar::AreAllAvatarRootsVisible() const
{
    for (const AvatarRoot* root : ChildrenOf(avatarContainer))
        if (!root->IsVisible())
            return false;
    return true;
}

void Avatar::CollectAvatarRootTransformers(std::vector<Transformer3D*>& out) const
{
    for (Transformer3D* child : ChildrenOf(avatarContainer))
        out.push_back(child);
}

// Compares pointers without reading the node, so a detached avatar simply gives false. The removal
// code relies on this to ignore avatars that are not in the scene.
bool Avatar::IsAvatarRoot(const Transformer3D* node) const
{
    const std::vector<AvatarRoot*> children = ChildrenOf(avatarContainer);
    return node != nullptr && std::find(children.begin(), children.end(), node) != children.end();
}

// Last refers to the avatar: of that avatar's skins, the first one found in the tree walk is
// returned. With no avatar the walk gets a null node and the result is null.
SkinController* Avatar::GetLastSkinController() const
{
    std::vector<SkinController*> skins;
    CollectSkinControllersOf(GetLastAvatarRoot(), skins);
    return skins.empty() ? nullptr : skins.front();
}

// A controller keeps no link to its avatar that is used here, so each avatar's skins are gathered
// until one list holds it. The first avatar in container order wins.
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

// The avatar root belongs to its own subtree, so passing a root returns that root. A null node
// matches nothing, because the walk never lists null.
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

// The count is the only key: if two skins have equally many vertices, the one of the earlier
// avatar is returned.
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

// Measures from the origin of each avatar's reference node, not from its surface. The result is
// null only if no avatar gives a usable distance.
AvatarRoot* Avatar::FindNearestAvatarRoot(const vec3& point) const
{
    AvatarRoot* best = nullptr;
    float bestDistance = kLargest;
    for (AvatarRoot* root : ChildrenOf(avatarContainer)) {
        const Transformer3D* reference = ReferenceHook() ? ReferenceHook()(root) : root;
        if (reference == nullptr)
            continue;
        const mat4 world = Mat4Multiply(reference->GetParentWorldMatrix(), reference->GetLocalMatrix());
        const vec3 d = Mat4TransformPoint(world, vec3(0.0f, 0.0f, 0.0f)) - point;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // The strict comparison keeps the earlier avatar on a tie and never accepts a NaN
        // distance.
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

// Repeats are removed among this node's skins only; the local list is appended without comparing
// it to what the caller's list already holds.
void Avatar::CollectSkinControllers(Transformer3D* node, std::vector<Controller*>& out) const
{
    std::vector<SkinController*> skins;
    CollectSkinControllersOf(node, skins);
    out.insert(out.end(), skins.begin(), skins.end());
}

// A later node replaces an earlier one of the same name. When two avatars share joint names, the
// map therefore ends up with the nodes of the later avatar; the variant for the current avatar
// avoids that mix.
void Avatar::CollectTransformersByName(std::map<QString, Transformer3D*>& out) const
{
    std::vector<Transformer3D*> nodes;
    CollectSubtreeOf(avatarContainer, nodes);
    for (Transformer3D* node : nodes)
        out[node->GetName()] = node;
}

void Avatar::CollectCurrentTransformersByName(std::map<QString, Transformer3D*>& out) const
{
    std::vector<Transformer3D*> nodes;
    CollectSubtreeOf(currentAvatarRoot, nodes);
    for (Transformer3D* node : nodes)
        out[node->GetName()] = node;
}

// The list holds plain pointers into the tree, so it has to be rebuilt whenever avatars leave or
// return, or it would keep joints that are no longer in the scene. A node must pass both the type
// test and the cast.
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

// Selected elements lead to a MatShape, and a skin counts as selected when it works on the same
// underlying shape. Two selected meshes of one shape add the skin twice, so the list can hold
// repeats.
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
            if (skin->GetShape() != nullptr && skin->GetShape() == matShape->GetShape())
                out.push_back(skin);
        }
    }
}

// Maps each selected element to its avatar: a mesh through the skin that shares its shape, a joint
// through the tree, and a transformer only if it is itself an avatar root. Other elements add
// nothing.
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
        // The type value is tested along with the cast, so an object of a derived class with
        // another type value goes on to the next branches.
        if (auto* mesh = dynamic_cast<MatMesh*>(element); mesh != nullptr && element->GetType() == ELEMENT_MAT_MESH) {
            const MatShape* matShape = mesh->GetMatShape();
            for (SkinController* skin : skins) {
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
            root = dynamic_cast<AvatarRoot*>(node);
        }
        // Added once per selected element, not once per avatar: two meshes and a joint of one
        // avatar give three entries.
        if (root != nullptr)
            out.push_back(root);
    }
}

// Clears the list first, unlike the other collectors. Each avatar gets one entry in container
// order, with 0 where it has no reference node, so entry i always belongs to avatar i.
void Avatar::CollectReferencedTransformerIDs(std::vector<int>& out) const
{
    out.clear();
    for (Transformer3D* root : ChildrenOf(avatarContainer)) {
        const Transformer3D* reference = ReferenceHook() ? ReferenceHook()(root) : root;
        out.push_back(reference != nullptr ? static_cast<int>(reference->GetID()) : 0);
    }
}

// The middle of the box around all skins, or the origin when there are none: a box from y = 0 to y
// = 1700 has its centre at y = 850.
vec3 Avatar::GetSkinCenter() const
{
    vec3 low;
    vec3 high;
    if (!GetBoundingBox(low, high))
        return vec3(0.0f, 0.0f, 0.0f);
    return vec3((low.x + high.x) / 2.0f, (low.y + high.y) / 2.0f, (low.z + high.z) / 2.0f);
}

// Joins the boxes the skins hold themselves. Without skins it returns false and leaves both
// outputs untouched, so the caller must test the result before reading them.
bool Avatar::GetBoundingBox(vec3& minimum, vec3& maximum) const
{
    std::vector<SkinController*> skins;
    CollectSkinControllers(skins);
    if (skins.empty())
        return false;
    vec3 low(kLargest, kLargest, kLargest);
    vec3 high(-kLargest, -kLargest, -kLargest);
    for (const SkinController* skin : skins)
        ExtendBox(low, high, skin->GetBoxMinimum(), skin->GetBoxMaximum());
    minimum = low;
    maximum = high;
    return true;
}

// Built from the shapes' world bounds, not from the skins. The result lists the three maxima
// before the three minima. If no shape has bounds, the inverted starting box comes back, which a
// caller can tell by a maximum below its minimum.
std::array<float, 6> Avatar::GetBoundingBox() const
{
    vec3 minimum(kLargest, kLargest, kLargest);
    vec3 maximum(-kLargest, -kLargest, -kLargest);
    if (avatarContainer != nullptr) {
        std::vector<MatShape*> shapes;
        CollectMatShapesOf(avatarContainer, shapes);
        for (const MatShape* shape : shapes) {
            vec3 low;
            vec3 high;
            if (shape->GetWorldBounds(low, high))
                ExtendBox(minimum, maximum, low, high);
        }
    }
    return {maximum.x, maximum.y, maximum.z, minimum.x, minimum.y, minimum.z};
}

// Goes mesh by mesh, so one mesh without bounds does not spoil the rest. Unlike the box made from
// skins, both outputs are overwritten even on false and then hold the inverted box.
bool Avatar::GetMeshBounds(vec3& minimum, vec3& maximum) const
{
    minimum = vec3(kLargest, kLargest, kLargest);
    maximum = vec3(-kLargest, -kLargest, -kLargest);
    if (avatarContainer == nullptr)
        return false;
    bool any = false;
    std::vector<MatShape*> shapes;
    CollectMatShapesOf(avatarContainer, shapes);
    for (const MatShape* shape : shapes)
        for (const MatMesh* mesh : shape->GetMatMeshes()) {
            vec3 low;
            vec3 high;
            if (mesh == nullptr || !mesh->GetWorldBounds(low, high))
                continue;
            any = true;
            ExtendBox(minimum, maximum, low, high);
        }
    return any;
}

float Avatar::GetNearestMeshDistance(const Camera& camera) const
{
    // Also the upper limit of the result: with the closest vertex 3500 away the answer is still
    // 3000, the same as for an empty scene.
    float nearest = 3000.0f;
    if (avatarContainer == nullptr)
        return nearest;
    const vec3 eye = camera.GetPosition();
    std::vector<MatShape*> shapes;
    CollectMatShapesOf(avatarContainer, shapes);
    for (const MatShape* shape : shapes)
        for (const MatMesh* mesh : shape->GetMatMeshes()) {
            const vec3* positions = mesh != nullptr ? mesh->GetPositions() : nullptr;
            if (positions == nullptr)
                continue;
            // Fetched once per mesh, as the loop below runs over every vertex; it brings the
            // positions into the space of the camera's eye point.
            const mat4 matrix = mesh->GetMatrix();
            for (uint32_t i = 0; i < mesh->GetPositionCount(); ++i)
                nearest = std::min(nearest, Vec3Length(Mat4TransformPoint(matrix, positions[i]) - eye));
        }
    return nearest;
}

// Goes from the mesh to the MatShape that lists it, then to the skin working on the same
// underlying shape.
SkinController* Avatar::FindSkinControllerOfMesh(const MatMesh* mesh) const
{
    if (avatarContainer == nullptr || mesh == nullptr)
        return nullptr;
    std::vector<MatShape*> shapes;
    CollectMatShapesOf(avatarContainer, shapes);
    for (const MatShape* shape : shapes) {
        const auto& meshes = shape->GetMatMeshes();
        if (shape->GetShape() == nullptr || std::find(meshes.begin(), meshes.end(), mesh) == meshes.end())
            continue;
        std::vector<SkinController*> skins;
        CollectSkinControllers(skins);
        for (SkinController* skin : skins)
            if (skin->GetShape() == shape->GetShape())
                return skin;
        // The mesh has been found but no skin works on its shape, so the search ends here instead
        // of trying further shapes.
        return nullptr;
    }
    return nullptr;
}

void Avatar::CollectMatShapes(std::map<unsigned int, MatShape*>& out) const
{
    if (avatarContainer != nullptr)
        avatarContainer->CollectMatShapes(out, false);
}

// Selected measures of all avatars, in container order and then in each avatar's own order.
void Avatar::CollectSelectedMeasures(std::vector<Measure*>& out) const
{
    for (AvatarRoot* root : ChildrenOf(avatarContainer))
        for (Measure* measure : root->GetMeasures())
            if (measure != nullptr && measure->IsSelected())
                out.push_back(measure);
}

void Avatar::SetMeasuresShown(bool shown)
{
    for (AvatarRoot* root : ChildrenOf(avatarContainer))
        root->SetSelectedMeasuresVisible(shown);
}

void Avatar::UpdateAvatarTapes()
{
    for (AvatarRoot* root : ChildrenOf(avatarContainer))
        root->UpdateAvatarTapes();
}

// Shapes are tried in ID order, so when several share the controller's shape the one with the
// lowest ID gives the name. No match gives a null string.
QString Avatar::GetMatShapeNameOfController(const SkinController* controller) const
{
    if (controller == nullptr || avatarContainer == nullptr)
        return QString();
    std::vector<MatShape*> shapes;
    CollectMatShapesOf(avatarContainer, shapes);
    for (const MatShape* shape : shapes)
        if (shape->GetShape() != nullptr && shape->GetShape() == controller->GetShape())
            return shape->GetName();
    return QString();
}

// Starts from the controller the last avatar itself names, not from a tree walk as
// GetLastSkinController does. The search covers the shapes of all avatars, since the shape pointer
// alone decides the match.
MatShape* Avatar::GetLastAvatarBodyMatShape() const
{
    const AvatarRoot* last = GetLastAvatarRoot();
    const auto* skin = last != nullptr ? dynamic_cast<const SkinController*>(last->GetSkinController()) : nullptr;
    if (skin == nullptr || skin->GetShape() == nullptr)
        return nullptr;
    std::vector<MatShape*> shapes;
    CollectMatShapesOf(avatarContainer, shapes);
    for (MatShape* shape : shapes)
        if (shape->GetShape() == skin->GetShape())
            return shape;
    return nullptr;
}

// A file that cannot be read, or that the target does not accept, leaves the file record and the
// skin meshes alone.
void Avatar::LoadAvatarSizeFile(const QString& path, bool apply, bool refresh)
{
    QByteArray stream;
    if (!AvatarRoot::ReadAvatarSizeFile(path, stream))
        return;
    // The identification names the avatar; an older file goes to the
    // current one.
    AvatarRoot* target = currentAvatarRoot;
    // The reader serves only to look at the header; the target later receives the whole stream and
    // reads it from its own start.
    SizeStreamReader in(stream);
    uint32_t version = 0;
    QString id;
    uint32_t vertices = 0;
    uint32_t triangles = 0;
    // The version must be read first, because the identification follows it and is looked for only
    // from a certain version on. If no avatar has the ID, the current avatar remains the target.
    if (in.ReadUInt32(version) && version >= kAvatarSizeFileAvatarVersion &&
        AvatarRoot::ReadAvatarSizeIdentification(in, id, vertices, triangles))
        for (AvatarRoot* root : ChildrenOf(avatarContainer))
            if (root->GetAvatarID() == id) {
                target = root;
                break;
            }
    if (target == nullptr || !target->LoadAvatarSizeStream(stream, apply))
        return;
    // Recorded only after loading succeeded, so the record keeps naming the last file that took
    // effect.
    if (FileRecord* record = Library::GetInstance()->GetFileRecord(Library::kAvatarSizeFileRecord))
        record->SetFromPath(path);
    if (refresh)
        RefreshSkinMeshes();
}

// Detaches one avatar and keeps it for a later restore. The cloth loses the avatar's skins as
// colliders, so that it no longer collides with a body that is gone. An emptied container and the
// joint list are left to TakeOutOfScene.
void Avatar::RemoveFromScene(AvatarRoot* root)
{
    if (root == nullptr || !IsAvatarRoot(root))
        return;
    RemoveSkinColliders(Library::GetInstance()->GetClothController(), root);
    root->DetachFromParent();
    // Done after detaching, so the first remaining avatar can never be the one just removed; it is
    // null when none is left.
    if (currentAvatarRoot == root)
        currentAvatarRoot = GetAvatarRootAt(0);
    removedAvatarRoots.push_back(root);
}

void Avatar::DeleteAvatars(const std::vector<AvatarRoot*>& roots)
{
    // The child order and the current avatar are noted before removal, because removal changes
    // both and the undo record needs them as they were.
    const std::vector<AvatarRoot*> previous = ChildrenOf(avatarContainer);
    AvatarRoot* deletedCurrent = nullptr;
    for (AvatarRoot* root : roots)
        if (root != nullptr && root == currentAvatarRoot && IsAvatarRoot(root))
            deletedCurrent = root;
    const std::vector<AvatarRoot*> deleted = TakeOutOfScene(roots);
    Library* library = Library::GetInstance();
    if (MainFrameBase* frame = library->GetMainFrame()) {
        frame->RefreshAvatarEditor();
        frame->RefreshAvatarList();
        frame->Repaint2DWidget();
        frame->Repaint3DWidget();
    }
    // The selection may still name parts of the deleted avatars, so it is cleared and the property
    // view emptied with it.
    library->ClearSelection();
    if (MainFrameBase* frame = library->GetMainFrame())
        frame->ShowItemProperties(nullptr);
    // Recorded only when an avatar really left the scene, so an undo step never stands for
    // nothing.
    if (!deleted.empty())
        if (UndoStackHolder* stack = library->GetUndoStackHolder())
            stack->AddUndo(std::make_unique<UnReAddDeleteAvatar>(nullptr, deletedCurrent, previous, deleted, 0));
    library->ClearCurrentAction();
}

// Takes an accessory out as a whole as soon as one of its meshes is selected. Returns false, with
// no undo record, when nothing was detached.
bool Avatar::DeleteSelectedAccessories()
{
    std::vector<UnReLoadDeleteAccessories::Entry> detached;
    for (unsigned int i = 0; AvatarRoot* root = GetAvatarRootAt(i); ++i) {
        // The accessories are listed before any is removed, so that removing a child does not
        // disturb the walk that finds them.
        std::vector<Transformer3D*> accessories;
        AvatarRoot::CollectAccessoryRoots(root, accessories);
        for (Transformer3D* accessory : accessories) {
            std::vector<MatShape*> shapes;
            QStringList names;
            AvatarRoot::CollectAccessoryShapes(accessory, shapes, names, 0);
            const bool selected = std::any_of(shapes.begin(), shapes.end(), [](const MatShape* shape) {
                const SuperVector<MatMesh*>& meshes = shape->GetMatMeshes();
                return std::any_of(meshes.begin(), meshes.end(),
                                   [](const MatMesh* mesh) { return mesh != nullptr && mesh->IsSelected(); });
            });
            auto* parent = dynamic_cast<Transformer3D*>(accessory->GetParent());
            if (!selected || parent == nullptr)
                continue;
            // Out of the scene, its meshes leave the selection too.
            for (MatShape* shape : shapes)
                for (MatMesh* mesh : shape->GetMatMeshes())
                    if (mesh != nullptr)
                        mesh->Deselect();
            // Parent and local matrix are noted before the removal, since they are what is needed
            // to put the accessory back in its place.
            detached.push_back({accessory, root, parent, accessory->GetLocalMatrix()});
            root->RemoveChild(accessory, false);
        }
    }
    if (detached.empty())
        return false;
    if (UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder())
        stack->AddUndo(std::make_unique<UnReLoadDeleteAccessories>(nullptr, detached));
    return true;
}

// Returns only the avatars really removed, in the order given. An avatar named twice is taken
// once, because after the first removal it is no longer in the container.
std::vector<AvatarRoot*> Avatar::TakeOutOfScene(const std::vector<AvatarRoot*>& roots)
{
    std::vector<AvatarRoot*> removed;
    for (AvatarRoot* root : roots) {
        if (root == nullptr || !IsAvatarRoot(root))
            continue;
        RemoveFromScene(root);
        removed.push_back(root);
    }
    // Tests for any child at all, so a container still holding a node of another kind stays. The
    // removed avatars were detached before and do not go with the container.
    if (avatarContainer != nullptr && avatarContainer->GetChild3D(0) == nullptr) {
        Transformer3D::DeleteOwned(avatarContainer);
        currentAvatarRoot = nullptr;
    }
    RefreshJointList();
    return removed;
}

// Reverses a removal. Only avatars waiting in the removed list are brought back, so one already in
// the scene is not added a second time.
void Avatar::RestoreAvatars(const std::vector<AvatarRoot*>& children, const std::vector<AvatarRoot*>& restored,
                            AvatarRoot* current)
{
    for (AvatarRoot* root : restored) {
        const auto it = std::find(removedAvatarRoots.begin(), removedAvatarRoots.end(), root);
        if (it == removedAvatarRoots.end())
            continue;
        // Must leave this list on its return, or Clear would delete it both with the container and
        // as a removed avatar.
        removedAvatarRoots.erase(it);
        AddAvatarRoot(root);
        AddSkinColliders(Library::GetInstance()->GetClothController(), root);
    }
    // The container's children take the order they had.
    const std::vector<AvatarRoot*> present = ChildrenOf(avatarContainer);
    // Returning avatars were appended at the end: if B is taken from A, B, C and restored, the
    // children are A, C, B, and the recorded order gives A, B, C again. Recorded avatars that are
    // not present are passed over.
    std::vector<AvatarRoot*> ordered;
    for (AvatarRoot* root : children)
        if (std::find(present.begin(), present.end(), root) != present.end())
            ordered.push_back(root);
    // Avatars missing from the recorded order, such as ones added since, follow at the end.
    // Without this they would keep their place ahead of the re-added ones.
    for (AvatarRoot* root : present)
        if (std::find(ordered.begin(), ordered.end(), root) == ordered.end())
            ordered.push_back(root);
    // All are detached before the first is added again, since adding only appends and the order
    // then follows the list.
    for (AvatarRoot* root : ordered)
        root->DetachFromParent();
    for (AvatarRoot* root : ordered)
        AddAvatarRoot(root);
    // The recorded current avatar wins if it is in the scene; otherwise the present choice stays,
    // and the first avatar is taken only when there is none.
    if (current != nullptr && IsAvatarRoot(current))
        currentAvatarRoot = current;
    else if (currentAvatarRoot == nullptr)
        currentAvatarRoot = GetAvatarRootAt(0);
    RefreshJointList();
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame()) {
        frame->RefreshAvatarEditor();
        frame->RefreshAvatarList();
    }
}

// Deletes the avatars in the scene and those kept for a restore. Afterwards any undo record that
// names them holds dangling pointers, so none may be carried out.
void Avatar::Clear()
{
    if (avatarContainer != nullptr)
        Transformer3D::DeleteOwned(avatarContainer);
    // These avatars were detached from the container, so its deletion does not reach them.
    for (AvatarRoot* root : removedAvatarRoots) {
        KQ_ASSERT(root != nullptr);
        Transformer3D* node = root;
        Transformer3D::DeleteOwned(node);
    }
    removedAvatarRoots.clear();
    jointList.clear();
    matrixList.clear();
    avatarContainer = nullptr;
    currentAvatarRoot = nullptr;
    jointTransformSolver = 0;
    // The pans and arrangement points went with the avatars' records; the
    // skins, shapes and materials nothing holds any more go now, so that no
    // skin of a deleted avatar is stepped with a shape that is gone.
    Library* library = Library::GetInstance();
    library->GetPans().Clear(false);
    library->GetLoadedPans().Clear(true);
    library->GetArrangements().Clear(false);
    library->GetLoadedArrangements().Clear(true);
    library->PurgeUnreferencedItems();
    if (MainFrameBase* frame = library->GetMainFrame()) {
        frame->ResetView3DTool();
        frame->RefreshAvatarEditor();
    }
    // The reset stores the text NULL as the path, not an empty string.
    for (int index : {Library::kAvatarSizeFileRecord, Library::kMeasureFileRecord, Library::kAvatarTapeFileRecord})
        if (FileRecord* record = library->GetFileRecord(index))
            record->SetFromPath(QStringLiteral("NULL"));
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

// Every skin is forced to update before the first surface is refreshed, so the surfaces are made
// in a second pass over all skins.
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
    // With requireAvatar set, an empty scene answers false although the stored setting may be on;
    // the setting itself is not changed.
    if (requireAvatar && (avatarContainer == nullptr || avatarContainer->GetChild3D(0) == nullptr))
        return false;
    return ShowJoint;
}

// The setting and the frame's X-ray display follow even without avatars; only the drawing of nodes
// and bones needs the container. Both the transformers and the bones of each skin are switched.
void Avatar::SetShowJoint(bool show)
{
    ShowJoint = show;
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->ShowXrayJoints(show);
    if (avatarContainer == nullptr)
        return;
    avatarContainer->SetTransformerShapeRender(show);
    std::vector<SkinController*> skins;
    CollectSkinControllers(skins);
    for (SkinController* skin : skins)
        skin->SetBonesShapeRender(show);
}

// The points are held by the library, not under the container, so they are switched without
// looking at any avatar.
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

// The mode is stored even when there is no avatar, but it reaches only the shapes present at the
// time of the call.
void Avatar::SetDisplayMode(int mode)
{
    DisplayMode = mode;
    if (avatarContainer == nullptr)
        return;
    std::vector<MatShape*> shapes;
    CollectMatShapesOf(avatarContainer, shapes);
    // Mode 1 filled and textured, 2 filled, any other lines; the polygon
    // modes are OpenGL's fill and line modes, which the shape's drawing sets.
    constexpr uint32_t kPolygonFill = 6914;
    constexpr uint32_t kPolygonLine = 6913;
    for (MatShape* shape : shapes) {
        shape->SetRenderMode(mode == 1 || mode == 2 ? kPolygonFill : kPolygonLine);
        shape->SetTextureSwitch(mode == 1);
    }
}

// The values are copied first, and then each setter is called with the member it sets: this
// changes no value but carries it to the frame, the points, the volumes and the shapes.
void Avatar::ApplyDisplayState(const AvatarDisplayState& state)
{
    CopyFrom(state);
    SetShowJoint(ShowJoint);
    SetShowArrangementPoint(ShowArrangementPoint);
    SetShowArrangementVolume(ShowArrangementVolume);
    SetDisplayMode(DisplayMode);
}

// Finds the skins by walking the avatar's subtree, so it works whether or not the avatar is
// attached. Without a cloth controller nothing happens.
void Avatar::RemoveSkinColliders(Controller* cloth, Transformer3D* avatarRoot)
{
    std::vector<SkinController*> skins;
    CollectSkinControllersOf(avatarRoot, skins);
    if (cloth != nullptr)
        for (SkinController* skin : skins)
            cloth->RemoveCollider(skin);
}

// Counterpart of RemoveSkinColliders, called for each restored avatar so that the cloth collides
// with it again.
void Avatar::AddSkinColliders(Controller* cloth, Transformer3D* avatarRoot)
{
    std::vector<SkinController*> skins;
    CollectSkinControllersOf(avatarRoot, skins);
    if (cloth != nullptr)
        for (SkinController* skin : skins)
            cloth->AddCollider(skin);
}

} // namespace Quilvane

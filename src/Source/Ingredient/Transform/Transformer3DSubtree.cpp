// What a 3D node answers for its whole subtree: its nodes, joints, render
// shapes and skins, the skins' settings, and copies of a skeleton.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "Simulation/SkinMesh.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/ElementIdLess.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/UnRe/UnReChangeSkinOffset.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

// A non-null result is the test used here for whether a controller is a skin.
SkinMesh* SkinOf(Controller* controller)
{
    return controller != nullptr ? controller->GetSkinMesh() : nullptr;
}

// The skin meshes of the subtree's skin controllers, in their order.
std::vector<SkinMesh*> CollectSkinMeshes(Transformer3D& node)
{
    // CollectSkinControllers lists only controllers with a skin mesh, so callers may use the
    // pointers without a null check.
    std::vector<Controller*> skins;
    node.CollectSkinControllers(skins);
    std::vector<SkinMesh*> meshes;
    meshes.reserve(skins.size());
    for (Controller* skin : skins)
        meshes.push_back(SkinOf(skin));
    return meshes;
}

template <class Value>
bool AllSame(const std::vector<SkinMesh*>& meshes, Value value)
{
    if (meshes.empty())
        return true;
    const auto first = value(*meshes.front());
    return std::all_of(meshes.begin(), meshes.end(), [&](const SkinMesh* mesh) { return value(*mesh) == first; });
}

// The skin controller of a render shape: its source shape's controller when
// that one is a skin.
Controller* SkinControllerOf(const MatShape* shape)
{
    Shape* source = shape != nullptr ? shape->GetShape() : nullptr;
    Controller* controller = source != nullptr ? source->GetController() : nullptr;
    return SkinOf(controller) != nullptr ? controller : nullptr;
}

} // namespace

// Appends parents before children and includes accessories, unlike CollectTransformers. The list
// is not cleared first.
void Transformer3D::CollectSubtree(std::vector<Transformer3D*>& out)
{
    out.push_back(this);
    for (Transformer* child : children) {
        if (auto* node = dynamic_cast<Transformer3D*>(child))
            node->CollectSubtree(out);
    }
}

// An accessory is left out itself, but its children are still visited, so a non-accessory node
// below it is listed.
void Transformer3D::CollectTransformers(std::vector<Transformer3D*>& out)
{
    if (!bAccessory)
        out.push_back(this);
    for (Transformer* child : children) {
        if (auto* node = dynamic_cast<Transformer3D*>(child))
            node->CollectTransformers(out);
    }
}

// Built on CollectTransformers, so joints marked as accessories are missing.
void Transformer3D::CollectJoints(std::vector<Transformer3D*>& out)
{
    std::vector<Transformer3D*> nodes;
    CollectTransformers(nodes);
    for (Transformer3D* node : nodes) {
        if (node->GetType() == ELEMENT_JOINT)
            out.push_back(node);
    }
}

// Walks the full subtree, so skins on accessories count. The duplicate check searches the caller's
// list as well, so one list can gather several subtrees without repeats.
void Transformer3D::CollectSkinControllers(std::vector<Controller*>& out)
{
    std::vector<Transformer3D*> nodes;
    CollectSubtree(nodes);
    for (Transformer3D* node : nodes) {
        for (Controller* controller : node->controllers) {
            // A skin listed at two nodes counts once.
            if (SkinOf(controller) != nullptr && std::find(out.begin(), out.end(), controller) == out.end())
                out.push_back(controller);
        }
    }
}

// The map is keyed by element ID: a later shape with the same ID replaces the earlier one, and
// callers that loop over it go in ascending ID order, not tree order.
void Transformer3D::CollectMatShapes(std::map<unsigned int, MatShape*>& out, bool exportOnly)
{
    std::vector<Transformer3D*> nodes;
    CollectSubtree(nodes);
    for (Transformer3D* node : nodes) {
        // Skips only this node's own shapes; its descendants are separate entries in the list and
        // are judged by their own flags.
        if (exportOnly && !node->bEnableExportOBJ)
            continue;
        for (SceneObject* object : node->sceneObjects) {
            if (auto* shape = dynamic_cast<MatShape*>(object))
                out[shape->GetID()] = shape;
        }
    }
}

// An accessory cuts off its whole branch here, whereas CollectTransformers passes over only the
// node itself.
void Transformer3D::CollectRenderShapes(std::vector<MatShape*>& out)
{
    if (bAccessory)
        return;
    for (SceneObject* object : sceneObjects) {
        if (auto* shape = dynamic_cast<MatShape*>(object))
            out.push_back(shape);
    }
    for (Transformer* child : children) {
        if (auto* node = dynamic_cast<Transformer3D*>(child))
            node->CollectRenderShapes(out);
    }
}

// Depth first: a node's own shapes come before those of its children, and an earlier child's whole
// branch before the next child. Accessories are searched too.
MatShape* Transformer3D::FindFirstRenderShape()
{
    for (SceneObject* object : sceneObjects) {
        if (auto* shape = dynamic_cast<MatShape*>(object))
            return shape;
    }
    for (Transformer* child : children) {
        auto* node = dynamic_cast<Transformer3D*>(child);
        if (MatShape* found = node != nullptr ? node->FindFirstRenderShape() : nullptr)
            return found;
    }
    return nullptr;
}

void Transformer3D::CollectImages(std::set<Image*, ElementIdLess>& out)
{
    std::map<unsigned int, MatShape*> shapes;
    CollectMatShapes(shapes, false);
    for (const auto& [id, shape] : shapes)
        shape->CollectImages(out);
}

// Pushes one flag per non-accessory node in the order of CollectTransformers, so the two lists
// match by index when both start empty. A node's own match marks only its descendants: in a chain
// A, B, C with B listed and inherited false, the flags are false, false, true.
void Transformer3D::MarkDescendants(std::vector<bool>& flags, const std::vector<int>& ids, bool inherited,
                                    bool useElementID)
{
    if (!bAccessory)
        flags.push_back(inherited);
    // An accessory adds no flag, yet its ID can still mark the nodes below it. Without
    // useElementID the match is on selfID, which in a copied skeleton holds the source node's ID.
    const int id = static_cast<int>(useElementID ? GetID() : selfID);
    const bool passed = std::find(ids.begin(), ids.end(), id) != ids.end() ? true : inherited;
    for (Transformer* child : children) {
        if (auto* node = dynamic_cast<Transformer3D*>(child))
            node->MarkDescendants(flags, ids, passed, useElementID);
    }
}

// The middle of the box around the skins' vertices, not their average: vertices at x = 0, 0 and 10
// give 5. Without vertices the result is the origin.
vec3 Transformer3D::GetSkinsCentre()
{
    const std::vector<SkinMesh*> meshes = CollectSkinMeshes(*this);
    constexpr float kLargest = std::numeric_limits<float>::max();
    // Starts with the box inside out, so the first vertex sets both corners. The low end is -max
    // because numeric_limits<float>::min() is the smallest positive normal value.
    vec3 low(kLargest, kLargest, kLargest);
    vec3 high(-kLargest, -kLargest, -kLargest);
    bool any = false;
    for (const SkinMesh* mesh : meshes) {
        // Bounded by both the stated count and the array's size, so a count larger than the array
        // does not read past its end.
        for (uint32_t i = 0; i < mesh->uiVertexCount && i < mesh->arrPosition.size(); ++i) {
            const vec3& p = mesh->arrPosition[i];
            low = vec3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
            high = vec3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
            any = true;
        }
    }
    if (!any)
        return vec3(0.0f, 0.0f, 0.0f);
    return (low + high) * 0.5f;
}

// The first skin speaks for the subtree, and no skin gives 0. HaveSkinsSameSkinOffset tells
// whether that value holds for the others too.
float Transformer3D::GetSkinOffset()
{
    const std::vector<SkinMesh*> meshes = CollectSkinMeshes(*this);
    return meshes.empty() ? 0.0f : meshes.front()->GetSurfaceOffset();
}

float Transformer3D::GetSkinStaticFriction()
{
    const std::vector<SkinMesh*> meshes = CollectSkinMeshes(*this);
    return meshes.empty() ? 0.0f : meshes.front()->fStaticFrictionCoefficient;
}

float Transformer3D::GetSkinKineticFriction()
{
    const std::vector<SkinMesh*> meshes = CollectSkinMeshes(*this);
    return meshes.empty() ? 0.0f : meshes.front()->fKineticFrictionCoefficient;
}

// Without a skin the answer is false, while with several the first one decides.
bool Transformer3D::IsSkinCollidable()
{
    const std::vector<SkinMesh*> meshes = CollectSkinMeshes(*this);
    return !meshes.empty() && meshes.front()->bCollidable;
}

bool Transformer3D::HaveSkinsSameSkinOffset()
{
    return AllSame(CollectSkinMeshes(*this), [](const SkinMesh& mesh) { return mesh.GetSurfaceOffset(); });
}

bool Transformer3D::HaveSkinsSameStaticFriction()
{
    return AllSame(CollectSkinMeshes(*this), [](const SkinMesh& mesh) { return mesh.fStaticFrictionCoefficient; });
}

bool Transformer3D::HaveSkinsSameKineticFriction()
{
    return AllSame(CollectSkinMeshes(*this), [](const SkinMesh& mesh) { return mesh.fKineticFrictionCoefficient; });
}

void Transformer3D::SetSkinOffset(float value)
{
    // !(value >= 0) also turns a NaN away.
    if (!(value >= 0.0f))
        return;
    for (SkinMesh* mesh : CollectSkinMeshes(*this))
        mesh->SetSurfaceOffset(value);
}

void Transformer3D::SetSkinStaticFriction(float value)
{
    // The first test turns away negatives and NaN, the second infinity. A refused value leaves the
    // skins' coefficients as they were.
    if (!(value >= 0.0f) || !std::isfinite(value))
        return;
    for (SkinMesh* mesh : CollectSkinMeshes(*this))
        mesh->fStaticFrictionCoefficient = value;
}

void Transformer3D::SetSkinKineticFriction(float value)
{
    if (!(value >= 0.0f) || !std::isfinite(value))
        return;
    for (SkinMesh* mesh : CollectSkinMeshes(*this))
        mesh->fKineticFrictionCoefficient = value;
}

void Transformer3D::SetSkinsCollidable(bool on)
{
    for (SkinMesh* mesh : CollectSkinMeshes(*this))
        mesh->bCollidable = on;
}

// True when the subtree has no skins, since there is nothing left to prepare.
bool Transformer3D::HasSkinCollisionData()
{
    const std::vector<SkinMesh*> meshes = CollectSkinMeshes(*this);
    return std::all_of(meshes.begin(), meshes.end(), [](const SkinMesh* mesh) { return mesh->bPrepared; });
}

void Transformer3D::BuildSkinCollisionData()
{
    for (SkinMesh* mesh : CollectSkinMeshes(*this)) {
        // Skins already prepared are skipped, so calling this again does not repeat their work.
        if (!mesh->bPrepared)
            mesh->PrepareCollision(false);
    }
}

void Transformer3D::ReleaseSkinCollisionData()
{
    for (SkinMesh* mesh : CollectSkinMeshes(*this)) {
        mesh->Release(true);
        // Cleared so that HasSkinCollisionData reports the skin as unprepared and the next
        // BuildSkinCollisionData prepares it again.
        mesh->bPrepared = false;
    }
}

void Transformer3D::SetSkinsActive(bool on)
{
    std::vector<Controller*> skins;
    CollectSkinControllers(skins);
    for (Controller* skin : skins)
        skin->SetActive(on);
}

// Searches through the render shapes' source shapes rather than the nodes' controller lists, so a
// skin without a render shape is not found. Among several matches the one whose render shape has
// the lowest ID wins.
Controller* Transformer3D::FindSkinByVertexCount(unsigned int count)
{
    std::map<unsigned int, MatShape*> shapes;
    CollectMatShapes(shapes, false);
    for (const auto& [id, shape] : shapes) {
        Controller* skin = SkinControllerOf(shape);
        if (skin != nullptr && skin->GetSkinMesh()->uiVertexCount == count)
            return skin;
    }
    return nullptr;
}

Controller* Transformer3D::FindSkinByVertexCountAndName(unsigned int count, const QString& name)
{
    std::map<unsigned int, MatShape*> shapes;
    CollectMatShapes(shapes, false);
    for (const auto& [id, shape] : shapes) {
        Controller* skin = SkinControllerOf(shape);
        // The name compared is the render shape's, not that of the controller or the source shape.
        if (skin != nullptr && skin->GetSkinMesh()->uiVertexCount == count && shape->GetName() == name)
            return skin;
    }
    return nullptr;
}

// Answers only for a render shape that belongs to this subtree; one from elsewhere gives null even
// if it has a skin.
Controller* Transformer3D::FindSkinOfRenderShape(const MatShape* shape)
{
    if (shape == nullptr)
        return nullptr;
    std::map<unsigned int, MatShape*> shapes;
    CollectMatShapes(shapes, false);
    for (const auto& [id, candidate] : shapes) {
        if (candidate == shape)
            return SkinControllerOf(shape);
    }
    return nullptr;
}

// Does nothing without a cloth controller. Otherwise each skin mesh is withdrawn from its
// colliders, and the skins themselves stay in the subtree.
void Transformer3D::RemoveSkinsFromCloth()
{
    Controller* cloth = Library::GetInstance()->GetClothController();
    if (cloth == nullptr)
        return;
    for (SkinMesh* mesh : CollectSkinMeshes(*this))
        cloth->RemoveCollider(mesh);
}

// Fills only a null pointer; a copy passed in is left as it is. This node is copied even when it
// is an accessory, but accessory children are dropped with their whole branches.
void Transformer3D::CreateCopy(Transformer3D*& copy)
{
    if (copy != nullptr)
        return;
    copy = new Transformer3D(GetName());
    copy->SetType(GetType());
    copy->SetLocalMatrix(m4Matrix);
    // Links the copy to its source: the copy's selfID is the source's element ID, not the source's
    // own selfID, so a copy of a copy points to the node it was directly taken from.
    copy->selfID = GetID();
    copy->bAccessory = bAccessory;
    for (Transformer* child : children) {
        auto* node = dynamic_cast<Transformer3D*>(child);
        if (node == nullptr || node->bAccessory)
            continue;
        auto* childCopy = new Transformer3D();
        childCopy->CopyFrom(node, copy);
    }
}

void Transformer3D::CopyFrom(const Transformer3D* source, Transformer3D* parent)
{
    if (source == nullptr)
        return;
    SetName(source->GetName());
    SetLocalMatrix(source->m4Matrix);
    bAccessory = source->bAccessory;
    // Joined to the parent before its own children are made, so the new tree grows from the top
    // down. A copy without a parent refreshes its world matrix itself.
    if (parent != nullptr)
        parent->AddChild(this);
    else
        UpdateWorldMatrix();
    selfID = source->GetID();
    for (Transformer* child : source->children) {
        auto* node = dynamic_cast<Transformer3D*>(child);
        if (node == nullptr || node->bAccessory)
            continue;
        auto* childCopy = new Transformer3D();
        childCopy->CopyFrom(node, this);
    }
}

void Transformer3D::CopyLocalMatricesFrom(const Transformer3D* other)
{
    if (other == nullptr)
        return;
    // SetLocalMatrix here refreshes world matrices; the copy keeps the
    // caller's world matrices as they were.
    matrixChanged = false;
    // Any differing element sets the flag, and equal matrices leave it cleared. Written as !(a ==
    // b), which also counts a NaN as a change.
    for (int i = 0; i < 16; ++i)
        matrixChanged = matrixChanged || !(m4Matrix[i] == other->m4Matrix[i]);
    m4Matrix = other->m4Matrix;
    // Children pair by position up to the shorter list: with 5 here and 3 there, the last 2 keep
    // their matrices. A pair whose other side is not a 3D node is left alone by the null check
    // above.
    const size_t common = std::min(children.size(), other->children.size());
    for (size_t i = 0; i < common; ++i) {
        auto* mine = dynamic_cast<Transformer3D*>(children[i]);
        const auto* theirs = dynamic_cast<const Transformer3D*>(other->children[i]);
        if (mine != nullptr)
            mine->CopyLocalMatricesFrom(theirs);
    }
}

// Only ever sets same to false, so the caller must start it at true. A null node on either side
// leaves it unchanged. Child counts are compared, not names, types or matrices.
void Transformer3D::HasSameStructure(const Transformer3D* a, const Transformer3D* b, bool& same)
{
    if (a == nullptr || b == nullptr)
        return;
    // Accessories of a are not counted because CreateCopy leaves them out: 4 children with 1
    // accessory match a b with 3.
    size_t kept = 0;
    for (const Transformer* child : a->children) {
        const auto* node = dynamic_cast<const Transformer3D*>(child);
        if (node != nullptr && !node->bAccessory)
            ++kept;
    }
    if (b->children.size() != kept) {
        same = false;
        return;
    }
    // The first n children pair up; the accessories of a are usually last.
    for (size_t j = 0; j < kept && j < a->children.size(); ++j)
        HasSameStructure(dynamic_cast<const Transformer3D*>(a->children[j]),
                         dynamic_cast<const Transformer3D*>(b->children[j]), same);
}

void Transformer3D::InitNode(Transformer3D* node, int typeCode, const QString& name, const mat4& m)
{
    if (node == nullptr)
        return;
    node->SetTypeAndName(typeCode, name);
    node->SetLocalMatrix(m);
}

void SetSkinOffsetsWithUndo(const std::vector<Transformer3D*>& nodes, const std::vector<float>& offsets,
                            UnReMultipleOperations& undoGroup)
{
    if (nodes.empty())
        return;
    kqAssert(nodes.size() == offsets.size(), "Source/Ingredient/Transformer3D", 2603);
    // Returns before offsets is indexed by the positions of nodes, whether or not the assertion
    // stops the program.
    if (nodes.size() != offsets.size())
        return;
    std::vector<float> previous;
    previous.reserve(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Read before the new offset is set, or undo would restore the new value. A null node
        // still takes a slot, with 0, so that previous stays parallel to nodes.
        previous.push_back(nodes[i] != nullptr ? nodes[i]->GetSkinOffset() : 0.0f);
        if (nodes[i] != nullptr)
            nodes[i]->SetSkinOffset(offsets[i]);
    }
    // One entry covers the whole list, so the nodes' offsets are undone together.
    undoGroup.Add(std::make_unique<UnReChangeSkinOffset>(nullptr, nodes, previous));
}

} // namespace Quilvane

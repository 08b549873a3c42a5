/*
 * Walks a tree of 3D nodes to delete it, reset world matrices, gather or clear the selection, and
 * draw it in a normal, an overlay and a picking pass. The three draw methods share one path: a
 * visibility test, then the children, then the node's own content between PushWorldMatrix and
 * PopWorldMatrix of the shared drawingGL. SetTransformer3DDrawing must have supplied that drawing
 * first, or no node draws anything of its own. Children are held as the base type Transformer, so
 * steps that need a Transformer3D cast each child and pass over the others.
 */
#include <algorithm>
#include <optional>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"

namespace Quilvane {

namespace {

constexpr int kRenderShapeType = 22;
constexpr int kZipperSliderNodeType = 69;

// Shared by the draw methods of all nodes. Nothing here deletes it, so it must outlive its use or
// be set back to null.
Transformer3DDrawing* drawingGL = nullptr;

// Edit modes in which the avatar is measured, tacked or taped: its
// accessories would hide the body.
bool HidesAccessories(int mode)
{
    // Mode 5 and mode 36 give true, while 8 and 34 fall between the ranges and give false.
    return (mode >= 2 && mode <= 7) || mode == 24 || (mode >= 35 && mode <= 38);
}

} // namespace

void SetTransformer3DDrawing(Transformer3DDrawing* drawing)
{
    drawingGL = drawing;
}

Transformer3DDrawing* GetTransformer3DDrawing()
{
    return drawingGL;
}

// Works in two passes: the children are sorted into kept, then deleted once the list is empty, so
// no loop runs over children while a destructor could change it.
void Transformer3D::DeleteChildren()
{
    std::vector<Transformer*> kept;
    for (Transformer* child : children) {
        if (child == nullptr)
            continue;
        // Tested before the recursion, so a slider's own children are left alone too.
        if (child->GetType() == kZipperSliderNodeType) {
            // Its zipper owns it: it only leaves the tree.
            child->SetParent(nullptr);
            continue;
        }
        // Depth first: the descendants of a node go before the node itself.
        if (auto* node = dynamic_cast<Transformer3D*>(child))
            node->DeleteChildren();
        kept.push_back(child);
    }
    children.Clear(false);
    for (Transformer* child : kept) {
        // Emptied first, so the child's destructor finds nothing to leave.
        child->SetParent(nullptr);
        delete child;
    }
}

// Takes the pointer by reference and leaves it null, so a second call with the same variable does
// nothing. Other copies of the pointer dangle afterwards.
void Transformer3D::DeleteOwned(Transformer3D*& node)
{
    if (node == nullptr)
        return;
    node->DeleteChildren();
    node->DetachFromParent();
    delete node;
    node = nullptr;
}

// Overwrites the world matrix without consulting the parent, then hands it down so that the
// children do not keep matrices based on the old one.
void Transformer3D::ResetWorldToIdentity()
{
    m4LtoW = Mat4Identity();
    for (Transformer* child : children) {
        if (auto* node = dynamic_cast<Transformer3D*>(child))
            node->PropagateWorldMatrix(m4LtoW);
    }
}

// Appends to out without clearing it, in the order node, scene objects, controllers, children.
// Visibility is not tested, so hidden nodes are collected as well.
void Transformer3D::CollectSelected(std::vector<Element*>& out)
{
    if (IsSelected())
        out.push_back(this);
    for (SceneObject* object : sceneObjects) {
        if (object != nullptr)
            object->CollectSelected(out);
    }
    for (Controller* controller : controllers) {
        if (controller != nullptr)
            controller->CollectSelected(out);
    }
    for (Transformer* child : children) {
        if (child != nullptr)
            child->CollectSelected(out);
    }
}

void Transformer3D::DeselectAll()
{
    bSelected = false;
    for (SceneObject* object : sceneObjects) {
        if (object != nullptr)
            object->Deselect();
    }
    for (Controller* controller : controllers) {
        if (controller != nullptr)
            controller->Deselect();
    }
    for (Transformer* child : children) {
        // The cast also yields null for a null child, so no separate test is needed.
        if (auto* node = dynamic_cast<Transformer3D*>(child))
            node->DeselectAll();
    }
}

void Transformer3D::Scale(float factor, const mat4& reference, int axis)
{
    ScaleBy(factor, Mat3FromMat4(reference), axis);
}

Element* Transformer3D::GlueToPattern(Element* pattern, unsigned int triangle, const vec3& weights, GlueData* previous)
{
    // GlueTo needs an object to refer to; this one stands in when the caller passes no previous,
    // and its content is dropped on return.
    GlueData ignored;
    return GlueTo(AsPatternPiece(pattern), static_cast<int>(triangle), weights,
                  previous != nullptr ? *previous : ignored);
}

// The plain mean of the positions of the render shapes, whatever their size: (0, 0, 0) and (2, 4,
// 0) give (1, 2, 0). Without such shapes the result is the zero vector, which avoids a division by
// zero.
vec3 Transformer3D::GetCentre() const
{
    vec3 sum(0.0f, 0.0f, 0.0f);
    int count = 0;
    for (const SceneObject* object : sceneObjects) {
        if (object == nullptr || object->GetType() != kRenderShapeType)
            continue;
        sum = sum + object->GetPosition();
        ++count;
    }
    return count > 0 ? sum * (1.0f / static_cast<float>(count)) : sum;
}

bool Transformer3D::IsHiddenInEditMode() const
{
    const Transformer3DHooks& hooks = GetTransformer3DHooks();
    // An unset editMode3D hook means the accessory is not hidden.
    return bAccessory && hooks.editMode3D && HidesAccessories(hooks.editMode3D());
}

void Transformer3D::Draw(int pass, QOpenGLShaderProgram* program)
{
    // Returning before the loop hides the whole subtree, not just this node.
    if (!IsVisible() || IsHiddenInEditMode())
        return;
    // Children are drawn outside this node's push and pop; each one pushes its own world matrix.
    for (Transformer* child : children) {
        if (child != nullptr)
            child->Draw(pass, program);
    }
    if (drawingGL == nullptr)
        return;
    drawingGL->PushWorldMatrix(*this);
    DrawShapes(pass, program, false);
    drawingGL->PopWorldMatrix();
}

void Transformer3D::DrawOverlay(bool flag, Camera* camera, bool shaderInUse)
{
    if (!IsVisible())
        return;
    for (Transformer* child : children) {
        if (child != nullptr)
            child->DrawOverlay(flag, camera, shaderInUse);
    }
    if (drawingGL == nullptr)
        return;
    drawingGL->PushWorldMatrix(*this);
    for (SceneObject* object : sceneObjects) {
        if (object != nullptr)
            object->DrawOverlay(flag, camera, shaderInUse);
    }
    // Controllers are drawn in this pass only; DrawShapes leaves them out.
    for (Controller* controller : controllers) {
        if (controller != nullptr)
            controller->DrawOverlay(flag, camera, shaderInUse);
    }
    drawingGL->PopWorldMatrix();
}

void Transformer3D::DrawForSelection(bool flagA, bool flagB)
{
    if (!IsVisible())
        return;
    for (Transformer* child : children) {
        if (child != nullptr)
            child->DrawForSelection(flagA, flagB);
    }
    if (drawingGL == nullptr)
        return;
    drawingGL->PushWorldMatrix(*this);
    DrawShapes(0, nullptr, true);
    drawingGL->PopWorldMatrix();
}

void Transformer3D::DrawShapes(int pass, QOpenGLShaderProgram* program, bool picking)
{
    if (bTransformerShapeRender && drawingGL != nullptr) {
        const Transformer3DHooks& hooks = GetTransformer3DHooks();
        const vec4 selected(1.0f, 1.0f, 0.0f, 1.0f);
        const vec4 pelvis(0.46666667f, 0.050980393f, 0.72156864f, 1.0f);
        const vec4 plain(0.3f, 0.9f, 0.3f, 1.0f);
        // The avatar container and accessories keep the current colour.
        std::optional<vec4> color;
        // The pelvis test comes first, so a pelvis gets its colour even when it is marked as an
        // accessory. An unset hook counts as no match.
        if (hooks.isAvatarPelvis && hooks.isAvatarPelvis(this))
            color = IsSelected() ? selected : pelvis;
        else if (!bAccessory && !(hooks.isAvatarContainer && hooks.isAvatarContainer(this)))
            color = IsSelected() ? selected : plain;
        drawingGL->DrawMarker(*this, color, program);
    }
    for (SceneObject* object : sceneObjects) {
        if (object == nullptr)
            continue;
        if (!picking) {
            object->Draw(pass, program);
            continue;
        }
        // Print overlays are drawn over their pattern and picked with it.
        if (object->GetType() == kRenderShapeType) {
            MatMesh* first = object->GetMatMesh(0);
            if (first != nullptr && first->AsPrintOverlay() != nullptr)
                continue;
        }
        object->DrawForSelection(false, true);
    }
}

// The first write wins: a row that already holds weights is refused with false. Null weights still
// grow the table and return true, but the row stays empty and a later call can fill it.
bool Transformer3D::StoreUnsmoothedWeights(const JointWeight* weights, unsigned int vertexCount, unsigned int row)
{
    if (row < weightRows.size() && !weightRows[row].empty())
        return false;
    // Skipped rows become empty ones: storing row 4 in an empty table makes five rows, 0 to 3
    // without weights.
    if (row >= weightRows.size())
        weightRows.resize(row + 1);
    if (weights != nullptr)
        weightRows[row].assign(weights, weights + vertexCount);
    return true;
}

// A row out of range and a row never filled look the same to the caller. The reference must not be
// kept across StoreUnsmoothedWeights, whose resize can move the rows.
const std::vector<JointWeight>& Transformer3D::GetWeightRow(unsigned int row) const
{
    static const std::vector<JointWeight> none;
    return row < weightRows.size() ? weightRows[row] : none;
}

} // namespace Quilvane

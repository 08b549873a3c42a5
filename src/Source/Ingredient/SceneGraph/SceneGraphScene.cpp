// The scene graph's current camera and imported cameras, its collision
// objects, the selection queries, the fashion-show stages, the FBX loader
// and the ground that follows the Library's ground plane.
#include "Source/Ingredient/SceneGraph/SceneGraph.h"

#include <algorithm>

#include "Simulation/BoundingTriangle.h"
#include "Simulation/Mesh.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Fbx/FBXLoader.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Avatar/AvatarSwitchTarget.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

// Nodes do not own their children: a subtree is deleted leaves first.
void DeleteNodeTree(Transformer* node)
{
    const std::vector<Transformer*> children(node->GetChildren().begin(), node->GetChildren().end());
    for (Transformer* child : children) {
        if (child != nullptr)
            DeleteNodeTree(child);
    }
    node->DetachFromParent();
    delete node;
}

Transformer* FindSelectedInSubtree(Transformer* node)
{
    for (Transformer* child : node->GetChildren()) {
        if (child == nullptr)
            continue;
        if (Transformer* found = FindSelectedInSubtree(child))
            return found;
    }
    return node->IsSelected() ? node : nullptr;
}

} // namespace

void SceneGraph::SetCurrentCamera(Camera* camera)
{
    if (camera == currentCamera)
        return;
    if (currentCamera != nullptr)
        currentCamera->SetActive(false);
    if (camera != nullptr)
        camera->SetActive(true);
    currentCamera = camera;
}

void SceneGraph::RemoveImportedCameras()
{
    for (Camera* camera : std::vector<Camera*>(cameras)) {
        if (camera != nullptr && !camera->IsImported())
            SetCurrentCamera(camera);
    }
    std::vector<Camera*> kept;
    for (Camera* camera : cameras) {
        if (camera == nullptr || !camera->IsImported()) {
            kept.push_back(camera);
            continue;
        }
        // The current camera must never name a deleted one.
        if (camera->IsActive() || camera == currentCamera)
            currentCamera = nullptr;
        camera->DetachFromParent();
        delete camera;
    }
    cameras.swap(kept);
}

BoundingTriangle* SceneGraph::AddCollisionPlane(const vec3& point, const vec3& normal)
{
    auto* plane = new BoundingTriangle(point, normal);
    Library::GetInstance()->AddCollider(plane);
    RefreshColliders();
    return plane;
}

void SceneGraph::RemoveCollisionObject(Mesh* object)
{
    Library* library = Library::GetInstance();
    // The cloth lets go of the solid (and its contacts on it) before the
    // solid is deleted.
    Controller* cloth = library->GetClothController();
    if (cloth && object && object != library->GetGroundPlane())
        cloth->RemoveCollider(object);
    library->RemoveCollisionObject(object);
    RefreshColliders();
}

void SceneGraph::GetColliders(std::vector<Mesh*>& out) const
{
    Library* library = Library::GetInstance();
    for (const std::unique_ptr<Mesh>& collider : library->GetColliders())
        out.push_back(collider.get());
    // The skins of the avatars in the scene: a garment made after its avatar
    // collides with the body too. An avatar switched out hangs outside the
    // container and is not listed.
    auto* avatars = dynamic_cast<AvatarSwitchTarget*>(library->GetAvatar());
    Transformer3D* container = avatars != nullptr ? avatars->GetAvatarContainer() : nullptr;
    if (container == nullptr)
        return;
    std::vector<Controller*> skins;
    avatars->CollectSkinControllers(container, skins);
    for (Controller* skin : skins) {
        auto* mesh = dynamic_cast<Mesh*>(skin);
        if (mesh != nullptr && std::find(out.begin(), out.end(), mesh) == out.end())
            out.push_back(mesh);
    }
}

void SceneGraph::RefreshColliders()
{
    Library* library = Library::GetInstance();
    Controller* cloth = library->GetClothController();
    if (cloth == nullptr)
        return;
    std::vector<Mesh*> colliders;
    GetColliders(colliders);
    cloth->UpdateColliders(library->GetPatternEditor(), colliders,
                           library->GetSimulationProperties().GetSolverParameters());
}

Transformer* SceneGraph::FindSelectedTransformer() const
{
    return simulationRoot != nullptr ? FindSelectedInSubtree(simulationRoot) : nullptr;
}

bool SceneGraph::IsClothSimulating() const
{
    const Controller* cloth = Library::GetInstance()->GetClothController();
    return cloth != nullptr && cloth->IsSimulating();
}

bool SceneGraph::EqualSelections(const std::vector<SelectedElement>& a, const std::vector<SelectedElement>& b)
{
    return IsSameSelection(a, b);
}

void SceneGraph::SwitchStage(unsigned index)
{
    for (Transformer3D* stage : stages) {
        if (stage != nullptr)
            stage->DetachFromParent();
    }
    if (index <= 2 && index < stages.size() && stages[index] != nullptr && simulationRoot != nullptr)
        simulationRoot->AddChild(stages[index]);
}

FBXLoader* SceneGraph::GetFbxLoader(const QString& path)
{
    if (fbxLoader == nullptr && !path.isEmpty())
        fbxLoader = new FBXLoader(path);
    return fbxLoader;
}

void SceneGraph::DeleteFbxLoader()
{
    delete fbxLoader;
    fbxLoader = nullptr;
}

void SceneGraph::UpdateGroundFromCollider()
{
    const BoundingTriangle* ground = Library::GetInstance()->GetGroundPlane();
    const float offset = ground != nullptr ? ground->GetHeight() : 0.0f;
    // Generation 6 draws a smaller ground slightly above the plane.
    if (ProgramVersion::GetInstance()->GetGeneration() == 6) {
        groundHeight = offset + 0.2f;
        groundHalfWidth = 1010.0f;
        groundFarZ = -1100.0f;
    } else {
        groundHeight = offset - 0.1f;
        groundHalfWidth = 10000.0f;
        groundFarZ = -10000.0f;
    }
    groundNearZ = 10000.0f;
}

void SceneGraph::DeleteSceneOwned()
{
    DeleteFbxLoader();
    // A stage or avatar in the tree goes with it; the others would be lost.
    std::vector<Transformer3D*> detached;
    for (const std::vector<Transformer3D*>* list : {&stages, &switchableAvatars}) {
        for (Transformer3D* node : *list) {
            if (node != nullptr && node->GetParent() == nullptr &&
                std::find(detached.begin(), detached.end(), node) == detached.end())
                detached.push_back(node);
        }
    }
    stages.clear();
    currentStage = nullptr;
    switchableAvatars.clear();
    for (Transformer3D* node : detached)
        DeleteNodeTree(node);
}

} // namespace Quilvane

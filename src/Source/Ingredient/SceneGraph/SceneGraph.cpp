/*
 * Builds and tears down the scene's node tree, and keeps the camera list, the lights and the
 * background and view settings. The constructor makes the root first, because the cloth node and
 * every camera hang under it. Nodes are owned through the tree: the camera list and the current
 * camera are plain pointers into it and are dropped once the tree is deleted. Lights have no list
 * of their own, so each light operation gathers them afresh from the root's children. The view
 * setters store values and draw nothing.
 */
#include "Source/Ingredient/SceneGraph/SceneGraph.h"

#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/Light.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

// Nodes do not own their children: the subtree is deleted leaves first.
void DeleteSubtree(Transformer* node)
{
    if (node == nullptr)
        return;
    // A copy, because each recursive call detaches a child from this node and so changes the list
    // that the loop would otherwise be walking.
    const std::vector<Transformer*> children(node->GetChildren().begin(), node->GetChildren().end());
    for (Transformer* child : children)
        DeleteSubtree(child);
    // Detached before deletion so that the parent keeps no pointer to freed memory.
    node->DetachFromParent();
    delete node;
}

} // namespace

SceneGraph::SceneGraph()
{
    simulationRoot = new Transformer3D();
    simulationRoot->SetName(QStringLiteral("3D Simulation"));
    clothNode = new Transformer3D();
    clothNode->SetName(QStringLiteral("Cloth"));
    simulationRoot->AddChild(clothNode);
    CreateCamera(vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 0.0f), QStringLiteral("Default Camera"), true, false);
    UpdateGroundFromCollider();
}

SceneGraph::~SceneGraph()
{
    // OpenGL objects still held go with their context (ReleaseGLObjects
    // frees them in time); the render library's deleter knows them.
    glResources.reset();
    // The background image is the document's texture: the scene lets go of
    // it, unless the document went first and took its textures along.
    if (Library::HasInstance())
        ClearBackgroundImage();
    // Stages and switchable avatars that hang nowhere are out of reach of the tree deletion below,
    // so they go separately, while the tree still exists.
    DeleteSceneOwned();
    DeleteSubtree(simulationRoot);
    simulationRoot = nullptr;
    clothNode = nullptr;
    currentCamera = nullptr;
    // The cameras were children of the root and are already deleted; only the stale pointers go
    // here.
    cameras.clear();
}

void SceneGraph::DrawGrid() {}

bool SceneGraph::IsGridShown() const
{
    return false;
}

unsigned int SceneGraph::GetAmbientOcclusionTexture() const
{
    return 0;
}

Camera* SceneGraph::CreateCamera(const vec3& position, const vec3& angles, const QString& name, bool active,
                                 bool imported)
{
    vec3 offsets = position;
    vec3 tilt = angles;
    if (!imported) {
        // Stored values that do not read as numbers leave the coordinate 0.
        const QVariant height =
            ReadSettingValue(QStringLiteral("preference"), QStringLiteral("Etc/camera_axisY_position"));
        if (height.isValid()) {
            bool ok = false;
            const double value = height.toDouble(&ok);
            // The text "inf" or "nan" converts with ok set, hence the extra finite test. A stored
            // 150 gives y = 150 and a stored "abc" gives 0, while a missing setting keeps the
            // caller's y.
            offsets.y = ok && std::isfinite(value) ? static_cast<float>(value) : 0.0f;
        }
        const QVariant angle = ReadSettingValue(QStringLiteral("preference"), QStringLiteral("Etc/camera_axisX_angle"));
        if (angle.isValid()) {
            bool ok = false;
            const double value = angle.toDouble(&ok);
            tilt.x = ok && std::isfinite(value) ? static_cast<float>(value) : 0.0f;
        }
    }
    auto* camera = new Camera(offsets, tilt, name, active, imported);
    simulationRoot->AddChild(camera);
    cameras.push_back(camera);
    camera->SetPosition(vec3(0.0f, 920.0f, 3000.0f));
    camera->SetOrientation(vec3(0.0f, 1.0f, 0.0f), tilt.x);
    camera->SetActive(active);
    if (active)
        currentCamera = camera;
    // Needs the push_back above: the list is then never empty, and the first camera simply reads
    // back its own flag.
    camera->SetVisible(cameras.front()->IsVisible());
    // Comes last so that the menu is built from a list and a current camera that already include
    // the new one. Without a main frame there is no menu to rebuild.
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->RebuildCameraMenu(this);
    return camera;
}

void SceneGraph::GetCameras(std::vector<Camera*>& out) const
{
    // Appends to out; what the caller already had in it stays.
    out.insert(out.end(), cameras.begin(), cameras.end());
}

void SceneGraph::AddToSimulationRoot(Transformer* child)
{
    if (simulationRoot != nullptr && child != nullptr)
        simulationRoot->AddChild(child);
}

void SceneGraph::RemoveLights()
{
    if (simulationRoot == nullptr)
        return;
    std::vector<Transformer*> lights;
    // Gathered before any deletion, since deleting a light alters the root's child list.
    CollectLights(lights);
    for (Transformer* light : lights)
        DeleteSubtree(light);
}

void SceneGraph::CollectLights(std::vector<Transformer*>& out) const
{
    if (simulationRoot == nullptr)
        return;
    // Looks at direct children only: a light hung deeper, say under the cloth node, is not
    // counted, switched or removed.
    for (Transformer* child : simulationRoot->GetChildren()) {
        if (child != nullptr && child->GetType() == ELEMENT_LIGHT)
            out.push_back(child);
    }
}

unsigned int SceneGraph::CountLightsOn() const
{
    unsigned int count = 0;
    std::vector<Transformer*> lights;
    CollectLights(lights);
    for (Transformer* node : lights) {
        const auto* light = dynamic_cast<Light*>(node);
        if (light != nullptr && light->IsOn())
            ++count;
    }
    return count;
}

Light* SceneGraph::FindShadowLight() const
{
    std::vector<Transformer*> lights;
    CollectLights(lights);
    for (Transformer* node : lights) {
        auto* light = dynamic_cast<Light*>(node);
        // Child order decides: with one light off, a second on without shadow and two more on with
        // shadow, the third is returned.
        if (light != nullptr && light->IsOn() && light->IsShadow())
            return light;
    }
    return nullptr;
}

void SceneGraph::SetShowLights(bool show)
{
    // The flag reaches only lights present now; one added later keeps its own visibility until
    // this is called again.
    showLights = show;
    std::vector<Transformer*> lights;
    CollectLights(lights);
    for (Transformer* node : lights) {
        if (auto* light = dynamic_cast<Light*>(node))
            light->SetVisible(show);
    }
}

vec3 SceneGraph::GetAvatarCenter() const
{
    return avatarFitSource != nullptr ? avatarFitSource->GetCenter() : vec3(0.0f, 0.0f, 0.0f);
}

void SceneGraph::SetBackgroundColors(const vec4& color)
{
    backgroundColor = color;
    defaultBackgroundColor = color;
}

void SceneGraph::SetBackgroundImageShown(bool show)
{
    showBackgroundImage = show;
    showBackgroundImageCopy = show;
}

void SceneGraph::ClearBackgroundImage()
{
    if (backgroundImage != nullptr) {
        // The reference is given up before the purge so that the purge can free this texture. The
        // pointer may dangle afterwards and is therefore cleared below.
        backgroundImage->DecreaseReferCount();
        Library::GetInstance()->PurgeUnreferencedTextures();
    }
    backgroundImage = nullptr;
}

void SceneGraph::SetTransparentBackground(bool on)
{
    if (transparentBackground != on)
        transparentBackground = on;
}

void SceneGraph::SetFrameAspect(float width, float height)
{
    frameAspect[0] = width;
    frameAspect[1] = height;
}

void SceneGraph::SetFixedRenderSize(bool on, float width, float height, bool center)
{
    fixedRenderSize = on;
    fixedRenderWidth = width;
    fixedRenderHeight = height;
    centerFixedSizeView = center;
}

void SceneGraph::SetBackgroundRectangle(bool on, float left, float right, float top, float bottom)
{
    customBackgroundRectangle = on;
    // Stored in the order left, right, top, bottom, as edges and not as a corner with a size.
    backgroundRectangle[0] = left;
    backgroundRectangle[1] = right;
    backgroundRectangle[2] = top;
    backgroundRectangle[3] = bottom;
}

} // namespace Quilvane

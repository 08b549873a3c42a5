/*
 * Turns an opened FBX scene into an avatar tree with its controllers, and owns the SDK manager
 * that the scene lives in. The scene is first brought to the program's axes and to centimetres and
 * is triangulated, and the resulting scale is handed to the skeleton and camera readers. Read then
 * builds the nodes, skins and shapes and runs the animation imports take by take. Cameras can be
 * imported later from the same scene, so the loader must not be released before that. Release
 * drops the readers and destroys the manager together with the scene.
 */
#include "Source/Fbx/FBXLoader.h"

#include <map>

#include <QDebug>

#include "Source/Avatar/SkinController.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Fbx/FbxCameraImporter.h"
#include "Source/Fbx/Sdk/FbxSdk.h"
#include "Source/Fbx/TzFbxSkeletonMesh.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

// Compared with GetType before the cast when the library's controllers are updated at the end of
// Read.
constexpr int kSkinControllerType = 7;
// Millimetres in one centimetre: the converted scene is in centimetres.
constexpr double kMillimetresPerCentimetre = 10.0;

} // namespace

void FBXLoader::Progress(const char* text, int percent)
{
    if (Library* library = Library::GetInstance())
        library->SetProgress(QString::fromLatin1(text), percent);
}

FBXLoader::FBXLoader(const QString& path) : filePath(path)
{
    // The manager exists from construction on, so a scene for OpenScene can be built on it through
    // GetManager.
    manager = FbxManager::Create();
    FbxIOSettings* settings = FbxIOSettings::Create(manager, IOSROOT);
    manager->SetIOSettings(settings);
}

FBXLoader::~FBXLoader()
{
    Release();
}

float FBXLoader::ScaleFor(bool autoScale, double fileUnitCentimetres, double convertedUnitCentimetres, float unitScale)
{
    // The converted scene's unit is one centimetre, so this gives 1 * 10 = 10.
    if (autoScale)
        return static_cast<float>(convertedUnitCentimetres * kMillimetresPerCentimetre);
    // A unit scale that is not a length keeps the file's own unit.
    if (!(unitScale > 0.0f))
        return static_cast<float>(fileUnitCentimetres * kMillimetresPerCentimetre);
    // A file in centimetres with unitScale 10 gives 1 * 10 / 10 * 10 = 10, the same as autoScale.
    // The test above keeps zero, negative and NaN values out of this division.
    return static_cast<float>(fileUnitCentimetres * kMillimetresPerCentimetre / static_cast<double>(unitScale) *
                              kMillimetresPerCentimetre);
}

bool FBXLoader::OpenScene(FbxScene* prepared, bool autoScale, float unitScale)
{
    // A loader holds one scene at a time; a second one is refused until Release, which also takes
    // the manager away.
    if (prepared == nullptr || manager == nullptr || scene != nullptr)
        return false;
    scene = prepared;
    CreateReaders();
    ConvertAxesAndUnits(autoScale, unitScale);
    return true;
}

void FBXLoader::CreateReaders()
{
    skeletonMesh = std::make_unique<TzFbxSkeletonMesh>(filePath);
    cameraImporter = std::make_unique<FbxCameraImporter>();
}

void FBXLoader::ConvertAxesAndUnits(bool autoScale, float unitScale)
{
    if (scene == nullptr)
        return;
    const FbxAxisSystem target(FbxAxisSystem::eYAxis, FbxAxisSystem::eParityOdd, FbxAxisSystem::eRightHanded);
    if (scene->GetGlobalSettings().GetAxisSystem() != target)
        target.ConvertScene(scene);
    FbxRootNodeUtility::RemoveAllFbxRoots(scene);
    // The file's unit must be read before the conversion below, because afterwards the global
    // settings report centimetres.
    const FbxSystemUnit fileUnit = scene->GetGlobalSettings().GetSystemUnit();
    FbxSystemUnit::cm.ConvertScene(scene);
    scale = ScaleFor(autoScale, fileUnit.GetScaleFactor(), scene->GetGlobalSettings().GetSystemUnit().GetScaleFactor(),
                     unitScale);
    // The readers get the scale here, so CreateReaders has to run before this method.
    if (skeletonMesh)
        skeletonMesh->SetScale(scale);
    if (cameraImporter) {
        cameraImporter->SetScale(scale);
        cameraImporter->SetScene(scene);
    }
    FbxGeometryConverter converter(manager);
    // The first flag replaces the original geometry with its triangulated form, so the readers
    // meet triangles.
    converter.Triangulate(scene, true, true);
}

bool FBXLoader::CheckRootNode(QStringList& messages) const
{
    if (scene == nullptr || scene->GetRootNode() == nullptr) {
        messages.append(QStringLiteral("Error root node."));
        return false;
    }
    // A root without children gives false with no message added; the message above is for a
    // missing scene or root.
    return scene->GetRootNode()->GetChildCount() > 0;
}

void FBXLoader::ImportCameras(SceneGraph* sceneGraph)
{
    if (scene != nullptr && scene->GetRootNode() != nullptr && cameraImporter)
        cameraImporter->ImportCameras(scene->GetRootNode(), sceneGraph);
}

AvatarRoot* FBXLoader::Read(bool importAnimation, bool importCacheAnimation)
{
    if (!skeletonMesh || scene == nullptr || scene->GetRootNode() == nullptr)
        return result;
    Progress("Loading Shapes", 30);
    FbxNode* rootNode = scene->GetRootNode();
    const FbxTime t0(0);
    const FbxAMatrix rootMatrix = rootNode->EvaluateLocalTransform(t0);
    result = skeletonMesh->BuildHierarchy(rootNode, t0, rootMatrix);
    if (result == nullptr)
        return nullptr;
    Progress("Loading Controllers", 70);
    skeletonMesh->BuildSkinControllers(rootNode, t0);
    skeletonMesh->BuildMatShapes(rootNode);
    result->UpdateWorldMatrix();

    // Collected to find out whether the file gave any mesh, and then to give unskinned meshes a
    // controller.
    std::map<unsigned int, MatShape*> shapes;
    result->CollectMatShapes(shapes, false);
    if (shapes.empty()) {
        ShowMessageBox(QStringLiteral("Failed to load. Files does not contain any mesh nodes."));
        Transformer3D* tree = result;
        Transformer3D::DeleteOwned(tree);
        // The tree has just been deleted, so the member must not keep pointing at it.
        result = nullptr;
        return nullptr;
    }
    Library* library = Library::GetInstance();
    for (const auto& [id, shape] : shapes) {
        (void)id;
        // Controllers hang on the node that holds the shape; a shape whose parent is no
        // Transformer3D is passed over below.
        auto* owner = dynamic_cast<Transformer3D*>(shape->GetParent());
        bool skinned = false;
        if (owner != nullptr)
            for (Controller* controller : owner->GetControllers())
                if (auto* skin = dynamic_cast<SkinController*>(controller);
                    skin && skin->GetShape() == shape->GetShape())
                    skinned = true;
        if (skinned || owner == nullptr)
            continue;
        // A mesh without a skin follows its node rigidly.
        auto* skin = new SkinController();
        skin->BindRigidly(shape, true);
        // The node gets the controller even without a library; the library entry is what lets the
        // update loop below find it.
        owner->AddController(skin);
        if (library != nullptr)
            library->AddController(skin);
    }
    for (const auto& [node, shape] : skeletonMesh->GetNodeShapes()) {
        (void)node;
        if (shape != nullptr)
            shape->UpdateGeometry(true);
    }
    if (library != nullptr)
        for (Controller* controller : library->GetControllers())
            if (controller != nullptr && controller->GetType() == kSkinControllerType)
                if (auto* skin = dynamic_cast<SkinController*>(controller))
                    skin->ForceUpdate();

    // Cleared so that a second read does not list the takes twice.
    stackNames.clear();
    std::vector<FbxString> names;
    scene->FillAnimStackNameArray(names);
    for (const FbxString& name : names) {
        auto* stack = scene->FindSrcObject<FbxAnimStack>(name.Buffer());
        // The stack is made current before the imports, so that evaluating the scene gives this
        // take's poses.
        scene->SetCurrentAnimationStack(stack);
        stackNames.append(QString::fromUtf8(name.Buffer()));
        if (stack == nullptr)
            continue;
        // Only the first layer of a take is handed to the importers.
        FbxAnimLayer* layer = stack->GetMember<FbxAnimLayer>(0);
        qCDebug(lcModel).noquote() << "Animation Name: " + stackNames.back();
        if (importAnimation) {
            skeletonMesh->RunBlendShapeImports(stackNames.back(), layer, t0);
            skeletonMesh->RunNodeTransformImports(stackNames.back(), layer, rootNode);
            skeletonMesh->RunSkeletonImports(stackNames.back(), layer, rootNode);
            if (cameraImporter)
                cameraImporter->ImportCameraAnimation(stackNames.back(), layer);
        }
        if (importCacheAnimation)
            skeletonMesh->RunVertexCacheImports(stackNames.back(), t0, scene->GetGlobalSettings().GetTimeMode());
    }
    Progress("Constructing Scene Graph", 70);
    return result;
}

void FBXLoader::ImportCameraAnimations()
{
    if (scene == nullptr || !cameraImporter)
        return;
    // Remembered so that the scene leaves this method with the stack it came in with.
    FbxAnimStack* current = scene->GetCurrentAnimationStack();
    std::vector<FbxString> names;
    scene->FillAnimStackNameArray(names);
    for (const FbxString& name : names) {
        auto* stack = scene->FindSrcObject<FbxAnimStack>(name.Buffer());
        if (stack == nullptr)
            continue;
        // The cameras are evaluated in the take's stack.
        scene->SetCurrentAnimationStack(stack);
        cameraImporter->ImportCameraAnimation(QString::fromUtf8(name.Buffer()), stack->GetMember<FbxAnimLayer>(0));
    }
    scene->SetCurrentAnimationStack(current);
}

void FBXLoader::Release()
{
    // The importer and the scene belong to the manager, which deletes them
    // with everything else it made.
    importer = nullptr;
    // The readers go before the manager, because the camera importer was given the scene that the
    // manager deletes. The pointers are nulled, so the destructor can call this again after a
    // failed import has already released everything.
    skeletonMesh.reset();
    cameraImporter.reset();
    scene = nullptr;
    if (manager != nullptr) {
        manager->Destroy();
        manager = nullptr;
    }
}

} // namespace Quilvane

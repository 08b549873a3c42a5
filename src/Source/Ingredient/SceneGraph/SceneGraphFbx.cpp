#include <memory>

#include <QCoreApplication>
#include <QStringList>

#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Fbx/FBXLoader.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/GarmentFollowsAvatar.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

void ShowNonEmpty(const QStringList& messages)
{
    for (const QString& text : messages)
        if (!text.isEmpty())
            ShowMessageBox(text);
}

void DeleteRootTree(AvatarRoot* root)
{
    Transformer3D* tree = root;
    Transformer3D::DeleteOwned(tree);
}

} // namespace

bool SceneGraph::LoadAvatarFbx(const QString& path, float scale, int importFlag, bool addSceneItems, int /*reserved*/,
                               bool buildFlagA, bool buildFlagB, bool moveGarment, bool keepView)
{
    if (path.isEmpty())
        return false;
    Library* library = Library::GetInstance();
    library->SetProgress(QStringLiteral("Load FBX file"), 2);
    // The file is read into a loader of its own: the avatar in the scene and
    // the loader kept from an earlier load stay until the new one is good.
    auto loader = std::make_unique<FBXLoader>(path);
    QStringList messages;
    if (!loader->Open(messages, importFlag != 0, scale))
        return false;
    ShowNonEmpty(messages);
    messages.clear();
    const bool rooted = loader->CheckRootNode(messages);
    ShowNonEmpty(messages);
    if (!rooted)
        return false;
    AvatarRoot* root = loader->Read(buildFlagA, buildFlagB);
    Avatar* avatar = Avatar::GetInstalled();
    if (root == nullptr || avatar == nullptr) {
        if (root != nullptr)
            DeleteRootTree(root);
        return false;
    }
    root->FindMainSkinController();
    const auto* body = dynamic_cast<const SkinController*>(root->GetSkinController());
    if (body == nullptr || !body->IsValid()) {
        ShowTypedMessageBox(QStringLiteral("No Body Skin Controller Failed to load the Avatar."), 2);
        DeleteRootTree(root);
        return false;
    }

    // The new avatar is good: only now is the scene changed.
    std::vector<Transformer3D*> roots;
    avatar->CollectAvatarRootTransformers(roots);
    for (Transformer3D* node : roots)
        if (auto* each = dynamic_cast<AvatarRoot*>(node))
            each->RemoveAllAccessories();
    DeleteFbxLoader();
    AvatarRoot* previous = avatar->GetCurrentAvatarRoot();
    // Cameras are made in the scene only now that the file gave an avatar,
    // and their takes are sampled once they are there.
    if (addSceneItems) {
        loader->ImportCameras(this);
        if (buildFlagA)
            loader->ImportCameraAnimations();
    }
    avatar->AddAvatarRoot(root);
    Transformer3D* container = avatar->GetAvatarContainer();
    if (container != nullptr && container->GetParent() == nullptr && GetSimulationRoot() != nullptr) {
        GetSimulationRoot()->AddChild(container);
        container->UpdateWorldMatrix();
    }
    const QString fileName = ToForwardSlashes(path).section(QLatin1Char('/'), -1);
    root->SetName(fileName.left(fileName.size() - 4));
    root->SetMeshFilePath(path);
    root->SetAvatarFilePath(path);
    root->UpdateWorldMatrix();
    root->UpdateMeasures();
    root->FindPelvis();
    if (moveGarment)
        MoveGarmentWithAvatar(previous, root);
    avatar->SetCurrentAvatarRoot(root);
    avatar->RefreshJointList();
    fbxLoader = loader.release();
    if (!keepView)
        FitCameraToScene(true);
    return true;
}

} // namespace Quilvane

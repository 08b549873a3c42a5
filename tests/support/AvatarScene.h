#pragma once

// A scene graph with the avatar manager installed in the document, and the
// small record avatar of RecordAvatar.h put in it wearing one hair
// accessory: what an avatar load must leave alone when it fails.
// Header-only, so that the fuzz targets can use it.

#include <vector>

#include "Source/Avatar/Avatar.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "tests/support/RecordAvatar.h"

namespace QuilvanixTest {

struct AvatarScene {
    AvatarScene() { Quilvane::Library::GetInstance()->SetAvatar(&avatar); }
    ~AvatarScene()
    {
        // The container hangs in the scene tree: it goes before the tree.
        avatar.Clear();
        Quilvane::Library::GetInstance()->SetAvatar(nullptr);
    }
    AvatarScene(const AvatarScene&) = delete;
    AvatarScene& operator=(const AvatarScene&) = delete;

    // The record avatar with a hair accessory, under the container in the
    // scene, current.
    Quilvane::AvatarRoot* AddDressedAvatar()
    {
        using namespace Quilvane;
        RecordAvatar made;
        AvatarRoot* root = made.root;
        made.root = nullptr;
        auto* hair = new Transformer3D(QStringLiteral("hair"));
        AvatarRoot::SetAccessoryInSubtree(hair, true);
        root->AddChild(hair);
        avatar.AddAvatarRoot(root);
        if (Transformer3D* container = avatar.GetAvatarContainer(); container->GetParent() == nullptr)
            scene.GetSimulationRoot()->AddChild(container);
        avatar.SetCurrentAvatarRoot(root);
        return root;
    }

    std::vector<Quilvane::Transformer3D*> Roots() const
    {
        std::vector<Quilvane::Transformer3D*> roots;
        avatar.CollectAvatarRootTransformers(roots);
        return roots;
    }

    static size_t AccessoryCount(Quilvane::AvatarRoot* root)
    {
        std::vector<Quilvane::Transformer3D*> accessories;
        Quilvane::AvatarRoot::CollectAccessoryRoots(root, accessories);
        return accessories.size();
    }

    // Loads the package as the open-file command does: replacing, framing.
    bool Load(const QString& path)
    {
        std::map<uint32_t, Quilvane::Element*> remapA;
        std::map<unsigned int, Quilvane::Transformer3D*> remapB;
        return scene.LoadAvatarFile(path, false, false, 0, false, remapA, remapB, Quilvane::vec3(0.0f, 0.0f, 0.0f),
                                    false);
    }

    Quilvane::Avatar avatar;
    Quilvane::SceneGraph scene;
};

} // namespace QuilvanixTest

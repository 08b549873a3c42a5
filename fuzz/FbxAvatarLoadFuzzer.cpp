// Loads an FBX file as the scene graph's FBX avatar load does, beside a
// dressed avatar. Nothing may crash, hang or trip an assertion; a failed
// load leaves the scene's avatars and their accessories as they were and
// keeps no loader, and a good one keeps its loader.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QByteArray>

#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Library/Library.h"
#include "tests/support/AvatarScene.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QString path = QuilvanixFuzz::WriteInputFile(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), QStringLiteral("f.fbx"));
    {
        QuilvanixTest::AvatarScene scene;
        AvatarRoot* existing = scene.AddDressedAvatar();
        const bool loaded = scene.scene.LoadAvatarFbx(path, 1.0f, 1, false, 0, true, true, false, true);
        const std::vector<Transformer3D*> roots = scene.Roots();
        Check(roots.front() == existing);
        Check(roots.size() == (loaded ? 2u : 1u));
        Check(scene.scene.HasFbxLoader() == loaded);
        if (!loaded)
            Check(QuilvanixTest::AvatarScene::AccessoryCount(existing) == 1u);
        scene.scene.DeleteFbxLoader();
        if (AnimationController* playback = AnimationController::GetPlaybackController())
            playback->RemoveDeformableBodyAnimations();
    }
    Library::GetInstance()->PurgeUnreferencedItems();
    return 0;
}

// Reads arbitrary bytes as an animation file into the playback controller,
// which already holds a walk, two key frames and a range of its own: the
// container form with its value map, the older binary forms (plain or
// gzip-compressed) and anything else. Nothing may crash, hang or assert; a
// refused file leaves the whole controller as it was (range, current time,
// frame rate, repeat flag, time warp, key frames and instances); every
// instance holds an animation; and a file that loads saves and loads again
// with as many instances and key frames.
#include <cstddef>
#include <cstdint>

#include <QFile>

#include "Source/Ingredient/Animation/Animation.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

#include "fuzz/AnimationControllerFixture.h"
#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixAnimationFixture::ControllerState;
using QuilvanixFuzz::Check;

namespace {

// The chain the corpus was written for, as the avatar gives it.
class ChainAvatar : public AvatarManagerBase {
public:
    explicit ChainAvatar(const JointNameTable& chainJoints) : joints(chainJoints) {}
    bool IsShowArrangementPoint() const override { return false; }
    void SetShowArrangementPoint(bool) override {}
    void RefreshSkinning() override {}
    void CollectJointNames(JointNameTable& out) const override { out = joints; }

private:
    JointNameTable joints;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QTemporaryDir& folder = QuilvanixFuzz::RunFolder(true);
    const QString path = folder.filePath(QStringLiteral("input.anm"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    Transformer3D hip(QStringLiteral("Hip"));
    Transformer3D knee(QStringLiteral("Knee"));
    Transformer3D ankle(QStringLiteral("Ankle"));
    ChainAvatar avatar({{hip.GetName(), &hip}, {knee.GetName(), &knee}, {ankle.GetName(), &ankle}});
    Library* library = Library::GetInstance();
    library->SetAvatar(&avatar);
    AnimationLoadContext context;
    context.loadedElements = {{1, &hip}, {2, &knee}, {3, &ankle}};

    AnimationController* controller = AnimationController::GetPlaybackController();
    Check(controller != nullptr);
    controller->Clear();
    controller->Reset();
    QuilvanixAnimationFixture::FillController(*controller, hip);
    const ControllerState before(*controller);
    const bool loaded = controller->LoadAnimationFile(path, context, true, true);
    if (!loaded)
        Check(ControllerState(*controller) == before);
    for (size_t i = 0; i < controller->GetInstanceCount(); ++i)
        Check(controller->GetInstanceAnimation(i) != nullptr);
    controller->bRepeat = true;
    for (int step = 0; step < 4; ++step)
        controller->Simulate(0.25f, 0);

    if (loaded) {
        const size_t instances = controller->GetInstanceCount();
        const size_t keys = controller->GetKeyFrames().size();
        const QString again = folder.filePath(QStringLiteral("again.anm"));
        Check(controller->SaveAnimationFile(again, true, nullptr));
        controller->Clear();
        controller->Reset();
        // What was saved names the chain by its IDs of this run.
        for (Transformer3D* node : {&hip, &knee, &ankle})
            context.loadedElements[node->GetID()] = node;
        Check(controller->LoadAnimationFile(again, context, true, false));
        Check(controller->GetInstanceCount() == instances);
        Check(controller->GetKeyFrames().size() == keys);
    }
    controller->Clear();
    library->SetAvatar(nullptr);
    return 0;
}

// Reads arbitrary bytes as an articulated body animation record: the first
// byte picks the reader (binary record, motion record, value map, or the
// animation controller's motion body of a motion file), the second is the
// file version, the rest is the body. Nothing may crash, hang or assert;
// every track kept can be played (its fields valid, its keys finite and in
// time order); playing it reaches no assertion; and what was read writes
// back and reads again with the same tracks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

File Stream(const uint8_t* data, size_t size)
{
    File file(std::tmpfile(), &std::fclose);
    if (file) {
        if (size > 0)
            std::fwrite(data, 1, size, file.get());
        std::rewind(file.get());
    }
    return file;
}

void CheckPlayable(const ArticulatedBodyAnimation& animation)
{
    for (TransformerAnimation* track : animation.GetTransformerAnimations()) {
        QString problem;
        Check(track->Validate(&problem) && problem.isEmpty());
    }
}

// The motion body: every motion on the time line is playable, and a body
// that was read writes back and reads again with as many motions.
void CheckMotionBody(const uint8_t* data, size_t size, uint32_t version, JointNameTable& joints)
{
    File file = Stream(data, size);
    if (!file)
        return;
    AnimationController controller;
    const bool read = controller.LoadMotionBody(file.get(), QStringLiteral("Fuzz"), version, joints);
    for (size_t i = 0; i < controller.GetInstanceCount(); ++i) {
        const auto* motion = dynamic_cast<const ArticulatedBodyAnimation*>(controller.GetInstanceAnimation(i));
        Check(motion != nullptr);
        CheckPlayable(*motion);
    }
    for (float t : {-1.0f, 0.0f, 0.5f, 2.0f, 100.0f})
        controller.SetCurrentTime(AnimationController::kAllKinds, t, 0.01f);
    if (!read)
        return;
    File again(std::tmpfile(), &std::fclose);
    if (!again)
        return;
    Check(controller.SaveMotionBody(again.get(), true));
    std::rewind(again.get());
    AnimationController reread;
    Check(reread.LoadMotionBody(again.get(), QStringLiteral("Again"), 4, joints));
    Check(reread.GetInstanceCount() == controller.GetInstanceCount());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size < 2)
        return 0;
    // The chain the corpus was written for; saved IDs 1 to 3 stand for it.
    Transformer3D hip(QStringLiteral("Hip"));
    Transformer3D knee(QStringLiteral("Knee"));
    Transformer3D ankle(QStringLiteral("Ankle"));
    JointNameTable joints = {{hip.GetName(), &hip}, {knee.GetName(), &knee}, {ankle.GetName(), &ankle}};
    AnimationLoadContext context;
    context.loadedElements = {{1, &hip}, {2, &knee}, {3, &ankle}};

    const int form = data[0] % 4;
    const uint32_t version = data[1];
    if (form == 3) {
        CheckMotionBody(data + 2, size - 2, version, joints);
        return 0;
    }
    ArticulatedBodyAnimation animation(QStringLiteral("Fuzz"));
    bool read = false;
    if (form == 2) {
        KqVariantMap map;
        if (KqVariantMapFromBytes(map, data + 2, size - 2))
            read = animation.LoadFromMap(map, version, context);
    } else {
        File file = Stream(data + 2, size - 2);
        if (!file)
            return 0;
        read = form == 0 ? animation.ReadRecord(file.get(), version, joints)
                         : animation.ReadMotionRecord(file.get(), version, joints);
    }
    CheckPlayable(animation);
    for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f, 100.0f}) {
        animation.Apply(t, 0.01f, nullptr);
        animation.Commit();
    }
    if (!read)
        return 0;

    // Written back whole, the tracks read again as they were.
    File again(std::tmpfile(), &std::fclose);
    if (!again)
        return 0;
    animation.WriteMotionRecord(again.get(), -3.4e38f, 3.4e38f, true);
    std::rewind(again.get());
    ArticulatedBodyAnimation reread(QStringLiteral("Again"));
    Check(reread.ReadMotionRecord(again.get(), 5, joints));
    Check(reread.GetTransformerAnimationCount() == animation.GetTransformerAnimationCount());
    for (size_t i = 0; i < reread.GetTransformerAnimationCount(); ++i)
        Check(reread.GetTransformerAnimations()[i]->GetKeyCount() ==
              animation.GetTransformerAnimations()[i]->GetKeyCount());
    return 0;
}

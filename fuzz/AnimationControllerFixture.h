#pragma once

// A playback controller that already holds a document's animation, and what
// a refused animation file must leave of it as it was. The animation file's
// fuzz target and the corpus test load into it.

#include <cstdint>
#include <utility>
#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Animation/KeyFrame.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/Animation/WindKeyFrame.h"
#include "Source/Ingredient/Avatar/KeyPose.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace QuilvanixAnimationFixture {

using namespace Quilvane;

// The whole controller as a load may change it; the saved map holds the
// key frames' and the instances' contents.
struct ControllerState {
    explicit ControllerState(AnimationController& controller)
        : start(controller.GetStartTime())
        , end(controller.GetEndTime())
        , current(controller.GetCurrentTime())
        , timeWarp(controller.GetTimeWarp())
        , fps(controller.uiFPS)
        , repeat(controller.bRepeat)
        , keys(controller.GetKeyFrames())
    {
        for (const AnimationInstance& instance : controller.GetInstances())
            instances.emplace_back(instance.fOffsetTime, instance.animation);
        KqVariantMap map;
        controller.SaveToMap(map, true, nullptr);
        KqVariantMapToByteVector(map, saved);
    }
    bool operator==(const ControllerState&) const = default;

    float start, end, current, timeWarp;
    uint32_t fps;
    bool repeat;
    std::vector<KeyFrame*> keys;
    std::vector<std::pair<float, Animation*>> instances;
    std::vector<uint8_t> saved;
};

// The document before a load: a walk of the hip at 0.25 s, the range
// [1, 3] at 2 s, 30 frames per second without repeat, a time warp of 2, a
// pin key and a wind key.
inline void FillController(AnimationController& controller, Transformer3D& hip)
{
    auto* walk = new ArticulatedBodyAnimation(QStringLiteral("Walk"));
    auto* motion = new TransformerAnimation(
        TransformAnimationType::Transform,
        {KeyPose(0.0f, Mat4Identity()), KeyPose(1.0f, Mat4Translation(vec3(20.0f, 0.0f, 0.0f)))});
    motion->SetTarget(&hip);
    walk->AddTransformerAnimation(motion);
    controller.AddAnimationAt(walk, 0.25f, true, true);
    controller.SetStartTime(1.0f);
    controller.SetEndTime(3.0f);
    controller.SetCurrentTimeValue(2.0f);
    controller.SetTimeWarp(2.0f);
    controller.uiFPS = 30;
    controller.bRepeat = false;
    controller.AppendKeyFrame(new PinKeyFrame(2, 0.5f, false));
    controller.AppendKeyFrame(new WindKeyFrame);
}

} // namespace QuilvanixAnimationFixture

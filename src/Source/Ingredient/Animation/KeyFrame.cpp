/*
 * Switches pin groups when playback reaches their frame and stores such keys in a value map. Apply
 * reduces the playback time and the key's own time to whole frames, and on a match passes the
 * group to the installed PinGroupAccess. That access is one pointer shared by all pin keys, so it
 * has to be set before playback for them to act.
 */
#include "Source/Ingredient/Animation/KeyFrame.h"

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/Ingredient/Animation/AnimationController.h"

namespace Quilvane {

namespace {

PinGroupAccess* pinGroupAccess = nullptr;

} // namespace

void SetPinGroupAccess(PinGroupAccess* access)
{
    pinGroupAccess = access;
}

PinGroupAccess* GetPinGroupAccess()
{
    return pinGroupAccess;
}

int32_t KeyFrame::WholeFrame(float time, uint32_t framesPerSecond)
{
    // A rate of zero puts every time in frame 0 instead of dividing by zero.
    if (framesPerSecond == 0)
        return 0;
    const float frame = 1.0f / static_cast<float>(framesPerSecond);
    // At 30 frames per second, 0.05 s is 1.5 frames and so lies in frame 1.
    return SaturatingCast<int32_t>(time / frame);
}

PinKeyFrame::PinKeyFrame(uint32_t group, float keyTime, bool activateGroup)
    : KeyFrame(kPinKey)
    , groupIndex(group)
    , activate(activateGroup)
{
    time = keyTime;
}

void PinKeyFrame::Apply(float applyTime)
{
    if (pinGroupAccess == nullptr)
        return;
    const uint32_t fps = AnimationController::PlaybackFramesPerSecond();
    if (WholeFrame(applyTime, fps) != WholeFrame(time, fps))
        return;
    pinGroupAccess->SetGroupActive(groupIndex, activate);
}

void PinKeyFrame::Save(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "GroupIndex", KqVariantFromUInt(groupIndex));
    KqVariantMapInsert(map, "KeyType", KqVariantFromInt(keyType));
    KqVariantMapInsert(map, "KeyFrameTime", KqVariantFromFloat(time));
    KqVariantMapInsert(map, "Activate", KqVariantFromBool(activate));
}

void PinKeyFrame::Load(const KqVariantMap& map)
{
    // Each entry is read into a local first, so a missing or unreadable one keeps the field's
    // present value.
    unsigned int group = groupIndex;
    if (KqVariantMapContains(map, "GroupIndex") && KqVariantMapGetUInt(map, "GroupIndex", group))
        groupIndex = group;
    float keyTime = time;
    if (KqVariantMapContains(map, "KeyFrameTime") &&
        KqVariantMapGetFiniteFloat(map, "KeyFrameTime", keyTime, "PinKeyFrame"))
        time = keyTime;
    bool flag = activate;
    if (KqVariantMapContains(map, "Activate") && KqVariantMapGetBool(map, "Activate", flag))
        activate = flag;
}

} // namespace Quilvane

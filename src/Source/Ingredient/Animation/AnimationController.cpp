// The animation controller: its instances on the time line, time keeping,
// playback and recording steps.
#include "Source/Ingredient/Animation/AnimationController.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/Animation.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Animation/DeformableBodyFrames.h"
#include "Source/Ingredient/Animation/KeyFrame.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Trim/ButtonPieces.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/Ingredient/AnimationController";

AnimationController::AnimationMaker animationMaker = nullptr;
AnimationController::RecordingCacheMaker recordingCacheMaker = nullptr;

// Skins follow a posed scene in frames of 1/30 s.
constexpr float kSkinFrameTime = 0.0333333f;

bool Less(float a, float b)
{
    return a < b - AnimationController::kTolerance;
}

bool Greater(float a, float b)
{
    return a > b + AnimationController::kTolerance;
}

bool Near(float a, float b)
{
    return std::fabs(a - b) <= AnimationController::kTolerance;
}

void ResetAnimationFileRecord()
{
    if (FileRecord* record = Library::GetInstance()->GetFileRecord(Library::kAnimationFileRecord))
        record->SetFromPath(QStringLiteral("NULL"));
}

} // namespace

AnimationController::AnimationController()
{
    SetTypeAndName(ELEMENT_ANIMATION_CONTROLLER, QStringLiteral("ANIMATION_CONTROLLER"));
    Controller::SetActive(true);
}

AnimationController::AnimationController(const std::vector<Animation*>& animations) : AnimationController()
{
    for (Animation* animation : animations)
        AddAnimationAt(animation, 0.0f, true, true);
    fCurrentTime = fStartTime;
}

AnimationController::AnimationController(float start, float end, bool motionFlag) : AnimationController()
{
    fStartTime = fCurrentTime = start;
    fEndTime = end;
    bMotionFlag = motionFlag;
}

AnimationController::~AnimationController()
{
    Clear();
}

AnimationController* AnimationController::GetPlaybackController()
{
    return dynamic_cast<AnimationController*>(Library::GetInstance()->GetAnimationController());
}

uint32_t AnimationController::PlaybackFramesPerSecond()
{
    const AnimationController* playback = GetPlaybackController();
    return playback != nullptr ? playback->uiFPS : 30;
}

void AnimationController::SetAnimationMaker(AnimationMaker maker)
{
    animationMaker = maker;
}

Animation* AnimationController::MakeAnimation(int fileType)
{
    return animationMaker != nullptr ? animationMaker(fileType) : nullptr;
}

void AnimationController::SetRecordingCacheMaker(RecordingCacheMaker maker)
{
    recordingCacheMaker = maker;
}

void AnimationController::Clear()
{
    for (AnimationInstance& instance : instances)
        delete instance.animation;
    instances.clear();
    // The recording controller only borrows the key frames.
    if (!borrowedKeyFrames) {
        for (KeyFrame* key : keyFrames)
            delete key;
    }
    keyFrames.clear();
    borrowedKeyFrames = false;
}

void AnimationController::Reset()
{
    SetType(ELEMENT_ANIMATION_CONTROLLER);
    fCurrentTime = fStartTime = fEndTime = 0.0f;
    bMotionFlag = bRecording = false;
    fSelectionStart = fSelectionEnd = 0.0f;
    fResumeTime = -1.0f;
    fTimeWarp = 1.0f;
    SetActive(true);
}

// --- Instances. ---

void AnimationController::AddAnimationAt(Animation* animation, float offset, bool updateRange, bool resetTimeWarp)
{
    if (animation == nullptr)
        return;
    instances.emplace_back(offset, animation);
    if (!animation->IsRecordedAnimation()) {
        if (const auto* frames = dynamic_cast<const DeformableBodyFrames*>(animation)) {
            uiFPS = frames->GetFrameRate();
        } else {
            const float step = Library::GetInstance()->GetSimulationProperties().GetTimeStep();
            if (step > 0.0f)
                uiFPS = SaturatingCast<uint32_t>(std::floor(1.0f / step + 0.5f));
        }
    }
    if (resetTimeWarp) {
        if (AnimationController* playback = GetPlaybackController())
            playback->ResetTimeWarp();
        else
            ResetTimeWarp();
    }
    if (updateRange &&
        (Greater(animation->GetEndTime() + offset, fEndTime) || Less(animation->GetStartTime() + offset, fStartTime)))
        UpdateTimeRange();
}

void AnimationController::AddAnimation(Animation* animation, bool updateRange, bool resetTimeWarp)
{
    AddAnimationAt(animation, 0.0f, updateRange, resetTimeWarp);
}

template <class Match>
void AnimationController::RemoveMatching(Match match, bool resetFileRecord)
{
    for (size_t i = 0; i < instances.size();) {
        Animation* animation = instances[i].animation;
        if (animation != nullptr && match(animation)) {
            instances.erase(instances.begin() + static_cast<std::ptrdiff_t>(i));
            delete animation;
        } else {
            ++i;
        }
    }
    bRecording = false;
    if (resetFileRecord)
        ResetAnimationFileRecord();
}

void AnimationController::RemoveMotionAnimations()
{
    RemoveMatching([](Animation* a) { return IsArticulated(a) || (IsDeformable(a) && !a->IsRecordedAnimation()); },
                   true);
}

void AnimationController::RemoveCameraAnimations()
{
    RemoveMatching([](Animation* a) { return IsCamera(a); }, true);
}

void AnimationController::RemoveRecordingCaches()
{
    RemoveMatching([](Animation* a) { return a->IsRecordedAnimation(); }, true);
}

void AnimationController::RemoveDeformableBodyAnimations()
{
    RemoveMatching([](Animation* a) { return IsDeformable(a); }, true);
}

void AnimationController::RemoveSelectedAnimations()
{
    RemoveMatching([](Animation* a) { return a->IsSelected(); }, false);
}

void AnimationController::DeselectAnimations()
{
    for (AnimationInstance& instance : instances) {
        if (instance.animation != nullptr)
            instance.animation->Deselect();
    }
}

void AnimationController::ResetAnimationsToFirstKey()
{
    for (AnimationInstance& instance : instances) {
        if (instance.animation != nullptr)
            instance.animation->ApplyFirstPose(0);
    }
}

void AnimationController::CollectTransformers(TransformerSet& targets)
{
    for (AnimationInstance& instance : instances) {
        if (instance.animation != nullptr)
            instance.animation->CollectTargets(targets);
    }
}

void AnimationController::SetMainCameraFromSelection()
{
    for (AnimationInstance& instance : instances) {
        Animation* animation = instance.animation;
        if (animation == nullptr || !IsCamera(animation) || !animation->IsSelected())
            continue;
        TransformerSet targets;
        animation->CollectTargets(targets);
        for (Transformer3D* target : targets) {
            auto* camera = dynamic_cast<Camera*>(target);
            if (camera == nullptr)
                continue;
            if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
                frame->SetView3DCamera(camera);
            return;
        }
    }
}

void AnimationController::SetActiveAnimationsEnabled(bool enabled)
{
    for (AnimationInstance& instance : instances) {
        if (instance.animation != nullptr && instance.animation->DrivesAvatar())
            instance.animation->SetEnabled(enabled);
    }
}

float AnimationController::GetInstanceStartTime(size_t index) const
{
    kqAssert(index < instances.size(), kSource, __LINE__);
    if (index >= instances.size() || instances[index].animation == nullptr)
        return 0.0f;
    return instances[index].animation->GetStartTime() + instances[index].fOffsetTime;
}

float AnimationController::GetInstanceEndTime(size_t index) const
{
    kqAssert(index < instances.size(), kSource, __LINE__);
    if (index >= instances.size() || instances[index].animation == nullptr)
        return 0.0f;
    return instances[index].animation->GetEndTime() + instances[index].fOffsetTime;
}

Animation* AnimationController::GetInstanceAnimation(size_t index) const
{
    kqAssert(index < instances.size(), kSource, __LINE__);
    return index < instances.size() ? instances[index].animation : nullptr;
}

void AnimationController::RemoveInstance(size_t index, bool deleteAnimation)
{
    kqAssert(index < instances.size(), kSource, __LINE__);
    if (index >= instances.size())
        return;
    Animation* animation = instances[index].animation;
    instances.erase(instances.begin() + static_cast<std::ptrdiff_t>(index));
    if (deleteAnimation)
        delete animation;
}

// --- Queries. ---

bool AnimationController::IsArticulated(const Animation* animation)
{
    return dynamic_cast<const ArticulatedBodyAnimation*>(animation) != nullptr;
}

bool AnimationController::IsDeformable(const Animation* animation)
{
    return dynamic_cast<const DeformableBodyFrames*>(animation) != nullptr;
}

bool AnimationController::IsCamera(const Animation* animation)
{
    return animation != nullptr && animation->DrivesCamera();
}

bool AnimationController::IsOfKind(const Animation* animation, int kind)
{
    switch (kind) {
    case kAllKinds: return true;
    case kArticulatedKind: return IsArticulated(animation);
    case kDeformableKind: return IsDeformable(animation);
    case kCameraKind: return IsCamera(animation);
    default: return false;
    }
}

bool AnimationController::HasActiveAnimation() const
{
    return std::any_of(instances.begin(), instances.end(),
                       [](const AnimationInstance& i) { return i.animation && i.animation->DrivesAvatar(); });
}

bool AnimationController::HasEnabledActiveAnimation() const
{
    return std::any_of(instances.begin(), instances.end(), [](const AnimationInstance& i) {
        return i.animation && i.animation->DrivesAvatar() && i.animation->IsEnabled();
    });
}

bool AnimationController::HasEnabledAnimation() const
{
    return std::any_of(instances.begin(), instances.end(),
                       [](const AnimationInstance& i) { return i.animation && i.animation->IsEnabled(); });
}

bool AnimationController::AreActiveAnimationsEnabled() const
{
    bool any = false;
    for (const AnimationInstance& instance : instances) {
        if (instance.animation == nullptr || !instance.animation->DrivesAvatar())
            continue;
        if (!instance.animation->IsEnabled())
            return false;
        any = true;
    }
    return any;
}

bool AnimationController::IsPlaying() const
{
    return IsActive() && HasEnabledAnimation();
}

bool AnimationController::HasRecordingCache() const
{
    return std::any_of(instances.begin(), instances.end(), [](const AnimationInstance& i) {
        return i.animation != nullptr && i.animation->IsRecordedAnimation();
    });
}

bool AnimationController::HasArticulatedBodyAnimation() const
{
    return std::any_of(instances.begin(), instances.end(),
                       [](const AnimationInstance& i) { return IsArticulated(i.animation); });
}

bool AnimationController::HasCameraAnimation() const
{
    return std::any_of(instances.begin(), instances.end(),
                       [](const AnimationInstance& i) { return IsCamera(i.animation); });
}

bool AnimationController::HasPlayableDeformableAnimation() const
{
    for (const AnimationInstance& instance : instances) {
        if (IsDeformable(instance.animation))
            return !instance.animation->IsRecordedAnimation();
    }
    return false;
}

void AnimationController::GetDeformableBodyAnimations(std::vector<Animation*>& out) const
{
    out.clear();
    for (const AnimationInstance& instance : instances) {
        if (instance.animation != nullptr && instance.animation->IsRecordedAnimation())
            out.push_back(instance.animation);
    }
}

float AnimationController::GetEarliestTime() const
{
    float earliest = FLT_MAX;
    for (const AnimationInstance& instance : instances) {
        if (instance.animation != nullptr && instance.animation->IsRecordedAnimation())
            earliest = std::min(earliest, instance.animation->GetStartTime() + instance.fOffsetTime);
    }
    return earliest == FLT_MAX ? 0.0f : earliest;
}

float AnimationController::GetLatestTime() const
{
    float latest = FLT_MIN;
    for (const AnimationInstance& instance : instances) {
        if (instance.animation != nullptr && instance.animation->IsRecordedAnimation())
            latest = std::max(latest, instance.animation->GetEndTime() + instance.fOffsetTime);
    }
    return latest == FLT_MIN ? 0.0f : latest;
}

float AnimationController::GetLatestEndTime() const
{
    float latest = FLT_MIN;
    for (size_t i = 0; i < instances.size(); ++i)
        latest = std::max(latest, GetInstanceEndTime(i));
    return latest;
}

// --- Time. ---

void AnimationController::SetCurrentTime(int kind, float time, float timeStep)
{
    fCurrentTime = time;
    float evaluation = 0.0f;
    if (Less(time, fStartTime)) {
        evaluation = fStartTime;
    } else if (Greater(fCurrentTime, fEndTime)) {
        evaluation = fEndTime;
    } else {
        if (Near(fCurrentTime, fEndTime))
            fCurrentTime = fEndTime;
        else if (Near(fCurrentTime, fStartTime))
            fCurrentTime = fStartTime;
        evaluation = fCurrentTime;
    }
    EvaluateAt(kind, evaluation, timeStep);
    for (AnimationInstance& instance : instances) {
        if (instance.animation != nullptr && IsOfKind(instance.animation, kind))
            instance.animation->Commit();
    }
}

void AnimationController::EvaluateAt(int kind, float time, float timeStep)
{
    bool changed = false;
    for (AnimationInstance& instance : instances) {
        if (instance.animation != nullptr && IsOfKind(instance.animation, kind))
            instance.animation->Apply(time - instance.fOffsetTime, timeStep, &changed);
    }
}

float AnimationController::AdvanceTime(float step) const
{
    const float next = fCurrentTime + step;
    if (Near(next, fEndTime))
        return fEndTime;
    if (Greater(next, fEndTime))
        return bRepeat ? fStartTime : fEndTime;
    return next;
}

void AnimationController::UpdateTimeRange()
{
    fStartTime = FLT_MAX;
    fEndTime = -1.0f;
    for (size_t i = 0; i < instances.size(); ++i) {
        fStartTime = std::min(fStartTime, GetInstanceStartTime(i));
        fEndTime = std::max(fEndTime, GetInstanceEndTime(i));
    }
}

void AnimationController::UpdateTimeRangeFromCaches()
{
    fStartTime = FLT_MAX;
    fEndTime = -1.0f;
    for (size_t i = 0; i < instances.size(); ++i) {
        if (instances[i].animation == nullptr || !instances[i].animation->IsRecordedAnimation())
            continue;
        fStartTime = std::min(fStartTime, GetInstanceStartTime(i));
        fEndTime = std::max(fEndTime, GetInstanceEndTime(i));
    }
}

void AnimationController::ShiftArticulatedBodyAnimations(float delta)
{
    fStartTime += delta;
    fEndTime += delta;
    for (AnimationInstance& instance : instances) {
        if (IsArticulated(instance.animation))
            instance.fOffsetTime += delta;
    }
}

void AnimationController::ShiftDeformableBodyAnimations(float delta)
{
    fStartTime += delta;
    fEndTime += delta;
    for (AnimationInstance& instance : instances) {
        if (IsDeformable(instance.animation))
            instance.fOffsetTime += delta;
    }
}

void AnimationController::ShiftAnimation(Animation* animation, float delta)
{
    if (animation != nullptr)
        animation->ShiftTime(delta);
}

void AnimationController::ScaleTime(float factor)
{
    for (AnimationInstance& instance : instances) {
        instance.fOffsetTime *= factor;
        if (instance.animation != nullptr)
            instance.animation->ScaleTime(factor);
    }
    UpdateTimeRange();
}

float AnimationController::SnapToStep(float time, double step)
{
    if (!(step > 0.0))
        return time;
    const double q = std::trunc(static_cast<double>(time) / step);
    const double lower = q * step;
    const double upper = (q + 1.0) * step;
    const double t = time;
    return static_cast<float>(std::fabs(upper - t) > std::fabs(t - lower) ? lower : upper);
}

// --- Playback, recording, the clock. ---

void AnimationController::SetActive(bool active)
{
    Controller::SetActive(active);
}

bool AnimationController::Simulate(float timeStep, const DeforQuilvaneProperty* /*parameters*/)
{
    return Simulate(timeStep, kAllKinds);
}

const std::vector<KeyFrame*>& AnimationController::SharedKeyFrames() const
{
    const AnimationController* playback = GetPlaybackController();
    return playback != nullptr ? playback->keyFrames : keyFrames;
}

void AnimationController::ApplyKeyFramesAt(float time)
{
    // A copy: applying a key may not change the list under the walk.
    const std::vector<KeyFrame*> keys = SharedKeyFrames();
    for (KeyFrame* key : keys)
        key->Apply(time);
}

bool AnimationController::Simulate(float step, int kind)
{
    if (!IsActive() || !HasEnabledAnimation())
        return false;
    if (bRecording)
        bRepeat = false;
    const float old = fCurrentTime;
    fCurrentTime = AdvanceTime(step);
    if (fCurrentTime == old)
        return false;
    SetCurrentTime(kind, fCurrentTime, step);
    if (GetPlaybackController() == this || GetPlaybackController() == nullptr) {
        EvaluateWindKeyFrames();
        ApplyPinKeyFrames();
        ApplyKeyFramesAt(fCurrentTime);
    }
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->RefreshPropertyPanel();
    return true;
}

void AnimationController::RecordFrameAt(float time)
{
    fCurrentTime = time;
    ApplyPinKeyFrames();
    EvaluateWindKeyFrames();
    ApplyKeyFramesAt(time);
    for (AnimationInstance& instance : instances) {
        if (instance.animation != nullptr)
            instance.animation->ExtendToTime(time);
    }
    UpdateTimeRange();
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->RefreshPropertyPanel();
}

void AnimationController::AdvanceAndRecord(float step)
{
    fCurrentTime += step;
    RecordFrameAt(fCurrentTime);
}

void AnimationController::RecordFirstFrame()
{
    fCurrentTime = 0.0f;
    RecordFrameAt(0.0f);
}

void AnimationController::StartRecording(const QString& name, Controller* cloth, float time)
{
    Animation* cache = recordingCacheMaker != nullptr ? recordingCacheMaker(name, cloth) : nullptr;
    if (cache == nullptr)
        qCWarning(lcModel, "The garment is not recorded: no recording cache can be made");
    AddAnimation(cache, true, false);
    fCurrentTime = time;
    RecordFrameAt(time);
}

void AnimationController::GoToTime(float time)
{
    SetCurrentTime(kAllKinds, time, 0.0f);
    Library* library = Library::GetInstance();
    library->ApplyControllerProperties(ELEMENT_SKIN_CONTROLLER, kSkinFrameTime);
    // The buttons follow the posed cloth, each on its own point of its
    // pattern.
    if (library->GetClothController() != nullptr) {
        for (ButtonHead* button : library->GetButtonPieces().buttonHeads) {
            mat4 placement = Mat4Identity();
            ParametricPoint point;
            if (button != nullptr)
                button->ComputePlacement(placement, 0, point);
        }
    }
    RestartClock();
    if (AvatarManagerBase* avatar = library->GetAvatar())
        avatar->RefreshSkinning();
}

int AnimationController::ResumeMotionAfterPause()
{
    if (fResumeTime < 0.0f)
        return 0;
    for (AnimationInstance& instance : instances) {
        auto* body = dynamic_cast<ArticulatedBodyAnimation*>(instance.animation);
        if (body == nullptr)
            continue;
        const float local = fResumeTime - instance.fOffsetTime;
        if (body->GetStartTime() <= local && local <= body->GetEndTime())
            body->InsertPause(local, fCurrentTime - instance.fOffsetTime);
    }
    for (AnimationInstance& instance : instances) {
        auto* body = dynamic_cast<ArticulatedBodyAnimation*>(instance.animation);
        if (body != nullptr && body->GetStartTime() > fResumeTime - instance.fOffsetTime)
            instance.fOffsetTime += fCurrentTime - fResumeTime;
    }
    UpdateTimeRange();
    return 0;
}

float AnimationController::NextPlaybackTime(float step) const
{
    float next = FLT_MAX;
    for (const AnimationInstance& instance : instances) {
        const auto* frames = dynamic_cast<const DeformableBodyFrames*>(instance.animation);
        if (frames == nullptr || !instance.animation->DrivesAvatar())
            continue;
        for (float frameTime : frames->GetFrameTimes()) {
            if (frameTime > fCurrentTime + kTolerance) {
                next = std::min(next, frameTime);
                break;
            }
        }
    }
    return next == FLT_MAX ? AdvanceTime(step) : next;
}

void AnimationController::MarkDeformableTargetsChanged(float step)
{
    const float next = AdvanceTime(step);
    if (next == fCurrentTime)
        return;
    for (AnimationInstance& instance : instances) {
        auto* frames = dynamic_cast<DeformableBodyFrames*>(instance.animation);
        if (frames != nullptr && instance.animation->IsActiveAt(next - instance.fOffsetTime))
            frames->MarkTargetChanged();
    }
}

// --- Deformable-body helpers. ---

bool AnimationController::GetCacheFrameRange(uint64_t& first, uint64_t& last, const Animation* animation) const
{
    const auto* frames = dynamic_cast<const DeformableBodyFrames*>(animation);
    if (frames == nullptr || !animation->IsRecordedAnimation())
        return false;
    const std::vector<float>& times = frames->GetFrameTimes();
    if (times.empty() || times.back() < fStartTime - kTolerance || times.front() > fEndTime + kTolerance)
        return false;
    first = 0;
    while (first < times.size() && times[first] < fStartTime - kTolerance)
        ++first;
    last = times.size() - 1;
    while (last > 0 && times[last] > fEndTime + kTolerance)
        --last;
    return true;
}

void AnimationController::GetCacheFrameSpan(uint32_t& first, uint32_t& last,
                                            const std::vector<Animation*>& animations) const
{
    const AnimationController* playback = GetPlaybackController();
    const uint32_t fps = playback != nullptr ? playback->uiFPS : uiFPS;
    if (fps == 0)
        return;
    const float frame = 1.0f / static_cast<float>(fps);
    for (const Animation* animation : animations) {
        const auto* frames = dynamic_cast<const DeformableBodyFrames*>(animation);
        if (frames == nullptr || frames->GetFrameTimes().empty())
            continue;
        const uint32_t a = SaturatingCast<uint32_t>(std::floor(frames->GetFrameTimes().front() / frame + 0.5f));
        const uint32_t b = SaturatingCast<uint32_t>(std::floor(frames->GetFrameTimes().back() / frame + 0.5f));
        first = std::min(first, a);
        last = std::max(last, b);
    }
}

void AnimationController::BuildDeformableTargetMap(std::map<Animation*, int>& map,
                                                   const std::vector<Controller*>& skins) const
{
    for (const AnimationInstance& instance : instances) {
        if (!IsDeformable(instance.animation))
            continue;
        const int index = instance.animation->IndexOfBody(skins);
        if (index >= 0)
            map[instance.animation] = index;
    }
}

void AnimationController::UpdateDeformableTargets(int mode, const std::map<Animation*, int>& map,
                                                  const std::vector<Controller*>& newSkins)
{
    for (size_t i = 0; i < instances.size(); ++i) {
        Animation* animation = instances[i].animation;
        const auto* frames = dynamic_cast<const DeformableBodyFrames*>(animation);
        if (frames == nullptr || frames->GetControllerType() != 0)
            continue;
        const auto found = map.find(animation);
        const size_t index = found != map.end() ? static_cast<size_t>(found->second) : 0;
        animation->SetSubdivisionLevel(mode, index < newSkins.size() ? newSkins[index] : nullptr);
        SetCurrentTime(kAllKinds, fCurrentTime, 0.0f);
    }
}

} // namespace Quilvane

/*
 * Plays and edits a set of per-node animations as one: applying, committing, shifting, scaling and
 * pausing are each passed on to every owned transformer animation. The keys live in those
 * animations, and the time range here is a summary of them, so operations that add or move keys
 * refresh it afterwards. Apply and Commit do nothing while the animation is disabled, whereas
 * ApplyFirstPose works regardless. Destruction deletes the transformer animations.
 */
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"

#include <algorithm>
#include <limits>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Animation/BvhMotion.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

constexpr float kTimeTolerance = 1e-5f;

} // namespace

ArticulatedBodyAnimation::ArticulatedBodyAnimation(const QString& name)
{
    qsName = name;
}

ArticulatedBodyAnimation::ArticulatedBodyAnimation(const QString& name, const std::vector<Transformer3D*>& targets,
                                                   const std::vector<mat4>& matrices, float duration)
{
    qsName = name;
    kqAssert(targets.size() == matrices.size(), __FILE__, __LINE__);
    const size_t count = std::min(targets.size(), matrices.size());
    // A null target is passed over together with its matrix, so the animations can be fewer than
    // the targets and their indices need not match.
    for (size_t i = 0; i < count; ++i) {
        if (targets[i] == nullptr)
            continue;
        auto* animation =
            new TransformerAnimation(TransformAnimationType::Transform,
                                     {KeyPose(0.0f, targets[i]->GetLocalMatrix()), KeyPose(duration, matrices[i])});
        animation->SetTarget(targets[i]);
        transformerAnimations.push_back(animation);
    }
    UpdateTimeRange();
}

ArticulatedBodyAnimation::ArticulatedBodyAnimation(const QString& name, const BvhMotion& motion, float scale, int axisX,
                                                   int axisY, int axisZ, bool flipX, bool flipY, bool flipZ,
                                                   JointNameTable& joints)
{
    qsName = name;
    fStartTime = 0.0f;
    // The range comes from the motion and not from the keys: 120 frames of 0.5 s end at 60. The
    // product is formed in double and rounded once. A later UpdateTimeRange, as after ShiftTime,
    // replaces it with the range of the keys.
    fEndTime = static_cast<float>(static_cast<double>(motion.frameCount) * motion.frameTime);
    for (const BvhJoint& joint : motion.joints)
        transformerAnimations.push_back(
            new TransformerAnimation(motion, joint, scale, axisX, axisY, axisZ, flipX, flipY, flipZ, joints));
}

ArticulatedBodyAnimation::~ArticulatedBodyAnimation()
{
    DeleteTransformerAnimations();
}

void ArticulatedBodyAnimation::DeleteTransformerAnimations()
{
    for (TransformerAnimation* animation : transformerAnimations)
        delete animation;
    transformerAnimations.clear();
}

void ArticulatedBodyAnimation::ExtendToTime(float time)
{
    // Written as a negated test so that a NaN time is refused too. Only a time past the end goes
    // on, which keeps the appended keys in ascending order when the range matches the keys.
    if (transformerAnimations.empty() || !(time > fEndTime))
        return;
    fEndTime = time;
    for (TransformerAnimation* animation : transformerAnimations) {
        // Without a target there is no present pose to hold.
        if (animation->GetTarget() != nullptr)
            animation->GetKeys().emplace_back(time, animation->GetTarget()->GetLocalMatrix());
    }
    // An animation that had no keys gets its start here: from the empty range with end -1,
    // extending to 0 adds a key at 0 and the start becomes 0.
    const std::vector<KeyPose>& firstKeys = transformerAnimations.front()->GetKeys();
    if (!firstKeys.empty())
        fStartTime = firstKeys.front().fTime;
}

void ArticulatedBodyAnimation::Apply(float localTime, float /*timeStep*/, bool* /*changed*/)
{
    if (!bEnabled)
        return;
    for (TransformerAnimation* animation : transformerAnimations)
        animation->ApplyAtTime(localTime);
}

void ArticulatedBodyAnimation::Commit()
{
    if (!bEnabled)
        return;
    for (TransformerAnimation* animation : transformerAnimations)
        animation->CommitTarget();
}

void ArticulatedBodyAnimation::ApplyFirstPose(int /*count*/)
{
    for (TransformerAnimation* animation : transformerAnimations)
        animation->ApplyFirstKey();
}

void ArticulatedBodyAnimation::CollectTargets(TransformerSet& targets)
{
    for (TransformerAnimation* animation : transformerAnimations)
        if (animation->GetTarget() != nullptr)
            targets.insert(animation->GetTarget());
}

// The tolerance absorbs float rounding at both ends, so with an end of 2 a time of 2.000005 still
// counts. The list is tested as well because a motion without joints can have a valid range but
// nothing to pose.
bool ArticulatedBodyAnimation::IsActiveAt(float time) const
{
    if (time < fStartTime - kTimeTolerance || time > fEndTime + kTimeTolerance)
        return false;
    return !transformerAnimations.empty();
}

bool ArticulatedBodyAnimation::DrivesAvatar() const
{
    return true;
}

void ArticulatedBodyAnimation::ShiftTime(float offset)
{
    for (TransformerAnimation* animation : transformerAnimations)
        animation->ShiftTime(offset);
    UpdateTimeRange();
}

void ArticulatedBodyAnimation::ScaleTime(float factor)
{
    for (TransformerAnimation* animation : transformerAnimations)
        animation->ScaleTime(factor);
    UpdateTimeRange();
}

void ArticulatedBodyAnimation::AddTransformerAnimation(TransformerAnimation* animation)
{
    if (animation == nullptr)
        return;
    transformerAnimations.push_back(animation);
    UpdateTimeRange();
}

void ArticulatedBodyAnimation::AddTransformerAnimations(const std::vector<TransformerAnimation*>& animations)
{
    for (TransformerAnimation* animation : animations)
        if (animation != nullptr)
            transformerAnimations.push_back(animation);
    // One update after the whole batch is enough, since the range is rebuilt from all keys.
    UpdateTimeRange();
}

// Reads only the first and last key of each animation, so keys must be sorted by time. Keys from
// 0.5 to 2 in one and from 0 to 3 in another give [0, 3]. Animations without keys do not count.
void ArticulatedBodyAnimation::UpdateTimeRange()
{
    fStartTime = std::numeric_limits<float>::max();
    fEndTime = -1.0f;
    for (const TransformerAnimation* animation : transformerAnimations) {
        const std::vector<KeyPose>& keys = animation->GetKeys();
        if (keys.empty())
            continue;
        fStartTime = std::min(fStartTime, keys.front().fTime);
        fEndTime = std::max(fEndTime, keys.back().fTime);
    }
}

void ArticulatedBodyAnimation::InsertPause(float a, float b)
{
    for (TransformerAnimation* animation : transformerAnimations)
        animation->InsertPause(a, b);
    UpdateTimeRange();
}

} // namespace Quilvane

#include "Source/Ingredient/Animation/Animation.h"

#include <cmath>

#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

Animation::Animation()
{
    qsName = QStringLiteral("Animation");
    Library::GetInstance()->IncrementAnimationCounter();
}

Animation::~Animation() = default;

bool Animation::IsAtEnd(float time) const
{
    return std::fabs(fEndTime - time) <= 1e-4f;
}

void Animation::ExtendToTime(float /*time*/) {}

void Animation::Apply(float /*localTime*/, float /*timeStep*/, bool* /*changed*/) {}

void Animation::Commit() {}

void Animation::ApplyFirstPose(int /*count*/) {}

void Animation::CollectTargets(TransformerSet& /*targets*/) {}

bool Animation::IsActiveAt(float /*time*/) const
{
    return false;
}

bool Animation::IsRecordedAnimation() const
{
    return false;
}

bool Animation::DrivesAvatar() const
{
    return false;
}

bool Animation::DrivesCamera() const
{
    return false;
}

void Animation::ShiftTime(float /*offset*/) {}

void Animation::ScaleTime(float /*factor*/) {}

void Animation::SaveToMap(KqVariantMap& /*map*/, float /*rangeStart*/, float /*rangeEnd*/,
                          AnimationSaveContext* /*context*/)
{
}

void Animation::WriteRecord(FILE* /*file*/, float /*rangeStart*/, float /*rangeEnd*/) {}

void Animation::WriteMotionRecord(FILE* /*file*/, float /*rangeStart*/, float /*rangeEnd*/, bool /*keepTimes*/) {}

bool Animation::LoadFromMap(const KqVariantMap& /*map*/, uint32_t /*version*/, const AnimationLoadContext& /*context*/)
{
    return true;
}

bool Animation::ReadRecord(FILE* /*file*/, uint32_t /*version*/, JointNameTable& /*joints*/)
{
    return true;
}

int Animation::IndexOfBody(const std::vector<Controller*>& /*bodies*/) const
{
    return -1;
}

void Animation::SetSubdivisionLevel(int /*level*/, Controller* /*meshOwner*/) {}

} // namespace Quilvane

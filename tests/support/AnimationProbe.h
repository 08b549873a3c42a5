#pragma once

// Animations for the controller tests: a probe that records what the
// controller asks of it, and a deformable-body stand-in with frame times.

#include <vector>

#include "Source/Ingredient/Animation/Animation.h"
#include "Source/Ingredient/Animation/DeformableBodyFrames.h"

namespace QuilvanixTest {

// Keys from start to end; reports each evaluation and commit.
class ProbeAnimation : public Quilvane::Animation {
public:
    ProbeAnimation(float start, float end, bool drivesAvatar = true, bool camera = false)
        : avatar(drivesAvatar)
        , cameraKind(camera)
    {
        fStartTime = start;
        fEndTime = end;
    }
    void Apply(float localTime, float, bool*) override { evaluated.push_back(localTime); }
    void Commit() override { ++commits; }
    void ExtendToTime(float time) override { recorded.push_back(time); }
    bool DrivesAvatar() const override { return avatar; }
    bool DrivesCamera() const override { return cameraKind; }
    bool IsActiveAt(float time) const override { return time >= fStartTime - 1e-5f && time <= fEndTime + 1e-5f; }
    void ScaleTime(float factor) override
    {
        fStartTime *= factor;
        fEndTime *= factor;
    }

    std::vector<float> evaluated;
    std::vector<float> recorded;
    int commits = 0;

private:
    bool avatar;
    bool cameraKind;
};

// A point cache or recording cache with its frames.
class CacheAnimation : public ProbeAnimation, public Quilvane::DeformableBodyFrames {
public:
    CacheAnimation(std::vector<float> times, bool recording, uint32_t rate = 24)
        : ProbeAnimation(times.empty() ? -1.0f : times.front(), times.empty() ? -1.0f : times.back(), !recording)
        , frameTimes(std::move(times))
        , recordingCache(recording)
        , frameRate(rate)
    {
    }
    bool IsRecordedAnimation() const override { return recordingCache; }
    uint32_t GetFrameRate() const override { return frameRate; }
    const std::vector<float>& GetFrameTimes() const override { return frameTimes; }
    void MarkTargetChanged() override { ++marked; }
    bool HasTargetMesh() const override { return true; }
    bool IsMorphAnimation() const override { return false; }
    int GetControllerType() const override { return recordingCache ? 1 : 0; }

    std::vector<float> frameTimes;
    bool recordingCache;
    uint32_t frameRate;
    int marked = 0;
};

} // namespace QuilvanixTest

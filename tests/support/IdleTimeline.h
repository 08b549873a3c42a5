#pragma once

// An animation timeline that holds nothing and never plays: the base of the
// tests' timelines, which override only what their test watches.

#include "Source/Ingredient/Animation/AnimationTimeline.h"

namespace QuilvanixTest {

class IdleTimeline : public Quilvane::AnimationTimeline {
public:
    bool IsSimulatingWithAnimation() const override { return false; }
    bool HasActiveAnimation() const override { return false; }
    float GetCurrentTime() const override { return 0.0f; }
    float GetNextTime(float step) const override { return step; }
    void AdvanceBodyAnimations(float) override {}
    bool StepTimeline(float) override { return false; }
    bool IsActive() const override { return false; }
    void SetCurrentTime(int, float, float) override {}
};

} // namespace QuilvanixTest

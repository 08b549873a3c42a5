#pragma once

namespace Quilvane {

// What the Library's simulation stepping asks of an animation controller:
// the animation editor's timeline with its deformable-body animations, and
// the scene animation's clock. The animation controllers implement it; the
// Library owns the two it is given. Times are in seconds.
class AnimationTimeline {
public:
    virtual ~AnimationTimeline() = default;

    // Whether the frames of the simulation follow the animation's time.
    virtual bool IsSimulatingWithAnimation() const = 0;
    // Whether some animation of the timeline is active.
    virtual bool HasActiveAnimation() const = 0;
    virtual float GetCurrentTime() const = 0;
    // The time after advancing by step: the earliest next key time of the
    // active body animations; without one the current time plus step, which
    // past the end wraps to the start when looping and stops at the end
    // otherwise.
    virtual float GetNextTime(float step) const = 0;
    // Moves the deformable-body animations to GetNextTime(step); an
    // animation whose time changed marks its body for update.
    virtual void AdvanceBodyAnimations(float step) = 0;
    // The controller's own step of the timeline by step seconds (setting its
    // time in mode 1). Returns whether its time advanced.
    virtual bool StepTimeline(float step) = 0;
    // The play state (the controller's active flag).
    virtual bool IsActive() const = 0;
    // Sets the current time in the given mode; step is the sub-step length.
    virtual void SetCurrentTime(int mode, float time, float step) = 0;
};

} // namespace Quilvane

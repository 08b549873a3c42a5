#pragma once

#include <cstddef>

#include <QString>

namespace Quilvane {

class Animation;
class Controller;

// What the Library's simulation stepping and the scene graph's play,
// rewind and recording ask of an animation controller: the animation
// editor's timeline (the playback controller, with its clock and its
// deformable-body animations) and the scene animation, into which the
// garment is recorded. The animation controllers implement it; the Library
// owns the two it is given. Times are in seconds.
//
// The operations after the first block have neutral defaults, so that a
// controller need only override what its kind does.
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

    // --- Playback. ---
    // Starts or stops the clock (the active flag).
    virtual void SetActive(bool /*active*/) {}
    virtual float GetStartTime() const { return 0.0f; }
    // Stores the current time without posing any animation.
    virtual void SetTimeValue(float /*time*/) {}
    // The playback step by step seconds (only the enabled animations are
    // posed); false when the clock refuses (nothing enabled, or the end
    // reached without repeat).
    virtual bool AdvancePlayback(float /*step*/) { return false; }

    // --- Recording the garment. ---
    // Set on the playback controller while the garment is recorded.
    virtual bool IsRecording() const { return false; }
    virtual void SetRecording(bool /*recording*/) {}
    // Makes the per-vertex animation named so over the cloth controller's
    // mesh, adds it (the range updated) and records its first frame at the
    // time, which becomes the current time.
    virtual void StartRecording(const QString& /*name*/, Controller* /*cloth*/, float /*time*/) {}
    // Forgets the key frames kept while recording.
    virtual void ForgetKeyFrames() {}
    // One recording step at the time (the active animations set it), or
    // step seconds after the current time (the garment alone).
    virtual void RecordFrameAt(float /*time*/) {}
    virtual void AdvanceAndRecord(float /*step*/) {}

    // --- Animation instances, in list order. ---
    virtual size_t GetInstanceCount() const { return 0; }
    // index < GetInstanceCount().
    virtual float GetInstanceStartTime(size_t /*index*/) const { return 0.0f; }
    virtual float GetInstanceEndTime(size_t /*index*/) const { return 0.0f; }
    virtual Animation* GetInstanceAnimation(size_t /*index*/) const { return nullptr; }
    // Adds the animation starting at time; the controller takes it over.
    // Null is ignored.
    virtual void AddAnimationAt(Animation* /*animation*/, float /*time*/, bool /*updateRange*/, bool /*resetTimeWarp*/)
    {
    }
    // Drops the instance record; its animation is deleted with it, or left
    // to whoever took it over.
    virtual void RemoveInstance(size_t /*index*/, bool /*deleteAnimation*/) {}

    // --- Document reset. ---
    // Removes the articulated-body animations and the deformable-body
    // animations that are not kept.
    virtual void RemoveBodyAnimations() {}
    virtual void RemoveCameraAnimations() {}
    // Deletes the animations that report themselves detachable.
    virtual void DeleteDetachableAnimations() {}

    // Scene graph redraw query
    // The controller's second status flag, set from construction; the 3D
    // view reads it with the cloth's simulating flag to decide on redraws.
    virtual bool IsAnimationFlagSet() const { return true; }
};

} // namespace Quilvane

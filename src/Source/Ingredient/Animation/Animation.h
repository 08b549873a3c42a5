#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "Source/Ingredient/Animation/AnimationTables.h"
#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

class Controller;
class KqVariantMap;

// The document element at the root of every animation: an enabled flag and
// the local time range of its keys, with the operations through which the
// animation controller plays, records, edits, saves and loads every kind of
// animation. The defaults do nothing (or answer false, -1, or "loaded").
// The kinds are made by the controller from their saved type code; the base
// is never made on its own.
class Animation : public Element {
public:
    // Named "Animation"; enabled, range [-1, -1]. Counts the animation in
    // the Library.
    Animation();
    ~Animation() override;

    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    bool IsEnabled() const { return bEnabled; }
    void SetEnabled(bool enabled) { bEnabled = enabled; }
    float GetStartTime() const { return fStartTime; }
    float GetEndTime() const { return fEndTime; }
    void SetStartTime(float time) { fStartTime = time; }
    void SetEndTime(float time) { fEndTime = time; }
    // Whether time lies within 1e-4 of the end time.
    bool IsAtEnd(float time) const;
    // What the time line asks of an animation it shows as a camera's.
    bool IsCameraAnimation() const { return DrivesCamera(); }

    // --- The animation's own virtual operations, in slot order. ---
    // Recording: makes the targets' present pose a key at time when it lies
    // past the end.
    virtual void ExtendToTime(float time);
    // Playback, first pass: proposes the pose at the local time to the
    // targets. timeStep and changed serve kinds that need them.
    virtual void Apply(float localTime, float timeStep, bool* changed);
    // Playback, second pass: the targets take the winning proposal.
    virtual void Commit();
    virtual void ApplyFirstPose(int count);
    virtual void CollectTargets(TransformerSet& targets);
    virtual bool IsActiveAt(float time) const;
    virtual bool IsRecordedAnimation() const;
    virtual bool DrivesAvatar() const;
    virtual bool DrivesCamera() const;
    // Subtracts offset from every key time.
    virtual void ShiftTime(float offset);
    virtual void ScaleTime(float factor);
    // Writers of the local range [rangeStart, rangeEnd]: the value map, the
    // binary record of the animation file and the motion record of the motion
    // file. keepTimes writes the animation's own end time into the motion
    // record's header, otherwise the range's length.
    virtual void SaveToMap(KqVariantMap& map, float rangeStart, float rangeEnd, AnimationSaveContext* context);
    virtual void WriteRecord(FILE* file, float rangeStart, float rangeEnd);
    virtual void WriteMotionRecord(FILE* file, float rangeStart, float rangeEnd, bool keepTimes);
    // Readers; false rejects the animation (the caller deletes it).
    virtual bool LoadFromMap(const KqVariantMap& map, uint32_t version, const AnimationLoadContext& context);
    virtual bool ReadRecord(FILE* file, uint32_t version, JointNameTable& joints);
    // Deformable-body animations: the index of their target among bodies,
    // and moving them to another subdivision of their mesh owner.
    virtual int IndexOfBody(const std::vector<Controller*>& bodies) const;
    virtual void SetSubdivisionLevel(int level, Controller* meshOwner);

protected:
    bool bEnabled = true;
    float fStartTime = -1.0f;
    float fEndTime = -1.0f;
};

} // namespace Quilvane

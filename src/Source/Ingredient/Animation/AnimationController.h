#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include <QElapsedTimer>
#include <QString>

#include "Source/Ingredient/Animation/AnimationTables.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Animation/WindKeyFrame.h"
#include "Source/Ingredient/Simulate/Controller.h"

namespace Quilvane {

class Animation;
class KeyFrame;
class KqVariantMap;

// The playback settings the user chooses; kept across a reset by copying.
class AnimationControllerStatus {
public:
    virtual ~AnimationControllerStatus() = default;

    AnimationControllerStatus() = default;
    AnimationControllerStatus(const AnimationControllerStatus&) = default;
    AnimationControllerStatus& operator=(const AnimationControllerStatus&) = default;

    // Playback wraps from the end back to the start.
    bool bRepeat = false;
    // Play type: false steps one simulation time step × fSpeed per tick,
    // true plays elapsed wall-clock time × fSpeed.
    bool bRealTime = false;
    float fSpeed = 1.0f;
    // Frames per second of the time line; a frame lasts 1.0f / uiFPS.
    uint32_t uiFPS = 30;
};

// One animation on the time line, placed at an offset: its local time is
// the time-line time minus the offset. The controller holding the instance
// deletes the animation when it removes the instance.
class AnimationInstance {
public:
    AnimationInstance() = default;
    AnimationInstance(float offset, Animation* animationOnLine) : fOffsetTime(offset), animation(animationOnLine) {}
    virtual ~AnimationInstance() = default;
    AnimationInstance(const AnimationInstance&) = default;
    AnimationInstance& operator=(const AnimationInstance&) = default;

    float fOffsetTime = 0.0f;
    Animation* animation = nullptr;
};

// The time line of the scene's animations (avatar motions, point caches,
// the recorded garment, cameras) with its range, current time, playback
// and recording state, and the pin and wind key frames. The Library holds
// two: the playback controller, which owns the key frames, and the
// recording controller, which holds the garment's recording cache while
// recording and borrows the playback controller's key frames.
//
// Times are seconds in single precision; comparisons allow 1e-5 unless
// marked exact. Animation kinds: 0 all, 1 articulated body, 2 deformable
// body, 3 camera (any other selects none).
class AnimationController : public AnimationControllerStatus, public Controller, public AnimationTimeline {
public:
    static constexpr float kTolerance = 1e-5f;
    enum Kind { kAllKinds = 0, kArticulatedKind = 1, kDeformableKind = 2, kCameraKind = 3 };
    // "uiType" of an instance in the file.
    enum FileType { kArticulatedFileType = 0, kDeformableFileType = 1, kCameraFileType = 2 };

    AnimationController();
    // Each animation added at offset 0 (range updated), then the current
    // time goes to the start.
    explicit AnimationController(const std::vector<Animation*>& animations);
    AnimationController(float start, float end, bool motionFlag);
    ~AnimationController() override;

    AnimationController(const AnimationController&) = delete;
    AnimationController& operator=(const AnimationController&) = delete;

    // The Library's playback controller when it is one of these, else null.
    static AnimationController* GetPlaybackController();
    // Its frame rate (30 without one): pin and wind keys count frames by it.
    static uint32_t PlaybackFramesPerSecond();

    // --- Install points for what higher layers and kinds provide. ---
    // Makes an empty animation of a file type (1 deformable body, 2 camera)
    // for the loaders; without one, an instance of that type fails to load.
    using AnimationMaker = Animation* (*)(int fileType);
    static void SetAnimationMaker(AnimationMaker maker);
    // An empty animation of the file type; null without a maker for it.
    static Animation* MakeAnimation(int fileType);
    // Makes the garment's recording cache over the cloth controller's mesh.
    using RecordingCacheMaker = Animation* (*)(const QString& name, Controller* cloth);
    static void SetRecordingCacheMaker(RecordingCacheMaker maker);

    // --- Construction, reset, ownership. ---
    // Deletes every instance's animation and every key frame.
    void Clear();
    // Type code, range, current time, flags, selection, resume time and time
    // warp to their defaults; active. Status, instances and keys stay.
    void Reset();

    // --- Instances. ---
    void AddAnimationAt(Animation* animation, float offset, bool updateRange, bool resetTimeWarp) override;
    void AddAnimation(Animation* animation, bool updateRange, bool resetTimeWarp);
    void RemoveMotionAnimations();
    void RemoveCameraAnimations() override;
    void RemoveRecordingCaches();
    void RemoveDeformableBodyAnimations();
    void RemoveSelectedAnimations();
    void DeselectAnimations();
    void ResetAnimationsToFirstKey();
    void CollectTransformers(TransformerSet& targets);
    void SetMainCameraFromSelection();
    void SetActiveAnimationsEnabled(bool enabled);
    float GetInstanceStartTime(size_t index) const override;
    float GetInstanceEndTime(size_t index) const override;
    size_t GetInstanceCount() const override { return instances.size(); }
    Animation* GetInstanceAnimation(size_t index) const override;
    const std::vector<AnimationInstance>& GetInstances() const { return instances; }
    void RemoveInstance(size_t index, bool deleteAnimation) override;

    // --- Queries. ---
    bool HasActiveAnimation() const override;
    bool HasEnabledActiveAnimation() const;
    bool HasActiveEnabledAnimation() const { return HasEnabledActiveAnimation(); }
    bool HasEnabledAnimation() const;
    bool AreActiveAnimationsEnabled() const;
    bool IsPlaying() const;
    bool HasRecordingCache() const;
    bool HasArticulatedBodyAnimation() const;
    bool HasCameraAnimation() const;
    bool HasPlayableDeformableAnimation() const;
    void GetDeformableBodyAnimations(std::vector<Animation*>& out) const;
    float GetEarliestTime() const;
    float GetLatestTime() const;
    float GetLatestEndTime() const;

    // The kind coding of SetCurrentTime and the file's "uiType".
    static bool IsOfKind(const Animation* animation, int kind);
    static bool IsDeformable(const Animation* animation);
    static bool IsArticulated(const Animation* animation);
    static bool IsCamera(const Animation* animation);

    // --- Time. ---
    void SetCurrentTime(int kind, float time, float timeStep) override;
    void EvaluateAt(int kind, float time, float timeStep);
    float AdvanceTime(float step) const;
    void UpdateTimeRange();
    void UpdateTimeRangeFromCaches();
    float GetStartTime() const override { return fStartTime; }
    float GetEndTime() const { return fEndTime; }
    float GetCurrentTime() const override { return fCurrentTime; }
    float GetResumeTime() const { return fResumeTime; }
    void SetResumeTime(float time) { fResumeTime = time; }
    void SetStartTime(float time) { fStartTime = time; }
    void SetEndTime(float time) { fEndTime = time; }
    void SetCurrentTimeValue(float time) { fCurrentTime = time; }
    bool GetMotionFlag() const { return bMotionFlag; }
    void ShiftArticulatedBodyAnimations(float delta);
    void ShiftDeformableBodyAnimations(float delta);
    void ShiftAnimation(Animation* animation, float delta);
    void ScaleTime(float factor);
    float GetTimeWarp() const { return fTimeWarp; }
    void SetTimeWarp(float warp) { fTimeWarp = warp; }
    void ResetTimeWarp() { fTimeWarp = 1.0f; }
    float GetSelectionStart() const { return fSelectionStart; }
    float GetSelectionEnd() const { return fSelectionEnd; }
    void SetSelectionStart(float time) { fSelectionStart = time; }
    void SetSelectionEnd(float time) { fSelectionEnd = time; }
    // The nearer of the two multiples of step around time (a tie goes up).
    static float SnapToStep(float time, double step);

    // --- Playback, recording, the clock. ---
    bool IsActive() const override { return Controller::IsActive(); }
    void SetActive(bool active) override;
    // One playback step; kind is read from the pointer (0 when null).
    bool Simulate(float step, int kind);
    bool Simulate(float timeStep, const DeforQuilvaneProperty* parameters) override;
    void RecordFrameAt(float time) override;
    void AdvanceAndRecord(float step) override;
    void RecordFirstFrame();
    // Poses the whole scene at a time (the frame-by-frame exporters).
    void GoToTime(float time);
    int ResumeMotionAfterPause();
    float NextPlaybackTime(float step) const;
    void MarkDeformableTargetsChanged(float step);
    void StartClock() { clock.start(); }
    void RestartClock() { clock.restart(); }
    const QElapsedTimer& GetClock() const { return clock; }
    bool IsRecording() const override { return bRecording; }
    void SetRecording(bool recording) override { bRecording = recording; }

    // --- Deformable-body helpers. ---
    bool GetCacheFrameRange(uint64_t& first, uint64_t& last, const Animation* animation) const;
    void GetCacheFrameSpan(uint32_t& first, uint32_t& last, const std::vector<Animation*>& animations) const;
    void BuildDeformableTargetMap(std::map<Animation*, int>& map, const std::vector<Controller*>& skins) const;
    void UpdateDeformableTargets(int mode, const std::map<Animation*, int>& map,
                                 const std::vector<Controller*>& newSkins);

    // --- Pin and wind key frames (AnimationControllerKeyFrames.cpp). ---
    void AddKeyFrames(float time);
    void RemoveDuplicateKeyFrame(const KeyFrame* added);
    void RemoveSelectedKeyFrames();
    void ForgetKeyFrames() override
    {
        keyFrames.clear();
        borrowedKeyFrames = false;
    }
    const std::vector<KeyFrame*>& GetKeyFrames() const { return keyFrames; }
    // Takes ownership (the playback controller's list).
    void AppendKeyFrame(KeyFrame* key);
    void CollectWindKeyFrames(std::vector<WindKeyFrame*>& out) const;
    bool IsPinGroupActive(uint32_t group) const;
    void FindWindKeys(int& earlier, int& later, std::vector<WindKeyFrame*>& keys, int parameter) const;
    void EvaluateWindKeyFrames();
    void ApplyPinKeyFrames();
    void InterpolateWindTransform(mat4& out, const mat4& a, const mat4& b, float timeA, float timeB,
                                  int parameter) const;
    float InterpolateLinear(float a, float b, float timeA, float timeB) const;
    void LoadKeyFrames(const KqVariantMap& map);
    // The key frames of a "mapKeyFrame" map; false when it holds no list
    // (the controller's keys then stay).
    static bool ReadKeyFrames(const KqVariantMap& map, std::vector<std::unique_ptr<KeyFrame>>& keys);
    void SaveKeyFrames(KqVariantMap& map) const;
    static WindKeyedSet CreateDefaultKeyedSet();

    // --- The animation file (AnimationControllerFile.cpp). ---
    // Reads the file into this controller; false when nothing could be
    // read (the message was shown).
    bool LoadAnimationFile(const QString& path, const AnimationLoadContext& context, bool loadSkeletal, bool applyTime);
    bool LoadFromMap(const KqVariantMap& map, const AnimationLoadContext& context, bool loadSkeletal, bool applyTime);
    Animation* LoadInstance(AnimationInstance& instance, const KqVariantMap& map, uint32_t version,
                            const AnimationLoadContext& context, bool loadSkeletal);
    // The older binary form; false when the load failed.
    bool LoadBinary(FILE* file, uint32_t version, bool loadSkeletal, bool applyTime);
    // Writes the animation file through a temporary file; the old file
    // stays and false comes back when anything fails. The file record is
    // set only on success.
    bool SaveAnimationFile(const QString& path, bool whole, AnimationSaveContext* context);
    bool SaveToFile(FILE* file, bool whole, AnimationSaveContext* context);
    void SaveToMap(KqVariantMap& map, bool whole, AnimationSaveContext* context);
    void SaveInstance(const AnimationInstance& instance, KqVariantMap& map, bool whole, float start, float end,
                      AnimationSaveContext* context);
    bool LoadMotionBody(FILE* file, const QString& name, uint32_t version, JointNameTable& joints);
    // False when no skeletal instance is to be written (nothing is).
    bool SaveMotionBody(FILE* file, bool whole);

    // --- The rest of the timeline interface. ---
    bool IsSimulatingWithAnimation() const override { return bRecording; }
    float GetNextTime(float step) const override { return NextPlaybackTime(step); }
    void AdvanceBodyAnimations(float step) override { MarkDeformableTargetsChanged(step); }
    bool StepTimeline(float step) override { return Simulate(step, kArticulatedKind); }
    void SetTimeValue(float time) override { fCurrentTime = time; }
    bool AdvancePlayback(float step) override { return Simulate(step, kAllKinds); }
    void StartRecording(const QString& name, Controller* cloth, float time) override;
    void RemoveBodyAnimations() override { RemoveMotionAnimations(); }
    void DeleteDetachableAnimations() override { RemoveRecordingCaches(); }
    bool IsAnimationFlagSet() const override { return Controller::IsActive(); }

private:
    // What one animation file holds, read apart from the controller and
    // taken over whole only when all of it read, so that a refused file
    // leaves the controller as it was.
    struct FileContent;
    bool ReadMapContent(const KqVariantMap& map, const AnimationLoadContext& context, bool loadSkeletal,
                        FileContent& content);
    bool ReadBinaryContent(FILE* file, uint32_t version, bool loadSkeletal, FileContent& content);
    void CommitFileContent(FileContent& content);
    void ReplaceKeyFrames(std::vector<std::unique_ptr<KeyFrame>>& keys);
    template <class Match>
    void RemoveMatching(Match match, bool resetFileRecord);
    bool InstanceOverlaps(const AnimationInstance& instance) const;
    void ApplyKeyFramesAt(float time);
    const std::vector<KeyFrame*>& SharedKeyFrames() const;

    float fStartTime = 0.0f;
    float fEndTime = 0.0f;
    float fResumeTime = -1.0f;
    float fCurrentTime = 0.0f;
    bool bMotionFlag = false;
    bool bRecording = false;
    std::vector<AnimationInstance> instances;
    QElapsedTimer clock;
    float fTimeWarp = 1.0f;
    float fSelectionStart = 0.0f;
    float fSelectionEnd = 0.0f;
    // Owned by the playback controller; borrowed by the recording one.
    std::vector<KeyFrame*> keyFrames;
    // Set while keyFrames holds the playback controller's keys.
    bool borrowedKeyFrames = false;
};

} // namespace Quilvane
